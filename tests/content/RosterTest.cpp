// Every figure of the catalogue, one row each: it builds without a complaint, its rig comes
// up posed, it stands on its soles without drifting, its mirrored copy faces the other way
// upright, it shoots what its card says, and it drops as a ragdoll that holds together.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

#include <nlohmann/json.hpp>

#include "combat/ArrowController.h"
#include "combat/FigureHolder.h"
#include "combat/FigureRig.h"
#include "combat/HealthController.h"
#include "combat/JointUtility.h"
#include "combat/StickmanArcherCharacter.h"
#include "combat/StickmanArcherController.h"
#include "content/Roster.h"
#include "match/MatchController.h"
#include "platform/anim/Animation.h"
#include "platform/anim/SkeletonAnimation.h"
#include "platform/core/GameObject.h"
#include "platform/core/RectTransform.h"
#include "platform/core/Scene.h"
#include "platform/input/ScriptedInput.h"
#include "platform/log/Log.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/HingeJoint2D.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/render/Canvas.h"
#include "platform/resources/Resources.h"
#include "progression/FigureCatalogue.h"
#include "support/ContentFixture.h"

using namespace game;
using Kind = StickmanArcherCharacter::FighterKind;

namespace {

struct Row {
    const char* name;
    Kind kind;
    int arrows;    // per ordinary shot
    bool piercing; // its ordinary arrows break shields
    bool great;
};

constexpr Kind A = Kind::Archer, F = Kind::Flyer, B = Kind::Boss;
const Row kRows[] = {
    {"StickmanBasic", A, 1, false, false},     {"StickmanFlyboy", F, 2, false, false},
    {"StickmanHaweye", A, 3, false, false},    {"StickmanSamurai", A, 3, true, false},
    {"StickmanWarrior", A, 2, true, false},    {"StickmanElf", A, 2, true, false},
    {"StickmanSparta", A, 3, true, false},     {"StickmanHellboy", A, 2, true, false},
    {"StickmanGladiator", A, 2, true, false},  {"StickmanSamurai2", A, 2, true, false},
    {"EnemyBasic", A, 1, false, false},        {"EnemyBoom", Kind::Bomber, 0, false, false},
    {"EnemyShield", Kind::Armoured, 0, false, false}, {"Boss1", B, 1, false, true},
    {"BossHaweye", B, 1, false, false},        {"BossFlyboy", B, 1, false, false},
    {"BossElf", B, 1, false, false},           {"BossGladiator", B, 1, false, false},
    {"BossSparta", B, 1, false, false},        {"BossWarrior", B, 1, false, false},
    {"BossSamurai2", B, 1, false, false},      {"BossHellboy", B, 1, false, false},
    {"BossSamurai", B, 1, false, false},       {"BossAnubis", B, 1, false, true},
    {"BossRA", B, 1, false, true},             {"BossSkeletonKing", B, 1, false, true},
    {"StickmanSwag", A, 2, true, false},       {"StickmanGreenBoy", A, 2, true, false},
    {"StickmanRedBoy", A, 2, true, false},     {"StickmanFireMan", A, 2, true, false},
    {"StickmanIceMan", A, 2, true, false},
};
static_assert(std::size(kRows) == FigureCatalogue::count);

// The card's power line: "x2 ..." and "x3 ..." are arrows per shot, the cyan mark armour
// piercing.
int cardArrows(const std::string& power) { return power.rfind("x3", 0) == 0 ? 3 : power.rfind("x2", 0) == 0 ? 2 : 1; }
bool cardPiercing(const std::string& power) { return power.find("<color=") != std::string::npos; }

class FigureFixture : public test::ContentTest {
protected:
    FigureFixture() {
        canvas = GameObject::createRect("Canvas");
        canvas->addComponent<Canvas>();
        canvas->addComponent<MatchController>();
    }
    FigureHolder* holder(const std::string& name, Vec2 at, bool right) {
        GameObject* h = GameObject::createRect(right ? "Left" : "Right", canvas);
        h->rectTransform()->setAnchoredPosition(at);
        h->setActive(false);
        auto* u = h->addComponent<FigureHolder>();
        u->figureName = name;
        u->watchRight = right;
        u->normalType = right;
        h->setActive(true);
        return u;
    }
    std::vector<ArrowController*> flying() {
        std::vector<ArrowController*> out;
        for (auto* a : GameObject::findObjectsOfType<ArrowController>())
            if (!a->gameObject()->isTemplate() && a->status != ArrowController::ArrowStatus::idle) out.push_back(a);
        return out;
    }
    // World height of a figure's lowest sole.
    static float soles(StickmanArcherCharacter* c) {
        float low = INFINITY;
        for (const char* leg : {"Hip/LegFront/Shin/", "Hip/LegBack/Shin/"}) {
            GameObject* g = c->archer->gameObject()->find(leg + FigureRig::colliderName);
            if (!g) return NAN;
            RectTransform* pic = g->rectTransform();
            Rect r = pic->rect();
            low = std::min(low, pic->transformPoint({r.center().x, r.y, 0}).y);
        }
        return low;
    }
    static Vec3 hipAt(StickmanArcherCharacter* c) { return c->archer->gameObject()->child(0)->transform()->position(); }
    GameObject* canvas = nullptr;
};

class RosterTest : public FigureFixture, public ::testing::WithParamInterface<size_t> {};
class RosterBalanceTest : public FigureFixture {};

TEST_P(RosterTest, BuildsStandsShootsWhatItsCardSaysAndFallsApartOnlyAsARagdoll) {
    const Row& row = kRows[GetParam()];
    const auto& entry = FigureCatalogue::weapons()[GetParam()];
    ASSERT_EQ(entry.resourceName, row.name);
    // The table agrees with the shop card.
    if (row.arrows > 0) {
        EXPECT_EQ(row.arrows, cardArrows(entry.superDamageDescribe)) << entry.superDamageDescribe;
    }
    EXPECT_EQ(row.piercing, cardPiercing(entry.superDamageDescribe)) << entry.superDamageDescribe;

    LogCapture log;
    FigureHolder* left = holder(row.name, {-300, 0}, true);
    FigureHolder* right = holder(row.name, {300, 0}, false);
    StickmanArcherCharacter* c = left->stickman.get();
    StickmanArcherCharacter* m = right->stickman.get();
    ASSERT_TRUE(c && m && c->archer && m->archer);
    MatchController::instance()->player = c;
    step(20); // the bow is chosen 0.2 s after the figure wakes
    if (row.kind == Kind::Boss) {
        // A boss arrives in its burst, the figure hidden meanwhile.
        EXPECT_FALSE(c->archer->gameObject()->activeSelf());
        ASSERT_NE(c->anim.get(), nullptr);
        EXPECT_EQ(c->anim->animationName(), "appear");
        step(100);
        EXPECT_TRUE(c->archer->gameObject()->activeSelf());
        EXPECT_FALSE(c->anim->gameObject()->activeSelf());
    }
    for (const LogLine& l : log.lines()) EXPECT_LT(l.level, LogLevel::Warning) << l.text;

    EXPECT_EQ(c->kind, row.kind);
    EXPECT_EQ(c->boss, row.kind == Kind::Boss);
    EXPECT_EQ(c->chiefBoss, row.great);

    // The rig: limits corrected once, the pose recorded, every limb collider on, a head.
    FigureRig* rig = c->archer->rig.get();
    ASSERT_NE(rig, nullptr);
    EXPECT_TRUE(rig->limitUpdated);
    EXPECT_TRUE(rig->aspects.count("normal"));
    GameObject* head = c->archer->gameObject()->find("Hip/Body/Head/" + FigureRig::colliderName);
    ASSERT_NE(head, nullptr);
    auto* headCollider = head->getComponent<CircleCollider2D>();
    ASSERT_NE(headCollider, nullptr);
    EXPECT_TRUE(headCollider->enabled());
    EXPECT_TRUE(c->isHead(headCollider));
    int joints = 0;
    for (auto* j : c->archer->gameObject()->getComponentsInChildren<HingeJoint2D>(true)) {
        ++joints;
        GameObject* pic = j->gameObject()->find(FigureRig::colliderName);
        ASSERT_NE(pic, nullptr) << j->gameObject()->name();
        float rest = JointUtility::getZAngle(pic);
        EXPECT_TRUE(j->useLimits()) << j->gameObject()->name();
        EXPECT_LE(j->limits().min, rest) << j->gameObject()->name();
        EXPECT_GE(j->limits().max, rest) << j->gameObject()->name();
    }
    EXPECT_EQ(joints, 10);

    // Standing: soles on the holder's line, still from frame to frame (a flyer hovers above it).
    const float ground = left->transform()->position().y - 88.8f;
    Vec3 hip0 = hipAt(c);
    step(45);
    if (row.kind != Kind::Flyer) {
        EXPECT_NEAR(soles(c), ground, 6.f);
        EXPECT_LT((hipAt(c) - hip0).length(), 0.01f);
    } else {
        EXPECT_GT(soles(c), ground - 6.f);
        EXPECT_LT(soles(c), ground + 40.f);
    }
    // The other side: mirrored, upright after the rig's correction, soles on the same line.
    EXPECT_LT(m->archer->transform()->lossyScale().x, 0);
    EXPECT_GT(m->archer->gameObject()->find("Hip/Body")->transform()->up().y, 0.9f);
    EXPECT_NEAR(soles(m), soles(c), row.kind == Kind::Flyer ? 10.f : 1.f);

    // A shot from each side: the card's number of arrows, piercing when the card says so,
    // each with the archer's damage, flying towards the other side.
    for (StickmanArcherCharacter* who : {c, m}) {
        for (auto* a : flying()) destroyImmediate(a->gameObject());
        who->archer->shot(400, who == c ? 10.f : 170.f, {NAN, NAN, 0});
        step(40);
        auto out = flying();
        EXPECT_EQ(static_cast<int>(out.size()), row.arrows) << (who == c ? "left" : "right");
        for (auto* a : out) {
            EXPECT_EQ(a->breaksShields, row.piercing);
            EXPECT_FLOAT_EQ(a->damage, who->shotDamage);
            EXPECT_EQ(a->rigidBody->velocity().x > 0, who == c);
        }
    }

    // Death: every body dynamic, and the limbs drop together, hinged where they were.
    c->archer->die(nullptr, {0, 0});
    step(40);
    Vec3 hip1 = hipAt(c);
    EXPECT_LT(hip1.y, hip0.y - 20) << "falls";
    for (auto* rb : c->archer->gameObject()->getComponentsInChildren<Rigidbody2D>()) {
        EXPECT_EQ(rb->bodyType(), RigidbodyType2D::Dynamic) << rb->gameObject()->name();
        Vec3 p = rb->transform()->position();
        EXPECT_TRUE(std::isfinite(p.x) && std::isfinite(p.y)) << rb->gameObject()->name();
        if (rb->gameObject()->name() == "Shield") continue; // a carried shield drops off
        EXPECT_LT((p - hip1).length(), 220.f * c->transform()->lossyScale().y + 160) << rb->gameObject()->name();
    }
    for (auto* j : c->archer->gameObject()->getComponentsInChildren<HingeJoint2D>()) {
        EXPECT_FALSE(j->broken()) << j->gameObject()->name();
        Rigidbody2D* parent = j->connectedBody();
        ASSERT_NE(parent, nullptr);
        // A hinge keeps its limb at its joint: the limb's origin stays near where the parent holds it.
        EXPECT_LT((j->transform()->position() - parent->transform()->position()).length(), 120.f) << j->gameObject()->name();
    }
}

// What a volley of each buyable archer lands on a lone bowman near, in the middle and far
// across the arena, with its card's damage: dearer archers land more, not only on the card.
TEST_F(RosterBalanceTest, DearerArchersLandMoreOnALoneEnemyAcrossTheArena) {
    auto cards = nlohmann::json::parse(*Resources::loadText("data/cards.json"))["cards"];
    struct Landed {
        std::string name;
        int price;
        float damage;
    };
    std::vector<Landed> landed;
    for (const auto& card : cards) {
        const std::string name = card["archer"];
        float total = 0;
        // Near, middle and far across the arena.
        for (float x : {120.f, 380.f, 600.f}) {
            FigureHolder* shooter = holder(name, {-420, -100}, true);
            FigureHolder* target = holder("EnemyBasic", {x, -100}, false);
            MatchController::instance()->player = shooter->stickman;
            step(20);
            StickmanArcherCharacter* c = shooter->stickman.get();
            HealthController* hp = target->stickman->health.get();
            hp->maximumHealth = hp->currentHealth = 1e6f;
            c->shotDamage = card["Damecoban"].get<float>();
            Vec3 chest = target->stickman->archer->transform()->position() + Vec3{0, 20, 0};
            c->archer->shot(500, 12, chest);
            step(120);
            total += 1e6f - hp->currentHealth;
            destroyImmediate(shooter->gameObject());
            destroyImmediate(target->gameObject());
            for (auto* a : flying()) destroyImmediate(a->gameObject());
        }
        landed.push_back({name, FigureCatalogue::weapons()[card["id"].get<size_t>()].price, total});
    }
    std::sort(landed.begin(), landed.end(), [](const Landed& a, const Landed& b) { return a.price < b.price; });
    for (size_t i = 0; i < landed.size(); ++i) {
        EXPECT_GT(landed[i].damage, 0) << landed[i].name;
        if (i > 0 && landed[i].price > landed[i - 1].price) {
            EXPECT_GE(landed[i].damage, landed[i - 1].damage) << landed[i].name << " after " << landed[i - 1].name;
        }
    }
}

// A damaged row still builds a figure: each part it cannot read is logged and left at its
// default, and a figure with no row at all is a plain bow archer.
TEST(RosterDataTest, ABadRowIsLoggedAndBuildsFromTheDefaults) {
    const auto figures = nlohmann::json::parse(R"({
        "Odd": {"kind": "dragon", "shot": [0, "left", 4], "look": {"scale": "big", "gear": [{"sprite": "Gear_Cap", "on": "Tail"}]}},
        "Flat": []
    })");
    struct Case {
        const char* name;
        const char* logged;
        size_t arrows;
    };
    for (const Case& c : {Case{"Odd", "unknown kind 'dragon'", 2}, Case{"Flat", "has no row", 1}, Case{"Missing", "has no row", 1}}) {
        LogCapture log;
        content::FigureDesign design = content::figureDesign(c.name, figures);
        EXPECT_TRUE(log.contains(LogLevel::Error, c.logged)) << c.name;
        if (std::string(c.name) == "Odd") {
            EXPECT_TRUE(log.contains(LogLevel::Error, "data/roster.json: figures.Odd.shot[1] must be a number"));
            EXPECT_TRUE(log.contains(LogLevel::Error, "data/roster.json: figures.Odd.look.scale must be a number"));
        }
        EXPECT_EQ(design.kind, Kind::Archer) << c.name;
        EXPECT_EQ(design.shot.size(), c.arrows) << c.name;
        EXPECT_FLOAT_EQ(design.look.scale, 1) << c.name;
    }
}

// Values no ragdoll can be built with are refused field by field, each with one line naming
// the field, and the figure keeps that field's default.
TEST(RosterDataTest, HostileValuesFallBackFieldByField) {
    struct Case {
        const char* row;
        const char* logged;
        float (*read)(const content::FigureDesign&);
        float want;
    };
    const Case cases[] = {
        {R"({"look": {"scale": 1e38}})", "look.scale must be a number from 0.2 to 5", [](auto& d) { return d.look.scale; }, 1},
        {R"({"look": {"scale": 2147483648}})", "look.scale", [](auto& d) { return d.look.scale; }, 1},
        {R"({"look": {"legLength": 1e308}})", "look.legLength", [](auto& d) { return d.look.legLength; }, 1},
        {R"({"look": {"headSize": -1e20}})", "look.headSize", [](auto& d) { return d.look.headSize; }, 1},
        {R"({"health": null})", "health must be a number", [](auto& d) { return d.health; }, 100},
        {R"({"damage": "lots"})", "damage must be a number", [](auto& d) { return d.damage; }, 20},
        {R"({"abilities": {"Tile1": 1e9}})", "abilities.Tile1 must be a whole number from 0 to 100",
         [](auto& d) { return float(d.effectChance); }, 0},
        {R"({"shot": [0, 1e30]})", "shot[1]", [](auto& d) { return float(d.shot.size()); }, 1},
        {R"({"look": {"gear": [{"sprite": "Gear_Cap", "at": [1e30, 0]}]}})", "look.gear[0].at[0]",
         [](auto& d) { return d.look.gear.at(0).at.x; }, 0},
        {R"({"look": 7})", "look must be an object", [](auto& d) { return d.look.scale; }, 1},
    };
    for (const Case& c : cases) {
        const auto figures = nlohmann::json{{"Row", nlohmann::json::parse(c.row)}};
        LogCapture log;
        content::FigureDesign design = content::figureDesign("Row", figures);
        EXPECT_FLOAT_EQ(c.read(design), c.want) << c.row;
        EXPECT_TRUE(log.contains(LogLevel::Error, std::string("data/roster.json: figures.Row.") + c.logged)) << c.row;
        EXPECT_EQ(log.lines().size(), 1u) << c.row;
    }
}

class RosterGalleryTest : public test::ContentTest {
protected:
    static StickmanArcherController* figureIn(const char* cell) {
        GameObject* c = GameObject::findByName(cell);
        auto* u = c ? c->getComponentInChildren<FigureHolder>() : nullptr;
        return u && u->stickman ? u->stickman->archer.get() : nullptr;
    }
};

// A tap on one figure plays its poses in turn and drops it, and it stands up again; its
// neighbour keeps standing. Every figure of the catalogue has its cell.
TEST_F(RosterGalleryTest, ATapPlaysAimShotHitAndDeathThenTheFigureStandsAgain) {
    ASSERT_TRUE(engine->scenes().loadSceneNow("Roster"));
    step(120); // the bosses have made their entrance
    for (int id = 0; id < FigureCatalogue::count; ++id) {
        StickmanArcherController* a = figureIn(("Cell" + std::to_string(id)).c_str());
        ASSERT_NE(a, nullptr) << id;
        EXPECT_TRUE(a->alive) << id;
    }
    GameObject* cell = GameObject::findByName("Cell23");
    Canvas* canvas = cell->getComponentInParent<Canvas>();
    Vec3 centre = cell->transform()->position();
    ScriptedInput s;
    s.tap(canvas->canvasToScreen({centre.x, centre.y}));
    play(s);
    StickmanArcherController* tapped = figureIn("Cell23");
    ASSERT_NE(tapped, nullptr);
    // Aims for 0.8 s, shoots, is hit 0.7 s later and falls 0.6 s after that.
    step(20);
    EXPECT_TRUE(tapped->anim->isPlaying("Pulling")) << "aims";
    step(36);
    EXPECT_TRUE(tapped->anim->isPlaying("Shot")) << "shoots";
    step(42);
    EXPECT_TRUE(tapped->anim->isPlaying("beHit")) << "takes a hit";
    step(40);
    EXPECT_FALSE(tapped->alive) << "falls";
    auto* hip = tapped->gameObject()->child(0)->getComponent<Rigidbody2D>();
    EXPECT_EQ(hip->bodyType(), RigidbodyType2D::Dynamic);
    EXPECT_TRUE(figureIn("Cell24")->alive);
    step(150);
    StickmanArcherController* again = figureIn("Cell23");
    ASSERT_NE(again, nullptr);
    EXPECT_TRUE(again->alive) << "stands again";
}

INSTANTIATE_TEST_SUITE_P(Catalogue, RosterTest, ::testing::Range<size_t>(0, FigureCatalogue::count),
                         [](const ::testing::TestParamInfo<size_t>& p) { return std::string(kRows[p.param].name); });

} // namespace
