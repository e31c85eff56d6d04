#pragma once
#include "support/TestSupport.h"

namespace game::test {

// What the game's tests start from on a running engine: the 1280 x 720 screen the layouts are
// drawn for, and the content (layers, sounds, pictures, scenes, templates) installed as the
// launcher installs it.
void installGameContent(Engine& engine);

// A headless engine on a fresh store with the game's content installed.
class ContentTest : public FreshStoreTest {
protected:
    ContentTest() { installGameContent(*engine); }
};

} // namespace game::test
