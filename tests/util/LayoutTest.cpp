/*
 * Exercises the layout, touch and drag components on real rects, with expected numbers worked out
 * by hand. Tests build rects through the fixture, change a size or position, and check the result
 * either at once, where the component reacts inside the setter, or after a step, where it works
 * per frame. Input tests turn world points into screen points through a camera and play a scripted
 * swipe. Screen size and density are shared state that several tests change, so the fixture sets
 * them before and after each test.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/core/Screen.h"
#include "platform/input/ScriptedInput.h"
#include "platform/log/Log.h"
#include "platform/physics/Physics.h"
#include "platform/render/Camera.h"
#include "platform/render/Canvas.h"
#include "platform/ui/EventSystem.h"
#include "support/TestSupport.h"
#include "util/BoxColliderFitter.h"
#include "util/CanvasWorldSpaceScaler.h"
#include "util/Draggable.h"
#include "util/RectTransformDimensionsCallback.h"
#include "util/RectTransformResizeByAds.h"
#include "util/RectTransformTouch.h"
#include "util/TemplatePlaceholder.h"
#include "util/UpdateDragThreshold.h"

using namespace game;
using namespace game::test;

namespace {

class LayoutTest : public EngineTest {
protected:
    // Screen outlives a test, so the destructor puts back the same values and a density set in one
    // test does not leak into the next.
    LayoutTest() { Screen::set(1280, 720, 160); }
    ~LayoutTest() override { Screen::set(1280, 720, 160); }

    // The rects made here are not stretched, so the size delta is the rect's own size.
    static GameObject* rect(const std::string& name, Vec2 size, GameObject* parent = nullptr,
                            Vec2 pivot = {0.5f, 0.5f}) {
        GameObject* go = GameObject::createRect(name, parent);
        go->rectTransform()->setPivot(pivot);
        go->rectTransform()->setSizeDelta(size);
        return go;
    }
    // The main camera over the 1280 x 720 screen: world (0, 0) is the screen's centre.
    static Camera* camera() { return GameObject::create("Main Camera")->addComponent<Camera>(); }
};

TEST_F(LayoutTest, CollidersFitTheirRectAndFollowItsSize) {
    // Pivot at the bottom-left corner, so the rect's centre is away from the object's origin.
    GameObject* box = rect("Box", {100, 60}, nullptr, {0, 0});
    auto* boxFit = box->addComponent<BoxColliderFitter>();
    auto* b = box->getComponent<BoxCollider2D>();
    ASSERT_NE(b, nullptr) << "added when missing";
    EXPECT_EQ(boxFit->boxCollider.get(), b);
    // The pivot is at (0, 0), so the centre sits half the size away: (100 / 2, 60 / 2).
    EXPECT_EQ(b->offset(), (Vec2{50, 30}));
    EXPECT_EQ(b->size(), (Vec2{100, 60}));

    GameObject* pill = rect("Pill", {100, 60});
    auto* own = pill->addComponent<CapsuleCollider2D>();
    pill->addComponent<CapsuleColliderFitter>();
    EXPECT_EQ(pill->getComponents<CapsuleCollider2D>().size(), 1u) << "an existing collider is used";
    // The capsule lies along the longer side, horizontal for 100 x 60 and vertical once the rect
    // becomes 60 x 100.
    EXPECT_EQ(own->direction(), CapsuleDirection2D::Horizontal);
    EXPECT_EQ(own->size(), (Vec2{100, 60}));

    GameObject* ball = rect("Ball", {100, 60});
    ball->addComponent<CircleColliderFitter>();
    auto* c = ball->getComponent<CircleCollider2D>();
    // The radius is half the shorter side, 60 / 2, so the circle stays inside the rect.
    EXPECT_FLOAT_EQ(c->radius(), 30);
    EXPECT_EQ(c->offset(), (Vec2{0, 0}));

    // Resizing refits all three.
    box->rectTransform()->setSizeDelta({40, 200});
    pill->rectTransform()->setSizeDelta({60, 100});
    ball->rectTransform()->setSizeDelta({80, 200});
    // No step comes after the resizes: the colliders are refitted during setSizeDelta.
    EXPECT_EQ(b->offset(), (Vec2{20, 100}));
    EXPECT_EQ(b->size(), (Vec2{40, 200}));
    EXPECT_EQ(own->direction(), CapsuleDirection2D::Vertical);
    EXPECT_EQ(own->size(), (Vec2{60, 100}));
    EXPECT_FLOAT_EQ(c->radius(), 40);

    LogCapture log;
    GameObject::create("Plain")->addComponent<BoxColliderFitter>();
    EXPECT_TRUE(log.contains("Plain")) << "no rect to fit is logged";
}

TEST_F(LayoutTest, BannerHeightByScreenSizeAndTheTopOffsetItLeaves) {
    struct Case {
        int height;
        float dpi, pixels;
    };
    // The height in density-independent units, height * 160 / dpi, picks the banner: 32 units up
    // to 400, 50 up to 720 and 90 above, then scaled back by dpi / 160. For 1920 px at 480 dpi
    // that is 640 units, so 50 * 3 = 150 px; 721 px at 160 dpi is just over the limit and gives
    // 90.
    for (Case c : {Case{1920, 480, 150},
                   {800, 320, 64},
                   {720, 160, 50},
                   {721, 160, 90},
                   {2560, 320, 180},
                   {600, 240, 48}}) {
        Screen::set(1080, c.height, c.dpi);
        EXPECT_FLOAT_EQ(RectTransformResizeByAds::GetBannerAdsPixelHeight(), c.pixels)
            << c.height << " px at " << c.dpi;
    }

    // The same screen as the first row, so the banner is 150 px of 1920.
    Screen::set(1080, 1920, 480);
    GameObject* canvasGo = GameObject::createRect("Canvas");
    auto* canvas = canvasGo->addComponent<Canvas>();
    // Brings the canvas rect up to date with the new screen before the panel is stretched over it.
    canvas->refresh();
    GameObject* panel = GameObject::createRect("Panel", canvasGo);
    panel->rectTransform()->stretchToParent();
    panel->addComponent<RectTransformResizeByAds>();
    step();
    float h = canvasGo->rectTransform()->rect().height;
    ASSERT_GT(h, 0);
    // Banner pixels become canvas units through the ratio h / 1920. The top offset is negative
    // because it pulls the upper edge down, away from the parent's.
    EXPECT_NEAR(panel->rectTransform()->offsetMax().y, -h * 150 / 1920, 1e-3f);
    EXPECT_NEAR(panel->rectTransform()->rect().height, h - h * 150 / 1920, 1e-2f);
}

TEST_F(LayoutTest, TouchAreaReportsPressesAndClicksInsideItsRect) {
    Camera* cam = camera();
    GameObject* area = rect("Area", {200, 100});
    area->rectTransform()->setAnchoredPosition({300, 0});
    auto* touch = area->addComponent<RectTransformTouch>();
    int downs = 0, clicks = 0;
    touch->onTouchDown += [&] { ++downs; };
    touch->onClicked += [&] { ++clicks; };
    step();
    // The area spans x 200 to 400 and y -50 to 50 in the world, so the first two points are inside
    // and the origin is outside.
    Vec2 in1 = cam->worldToScreen({300, 0}), in2 = cam->worldToScreen({350, 30}),
         out = cam->worldToScreen({0, 0});
    struct Case {
        const char* what;
        Vec2 from, to;
        int pointer;
        int downs, clicks;
    };
    // A press counts where it begins and a click where it is released, independently of each
    // other: a swipe from outside to inside gives no press but still one click.
    for (Case c : {Case{"inside to inside", in1, in2, ScriptedInput::Mouse, 1, 1},
                   {"inside to outside", in1, out, ScriptedInput::Mouse, 1, 0},
                   {"outside to inside", out, in2, ScriptedInput::Mouse, 0, 1},
                   {"outside to outside", out, out, ScriptedInput::Mouse, 0, 0},
                   {"a finger inside to outside", in2, out, 0, 1, 0},
                   {"a finger inside to inside", in2, in1, 0, 1, 1}}) {
        downs = clicks = 0;
        ScriptedInput s;
        s.swipe(c.from, c.to, 5, c.pointer);
        play(s);
        EXPECT_EQ(downs, c.downs) << c.what;
        EXPECT_EQ(clicks, c.clicks) << c.what;
        // The flag has to clear even when the release lands outside, or the next swipe would start
        // with a stale press.
        EXPECT_FALSE(touch->inTouchDown) << c.what;
    }

    LogCapture log;
    GameObject* plain = GameObject::create("NoRect");
    plain->addComponent<RectTransformTouch>();
    step();
    // Without a rect the component logs the object's name and removes itself, while the object
    // stays.
    EXPECT_EQ(plain->getComponent<RectTransformTouch>(), nullptr);
    EXPECT_TRUE(log.contains("NoRect"));
}

TEST_F(LayoutTest, PlaceholderIsReplacedByItsTemplateInPlace) {
    // The template is a function that builds a fresh object, registered under the name the
    // placeholder asks for.
    Templates::add("TestBadge", [] {
        GameObject* t = GameObject::createRect("Badge");
        t->rectTransform()->setPivot({0, 0});
        t->rectTransform()->setSizeDelta({80, 40});
        GameObject::createRect("Icon", t);
        return t;
    });
    GameObject* parent = rect("Row", {600, 200});
    GameObject* before = rect("Before", {10, 10}, parent);
    GameObject* holder = rect("Slot", {80, 40}, parent); // pivot in the middle
    GameObject* after = rect("After", {10, 10}, parent);
    holder->rectTransform()->setAnchors({0, 1}, {0, 1});
    holder->rectTransform()->setAnchoredPosition({100, -50});
    holder->transform()->setLocalScale({2, 2, 1});
    holder->addComponent<TemplatePlaceholder>()->prefabName = "TestBadge";
    // Ref turns null once its object is destroyed, so it can be tested after the step, when the
    // raw pointer must not be used.
    Ref<GameObject> holderRef = holder;
    // Taken before the step, since the placeholder no longer exists after it.
    Vec2 slotCorners[4];
    holder->rectTransform()->worldCorners(slotCorners);
    step();

    EXPECT_FALSE(holderRef) << "the placeholder is gone";
    ASSERT_EQ(parent->childCount(), 3u);
    // Index 1 is the placeholder's old place: the copy must take over the sibling order and not be
    // appended after After.
    GameObject* copy = parent->child(1);
    EXPECT_EQ(copy->name(), "[U] Badge_[Slot]");
    EXPECT_EQ(parent->child(0), before);
    EXPECT_EQ(parent->child(2), after);
    EXPECT_NE(copy->find("Icon"), nullptr);
    EXPECT_EQ(copy->getComponent<TemplatePlaceholder>(), nullptr);
    RectTransform* rt = copy->rectTransform();
    EXPECT_EQ(rt->anchorMin(), (Vec2{0, 1}));
    EXPECT_EQ(rt->localScale(), (Vec3{2, 2, 1}));
    EXPECT_EQ(rt->rect().size(), (Vec2{80, 40}));
    // Bottom-left pivot against a centred one: the copy covers the placeholder's area.
    Vec2 corners[4];
    // The copy keeps the template's pivot, so its position has to differ from the placeholder's.
    // At scale 2 the area is 160 x 80, which puts the bottom-left pivot 80 left of and 40 below
    // the centre.
    rt->worldCorners(corners);
    for (int i = 0; i < 4; ++i) {
        EXPECT_NEAR(corners[i].x, slotCorners[i].x, 1e-3f) << i;
        EXPECT_NEAR(corners[i].y, slotCorners[i].y, 1e-3f) << i;
    }

    // A missing template: logged, and the placeholder stays (without its component).
    LogCapture log;
    GameObject* lost = rect("Lost", {10, 10}, parent);
    lost->addComponent<TemplatePlaceholder>()->prefabName = "NoSuchTemplate";
    step();
    EXPECT_TRUE(log.contains(LogLevel::Info, "Not found Prefab name NoSuchTemplate"));
    EXPECT_TRUE(lost->alive());
    EXPECT_EQ(lost->getComponent<TemplatePlaceholder>(), nullptr);
    // Before, the badge copy, After and Lost.
    EXPECT_EQ(parent->childCount(), 4u);

    // Without a name match the template field is used.
    GameObject* model = rect("Model", {30, 30});
    GameObject* byRef = rect("ByRef", {30, 30}, parent);
    auto* p = byRef->addComponent<TemplatePlaceholder>();
    p->prefab = model->transform();
    step();
    EXPECT_NE(parent->find("[U] Model_[ByRef]"), nullptr);
}

TEST_F(LayoutTest, CloneSizeGrowsWithTheFollowedRectOrMatchesIt) {
    GameObject* target = rect("Target", {100, 50});
    target->transform()->setPosition({200, 100, 0});
    struct Case {
        bool smaller, applyPositon;
        Vec2 newTargetSize, expectSize;
        Vec2 expectPos;
    };
    // When not smaller, each axis is the larger of the follower's own 80 x 60 and the target's
    // size: 150 x 20 gives 150 x 60, and 40 x 40 gives 80 x 60. When smaller, the target's size is
    // taken as it is.
    for (Case c : {Case{false, true, {150, 20}, {150, 60}, {200, 100}},
                   {true, true, {150, 20}, {150, 20}, {200, 100}},
                   {false, false, {40, 40}, {80, 60}, {0, 0}}}) {
        GameObject* follower = rect("Follower", {80, 60});
        // Inactive while the fields are filled in, so that activation finds the target and both
        // flags already set.
        follower->setActive(false);
        auto* clone = follower->addComponent<RectTransformCloneSize>();
        clone->smaller = c.smaller;
        clone->applyPositon = c.applyPositon;
        clone->follow = target->rectTransform();
        follower->setActive(true);
        target->rectTransform()->setSizeDelta(c.newTargetSize);
        EXPECT_EQ(follower->rectTransform()->rect().size(), c.expectSize) << c.smaller;
        EXPECT_EQ(follower->transform()->position().xy(), c.expectPos) << c.applyPositon;
        destroy(follower);
        // Lets the destroyed follower go before the target returns to 100 x 50, so each row starts
        // from the same state.
        step();
        target->rectTransform()->setSizeDelta({100, 50});
    }
}

TEST_F(LayoutTest, FollowersAndParentSizing) {
    GameObject* dest = rect("Dest", {10, 10});
    GameObject* mover = rect("Mover", {30, 30});
    mover->addComponent<RectTransformFollower>()->destination = dest->rectTransform();
    dest->transform()->setPosition({-120, 45, 0});
    step();
    EXPECT_EQ(mover->transform()->position().xy(), (Vec2{-120, 45}));
    // The follower takes over the position and leaves the size alone.
    EXPECT_EQ(mover->rectTransform()->rect().size(), (Vec2{30, 30}));

    GameObject* parent = rect("Parent", {300, 200});
    GameObject* child = rect("Child", {50, 50}, parent);
    auto* update = child->addComponent<ParentSizeUpdate>();
    update->vertical = false;
    child->rectTransform()->setSizeDelta({60, 50});
    // The parent's width goes to 0, not to the child's 60, and its height stays because vertical
    // is off.
    EXPECT_EQ(parent->rectTransform()->rect().size(), (Vec2{0, 200}));
    update->vertical = true;
    child->rectTransform()->setSizeDelta({70, 50});
    EXPECT_EQ(parent->rectTransform()->rect().size(), (Vec2{0, 0}));

    // A stretching child under a stretching parent: the change comes back, and must not loop.
    GameObject* outer = rect("Outer", {400, 400});
    GameObject* inner = rect("Inner", {0, 0}, outer);
    inner->rectTransform()->stretchToParent();
    GameObject* leaf = rect("Leaf", {0, 0}, inner);
    leaf->rectTransform()->stretchToParent();
    leaf->addComponent<ParentSizeUpdate>();
    // Resizing the leaf resizes inner, which in turn resizes the stretched leaf and reports a
    // change again.
    leaf->rectTransform()->setSizeDelta({10, 10});
    EXPECT_EQ(inner->rectTransform()->rect().size(), (Vec2{0, 0}));
}

TEST_F(LayoutTest, WorldSpaceCanvasesFollowTheScaler) {
    GameObject* canvasGo = GameObject::createRect("WorldCanvas");
    auto* canvas = canvasGo->addComponent<Canvas>();
    canvas->renderMode = CanvasRenderMode::World;
    // Starts disabled so that the check below shows the scaler switching it on.
    canvas->setEnabled(false);
    GameObject* scalerGo = rect("Scaler", {320, 180});
    auto* scaler = scalerGo->addComponent<CanvasWorldSpaceScaler>();
    scaler->canvas.emplace_back(canvas);
    scalerGo->transform()->setPosition({50, -20, 0});
    scalerGo->transform()->setLocalScale({0.5f, 0.5f, 1});
    // A depth different from the scaler's 0, to tell a kept z from a copied one.
    canvasGo->transform()->setPosition({0, 0, 7});
    step();
    RectTransform* crt = canvasGo->rectTransform();
    EXPECT_EQ(crt->localScale(), (Vec3{0.5f, 0.5f, 1}));
    EXPECT_EQ(crt->position(), (Vec3{50, -20, 7})) << "z kept";
    EXPECT_EQ(crt->rect().size(), (Vec2{320, 180}));
    EXPECT_TRUE(canvas->enabled());
    // The scaler clears this flag once it has applied the change; a flag left set would make it
    // move the canvas again on the next frame.
    EXPECT_FALSE(scalerGo->transform()->hasChanged);

    // Nothing moves the canvas again until the scaler itself changes.
    crt->setPosition({0, 0, 7});
    step();
    EXPECT_EQ(crt->position(), (Vec3{0, 0, 7}));
    scalerGo->transform()->setPosition({60, -20, 0});
    step();
    EXPECT_EQ(crt->position(), (Vec3{60, -20, 7}));
}

TEST_F(LayoutTest, DragThresholdScalesWithDensity) {
    GameObject* go = rect("Canvas", {100, 100});
    auto* c = go->addComponent<Canvas>();
    Screen::set(1080, 1920, 480);
    auto* drag = go->addComponent<UpdateDragThreshold>();
    step();
    // findSystem looks without creating, whereas get() below makes the event system on demand, so
    // this check has to come first.
    EXPECT_EQ(engine->findSystem<EventSystem>(), nullptr) << "no event system: nothing to set, none made";

    EventSystem& events = EventSystem::get();
    go->rectTransform()->setSizeDelta({120, 100}); // a rect change re-applies it
    // 480 / 100 * 8 is 38.4, which rounds down.
    EXPECT_EQ(events.dragThreshold, 38) << "round(480 / 100 * 8)";
    drag->referencePixelDrag = 10;
    c->referencePixelsPerUnit = 64;
    go->rectTransform()->setSizeDelta({130, 100});
    // Both factors are read afresh on the rect change: 480 / 64 * 10 = 75.
    EXPECT_EQ(events.dragThreshold, 75) << "round(75)";
}

TEST_F(LayoutTest, DraggableFollowsAPressThatBeganOnIt) {
    Camera* cam = camera();
    GameObject* token = GameObject::create("Token");
    token->addComponent<CircleCollider2D>()->setRadius(20);
    token->addComponent<Draggable>();
    step();
    ScriptedInput s;
    // The press lands 5 units off centre, within the radius of 20. The token still ends exactly on
    // the release point, so the grab offset is not kept.
    s.swipe(cam->worldToScreen({5, 5}), cam->worldToScreen({200, -100}), 8);
    play(s);
    EXPECT_NEAR(token->transform()->position().x, 200, 1e-2f);
    EXPECT_NEAR(token->transform()->position().y, -100, 1e-2f);

    ScriptedInput miss;
    // The token now rests at (200, -100), so a press on its old place at the origin is far outside
    // its collider.
    miss.swipe(cam->worldToScreen({0, 0}), cam->worldToScreen({-300, 0}), 8);
    play(miss);
    EXPECT_NEAR(token->transform()->position().x, 200, 1e-2f) << "a press elsewhere does not pick it up";
}

} // namespace
