/*
 * Checks which pairs of colliders the physics world lets touch, by dropping boxes and reading
 * where they come to rest. Contact can be switched off in two ways, by the layer matrix or by an
 * ignore entry for one pair of colliders, and the tests cover both, together with changes made
 * while the world is running. The layer matrix is shared state that outlives a test, so the
 * fixture resets it before and after each one.
 */
#include "PhysicsTestSupport.h"

using namespace game;
using namespace game::test;

namespace {

class FilterTest : public PhysicsTest {};

// Height of the object's centre, so a 40-high box at rest reads 20 more than the top of whatever
// carries it.
float y(GameObject* go) { return go->transform()->position().y; }

TEST_F(FilterTest, LayerMatrixAndPairIgnoreLetABoxFallThroughOntoTheGround) {
    ground();
    GameObject* platform = box("Platform", {0, 0}, {1000, 20});
    platform->setLayer(PhysicsLayers::StickmanA);

    GameObject* lands = dynamicBox("Lands", {-200, 100});
    GameObject* ignored = dynamicBox("IgnoresThePlatform", {0, 100});
    GameObject* otherLayer = dynamicBox("ArrowLayer", {200, 100});
    otherLayer->setLayer(PhysicsLayers::ArrowA);
    Physics2D::ignoreCollision(ignored->getComponent<Collider2D>(), platform->getComponent<Collider2D>());
    // The pair is asked for in the opposite order to the one it was set in: an ignore entry has no
    // direction.
    EXPECT_TRUE(Physics2D::getIgnoreCollision(platform->getComponent<Collider2D>(), ignored->getComponent<Collider2D>()));

    // Falling from 100 to -180 under a gravity of 400 takes sqrt(2 * 280 / 400) = 1.18 s, about 71
    // steps of 1/60 s, which leaves the rest for settling.
    step(120);
    // Platform top 10, ground top -200; boxes are 40 high.
    EXPECT_NEAR(y(lands), 30, 2);
    EXPECT_NEAR(y(ignored), -180, 2);
    EXPECT_NEAR(y(otherLayer), -180, 2);

    // Refilter at once: the resting box changes layer and drops through.
    lands->setLayer(PhysicsLayers::ArrowA);
    step(90);
    EXPECT_NEAR(y(lands), -180, 2);
}

TEST_F(FilterTest, MatrixChangesAndUnignoreTakeEffectOnTheNextStep) {
    ground();
    GameObject* platform = box("Platform", {0, 0}, {1000, 20});
    platform->setLayer(PhysicsLayers::UI);
    GameObject* a = dynamicBox("A", {-100, 100});
    GameObject* b = dynamicBox("B", {100, 100});
    b->setLayer(PhysicsLayers::StickmanB);
    Collider2D* pc = platform->getComponent<Collider2D>();
    Physics2D::ignoreCollision(a->getComponent<Collider2D>(), pc);
    Physics2D::ignoreLayerCollision(PhysicsLayers::UI, PhysicsLayers::StickmanB);
    EXPECT_TRUE(Physics2D::getIgnoreLayerCollision(PhysicsLayers::StickmanB, PhysicsLayers::UI));
    // Ten steps drop the boxes by only about 6 units, so both ignores are lifted well before the
    // first contact.
    step(10); // still above the platform
    Physics2D::ignoreCollision(a->getComponent<Collider2D>(), pc, false);
    Physics2D::ignoreLayerCollision(PhysicsLayers::UI, PhysicsLayers::StickmanB, false);
    EXPECT_FALSE(Physics2D::getIgnoreCollision(a->getComponent<Collider2D>(), pc));
    step(120);
    EXPECT_NEAR(y(a), 30, 2) << "lands on the platform it no longer ignores";
    EXPECT_NEAR(y(b), 30, 2);
}

TEST_F(FilterTest, LayerTableNamesTheGameLayersAndKeepsArrowsOffTheirOwnSide) {
    struct Case {
        const char* name;
        int layer;
    } cases[] = {{"StickmanA", 8}, {"StickmanB", 16}, {"ArrowA", 9}, {"ArrowB", 17}, {"StuckArrow", 13}, {"UI", 5}};
    // Looks each layer up both ways, so a name and its number must agree in both directions.
    for (auto& c : cases) {
        EXPECT_EQ(PhysicsLayers::nameToLayer(c.name), c.layer) << c.name;
        EXPECT_EQ(PhysicsLayers::layerToName(c.layer), c.name);
    }
    EXPECT_EQ(PhysicsLayers::nameToLayer("NoSuchLayer"), -1);
    for (int i = 0; i < PhysicsLayers::Count; ++i) EXPECT_FALSE(PhysicsLayers::layerToName(i).empty()) << i;
    EXPECT_FALSE(PhysicsLayers::collides(PhysicsLayers::ArrowA, PhysicsLayers::StickmanA));
    EXPECT_TRUE(PhysicsLayers::collides(PhysicsLayers::ArrowA, PhysicsLayers::StickmanB));
    EXPECT_TRUE(PhysicsLayers::collides(PhysicsLayers::ArrowB, PhysicsLayers::StickmanA));
    EXPECT_FALSE(PhysicsLayers::collides(PhysicsLayers::ArrowB, PhysicsLayers::StickmanB));
    EXPECT_FALSE(PhysicsLayers::collides(PhysicsLayers::ArrowA, PhysicsLayers::ArrowB));
    for (int i = 0; i < PhysicsLayers::Count; ++i) EXPECT_FALSE(PhysicsLayers::collides(PhysicsLayers::StuckArrow, i)) << i;
    EXPECT_EQ(PhysicsLayers::mask({"StickmanA", "ArrowB"}), (1u << 8) | (1u << 17));
}

TEST_F(FilterTest, DestroyedColliderLeavesNoIgnoreEntryBehind) {
    GameObject* a = dynamicBox("A", {0, 0});
    GameObject* b = box("B", {0, -100}, {100, 20});
    // Only A's collider is kept in a variable, because A outlives the destroy below; a saved
    // pointer to B's collider would dangle after it.
    Collider2D* ca = a->getComponent<Collider2D>();
    Physics2D::ignoreCollision(ca, b->getComponent<Collider2D>());
    destroy(b);
    step();
    // A new collider that may reuse the memory must not inherit the ignore.
    GameObject* c = box("C", {0, -100}, {100, 20});
    EXPECT_FALSE(Physics2D::getIgnoreCollision(ca, c->getComponent<Collider2D>()));
}

} // namespace
