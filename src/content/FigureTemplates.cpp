// The fighters and their arrows, built as templates: limbs of rigid bodies joined by hinges,
// each limb's picture and collider on its "TTTTTTTT" child, the bow with its arrow positions
// and the clips the bow controller plays. A figure's look and powers come as a design, so every
// template of the roster is this one builder fed other data.
#include "content/CombatContent.h"
#include "content/FigurePaths.h"
#include "content/Roster.h"

#include <algorithm>
#include <memory>
#include <string>

#include <nlohmann/json.hpp>

#include "combat/ArrowController.h"
#include "combat/BowGuideController.h"
#include "combat/HealthController.h"
#include "combat/JointUtility.h"
#include "combat/LineDrawer.h"
#include "combat/StickmanArcherCharacter.h"
#include "combat/StickmanArcherController.h"
#include "combat/LimbImpactBlood.h"
#include "combat/FigureRig.h"
#include "combat/ArrowSlot.h"
#include "combat/DeadBodyRemover.h"
#include "platform/anim/Animation.h"
#include "platform/audio/AudioClip.h"
#include "platform/core/GameObject.h"
#include "platform/core/RectTransform.h"
#include "platform/core/Scene.h"
#include "platform/log/Log.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/HingeJoint2D.h"
#include "platform/physics/Rigidbody2D.h"
#include "content/SceneKit.h"
#include "platform/render/Image.h"
#include "platform/render/LineRenderer.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/RenderServer.h"
#include "platform/render/Sprite.h"
#include "platform/render/SpriteArt.h"
#include "content/CombatTuning.h"
#include "platform/resources/Resources.h"
#include "util/GameLayers.h"
#include "util/ObjectSwitchImage.h"
#include "util/Helpers.h"

namespace game::content {

namespace {

const CombatTuning::Guide& guideTuning() {
    static const CombatTuning::Guide g = CombatTuning::load().guide;
    return g;
}

GameObject* rectAt(const std::string& name, GameObject* parent, Vec2 pos, Vec2 size, float rot = 0) {
    GameObject* g = GameObject::createRect(name, parent);
    g->rectTransform()->setSizeDelta(size);
    g->rectTransform()->setAnchoredPosition(pos);
    if (rot != 0) g->transform()->setLocalEulerZ(rot);
    g->setLayer(GameLayers::UI);
    return g;
}

Image* imageOn(GameObject* g, const char* sprite, Color c = Color::white()) {
    Image* img = g->addComponent<Image>();
    img->sprite = sprite;
    img->color = c;
    img->raycastTarget = false;
    return img;
}

// The arrow pictures at the size they fly at (the bow shows the nocked arrow at native size):
// the ordinary one, and the armour-piercing one with red and blue swapped, so its fletching
// turns blue and its shaft steel-grey.
SpriteData shrink(const SpriteData& src, int w, int h, const char* name, bool swapRedBlue) {
    SpriteData d;
    d.name = name;
    d.width = w;
    d.height = h;
    d.pivot = src.pivot;
    d.pixels.resize(size_t(w) * size_t(h));
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            // Box filter over the source pixels this one covers, weighted by alpha.
            int x0 = x * src.width / w, x1 = std::max(x0 + 1, (x + 1) * src.width / w);
            int y0 = y * src.height / h, y1 = std::max(y0 + 1, (y + 1) * src.height / h);
            float r = 0, g = 0, b = 0, a = 0;
            int n = 0;
            for (int sy = y0; sy < y1; ++sy)
                for (int sx = x0; sx < x1; ++sx, ++n) {
                    uint32_t p = src.pixels[size_t(sy) * size_t(src.width) + size_t(sx)];
                    float pa = float(p >> 24) / 255.f;
                    a += pa;
                    r += pa * float((p >> 16) & 0xff);
                    g += pa * float((p >> 8) & 0xff);
                    b += pa * float(p & 0xff);
                }
            uint32_t A = uint32_t(a / float(n) * 255.f + 0.5f);
            uint32_t R = a > 0 ? uint32_t(r / a + 0.5f) : 0, G = a > 0 ? uint32_t(g / a + 0.5f) : 0,
                     B = a > 0 ? uint32_t(b / a + 0.5f) : 0;
            if (swapRedBlue) std::swap(R, B);
            d.pixels[size_t(y) * size_t(w) + size_t(x)] = (A << 24) | (R << 16) | (G << 8) | B;
        }
    return d;
}

// The flying arrows are the big painted arrow brought down to their own size; recipes, so every
// engine's sprite registry paints them when first asked.
SpriteRecipe arrowRecipe(const char* name, bool piercing) {
    return {name, [name, piercing] {
                SpriteHandle arrow("Arrow");
                if (!arrow.data()) return SpriteData{};
                SpriteData src = *arrow.data(); // a copy: painting may move the registry's storage
                return shrink(src, 100, 19, name, piercing);
            }};
}

// An arrow in a figure's own colours: shaft, fletching and a steel head (a darker, longer one
// for the armour-piercing kind), painted large and brought down like the plain arrow.
SpriteRecipe paintedArrowRecipe(const ArrowDesign& a) {
    std::string name = a.sprite;
    Color shaft = a.shaft, fletch = a.fletch;
    bool piercing = a.piercing;
    return {name, [name, shaft, fletch, piercing] {
                using namespace game::art;
                const Color ink = Color::hex(0x2f2430);
                Pix p(128, 24);
                p.shape(capsule({18, 12}, {106, 12}, 2.5f), lighten(shaft, 0.1f), darken(shaft, 0.25f), ink, 1.5f, 8, 16);
                if (piercing)
                    p.shape(rounded(polygon({{98, 3}, {127, 12}, {98, 21}, {104, 12}}), 0.5f), Color::hex(0xb8c4d0),
                            Color::hex(0x4a5866), ink, 1.5f, 3, 21);
                else
                    p.shape(rounded(polygon({{104, 4}, {126, 12}, {104, 20}, {109, 12}}), 0.5f), Color::hex(0xe8eef4),
                            Color::hex(0x9aa8b5), ink, 1.5f, 4, 20);
                Sdf fl = unite(polygon({{4, 22}, {26, 13}, {34, 13}, {16, 22}}), polygon({{4, 2}, {26, 11}, {34, 11}, {16, 2}}));
                p.shape(fl, lighten(fletch, 0.15f), darken(fletch, 0.2f), ink, 1.5f, 2, 22);
                SpriteData big = p.done({0.5f, 0.5f});
                return shrink(big, 100, 19, name.c_str(), false);
            }};
}

// ---------------------------------------------------------------- arrows

constexpr Vec2 kArrowSize{100, 19}; // the arrow sprites' own size
constexpr Vec2 kArrowPivot{0.9f, 0.5f}; // near the nose: it sticks in by the tip

} // namespace

void addArrowSprite(const ArrowDesign& design) {
    if (!design.sprite.empty()) RenderServer::get().sprites().addRecipes({paintedArrowRecipe(design)});
}

GameObject* buildArrow(const ArrowDesign& design) {
    GameObject* root = rectAt(design.name, nullptr, {}, kArrowSize);
    kit::passThrough(root);
    root->rectTransform()->setPivot(kArrowPivot);
    auto* rb = root->addComponent<Rigidbody2D>();
    rb->setMass(design.mass);
    rb->setAngularDrag(design.angularDrag);
    rb->setCollisionDetectionMode(CollisionDetectionMode2D::Continuous);
    auto* box = root->addComponent<BoxCollider2D>();
    box->setSize({kArrowSize.x - 4, 5});
    box->setOffset({kArrowSize.x * (0.5f - kArrowPivot.x), 0});

    // Child 0 the trail, child 1 the picture (the bow reads its sprite from there).
    GameObject* trailGo = rectAt("Trail", root, {}, {0, 0}); // the rect centre, mid-shaft
    auto* trail = trailGo->addComponent<TrailRenderer>();
    trail->time = design.piercing ? 0.32f : 0.25f;
    trail->width = design.piercing ? 6.f : 5.f;
    trail->colorGradient = Gradient{design.trail.withAlpha(0.75f), design.trail.withAlpha(0)};
    GameObject* pic = rectAt("Image", root, {}, kArrowSize);
    pic->rectTransform()->stretchToParent(); // over the arrow's own rect, whose pivot is at the nose
    imageOn(pic, design.sprite.empty() ? (design.piercing ? "Arrow_Xuyengiap" : "Arrow_Basic") : design.sprite.c_str());

    auto* a = root->addComponent<ArrowController>();
    a->destroyDelay = design.destroyDelay;
    a->sharpness = design.sharpness;
    a->piercing = design.piercingDepth;
    a->torqueScale = design.torqueScale;
    a->maxVelocity = design.maxVelocity;
    a->collidableTags = {"Coin"};
    a->ignoreTags = {"Boundary"};
    a->breaksShields = design.piercing;
    a->arrowShotSound = AudioClip::get(design.shotSound);
    a->arrowFixedSound = AudioClip::get(design.hitSound);
    a->arrowFixShield = AudioClip::get(design.shieldSound);
    return root;
}

namespace {

GameObject* buildDot() {
    GameObject* d = rectAt("GuideDot", nullptr, {}, {9, 9});
    imageOn(d, "Dot");
    return d;
}

// ---------------------------------------------------------------- figure

constexpr Vec2 kLimbPivot{0.5f, 62.f / 72.f}; // the joint end of the limb sprite
constexpr float kFeet = 88.8f;                // hip to sole of the standard figure

// The holder's layer type picks the picture: the classic figure is dark for type 1 and white
// (tinted by the template) for type 2; a dressed figure names the same picture for both.
void typePictures(GameObject* pic, const FigureLook& look, bool head) {
    auto* s = pic->addComponent<ObjectSwitchImage>();
    s->type1Sprite = head ? look.headType1 : look.limbType1;
    s->type2Sprite = head ? look.head : look.limb;
}

// A limb: a body at the joint, hinged to its parent limb, with its picture and collider below.
GameObject* limb(const std::string& name, GameObject* parent, Rigidbody2D* parentBody, Vec2 at, float rot, Vec2 picSize,
                 const FigureLook& look, Color tint, float lo, float hi, float mass, Vec2 pivot = kLimbPivot,
                 bool head = false) {
    GameObject* j = rectAt(name, parent, at, {0, 0}, rot);
    auto* rb = j->addComponent<Rigidbody2D>();
    rb->setMass(mass);
    rb->setAngularDrag(1.5f);
    if (parentBody) {
        auto* h = j->addComponent<HingeJoint2D>();
        h->setConnectedBody(parentBody);
        h->setLimits({lo, hi});
        h->setUseLimits(true);
    }
    GameObject* pic = rectAt(FigureRig::colliderName, j, {}, picSize);
    pic->rectTransform()->setPivot(pivot);
    imageOn(pic, head ? look.head.c_str() : look.limb.c_str(), tint);
    typePictures(pic, look, head);
    Collider2D* c = nullptr;
    if (head) {
        auto* circle = pic->addComponent<CircleCollider2D>();
        circle->setRadius(picSize.x * 0.45f);
        circle->setOffset(Vec2{(0.5f - pivot.x) * picSize.x, (0.5f - pivot.y) * picSize.y});
        c = circle;
    } else {
        auto* cap = pic->addComponent<CapsuleCollider2D>();
        cap->setSize({picSize.x * 0.8f, picSize.y * 0.9f});
        cap->setOffset(Vec2{(0.5f - pivot.x) * picSize.x, (0.5f - pivot.y) * picSize.y});
        c = cap;
    }
    c->setEnabled(false); // the rig switches the limb colliders on when it is created
    pic->addComponent<LimbImpactBlood>();
    return j;
}

std::shared_ptr<AnimationClip> clip(const char* name, WrapMode wrap) { return std::make_shared<AnimationClip>(name, wrap); }

using namespace figurepaths;
const std::string kNock = kForeF + "/Hand/BowNormal/Bow/Nock";
const std::string kNockSuper = kForeF + "/Hand/BowSuper/Bow/Nock";

constexpr float kNockRest = 25, kNockFull = 58;

void addClips(Animation* anim, bool bow) {
    auto idle = clip("Idle", WrapMode::Loop);
    idle->rotation(kBody, {{0, 90}, {1, 92}, {2, 90}})
        .rotation(kHead, {{0, 0}, {1, -3}, {2, 0}})
        .rotation(kArmF, {{0, 28}, {1, 31}, {2, 28}})
        .rotation(kForeF, {{0, 30}, {1, 26}, {2, 30}})
        .rotation(kArmB, {{0, -14}, {1, -10}, {2, -14}})
        .rotation(kForeB, {{0, 18}, {1, 22}, {2, 18}})
        .rotation(kLegF, {{0, 100}, {2, 100}})
        .rotation(kShinF, {{0, -4}, {2, -4}})
        .rotation(kLegB, {{0, 80}, {2, 80}})
        .rotation(kShinB, {{0, -2}, {2, -2}})
        .keys(kNock, AnimProperty::PositionX, {{0, kNockRest}, {2, kNockRest}})
        .keys(kNockSuper, AnimProperty::PositionX, {{0, kNockRest}, {2, kNockRest}});

    // Posed by time: 0 aims 50 degrees down, 1 fifty up; the lean takes a share of it.
    auto bowing = clip("Bowing", WrapMode::ClampForever);
    bowing->rotation(kBody, {{0, 90 - 12}, {1, 90 + 12}}, false)
        .rotation(kHead, {{0, -10}, {1, 8}}, false)
        .rotation(kArmF, {{0, 90 - 38}, {1, 90 + 38}}, false)
        .rotation(kForeF, {{0, 0}, {1, 0}}, false)
        .rotation(kLegF, {{0, 112}, {1, 108}}, false)
        .rotation(kShinF, {{0, -6}, {1, -6}}, false)
        .rotation(kLegB, {{0, 70}, {1, 74}}, false)
        .rotation(kShinB, {{0, -4}, {1, -4}}, false);
    // 0 = fingers on the string at rest, 1 = full draw at the chin.
    auto pulling = clip("Pulling", WrapMode::ClampForever);
    pulling->rotation(kArmB, {{0, 88}, {0.5f, 112}, {1, 138}}, false)
        .rotation(kForeB, {{0, -8}, {0.5f, -70}, {1, -128}}, false)
        .keys(kNock, AnimProperty::PositionX, {{0, kNockRest + 4}, {1, kNockFull}})
        .keys(kNockSuper, AnimProperty::PositionX, {{0, kNockRest + 4}, {1, kNockFull}});

    auto shot = clip("Shot", WrapMode::Once);
    shot->rotation(kArmB, {{0, 138}, {0.08f, 120}, {0.35f, -14}})
        .rotation(kForeB, {{0, -128}, {0.08f, -40}, {0.35f, 18}})
        .rotation(kArmF, {{0, 90}, {0.1f, 96}, {0.35f, 28}})
        .rotation(kForeF, {{0, 0}, {0.35f, 30}})
        .keys(kNock, AnimProperty::PositionX, {{0, kNockFull}, {0.04f, kNockRest - 6}, {0.1f, kNockRest + 3}, {0.16f, kNockRest}})
        .keys(kNockSuper, AnimProperty::PositionX, {{0, kNockFull}, {0.04f, kNockRest - 6}, {0.1f, kNockRest + 3}, {0.16f, kNockRest}});

    auto hit = clip("beHit", WrapMode::Once);
    hit->rotation(kBody, {{0, 90}, {0.08f, 80}, {0.35f, 90}}).rotation(kHead, {{0, 0}, {0.08f, -20}, {0.35f, 0}});

    auto walk = clip("WalkToWard", WrapMode::Loop);
    walk->rotation(kLegF, {{0, 118}, {0.35f, 66}, {0.7f, 118}})
        .rotation(kShinF, {{0, -8}, {0.18f, -40}, {0.35f, -4}, {0.7f, -8}})
        .rotation(kLegB, {{0, 66}, {0.35f, 118}, {0.7f, 66}})
        .rotation(kShinB, {{0, -4}, {0.35f, -8}, {0.53f, -40}, {0.7f, -4}});
    auto back = clip("WalkBackWard", WrapMode::Loop);
    back->rotation(kLegF, {{0, 66}, {0.4f, 118}, {0.8f, 66}})
        .rotation(kShinF, {{0, -4}, {0.4f, -8}, {0.6f, -36}, {0.8f, -4}})
        .rotation(kLegB, {{0, 118}, {0.4f, 66}, {0.8f, 118}})
        .rotation(kShinB, {{0, -8}, {0.2f, -36}, {0.4f, -4}, {0.8f, -8}});
    auto stop = clip("WalkStop", WrapMode::Loop);
    stop->rotation(kLegF, {{0, 100}, {1, 100}}).rotation(kLegB, {{0, 80}, {1, 80}});

    auto fly = clip("Fly", WrapMode::Loop);
    fly->rotation(kLegF, {{0, 110}, {0.5f, 118}, {1, 110}})
        .rotation(kLegB, {{0, 96}, {0.5f, 104}, {1, 96}})
        .rotation(kShinF, {{0, -30}, {1, -30}})
        .rotation(kShinB, {{0, -40}, {1, -40}})
        .keys("Hip", AnimProperty::PositionY, {{0, 0}, {0.5f, 8}, {1, 0}}, true);
    auto rainbow = clip("Rainbow", WrapMode::Once);
    rainbow->rotation(kArmF, {{0, 28}, {0.25f, 170}, {0.6f, 170}, {0.9f, 28}})
        .rotation(kForeF, {{0, 30}, {0.25f, 0}, {0.9f, 30}})
        .rotation(kHead, {{0, 0}, {0.25f, 14}, {0.9f, 0}});
    // The slash: the bow comes over the top and the blow lands mid-swing.
    auto chem = clip("Chem", WrapMode::Loop);
    chem->rotation(kBody, {{0, 90}, {0.3f, 104}, {0.5f, 76}, {1, 90}})
        .rotation(kArmF, {{0, 40}, {0.3f, 200}, {0.5f, 60}, {1, 40}})
        .rotation(kForeF, {{0, 30}, {0.3f, 10}, {0.5f, 40}, {1, 30}})
        .event(0.45f, "ConStickmanShieldGaydame");

    if (!bow)
        for (auto* c : {idle.get(), pulling.get(), shot.get()})
            std::erase_if(c->curves, [](const auto& cv) { return cv.path == kNock || cv.path == kNockSuper; });
    anim->addClip(idle);
    anim->addClip(bowing);
    anim->addClip(pulling);
    anim->addClip(shot)->layer = 2;
    anim->addClip(hit);
    anim->addClip(walk);
    anim->addClip(back);
    anim->addClip(stop);
    anim->addClip(fly);
    anim->addClip(rainbow)->layer = 2;
    anim->addClip(chem)->layer = 2;
    anim->defaultClip = "Idle";
}

// A bow variant in the hand: the stave, its string and the nocked arrows (one per position).
GameObject* buildBow(GameObject* hand, int identifier, Color tint, float scale, RectTransform* arrow,
                     RectTransform* piercing, const std::vector<float>& offsets, bool active) {
    GameObject* variant = rectAt(identifier == 0 ? "BowNormal" : "BowSuper", hand, {}, {0, 0});
    variant->addComponent<BowVariant>()->identifier = identifier;
    variant->addComponent<WeaponInterface>();
    if (scale != 1) variant->transform()->setLocalScale({scale, scale, 1});
    GameObject* bow = rectAt("Bow", variant, {0, 0}, {50, 122}, 90);
    bow->rectTransform()->setPivot({19.f / 56.f, 0.5f});
    // The stave's own picture, under the string and the arrow.
    GameObject* stave = rectAt("Stave", bow, {}, {50, 122});
    stave->rectTransform()->setPivot({19.f / 56.f, 0.5f});
    imageOn(stave, "Bow", tint);
    GameObject* tipA = rectAt("TipA", bow, {22, 54}, {0, 0});
    GameObject* tipB = rectAt("TipB", bow, {22, -54}, {0, 0});
    GameObject* nock = rectAt("Nock", bow, {kNockRest, 0}, {0, 0});
    GameObject* string = rectAt("String", bow, {}, {0, 0});
    for (const char* n : {"Line1", "Line2"}) {
        GameObject* l = rectAt(n, string, {}, {10, 2});
        l->rectTransform()->setPivot({0, 0.5f});
        imageOn(l, "White", Color::hex(0xf4ead2));
    }
    auto* drawer = string->addComponent<LineDrawer>();
    drawer->point1 = tipA->transform();
    drawer->point2 = tipB->transform();
    drawer->center = nock->transform();
    // The nocked arrow shows the picture of the arrow it shoots.
    const char* nocked = "Arrow_Basic";
    if (arrow)
        if (GameObject* p = arrow->gameObject()->childCount() > 1 ? arrow->gameObject()->child(1) : nullptr)
            if (Image* img = p->getComponent<Image>(); img && img->sprite.data()) nocked = img->sprite.name().c_str();
    int k = 0;
    for (float off : offsets) {
        // The nocked arrow points away from the string, nose towards the target.
        GameObject* gen = rectAt("ArrowPosition" + std::to_string(k++), nock, {10 - kArrowSize.x * 0.5f, 0}, kArrowSize, 180 - off);
        imageOn(gen, nocked);
        auto* w = gen->addComponent<ArrowSlot>();
        w->angleOffset = off;
        w->arrowPrefab = arrow;
        w->piercingArrowPrefab = piercing;
    }
    variant->setActive(active);
    return variant;
}

// Gear on a limb, in the limb's own frame from its joint: behind the limb's picture, just over
// it (under the limbs hung from it), or over everything the limb carries.
void wear(GameObject* limbGo, const Gear& g, float k, float turn) {
    // A turned limb takes the upright offset turned with it.
    Vec2 at = turn == 90 ? Vec2{-g.at.y, g.at.x} : g.at;
    const SpriteData* pic = SpriteHandle(g.sprite).data();
    Vec2 px = pic ? Vec2{float(pic->width), float(pic->height)} : Vec2{48, 48};
    GameObject* go = rectAt("Gear_" + g.sprite, limbGo, at * k, px * (g.scale * k), g.rot + turn);
    if (pic) go->rectTransform()->setPivot(pic->pivot);
    imageOn(go, g.sprite.c_str(), g.tint);
    if (g.z == Gear::Z::Behind)
        go->setSiblingIndex(0);
    else if (g.z == Gear::Z::Over)
        go->setSiblingIndex(1);
}

} // namespace

GameObject* buildFigure(const FigureDesign& design) {
    const std::string& name = design.name;
    const FigureLook& look = design.look;
    const float health = design.health, damage = design.damage;
    GameObject* tplArrow = Resources::load(design.arrow);
    GameObject* tplPiercing = Resources::load(design.arrowPiercing);
    RectTransform* arrow = tplArrow ? tplArrow->rectTransform() : nullptr;
    RectTransform* piercing = tplPiercing ? tplPiercing->rectTransform() : nullptr;

    // Proportions: every length scales with the figure; the hip rises with longer legs so the
    // soles stay on the holder's ground line.
    const float s = look.scale, w = look.width * s;
    const float legL = look.legLength * s, bodyL = look.bodyLength * s, armL = look.armLength * s;
    const float headD = 40 * look.headSize * s;
    const float hipY = kFeet * (legL - 1);
    const float headTop = hipY + 64 * bodyL + headD * 0.9f;
    const float halfH = std::max(headTop, kFeet); // 100: the standard figure's rect is 90 x 200
    const Vec2 figureSize{90 * std::max(1.f, s), 2 * halfH};
    const float mass = s * s;

    GameObject* character = rectAt(name, nullptr, {}, {90, 200});
    kit::passThrough(character);
    auto* ch = character->addComponent<StickmanArcherCharacter>();
    ch->shotDamage = damage;
    ch->destroyDelay = -1;
    ch->headColliderNames = {"Head"};
    // The bar over the head: a track, and the "Top" fill that scales from its left end.
    GameObject* healthGo = rectAt("Health", character, {0, 132}, {84, 16});
    healthGo->addComponent<HealthController>()->maximumHealth = health;
    imageOn(healthGo, "HealthBar_Back");
    GameObject* top = rectAt("Top", healthGo, {-40, 0}, {80, 12});
    top->rectTransform()->setPivot({0, 0.5f});
    imageOn(top, "HealthBar_Fill");
    auto* fill = top->addComponent<ObjectSwitchImage>(); // the holder's side picks green or red
    fill->type1Sprite = "HealthBar_Fill";
    fill->type2Sprite = "HealthBar_Fill_Red";
    character->rectTransform()->setSizeDelta(figureSize);
    healthGo->rectTransform()->setAnchoredPosition({0, headTop + 26});
    applyCharacterDesign(ch, design);

    GameObject* fig = rectAt("Stickman", character, {}, figureSize);
    auto* archer = fig->addComponent<StickmanArcherController>();
    archer->destroyDelay = -1;
    auto* anim = fig->addComponent<Animation>();
    addClips(anim, !design.bowless);
    auto* gen = fig->addComponent<FigureRig>();

    GameObject* hip = rectAt("Hip", fig, {0, hipY}, {0, 0}, -90);
    auto* hipBody = hip->addComponent<Rigidbody2D>();
    hipBody->setMass(3 * mass);
    hip->addComponent<DeadBodyRemover>();
    // The pelvis picture turns back upright inside the quarter-turned hip.
    GameObject* pelvis = rectAt(FigureRig::colliderName, hip, {}, {22 * w, 26 * s}, 90);
    imageOn(pelvis, look.limb.c_str(), look.body);
    typePictures(pelvis, look, false);
    auto* pc = pelvis->addComponent<CapsuleCollider2D>();
    pc->setSize({18 * w, 22 * s});
    pc->setEnabled(false);

    auto rbOf = [](GameObject* g) { return g->getComponent<Rigidbody2D>(); };
    GameObject* legB = limb("LegBack", hip, hipBody, {0, 0}, 80, {18 * w, 52 * legL}, look, look.legs, -50, 50, mass);
    GameObject* shinB = limb("Shin", legB, rbOf(legB), {0, -44 * legL}, -2, {16 * w, 52 * legL}, look, look.legs, -60, 60, mass);
    GameObject* legF = limb("LegFront", hip, hipBody, {0, 0}, 100, {18 * w, 52 * legL}, look, look.legs, -50, 50, mass);
    GameObject* shinF = limb("Shin", legF, rbOf(legF), {0, -44 * legL}, -4, {16 * w, 52 * legL}, look, look.legs, -60, 60, mass);
    GameObject* body = limb("Body", hip, hipBody, {0, 0}, 90, {24 * w, 72 * bodyL}, look, look.body, -20, 20, 3 * mass,
                            {0.5f, 8.f / 72.f});
    Rigidbody2D* bodyRb = rbOf(body);
    GameObject* armB = limb("ArmBack", body, bodyRb, {0, 56 * bodyL}, -14, {15 * w, 42 * armL}, look, look.arms, -90, 90, mass);
    GameObject* foreB = limb("Forearm", armB, rbOf(armB), {0, -35 * armL}, 18, {14 * w, 42 * armL}, look, look.arms, -75, 75, mass);
    GameObject* headGo = limb("Head", body, bodyRb, {0, 64 * bodyL}, 0, {headD, headD}, look, look.skin, -30, 30, 1.5f * mass,
                              {0.5f, 0.1f}, true);
    GameObject* armF = limb("ArmFront", body, bodyRb, {0, 56 * bodyL}, 28, {15 * w, 42 * armL}, look, look.arms, -90, 90, mass);
    GameObject* foreF = limb("Forearm", armF, rbOf(armF), {0, -35 * armL}, 30, {14 * w, 42 * armL}, look, look.arms, -75, 75, mass);
    GameObject* hand = rectAt("Hand", foreF, {0, -34 * armL}, {0, 0});
    if (!design.bowless) {
        float bowScale = std::min(s, 1.25f);
        buildBow(hand, 0, look.bow, bowScale, arrow, piercing, design.shot, true);
        buildBow(hand, 2, look.superBow, bowScale, arrow, piercing, design.superShot, false);
    }
    rectAt("Hand", foreB, {0, -34 * armL}, {0, 0});

    const std::pair<const char*, GameObject*> bones[] = {{"Head", headGo}, {"Body", body},     {"Hip", hip},
                                                         {"ArmFront", armF}, {"ArmBack", armB}, {"Forearm", foreF},
                                                         {"ForearmBack", foreB}, {"LegFront", legF}, {"LegBack", legB},
                                                         {"ShinFront", shinF}, {"ShinBack", shinB}};
    for (const Gear& g : look.gear) {
        GameObject* on = nullptr;
        for (const auto& [n, go] : bones)
            if (g.on == n) on = go;
        if (!on) {
            Log::error("Figure '{}': no limb '{}' for its gear '{}'", name, g.on, g.sprite);
            continue;
        }
        // The hip is turned a quarter; its gear turns back upright like the pelvis.
        float k = g.on == std::string("Head") ? s * look.headSize : s;
        wear(on, g, k, on == hip ? 90.f : 0.f);
    }
    addKindParts(design, character, gen, body, hand, foreB);

    // The trajectory preview starts at the bow grip.
    GameObject* guideGo = rectAt("Guide", hand, {0, 0}, {0, 0});
    auto* guide = guideGo->addComponent<BowGuideController>();
    const CombatTuning::Guide& g = guideTuning();
    guide->dotCount = g.numberOfDot;
    guide->previewTime = g.previewTime;
    guide->dotSpacing = g.distance;
    guide->dotPrefab = Resources::load("GuideDot");
    guideGo->setActive(false);

    if (auto text = Resources::loadText("data/aspects/Ragdoll.txt")) gen->addAspect("Ragdoll", JointUtility::fromJson(*text));
    return character;
}

void registerCombatTemplates() {
    RenderServer::get().sprites().addRecipes({arrowRecipe("Arrow_Basic", false), arrowRecipe("Arrow_Xuyengiap", true)});
    Templates::add("GuideDot", [] { return buildDot(); });
}

} // namespace game::content
