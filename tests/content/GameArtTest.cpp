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

// Big pictures are painted in bands on several threads: every recipe must come out the same
// pixels as on one thread (a recipe that kept state between pixels would not).
TEST(GameArtTest, PaintingOnSeveralThreadsGivesTheSamePixelsAsOnOne) {
    const auto recipes = content::gameSpriteRecipes();
    int shared = 0;
    for (const SpriteRecipe& r : recipes) {
        SpriteData one, four;
        {
            Engine engine;
            RenderServer::get().paintThreads = 1;
            one = r.make();
        }
        {
            Engine engine;
            RenderServer::get().paintThreads = 4;
            four = r.make();
        }
        shared += one.width * one.height >= 32 * 1024;
        ASSERT_EQ(one.width, four.width) << r.name;
        ASSERT_EQ(one.height, four.height) << r.name;
        EXPECT_TRUE(one.pixels == four.pixels) << r.name << " differs when painted on four threads";
    }
    EXPECT_GT(shared, 3) << "no picture big enough to be shared out: the check checks nothing";
}

} // namespace
