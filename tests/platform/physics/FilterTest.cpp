/*
 * Checks which colliders may touch, through the layer matrix and through ignored pairs of single
 * colliders. The falling tests drop boxes over a platform above the ground and tell from the
 * resting height whether the platform stopped them. The others read the layer tables and ignore
 * entries directly, including what remains after an engine is replaced or a collider destroyed.
 */
#include "PhysicsTestSupport.h"

using namespace game;
using namespace game::test;

namespace {

class FilterTest : public PhysicsTest {};

// Layers of these tests' own; the engine gives none of them a meaning.
constexpr int kPlatformLayer = 8;
constexpr int kPassesPlatformLayer = 9;
constexpr int kOtherLayer = 16;

float y(GameObject* go) { return go->transform()->position().y; }

TEST_F(FilterTest, LayerMatrixAndPairIgnoreLetABoxFallThroughOntoTheGround) {
    PhysicsLayers::Matrix m = PhysicsLayers::allCollide();
    // Only this pair is switched off, so boxes on either layer still collide with the ground's
    // layer.
    PhysicsLayers::setPair(m, kPlatformLayer, kPassesPlatformLayer, false);
    PhysicsLayers::setDefaultMatrix(m);
    ground();
    GameObject* platform = box("Platform", {0, 0}, {1000, 20});
    platform->setLayer(kPlatformLayer);

    GameObject* lands = dynamicBox("Lands", {-200, 100});
    GameObject* ignored = dynamicBox("IgnoresThePlatform", {0, 100});
    GameObject* otherLayer = dynamicBox("PassesThePlatform", {200, 100});
    otherLayer->setLayer(kPassesPlatformLayer);
    Physics2D::ignoreCollision(ignored->getComponent<Collider2D>(), platform->getComponent<Collider2D>());
    // Asked with the two colliders swapped: an ignored pair has no order.
    EXPECT_TRUE(Physics2D::getIgnoreCollision(platform->getComponent<Collider2D>(), ignored->getComponent<Collider2D>()));

    step(120);
    // Platform top 10, ground top -200; boxes are 40 high.
    EXPECT_NEAR(y(lands), 30, 2);
    // A box rests half its height above a surface: 10 + 20 = 30 on the platform, -200 + 20 = -180
    // on the ground.
    EXPECT_NEAR(y(ignored), -180, 2);
    EXPECT_NEAR(y(otherLayer), -180, 2);

    // Refilter at once: the resting box changes layer and drops through.
    lands->setLayer(kPassesPlatformLayer);
    // Nothing but the layer changed, so the contact that held the box must be dropped for it to
    // fall.
    step(90);
    EXPECT_NEAR(y(lands), -180, 2);
}

TEST_F(FilterTest, MatrixChangesAndUnignoreTakeEffectOnTheNextStep) {
    ground();
    GameObject* platform = box("Platform", {0, 0}, {1000, 20});
    platform->setLayer(kPlatformLayer);
    GameObject* a = dynamicBox("A", {-100, 100});
    GameObject* b = dynamicBox("B", {100, 100});
    b->setLayer(kOtherLayer);
    Collider2D* pc = platform->getComponent<Collider2D>();
    // Each box is let through by its own mechanism, A by the collider pair and B by the layers, so
    // one cannot cover for the other.
    Physics2D::ignoreCollision(a->getComponent<Collider2D>(), pc);
    Physics2D::ignoreLayerCollision(kPlatformLayer, kOtherLayer);
    EXPECT_TRUE(Physics2D::getIgnoreLayerCollision(kOtherLayer, kPlatformLayer));
    step(10); // still above the platform
    // Both are undone while the boxes are still in the air; once past the platform they could no
    // longer land on it.
    Physics2D::ignoreCollision(a->getComponent<Collider2D>(), pc, false);
    Physics2D::ignoreLayerCollision(kPlatformLayer, kOtherLayer, false);
    EXPECT_FALSE(Physics2D::getIgnoreCollision(a->getComponent<Collider2D>(), pc));
    step(120);
    EXPECT_NEAR(y(a), 30, 2) << "lands on the platform it no longer ignores";
    EXPECT_NEAR(y(b), 30, 2);
}

// The engine names no layer and lets every pair collide until the game says otherwise; the
// game's names and matrix are gone with its engine.
TEST_F(FilterTest, GameNamesAndDefaultMatrixLastForOneEngine) {
    // Run before any setup and again on a new engine, so the same blank state is demanded both
    // times.
    auto blank = [] {
        for (int i = 0; i < PhysicsLayers::Count; ++i) {
            EXPECT_TRUE(PhysicsLayers::layerToName(i).empty()) << i;
            EXPECT_EQ(PhysicsLayers::collisionMask(i), PhysicsLayers::allCollide()[size_t(i)]) << i;
        }
        EXPECT_EQ(PhysicsLayers::nameToLayer(""), -1) << "an unnamed layer is not found by the empty name";
    };
    blank();

    PhysicsLayers::Names names;
    names[size_t(kPlatformLayer)] = "Platform";
    names[size_t(kPassesPlatformLayer)] = "Ghost";
    PhysicsLayers::setNames(names);
    EXPECT_EQ(PhysicsLayers::nameToLayer("Ghost"), kPassesPlatformLayer);
    EXPECT_EQ(PhysicsLayers::layerToName(kPlatformLayer), "Platform");
    EXPECT_EQ(PhysicsLayers::nameToLayer("NoSuchLayer"), -1);
    // Count is one past the last layer, so it reads as unnamed instead of indexing beyond the
    // table.
    EXPECT_TRUE(PhysicsLayers::layerToName(PhysicsLayers::Count).empty());
    // An unknown name adds no bit: layers 8 and 9 give 256 + 512 = 768.
    EXPECT_EQ(PhysicsLayers::mask({"Platform", "NoSuchLayer", "Ghost"}),
              (1u << kPlatformLayer) | (1u << kPassesPlatformLayer));

    PhysicsLayers::Matrix m = PhysicsLayers::allCollide();
    PhysicsLayers::setPair(m, kPlatformLayer, kPassesPlatformLayer, false);
    PhysicsLayers::setDefaultMatrix(m);
    EXPECT_FALSE(PhysicsLayers::collides(kPassesPlatformLayer, kPlatformLayer)) << "both rows change";
    EXPECT_TRUE(PhysicsLayers::collides(kPlatformLayer, kPlatformLayer));
    // A layer outside the range collides with nothing, on either side of the pair.
    EXPECT_FALSE(PhysicsLayers::collides(-1, kPlatformLayer));
    EXPECT_FALSE(PhysicsLayers::collides(kPlatformLayer, PhysicsLayers::Count));
    PhysicsLayers::ignoreLayerCollision(kOtherLayer, kOtherLayer);
    EXPECT_FALSE(PhysicsLayers::collides(kOtherLayer, kOtherLayer));
    // Goes back to the matrix last given to setDefaultMatrix, not to allCollide: layer 16 meets
    // itself again, while 8 and 9 stay apart.
    PhysicsLayers::resetToDefaults();
    EXPECT_TRUE(PhysicsLayers::collides(kOtherLayer, kOtherLayer)) << "back to the default matrix";
    EXPECT_FALSE(PhysicsLayers::collides(kPlatformLayer, kPassesPlatformLayer));

    // The old engine must go first. Assigning the new one directly would construct it while the
    // old one still lives.
    engine.reset();
    engine = std::make_unique<Engine>(EngineConfig{});
    blank();
}

TEST_F(FilterTest, DestroyedColliderLeavesNoIgnoreEntryBehind) {
    GameObject* a = dynamicBox("A", {0, 0});
    GameObject* b = box("B", {0, -100}, {100, 20});
    Collider2D* ca = a->getComponent<Collider2D>();
    // ca outlives the pair, so an entry left behind could be matched later by another collider at
    // B's old address.
    Physics2D::ignoreCollision(ca, b->getComponent<Collider2D>());
    destroy(b);
    step();
    // A new collider that may reuse the memory must not inherit the ignore.
    GameObject* c = box("C", {0, -100}, {100, 20});
    EXPECT_FALSE(Physics2D::getIgnoreCollision(ca, c->getComponent<Collider2D>()));
}

} // namespace
