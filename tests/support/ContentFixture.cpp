#include "support/ContentFixture.h"

#include "content/Content.h"
#include "platform/core/Screen.h"
#include "platform/runtime/Runner.h"

namespace game::test {

void installGameContent(Engine& engine) {
    Screen::set(1280, 720, 160);
    content::install(engine, RunOptions{});
}

} // namespace game::test
