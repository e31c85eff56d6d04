// Where an arrow meets something: stick or bounce, shields, the place it ends up and burning.
// The contacts are handed to the arrow directly, so speed and angle are exactly the case's.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "combat/ArrowController.h"
#include "combat/HealthController.h"
#include "combat/StickmanArcherCharacter.h"
#include "combat/StickmanArcherController.h"
#include "combat/FigureHolder.h"
#include "match/MatchHud.h"
#include "combat/ComputerControl.h"
#include "combat/ShieldController.h"
#include "opponents/ShieldStickmanControl.h"
#include "platform/core/GameObject.h"
#include "platform/core/RectTransform.h"
#include "platform/math/Mathf.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/render/Canvas.h"
#include "support/ContentFixture.h"
#include "util/GameLayers.h"

using namespace game;

namespace {

// Calls the arrow's collision handler with hand-made contacts and looks at the state it leaves
// behind. A case usually takes an arrow from arrowAt, a target from block or figure and a
// Collision2D from contact, then passes the contact to onCollisionEnter2D. Sticking or bouncing is
// decided inside that call, so status and parent can be read at once, while destroyed objects and
// burning need further steps. The shared canvas is the parent of the arrows, blocks and figures,
// which puts their positions in one common space.
class HitResolutionTest : public test::ContentTest {
protected:
    HitResolutionTest() {
        canvas = GameObject::createRect("Canvas");
        canvas->addComponent<Canvas>();
        canvas->addComponent<MatchHud>();
    }
    // An arrow flying along +x that has passed (x0 - 20, y) and (x0, y), at full speed.
    ArrowController* arrowAt(Vec2 at) {
        GameObject* go = GameObject::createRect("Arrow", canvas);
        go->rectTransform()->setSizeDelta({100, 19});
        // The pivot is at 0.9 of the 100 unit length, so the arrow's position is a point 10 units
        // behind its nose.
        go->rectTransform()->setPivot({0.9f, 0.5f});
        go->addComponent<Rigidbody2D>();
        go->addComponent<BoxCollider2D>()->setSize({96, 5});
        auto* a = go->addComponent<ArrowController>();
        // This is the full speed against which a contact's speed is judged, so 400 in a case means
        // half speed.
        a->maxVelocity = 800;
        a->destroyDelay = -1;
        a->refixPosition = false; // the place is the test's, unless a case asks otherwise
        // Shot with no force, since the speed that matters comes from the contact and the path
        // from the snapshots below.
        a->shot(0);
        // These snapshots leave a straight path along +x in the record, which is where the arrow's
        // entry point is later worked out from.
        for (float dx : {-40.f, -20.f, 0.f}) {
            go->transform()->setPosition({at + Vec2{dx, 0}, 0});
            a->record.updateRecord();
        }
        return a;
    }
    GameObject* block(const std::string& name, Vec2 at, Vec2 size = {40, 40}) {
        GameObject* g = GameObject::createRect(name, canvas);
        g->rectTransform()->setSizeDelta(size);
        g->rectTransform()->setAnchoredPosition(at);
        g->addComponent<BoxCollider2D>()->setAutoFitRect(true);
        return g;
    }
    // Speed and how far off the nose the travel is.
    static Collision2D contact(GameObject* struck, float speed, float misalignDegrees) {
        Collision2D c;
        c.collider = struck->getComponent<Collider2D>();
        c.rigidbody = c.collider ? c.collider->attachedRigidbody() : nullptr;
        // Turns the arrow's travel away from +x, the way its nose points. For speed 800 and 30
        // degrees the arrow moves at about (693, 400), so the relative velocity is (-693, -400).
        float r = misalignDegrees * mathf::Deg2Rad;
        c.relativeVelocity = Vec2{-std::cos(r), -std::sin(r)} * speed; // theirs minus the arrow's
        c.contactCount = 1;
        c.contacts[0].point = struck->transform()->position().xy();
        return c;
    }
    static bool stuck(ArrowController* a) { return a->status == ArrowController::ArrowStatus::stuck; }
    StickmanArcherCharacter* figure(const char* templ, bool playerSide, Vec2 at) {
        GameObject* h = GameObject::createRect(templ, canvas);
        // The holder stays inactive while its fields are set, so that activation sees the right
        // figure name and side. The figure is read from it straight afterwards, so it has to exist
        // once setActive returns.
        h->setActive(false);
        h->rectTransform()->setAnchoredPosition(at);
        auto* u = h->addComponent<FigureHolder>();
        u->figureName = templ;
        u->normalType = playerSide;
        u->watchRight = playerSide;
        h->setActive(true);
        return u->stickman.get();
    }
    GameObject* canvas = nullptr;
};

TEST_F(HitResolutionTest, SpeedAngleAndSharpnessDecideStickOrBounce) {
    const float inf = std::numeric_limits<float>::infinity();
    struct Case {
        float sharpness, speed, angle;
        bool sticks;
    } cases[] = {
        {1, 800, 0, true},  {1, 800, 30, true}, {1, 800, 40, false}, {1, 400, 0, true},  {1, 40, 0, false},
        {1, 800, 150, true}, // travelling backwards counts as 30 degrees off
        {2, 800, 40, true}, {2, 800, 50, false}, {inf, 50, 85, true},
    };
    // Sharpness widens the angle at which an arrow still sticks: with 1 the change lies between 30
    // and 40 degrees, with 2 between 40 and 50. Infinite sharpness sticks even at 85 degrees and a
    // sixteenth of full speed. With sharpness 1, speed 40 is too slow even straight on.
    for (const Case& k : cases) {
        SCOPED_TRACE(::testing::Message() << k.sharpness << " " << k.speed << " " << k.angle);
        ArrowController* a = arrowAt({0, 0});
        a->sharpness = k.sharpness;
        GameObject* wall = block("Wall", {20, 0});
        int hits = 0;
        a->onHit.add([&](float, ArrowController*, const Collision2D&) { ++hits; });
        Collision2D c = contact(wall, k.speed, k.angle);
        a->onCollisionEnter2D(c);
        EXPECT_EQ(stuck(a), k.sticks);
        // The hit event belongs to sticking alone. A bounce raises none, yet it still sets
        // firstCollide.
        EXPECT_EQ(hits, k.sticks ? 1 : 0);
        EXPECT_TRUE(a->firstCollide);
        if (k.sticks) {
            EXPECT_EQ(a->gameObject()->parent(), wall);
            EXPECT_EQ(a->gameObject()->layer(), GameLayers::StuckArrow);
            EXPECT_FALSE(a->rigidBody->simulated());
            // Once stuck, nothing more happens.
            a->onCollisionEnter2D(c);
            EXPECT_EQ(hits, 1);
        }
        destroy(a->gameObject());
        destroy(wall);
        step();
    }
}

TEST_F(HitResolutionTest, ForcedArrowsStickInShieldsAndCollidableTagsThatTurnOthersAway) {
    for (bool forced : {false, true}) {
        for (const char* tag : {"Shield", "Coin"}) {
            SCOPED_TRACE(::testing::Message() << forced << " " << tag);
            ArrowController* a = arrowAt({0, 0});
            a->forceFixed = forced;
            // A tag in this list makes an ordinary arrow bounce off. That differs from ignoreTags,
            // where the two colliders do not touch at all.
            a->collidableTags = {"Coin"};
            GameObject* thing = block("Thing", {20, 0});
            thing->setTag(tag);
            Collision2D c = contact(thing, 800, 0);
            a->onCollisionEnter2D(c);
            // A shield tag turns away what its holder's bow is not; here there is no holder.
            bool expected = forced || std::string(tag) == "Shield";
            // Of the four combinations only the ordinary arrow on the Coin bounces, since
            // forceFixed overrides the tag list.
            EXPECT_EQ(stuck(a), expected);
            destroy(a->gameObject());
            destroy(thing);
            step();
        }
    }
}

TEST_F(HitResolutionTest, ArmourPiercingBreaksAShieldAndASteelShieldTakesTheHitWithoutAnEvent) {
    ArrowController* a = arrowAt({0, 0});
    a->breaksShields = true;
    GameObject* bubble = block("Bubble", {20, 0});
    bubble->setTag("Shield");
    // The refs turn false once their objects are gone, which the raw pointers could not show.
    Ref<GameObject> arrowRef = a->gameObject(), bubbleRef = bubble;
    Collision2D c = contact(bubble, 800, 0);
    {
        LogCapture log;
        a->onCollisionEnter2D(c);
        EXPECT_FALSE(a->status == ArrowController::ArrowStatus::stuck) << "the spent arrow goes no further";
        // The arrow is on its way out here, so the hit must not try to start a routine on it.
        EXPECT_FALSE(log.contains("Routine not started"));
    }
    step();
    EXPECT_FALSE(arrowRef);
    EXPECT_FALSE(bubbleRef);

    // A carried steel shield: the arrow sticks in it and wears it down, and no character hears of it.
    GameObject* holder = block("Carrier", {60, 0}, {10, 10});
    // The control sits on the carrier while the contact names only the plate, so the arrow has to
    // find it through the plate's parent.
    auto* steel = holder->addComponent<ShieldStickmanControl>();
    steel->hitsLeft = 3;
    GameObject* plate = block("Shield", {0, 0});
    plate->setParent(holder, false);
    ArrowController* b = arrowAt({40, 0});
    int hits = 0;
    b->onHit.add([&](float, ArrowController*, const Collision2D&) { ++hits; });
    Collision2D d = contact(plate, 800, 0);
    b->onCollisionEnter2D(d);
    EXPECT_TRUE(stuck(b));
    EXPECT_EQ(steel->hitsLeft, 2);
    // The arrow sticks as in a wall, but unlike there onHit stays silent, so nothing listening to
    // it can deal damage.
    EXPECT_EQ(hits, 0);
}

TEST_F(HitResolutionTest, ShieldBubbleTurnsEveryArrowAwayFromTheCharacter) {
    StickmanArcherCharacter* enemy = figure("EnemyBasic", false, {200, 0});
    step(2);
    ASSERT_TRUE(enemy->addShield(true, 5));
    step();
    std::vector<GameObject*> limbs;
    // Collects the limbs' collider objects by name, including inactive ones. The count check below
    // keeps the loop from passing on an empty list.
    for (Collider2D* col : enemy->archer->gameObject()->getComponentsInChildren<Collider2D>(true))
        if (col->gameObject()->name() == "TTTTTTTT") limbs.push_back(col->gameObject());
    ASSERT_GE(limbs.size(), 10u);
    for (GameObject* limb : limbs) {
        ArrowController* a = arrowAt(limb->transform()->position().xy() - Vec2{20, 0});
        // The contact is with the limb itself, as if the arrow had got past the bubble. At full
        // speed and straight on it would otherwise stick, so the character's shield alone must
        // turn it away.
        Collision2D c = contact(limb, 800, 0);
        a->onCollisionEnter2D(c);
        EXPECT_FALSE(stuck(a)) << limb->parent()->name();
        destroy(a->gameObject());
    }
    // An arrow into the bubble itself stays out there: the character behind it takes nothing.
    StickmanArcherCharacter* shooter = figure("StickmanBasic", true, {-300, 0});
    step(2);
    const float before = enemy->health->currentHealth;
    GameObject* bubble = enemy->gameObject()->getComponentInChildren<ShieldController>()->gameObject();
    for (float misalign : {0.f, 60.f}) { // sticking in it and glancing off it
        ArrowController* a = arrowAt(bubble->transform()->position().xy() - Vec2{120, 0});
        // Connects the hit to the shooter's damage handling. Without this link the health would
        // stay the same whatever the bubble did, and the check would prove nothing.
        a->onHit.add([shooter](float d, ArrowController* ar, const Collision2D& c) { shooter->archer->arrowHit(d, ar, c); });
        Collision2D c = contact(bubble, 800, misalign);
        a->onCollisionEnter2D(c);
        EXPECT_EQ(stuck(a), misalign == 0);
        EXPECT_FLOAT_EQ(enemy->health->currentHealth, before);
    }
    // Without the bubble the same arrow sticks in the body.
    for (auto* s : enemy->gameObject()->getComponentsInChildren<ShieldController>(true)) destroy(s->gameObject());
    // The bubbles are gone only after this step, and the body counts as unprotected from then on.
    step();
    GameObject* body = enemy->archer->gameObject()->find("Hip/Body/TTTTTTTT");
    ArrowController* a = arrowAt(body->transform()->position().xy() - Vec2{20, 0});
    Collision2D c = contact(body, 800, 0);
    a->onCollisionEnter2D(c);
    EXPECT_TRUE(stuck(a));
    EXPECT_EQ(a->gameObject()->parent()->name(), "Body") << "it moves with the struck body";
}

TEST_F(HitResolutionTest, TheStuckArrowIsKeptNearTheMiddleOfWhatItHit) {
    // A limb keeps the arrow within 50 units of its middle, so 150 becomes 50 and 80 is clamped in
    // the same way on the far side. Ground allows more to the right: 150 stays, but 250 falls back
    // to 100 instead of stopping at an edge.
    struct Case {
        const char* struck;
        float x, want;
    } cases[] = {{"Limb", 150, 50}, {"Limb", 80, 80}, {"Limb", -150, -50}, {"Ground", 150, 150},
                 {"Ground", 250, 100}, {"Ground", -150, -50}};
    for (const Case& k : cases) {
        SCOPED_TRACE(::testing::Message() << k.struck << " " << k.x);
        // Both kinds of target are built alike, so only the name tells ground from limb.
        GameObject* thing = block(k.struck, {0, -200}, {20, 20});
        ArrowController* a = arrowAt({k.x, -200});
        Collision2D c = contact(thing, 800, 0);
        a->onCollisionEnter2D(c);
        ASSERT_TRUE(stuck(a));
        // The arrow is now a child of the block, so this x is measured from the block's middle and
        // not from the canvas.
        EXPECT_FLOAT_EQ(a->rectTransform->anchoredPosition().x, k.want);
        EXPECT_FLOAT_EQ(a->rectTransform->anchoredPosition().y, 0);
        destroy(a->gameObject());
        destroy(thing);
        step();
    }
}

TEST_F(HitResolutionTest, TheArrowEntersWhereItsPathCrossesTheTargetAndSinksByTheFactor) {
    GameObject* wall = block("Wall", {70, 0}, {40, 200}); // its face at x = 50
    step(); // the collider takes its place in the world
    // The snapshots lie at x = 20, 40 and 60, so the path crosses the face at 50 between the last
    // two and the arrow is already inside.
    ArrowController* a = arrowAt({60, 0});
    a->refixPosition = true;
    a->piercing = 0.3f;
    Collision2D c = contact(wall, 400, 0);
    c.contacts[0].point = {90, 40}; // a contact point far from the entry: the ray wins
    a->onCollisionEnter2D(c);
    ASSERT_TRUE(stuck(a));
    float f = ArrowController::penetrationFactor(400, 0, 800);
    // Depth is piercing times factor times the arrow's length of 100, measured from the face. Had
    // the contact point been used, x would start from 90 and y would be 40.
    EXPECT_NEAR(a->transform()->position().x, 50 + 0.3f * f * 100, 0.5f);
    EXPECT_NEAR(a->transform()->position().y, 0, 0.5f);
}

TEST_F(HitResolutionTest, WhenBothRaysMissTheArrowEntersAtTheContactWhateverItsDepth) {
    GameObject* wall = block("Wall", {0, 300}, {40, 40}); // well off the recorded path
    step();
    for (float z : {0.f, 5.f, -30.f}) {
        SCOPED_TRACE(z);
        ArrowController* a = arrowAt({0, 0});
        // Records the same path again at depth z, because a depth carried into the entry point
        // must not shift the arrow in x and y.
        for (float dx : {-40.f, -20.f, 0.f}) {
            a->transform()->setPosition({dx, 0, z});
            a->record.updateRecord();
        }
        a->refixPosition = true;
        a->alwaysMaxPiercing = true;
        // With no piercing the arrow ends exactly at its entry point, so the position can be
        // compared with the contact directly.
        a->piercing = 0;
        Collision2D c = contact(wall, 800, 0);
        c.contacts[0].point = {3, 280};
        a->onCollisionEnter2D(c);
        ASSERT_TRUE(stuck(a));
        EXPECT_NEAR(a->transform()->position().x, 3, 0.5f);
        EXPECT_NEAR(a->transform()->position().y, 280, 0.5f);
        destroy(a->gameObject());
        step();
    }
}

TEST_F(HitResolutionTest, ArrowsStuckInAMirroredFigurePointTheWayTheyFlew) {
    StickmanArcherCharacter* enemy = figure("EnemyBasic", false, {200, 0}); // faces left: x scale -1
    step(2);
    GameObject* body = enemy->archer->gameObject()->find("Hip/Body/TTTTTTTT");
    ArrowController* a = arrowAt(body->transform()->position().xy() - Vec2{20, 0});
    a->transform()->setRotation(Quat::euler(-30));
    a->record.updateRecord();
    // The direction is taken in world space, because a rotation angle alone does not show the flip
    // that a mirrored parent adds. Normalizing removes any change of length from scaling.
    Vec2 nose = a->transform()->transformVector({1, 0}).normalized();
    Collision2D c = contact(body, 800, 30);
    // Replaces the velocity from contact, which would tilt the travel upwards. -0.5236 radians is
    // -30 degrees, so the arrow flies exactly along its nose.
    c.relativeVelocity = Vec2{-std::cos(-0.5236f), -std::sin(-0.5236f)} * 800.f;
    a->onCollisionEnter2D(c);
    ASSERT_TRUE(stuck(a));
    Vec2 after = a->transform()->transformVector({1, 0}).normalized();
    EXPECT_NEAR(after.x, nose.x, 1e-3);
    EXPECT_NEAR(after.y, nose.y, 1e-3);
}

TEST_F(HitResolutionTest, ABurningArrowTakesItsDamageAgainInTenthsOverTwoSeconds) {
    StickmanArcherCharacter* player = figure("StickmanBasic", true, {-200, 0});
    StickmanArcherCharacter* enemy = figure("EnemyBasic", false, {200, 0});
    step(2);
    enemy->health->maximumHealth = enemy->health->currentHealth = 10;
    auto* ai = GameObject::createRect("AI", canvas)->addComponent<ComputerControl>();
    // The arrow names no shooter, so the enemy is linked to the player through its control's
    // rival. The burn settings below are set on that player.
    ai->rival = player;
    enemy->computerControl = ai;
    GameObject* body = enemy->archer->gameObject()->find("Hip/Body/TTTTTTTT");
    struct Case {
        bool burns;
        int burnChance;
        float lost;
    } cases[] = {{true, 100, 1}, {true, -1, 0}, {false, 100, 0}};
    for (const Case& k : cases) {
        SCOPED_TRACE(::testing::Message() << k.burns << " " << k.burnChance);
        player->burns = k.burns;
        player->burnChance = k.burnChance;
        // Health is not refilled between cases, so each loss is measured from the value at the
        // start of its own case.
        float start = enemy->health->currentHealth;
        ArrowController* a = arrowAt(body->transform()->position().xy() - Vec2{20, 0});
        a->damage = 1;
        Collision2D c = contact(body, 800, 0);
        a->onCollisionEnter2D(c);
        ASSERT_TRUE(stuck(a));
        // The target is noted in all three cases, even where nothing burns; whether there is fire
        // shows only in the ticks.
        EXPECT_EQ(a->burnTarget.get(), enemy);
        step(13); // past the first tick at 0.2 s
        // Nothing listens to onHit here, so the impact itself costs no health and the whole loss
        // comes from burning. One tick takes a tenth of the damage, 0.1.
        EXPECT_NEAR(start - enemy->health->currentHealth, k.lost / 10, 1e-4);
        // Long enough for the remaining nine ticks and some time beyond, so an eleventh would show
        // up as a loss above 1.
        step(150);
        EXPECT_NEAR(start - enemy->health->currentHealth, k.lost, 1e-4);
        EXPECT_EQ(a->burnTicks, k.lost > 0 ? 10 : 0);
    }
}

} // namespace
