/*
 * Checks raycasts and overlap queries: what they hit, in which order, and how layers, triggers,
 * body state and transforms change the answer. The tests place colliders at round coordinates so
 * that hit points follow from simple sums, then compare names or positions. None of them steps the
 * world itself, so a collider has to be visible to queries as soon as it is added, moved or
 * resized. raycast and raycastAll return hits that carry the collider, while the overlap calls
 * return colliders directly.
 */
#include <algorithm>

#include "PhysicsTestSupport.h"

using namespace game;
using namespace game::test;

namespace {

class QueryTest : public PhysicsTest {};

// Any layers but the engine's IgnoreRaycast do.
constexpr int kMaskedLayer = 17;
constexpr int kPickupLayer = 7;

// Keeps the order of the hits, so comparing the result with a list checks the sorting too.
std::vector<std::string> names(const std::vector<RaycastHit2D>& hits) {
    std::vector<std::string> out;
    for (auto& h : hits) out.push_back(h.collider->name());
    return out;
}

TEST_F(QueryTest, RaycastReturnsEveryHitNearestFirst) {
    // Made far-to-near so the order cannot come from creation order.
    box("Far", {500, 0}, {100, 100});
    box("Middle", {300, 0}, {100, 100});
    GameObject* nearBox = box("Near", {100, 0}, {100, 100});
    // Spans y from 250 to 350, so a ray along y = 0 misses it.
    box("OffLine", {300, 300}, {100, 100});

    auto hits = Physics2D::raycastAll({-100, 0}, {1, 0}, 1000);
    // An ASSERT because the loop below uses hits.size() to index the three expected values.
    ASSERT_EQ(names(hits), (std::vector<std::string>{"Near", "Middle", "Far"}));
    // The left faces: each centre less half the width of 100.
    float expectX[] = {50, 250, 450};
    for (size_t i = 0; i < hits.size(); ++i) {
        EXPECT_NEAR(hits[i].point.x, expectX[i], 0.5f);
        EXPECT_NEAR(hits[i].point.y, 0, 0.5f);
        EXPECT_NEAR(hits[i].normal.x, -1, 1e-3f);
        // The ray starts at x = -100, which adds 100 to each face: the first is 150 away, a
        // fraction of 0.15 along the 1000 units.
        EXPECT_NEAR(hits[i].distance, expectX[i] + 100, 0.5f);
        EXPECT_NEAR(hits[i].fraction, (expectX[i] + 100) / 1000, 1e-3f);
    }
    EXPECT_EQ(hits[0].transform(), nearBox->transform());

    // 400 units end at x = 300, past the face of Middle at 250 but short of Far at 450.
    EXPECT_EQ(names(Physics2D::raycastAll({-100, 0}, {1, 0}, 400)), (std::vector<std::string>{"Near", "Middle"}));
    // Cast from the other side without a length, which reverses the order.
    EXPECT_EQ(names(Physics2D::raycastAll({600, 0}, {-1, 0})), (std::vector<std::string>{"Far", "Middle", "Near"}));
    EXPECT_TRUE(Physics2D::raycastAll({-100, 0}, {0, 0}, 100).empty()) << "no direction, no hits";
    EXPECT_EQ(Physics2D::raycast({-100, 0}, {1, 0}).collider->name(), "Near");
}

TEST_F(QueryTest, RaycastFiltersByLayerTriggerAndStartsInsideColliders) {
    GameObject* a = box("A", {100, 0}, {100, 100});
    GameObject* b = box("B", {300, 0}, {100, 100});
    GameObject* t = box("Trigger", {500, 0}, {100, 100});
    t->getComponent<Collider2D>()->setIsTrigger(true);
    b->setLayer(kMaskedLayer);
    a->setLayer(PhysicsLayers::IgnoreRaycast);

    // The default mask leaves out "Ignore Raycast".
    EXPECT_EQ(names(Physics2D::raycastAll({-100, 0}, {1, 0}, 1000)), (std::vector<std::string>{"B", "Trigger"}));
    // An explicit mask replaces the default one, so only the bit for B's layer counts.
    EXPECT_EQ(names(Physics2D::raycastAll({-100, 0}, {1, 0}, 1000, 1u << kMaskedLayer)),
              (std::vector<std::string>{"B"}));
    // With AllLayers even A is hit, so the trigger is missing from the result because of this
    // switch and not because of the mask.
    world().queriesHitTriggers = false;
    EXPECT_EQ(names(Physics2D::raycastAll({-100, 0}, {1, 0}, 1000, Physics2D::AllLayers)),
              (std::vector<std::string>{"A", "B"}));
    // Turned back on because the query below expects the trigger again.
    world().queriesHitTriggers = true;

    // Starts at the centre of B. The collider around the origin is reported first, with fraction 0
    // and the origin as its point; A lies behind and is not hit.
    auto inside = Physics2D::raycastAll({300, 0}, {1, 0}, 1000, Physics2D::AllLayers);
    ASSERT_EQ(names(inside), (std::vector<std::string>{"B", "Trigger"}));
    EXPECT_EQ(inside[0].fraction, 0.f);
    EXPECT_EQ(inside[0].point, (Vec2{300, 0}));
}

TEST_F(QueryTest, RaycastSeesCirclesAndCapsuleEnds) {
    GameObject* c = GameObject::create("Circle");
    c->transform()->setPosition({200, 0, 0});
    c->addComponent<CircleCollider2D>()->setRadius(30);
    GameObject* cap = GameObject::create("Capsule");
    cap->transform()->setPosition({0, 300, 0});
    auto* cc = cap->addComponent<CapsuleCollider2D>();
    cc->setSize({40, 200});
    // Meets the circle at 200 - 30 = 170. The capsule covers y from about 200 to 400, so this ray
    // passes below it.
    auto hits = Physics2D::raycastAll({0, 0}, {1, 0}, 1000);
    ASSERT_EQ(hits.size(), 1u);
    EXPECT_NEAR(hits[0].point.x, 170, 0.5f);
    // Straight up into the rounded lower end: the true tip is at 300 - 100, and the eight-point
    // polygon flattens each end by r * (1 - cos 30) = 2.68 units.
    auto up = Physics2D::raycast({0, 0}, {0, 1}, 1000);
    ASSERT_TRUE(up);
    EXPECT_EQ(up.collider, cc);
    EXPECT_NEAR(up.point.y, 202.68f, 0.1f);
    // Half the width of 40 puts the side at x = -20.
    auto side = Physics2D::raycast({-100, 300}, {1, 0}, 1000);
    EXPECT_NEAR(side.point.x, -20, 0.1f) << "the straight sides are exact";
}

TEST_F(QueryTest, CircleOverlapReturnsEveryColliderItTouches) {
    GameObject* circle = GameObject::create("Circle");
    circle->transform()->setPosition({150, 0, 0});
    circle->addComponent<CircleCollider2D>()->setRadius(60); // reaches x = 90
    GameObject* cap = GameObject::create("Capsule");
    cap->transform()->setPosition({-120, 0, 0});
    cap->addComponent<CapsuleCollider2D>()->setSize({50, 100}); // reaches x = -95
    // Its lower edge is at y = 225, well outside the radius of 100.
    box("Far", {0, 250}, {50, 50});
    GameObject* body = dynamicBox("Body", {0, 0});
    // Reaches up to y = -70, so the circle touches it although part of it lies outside.
    GameObject* trig = box("Trigger", {0, -90}, {40, 40});
    trig->getComponent<Collider2D>()->setIsTrigger(true);
    trig->setLayer(kPickupLayer);

    auto found = Physics2D::overlapCircleAll({0, 0}, 100);
    std::vector<std::string> got;
    for (auto* c : found) got.push_back(c->name());
    // Sorted because the check is about which colliders are found, not in what order.
    std::sort(got.begin(), got.end());
    EXPECT_EQ(got, (std::vector<std::string>{"Body", "Capsule", "Circle", "Trigger"}));

    auto pickups = Physics2D::overlapCircleAll({0, 0}, 100, 1u << kPickupLayer);
    ASSERT_EQ(pickups.size(), 1u);
    EXPECT_EQ(pickups[0]->name(), "Trigger");
    EXPECT_TRUE(Physics2D::overlapCircleAll({0, 600}, 50).empty());
    EXPECT_EQ(Physics2D::overlapPoint({150, 10}), circle->getComponent<Collider2D>());
    EXPECT_EQ(Physics2D::overlapPoint({1000, 1000}), nullptr);
    // Out of the simulation means out of the queries too.
    body->getComponent<Rigidbody2D>()->setSimulated(false);
    // The other colliders are still found, so the loop does have names to compare.
    for (auto* c : Physics2D::overlapCircleAll({0, 0}, 100)) EXPECT_NE(c->name(), "Body");
}

TEST_F(QueryTest, CollidersFollowTheirRectWhenAsked) {
    GameObject* go = GameObject::createRect("Panel");
    auto* rt = go->rectTransform();
    rt->setSizeDelta({100, 60});
    auto* boxC = go->addComponent<BoxCollider2D>();
    // From here on the box takes its size from the rect without further calls; the second
    // setSizeDelta below relies on it.
    boxC->setAutoFitRect(true);
    EXPECT_EQ(boxC->size(), (Vec2{100, 60}));
    // The box is centred on x = 0, so a width of 100 puts its left face at -50, and 300 puts it at
    // -150.
    EXPECT_NEAR(Physics2D::raycast({-500, 0}, {1, 0}).point.x, -50, 0.5f);
    rt->setSizeDelta({300, 60});
    EXPECT_EQ(boxC->size(), (Vec2{300, 60}));
    EXPECT_NEAR(Physics2D::raycast({-500, 0}, {1, 0}).point.x, -150, 0.5f);

    GameObject* c = GameObject::createRect("Round");
    c->rectTransform()->setSizeDelta({100, 60});
    auto* circle = c->addComponent<CircleCollider2D>();
    // Fits once. The radius is half the shorter side: 60 / 2 = 30.
    circle->fitToRect();
    EXPECT_EQ(circle->radius(), 30);
    auto* cap = c->addComponent<CapsuleCollider2D>();
    cap->fitToRect();
    // The capsule lies along the longer side of the rect, here the width of 100.
    EXPECT_EQ(cap->direction(), CapsuleDirection2D::Horizontal);
    c->rectTransform()->setSizeDelta({60, 100});
    // Called again because auto fit was not turned on here, unlike for the box above.
    cap->fitToRect();
    EXPECT_EQ(cap->direction(), CapsuleDirection2D::Vertical);
}

TEST_F(QueryTest, MirroredParentMirrorsChildColliderOffsets) {
    GameObject* parent = GameObject::create("Figure");
    // A scale of -1 in x turns the child's offset of 100 into -100 in the world, so the box spans
    // x from -110 to -90.
    parent->transform()->setLocalScale({-1, 1, 1});
    GameObject* limb = GameObject::create("Limb", parent);
    auto* c = limb->addComponent<BoxCollider2D>();
    c->setSize({20, 20});
    c->setOffset({100, 0});
    auto hit = Physics2D::raycast({100, 200}, {0, -1});
    EXPECT_FALSE(hit) << "nothing on the unmirrored side";
    hit = Physics2D::raycast({-100, 200}, {0, -1});
    // Stops here on a miss, since the lines below read the hit's collider and point.
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit.collider, c);
    // Cast from above, the ray meets the top face, half the height of 20 over y = 0.
    EXPECT_NEAR(hit.point.y, 10, 0.5f);
}

} // namespace
