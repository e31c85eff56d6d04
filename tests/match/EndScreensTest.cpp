// The end of a match: the continue offer, the result screens, the boss chest and its notice.
// Money is paid once whatever the taps and callbacks do.
#include <gtest/gtest.h>

#include <set>

#include "combat/MatchState.h"
#include "platform/render/Canvas.h"

#include "match/SelfRemovingEffect.h"
#include "match/ButtonLurchController.h"
#include "match/CountdownController.h"
#include "match/DefeatScreen.h"
#include "match/MatchFixture.h"
#include "match/RewardPopup.h"
#include "match/BossChestNotice.h"
#include "match/ContinueOffer.h"
#include "match/VictoryScreen.h"
#include "menus/GameLanguage.h"
#include "platform/core/RectTransform.h"
#include "platform/core/SystemLanguage.h"
#include "platform/core/Transform.h"
#include "platform/render/Image.h"
#include "platform/render/Text.h"
#include "platform/time/Time.h"
#include "platform/ui/Button.h"
#include "platform/ui/LayoutCheck.h"
#include "services/AdBridge.h"
#include "services/CrossPromotion.h"
#include "services/ScreenTexts.h"
#include "services/ServiceObjects.h"
#include "progression/PlayerLevel.h"
#include "progression/Wallet.h"

using namespace game;

namespace {

// Takes matches to their end and checks the screens, the countdowns and the coins that follow.
// openMatch() sets up the level; offer() then kills the player and waits for the continue offer,
// while openChest() opens the boss chest and waits for its reveal. A continue takes coins from the
// wallet, whereas a chest pays through a notice, raises the level and leads to the victory screen
// or the stage panel. The tests call the same action twice, or late, to show that money moves
// once.
class EndScreensTest : public test::MatchTest {
protected:
    // The language override is static state, so it is cleared here rather than carried into the
    // next test.
    ~EndScreensTest() override { SystemLanguage::setOverride(std::nullopt); }
    // An ad bridge in test mode: every rewarded video pays at once.
    void videosPay() {
        // The tests call this after openMatch(), so that the bridge joins the match being played.
        // The single step lets the new component start before a video is asked for.
        GameObject* go = GameObject::create("Bridge");
        go->addComponent<AdBridge>()->testGame = true;
        step(1);
    }
    // Kills the player and waits for the continue offer.
    ContinueOffer* offer() {
        // Works only while the match still allows a continue: with canContinue off, the same death
        // leads to the defeat screen.
        player()->die(nullptr, {0, 0});
        seconds(1.6f);
        ContinueOffer* o = match()->continueOffer.get();
        EXPECT_TRUE(o && o->offerOpen());
        return o;
    }
    static Button* button(const char* name) {
        // Compares object names and returns the first match, or null when no button found has that
        // name.
        for (Button* b : GameObject::findObjectsOfType<Button>())
            if (b->gameObject()->name() == name) return b;
        return nullptr;
    }
    static std::string text(GameObject* root, const char* path) {
        GameObject* g = root->find(path);
        Text* t = g ? g->getComponent<Text>() : nullptr;
        return t ? t->text : "<none>";
    }
    // Wins the level as the boss's chest does: opens the chest popup and lets it reveal.
    RewardPopup* openChest() {
        match()->showBossChest();
        // The popup is used only after its reveal, which these 1.9 s cover; the multiplier and the
        // amounts are read after that.
        seconds(1.9f);
        return match()->bossChest.get();
    }
};

TEST_F(EndScreensTest, AContinueCostsByLevelAndBuysOnlyWithEnoughCoins) {
    struct Case {
        int level, coins;
        bool bought;
    };
    // The prices rise by 80 a level between the known points: 480 at level 2, 560 at level 3, 1120
    // at level 10. So 559 at level 3 is one coin short and 560 is just enough.
    for (Case c : {Case{2, 480, true}, Case{3, 559, false}, Case{3, 560, true}, Case{10, 1120, true}, Case{10, 0, false}}) {
        SCOPED_TRACE(testing::Message() << "level " << c.level << " with " << c.coins);
        openMatch(c.level, 10, 0, false);
        // Written straight to the preference after the match opens, which replaces whatever
        // balance the previous case left.
        Prefs::setInt(Wallet::coinKey, c.coins);
        ContinueOffer* o = offer();
        EXPECT_EQ(o->coinCost, ContinueOffer::priceFor(float(c.level)));
        EXPECT_EQ(text(o->gameObject(), "Panel/BtnBuy/Amount"), std::to_string(o->coinCost));
        float before = o->timeLeft();
        // Kept only for comparison. A continue puts a new archer in the player's place, so a
        // different pointer means that the purchase went through.
        StickmanArcherCharacter* dead = player();
        o->buyWithCoins();
        o->buyWithCoins(); // the second tap of a double tap
        step(2);
        EXPECT_EQ(Wallet::get().coins(), c.bought ? c.coins - o->coinCost : c.coins);
        EXPECT_EQ(player() != dead, c.bought);
        if (!c.bought) {
            // A refused purchase must neither close the offer nor stop its countdown, so the
            // player can still choose something else.
            EXPECT_TRUE(o->offerOpen());
            EXPECT_LT(o->timeLeft(), before) << "the countdown goes on";
        }
    }
    EXPECT_EQ(ContinueOffer::priceFor(2), 480);
    EXPECT_EQ(ContinueOffer::priceFor(10), 1120);
}

// Arrows, blood and figures join the field while a screen is up; none may draw over it, nor
// may the pickup boxes that sit in the HUD.
TEST_F(EndScreensTest, TheScreensDrawOverTheFieldAndTheBoxes) {
    openMatch(3, 10, 0, false);
    ContinueOffer* o = offer();
    Canvas* screens = Canvas::of(o->gameObject());
    Canvas* field = Canvas::of(player()->gameObject());
    ASSERT_TRUE(screens && field);
    // Between two canvases the sort order decides what draws on top; within one canvas it is the
    // sibling order, which is why the boxes are checked differently below.
    EXPECT_GT(screens->sortOrder, field->sortOrder);
    GameObject* boxes = MatchHud::instance()->rewardLayer.get();
    ASSERT_NE(boxes, nullptr);
    EXPECT_EQ(Canvas::of(boxes), screens);
    // Sibling indexes compare only under the same parent, so this climbs from the offer to its
    // ancestor directly below the canvas.
    GameObject* top = o->gameObject();
    while (top->parent() && top->parent() != screens->gameObject()) top = top->parent();
    EXPECT_GT(top->siblingIndex(), boxes->siblingIndex()) << "the boxes draw first";
}

TEST_F(EndScreensTest, TheOfferRunsOutIntoDefeatAndABuyAtTheLastMomentStillCounts) {
    // Bought with a few frames left: no defeat, the screen hides a second later.
    openMatch(3, 10, 0, false);
    Wallet::get().addCoins(1000);
    ContinueOffer* o = offer();
    while (o->timeLeft() > 0.05f) step(1);
    // At most 0.05 s is left here, so the purchase has to stop the countdown as well as take the
    // coins.
    o->buyWithCoins();
    seconds(0.5f);
    EXPECT_TRUE(o->gameObject()->activeSelf()) << "hidden one second after the purchase";
    seconds(0.6f);
    EXPECT_FALSE(o->gameObject()->activeSelf());
    // Longer than the whole ten-second countdown: had it gone on running after the purchase, the
    // match would be lost by now.
    seconds(12);
    EXPECT_FALSE(MatchState::current().lost);
    EXPECT_EQ(Wallet::get().coins(), 1000 - 560);

    // Run out: defeat, and a tap that arrives afterwards buys nothing.
    openMatch(3, 10, 0, false);
    Wallet::get().addCoins(1000);
    // Read back after the top-up, so the check at the end doesn't depend on what the first half
    // left in the wallet.
    int coins = Wallet::get().coins();
    o = offer();
    EXPECT_EQ(text(o->gameObject(), "Panel/Time/Value"), "10");
    seconds(3);
    // The label rounds up while the ring shows the exact share: with a little over 7 of the 10
    // seconds left it reads "08" and the ring stands near 0.7.
    EXPECT_EQ(text(o->gameObject(), "Panel/Time/Value"), "08");
    EXPECT_NEAR(o->countdownRing->fillAmount, 0.7f, 0.03f);
    // With the 3 s before, this makes 10.2 s, just past the end of the countdown.
    seconds(7.2f);
    EXPECT_TRUE(MatchState::current().lost);
    EXPECT_TRUE(match()->defeatScreen->gameObject()->activeSelf());
    o->buyWithCoins();
    EXPECT_EQ(Wallet::get().coins(), coins);
}

// The promoted game's clip moves beside the defeat screen after the tutorial; with no links it
// shows nothing.
TEST_F(EndScreensTest, TheDefeatScreenPlacesThePromotionBesideIt) {
    services::createServiceObjects();
    openMatch(3, 10, 0, false);
    CrossManager* cross = CrossManager::instance();
    ASSERT_NE(cross, nullptr);
    // Moved to zero first, so that the position found later must have been set by the defeat
    // screen.
    cross->meshVideo->rectTransform()->setAnchoredPosition({0, 0});
    offer();
    // Outlasts the ten-second offer, so that defeat follows without a tap.
    seconds(10.5f);
    ASSERT_TRUE(match()->defeatScreen->gameObject()->activeSelf());
    EXPECT_EQ(cross->meshVideo->rectTransform()->anchoredPosition(), (Vec2{420, 20}));
    EXPECT_FALSE(cross->videoShowing()) << "no links: nothing shows";
    EXPECT_FALSE(cross->BoxBanner->activeSelf());
}

TEST_F(EndScreensTest, WithoutAVideoTheOfferStaysUsableAndAFailedVideoResumesTheCountdown) {
    openMatch(2, 10, 0, false);
    Wallet::get().addCoins(480);
    ContinueOffer* o = offer();
    // No ad bridge was added in this test, so the button is disabled; the call below goes past the
    // button to the method itself.
    EXPECT_FALSE(button("VideoButton")->interactable) << "no advert to offer";
    float left = o->timeLeft();
    o->buyWithVideo();
    seconds(1);
    EXPECT_FALSE(o->requestingAdvert);
    EXPECT_NEAR(o->timeLeft(), left - 1, 0.05f) << "the countdown never stopped";
    // The 480 coins are exactly the price at level 2, so an empty wallet shows that the offer
    // could still be used after the failed video.
    o->buyWithCoins();
    EXPECT_EQ(Wallet::get().coins(), 0);

    // A video asked for with 4 s left that never comes on screen: the ring refills and runs out 4 s later.
    openMatch(2, 10, 0, false);
    o = offer();
    while (o->timeLeft() > 4) step(1);
    // The flag and the stopped counter are set by hand to stand for a request whose advert never
    // appears.
    o->requestingAdvert = true;
    o->counter->stop = true; // as the request does
    seconds(0.6f);
    EXPECT_FALSE(o->requestingAdvert) << "given up on: no advert on screen";
    // The ring is full again although only about 4 s are left: it now measures the remaining time,
    // not the original ten seconds.
    EXPECT_GT(o->countdownRing->fillAmount, 0.95f);
    // This is 4.2 s after the request and the match is still on; at 4.8 s it is lost. The four
    // seconds resume only when the request is given up on, not when it is made.
    seconds(3.6f);
    EXPECT_FALSE(MatchState::current().lost);
    seconds(0.6f);
    EXPECT_TRUE(MatchState::current().lost);
}

TEST_F(EndScreensTest, AContinueVideoBuysOnceAndCostsNoCoins) {
    openMatch(2, 10, 0, false);
    videosPay();
    // More than the 480 a continue costs at this level, so an unchanged balance means that the
    // video paid and not the coins.
    Wallet::get().addCoins(900);
    ContinueOffer* o = offer();
    StickmanArcherCharacter* dead = player();
    o->buyWithVideo();
    // Stands for a double tap. The request count of one below shows that the second call did not
    // ask for another video.
    o->buyWithVideo();
    step(2);
    EXPECT_NE(player(), dead);
    EXPECT_EQ(Wallet::get().coins(), 900);
    EXPECT_EQ(Prefs::getInt("WatchVideo", 0), 1) << "one request counted";
}

TEST_F(EndScreensTest, TheChestsVideoMultiplierIsTwoOrThree) {
    openMatch(5, 10, 0, false);
    RewardPopup* chest = openChest();
    ASSERT_NE(chest, nullptr);
    std::set<int> seen;
    // The multiplier is read again at each opening, and the set keeps the distinct values. The
    // comparison fails if 2 or 3 never comes up and also if anything else does.
    for (int i = 0; i < 40; ++i) {
        chest->showBossChest(0, 100);
        seconds(1.4f);
        seen.insert(chest->chestMultiplier);
        EXPECT_EQ(chest->multiplierLabel->text, "x" + std::to_string(chest->chestMultiplier));
    }
    EXPECT_EQ(seen, (std::set<int>{2, 3}));
}

TEST_F(EndScreensTest, TheBeatenBossBarLeavesWithTheChestButNotWithTheContinueOffer) {
    openMatch(3, 10, 0, false);
    GameObject* bar = MatchHud::instance()->bossMarker.get();
    // Switched on by hand, as no boss has been fought in this test.
    bar->setActive(true);
    match()->continueOffer->startUI();
    step(2);
    EXPECT_TRUE(bar->activeSelf()) << "a continue goes on fighting the same boss";
    // The offer is closed before the chest opens, so the two screens are tested one after the
    // other and only the chest can account for the bar going.
    match()->continueOffer->gameObject()->setActive(false);
    match()->showBossChest();
    step(2);
    EXPECT_FALSE(bar->activeSelf()) << "its name would show through the chest's header";
}

TEST_F(EndScreensTest, TheChestPaysOnceRaisesTheLevelOnceAndMovesOn) {
    struct Case {
        const char* name;
        bool video;
        int level;
        bool stagePanel;
    };
    // With four levels to a stage, level 8 ends the second one and brings up the stage panel.
    // Levels 5 and 9 do not end a stage and go to the victory screen.
    for (Case c : {Case{"take", false, 5, false}, Case{"video", true, 5, false}, Case{"take on the fourth", false, 8, true},
                   Case{"video on the ninth", true, 9, false}}) {
        SCOPED_TRACE(c.name);
        openMatch(c.level, 10, 0, false);
        // The bridge has to exist before the chest asks for its video, or there would be nothing
        // to pay the multiplied amount.
        if (c.video) videosPay();
        int coins = Wallet::get().coins();
        RewardPopup* chest = openChest();
        int bonus = MatchController::bossChestBonus(float(c.level), false);
        EXPECT_EQ(text(chest->rewardIcons[0].get(), "Plate/Amount"), "+ " + std::to_string(bonus) + " Coins");
        EXPECT_EQ(chest->multiplierLabel->text, "x" + std::to_string(chest->chestMultiplier));
        EXPECT_EQ(chest->multipliedLabel->text, "+" + std::to_string(bonus * chest->chestMultiplier));
        // The video replaces the plain bonus with the multiplied one. With a bonus of 100 and a
        // multiplier of 3 it would pay 300 in all, not 400.
        int paid = c.video ? bonus * chest->chestMultiplier : bonus;
        if (c.video) {
            chest->multiplyChestByVideo();
            chest->multiplyChestByVideo();
        }
        // Called in the video cases too: once the video has paid, taking the chest must not add
        // the plain bonus on top.
        chest->takeChest();
        chest->takeChest();
        EXPECT_EQ(chest->chestNotice->find("Notice/Amount")->getComponent<Text>()->text,
                  std::to_string(paid) + " Coins");
        seconds(0.5f);
        button("ThongbaoTienboxboss")->click(); // tapped before its two seconds
        // The coins and the level both change when the notice is dismissed, here by the tap at 0.5
        // s.
        EXPECT_EQ(Wallet::get().coins(), coins + paid);
        EXPECT_FLOAT_EQ(PlayerLevel::get(), float(c.level + 1));
        // By now the notice's own two seconds have passed as well, so its timer, the late
        // dismissal and the late video have all had their chance to pay again.
        seconds(2);
        chest->dismissChestNotice();   // a late dismissal
        chest->multiplyChestByVideo(); // a late video
        EXPECT_EQ(Wallet::get().coins(), coins + paid);
        EXPECT_FLOAT_EQ(PlayerLevel::get(), float(c.level + 1));
        EXPECT_EQ(match()->stageClearedPanel->activeSelf(), c.stagePanel);
        EXPECT_EQ(match()->victoryScreen->gameObject()->activeSelf(), !c.stagePanel);
    }
}

TEST_F(EndScreensTest, TheNoticePaysByItselfAfterTwoSeconds) {
    openMatch(4, 10, 0, false);
    int coins = Wallet::get().coins();
    RewardPopup* chest = openChest();
    EXPECT_TRUE(button("BtnTake")->gameObject()->activeInHierarchy());
    chest->takeChest();
    // The notice stays up and goes on counting after the chest popup that opened it is hidden.
    EXPECT_FALSE(chest->gameObject()->activeSelf());
    // Nothing is paid at 1.9 s, and 0.2 s later everything is: the payment falls around the
    // two-second mark, when the notice closes.
    seconds(1.9f);
    EXPECT_EQ(Wallet::get().coins(), coins);
    seconds(0.2f);
    EXPECT_EQ(Wallet::get().coins(), coins + MatchController::bossChestBonus(4, false));
    EXPECT_FALSE(chest->chestNotice->activeSelf());
}

TEST_F(EndScreensTest, TheVictoryScreenCountsUpAndTheVideoPaysOnce) {
    openMatch(5, 10, 0, false);
    videosPay();
    // Figures are put in by hand so that each line of the victory screen has a known value; the
    // total must be 40 plus the chest's bonus.
    match()->collectedCoin = 40;
    MatchState::current().headShots = 3;
    openChest()->takeChest();
    // Covers the notice's two seconds and the opening of the victory screen, but not the counting
    // of its figures.
    seconds(3.2f);
    VictoryScreen* v = match()->victoryScreen.get();
    ASSERT_TRUE(v->gameObject()->activeSelf());
    // The notice has already raised the stored level to 6 by now, so the label cannot simply read
    // it.
    EXPECT_EQ(v->levelLabel->text, "5") << "the level won, not the stored one";
    EXPECT_FALSE(v->buttonGroup->find("Buttons")->activeSelf()) << "buttons come after the figures";
    seconds(3.5f);
    int bonus = MatchController::bossChestBonus(5, false);
    EXPECT_EQ(v->chestBonusLabel->text, std::to_string(bonus));
    EXPECT_EQ(v->totalLabel->text, std::to_string(40 + bonus));
    EXPECT_EQ(v->headShotLabel->text, "3");
    EXPECT_TRUE(v->buttonGroup->find("Buttons")->activeSelf());
    EXPECT_TRUE(v->nextButton->activeSelf());
    // Taken after the chest has paid, so the difference below is the video's alone: the whole
    // total, 40 plus the bonus, a second time but only once for two calls.
    int coins = Wallet::get().coins();
    match()->claimVideoBonus();
    match()->claimVideoBonus();
    EXPECT_EQ(Wallet::get().coins(), coins + 40 + bonus);
    EXPECT_FALSE(match()->victoryVideoButton->activeSelf());

    // The first level's victory: no next button yet.
    openMatch(1, 10, 0, false);
    openChest()->takeChest();
    seconds(3.2f);
    EXPECT_FALSE(match()->victoryScreen->nextButton->activeSelf());
    EXPECT_EQ(match()->victoryScreen->levelLabel->text, "1");
}

TEST_F(EndScreensTest, TheDefeatScreenCountsZeroCoinsAndTheHeadShots) {
    openMatch(3, 10, 0, false);
    MatchState::current().headShots = 2;
    // With no continue allowed, the death brings the defeat screen within the same 1.6 s in which
    // the offer would otherwise open.
    match()->canContinue = false;
    player()->die(nullptr, {0, 0});
    seconds(1.6f);
    DefeatScreen* d = match()->defeatScreen.get();
    ASSERT_TRUE(d->gameObject()->activeSelf());
    EXPECT_EQ(text(d->gameObject(), "Panel/Param/Level/Value"), "3");
    // The buttons are held back until the figures have been counted, as the second check 3.6 s
    // later shows.
    EXPECT_FALSE(d->buttonGroup->activeSelf());
    seconds(3.6f);
    EXPECT_EQ(text(d->gameObject(), "Panel/Param/ValueCoin"), "0");
    EXPECT_EQ(text(d->gameObject(), "Panel/Param/ValueBonus"), "0");
    EXPECT_EQ(text(d->gameObject(), "Panel/Param/ValueHeadshot"), "2");
    EXPECT_TRUE(d->buttonGroup->activeSelf());
    EXPECT_EQ(text(d->gameObject(), "Panel/Mode"), "Normal Mode");
}

TEST_F(EndScreensTest, ALabelCountsThroughItsRangeAndEndsOnTheTarget) {
    openMatch(2, 10, 0, false);
    GameObject* host = GameObject::createRect("Host");
    auto* t = host->addComponent<Text>();
    auto* owner = host->addComponent<SelfRemovingEffect>();
    // The count is a routine and needs a component to run on; the effect is added to the host only
    // for that. A range of 300 over 0.3 s leaves the ninth frame partway through, so the test asks
    // only for a value strictly between the ends.
    owner->startRoutine(DefeatScreen::countLabel(0, 300, 0.3f, t, nullptr, nullptr));
    step(9);
    int mid = std::stoi(t->text);
    EXPECT_GT(mid, 0);
    EXPECT_LT(mid, 300);
    seconds(0.3f);
    EXPECT_EQ(t->text, "300");
    // The countdown label rounds up and pads to two digits, so 0.2 s still reads "01".
    EXPECT_EQ(CountdownController::label(9.99f), "10");
    EXPECT_EQ(CountdownController::label(0.2f), "01");
}

TEST_F(EndScreensTest, TheTapWobbleRunsAndClicksWhileTheGameIsPaused) {
    openMatch(2, 10, 0, false);
    // The button belongs to a screen that is not open yet, so the search includes inactive
    // objects.
    GameObject* b = GameObject::findByName("BtnBuy", true);
    ASSERT_NE(b, nullptr);
    auto* lurch = b->getComponent<ButtonLurchController>();
    ASSERT_NE(lurch, nullptr);
    int clicks = 0, touches = 0;
    lurch->onClicked.add([&] { ++clicks; });
    lurch->onTouched.add([&] { ++touches; });
    // The button's screen is two parents up; it is made active, with one frame to start, so that
    // the wobble can run.
    b->parent()->parent()->setActive(true);
    step(1);
    // At scale zero, game time stands still. A wobble that used it would stay at scale 1, and the
    // check five frames later would fail.
    Time::setTimeScale(0);
    lurch->onPointerEnter();
    step(5);
    EXPECT_NE(b->transform()->localScale().x, 1.f) << "mid-wobble on real time";
    step(30);
    EXPECT_FLOAT_EQ(b->transform()->localScale().x, 1.f);
    lurch->onPointerClicked();
    // The time scale is global, so it is put back to 1 before the test ends.
    Time::setTimeScale(1);
    EXPECT_EQ(touches, 1);
    EXPECT_EQ(clicks, 1);
}

TEST_F(EndScreensTest, EveryEndScreenFitsInEveryLanguageOnWideAndSquarishScreens) {
    struct Aspect {
        const char* name;
        int w, h;
    };
    for (int lang = 0; lang < 4; ++lang) // the menu's English, French, German, Russian
        for (Aspect a : {Aspect{"19.5:9", 1560, 720}, Aspect{"4:3", 960, 720}}) {
            // The language is stored before reload() reads it, and the screen size is set before
            // the match opens, so the screens are built with both in place.
            Prefs::setInt(ScreenTexts::languageKey, lang);
            ScreenTexts::get().reload();
            Screen::set(a.w, a.h, 160);
            openMatch(6, 10, 0, false);
            GameObject* root = GameObject::findByName("HudCanvas");
            ASSERT_NE(root, nullptr);
            // Confirms that the chosen language's column is in use before any layout is judged, or
            // four passes could all be checking the same texts.
            EXPECT_EQ(text(root, "Screens/SaveMeMenu/Panel/Header/Title"),
                      ScreenTexts::get().table().at("ScreensContinueTitle")[size_t(lang)]) << lang;
            // Long figures are put in so that the widest numbers have to fit beside the translated
            // labels.
            match()->collectedCoin = 12345;
            MatchState::current().headShots = 99;
            struct Open {
                const char* name;
                // A plain function pointer, so the lambdas below capture nothing and get the
                // current match as their argument.
                void (*show)(MatchController*);
                float wait; // every figure counted and every button shown; the notice before it pays
            };
            // The order matters: the notice entry takes the chest that the entry before it has
            // opened. Its wait of 0.5 s stays below the two seconds after which the notice pays
            // and closes.
            const Open screens[] = {
                {"SaveMeMenu", [](MatchController* m) { m->continueOffer->startUI(); }, 1},
                {"GameOverMenu", [](MatchController* m) { m->showDefeatScreen(); }, 4},
                {"VictoryMenu", [](MatchController* m) { m->showVictoryScreen(); }, 4},
                {"PanelQuaBoss", [](MatchController* m) { m->showBossChest(); }, 2},
                {"ThongbaoTienboxboss", [](MatchController* m) { m->bossChest->takeChest(); }, 0.5f},
            };
            for (const Open& s : screens) {
                SCOPED_TRACE(std::string(s.name) + " in language " + std::to_string(lang) + " at " + a.name);
                s.show(match());
                seconds(s.wait);
                if (std::string(s.name) == "PanelQuaBoss") { // the biggest chest's amount
                    // All the icons are switched off before the third is switched on, so the
                    // layout is checked with one amount showing, as in play.
                    for (auto& icon : match()->bossChest->rewardIcons) icon->setActive(false);
                    match()->bossChest->rewardIcons[2]->setActive(true);
                }
                EXPECT_EQ(describe(checkLayout(root)), "");
                // Each screen is hidden before the next one opens, because the check covers the
                // whole HUD and two open screens would overlap.
                GameObject::findByName(s.name, true)->setActive(false);
            }
        }
}

} // namespace
