// The archer panel, the shop and the hero-for-hire offer in the playing scene, pressed
// through their buttons: layout on every screen shape, and what each press pays and stores.
#include <gtest/gtest.h>

#include "match/DefeatScreen.h"
#include "match/SummonOffer.h"
#include "menus/ArcherPanel.h"
#include "menus/MainMenuController.h"
#include "platform/anim/Animation.h"
#include "platform/core/Engine.h"
#include "platform/input/ScriptedInput.h"
#include "platform/render/Canvas.h"
#include "platform/render/Image.h"
#include "platform/render/Text.h"
#include "platform/storage/PreferenceStore.h"
#include "platform/ui/LayoutCheck.h"
#include "progression/ArcherCard.h"
#include "progression/CardSelection.h"
#include "progression/Counters.h"
#include "progression/HeroRental.h"
#include "progression/Inventory.h"
#include "progression/PlayerLevel.h"
#include "progression/TutorialProgress.h"
#include "progression/Wallet.h"
#include "services/AdBridge.h"
#include "support/ContentFixture.h"
#include "support/TestSupport.h"

using namespace game;

namespace {

// Tests set balances and levels through preferences, open the menu, press buttons, and compare the
// wallet, the stored keys and what the panels show. Many checks depend on how many steps have run
// since a press, at 60 steps a second, so changing a settle count can move a check past the state
// it is meant to catch.
class ShopScreensTest : public test::ContentTest {
protected:
    ShopScreensTest() { TutorialProgress::setStep(TutorialStep::Finished); }

    // Loads the playing scene and makes sure an ad bridge exists, since the video buttons need
    // one. An existing bridge is kept, so a second call in the same test doesn't create another.
    void openMenu() {
        ASSERT_TRUE(engine->scenes().loadSceneNow("PlayingScene"));
        step(90);
        ASSERT_NE(MainMenuController::instance(), nullptr);
        // A bridge that never starts its own routines, whose videos pay at once.
        if (!AdBridge::instance()) {
            GameObject* go = GameObject::createRect("Bridge");
            // Switched off before the component is added; on an active object the bridge could
            // start running as soon as it was attached.
            go->setActive(false);
            Engine::current().instances().set(go->addComponent<AdBridge>());
        }
        AdBridge::instance()->testGame = true;
    }
    // Checks that the object is active before pressing, so a hidden button is reported by name
    // instead of the tap going to something else at that spot.
    void tap(GameObject* go, int settle = 30) {
        ASSERT_NE(go, nullptr);
        ASSERT_TRUE(go->activeInHierarchy()) << go->name();
        Canvas* c = go->getComponentInParent<Canvas>();
        Vec2 world = go->transform()->position().xy();
        ScriptedInput s;
        s.tap(c->canvasToScreen(c->transform()->inverseTransformPoint({world, 0}).xy()));
        play(s, settle);
    }
    // Searches the whole subtree by plain name, not by path, and returns the match nearest the
    // parent. Hidden objects are found too, which the checks on the switched-off banner need.
    static GameObject* under(const char* parent, const char* name) {
        GameObject* p = GameObject::findByName(parent, true);
        if (!p) return nullptr;
        for (GameObject* g : p->descendantsBreadthFirst(true))
            if (g->name() == name) return g;
        return nullptr;
    }
    static std::string layout(const char* canvas) { return describe(checkLayout(GameObject::findByName(canvas))); }
};

TEST_F(ShopScreensTest, PanelsHoldTheirLayoutOnWideNarrowAndSquarishScreens) {
    struct Aspect {
        const char* name;
        int w, h;
    };
    for (Aspect a : {Aspect{"16:9", 1280, 720}, Aspect{"19.5:9", 1560, 720}, Aspect{"4:3", 960, 720}}) {
        SCOPED_TRACE(a.name);
        Screen::set(a.w, a.h, 160);
        openMenu();
        tap(GameObject::findByName("BtnCharacter"));
        EXPECT_EQ(layout("MenuCanvas"), "") << "archer panel, starter shown";
        // Card5 has not been unlocked in this test, so the panel is measured with its locked face
        // as well.
        tap(under("PanelCharacter", "Card5"));
        EXPECT_EQ(layout("MenuCanvas"), "") << "a locked archer";
        tap(under("PanelCharacter", "Close"));
        tap(GameObject::findByName("BtnShop"));
        EXPECT_EQ(layout("MenuCanvas"), "") << "coin tab";
        tap(under("PanelShop", "Tab1"));
        EXPECT_EQ(layout("MenuCanvas"), "") << "item tab";
        // Shown directly, because the menu has no button here for the offer. It sits on its own
        // canvas, so that one is checked.
        GameObject::findByName("PanelSumonHeroes", true)->setActive(true);
        step(30);
        EXPECT_EQ(layout("SummonCanvas"), "") << "summon offer";
    }
}

TEST_F(ShopScreensTest, UnlockingAndUpgradingPayOnceAndTheMatchTakesTheNewStats) {
    // Exactly enough for what follows: the unlock takes 2000 and leaves 300, the first upgrade
    // takes those 300, and the second finds nothing.
    Prefs::setInt(Wallet::coinKey, 2300);
    // With the level gate out of the way, the second upgrade can only be refused for lack of
    // coins.
    PlayerLevel::set(5); // past the gate of the second upgrade
    openMenu();
    tap(GameObject::findByName("BtnCharacter"));
    MainMenuController* m = MainMenuController::instance();
    ASSERT_TRUE(m->PanelCharacter->activeInHierarchy());
    tap(under("PanelCharacter", "Card3"));
    EXPECT_EQ(Prefs::getInt(CardSelection::changePlayerKey, 0), 0) << "looking at a locked archer plays nothing new";
    // The short settle catches the banner while it is still up.
    tap(under("PanelCharacter", "BtnUnlock"), 10);
    // Unlocked archers are stored as ids joined by dashes: the starter 0, then 3.
    EXPECT_EQ(Prefs::getString(CardSelection::unlockKey, ""), "0-3");
    EXPECT_EQ(Wallet::get().coins(), 300);
    // Unlocking also makes the archer the one in play, which merely looking at its card did not.
    EXPECT_EQ(Prefs::getInt(CardSelection::changePlayerKey, 0), 3);
    EXPECT_TRUE(under("PanelCharacter", "NewHeroBanner")->activeSelf());
    step(120);
    EXPECT_FALSE(under("PanelCharacter", "NewHeroBanner")->activeSelf()) << "the banner goes after a moment";

    ArcherPanel* panel = m->PanelCharacter->getComponent<ArcherPanel>();
    EXPECT_EQ(panel->shownId(), 3);
    tap(under("PanelCharacter", "BtnUpgrade"));
    EXPECT_EQ(ArcherCard::storedLevel(3), 1);
    EXPECT_EQ(Wallet::get().coins(), 0);
    // The upgrade has to reach the card in play as well as the stored level, so its health and
    // damage are compared with freshly computed stats.
    ArcherCard* current = CardSelection::instance()->currentCard.get();
    ASSERT_NE(current, nullptr);
    EXPECT_EQ(current->ID, 3);
    EXPECT_EQ(current->Health, ArcherCard::statsFor(3).health);
    EXPECT_EQ(current->shotDamage, ArcherCard::statsFor(3).shotDamage);

    tap(under("PanelCharacter", "BtnUpgrade"));
    EXPECT_EQ(ArcherCard::storedLevel(3), 1) << "no coins, no level";
    EXPECT_TRUE(m->PanelShop->activeInHierarchy()) << "short coins open the shop";
}

TEST_F(ShopScreensTest, ShopSellsCoinsForRubiesAndItemsForCoins) {
    Prefs::setInt(Wallet::coinKey, 50);
    Prefs::setInt(Wallet::rubyKey, 10);
    openMenu();
    tap(GameObject::findByName("BtnShop"));
    // Item 4 costs more than the 10 rubies held, so nothing may change. Item 3 costs exactly 10
    // and adds 3500 coins to the 50.
    tap(under("PanelShop", "Item 4"));
    EXPECT_EQ(Wallet::get().rubies(), 10) << "too few rubies buy nothing";
    tap(under("PanelShop", "Item 3"));
    EXPECT_EQ(Wallet::get().rubies(), 0);
    EXPECT_EQ(Wallet::get().coins(), 3550);

    // Set back to the price of one shield, so the first press succeeds and a second press on the
    // same button must be refused.
    Prefs::setInt(Wallet::coinKey, 50);
    const int shields = Inventory::get().count(ItemKind::Shield);
    tap(under("PanelShop", "Tab1"));
    GameObject* buy = under("Itemshield", "Buy");
    tap(buy);
    EXPECT_EQ(Inventory::get().count(ItemKind::Shield), shields + 1);
    EXPECT_EQ(Wallet::get().coins(), 0);
    // Short coins shake the counters, which then rest where they were.
    Transform* counter = under("PanelShop", "CoinManager")->transform();
    // Taken before the refused press, as the shake has to end exactly here.
    const Vec3 rest = counter->localPosition();
    // Eight steps stop in the middle of the shake; the default settle might only see its end.
    tap(buy, 8);
    EXPECT_EQ(Inventory::get().count(ItemKind::Shield), shields + 1) << "no coins, no shield";
    EXPECT_GT(Vec2::distance(counter->localPosition().xy(), rest.xy()), 0.01f) << "the shop's coin counter shakes";
    step(40);
    EXPECT_LT(Vec2::distance(counter->localPosition().xy(), rest.xy()), 0.001f);

    tap(under("PanelShop", "Close"));
    EXPECT_FALSE(MainMenuController::instance()->PanelShop->activeInHierarchy());
    EXPECT_TRUE(MainMenuController::instance()->PanelBtnMenu->activeInHierarchy());
}

// An upgrade is stored at once, but when it crosses into a new tier the panel keeps the old
// numbers for 0.8 s while the effect glows. The test samples the panel just after the press, after
// the bars settle, after the glow, and after the cheer.
TEST_F(ShopScreensTest, AnUpgradeIntoTheNextTierGlowsAndSettlesTheBarsLaterAndTheFigureCheers) {
    Prefs::setInt(Wallet::coinKey, 5000);
    // Health rises by 4 a level here: 20 at level 4, 24 at level 5 and 28 at level 6. The step
    // from 20 to 24 crosses the tier, the one after it does not.
    Prefs::setInt("Levelnhanvat0", 4); // the starter's health 20: the last of the first tier
    PlayerLevel::set(30);
    openMenu();
    tap(GameObject::findByName("BtnCharacter"));
    ArcherPanel* panel = MainMenuController::instance()->PanelCharacter->getComponent<ArcherPanel>();
    ASSERT_EQ(panel->shownId(), 0);
    ASSERT_NE(panel->faces[0].preview.get(), nullptr) << "the card carries the archer's figure";
    EXPECT_TRUE(panel->faces[0].preview->isPlaying("Idle"));
    EXPECT_EQ(panel->healthValue->text, "20");

    // Two steps are enough to register the press and far too few for the bars to settle.
    tap(under("PanelCharacter", "BtnUpgrade"), 2);
    EXPECT_EQ(ArcherCard::storedLevel(0), 5);
    EXPECT_EQ(panel->healthStep, "1-2");
    EXPECT_EQ(panel->damageStep, "") << "the damage stays in its tier";
    EXPECT_TRUE(panel->healthEffect->activeSelf());
    EXPECT_EQ(panel->healthValue->text, "20") << "the bars settle a moment later";
    // The first tier's bar is shown full during the glow; the second one starts to fill once the
    // value changes to 24.
    EXPECT_FLOAT_EQ(panel->healthBar[0]->fillAmount, 1);
    EXPECT_FALSE(panel->upgradeButton->activeSelf()) << "no second upgrade while it settles";
    EXPECT_TRUE(panel->faces[0].preview->isPlaying("upgrade"));
    step(48); // 0.8 s
    EXPECT_EQ(panel->healthValue->text, "24");
    EXPECT_GT(panel->healthBar[1]->fillAmount, 0.f);
    EXPECT_TRUE(panel->upgradeButton->activeSelf());
    step(12);
    EXPECT_FALSE(panel->healthEffect->activeSelf());
    // Together with the steps above this makes 102 steps, about 1.7 s, which is past the cheer's
    // 1.5 s.
    step(40);
    EXPECT_TRUE(panel->faces[0].preview->isPlaying("Idle")) << "back to its stance after 1.5 s";

    // Within a tier the bars move at once and nothing glows.
    tap(under("PanelCharacter", "BtnUpgrade"), 2);
    EXPECT_EQ(ArcherCard::storedLevel(0), 6);
    EXPECT_EQ(panel->healthStep, "");
    EXPECT_FALSE(panel->healthEffect->activeSelf());
    EXPECT_EQ(panel->healthValue->text, "28");
}

TEST_F(ShopScreensTest, TheCoinVideoPaysTheMenusVideoCoinsAndMovesTheVideoArchersCount) {
    Prefs::setInt(Wallet::coinKey, 100);
    // Fixes the video's pay: 30 levels at 10 coins make 300, so the wallet should go from 100 to
    // 400.
    PlayerLevel::set(30);
    openMenu();
    tap(GameObject::findByName("BtnCharacter"));
    // Card2 is the archer unlocked by watching videos; its count is read at the end to show that a
    // coin video moves it too.
    tap(under("PanelCharacter", "Card2"));
    const int watched = Counters::get(Counter::AchievementVideosWatched);
    const int coins = static_cast<int>(MainMenuController::instance()->VideoCoins);
    EXPECT_EQ(coins, 300) << "ten coins a player level";
    EXPECT_EQ(under("PanelCharacter", "BtnVideoCoins")->find("Amount")->getComponent<Text>()->text, "+300");
    tap(under("PanelCharacter", "BtnVideoCoins"), 90);
    EXPECT_EQ(Wallet::get().coins(), 100 + coins);
    EXPECT_EQ(Counters::get(Counter::AchievementVideosWatched), watched + 1);
    // The shown count stops at 5 while the counter runs on: the first video shows "1 / 5", and an
    // eighth would still show "5 / 5".
    EXPECT_EQ(under("VideoUnlock", "Count")->getComponent<Text>()->text,
              std::to_string(std::min(watched + 1, 5)) + " / 5");
}

TEST_F(ShopScreensTest, EquippingABackgroundStoresAndShowsIt) {
    openMenu();
    tap(GameObject::findByName("BtnCharacter"));
    tap(under("PanelCharacter", "BG2"));
    EXPECT_EQ(Prefs::getInt("ChoosingBG", 0), 2);
    // Backgrounds use the same dash-joined list as archers: the default 0, then 2.
    EXPECT_EQ(Prefs::getString("BGUnlock", ""), "0-2");
    MainMenuController* m = MainMenuController::instance();
    ASSERT_GE(m->Backgrounds.size(), 3u);
    EXPECT_TRUE(m->Backgrounds[2]->activeSelf());
    EXPECT_FALSE(m->Backgrounds[0]->activeSelf());
    EXPECT_TRUE(under("BG2", "Equipped")->activeSelf());
    EXPECT_FALSE(under("BG0", "Equipped")->activeSelf());
}

TEST_F(ShopScreensTest, SummonOfferRentsTheHeroAndTheBadgeCountsDown) {
    PlayerLevel::set(11);
    openMenu();
    ASSERT_TRUE(DefeatScreen::summonOffer());
    // summonOffer returns a callable, checked above for being set; calling it puts the offer up
    // without a lost match.
    DefeatScreen::summonOffer()();
    SummonOffer* offer = GameObject::findObjectOfType<SummonOffer>();
    ASSERT_NE(offer, nullptr);
    // The hero is picked from two, so the later checks compare with this value and not with a
    // fixed id.
    const int hero = offer->offered();
    EXPECT_TRUE(hero == 4 || hero == 5) << hero;
    step(5);
    tap(under("PanelSumonHeroes", "BtnSummonNow"));
    EXPECT_FALSE(offer->panel->activeSelf());
    // Accepting stores the hero twice, as the one rented and as the one in play.
    EXPECT_EQ(Prefs::getInt(HeroRental::rentedKey, 0), hero);
    EXPECT_EQ(Prefs::getInt(CardSelection::changePlayerKey, 0), hero);
    step(150);
    EXPECT_TRUE(offer->rentalBadge->activeSelf());
    EXPECT_LT(HeroRental::secondsLeft(), 300);
    // A menu panel over the top of the screen: the badge steps aside, the clock runs on.
    tap(GameObject::findByName("BtnCharacter"));
    const int left = HeroRental::secondsLeft();
    // 70 steps are a little over a second, enough for the whole-second count to drop at least once
    // while the badge is hidden.
    step(70);
    EXPECT_FALSE(offer->rentalBadge->activeSelf());
    EXPECT_LT(HeroRental::secondsLeft(), left);
    tap(under("PanelCharacter", "Close"), 60);
    EXPECT_TRUE(offer->rentalBadge->activeSelf());

    // The rental from above is still running, so the same call must now offer no hero, which is
    // -1.
    DefeatScreen::summonOffer()();
    EXPECT_EQ(offer->offered(), -1) << "no offer while a rental runs";
}

} // namespace
