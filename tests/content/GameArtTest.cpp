#include <gtest/gtest.h>

#include "content/GameArt.h"
#include "platform/core/Engine.h"
#include "platform/render/RenderServer.h"
#include "support/TestSupport.h"

using namespace game;

namespace {

// Every picture of the game paints something of its size, with borders that fit inside it,
// once the game's recipes are installed in an engine.
TEST(GameArtTest, EveryPictureIsPaintedAndFitsItsBorders) {
    Engine engine;
    const auto recipes = content::gameSpriteRecipes();
    ASSERT_GT(recipes.size(), 60u);
    RenderServer::get().sprites().addRecipes(recipes);
    for (const SpriteRecipe& r : recipes) {
        SpriteHandle h(r.name);
        ASSERT_TRUE(h.valid()) << r.name;
        const SpriteData* d = h.data();
        int visible = 0;
        for (uint32_t p : d->pixels) visible += (p >> 24) > 24;
        EXPECT_GT(visible, static_cast<int>(d->pixels.size()) / 10) << r.name << " is nearly empty";
        EXPECT_LE(d->borderLeft + d->borderRight, static_cast<float>(d->width)) << r.name;
        EXPECT_LE(d->borderBottom + d->borderTop, static_cast<float>(d->height)) << r.name;
    }
    // The engine's own basics stay beside them.
    EXPECT_TRUE(SpriteHandle("LineSoft").valid());
}

} // namespace
