/*
 * Checks the layer names and the collision matrix that content::installLayers puts into
 * PhysicsLayers, the table shared by the tests here. The fixture installs them before each test
 * body runs. The first test looks names and numbers up in both directions, then compares some with
 * fixed literals. The second asks the matrix which pairs collide, then changes one pair and resets
 * it to see the installed matrix come back.
 */
#include <gtest/gtest.h>

#include "content/GameLayers.h"
#include "platform/physics/PhysicsLayers.h"
#include "support/TestSupport.h"
#include "util/GameLayers.h"

using namespace game;

namespace {

class GameLayersTest : public test::EngineTest {
protected:
    // GoogleTest builds a new fixture object for each test, so the layers are installed again
    // before each body.
    GameLayersTest() { content::installLayers(); }
};

TEST_F(GameLayersTest, NamesMatchTheNumbersTheFightUses) {
    struct Case {
        const char* name;
        int layer;
    } cases[] = {
        {"Default", GameLayers::Default},     {"Ignore Raycast", GameLayers::IgnoreRaycast},
        {"Ground", GameLayers::Ground},       {"UI", GameLayers::UI},
        {"Effect", GameLayers::Effect},       {"Pickup", GameLayers::Pickup},
        {"StickmanA", GameLayers::StickmanA}, {"ArrowA", GameLayers::ArrowA},
        {"ShieldA", GameLayers::ShieldA},     {"Item", GameLayers::Item},
        {"StuckArrow", GameLayers::StuckArrow}, {"Bomb", GameLayers::Bomb},
        {"StickmanB", GameLayers::StickmanB}, {"ArrowB", GameLayers::ArrowB},
        {"ShieldB", GameLayers::ShieldB},     {"Trigger", GameLayers::Trigger},
        {"Coin", GameLayers::Coin},           {"Guide", GameLayers::Guide},
    };
    // Looking up both ways also catches two names sharing a number: layerToName can return only
    // one of them, so the other row fails.
    for (auto& c : cases) {
        EXPECT_EQ(PhysicsLayers::nameToLayer(c.name), c.layer) << c.name;
        EXPECT_EQ(PhysicsLayers::layerToName(c.layer), c.name);
    }
    // The numbers the old table fixed, whatever the constants say.
    EXPECT_EQ(PhysicsLayers::nameToLayer("StickmanA"), 8);
    // Literals are needed here because the loop above would still pass if a constant and the
    // installed table were changed together.
    EXPECT_EQ(PhysicsLayers::nameToLayer("StickmanB"), 16);
    EXPECT_EQ(PhysicsLayers::nameToLayer("ArrowA"), 9);
    EXPECT_EQ(PhysicsLayers::nameToLayer("ArrowB"), 17);
    EXPECT_EQ(PhysicsLayers::nameToLayer("StuckArrow"), 13);
    EXPECT_EQ(PhysicsLayers::nameToLayer("UI"), 5);
    // An unknown name gives -1, which cannot be mistaken for a layer, since layers count from 0.
    EXPECT_EQ(PhysicsLayers::nameToLayer("NoSuchLayer"), -1);
    // Each slot must have a name, whether or not the rows above list it.
    for (int i = 0; i < PhysicsLayers::Count; ++i) EXPECT_FALSE(PhysicsLayers::layerToName(i).empty()) << i;
    // A mask has one bit per layer: layers 8 and 17 give 256 + 131072 = 131328.
    EXPECT_EQ(PhysicsLayers::mask({"StickmanA", "ArrowB"}), (1u << 8) | (1u << 17));
}

TEST_F(GameLayersTest, ArrowsStayOffTheirOwnSideAndStuckOnesTouchNothing) {
    EXPECT_FALSE(PhysicsLayers::collides(GameLayers::ArrowA, GameLayers::StickmanA));
    EXPECT_TRUE(PhysicsLayers::collides(GameLayers::ArrowA, GameLayers::StickmanB));
    EXPECT_TRUE(PhysicsLayers::collides(GameLayers::ArrowB, GameLayers::StickmanA));
    EXPECT_FALSE(PhysicsLayers::collides(GameLayers::ArrowB, GameLayers::StickmanB));
    EXPECT_FALSE(PhysicsLayers::collides(GameLayers::ArrowA, GameLayers::ArrowB));
    // The loop also reaches StuckArrow itself, so two stuck arrows must not collide with each
    // other either.
    for (int i = 0; i < PhysicsLayers::Count; ++i)
        EXPECT_FALSE(PhysicsLayers::collides(GameLayers::StuckArrow, i)) << i;
    // A bomb is the player's: their arrows set it off, the enemies' pass through it.
    EXPECT_TRUE(PhysicsLayers::collides(GameLayers::Bomb, GameLayers::ArrowA));
    EXPECT_FALSE(PhysicsLayers::collides(GameLayers::Bomb, GameLayers::ArrowB));
    // The matrix is what the engine returns to after a test changes it.
    PhysicsLayers::ignoreLayerCollision(GameLayers::ArrowA, GameLayers::StickmanB);
    // The pair changed above is one that collides in the installed matrix, so the reset has to
    // switch it back on.
    PhysicsLayers::resetToDefaults();
    EXPECT_TRUE(PhysicsLayers::collides(GameLayers::ArrowA, GameLayers::StickmanB));
}

} // namespace
