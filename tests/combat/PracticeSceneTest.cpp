// The practice range played headless with a scripted finger.
#include <gtest/gtest.h>

#include <cmath>

#include "combat/ArrowController.h"
#include "combat/FigureHolder.h"
#include "combat/HealthController.h"
#include "combat/MatchState.h"
#include "combat/StickmanArcherCharacter.h"
#include "combat/StickmanArcherController.h"
#include "content/AutoPlayer.h"
#include "menus/MainMenuController.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/RectTransform.h"
#include "platform/input/ScriptedInput.h"
#include "platform/math/Mathf.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/Rigidbody2D.h"
#include "support/ContentFixture.h"
#include "util/GameLayers.h"

using namespace game;

namespace {

class PracticeSceneTest : public test::ContentTest {
protected:
    PracticeSceneTest() {
        EXPECT_TRUE(engine->scenes().loadSceneNow("Practice"));
        step(30); // the bow is chosen 0.2 s after the figure wakes
    }
    StickmanArcherCharacter* side(int layer) {
        for (auto* c : GameObject::findObjectsOfType<StickmanArcherCharacter>())
            if (!c->gameObject()->isTemplate() && c->gameObject()->layer() == layer) return c;
        return nullptr;
    }
    // Where the enemy's head is now: the centre of its round collider.
    static Vec2 headOf(StickmanArcherCharacter* c) {
        for (auto* circle : c->archer->gameObject()->getComponentsInChildren<CircleCollider2D>(true))
            return circle->bounds().center();
        return {};
    }
    // The player's bow shoots one arrow through `at` at a shallow angle, and the test waits
    // until it has landed somewhere.
    void shootAt(Vec2 at) {
        StickmanArcherCharacter* me = side(GameLayers::StickmanA);
        ASSERT_NE(me, nullptr);
        me->archer->shot(400, 35, {at, 0});
        for (int f = 0; f < 240; ++f) {
            step();
            noteBanner();
            bool flying = false;
            for (ArrowController* a : liveArrows()) flying |= a->status != ArrowController::ArrowStatus::stuck;
            if (f > 30 && !flying) break;
        }
        for (int f = 0; f < 40; ++f) { // the bow re-arms
            step();
            noteBanner();
        }
    }
    // The head-shot banner, as the interface shows it: its place and whether it is up.
    void noteBanner() {
        GameObject* ui = MatchState::current().hudRoot.get();
        GameObject* tip = ui ? ui->find("HeadshotTip") : nullptr;
        if (!tip || !tip->activeInHierarchy()) return;
        ++bannerFrames;
        bannerAt = tip->rectTransform()->anchoredPosition();
    }
    int bannerFrames = 0;
    Vec2 bannerAt;
    std::vector<ArrowController*> liveArrows() {
        std::vector<ArrowController*> out;
        for (auto* a : GameObject::findObjectsOfType<ArrowController>())
            if (!a->gameObject()->isTemplate()) out.push_back(a);
        return out;
    }
};

TEST_F(PracticeSceneTest, ScriptedDragShootsAnArrowThatFliesNoseFirstAndSticksInTheBoard) {
    ASSERT_TRUE(liveArrows().empty());
    // Screen pixels equal canvas units here: press left of the archer and pull back and down.
    ScriptedInput s;
    s.press({300, 420}).dragTo({20, 310}, 20).release();
    play(s);

    std::vector<ArrowController*> arrows;
    float worstMisalign = 0;
    int flightFrames = 0;
    ArrowController* stuck = nullptr;
    for (int f = 0; f < 240 && !stuck; ++f) {
        step();
        arrows = liveArrows();
        for (ArrowController* a : arrows) {
            if (a->status == ArrowController::ArrowStatus::stuck) stuck = a;
            if (a->status != ArrowController::ArrowStatus::simulating) continue;
            Vec2 v = a->rigidBody->velocity();
            if (v.length() < 50 || ++flightFrames < 20) continue; // past the launch swing
            float heading = std::atan2(v.y, v.x) * mathf::Rad2Deg;
            worstMisalign = std::max(worstMisalign, std::fabs(ArrowController::offsetOfAngle(a->transform()->eulerZ(), heading)));
        }
    }
    ASSERT_NE(stuck, nullptr) << "no arrow stuck within four seconds";
    EXPECT_GT(flightFrames, 20);
    EXPECT_LT(worstMisalign, 20.f) << "the arrow should fly nose first";
    ASSERT_NE(stuck->gameObject()->parent(), nullptr);
    EXPECT_EQ(stuck->gameObject()->parent()->name(), "Board");
    EXPECT_FALSE(stuck->rigidBody->simulated());
}

TEST_F(PracticeSceneTest, TheDemoBotPutsArrowsInTheBoard) {
    content::AutoPlayer bot;
    for (int f = 0; f < 600; ++f) {
        step();
        bot.afterFrame(*engine, f);
    }
    int inBoard = 0, shot = 0;
    for (ArrowController* a : liveArrows()) {
        shot += a->status != ArrowController::ArrowStatus::idle;
        GameObject* p = a->gameObject()->parent();
        inBoard += a->status == ArrowController::ArrowStatus::stuck && p && p->name() == "Board";
    }
    EXPECT_GE(shot, 3);
    EXPECT_GE(inBoard, 2); // a human spread: most, not necessarily all
}

TEST_F(PracticeSceneTest, ShortDragCancelsTheShot) {
    ScriptedInput s;
    s.press({300, 420}).dragTo({270, 410}, 5).release();
    play(s);
    step(60);
    EXPECT_TRUE(liveArrows().empty());
}

TEST_F(PracticeSceneTest, AHeadShotOnTheEnemyDealsDoubleAndShowsTheBannerAndHitsKillItIntoARagdoll) {
    StickmanArcherCharacter* enemy = side(GameLayers::StickmanB);
    StickmanArcherCharacter* me = side(GameLayers::StickmanA);
    ASSERT_TRUE(enemy && me);
    HealthController* hp = enemy->health.get();
    ASSERT_NE(hp, nullptr);
    EXPECT_FLOAT_EQ(hp->maximumHealth, 100) << "the sparring enemy's own health";
    const float shotDamage = me->shotDamage;

    // The first hit on a computer character counts 1.1, the head doubles it.
    ASSERT_NO_FATAL_FAILURE(shootAt(headOf(enemy)));
    ASSERT_EQ(enemy->hitsTaken, 1) << "the arrow missed the enemy";
    EXPECT_TRUE(enemy->lastHitHeadshot);
    EXPECT_NEAR(hp->currentHealth, 100 - shotDamage * 1.1f * 2, 1e-3);
    EXPECT_TRUE(enemy->headshot);
    // Up for a second at the top of the screen, then gone.
    EXPECT_GT(bannerFrames, 40);
    EXPECT_LE(bannerFrames, 62);
    EXPECT_EQ(bannerAt, (Vec2{0, StickmanArcherCharacter::headShotTipHeight}));

    // Arrows into the body until it falls; each one counts a little more.
    for (int shot = 0; shot < 6 && enemy->alive(); ++shot) ASSERT_NO_FATAL_FAILURE(shootAt(headOf(enemy) - Vec2{0, 60}));
    EXPECT_FALSE(enemy->alive());
    EXPECT_LE(hp->currentHealth, 0);
    EXPECT_TRUE(hp->died());
    int dynamicLimbs = 0;
    for (Rigidbody2D* rb : enemy->archer->gameObject()->getComponentsInChildren<Rigidbody2D>(true))
        dynamicLimbs += rb->bodyType() == RigidbodyType2D::Dynamic && rb->simulated();
    EXPECT_GE(dynamicLimbs, 8) << "the limbs should fall as a ragdoll";

    // The bar shows nothing left, and leaves with the body rather than hanging empty after it.
    EXPECT_FLOAT_EQ(hp->healthTop->localScale().x, 0);
    Ref<GameObject> bar = hp->gameObject(), body = enemy->archer->gameObject();
    step(60 * 3);
    EXPECT_TRUE(bar && body) << "the fallen body lies a while";
    step(60 + 10);
    EXPECT_FALSE(body);
    EXPECT_FALSE(bar);
    step(60 * 2); // then a fresh sparring partner with a full bar
    StickmanArcherCharacter* next = side(GameLayers::StickmanB);
    ASSERT_NE(next, nullptr);
    EXPECT_TRUE(next->alive());
    EXPECT_FLOAT_EQ(next->health->healthTop->localScale().x, 1);
}

} // namespace
