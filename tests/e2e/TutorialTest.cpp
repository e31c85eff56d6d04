// The first level's lessons and the one-time guides, played through the scene as built.
#include <gtest/gtest.h>

#include <map>
#include <set>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "combat/DragConsoleController.h"
#include "combat/MatchState.h"
#include "combat/StickmanArcherCharacter.h"
#include "content/TutorialPanel.h"
#include "e2e/HeadlessGame.h"
#include "match/GuideControllers.h"
#include "match/MatchController.h"
#include "match/Tutorial.h"
#include "opponents/ArenaBomb.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/time/Time.h"
#include "platform/core/GameObject.h"
#include "platform/log/Log.h"
#include "platform/render/Canvas.h"
#include "platform/render/Text.h"
#include "platform/core/RectTransform.h"
#include "platform/storage/PreferenceStore.h"
#include "progression/DailyBonus.h"
#include "progression/FigureCatalogue.h"
#include "progression/GuidePref.h"
#include "progression/HandSetting.h"
#include "progression/PlayerLevel.h"
#include "progression/TutorialProgress.h"
#include "util/MatchPhase.h"

using namespace game;

namespace {

using Game = test::HeadlessGame;

// Plays the first level and the one-time lessons in a headless game and checks the stored step,
// the hints on screen and the enemies that arrive. The helpers read live state each time they are
// called, so they can be asked again after every frame. The step cases and the menu lesson write
// their preferences after building the Game and before open(), because opening is what acts on
// them. Waiting is done by counting frames, either until a condition holds or for a fixed stretch.
int stepNow() { return static_cast<int>(TutorialProgress::step()); }

DragConsoleController* console() { return GameObject::findObjectOfType<DragConsoleController>(); }

bool shown(const char* name) {
    // The second argument lets the search find inactive objects too, so a hidden view and a
    // missing one both answer false.
    GameObject* g = GameObject::findByName(name, true);
    return g && g->activeInHierarchy();
}

// From a first start the bot plays the lessons; every enemy is noted with the step it came at,
// every hint with the step it showed at.
TEST(TutorialTest, EachLessonBringsItsEnemyAtItsStepWithItsHintAndTheBossAfterTheLast) {
    Game g(1);
    g.open();
    ASSERT_NE(Tutorial::instance(), nullptr) << "the match scene builds the tutorial";
    std::vector<std::pair<int, int>> arrivals; // step, archer id
    int bossStep = -1;
    std::set<std::pair<int, std::string>> hints;
    // The regulars are scanned again on every frame; this set makes each archer count once, at the
    // step where it was first seen.
    std::set<const StickmanArcherCharacter*> seen;
    bool guidedThroughout = true;
    // The frame cap ends the loop if the level is never won, and the assertion after it then
    // reports the failure.
    while (g.frames < 12000 && !MatchState::current().won) {
        g.frame();
        for (const Ref<StickmanArcherCharacter>& c : MatchState::current().regulars)
            if (c && seen.insert(c.get()).second) arrivals.emplace_back(stepNow(), c->weaponID);
        // Stays -1 until the first frame that has a boss and then keeps that frame's step, even if
        // the step moves on later.
        if (bossStep < 0 && !MatchState::current().bosses.empty()) bossStep = stepNow();
        // A hint stays up for many frames, but the set keeps one entry for each step and text.
        // Step 3 can therefore hold both the headshot praise and the guardian's message.
        if (Text* t = Tutorial::instance()->hintText.get(); t && t->gameObject()->activeInHierarchy())
            hints.emplace(stepNow(), t->text);
        // Only frames in which the match is playing count; without a console there is nothing to
        // judge.
        if (DragConsoleController* c = console(); c && MatchPhase::current().playing && !c->showGuide)
            guidedThroughout = false;
    }
    ASSERT_TRUE(MatchState::current().won) << "the first level was not won in " << g.frames << " frames";
    // Each pair is the step and the archer's weapon ID: {3, 12} is the guardian arriving at step
    // 3, {4, 11} and {5, 11} the two bombers.
    const std::vector<std::pair<int, int>> lessons = {{0, 10}, {1, 10}, {2, 10}, {3, 12}, {4, 11}, {5, 11}, {6, 10}};
    // The comparison below copies the first seven arrivals, so it needs at least that many. Later
    // arrivals are ignored.
    ASSERT_GE(arrivals.size(), lessons.size());
    EXPECT_EQ(std::vector(arrivals.begin(), arrivals.begin() + long(lessons.size())), lessons)
        << "basic archers for the first three, the guardian, two bombers, then a basic one to shoot fast at";
    EXPECT_EQ(bossStep, 6) << "the boss comes once every lesson has had its enemy";
    EXPECT_TRUE(guidedThroughout) << "the dotted path stays on through the first level";
    const std::pair<int, std::string> expected[] = {
        {0, "Swipe to adjust the direction of the shot as directed"},
        {1, "Goodjob! Now defeat the next target"},
        {2, "aim at the head to increase damage"},
        {3, "Excellent, You already know how to headshot. Let\u2019s again"},
        {3, "This is a guardian monster, they can block the attack three times, focusing on firing quickly"},
        {4, "Be careful, this is a suicide monster, defeating them quickly by shooting explosives"},
        {5, "Now try again"},
        {6, "Swipe faster,more fire"},
    };
    // Each expected hint must have shown at its step. Other hints, and the order within a step,
    // are not checked.
    for (const auto& h : expected) EXPECT_TRUE(hints.count(h)) << "step " << h.first << ": " << h.second;
    // Winning and finishing the tutorial need not fall on the same frame, so up to 600 more frames
    // are allowed.
    g.until(600, [] { return TutorialProgress::finished(); });
    EXPECT_TRUE(TutorialProgress::finished()) << "the end of the first match finishes the tutorial";
    EXPECT_TRUE(GuidePref::matchLessonsDue.getValue()) << "and sends the next match to the one-time lessons";
}

TEST(TutorialTest, ANewTutorialRestartsAnUnfinishedStepAndTreatsALaterLevelAsTaught) {
    // At level 1 an unfinished step goes back to 0, so a stored 9 gives 0, while a stored 10 stays
    // finished. From level 2 on the result is 10 whatever was stored, so 3 at level 2 gives 10.
    struct Case {
        int stored;
        float level;
        int expected;
    } cases[] = {{4, 1, 0}, {9, 1, 0}, {0, 1, 0}, {10, 1, 10}, {3, 2, 10}, {10, 5, 10}};
    for (const Case& c : cases) {
        SCOPED_TRACE("stored " + std::to_string(c.stored) + " at level " + std::to_string(int(c.level)));
        Game g(3);
        Prefs::setInt(TutorialProgress::key, c.stored);
        PlayerLevel::set(c.level);
        g.open();
        EXPECT_EQ(stepNow(), c.expected);
    }
}

TEST(TutorialTest, TheLastHintFadesTwoSecondsAfterTryAgainAndTheLevelOneRespawnKeepsTheGuide) {
    Game g(4);
    g.bot.holdFire = true;
    g.open();
    Tutorial* tut = Tutorial::instance();
    ASSERT_NE(tut, nullptr);
    ASSERT_TRUE(g.until(600, [tut] { return tut->hintText->gameObject()->activeSelf(); })) << "the first hint";
    tut->startHint(7);
    // A condition that is never true makes until() run all its frames. At sixty frames a second
    // the hint is checked 1 s after it started and again 80 frames later, at about 2.3 s, on
    // either side of the two-second limit.
    g.until(60, [] { return false; });
    EXPECT_TRUE(tut->hintText->gameObject()->activeSelf());
    EXPECT_EQ(tut->hintText->text, "Now try again");
    g.until(80, [] { return false; });
    EXPECT_FALSE(tut->hintText->gameObject()->activeSelf()) << "hidden 2 s after it showed";

    // Level 1 never loses: a new archer stands up 1.5 s later, with the guided aim back on.
    MatchController* match = MatchController::instance();
    // Cleared first, so that finding it true afterwards shows that the respawn turned it on.
    console()->showGuide = false;
    match->player->die();
    // The player pointer is read again on every frame because the new archer replaces the dead
    // one, and it may be null in between.
    ASSERT_TRUE(g.until(200, [match] { return match->player && match->player->alive(); }));
    EXPECT_TRUE(console()->showGuide);
}

// From a first start the bot learns the tutorial, then in the next match the three in-match lessons, once, with one congratulation; a later match with
// every flag set stays quiet.
TEST(TutorialTest, AFirstStartEndsWithEveryLessonLearntOnceAndLaterMatchesStayQuiet) {
    Game g(1);
    g.bot.playOn = true;
    g.open();
    LogCapture log;
    const GameBooleanPreference* flags[] = {&GuidePref::isAimingGuided, &GuidePref::isBoomGuided,
                                            &GuidePref::isItemGuided};
    // Goes through the preferences on each call, so the wait below sees a flag as soon as it is
    // set.
    auto allLearnt = [&flags] {
        for (const GameBooleanPreference* f : flags)
            if (!f->getValue()) return false;
        return true;
    };
    // The flags alone are not enough: the log line must have come too, or the count of one below
    // could be taken too early.
    ASSERT_TRUE(g.until(20000, [&] { return allLearnt() && log.contains("Done guide"); }))
        << "aim " << GuidePref::isAimingGuided.getValue()
        << " boom " << GuidePref::isBoomGuided.getValue() << " item " << GuidePref::isItemGuided.getValue();
    EXPECT_TRUE(TutorialProgress::finished());
    EXPECT_TRUE(g.until(120, [] { return shown("CongratulationView"); }));
    EXPECT_EQ(log.count("Done guide"), 1u);
    EXPECT_FALSE(GuidePref::matchLessonsDue.getValue());

    // Drops the first congratulation from the log, so that a "Done guide" found below can only
    // come from the later match.
    log.clear();
    ASSERT_TRUE(g.engine->scenes().loadSceneNow("PlayingScene"));
    // Runs all 1200 frames, 20 s at sixty frames a second, to give a lesson time to appear if one
    // were still due.
    g.until(1200, [] { return false; });
    EXPECT_FALSE(shown("GamePlayGuide"));
    EXPECT_FALSE(shown("CongratulationView"));
    EXPECT_FALSE(log.contains("Done guide"));
}

TEST(TutorialTest, TheReplayClearsTheInMatchLessonsOnlyAndStartsOverWithTheFirstArcherLeftHanded) {
    Game g(5);
    g.open();
    // With every flag set beforehand, one that reads false later must have been cleared by the
    // replay, and the start flag shows that it left that one alone.
    for (const GameBooleanPreference* f :
         {&GuidePref::isStartGuided, &GuidePref::isAimingGuided, &GuidePref::isBoomGuided, &GuidePref::isItemGuided})
        f->setValue(true);
    // Another archer and the right hand are chosen first, so the replay has to change both for the
    // checks on index 0 and the left hand to hold.
    FigureCatalogue::weapons()[3].setActive();
    HandSetting::setLeftHand(false);
    GuideButton::startGuide();
    g.frame();
    EXPECT_TRUE(GuidePref::isStartGuided.getValue()) << "the menu's lesson is not replayed";
    EXPECT_FALSE(GuidePref::isAimingGuided.getValue());
    EXPECT_FALSE(GuidePref::isBoomGuided.getValue());
    EXPECT_FALSE(GuidePref::isItemGuided.getValue());
    EXPECT_TRUE(GuidePref::matchLessonsDue.getValue()) << "the next match runs them again";
    EXPECT_EQ(FigureCatalogue::activeOrDefault().index, 0);
    EXPECT_TRUE(HandSetting::isLeftHand());
    EXPECT_EQ(g.engine->scenes().activeScene().name, "PlayingScene");
}

// A finger on the menu's PLAY, as a player past level 1 who has not yet pressed it: the hand
// shows until the press, the press is remembered, the game mode panel follows and the match starts.
TEST(TutorialTest, TheMenusPlayLessonEndsOnAFingersPressAndTheMatchStarts) {
    Game g(3);
    PlayerLevel::set(2);
    TutorialProgress::setStep(TutorialStep::Finished);
    DailyBonus::record(Time::now()); // today's bonus taken: nothing else on the menu
    // The clock moves before each engine frame, so every frame sees a sixtieth of a second pass;
    // 60 calls make one second.
    auto frames = [&g](int n) {
        for (int i = 0; i < n; ++i) {
            g.clock->advance(1.0 / 60.0);
            g.engine->frame();
        }
    };
    // Takes the centre of the button's rect to world space and then through its canvas to a pixel.
    // The button is held for 2 frames so that press and release fall in different frames, and 40
    // more frames let the result appear. A missing button ends only this lambda, not the test.
    auto press = [&](const char* name) {
        GameObject* go = GameObject::findByName(name);
        ASSERT_NE(go, nullptr) << name;
        RectTransform* rt = go->rectTransform();
        const Vec2 p = Canvas::of(go)->canvasToScreen(rt->transformPoint({rt->rect().center(), 0}).xy());
        g.engine->input().pushMouseMove(p);
        g.engine->input().pushMouseButton(0, true, p);
        frames(2);
        g.engine->input().pushMouseButton(0, false, p);
        frames(40);
    };
    // The second visit keeps the preferences of the first. The hand must show on visit 0 and stay
    // away on visit 1, though PLAY works the same way on both.
    for (int visit = 0; visit < 2; ++visit) {
        SCOPED_TRACE(visit);
        g.open();
        frames(60);
        EXPECT_EQ(shown("PlayTouchGuideView"), visit == 0) << "the hand shows until the first press";
        ASSERT_TRUE(shown("BtnStartGame"));
        press("BtnStartGame");
        EXPECT_TRUE(GuidePref::isStartGuided.getValue());
        EXPECT_FALSE(shown("PlayTouchGuideView"));
        ASSERT_TRUE(shown("BtnNormalMode")) << "the game mode panel follows PLAY";
        press("BtnNormalMode");
        // Goes one frame at a time and stops as soon as play begins, with 600 frames as the limit.
        for (int i = 0; i < 600 && !MatchPhase::current().playing; ++i) frames(1);
        EXPECT_TRUE(MatchPhase::current().playing) << "the match starts";
    }
}

TEST(TutorialTest, LessonDragsFromDataKeepTheConsolesOwnWhenUnusable) {
    Game g(6);
    g.open();
    DragConsoleController* c = console();
    ASSERT_NE(c, nullptr);
    struct Case {
        // The lengths decide the last two cases: (10, 5) is about 11 long and (900, 100) about
        // 906, while the accepted (250, 90) is about 266.
        const char* name;
        nlohmann::json value;
        bool taken;
    } cases[] = {
        {"a fitting drag", nlohmann::json::array({250, 90}), true},
        {"not a pair", nlohmann::json::array({250}), false},
        {"text", "far", false},
        {"too short", nlohmann::json::array({10, 5}), false},
        {"too long", nlohmann::json::array({900, 100}), false},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        // Put back for each case, or the drag accepted in the first one would still be there when
        // the refused ones are checked.
        c->headShotGuide = {200, 37};
        LogCapture log;
        content::applyLessonDrags(*c, nlohmann::json{{"headShotGuide", k.value}});
        EXPECT_EQ(c->headShotGuide == (Vec2{250, 90}), k.taken);
        // A refused value must leave the console's own drag as it was and log an error that names
        // the key.
        if (!k.taken) {
            EXPECT_EQ(c->headShotGuide, (Vec2{200, 37}));
            EXPECT_TRUE(log.contains(LogLevel::Error, "headShotGuide"));
        }
    }
}

} // namespace
