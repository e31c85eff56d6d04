// The menu's popups in the playing scene: they hold their layout on every screen shape, catch
// the presses meant for them, and the community reward reaches the coin counter.
#include <gtest/gtest.h>

#include "content/Content.h"
#include "menus/MainMenuController.h"
#include "platform/core/Engine.h"
#include "platform/input/ScriptedInput.h"
#include "platform/render/Canvas.h"
#include "platform/render/Text.h"
#include "platform/storage/PreferenceStore.h"
#include "platform/ui/LayoutCheck.h"
#include "support/TestSupport.h"
#include "progression/TutorialProgress.h"
#include "progression/Wallet.h"
#include "support/ContentFixture.h"

using namespace game;

namespace {

// Both kinds of press go through real scripted input, so a test sees what a player would: whatever
// lies on top at the pressed spot gets the tap. openMenu can be called again within a test to
// reload the scene over the preferences stored so far.
class MenuPopupsTest : public test::ContentTest {
protected:
    MenuPopupsTest() { TutorialProgress::setStep(TutorialStep::Finished); }

    // A failed ASSERT here returns from this helper only, and the calling test carries on. The 90
    // steps let the menu build itself before it is looked up.
    void openMenu() {
        ASSERT_TRUE(engine->scenes().loadSceneNow("PlayingScene"));
        step(90);
        ASSERT_NE(MainMenuController::instance(), nullptr);
    }
    // Turns the object's world position into canvas space and then into a screen point, and plays
    // a tap there. It doesn't require the object to be active or uncovered, which the covered
    // reward tag below relies on.
    void tap(GameObject* go, int settle = 30) {
        ASSERT_NE(go, nullptr);
        Canvas* c = go->getComponentInParent<Canvas>();
        Vec2 world = go->transform()->position().xy();
        ScriptedInput s;
        s.tap(c->canvasToScreen(c->transform()->inverseTransformPoint({world, 0}).xy()));
        play(s, settle);
    }
    static GameObject* under(const char* parent, const char* path) {
        GameObject* p = GameObject::findByName(parent, true);
        return p ? p->find(path) : nullptr;
    }
};

TEST_F(MenuPopupsTest, PopupsHoldTheirLayoutOnWideNarrowAndSquarishScreens) {
    struct Aspect {
        const char* name;
        int w, h;
    };
    for (Aspect a : {Aspect{"16:9", 1280, 720}, Aspect{"19.5:9", 1560, 720}, Aspect{"4:3", 960, 720}}) {
        SCOPED_TRACE(a.name);
        // The size is set before the scene loads, so the menu is built for that shape. The canvas
        // and controller are looked up again in each pass because the reload replaces them.
        Screen::set(a.w, a.h, 160);
        openMenu();
        GameObject* root = GameObject::findByName("MenuCanvas");
        MainMenuController* m = MainMenuController::instance();
        tap(GameObject::findByName("BtnSkillInfo"));
        ASSERT_TRUE(m->SkillBoard->activeInHierarchy());
        EXPECT_EQ(describe(checkLayout(root)), "") << "skill board";
        tap(under("BangSkill", "Panel/FREEZE"));
        EXPECT_TRUE(m->SkillPages[3]->activeInHierarchy());
        EXPECT_EQ(describe(checkLayout(root)), "") << "skill page";
        tap(under("BangSkill", "Panel/Close"));
        EXPECT_FALSE(m->SkillBoard->activeInHierarchy());
        // These popups are switched on directly instead of through a button, and off again so that
        // the next one is measured alone.
        for (const Ref<GameObject>& popup : {m->PanelsRate[0], m->PanelsRate[1], m->PanelYoutube}) {
            popup->setActive(true);
            step(30);
            EXPECT_EQ(describe(checkLayout(root)), "") << popup->name();
            popup->setActive(false);
        }
    }
}

TEST_F(MenuPopupsTest, CommunityRewardReachesTheCounterOnceAndAnOpenPopupCatchesPresses) {
    openMenu();
    MainMenuController* m = MainMenuController::instance();
    Text* coins = GameObject::findByName("CoinCounter")->find("Amount")->getComponent<Text>();

    // With the skill board up, a press on the page's reward tag stays on the board's shade.
    tap(GameObject::findByName("BtnSkillInfo"));
    tap(m->RewardFB.get());
    // The exact zero needs a wallet that starts empty, since nothing in this test sets the coins.
    EXPECT_EQ(Wallet::get().coins(), 0);
    tap(under("BangSkill", "Panel/Close"));

    // The longer settle gives the counter's text time to reach the new balance, which is compared
    // below along with the wallet.
    tap(m->RewardFB.get(), 60);
    EXPECT_EQ(Wallet::get().coins(), 200);
    EXPECT_EQ(coins->text, "200") << "the counter recounts to the new balance";
    EXPECT_TRUE(m->ButtonFB->activeInHierarchy());
    tap(m->ButtonFB.get());
    EXPECT_EQ(Wallet::get().coins(), 200) << "the page button pays nothing";

    // A reload keeps the visited page as a plain button and the other still offers its reward.
    openMenu();
    // The controller from before the reload belongs to the old scene, so it is fetched again.
    m = MainMenuController::instance();
    EXPECT_TRUE(m->ButtonFB->activeInHierarchy());
    EXPECT_FALSE(m->RewardFB->activeInHierarchy());
    EXPECT_TRUE(m->RewardInsta->activeInHierarchy());
}

} // namespace

namespace {

TEST_F(MenuPopupsTest, StoredBackgroundReplacesTheArenaSky) {
    // Stored before the menu loads, because the choice is expected to show without any press.
    Prefs::setInt(MainMenuController::choosingBGKey, 2);
    openMenu();
    MainMenuController* m = MainMenuController::instance();
    ASSERT_EQ(m->Backgrounds.size(), 3u);
    GameObject* sky = m->Backgrounds[0].get();
    EXPECT_EQ(sky->parent()->name(), "Backdrop");
    EXPECT_FALSE(sky->activeSelf());
    EXPECT_TRUE(m->Backgrounds[2]->activeInHierarchy());
    // The backgrounds must stay neighbours in order: with the sky at sibling 0, the third one has
    // to be at 2.
    EXPECT_EQ(m->Backgrounds[2]->siblingIndex(), sky->siblingIndex() + 2) << "drawn under the scenery";
}

} // namespace
