// The archer character on the real figures: hits and their multipliers, health and its bar,
// abilities, shields and the order of things at death.
#include <gtest/gtest.h>

#include <cmath>

#include "combat/BloodController.h"
#include "combat/CharacterDamageReceiver.h"
#include "combat/HealthController.h"
#include "combat/MatchState.h"
#include "combat/StickmanArcherCharacter.h"
#include "combat/StickmanArcherController.h"
#include "combat/FigureHolder.h"
#include "match/MatchHud.h"
#include "match/MatchController.h"
#include "menus/MainMenuController.h"
#include "progression/Counters.h"
#include "combat/ComputerControl.h"
#include "opponents/DroppedCoin.h"
#include "combat/FreezeElement.h"
#include "combat/ShieldController.h"
#include "platform/anim/Animation.h"
#include "platform/anim/SkeletonAnimation.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/GameObject.h"
#include "platform/core/RectTransform.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/render/Canvas.h"
#include "platform/runtime/Runner.h"
#include "platform/storage/PreferenceStore.h"
#include "support/TestSupport.h"
#include "progression/MatchMode.h"
#include "progression/PlayerLevel.h"
#include "progression/TutorialProgress.h"
#include "support/ContentFixture.h"
#include "util/GameLayers.h"

using namespace game;
using Type = StickmanArcherCharacter::FighterKind;

namespace {

// Plays hits, heals, pickups and deaths on a real player and a real enemy standing in one canvas,
// and reads the outcome from their health, their child objects and the shared MatchState. The
// fixture lets both figures start and then gives each 100 points, so damage reads as plain
// numbers. Tests act through beHit(), addHealth() and die(), then step frames, 60 to the second,
// for whatever ends with time. Those that need the rival's powers call brain() first, as it links
// the enemy to the player. The CharacterNumbers tests need no scene and check the level formulas
// alone.
class CharacterTest : public test::ContentTest {
protected:
    CharacterTest() {
        canvas = GameObject::createRect("Canvas");
        canvas->addComponent<Canvas>();
        canvas->addComponent<MatchController>();
        gc = canvas->addComponent<MatchHud>();
        MatchState::current().hudRoot = canvas;
        player = figure("Player", "StickmanBasic", true, {-300, 0});
        enemy = figure("Enemy", "EnemyBasic", false, {300, 0});
        step(2);
        // A round figure to count in: the level's own health would be a fraction of a point.
        for (auto* c : {player, enemy}) setHealth(c, 100);
    }
    // The holder is set up while inactive because activation builds the figure from these fields.
    // The character exists on return but has not run a frame yet, so a test can still change what
    // is read at the start, and must step before it reads level-based health or damage.
    StickmanArcherCharacter* figure(const char* name, const char* templ, bool playerSide, Vec2 at) {
        GameObject* h = GameObject::createRect(name, canvas);
        h->setActive(false);
        h->rectTransform()->setAnchoredPosition(at);
        auto* u = h->addComponent<FigureHolder>();
        u->figureName = templ;
        u->normalType = playerSide;
        u->watchRight = playerSide;
        h->setActive(true);
        return u->stickman.get();
    }
    // Writes both values directly instead of going through addHealth(), so no death, heal effect
    // or cap gets in the way. The bar does not follow by itself, hence the updateUI() call.
    static void setHealth(StickmanArcherCharacter* c, float hp) {
        c->health->maximumHealth = c->health->currentHealth = hp;
        c->health->updateUI();
    }
    // The computer controller beside the enemy, fighting the player.
    ComputerControl* brain() {
        // The link runs from the enemy through its control to the rival. Ice, roots and damage
        // halving are powers of the player that act on the enemy, so the tests for them set this
        // up before the first hit.
        auto* ai = GameObject::createRect("AI", enemy->gameObject()->parent())->addComponent<ComputerControl>();
        ai->rival = player;
        enemy->computerControl = ai;
        return ai;
    }
    // The collider sits on the child below Head, not on Head itself, although the character lists
    // its head colliders under the name Head.
    static Collider2D* headOf(StickmanArcherCharacter* c) {
        return c->archer->gameObject()->find("Hip/Body/Head/TTTTTTTT")->getComponent<Collider2D>();
    }
    static Collider2D* bodyOf(StickmanArcherCharacter* c) {
        return c->archer->gameObject()->find("Hip/Body/TTTTTTTT")->getComponent<Collider2D>();
    }
    // With the default of no contacts the hit still names a limb, which is enough for the head
    // test, but it draws no blood, since there is one splash per contact. Any contacts all lie at
    // the limb's centre.
    static Collision2D hitOn(Collider2D* limb, int contacts = 0) {
        Collision2D c;
        c.collider = limb;
        c.rigidbody = limb->attachedRigidbody();
        c.relativeVelocity = {-500, 100};
        c.contactCount = contacts;
        for (int i = 0; i < contacts; ++i) c.contacts[size_t(i)].point = limb->bounds().center();
        return c;
    }
    float hp(StickmanArcherCharacter* c) const { return c->health->currentHealth; }
    GameObject* canvas = nullptr;
    MatchHud* gc = nullptr;
    StickmanArcherCharacter* player = nullptr;
    StickmanArcherCharacter* enemy = nullptr;
};

// Checks that the figure files supply what the code later uses without asking: effects, sounds,
// the bar and the link back from health to character. It ends with a hit sent through the
// receiver, 4 points off 100, to show that the parts are connected.
TEST_F(CharacterTest, TheFiguresComeWithTheirPartsAndTheDamageWayIn) {
    for (auto* c : {player, enemy}) {
        ASSERT_TRUE(c->health && c->archer);
        EXPECT_EQ(c->health->character.get(), c);
        ASSERT_TRUE(c->health->healthTop);
        EXPECT_EQ(c->health->healthTop->gameObject()->name(), "Top");
        EXPECT_NE(c->archer->gameObject()->getComponent<CharacterDamageReceiver>(), nullptr);
        EXPECT_EQ(c->headColliderNames, std::vector<std::string>{"Head"});
        for (auto* t : {&c->freezePrefab, &c->rootsPrefab, &c->stunPrefab, &c->shieldPrefab, &c->coinTakePrefab, &c->blood,
                        &c->headShotPrefab, &c->healthUpAnimation})
            EXPECT_TRUE(*t) << c->gameObject()->name();
        EXPECT_TRUE(c->beHitSound && c->dieSound && c->headShotKillSound);
    }
    // The receiver is the road an arrow's damage takes.
    player->archer->gameObject()->getComponent<CharacterDamageReceiver>()->beHit(4, nullptr);
    EXPECT_FLOAT_EQ(hp(player), 96);
}

// On the computer side the hit counter rises first and then adds a tenth per hit, so three hits of
// 1 cost 1.1 + 1.2 + 1.3 = 3.6. The player's counter stays at 0 and its damage is not raised.
TEST_F(CharacterTest, EachHitOnTheComputerSideCountsMoreAndTheHeadDoubles) {
    // 1.1 + 1.2 + 1.3 on the computer side; the player takes the plain damage.
    for (int i = 0; i < 3; ++i) {
        enemy->beHit(1, nullptr);
        player->beHit(1, nullptr);
    }
    EXPECT_NEAR(hp(enemy), 100 - 3.6f, 1e-4);
    EXPECT_FLOAT_EQ(hp(player), 97);
    EXPECT_EQ(enemy->hitsTaken, 3);
    EXPECT_EQ(player->hitsTaken, 0);

    setHealth(enemy, 100);
    setHealth(player, 100);
    // The table below depends on this reset and on its own order: the enemy's head is hit first, 1
    // x 1.1 x 2 = 2.2, and its body second, 1 x 1.2 = 1.2.
    enemy->hitsTaken = 0;
    struct Case {
        StickmanArcherCharacter* who;
        Collider2D* limb;
        float lost;
        bool head;
    } cases[] = {{enemy, headOf(enemy), 2.2f, true}, {player, headOf(player), 2, true}, {enemy, bodyOf(enemy), 1.2f, false},
                 {player, bodyOf(player), 1, false}};
    for (const Case& k : cases) {
        SCOPED_TRACE(k.who->gameObject()->name() + (k.head ? " head" : " body"));
        float before = hp(k.who);
        Collision2D c = hitOn(k.limb);
        k.who->beHit(1, &c);
        EXPECT_NEAR(before - hp(k.who), k.lost, 1e-4);
        EXPECT_EQ(k.who->lastHitHeadshot, k.head);
        EXPECT_TRUE(k.who->lastColl.has_value());
    }
    // The last hit on each figure was to the body, so lastHitHeadshot is false by now, while
    // headshot still remembers the earlier one.
    EXPECT_TRUE(enemy->headshot);
    EXPECT_TRUE(player->headshot);
    EXPECT_EQ(MatchState::current().headShots, 1) << "only head shots on enemies are counted";
}

// Only a head shot on an enemy brings the banner and the counters. The camera shake is stricter:
// it needs a boss or a fatal hit, so the same collision is sent three times with the kind or the
// damage changed.
TEST_F(CharacterTest, HeadShotsShowTheBannerCountAfterTheTutorialAndShakeWhenTheyMatter) {
    TutorialProgress::setStep(TutorialStep::Finished);
    Collision2D onPlayer = hitOn(headOf(player));
    player->beHit(1, &onPlayer);
    EXPECT_EQ(canvas->find("HeadshotTip"), nullptr) << "the enemy's head shot on the player is not cheered";
    Collision2D c = hitOn(headOf(enemy));
    enemy->beHit(1, &c); // a plain enemy, not fatal: no shake
    EXPECT_FALSE(gc->shouldShake);
    GameObject* tip = canvas->find("HeadshotTip");
    ASSERT_NE(tip, nullptr);
    // Below the level bar and the boss bar, which reach down to 218 from the centre.
    EXPECT_EQ(tip->rectTransform()->anchoredPosition(), (Vec2{0, StickmanArcherCharacter::headShotTipHeight}));
    EXPECT_EQ(Counters::get(Counter::AchievementHeadShots), 1);
    EXPECT_EQ(Counters::get(Counter::DailyHeadShots), 1);
    step(70);
    EXPECT_EQ(canvas->find("HeadshotTip"), nullptr) << "the banner goes after a second";

    // A boss shakes the camera on any head shot, anyone on a fatal one.
    enemy->kind = Type::Boss;
    enemy->beHit(1, &c);
    EXPECT_TRUE(gc->shouldShake);
    EXPECT_FLOAT_EQ(gc->duration, 0.1f);
    enemy->kind = Type::Archer;
    // Cleared so that the next shake can come only from the fatal hit. That hit is the enemy's
    // third: 100 x 1.3 x 2 = 260, far more than it has left.
    gc->shouldShake = false;
    gc->duration = 1;
    enemy->beHit(100, &c);
    EXPECT_TRUE(gc->shouldShake);
    EXPECT_FALSE(enemy->alive());
    EXPECT_EQ(MatchState::current().headShots, 3);
}

// The splash is scaled by the damage after the multiplier, not by what was passed in: 7 becomes
// 7.7 on the first hit, and 2 x 7.7 / 140 = 0.11. Each splash hangs on the limb that was struck,
// so it moves with it.
TEST_F(CharacterTest, AHitWithContactsSplashesBloodScaledByTheDamage) {
    Collision2D c = hitOn(bodyOf(enemy), 2);
    enemy->beHit(7, &c);
    std::vector<BloodController*> splashes;
    for (auto* b : GameObject::findObjectsOfType<BloodController>())
        if (!b->gameObject()->isTemplate()) splashes.push_back(b);
    ASSERT_EQ(splashes.size(), 2u) << "one splash per contact point";
    for (auto* b : splashes) {
        EXPECT_EQ(b->gameObject()->parent(), bodyOf(enemy)->gameObject());
        EXPECT_NEAR(b->rateOverTimeScale, 2 * 7.7f / 140, 1e-5);
        EXPECT_FLOAT_EQ(b->duration, 0.12f);
    }
    step(60); // duration + lifeTime
    int left = 0;
    for (auto* b : GameObject::findObjectsOfType<BloodController>()) left += !b->gameObject()->isTemplate();
    EXPECT_EQ(left, 0);
    // A slash has no collision: no blood, no head test.
    enemy->beHit(1, nullptr);
    // A hit without a collision also clears the one kept from the hit before, so nothing later can
    // mistake it for the latest.
    EXPECT_FALSE(enemy->lastColl.has_value());
}

// The rows pair up to show one factor at a time. A level 1 boss has 85, half of that outside
// challenge mode and double as a chief boss. An archer's health halves when the clock stands at 5,
// and a bomber has 1.5 times an archer's.
TEST(CharacterNumbers, ComputerHealthByLevelKindAndMode) {
    struct Case {
        float level;
        Type type;
        bool chiefBoss, challenge;
        int seconds;
        // The number 11.1136055 is 1.02 to the power 30, times 10, less 7. At level 50 it is
        // doubled, and the level 40 enemy in a later test has it 1.5 times, which fits a growth of
        // 0.05 a level after level 30.
        float want;
    } cases[] = {
        {1, Type::Boss, false, true, 60, 85},         {1, Type::Boss, false, false, 60, 42.5f},
        {2, Type::Boss, false, true, 60, 22.5f * 0.425f}, {1, Type::Boss, true, true, 60, 170},
        {150, Type::Boss, false, true, 60, 467.5f * 0.425f},
        {5, Type::Archer, false, true, 60, 0.425f}, {5, Type::Archer, false, true, 5, 0.2125f},
        {6, Type::Archer, false, true, 60, (std::pow(1.02f, 5.f) * 10 - 7) * 0.425f},
        {6, Type::Bomber, false, true, 60, (std::pow(1.02f, 5.f) * 10 - 7) * 1.5f * 0.425f},
        {30, Type::Armoured, false, false, 6, (std::pow(1.02f, 29.f) * 10 - 7) * 0.425f},
        {50, Type::Archer, false, true, 60, 2 * 11.1136055f * 0.425f},
    };
    for (const Case& k : cases)
        EXPECT_NEAR(HealthController::enemyHealth(k.level, int(k.type), k.chiefBoss, k.challenge, k.seconds), k.want, 1e-3)
            << k.level << " " << int(k.type);
}

// Damage grows by 0.05 a level: 1 at level 1, 1.5 at 11, 2 at 21. The kind multiplies it, 2 for an
// armoured enemy and 2.6 for a boss, with another 1.2 for a chief boss, and 0.595 scales the lot.
TEST(CharacterNumbers, ComputerDamageAndCoinDrops) {
    struct Dmg {
        float level;
        Type type;
        bool chiefBoss;
        float x;
    } dmg[] = {{1, Type::Archer, false, 1}, {21, Type::Armoured, false, 4}, {1, Type::Boss, false, 2.6f},
               {11, Type::Boss, true, 1.5f * 2.6f * 1.2f}};
    for (const Dmg& k : dmg)
        EXPECT_NEAR(StickmanArcherCharacter::enemyDamage(k.level, k.type, k.chiefBoss), k.x * 0.595f, 1e-4) << k.level;
    // The rows fit level / 10 rounded plus 1, or in challenge mode level x 0.125 rounded plus 2,
    // doubled by a head shot. Level 24 gives 2 + 1 = 3 and then 6; level 12 in challenge mode
    // gives 2 + 2 = 4 and then 8.
    struct Coin {
        float level;
        bool challenge, headshot;
        int cost;
    } coins[] = {{24, false, false, 3}, {24, false, true, 6}, {25, false, false, 3}, {15, false, false, 3},
                 {4, true, false, 2}, {20, true, false, 4}, {12, true, false, 4}, {12, true, true, 8}};
    // 25 / 10 = 2.5 and 12 x 0.125 = 1.5 round to even, 15 / 10 = 1.5 to 2.
    for (const Coin& k : coins)
        EXPECT_EQ(StickmanArcherCharacter::coinDrop(k.level, k.challenge, k.headshot), k.cost) << k.level << k.challenge;
}

TEST_F(CharacterTest, EnemiesTakeTheirHealthAndDamageFromTheLevelAndThePlayerFromItsTemplate) {
    // Level, mode and clock are set before the figure is made because it takes its numbers as it
    // starts; the fixture's own enemy is past that point. The clock is kept well above 5, where
    // the table halves an archer's health.
    PlayerLevel::set(40);
    MatchMode::set(1);
    MatchState::current().clockSeconds = 30;
    auto* later = figure("Later", "EnemyBasic", false, {100, 0});
    step(2);
    EXPECT_NEAR(later->health->maximumHealth, 1.5f * 11.1136055f * 0.425f, 1e-3);
    EXPECT_FLOAT_EQ(later->health->currentHealth, later->health->maximumHealth);
    // 1 + 39 x 0.05 = 2.95 for level 40, in line with the damage table.
    EXPECT_NEAR(later->shotDamage, 2.95f * 0.595f, 1e-4);
    EXPECT_FLOAT_EQ(player->shotDamage, 30) << "no card chosen: the template's damage";
}

// The rows run in order on one health controller, each moving it from where the last one left it.
// The share of 0.05 shows a bar of 0.1, the smallest a living figure gets. The final row goes back
// up to 0.6 to show that the alert stops again after healing.
TEST_F(CharacterTest, TheBarShowsASliverWhileAliveAndTheAlertsLoopBelowTheirThresholds) {
    HealthController* h = player->health.get();
    h->lowHealthAlert = true;
    struct Case {
        float share;
        float bar;
        const std::shared_ptr<AudioClip>* clip;
    } cases[] = {{0.56f, 0.56f, nullptr}, {0.54f, 0.54f, &h->lowHealth50}, {0.25f, 0.25f, &h->lowHealth50},
                 {0.24f, 0.24f, &h->lowHealth25}, {0.05f, 0.1f, &h->lowHealth25}, {0.6f, 0.6f, nullptr}};
    for (const Case& k : cases) {
        SCOPED_TRACE(k.share);
        // addHealth() takes a change, not a new value. The first row asks for 56 of 100 and so
        // passes -44.
        h->addHealth(k.share * 100 - h->currentHealth);
        EXPECT_NEAR(h->healthTop->localScale().x, k.bar, 1e-5);
        AudioSource* src = h->audioSource.get();
        if (k.clip) {
            ASSERT_TRUE(*k.clip);
            EXPECT_EQ(src->clip, *k.clip);
            EXPECT_TRUE(src->loop);
        } else {
            EXPECT_EQ(src->clip, nullptr);
        }
    }
    h->addHealth(-1000);
    EXPECT_FLOAT_EQ(h->healthTop->localScale().x, 0);
    EXPECT_EQ(h->audioSource->clip, nullptr) << "the dead hear no heartbeat";
}

// The first change overshoots, 100 - 150, and must stop at 0. After that neither damage nor
// healing may move the health or raise either event again, since listeners act on a death each
// time they hear of one.
TEST_F(CharacterTest, HealthReportsDeathOnceAndThenIgnoresChanges) {
    int deaths = 0;
    enemy->health->onDie.add([&] { ++deaths; });
    int charDeaths = 0;
    enemy->onDie.add([&] { ++charDeaths; });
    enemy->health->addHealth(-150);
    enemy->health->addHealth(-10);
    enemy->health->addHealth(50);
    EXPECT_EQ(deaths, 1);
    EXPECT_EQ(charDeaths, 1);
    EXPECT_FLOAT_EQ(hp(enemy), 0);
    EXPECT_FALSE(enemy->alive());
    EXPECT_FALSE(enemy->addHealth(10)) << "no healing the dead";
    enemy->beHit(5, nullptr);
    EXPECT_FLOAT_EQ(hp(enemy), 0);
}

// The return value tells the caller whether the heal was used. Full health refuses it; 60 + 25
// gives 85; 500 more is accepted but stops at the maximum of 100. The effect stays for 5 seconds.
TEST_F(CharacterTest, HealingWorksOnlyOnTheHurtAndShowsTheEffect) {
    EXPECT_FALSE(player->addHealth(10)) << "already full";
    player->beHit(40, nullptr);
    EXPECT_TRUE(player->addHealth(25));
    EXPECT_FLOAT_EQ(hp(player), 85);
    EXPECT_TRUE(player->addHealth(500));
    EXPECT_FLOAT_EQ(hp(player), 100);
    EXPECT_NE(canvas->find("HealthUpAnimation"), nullptr);
    step(5 * 60 + 2);
    EXPECT_EQ(canvas->find("HealthUpAnimation"), nullptr);
}

TEST_F(CharacterTest, AShieldIsNotReplacedUnlessForcedAndEndsAfterItsTime) {
    // Inactive children are searched as well, so a shield that was merely hidden would still be
    // counted; the template is left out.
    auto shields = [&] {
        int n = 0;
        for (auto* s : enemy->gameObject()->getComponentsInChildren<ShieldController>(true)) n += !s->gameObject()->isTemplate();
        return n;
    };
    EXPECT_TRUE(enemy->addShield(false, 5));
    EXPECT_FALSE(enemy->addShield(false, 5));
    EXPECT_TRUE(enemy->addShield(true, 3));
    // The forced shield replaces the first one, and a frame has to pass before the old object is
    // gone and the count is back to one.
    step();
    EXPECT_EQ(shields(), 1);
    ShieldController* s = enemy->gameObject()->getComponentInChildren<ShieldController>();
    EXPECT_FLOAT_EQ(s->duration, 3);
    EXPECT_EQ(s->gameObject()->layer(), GameLayers::ShieldB) << "the player's arrows stop at it";
    step(3 * 60 + 5);
    EXPECT_EQ(shields(), 0);
    // Death outranks force: even a forced shield is refused afterwards.
    enemy->die(nullptr, {});
    EXPECT_FALSE(enemy->addShield(true, 5));
}

// An effectChance of 100 makes the ice certain on the first hit, so the test does not depend on
// luck. While it lasts, an unforced second freeze is refused, and after 2 seconds both the state
// and the ice object must be gone.
TEST_F(CharacterTest, ARivalsIceHoldsTheEnemyForTwoSecondsAndNoEffectLandsOnThePlayer) {
    brain();
    player->freezes = true;
    player->effectChance = 100; // every hit
    enemy->beHit(1, nullptr);
    step();
    EXPECT_TRUE(enemy->freeze());
    FreezeElement* ice = enemy->gameObject()->getComponentInChildren<FreezeElement>();
    ASSERT_NE(ice, nullptr);
    EXPECT_EQ(ice->gameObject()->name(), "freeze");
    EXPECT_FALSE(enemy->addFreeze(false)) << "already frozen";
    step(2 * 60 + 2);
    EXPECT_FALSE(enemy->freeze());
    EXPECT_EQ(enemy->gameObject()->getComponentInChildren<FreezeElement>(), nullptr);

    // Roots and stun come from the rival's other powers, in that order of preference.
    player->freezes = false;
    // Both powers are on at once, so the name of the object that appears tells which of them was
    // preferred.
    player->entangles = true;
    player->stun = true;
    EXPECT_TRUE(enemy->freezeEnemy(true));
    step();
    EXPECT_EQ(enemy->gameObject()->getComponentInChildren<FreezeElement>()->gameObject()->name(), "Recay");
    // The call reports success on the player yet places nothing, so its return value alone does
    // not say that a figure is frozen.
    EXPECT_TRUE(player->addFreeze(true));
    EXPECT_EQ(player->gameObject()->getComponentInChildren<FreezeElement>(), nullptr);
}

// First 500 hits at a chance of 0, once with ice off and once with it on, then one hit at 100. A
// leak of 1 % would slip through 500 hits with a probability of only about 0.7 %.
TEST_F(CharacterTest, DamageHalvingLastsTwoSecondsAndAChanceOfNothingNeverFires) {
    brain();
    player->halvesDamage = true;
    // A rate of 0 never fires, for the damage halving and the ice alike (a 1 % leak shows in 500 hits).
    player->effectChance = 0;
    for (bool ice : {false, true}) {
        player->freezes = ice;
        for (int i = 0; i < 500; ++i) {
            enemy->hitsTaken = 0; // each hit weighs more than the last: keep the enemy alive
            setHealth(enemy, 100);
            enemy->beHit(0.01f, nullptr);
        }
        EXPECT_FALSE(enemy->archer->damageHalved);
        EXPECT_FALSE(enemy->freeze());
    }
    player->freezes = false;
    player->effectChance = 100;
    enemy->beHit(0.1f, nullptr);
    EXPECT_TRUE(enemy->archer->damageHalved);
    step(60);
    enemy->beHit(0.1f, nullptr); // restarts the two seconds
    // 90 frames after the second hit are 2.5 s after the first, so the effect would be over by now
    // had the second hit not restarted it. 40 more frames make 2.17 s since the second hit, and it
    // ends.
    step(90);
    EXPECT_TRUE(enemy->archer->damageHalved);
    step(40);
    EXPECT_FALSE(enemy->archer->damageHalved);
}

// Winning hangs on the list of bosses becoming empty, not on a boss dying. Each boss leaves the
// list at its death, and only the last one takes the regular enemies with it.
TEST_F(CharacterTest, TheLastBossDyingKillsTheRestAndWinsButAnEarlierOneDoesNot) {
    auto* bossA = figure("BossA", "EnemyBasic", false, {200, 100});
    auto* bossB = figure("BossB", "EnemyBasic", false, {250, 100});
    auto* other = figure("Other", "EnemyBasic", false, {150, 100});
    step(2);
    for (auto* b : {bossA, bossB}) b->kind = Type::Boss;
    // The lists are filled by hand with exactly the figures made here, as the outcome depends on
    // who is in them.
    MatchState::current().bosses = {bossA, bossB};
    MatchState::current().regulars = {enemy, other};
    bossA->die(nullptr, {});
    EXPECT_FALSE(MatchState::current().won);
    EXPECT_TRUE(enemy->alive());
    EXPECT_EQ(MatchState::current().bosses.size(), 1u);
    bossB->die(nullptr, {});
    EXPECT_TRUE(MatchState::current().won);
    EXPECT_TRUE(MatchState::current().bosses.empty());
    EXPECT_FALSE(enemy->alive());
    EXPECT_FALSE(other->alive());
    EXPECT_TRUE(MatchState::current().regulars.empty()) << "each regular enemy leaves the list as it dies";
    // Won: the player can no longer die.
    player->die(nullptr, {});
    EXPECT_TRUE(player->alive());
}

// The listener records the state at the moment it is called, which proves the order: by then the
// archer is down and the health has already reported its death. Reading the same values after
// beHit() would not show which came first.
TEST_F(CharacterTest, DeathRaisesOnDieAfterTheRagdollAndTheImmortalStayUp) {
    bool ragdollFirst = false;
    enemy->onDie.add([&] { ragdollFirst = !enemy->archer->alive && enemy->health->died(); });
    Collision2D c = hitOn(bodyOf(enemy));
    enemy->beHit(500, &c);
    EXPECT_TRUE(ragdollFirst);
    // The limbs are counted a few frames later, to give the switch from animation to physics time
    // to take hold.
    step(3);
    int dynamic = 0;
    for (Rigidbody2D* rb : enemy->archer->gameObject()->getComponentsInChildren<Rigidbody2D>(true))
        dynamic += rb->bodyType() == RigidbodyType2D::Dynamic;
    EXPECT_GE(dynamic, 8);

    // Immortality does not silence the event. onDie is still raised and the match still waits for
    // a continue, but the character stays alive, so listeners must not take the event as proof of
    // a dead figure.
    player->immortal = true;
    int raised = 0;
    player->onDie.add([&] { ++raised; });
    player->die(); // what the health calls when it runs out
    EXPECT_EQ(raised, 1);
    EXPECT_TRUE(player->alive());
    EXPECT_TRUE(MatchState::current().awaitingContinue) << "the player's death marks the match for a reset";

    // Its health ran out for good: a heal is refused rather than reported and lost.
    player->health->addHealth(-1000);
    EXPECT_TRUE(player->alive());
    // alive() and the health disagree here: the character is up while its health has ended. The
    // heal has to be refused with no effect shown, or the player would spend it for nothing.
    EXPECT_FALSE(player->addHealth(50));
    EXPECT_FLOAT_EQ(hp(player), 0);
    EXPECT_EQ(canvas->find("HealthUpAnimation"), nullptr);
}

// Needs three things together: a match that scores, an enemy that drops coins and a fatal hit.
// Level 24 gives 3 coins, and the head shot doubles them to 6, as in the coin table.
TEST_F(CharacterTest, ADeadEnemyOfAPlayedMatchDropsItsCoinsDoubledAfterAHeadShot) {
    MatchState::current().scoring = true;
    PlayerLevel::set(24);
    enemy->dropsCoin = true;
    Collision2D c = hitOn(headOf(enemy));
    enemy->beHit(500, &c);
    auto* coin = canvas->find("CoinTake");
    ASSERT_NE(coin, nullptr);
    EXPECT_EQ(coin->getComponent<DroppedCoin>()->coins, 6);
    EXPECT_GT(coin->transform()->position().y, enemy->transform()->position().y + 90) << "above the figure";
}

// The boss flag and the skeleton are put in place before the first frame, because the arrival
// begins when the character starts. The figure stays hidden while the clip plays and the two then
// change places.
TEST_F(CharacterTest, ABossArrivesByItsSkeletonThenShowsItsFigure) {
    auto* boss = figure("Boss", "EnemyBasic", false, {100, 0});
    boss->boss = true;
    GameObject* sk = GameObject::createRect("Appear", boss->gameObject());
    auto* skel = sk->addComponent<SkeletonAnimation>();
    auto data = std::make_shared<SkeletonData>();
    data->add("appear", 1.7f);
    skel->skeleton = data;
    boss->anim = skel;
    step();
    EXPECT_TRUE(sk->activeSelf());
    EXPECT_FALSE(boss->archer->gameObject()->activeSelf());
    // 1.7 s are 102 frames; with the one already run this makes 105, a few past the end.
    step(104); // 1.7 s
    EXPECT_FALSE(sk->activeSelf());
    EXPECT_TRUE(boss->archer->gameObject()->activeSelf());
}

// The trigger is raised straight on the player's bow with no arrow, so only the pickup's name and
// the character's settings decide. The helper returns a Ref because it turns false once the object
// is destroyed, where a plain pointer would dangle.
TEST_F(CharacterTest, ArrowPickupsOfTheCharacter) {
    auto trigger = [&](const char* name) {
        GameObject* g = GameObject::createRect(name, canvas);
        auto* box = g->addComponent<BoxCollider2D>();
        box->setIsTrigger(true);
        player->archer->onArrowTriggerEnter.raise(nullptr, box);
        return Ref<GameObject>(g);
    };
    Ref<GameObject> shield = trigger("ItemShield");
    step();
    EXPECT_FALSE(shield) << "a shield pickup struck by the player's arrow is used up";
    // With this off the shield pickup must be left lying, yet the video boxes below are still used
    // up.
    player->forceUseItem = false;
    Ref<GameObject> kept = trigger("ItemShield");
    step();
    EXPECT_TRUE(kept);
    // A video box goes, and pays one of four rewards: over a dozen boxes the shield, the heal or
    // the super arrow shows at least once (the freeze reward places nothing on the player).
    int rewards = 0;
    for (int i = 0; i < 12; ++i) {
        // Each round is brought back to a known state, 70 of 100 health, no super arrow and no
        // shield, so a reward seen afterwards came from this box. The frame after the destroy
        // calls lets the old shields go first.
        setHealth(player, 100);
        player->beHit(30, nullptr);
        player->archer->superArrow = 0;
        for (auto* s : player->gameObject()->getComponentsInChildren<ShieldController>(true)) destroy(s->gameObject());
        step();
        Ref<GameObject> video = trigger("BoxVideo");
        step();
        EXPECT_FALSE(video);
        rewards += hp(player) > 70 || player->archer->superArrow > 0 ||
                   player->gameObject()->getComponentInChildren<ShieldController>() != nullptr;
    }
    EXPECT_GE(rewards, 1);
}

// Ice holds a figure by switching its animation off and gives it back on melting. For a figure
// that died meanwhile the animation has to stay off, or it would fight the physics for the limbs;
// for a living one it must come back on.
TEST_F(CharacterTest, IceThatOutlastsTheEnemyLeavesItsFallenBodyToThePhysics) {
    brain();
    player->freezes = true;
    player->effectChance = 100;
    // Keeps the body in the scene for 10 s, so that it is still there when the ice melts after 2.
    enemy->gameObject()->parent()->getComponent<FigureHolder>()->onDieDestroyTime = 10;
    Ref<Animation> an = enemy->archer->anim.get();
    enemy->beHit(1, nullptr);
    step();
    ASSERT_TRUE(enemy->freeze());
    Collision2D c = hitOn(bodyOf(enemy));
    enemy->beHit(500, &c);
    ASSERT_FALSE(enemy->alive());
    // Lying on something, the fallen body keeps its shape from frame to frame; the ice melting
    // must not snap it back into the standing pose.
    GameObject* floor = GameObject::createRect("Floor", canvas);
    floor->rectTransform()->setSizeDelta({2000, 40});
    floor->rectTransform()->setAnchoredPosition({300, -150});
    floor->addComponent<BoxCollider2D>()->setAutoFitRect(true);
    floor->setLayer(GameLayers::Ground);
    GameObject* head = headOf(enemy)->gameObject();
    GameObject* hip = enemy->archer->gameObject()->find("Hip");
    // Measured from hip to head, so a body that slides or falls as a whole does not count; only a
    // change of pose or a turn does.
    auto shape = [&] { return head->transform()->position().xy() - hip->transform()->position().xy(); };
    float worst = 0;
    for (int f = 0; f < 2 * 60 + 5; ++f) { // the ice melts
        Vec2 before = shape();
        step();
        // The first half second is left out, as the body is still collapsing and its shape changes
        // quickly. The ice melts near frame 120, well inside what is measured.
        if (f > 30) worst = std::max(worst, (shape() - before).length());
    }
    EXPECT_LT(worst, 10) << "the body jumped into another shape when the ice went";
    EXPECT_FALSE(enemy->freeze());
    ASSERT_TRUE(an);
    EXPECT_FALSE(an->enabled()) << "the animation would pose the ragdoll again";
    // A living enemy gets its animation back when the ice goes.
    auto* other = figure("Other", "EnemyBasic", false, {150, 100});
    step(2);
    // Shares the dead enemy's control, whose rival is the player with the ice power; freezeEnemy()
    // gets the kind of effect from there.
    other->computerControl = enemy->computerControl;
    EXPECT_TRUE(other->freezeEnemy(true));
    step();
    EXPECT_FALSE(other->archer->anim->enabled());
    step(2 * 60 + 5);
    EXPECT_TRUE(other->archer->anim->enabled());
}

} // namespace
