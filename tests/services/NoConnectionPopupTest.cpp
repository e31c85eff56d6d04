// The no-connection popup: shown only while offline with the check switched on; and the notice.
#include <gtest/gtest.h>

#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/log/Log.h"
#include "platform/render/Text.h"
#include "services/NoConnectionPopup.h"
#include "services/NoticePanel.h"
#include "support/TestSupport.h"

using namespace game;

namespace {

// Puts the connection under the test's control: the popup's probe is replaced by one that reads
// `offline`, which a test can flip while the popup is alive.
class NoConnectionPopupTest : public test::FreshStoreTest {
protected:
    // The probe captures this fixture, so it is valid only while the fixture lives. Each test's
    // constructor installs its own.
    NoConnectionPopupTest() { NoConnectionPopup::hasNoInternet() = [this] { return offline; }; }
    NoConnectionPopup* make(bool checkOn) {
        GameObject* root = GameObject::createRect("InternetChecking");
        // The object stays inactive until `popup` is set, so the component does not wake up
        // without it.
        root->setActive(false);
        auto* c = root->addComponent<NoConnectionPopup>();
        c->popup = GameObject::createRect("Popup", root)->transform();
        root->setActive(true);
        c->checkInternet = checkOn;
        // One frame lets the component start, which is when it hides its popup.
        step();
        return c;
    }
    bool offline = true;
};

TEST_F(NoConnectionPopupTest, ShowsOnlyWhileOfflineWithTheCheckOn) {
    struct Case {
        const char* name;
        bool offline, checkOn, shown;
    };
    const Case cases[] = {{"offline, check on", true, true, true},
                          {"online", false, true, false},
                          {"internetControl 0 switches it off", true, false, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        offline = c.offline;
        NoConnectionPopup* ic = make(c.checkOn);
        EXPECT_FALSE(ic->shown()) << "hidden when it starts";
        LogCapture log;
        ic->CheckInternet();
        // Forty frames leave time for the check to answer and the popup to finish appearing.
        step(40);
        EXPECT_EQ(ic->shown(), c.shown);
        EXPECT_TRUE(log.contains(LogLevel::Info, "Status Internet : "));
        // Removes this case's popup so that the next one begins alone.
        destroyImmediate(ic->gameObject());
        step();
    }
}

TEST_F(NoConnectionPopupTest, RetryDismissesItUntilTheNextScreenAsks) {
    NoConnectionPopup* ic = make(true);
    ic->CheckInternet();
    step(40);
    ASSERT_TRUE(ic->shown());
    ic->PressedRetryBtn();
    step(40);
    EXPECT_FALSE(ic->shown()) << "still offline, but dismissed: it would cover the game's buttons";
    ic->CheckInternet();
    step(40);
    EXPECT_TRUE(ic->shown()) << "the next screen that asks shows it again";
    offline = false;
    // This retry finds a connection, unlike the first, which only dismissed the popup.
    ic->PressedRetryBtn();
    step(30);
    EXPECT_FALSE(ic->shown()) << "online again: it stays away";
}

TEST_F(NoConnectionPopupTest, OneNoticePopsItsTextAndAnUncachedOneGoesWhenHidden) {
    GameObject* go = GameObject::createRect("Notice");
    auto* n = go->addComponent<NoticePanel>();
    n->popup = GameObject::createRect("Popup", go)->transform();
    n->contentTxt = GameObject::createRect("Text", go)->addComponent<Text>();
    n->content = "Saved";
    // Show has to activate the object itself.
    go->setActive(false);
    n->Show();
    step(40);
    EXPECT_TRUE(go->activeSelf());
    EXPECT_EQ(n->contentTxt->text, "Saved");
    // The popup grows into view, so its scale must have settled at 1.
    EXPECT_NEAR(n->popup->localScale().x, 1.f, 0.01f);
    n->Hide();
    step(30);
    EXPECT_FALSE(go->activeSelf()) << "a cached notice is put away";
    // Without caching, Hide destroys the object instead of deactivating it.
    n->canCache = false;
    go->setActive(true);
    // The reference turns false once its object is destroyed, so it can be tested where a plain
    // pointer could not.
    Ref<GameObject> ref = go;
    n->Hide();
    step();
    EXPECT_FALSE(ref);
}

} // namespace
