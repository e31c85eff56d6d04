/*
 * Checks the searches over parents, children and colliders on small hierarchies, and the angle,
 * sign, text and colour helpers on tables of values. The searches work on live objects and so run
 * on the engine fixture, while the value helpers are plain tests that build no objects.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "platform/core/Engine.h"
#include "platform/log/Log.h"
#include "platform/physics/Physics.h"
#include "support/TestSupport.h"
#include "util/Helpers.h"
#include "util/SceneGraph.h"

using namespace game;
using namespace game::test;

namespace {

class HelpersTest : public EngineTest {};

// Carries no data: its presence on an object is what the ancestor searches look for.
class Marker : public Component {
    GAME_COMPONENT(Marker)
};

TEST_F(HelpersTest, ChildrenComeBreadthFirstWithoutTheObjectItself) {
    GameObject* root = GameObject::create("root");
    GameObject* a = GameObject::create("a", root);
    GameObject* b = GameObject::create("b", root);
    GameObject* a1 = GameObject::create("a1", a);
    GameObject* b1 = GameObject::create("b1", b);
    GameObject* a1x = GameObject::create("a1x", a1);
    b->setActive(false); // inactive children are still children
    // Both children come before any grandchild; a depth-first walk would give a, a1, a1x, b, b1.
    EXPECT_EQ(SceneGraph::getAllChildren(root), (std::vector<GameObject*>{a, b, a1, b1, a1x}));
    EXPECT_TRUE(SceneGraph::getAllChildren(a1x).empty());
}

TEST_F(HelpersTest, ParentWalksStopAtTheRootOrTheMarkedAncestor) {
    GameObject* root = GameObject::create("root");
    GameObject* mid = GameObject::create("mid", root);
    GameObject* leaf = GameObject::create("leaf", mid);
    Transform* r = root->transform();
    Transform* m = mid->transform();
    Transform* l = leaf->transform();

    EXPECT_EQ(SceneGraph::getParent<Marker>(r), r) << "a root has no ancestor to find";
    EXPECT_EQ(SceneGraph::getParent<Marker>(l), l) << "no ancestor carries a marker";
    // The markers go on one at a time, root, leaf, then mid, and the expectations depend on that
    // order.
    root->addComponent<Marker>();
    EXPECT_EQ(SceneGraph::getParent<Marker>(l), r);
    leaf->addComponent<Marker>();
    EXPECT_EQ(SceneGraph::getParent<Marker>(l), r) << "the transform itself is not a strict ancestor";

    EXPECT_EQ(SceneGraph::getParents(l), (std::vector<Transform*>{l, m, r}));
    mid->addComponent<Marker>();
    // Unlike getParent, this list includes the starting transform and may end there: m is marked,
    // so r is not reached.
    EXPECT_EQ(SceneGraph::getParents<Marker>(m), (std::vector<Transform*>{m}));
    EXPECT_EQ(SceneGraph::getParents<Rigidbody2D>(l), (std::vector<Transform*>{l, m, r}));
}

TEST_F(HelpersTest, CollidersOfAListInOrderWithTheEnabledFilter) {
    GameObject* a = GameObject::create("a");
    GameObject* b = GameObject::create("b");
    auto* a1 = a->addComponent<BoxCollider2D>();
    auto* a2 = a->addComponent<CircleCollider2D>();
    auto* b1 = b->addComponent<CapsuleCollider2D>();
    a2->setEnabled(false);
    // The order of the list comes first, so b1 leads, then the order in which each object got its
    // colliders.
    EXPECT_EQ(SceneGraph::getAllCollider2D({b, a}, false), (std::vector<Collider2D*>{b1, a1, a2}));
    EXPECT_EQ(SceneGraph::getAllCollider2D({b, a}, true), (std::vector<Collider2D*>{b1, a1}));
}

TEST(MathAndTextHelpersTest, AnglesAndSigns) {
    struct Case {
        float param, origin, offset;
    };
    // The offset is param minus origin, wrapped to run from -180 up to but not including 180. So
    // 10 - 350 = -340 becomes 20, 540 becomes 180 and then -180, and -725 becomes -5 after two
    // turns.
    for (Case c : {Case{10, 350, 20},
                   {180, 0, -180},
                   {350, 10, -20},
                   {-180, 0, -180},
                   {0, 0, 0},
                   {540, 0, -180},
                   {-725, 0, -5},
                   {179, 0, 179}})
        EXPECT_FLOAT_EQ(Helpers::offsetOfAngle(c.param, c.origin), c.offset)
            << c.param << " from " << c.origin;

    struct Dir {
        Vec2 v;
        float angle;
    };
    // The last direction lies a hair below the x axis. Adding 360 to its tiny negative angle
    // rounds to exactly 360 in a float, which is outside the range, so the result has to be 0.
    for (Dir d :
         {Dir{{1, 0}, 0}, {{0, 1}, 90}, {{-1, 0}, 180}, {{0, -1}, 270}, {{1, -1}, 315}, {{1, -1e-9f}, 0}}) {
        float a = Helpers::vector2ToAngle(d.v);
        EXPECT_NEAR(a, d.angle, 1e-3f) << d.v.x << "," << d.v.y;
        EXPECT_TRUE(a >= 0 && a < 360);
    }
    // The second argument is added to the direction's angle, 90 + 30 = 120, and the vector's
    // length plays no part.
    EXPECT_NEAR(Helpers::vector2toQuaternion({0, 2}, 30).eulerZ(), 120, 1e-3f);
    EXPECT_NEAR(Helpers::vector2toQuaternion({-1, -1}, 0).eulerZ(), 225, 1e-3f);

    EXPECT_EQ(Helpers::sign(-0.01f), -1);
    EXPECT_EQ(Helpers::sign(0), 1);
    EXPECT_EQ(Helpers::sign(3), 1);

    EXPECT_TRUE(Helpers::contains("b", {"a", "b"}));
    EXPECT_FALSE(Helpers::contains("B", {"a", "b"}));
    EXPECT_FALSE(Helpers::contains("", {}));
}

TEST(MathAndTextHelpersTest, ParseColorReadsSixAndEightDigitsAndFallsBackToWhite) {
    struct Case {
        const char* text;
        uint8_t r, g, b, a;
    };
    // Six digits get alpha 255, and eight carry it last: 8F is 143. Either prefix and either
    // letter case are accepted; a wrong digit count or a non-hex letter gives white.
    for (Case c : {Case{"FF0000FF", 255, 0, 0, 255},
                   {"#FF0000", 255, 0, 0, 255},
                   {"0x00ff80", 0, 255, 128, 255},
                   {"FFFFFF8F", 255, 255, 255, 143},
                   {"#1a2B3c4D", 0x1a, 0x2b, 0x3c, 0x4d},
                   {"fffff", 255, 255, 255, 255},
                   {"", 255, 255, 255, 255},
                   {"#FF00", 255, 255, 255, 255},
                   {"GG0000", 255, 255, 255, 255}}) {
        Color col = Helpers::parseColor(c.text);
        EXPECT_EQ(col, Color::rgba8(c.r, c.g, c.b, c.a)) << c.text;
    }
    LogCapture log;
    // Six characters long, so it is the Z that fails and not the length.
    Helpers::parseColor("12345Z");
    EXPECT_TRUE(log.contains("12345Z")) << "bad digits are logged";
}

} // namespace
