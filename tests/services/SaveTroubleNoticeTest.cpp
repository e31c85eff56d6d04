// The player hears once, on screen, that progress is not being kept; a sound store says nothing.
#include <gtest/gtest.h>

#include "platform/core/GameObject.h"
#include "platform/log/Log.h"
#include "platform/render/Text.h"
#include "platform/storage/PreferenceStore.h"
#include "services/SaveTroubleNotice.h"
#include "support/TestSupport.h"

using namespace game;

namespace {

class SaveTroubleNoticeTest : public test::EngineTest {
protected:
    // Runs before the members are destroyed, so the store is closed by the time dir removes the
    // folder its file may lie in.
    ~SaveTroubleNoticeTest() override { Prefs::close(); }
    SaveTroubleNotice* notice() {
        return GameObject::create("Notice")->addComponent<SaveTroubleNotice>();
    }
    test::TempDir dir;
};

TEST_F(SaveTroubleNoticeTest, AStoreThatCannotKeepProgressIsShownOnceForAWhile) {
    struct Case {
        const char* name;
        bool sound;
    };
    for (const Case& c : {Case{"sound", true}, Case{"a folder that cannot be made", false}}) {
        SCOPED_TRACE(c.name);
        LogCapture log;
        Prefs::use(c.sound ? PreferenceStore::open(dir.path() / "prefs.db")
                           : PreferenceStore::open(dir.path() / "no" / "such" / "prefs.db"));
        // Made after Prefs::use, so the notice meets this case's store from its first frame.
        SaveTroubleNotice* n = notice();
        step(2);
        EXPECT_EQ(n->showing(), !c.sound);
        if (!c.sound) {
            ASSERT_TRUE(n->label);
            EXPECT_NE(n->label->text.find("cannot be saved"), std::string::npos) << n->label->text;
        }
        // 480 frames of 1/60 s make 8 s, on top of the two frames already run.
        step(60 * 8);
        EXPECT_FALSE(n->showing()) << "it goes after a few seconds";
        step(60);
        EXPECT_FALSE(n->showing()) << "and does not come back for the same trouble";
        // Both cases share one engine, so the old notice is destroyed, and a frame run to let that
        // take effect, before the next case creates its own.
        destroy(n->gameObject());
        step();
    }
}

} // namespace
