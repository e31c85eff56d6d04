// The game as the launcher starts it: boot, loading bar, menu, and a match from the menu.
#include <gtest/gtest.h>

#include "content/Content.h"
#include "menus/MenuControl.h"
#include "platform/core/Engine.h"
#include "platform/input/ScriptedInput.h"
#include "platform/render/Canvas.h"
#include "platform/runtime/Runner.h"
#include "platform/storage/PreferenceStore.h"
#include "services/DontDestroy.h"
#include "services/LoadingManager.h"
#include "support/TestSupport.h"

using namespace game;

namespace {

class BootTest : public test::EngineTest {
protected:
    BootTest() {
        Screen::set(1280, 720, 160);
        Prefs::use(PreferenceStore::inMemory());
        content::install(*engine, RunOptions{});
    }
    ~BootTest() override { Prefs::close(); }
};

TEST_F(BootTest, DebugRoots) {
    ASSERT_TRUE(engine->scenes().loadSceneNow("Boot"));
    for (int i = 0; i < 600 && !MenuControl::menucontrol; ++i) step();
    step(5);
    for (GameObject* r : engine->roots())
        std::printf("%s active=%d canvas=%d kind=%d\n", r->name().c_str(), r->activeInHierarchy(), r->getComponent<Canvas>() != nullptr, (int)r->sceneKind());
}

} // namespace
