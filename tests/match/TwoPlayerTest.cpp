// The duel: the owned-archer order, respawns with their shield, both players aiming at once
// (two fingers, one mouse, keys, a game controller), scores and the result screen.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "combat/DragConsoleController.h"
#include "combat/FigureHolder.h"
#include "combat/HealthController.h"
#include "combat/KeyAimController.h"
#include "combat/ShieldController.h"
#include "combat/StickmanArcherCharacter.h"
#include "match/TwoPlayerAutomaticRespawn.h"
#include "match/TwoPlayerController.h"
#include "platform/core/GameObject.h"
#include "platform/core/RectTransform.h"
#include "platform/input/ScriptedInput.h"
#include "platform/render/Text.h"
#include "platform/storage/PreferenceStore.h"
#include "platform/ui/LayoutCheck.h"
#include "progression/FigureCatalogue.h"
#include "services/ScreenTexts.h"
#include "support/ContentFixture.h"
#include "util/GameLayers.h"

using namespace game;

namespace {

// Writes 1 under the own key of each listed archer and leaves the other keys as they are. The
// tests that need a longer duel list call it before open().
void own(std::initializer_list<int> ids) {
    for (int id : ids) Prefs::setInt(FigureCatalogue::get(id)->ownKey(), 1);
}

// Call open() before the other instance helpers: they go through respawn, which is null until the
// scene has loaded. A test may open the scene again, and must then drop any archer or console
// pointer it kept from before.
class TwoPlayerTest : public test::ContentTest {
protected:
    void open() {
        ASSERT_TRUE(engine->scenes().loadSceneNow("TwoPlayer"));
        step(3);
        respawn = GameObject::findObjectOfType<TwoPlayerAutomaticRespawn>();
        duel = TwoPlayerController::instance();
        ASSERT_NE(respawn, nullptr);
        ASSERT_NE(duel, nullptr);
        ASSERT_NE(respawn->current(0), nullptr);
        ASSERT_NE(respawn->current(1), nullptr);
    }
    // Looks the console up again at each call, because a death puts another archer on that side.
    // Gives null while the side has no archer.
    DragConsoleController* console(int side) {
        GameObject* copy = respawn->currentCopy(side);
        return copy ? copy->getComponentInChildren<DragConsoleController>() : nullptr;
    }
    std::string figureOf(int side) {
        FigureHolder* h = respawn->currentCopy(side)->getComponentInChildren<FigureHolder>(true);
        return h->figureName;
    }
    // The damage far exceeds the duel's health, so one call is one death. The wait is 132 frames,
    // 12 more than the 2 s respawn, so current(side) is the new archer afterwards and earlier
    // pointers to the old one are stale.
    void kill(int side) {
        StickmanArcherCharacter* c = respawn->current(side);
        ASSERT_NE(c, nullptr);
        c->health->addHealth(-1e6f);
        step(2.2 * 60); // the next archer stands after 2 s
    }
    bool shielded(int side) { return respawn->current(side)->gameObject()->getComponentInChildren<ShieldController>(false); }
    // Records each console's shots with the frame they came on.
    void listen() {
        // Hooks only the consoles that stand at the time of the call, so it comes after open() and
        // before the input. The side is captured by value, while the frame is read when the shot
        // happens.
        for (int side = 0; side < 2; ++side)
            console(side)->onShoot.add([this, side](float force, float angle, Vec3) {
                shots.push_back({side, frame, force, angle});
            });
    }
    // Feeds one frame of scripted input, then runs that frame, so a shot is stamped with the input
    // frame that caused it. The extra step at the end lets the last input take effect.
    void play(ScriptedInput& s) {
        while (s.pump(engine->input())) {
            step();
            ++frame;
        }
        step();
    }
    struct Shot {
        int side, frame;
        float force, angle;
    };
    // Screen pixels of a canvas point on the 1280 x 720 test screen.
    static Vec2 px(float x, float y) { return {640 + x, 360 + y}; }

    TwoPlayerAutomaticRespawn* respawn = nullptr;
    TwoPlayerController* duel = nullptr;
    // Kept in firing order and not cleared between scripts, so a second play() continues the
    // indexes of the first.
    std::vector<Shot> shots;
    // Advances only in play(); a plain step() leaves it unchanged.
    int frame = 0;
};

class TwoPlayerArchers : public test::FreshStoreTest {};

// Archer 0 is in the list even with nothing owned. The case {9, 1, 4} gives {0, 4, 1, 9}, which
// shows that the result follows neither the id order nor the order of buying.
TEST_F(TwoPlayerArchers, TheDuelListTakesOwnedArchersInItsOwnOrder) {
    struct Case {
        std::vector<int> owned, list;
    } cases[] = {
        {{}, {0}},
        {{2, 5}, {0, 2, 5}},
        {{3}, {0, 3}},
        {{9, 1, 4}, {0, 4, 1, 9}},
        {{12, 20, 27}, {0}}, // enemies, bosses and the later archers never come
    };
    for (const Case& c : cases) {
        // Clears what the previous case bought, otherwise its archers would show up in this list
        // too.
        for (int id = 0; id < FigureCatalogue::count; ++id) Prefs::deleteKey(FigureCatalogue::get(id)->ownKey());
        for (int id : c.owned) Prefs::setInt(FigureCatalogue::get(id)->ownKey(), 1);
        EXPECT_EQ(TwoPlayerAutomaticRespawn::duelArcherList(), c.list) << c.owned.size();
    }
}

TEST_F(TwoPlayerTest, BothStartAsTheActiveArcherAndEachDeathBringsTheNextInAShield) {
    own({2, 5});
    // With 2 and 5 owned the list is {0, 2, 5}. Starting at 2, the left side's first death brings
    // 5 and its second goes back to 0.
    FigureCatalogue::get(2)->setActive();
    open();
    EXPECT_EQ(figureOf(0), "StickmanHaweye");
    EXPECT_EQ(figureOf(1), "StickmanHaweye");
    EXPECT_FALSE(shielded(0));
    EXPECT_FALSE(shielded(1));
    kill(0);
    EXPECT_EQ(figureOf(0), "StickmanElf");
    EXPECT_EQ(figureOf(1), "StickmanHaweye"); // the other side keeps its archer
    EXPECT_TRUE(shielded(0));
    // A death scores for the other side: the left player is side 0, so its death raises scoreB.
    EXPECT_EQ(duel->scoreB, 1);
    EXPECT_EQ(duel->scoreA, 0);
    // The bubble began about 12 frames before kill() returned, so 240 more frames take it well
    // past its 180.
    step(4 * 60);
    EXPECT_FALSE(shielded(0)) << "the bubble lasts 3 s";
    kill(0);
    EXPECT_EQ(figureOf(0), "StickmanBasic"); // wraps round the list
    EXPECT_EQ(duel->scoreB, 2);
}

TEST_F(TwoPlayerTest, EachSideFightsOnItsOwnLayerWithTheDuelsHealthAfterAnUntouchableMoment) {
    open();
    StickmanArcherCharacter* left = respawn->current(0);
    StickmanArcherCharacter* right = respawn->current(1);
    EXPECT_EQ(left->gameObject()->layer(), GameLayers::StuckArrow);
    EXPECT_EQ(right->gameObject()->layer(), GameLayers::StuckArrow);
    // Forty frames are two thirds of a second, enough for both archers to leave the shared
    // starting layer. The aiming tests wait just as long before their input.
    step(40);
    EXPECT_EQ(left->gameObject()->layer(), GameLayers::StickmanA);
    EXPECT_EQ(right->gameObject()->layer(), GameLayers::StickmanB);
    for (StickmanArcherCharacter* c : {left, right}) {
        EXPECT_FLOAT_EQ(c->health->maximumHealth, respawn->health);
        EXPECT_FLOAT_EQ(c->health->currentHealth, respawn->health);
        EXPECT_FLOAT_EQ(c->shotDamage, respawn->damage);
    }
}

TEST_F(TwoPlayerTest, TwoFingersAimBothConsolesInTheSameFrames) {
    open();
    step(40);
    listen();
    ScriptedInput s;
    // The shot flies opposite to the pull. The left finger moves by (-180, -40), and atan(40 /
    // 180) is about 12.5 degrees; the right finger mirrors it, giving 180 - 12.5 = 167.5.
    s.swipe(px(-300, 0), px(-480, -40), 12, 0).sameTime().swipe(px(300, 0), px(480, -40), 12, 1);
    play(s);
    ASSERT_EQ(shots.size(), 2u);
    EXPECT_EQ(shots[0].frame, shots[1].frame);
    // Which console reports first within the frame is left open, so each shot is judged by its own
    // side.
    for (const Shot& sh : shots) {
        EXPECT_GT(sh.force, 0) << sh.side;
        if (sh.side == 0) EXPECT_NEAR(sh.angle, 12.5f, 1.f); // up and to the right
        else EXPECT_NEAR(sh.angle, 167.5f, 1.f);             // up and to the left
    }
    EXPECT_NE(shots[0].side, shots[1].side);
}

TEST_F(TwoPlayerTest, TheHalfWhereTheMousePressStartsOwnsTheDrag) {
    open();
    step(40);
    listen();
    ScriptedInput s;
    // Pressed on the right half, pulled well over the middle into the left half.
    s.press(px(100, 0)).dragTo(px(-250, -60), 12).release();
    play(s);
    ASSERT_EQ(shots.size(), 1u);
    // The release at x = -250 lies in the left half, yet the right player shoots and the left one
    // does not: the side is settled at the press.
    EXPECT_EQ(shots[0].side, 1);
    // Force stops at 600 for a full draw, so an exact comparison works here.
    EXPECT_EQ(shots[0].force, 600); // 350 units of pull: past the full draw
}

TEST_F(TwoPlayerTest, KeysAimEachPlayerWithTheDragsPointersAndShot) {
    open();
    step(40);
    listen();
    auto* leftKeys = console(0)->gameObject()->getComponent<KeyAimController>();
    ASSERT_NE(leftKeys, nullptr);
    const float startElevation = leftKeys->elevation;
    ScriptedInput s;
    s.keyDown(Key::W).wait(30).keyUp(Key::W); // half a second higher
    play(s);
    // Letting go of W does not shoot. The aim stays open, with its pointers shown, until the fire
    // key is pressed.
    EXPECT_TRUE(console(0)->inDrag);
    EXPECT_TRUE(console(0)->pointerEnd->gameObject()->activeSelf()) << "the drag's pointers show";
    EXPECT_FALSE(console(1)->inDrag);
    EXPECT_GT(leftKeys->elevation, startElevation + 15);
    ScriptedInput fire;
    // Space fires for the left player and Enter for the right one, who has touched no aim key and
    // so shoots at the elevation it already had.
    fire.keyPress(Key::Space).keyPress(Key::Enter); // the right player shoots at its kept aim
    play(fire);
    ASSERT_EQ(shots.size(), 2u);
    EXPECT_EQ(shots[0].side, 0);
    EXPECT_NEAR(shots[0].angle, leftKeys->elevation, 0.6f);
    auto* rightKeys = console(1)->gameObject()->getComponent<KeyAimController>();
    EXPECT_EQ(shots[1].side, 1);
    // Elevation is measured from the way a player faces, the shot's angle from the right-hand
    // direction. For the right player an elevation of 30 would therefore be an angle of 150.
    EXPECT_NEAR(shots[1].angle, 180 - rightKeys->elevation, 0.6f);
    EXPECT_FALSE(console(0)->inDrag);
    EXPECT_FALSE(console(0)->pointerEnd->gameObject()->activeSelf());
}

TEST_F(TwoPlayerTest, GameControllersAimTheirOwnPlayerAndFollowThePlugOrder) {
    open();
    step(40);
    listen();
    Input& in = engine->input();
    // The numbers 7 and 9 only identify the pads; the player a pad aims for comes from its place
    // among the connected ones.
    in.pushPadConnected(7, true); // first in: the left player's
    in.pushPadConnected(9, true);
    step();
    // Stick pulled fully back and a little down on pad 9: the right player draws hard, aiming up.
    in.pushPadAxis(9, PadAxis::LeftX, 1);
    // The stick leans atan(0.3 / 1), about 17 degrees, so the shot should leave near 163, inside
    // the bounds checked below.
    in.pushPadAxis(9, PadAxis::LeftY, -0.3f);
    step(5);
    EXPECT_TRUE(console(1)->inDrag);
    EXPECT_FALSE(console(0)->inDrag);
    in.pushPadAxis(9, PadAxis::TriggerRight, 1);
    step(2);
    ASSERT_EQ(shots.size(), 1u);
    EXPECT_EQ(shots[0].side, 1);
    EXPECT_EQ(shots[0].force, 600);
    EXPECT_GT(shots[0].angle, 150);
    EXPECT_LT(shots[0].angle, 180);
    step(2);
    EXPECT_EQ(shots.size(), 1u) << "a held trigger shoots once";
    // Pad 7 pulled out: pad 9 is now the first and aims the left player.
    in.pushPadAxis(9, PadAxis::TriggerRight, 0);
    // Trigger and stick go back to rest before the pads change places, so the next shot can come
    // only from the button.
    in.pushPadAxis(9, PadAxis::LeftX, 0);
    in.pushPadAxis(9, PadAxis::LeftY, 0);
    in.pushPadConnected(7, false);
    step(2);
    ASSERT_EQ(in.padCount(), 1);
    in.pushPadButton(9, PadButton::A, true);
    step(2);
    ASSERT_EQ(shots.size(), 2u);
    EXPECT_EQ(shots[1].side, 0);
}

TEST_F(TwoPlayerTest, TheResultScreenNamesTheWinnerListsItFirstAndFreezesTheScores) {
    struct Case {
        int a, b;
        const char* title;
        const char* first;
    } cases[] = {
        {2, 2, "TPGameOverDrawMatchTitle", "RightPlayer"},
        {5, 3, "TPGameOverLeftWinTitle", "LeftPlayer"},
        {1, 5, "TPGameOverRightWinTitle", "RightPlayer"},
    };
    for (const Case& c : cases) {
        open();
        // Set high before any points are added, so that the duel ends through the gameOver() call
        // below and not by reaching the win score.
        duel->winScore = 99;
        duel->addScoreA(c.a);
        duel->addScoreB(c.b);
        duel->gameOver();
        GameObject* menu = duel->gameOverMenu.get();
        ASSERT_NE(menu, nullptr);
        EXPECT_TRUE(menu->activeInHierarchy());
        GameObject* param = menu->find("Panel/Param");
        ASSERT_NE(param, nullptr);
        // The winner's row comes first; on a draw it is the right player's.
        EXPECT_EQ(param->child(0)->name(), c.first) << c.a << ":" << c.b;
        EXPECT_EQ(param->find("LeftPlayer/value")->getComponent<Text>()->text, std::to_string(c.a));
        EXPECT_EQ(param->find("RightPlayer/value")->getComponent<Text>()->text, std::to_string(c.b));
        EXPECT_EQ(menu->find("Panel/Header/Title")->getComponent<Text>()->text, ScreenTexts::of(c.title));
        duel->addScoreA(1);
        EXPECT_EQ(duel->scoreA, c.a) << "scores are frozen once the result shows";
        step(2);
        auto issues = checkLayout(GameObject::findByName("Canvas2"));
        EXPECT_TRUE(issues.empty()) << describe(issues);
    }
    // The title speaks the language picked on the menu, like the rest of the screen.
    Prefs::setInt(ScreenTexts::languageKey, 2);
    // Runs after the language number is stored and before the scene opens, so that the result
    // screen is built with the newly chosen texts.
    ScreenTexts::get().reload();
    open();
    duel->addScoreA(1);
    duel->gameOver();
    EXPECT_EQ(duel->gameOverMenu->find("Panel/Header/Title")->getComponent<Text>()->text, "Der linke Spieler gewinnt!");
}

TEST_F(TwoPlayerTest, TheFirstToTheWinScoreOrTheEndOfTheClockEndsTheDuel) {
    open();
    duel->winScore = 2;
    kill(1);
    EXPECT_FALSE(duel->over());
    EXPECT_EQ(duel->scoreA, 1);
    kill(1);
    EXPECT_TRUE(duel->over());
    EXPECT_EQ(duel->scoreA, 2);

    // Loading the scene again starts a new duel with no points, and open() fetches its controller
    // anew.
    open();
    // Half a second is 30 frames: after 20 the duel still runs, after 40 the clock has run out.
    duel->timeLeft = 0.5f;
    step(20);
    EXPECT_FALSE(duel->over());
    step(20);
    EXPECT_TRUE(duel->over());
    // Nobody scored after the reload, so 0:0 gives the draw title. The std::string makes the
    // comparison one of contents, not of addresses.
    EXPECT_EQ(std::string(TwoPlayerController::titleId(duel->scoreA, duel->scoreB)), "TPGameOverDrawMatchTitle");
}

} // namespace
