// The roster: every figure of the catalogue built by the one figure builder from its row of
// "data/roster" (look, kind, shots, arrows, abilities), with the parts its kind carries.
#include "content/Roster.h"

#include <string>

#include <nlohmann/json.hpp>

#include "combat/StickmanArcherCharacter.h"
#include "combat/FigureRig.h"
#include "combat/CarriedBomb.h"
#include "opponents/ShieldStickmanControl.h"
#include "platform/anim/AnimationClip.h"
#include "platform/anim/SkeletonAnimation.h"
#include "platform/core/GameObject.h"
#include "platform/core/RectTransform.h"
#include "platform/core/Scene.h"
#include "platform/log/Log.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/render/Image.h"
#include "platform/resources/CheckedJson.h"
#include "progression/FigureCatalogue.h"
#include "util/GameLayers.h"
#include "util/Helpers.h"

namespace game::content {

namespace {

using json = nlohmann::json;
using Kind = StickmanArcherCharacter::FighterKind;

// Readers of one value through the checked reader: a missing key is the default; a key of the
// wrong type or out of its range is logged with its path and is the default too.
using Field = JsonField;
float f(const Field& j, const char* key, float def, float min, float max) { return j[key].real(def, min, max); }
bool b(const Field& j, const char* key, bool def) { return j[key].flag(def); }
std::string str(const Field& j, const char* key, const std::string& def) { return j[key].text(def, 64); }
// A missing section passes through untouched. One that is present but no object is swapped for an
// empty field that keeps its file and path, so the readers called on it find no keys and fall back
// to their defaults.
Field obj(const Field& j, const char* key) {
    Field o = j[key];
    return o.present() && !o.expectObject() ? Field(nullptr, o.file(), o.path()) : o;
}
// The type is checked here, before the text is read, so a number or a list is reported and leaves
// the caller's default in place.
Color col(const Field& j, const char* key, Color def) {
    Field c = j[key];
    if (!c.present()) return def;
    if (!c.raw()->is_string()) {
        c.reject("must be a colour text");
        return def;
    }
    // The reader has its own fallback: a text it turns down, such as one over 16 characters, comes
    // out as ffffff and not as def.
    return Helpers::parseColor(c.text("ffffff", 16));
}
// Both numbers must lie within limit on either side of zero. One bad number drops the pair, so a
// position is never half from the file and half from the default.
Vec2 vec(const Field& j, const char* key, Vec2 def, float limit) {
    Field v = j[key];
    if (!v.present()) return def;
    if (!v.isArray() || v.size() != 2) {
        v.reject("must be a list of two numbers");
        return def;
    }
    auto x = v[0].numberIf(-limit, limit), y = v[1].numberIf(-limit, limit);
    return x && y ? Vec2{float(*x), float(*y)} : def;
}
// Reads a list of angles, one for each arrow of a shot. A missing key or a value that is no list
// gives def, but an empty list is kept as empty. An entry outside -90 to 90 is skipped and the
// rest close up: 0, 120, 5 becomes 0, 5.
std::vector<float> offsets(const Field& j, const char* key, std::vector<float> def) {
    Field list = j[key];
    if (!list.present() || !list.expectArray()) return def;
    std::vector<float> out;
    // A bow with more arrows than this is a typing slip, not a design.
    for (size_t i = 0; i < std::min<size_t>(list.size(), 16); ++i)
        if (auto v = list[i].numberIf(-90, 90)) out.push_back(float(*v));
    // This only reports the excess; the entries already read from the first 16 are still returned.
    if (list.size() > 16) list.reject("holds more than 16 arrows; the rest are dropped");
    return out;
}

// An unknown kind still yields a figure that can be built, so a slip in the data costs the figure
// its parts and not its place. The name serves the log message only.
Kind kindOf(const std::string& name, const std::string& k) {
    if (k == "archer") return Kind::Archer;
    if (k == "bomb") return Kind::Bomber;
    if (k == "armour") return Kind::Armoured;
    if (k == "boss") return Kind::Boss;
    if (k == "fly") return Kind::Flyer;
    Log::error("Roster figure '{}': unknown kind '{}', made a bow archer", name, k);
    return Kind::Archer;
}

// "StickmanElf" shoots "ArrowElf"; every other figure "Arrow" and its own name.
std::string arrowName(const std::string& figure) {
    const std::string prefix = "Stickman";
    // Searching backwards from position 0 can match only at the very start, so this is a "starts
    // with" test. The prefix elsewhere in a name does not count.
    if (figure.rfind(prefix, 0) == 0) return "Arrow" + figure.substr(prefix.size());
    return "Arrow" + figure;
}

// The piercing argument picks the set of defaults, and each key in the row then overrides one
// value. An empty row therefore still gives a complete arrow of either sort.
ArrowDesign arrowDesign(const std::string& name, const Field& j, bool piercing) {
    ArrowDesign a;
    a.name = name;
    // The row may change the flag itself, but the defaults below keep following the argument: a
    // normal arrow with this key set stays at the normal colours, speed and mass unless the row
    // changes those too.
    a.piercing = b(j, "phaShield", piercing);
    a.sprite = "Arrow_" + name;
    a.trail = col(j, "trail", piercing ? Color::hex(0x9ad8ff) : a.trail);
    a.fletch = col(j, "fletch", piercing ? Color::hex(0x4a9cff) : a.fletch);
    a.shaft = col(j, "shaft", piercing ? Color::hex(0x8a96a4) : a.shaft);
    a.destroyDelay = f(j, "destroyDelay", a.destroyDelay, 0, 120);
    a.sharpness = f(j, "sharpness", piercing ? 2.f : a.sharpness, 0, 100);
    a.piercingDepth = f(j, "piercing", piercing ? 0.45f : a.piercingDepth, 0, 10);
    a.torqueScale = f(j, "torqueScale", a.torqueScale, 0, 10000);
    a.maxVelocity = f(j, "maxVelocity", piercing ? 650.f : a.maxVelocity, 1, 10000);
    // The lower bound keeps the mass above zero, which a physics body needs to answer to forces
    // sensibly.
    a.mass = f(j, "mass", piercing ? 0.25f : a.mass, 0.001f, 100);
    a.angularDrag = f(j, "angularDrag", a.angularDrag, 0, 1000);
    a.shotSound = str(j, "shotSound", a.shotSound);
    a.hitSound = str(j, "hitSound", a.hitSound);
    a.shieldSound = str(j, "shieldSound", piercing ? "khienchan" : a.shieldSound);
    return a;
}

// Reads one piece worn or carried by a figure. Where a key is missing, the value Gear starts with
// stays, apart from sprite, rot and z, whose defaults are given here.
Gear gearOf(const Field& g) {
    Gear out;
    out.sprite = str(g, "sprite", "");
    out.on = str(g, "on", out.on);
    out.at = vec(g, "at", out.at, 1000);
    out.scale = f(g, "scale", out.scale, 0.01f, 10);
    out.rot = f(g, "rot", 0, -360, 360);
    out.tint = col(g, "tint", out.tint);
    std::string z = str(g, "z", "top");
    // Any text other than "behind" and "over" means the top, so a misspelt value lands there
    // without a message.
    out.z = z == "behind" ? Gear::Z::Behind : z == "over" ? Gear::Z::Over : Gear::Z::Top;
    return out;
}

FigureLook lookOf(const Field& j) {
    FigureLook l;
    if (b(j, "classic", false)) {
        // The first archer's dark figure: dark limbs on type 1, white tinted ones on type 2.
        l.limbType1 = "Limb";
        l.headType1 = "Head";
    }
    // One "color" tints body, arms, legs and skin together, and a key of its own overrides it for
    // one part. The two bows do not follow it; they keep their own defaults.
    Color base = col(j, "color", Color::white());
    l.body = col(j, "body", base);
    l.arms = col(j, "arms", base);
    l.legs = col(j, "legs", base);
    l.skin = col(j, "skin", base);
    l.bow = col(j, "bow", l.bow);
    l.superBow = col(j, "superBow", l.superBow);
    // Proportions a ragdoll can still stand and fall with.
    l.scale = f(j, "scale", 1, 0.2f, 5);
    l.width = f(j, "width", 1, 0.2f, 5);
    l.legLength = f(j, "legLength", 1, 0.2f, 5);
    l.bodyLength = f(j, "bodyLength", 1, 0.2f, 5);
    l.armLength = f(j, "armLength", 1, 0.2f, 5);
    l.headSize = f(j, "headSize", 1, 0.2f, 5);
    // At most 32 pieces are read, and further ones are left out without a message. An entry that
    // is no object is skipped, and the others keep their order.
    if (Field gear = j["gear"]; gear.present() && gear.expectArray())
        for (size_t i = 0; i < std::min<size_t>(gear.size(), 32); ++i)
            if (gear[i].expectObject()) l.gear.push_back(gearOf(gear[i]));
    return l;
}

// A boss arrives in a burst: a glow swells where it will stand, a ring rings out and sparks
// fly while the figure is hidden, then the figure is there.
std::shared_ptr<const SkeletonData> appearSkeleton() {
    // Built on the first call and then shared by every boss, which is why it is const. What
    // differs between bosses, size and glow colour, sits on the parts made in addEntrance.
    static const std::shared_ptr<const SkeletonData> data = [] {
        auto clip = std::make_shared<AnimationClip>("appear", WrapMode::ClampForever);
        // Each key is a time in seconds and a value. The glow grows from 0.1 to 1.3 by 0.5 s,
        // settles at 1 by 1.3 s, then shrinks to 0.4 while it fades out. The track names must
        // match the children that addEntrance creates, or a part has nothing to move it.
        clip->scale("Glow", {{0, {0.1f, 0.1f}}, {0.5f, {1.3f, 1.3f}}, {1.3f, {1.f, 1.f}}, {1.7f, {0.4f, 0.4f}}})
            .keys("Glow", AnimProperty::ColorA, {{0, 0}, {0.3f, 1}, {1.4f, 1}, {1.7f, 0}})
            .scale("Ring", {{0, {0.2f, 0.2f}}, {0.9f, {2.2f, 2.2f}}, {1.7f, {2.2f, 2.2f}}})
            .keys("Ring", AnimProperty::ColorA, {{0, 1}, {0.9f, 0}, {1.7f, 0}})
            .position("SparkA", {{0, {0, 0}}, {1.2f, {-90, 120}}})
            .position("SparkB", {{0, {0, 0}}, {1.2f, {100, 90}}})
            .position("SparkC", {{0, {0, 0}}, {1.2f, {10, 150}}});
        // The sparks have faded out when their flight ends at 1.2 s; the key at 1.7 s keeps them
        // invisible for the rest of the clip.
        for (const char* n : {"SparkA", "SparkB", "SparkC"})
            clip->keys(n, AnimProperty::ColorA, {{0, 1}, {1.2f, 0}, {1.7f, 0}});
        auto d = std::make_shared<SkeletonData>();
        // The length equals the time of the last keys above, so a change to one needs the other.
        d->add("appear", 1.7f, clip);
        return d;
    }();
    return data;
}

// Makes one picture of the entrance. It takes no presses, so a glow wider than the figure does not
// catch a tap meant for what lies under it.
GameObject* picturePart(const char* name, GameObject* parent, const char* sprite, Vec2 size, Color c) {
    GameObject* g = GameObject::createRect(name, parent);
    g->rectTransform()->setSizeDelta(size);
    g->setLayer(GameLayers::UI);
    auto* img = g->addComponent<Image>();
    img->sprite = sprite;
    img->color = c;
    img->raycastTarget = false;
    return g;
}

// Hangs the burst on a boss and hands its player to the character through anim. The parts grow
// with the figure's scale, but the spark flights in the shared clip do not: at scale 2 the glow is
// 340 by 420, while SparkA still travels 90 left and 120 up.
void addEntrance(StickmanArcherCharacter* ch, GameObject* character, const FigureDesign& design) {
    const float s = design.look.scale;
    const Color glow = design.greatBoss ? Color::hex(0xffd65a) : Color::hex(0xff8a5a);
    GameObject* root = GameObject::createRect("Appear", character);
    root->rectTransform()->setAnchoredPosition(Vec2{0, 20} * s); // about the chest
    root->setLayer(GameLayers::UI);
    picturePart("Glow", root, "Particle", Vec2{170, 210} * s, glow);
    picturePart("Ring", root, "Ring", Vec2{120, 120} * s, glow);
    for (const char* n : {"SparkA", "SparkB", "SparkC"}) picturePart(n, root, "Spark", Vec2{40, 40} * s, Color::white());
    auto* sk = root->addComponent<SkeletonAnimation>();
    sk->skeleton = appearSkeleton();
    root->setActive(false); // the character shows it for the entrance only
    ch->anim = sk;
}

} // namespace

// The table is loaded on the first call and kept for the whole run, so references into it stay
// valid and later changes to the data are not picked up.
const nlohmann::json& rosterTable() {
    static const json table = [] {
        auto j = CheckedJson::load("data/roster");
        if (!j || !j->json().is_object() || !j->json().contains("figures") || !j->json()["figures"].is_object()) {
            Log::error("data/roster is unreadable or has no figures table; every figure is built from the defaults");
            // The fallback must carry an empty "figures" object: callers index the const table
            // with that key, and nlohmann::json does not allow this on a const object that lacks
            // it.
            return json::object({{"figures", json::object()}});
        }
        return std::move(j->json());
    }();
    return table;
}

FigureDesign figureDesign(const std::string& name) { return figureDesign(name, rosterTable()["figures"]); }

// Fills a design in two steps: names derived from the figure's own name, then the values of its
// row. Without a usable row it returns after the first step, so the arrow names are set and the
// rest stays as FigureDesign starts out.
FigureDesign figureDesign(const std::string& name, const json& figures) {
    FigureDesign s;
    s.name = name;
    s.arrow = arrowName(name);
    s.arrowPiercing = s.arrow + "Xuyengiap";
    auto it = figures.is_object() ? figures.find(name) : figures.end();
    if (!figures.is_object() || it == figures.end() || !it->is_object()) {
        Log::error("Roster figure '{}' has no row in data/roster; built as a plain bow archer", name);
        return s;
    }
    const Field j = Field(&figures, "data/roster.json", "figures")[name];
    s.kind = kindOf(name, str(j, "kind", "archer"));
    // The boss flag follows from the kind, while "great" is a key of its own. Only the boss flag
    // earns an entrance in addKindParts; the great one just picks its glow colour.
    s.boss = s.kind == Kind::Boss;
    s.greatBoss = b(j, "great", false);
    s.health = f(j, "health", s.health, 1, 1e6f);
    s.damage = f(j, "damage", s.damage, 0, 1e6f);
    // Bombers and armoured figures shoot nothing, so their shot lists are emptied without looking
    // at the row, even if it has them.
    s.bowless = s.kind == Kind::Bomber || s.kind == Kind::Armoured;
    s.shot = s.bowless ? std::vector<float>{} : offsets(j, "shot", s.shot);
    s.superShot = s.bowless ? std::vector<float>{} : offsets(j, "superShot", s.superShot);
    const Field abilities = obj(j, "abilities");
    s.freezes = b(abilities, "dongbang", false);
    s.entangles = b(abilities, "quanre", false);
    s.stun = b(abilities, "stun", false);
    s.halvesDamage = b(abilities, "giamdame", false);
    s.burns = b(abilities, "thieudot", false);
    // Both chances are whole numbers from 0 to 100. They default to 0 independently of the ability
    // flags above, so a row that sets a flag alone leaves its chance at 0.
    s.effectChance = abilities["Tile1"].integer(0, 0, 100);
    s.burnChance = abilities["Tile2"].integer(0, 0, 100);
    s.look = lookOf(obj(j, "look"));
    return s;
}

// Copies the kind, the boss flags and the abilities onto the character. Health, damage, shots and
// look are not passed on here. A new ability needs a line here as well as in figureDesign.
void applyCharacterDesign(StickmanArcherCharacter* ch, const FigureDesign& design) {
    ch->kind = design.kind;
    ch->boss = design.boss;
    ch->chiefBoss = design.greatBoss;
    ch->freezes = design.freezes;
    ch->entangles = design.entangles;
    ch->stun = design.stun;
    ch->halvesDamage = design.halvesDamage;
    ch->burns = design.burns;
    ch->effectChance = design.effectChance;
    ch->burnChance = design.burnChance;
}

// Adds what a kind carries beyond the common body; archers and flyers get nothing. The character
// component must already be on the character object, otherwise the bomb is not linked to it and a
// boss gets no entrance.
void addKindParts(const FigureDesign& design, GameObject* character, FigureRig* rig, GameObject* body,
                  GameObject* hand, GameObject* backForearm) {
    const float s = design.look.scale;
    if (design.kind == Kind::Bomber) {
        // The bomb, lit and held out in front: an arrow into it sets it off.
        GameObject* bomb = GameObject::createRect("Bomb", hand);
        bomb->rectTransform()->setSizeDelta(Vec2{40, 45} * s);
        bomb->rectTransform()->setAnchoredPosition(Vec2{4, -12} * s);
        bomb->setLayer(GameLayers::UI);
        GameObject* pic = GameObject::createRect("ImageBoom", bomb);
        pic->rectTransform()->stretchToParent();
        pic->setLayer(GameLayers::UI);
        auto* img = pic->addComponent<Image>();
        img->sprite = "Bomb";
        img->raycastTarget = false;
        auto* c = bomb->addComponent<CircleCollider2D>();
        // The circle is 34 across against a picture of 40 by 45, so an arrow through a corner of
        // the picture misses the bomb. Both scale by s and must stay in step.
        c->setRadius(17 * s);
        c->setOffset(Vec2{-2, -3} * s);
        auto* boom = bomb->addComponent<CarriedBomb>();
        boom->bombPicture = pic;
        if (auto* ch = character->getComponent<StickmanArcherCharacter>()) ch->carriedBomb = boom;
    }
    if (design.kind == Kind::Armoured) {
        // The sword in the front hand swings in the slash; the shield on the back arm takes
        // arrows until it breaks and drops off.
        GameObject* sword = GameObject::createRect("Sword", hand);
        sword->rectTransform()->setSizeDelta(Vec2{18, 72} * s);
        // The pivot lies 19% up the blade's length, about 13.7 of 72 units at scale 1, so the
        // sword turns about a point near its lower end and not about its middle.
        sword->rectTransform()->setPivot({0.5f, 0.19f});
        sword->transform()->setLocalEulerZ(-60); // raised, point forward
        sword->setLayer(GameLayers::UI);
        auto* simg = sword->addComponent<Image>();
        simg->sprite = "Gear_Sword";
        simg->raycastTarget = false;

        GameObject* shield = GameObject::createRect("Shield", backForearm);
        shield->rectTransform()->setSizeDelta(Vec2{46, 74} * s);
        shield->rectTransform()->setAnchoredPosition(Vec2{0, -30} * s);
        shield->transform()->setLocalEulerZ(-18);
        shield->setLayer(GameLayers::UI);
        shield->setTag("Shield");
        auto* img = shield->addComponent<Image>();
        img->sprite = "Gear_TowerShield";
        img->raycastTarget = false;
        auto* rb = shield->addComponent<Rigidbody2D>();
        // A kinematic body goes where the forearm takes it and is not pushed by gravity or hits.
        rb->setBodyType(RigidbodyType2D::Kinematic);
        // The mass grows with the area, so scale 2 gives 8. It matters only once the body is made
        // dynamic, since a kinematic one ignores it.
        rb->setMass(2 * s * s);
        auto* box = shield->addComponent<BoxCollider2D>();
        box->setSize(Vec2{40, 68} * s);
        auto* control = shield->addComponent<ShieldStickmanControl>();
        control->body = rb;
        control->brokenParent = character;
        rig->shieldPiece = shield;
    }
    if (design.boss)
        if (auto* ch = character->getComponent<StickmanArcherCharacter>()) addEntrance(ch, character, design);
    (void)body;
}

// Registers three builders for each catalogue entry: the normal arrow, the piercing arrow and the
// figure. A figure without a row still gets all three, made from defaults.
void registerRosterTemplates() {
    for (const auto& entry : FigureCatalogue::weapons()) {
        const std::string name = entry.resourceName;
        const json& figures = rosterTable()["figures"];
        const Field row = Field(&figures, "data/roster.json", "figures")[name];
        const std::string arrow = arrowName(name);
        ArrowDesign normal = arrowDesign(arrow, obj(row, "arrow"), false);
        // The arrow names here must equal those figureDesign stores in arrow and arrowPiercing,
        // suffix included, as the templates are registered under them.
        ArrowDesign piercing = arrowDesign(arrow + "Xuyengiap", obj(row, "arrowXuyengiap"), true);
        addArrowSprite(normal);
        addArrowSprite(piercing);
        // The arrow designs are captured by copy because they are locals of this loop. The figure
        // captures its name alone, and its design is worked out anew at each build.
        Templates::add(normal.name, [normal] { return buildArrow(normal); });
        Templates::add(piercing.name, [piercing] { return buildArrow(piercing); });
        Templates::add(name, [name] { return buildFigure(figureDesign(name)); });
    }
}

} // namespace game::content
