#include <gtest/gtest.h>

#include "platform/render/Camera.h"
#include "platform/render/RenderSystem.h"
#include "RenderTestSupport.h"

using namespace game;

namespace {

class LayoutTest : public test::RenderTest {
protected:
    LayoutTest() : RenderTest(1280, 720) {}
};

void expectVec(Vec2 a, Vec2 b, const char* what) {
    EXPECT_NEAR(a.x, b.x, 0.01f) << what;
    EXPECT_NEAR(a.y, b.y, 0.01f) << what;
}

// Anchors, pivots and stretch, checked by the world corners inside a 1280x720 canvas.
TEST_F(LayoutTest, AnchorsPivotsAndStretchPlaceRects) {
    GameObject* root = makeCanvas();
    step();
    struct Case {
        const char* name;
        Vec2 anchorMin, anchorMax, pivot, sizeDelta, anchoredPos;
        Vec2 bottomLeft, topRight;
    };
    const Case cases[] = {
        {"centre", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {100, 50}, {0, 0}, {-50, -25}, {50, 25}},
        {"top-left corner, pivot top-left", {0, 1}, {0, 1}, {0, 1}, {200, 100}, {10, -20}, {-630, 240}, {-430, 340}},
        {"bottom-right, pivot bottom-right", {1, 0}, {1, 0}, {1, 0}, {80, 40}, {-5, 5}, {555, -355}, {635, -315}},
        {"full stretch with insets", {0, 0}, {1, 1}, {0.5f, 0.5f}, {-40, -20}, {0, 0}, {-620, -350}, {620, 350}},
        {"top strip", {0, 1}, {1, 1}, {0.5f, 1}, {0, 90}, {0, 0}, {-640, 270}, {640, 360}},
    };
    for (const Case& c : cases) {
        GameObject* go = GameObject::createRect(c.name, root);
        auto* rt = go->rectTransform();
        rt->setAnchors(c.anchorMin, c.anchorMax);
        rt->setPivot(c.pivot);
        rt->setSizeDelta(c.sizeDelta);
        rt->setAnchoredPosition(c.anchoredPos);
        Vec2 corners[4];
        rt->worldCorners(corners);
        expectVec(corners[0], c.bottomLeft, c.name);
        expectVec(corners[2], c.topRight, c.name);
    }
}

// A scaled, mirrored parent carries its children: positions scale and flip, and the drawn
// picture flips too (checked by pixels: the red half of a two-colour pair swaps sides).
TEST_F(LayoutTest, NestedScaleAndMirroredParents) {
    GameObject* root = makeCanvas();
    GameObject* outer = GameObject::createRect("outer", root);
    outer->rectTransform()->setAnchoredPosition({200, 0});
    outer->transform()->setLocalScale({2, 2, 1});
    GameObject* inner = GameObject::createRect("inner", outer);
    inner->rectTransform()->setAnchoredPosition({50, 10});
    inner->transform()->setLocalScale({0.5f, 0.5f, 1});
    GameObject* leaf = GameObject::createRect("leaf", inner);
    leaf->rectTransform()->setAnchoredPosition({40, 0});
    expectVec(leaf->transform()->position().xy(), {200 + 2 * (50 + 0.5f * 40), 20}, "scaled");

    outer->transform()->setLocalScale({-2, 2, 1});
    expectVec(leaf->transform()->position().xy(), {200 - 2 * (50 + 0.5f * 40), 20}, "mirrored");
    EXPECT_TRUE(leaf->transform()->mirrored());

    // Pixels: a red square right of a green one, under a mirrored parent, draws on the left.
    GameObject* flip = GameObject::createRect("flip", root);
    flip->rectTransform()->setAnchoredPosition({-300, 0});
    flip->transform()->setLocalScale({-1, 1, 1});
    makeImage(flip, {-40, 0}, {80, 80}, Color::green());
    makeImage(flip, {40, 0}, {80, 80}, Color::red());
    step();
    auto* canvas = root->getComponent<Canvas>();
    EXPECT_TRUE(test::near(at(canvas, {-340, 0}), Color::red()));
    EXPECT_TRUE(test::near(at(canvas, {-260, 0}), Color::green()));
}

TEST_F(LayoutTest, CanvasFollowsTheScreenAspect) {
    GameObject* root = makeCanvas();
    auto* canvas = root->getComponent<Canvas>();
    struct Case {
        int w, h;
        CanvasScaling scaling;
        Vec2 size;
        float scale;
    };
    const Case cases[] = {
        {1280, 720, CanvasScaling::Expand, {1280, 720}, 1},
        {1920, 1080, CanvasScaling::Expand, {1280, 720}, 1.5f},
        {1000, 1000, CanvasScaling::Expand, {1280, 1280}, 0.78125f}, // square phone: taller canvas
        {2560, 720, CanvasScaling::Expand, {2560, 720}, 1},           // wide screen: wider canvas
        {2560, 720, CanvasScaling::Letterbox, {1280, 720}, 1},
    };
    for (const Case& c : cases) {
        Screen::set(c.w, c.h, 160);
        canvas->scaling = c.scaling;
        canvas->refresh();
        EXPECT_NEAR(canvas->scaleFactor(), c.scale, 1e-4f) << c.w << "x" << c.h;
        expectVec(canvas->size(), c.size, "size");
        expectVec(root->rectTransform()->size(), c.size, "root rect");
        // Round trip and the fixed points: the screen centre is the canvas origin.
        expectVec(canvas->screenToCanvas({c.w * 0.5f, c.h * 0.5f}), {0, 0}, "centre");
        Vec2 p{123.5f, -47.25f};
        expectVec(canvas->screenToCanvas(canvas->canvasToScreen(p)), p, "round trip");
        // The reference area always fits on screen.
        Vec2 corner = canvas->canvasToScreen({640, 360});
        EXPECT_LE(corner.x, c.w + 0.01f);
        EXPECT_LE(corner.y, c.h + 0.01f);
    }
}

TEST_F(LayoutTest, CameraRoundTripsAndShakes) {
    GameObject* camGo = GameObject::create("Main Camera");
    camGo->setTag("MainCamera");
    auto* cam = camGo->addComponent<Camera>();
    ASSERT_EQ(Camera::main(), cam);
    // Default view: world units are reference pixels, origin at the centre.
    expectVec(cam->worldToScreen({0, 0}), {640, 360}, "origin");
    expectVec(cam->worldToScreen({640, 360}), {1280, 720}, "corner");
    camGo->transform()->setPosition({100, -50, -10});
    cam->orthographicSize = 180; // zoomed in twice
    for (Vec2 w : {Vec2{0, 0}, Vec2{100, -50}, Vec2{-333.3f, 211}}) expectVec(cam->screenToWorld(cam->worldToScreen(w)), w, "trip");
    expectVec(cam->worldToScreen({100, -50}), {640, 360}, "follows the camera");
    expectVec(cam->screenToWorld({1280, 720}), {100 + 320, -50 + 180}, "zoom");

    cam->shake(0.5f, 20);
    step();
    EXPECT_TRUE(cam->shaking());
    float maxOff = 0;
    for (int i = 0; i < 10; ++i) {
        step();
        maxOff = std::max(maxOff, cam->shakeOffset().length());
        EXPECT_LE(cam->shakeOffset().length(), 20.f);
    }
    EXPECT_GT(maxOff, 0.5f);
    step(40);
    EXPECT_FALSE(cam->shaking());
    expectVec(cam->shakeOffset(), {0, 0}, "settles");
    expectVec(cam->worldToScreen({100, -50}), {640, 360}, "back at rest");

    // The lowest depth wins among untagged cameras; a tagged one beats them.
    auto* other = GameObject::create("Cam2")->addComponent<Camera>();
    other->depth = -5;
    EXPECT_EQ(Camera::main(), cam);
    camGo->setTag("Untagged");
    EXPECT_EQ(Camera::main(), other);
}

TEST_F(LayoutTest, ScreenToLocalGoesThroughTheCanvas) {
    GameObject* root = makeCanvas();
    Screen::set(1920, 1080, 160);
    step();
    GameObject* box = GameObject::createRect("box", root);
    box->rectTransform()->setAnchoredPosition({100, 100});
    box->transform()->setLocalEulerZ(90);
    Vec2 local;
    // Screen (1920/2 + 150*1.5, 540 + 100*1.5) is canvas (150, 100): 50 right of the box,
    // which after the box's quarter turn is 50 down in its own space.
    ASSERT_TRUE(Canvas::screenToLocal(box->rectTransform(), {960 + 225, 540 + 150}, local));
    expectVec(local, {0, -50}, "rotated local");
}

} // namespace
