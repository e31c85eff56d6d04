/*
 * Checks how local and world poses convert through parents, and how rectangles are laid out from
 * anchors, pivot, size and offsets. Tests build small hierarchies, change a value and read the
 * derived positions directly, without stepping frames, so a change must show at once. The last
 * test repeats this on live objects and on templates, reading between changes so that a remembered
 * parent rect can't go stale unnoticed.
 */
#include <gtest/gtest.h>

#include "platform/core/Engine.h"
#include "platform/core/RectTransform.h"
#include "support/TestSupport.h"

using namespace game;

namespace {

class TransformTest : public test::EngineTest {};

void expectNear(Vec3 a, Vec3 b, float eps = 1e-3f) {
    EXPECT_NEAR(a.x, b.x, eps);
    EXPECT_NEAR(a.y, b.y, eps);
    EXPECT_NEAR(a.z, b.z, eps);
}

TEST_F(TransformTest, WorldLocalConversionsWithRotationScaleAndMirroring) {
    GameObject* p = GameObject::create("p");
    p->transform()->setLocalPosition({100, 50, 0});
    p->transform()->setLocalEulerZ(90);
    p->transform()->setLocalScale({2, 2, 1});
    GameObject* c = GameObject::create("c", p);
    c->transform()->setLocalPosition({10, 0, 0});
    // Scale comes first, then rotation, then translation: (10, 0) becomes (20, 0), turned by 90
    // degrees (0, 20), and added to (100, 50) gives (100, 70).
    expectNear(c->transform()->position(), {100, 70, 0});
    EXPECT_NEAR(c->transform()->eulerZ(), 90, 1e-3);
    expectNear(c->transform()->lossyScale(), {2, 2, 1});
    c->transform()->setPosition({80, 50, 0});
    // The inverse order: (80, 50) less the parent's position is (-20, 0), turned back by 90
    // degrees (0, 20), and halved by the scale (0, 10).
    expectNear(c->transform()->localPosition(), {0, 10, 0});
    expectNear(p->transform()->inverseTransformPoint(p->transform()->transformPoint({3, 4, 0})), {3, 4, 0});

    // Mirrored parent: positions flip, rotations compose as rotations, the map's handedness flips.
    p->transform()->setLocalEulerZ(0);
    p->transform()->setLocalScale({-1, 1, 1});
    c->transform()->setLocalPosition({10, 5, 0});
    // The parent's x scale of -1 turns (10, 5) into (-10, 5), which added to (100, 50) gives (90,
    // 55).
    expectNear(c->transform()->position(), {90, 55, 0});
    EXPECT_TRUE(c->transform()->mirrored());
    EXPECT_EQ(c->transform()->lossyScale().x, -1);
}

TEST_F(TransformTest, ReparentingKeepsWorldPoseOnRequest) {
    GameObject* a = GameObject::create("a");
    a->transform()->setLocalPosition({100, 0, 0});
    a->transform()->setLocalEulerZ(30);
    GameObject* b = GameObject::create("b");
    b->transform()->setLocalPosition({0, 100, 0});
    b->transform()->setLocalEulerZ(45);
    Vec3 before = b->transform()->position();
    b->setParent(a, true);
    expectNear(b->transform()->position(), before);
    EXPECT_NEAR(b->transform()->eulerZ(), 45, 1e-3);
    // Keeping the world angle of 45 under a parent at 30 left a local angle of 15, and that
    // becomes the world angle once the parent is gone.
    b->setParent(nullptr, false);
    EXPECT_NEAR(b->transform()->eulerZ(), 15, 1e-3) << "without keepWorld the local values stay";
    a->setParent(b);
    EXPECT_EQ(b->parent(), nullptr);
    // a is already a child of b, so this request is refused and b stays a root.
    b->setParent(a); // would make a loop
    EXPECT_EQ(b->parent(), nullptr);
}

TEST_F(TransformTest, RectLayoutAnchorsPivotAndStretch) {
    GameObject* canvas = GameObject::createRect("canvas");
    canvas->rectTransform()->setSizeDelta({1280, 720});
    GameObject* panel = GameObject::createRect("panel", canvas);
    auto* rt = panel->rectTransform();
    rt->setAnchors({1, 1}, {1, 1}); // top-right corner
    rt->setPivot({1, 1});
    rt->setSizeDelta({200, 100});
    rt->setAnchoredPosition({-10, -20});
    // The canvas is 1280 by 720 around its centre, so its top-right corner is (640, 360); the
    // anchored offset (-10, -20) moves the panel's pivot to (630, 340).
    expectNear(rt->localPosition(), {630, 340, 0});
    EXPECT_EQ(rt->rect(), (Rect{-200, -100, 200, 100}));

    GameObject* fill = GameObject::createRect("fill", panel);
    fill->rectTransform()->stretchToParent();
    fill->rectTransform()->setOffsetMin({10, 10});
    fill->rectTransform()->setOffsetMax({-10, -10});
    // The insets take 10 from every side, so 200 by 100 shrinks to 180 by 80. The centre stays the
    // panel's own, half a panel left of and below its top-right pivot.
    EXPECT_EQ(fill->rectTransform()->size(), (Vec2{180, 80}));
    expectNear(fill->transform()->position(), {640 - 10 - 100, 360 - 20 - 50, 0});
    rt->setSizeDelta({400, 100});
    EXPECT_EQ(fill->rectTransform()->size(), (Vec2{380, 80})) << "a stretched child follows its parent";
    EXPECT_TRUE(fill->rectTransform()->containsWorldPoint({640 - 10 - 200, 360 - 20 - 50}));
    EXPECT_FALSE(fill->rectTransform()->containsWorldPoint({0, 0}));
    rt->setLocalPosition({0, 0, 0});
    expectNear(rt->localPosition(), {0, 0, 0});
}

// Rects remember their parent's rect between questions: every change that moves it must show.
TEST_F(TransformTest, RectsFollowEveryChangeAboveThemAfterBeingAsked) {
    for (bool asTemplate : {false, true}) {
        // Rects created between the begin and end calls belong to a template, and the same changes
        // must reach them too.
        if (asTemplate) Engine::current().beginTemplateBuild();
        GameObject* root = GameObject::createRect("root");
        root->rectTransform()->setSizeDelta({1000, 600});
        GameObject* band = GameObject::createRect("band", root); // stretches over the root
        band->rectTransform()->stretchToParent();
        GameObject* dot = GameObject::createRect("dot", band);
        auto* d = dot->rectTransform();
        d->setAnchors({1, 0}, {1, 0}); // bottom-right corner of the band
        d->setSizeDelta({10, 10});
        GameObject* other = GameObject::createRect("other", root);
        other->rectTransform()->setSizeDelta({100, 50});
        if (asTemplate) Engine::current().endTemplateBuild();
        SCOPED_TRACE(asTemplate ? "template" : "live");

        expectNear(d->localPosition(), {500, -300, 0});
        root->rectTransform()->setSizeDelta({800, 400}); // two levels up, through a stretch
        expectNear(d->localPosition(), {400, -200, 0});
        root->rectTransform()->setPivot({0, 0}); // the band now starts at the root's corner
        // Checked in world space, because the dot's position relative to the band's centre hasn't
        // changed. The root now spans (0, 0) to (800, 400), so its bottom-right corner is (800,
        // 0).
        expectNear(d->position(), {800, 0, 0});
        band->rectTransform()->setPivot({1, 1});
        // With the band's origin at its top-right corner, the bottom-right corner lies straight
        // below it by the full height of 400.
        expectNear(d->localPosition(), {0, -400, 0});
        dot->setParent(other, false); // another parent, another size
        expectNear(d->localPosition(), {50, -25, 0});
        other->rectTransform()->setSizeDelta({60, 20});
        expectNear(d->localPosition(), {30, -10, 0});
        band->setParent(other, false); // a stretching rect moved: its size comes from the new parent
        EXPECT_EQ(band->rectTransform()->size(), (Vec2{60, 20}));
        GameObject* copy = instantiate(other, root, false);
        copy->rectTransform()->setSizeDelta({200, 100});
        // Half of the copy's 200 by 100 puts its bottom-right corner at (100, -50), so the copied
        // dot must follow the copy and not the rect it was copied from.
        expectNear(copy->find("dot")->transform()->localPosition(), {100, -50, 0});
        expectNear(d->localPosition(), {30, -10, 0}); // the original keeps its own
    }
}

} // namespace
