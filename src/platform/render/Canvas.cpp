/*
 * Sizes a UI root to the screen and converts points between screen, canvas and world. One uniform
 * scale, scaleFactor(), underlies the size, the covered screen area and the overlay conversions,
 * and refresh() writes the size to the RectTransform. The static helpers look up an object's
 * outermost canvas and then go through that overlay canvas, the main camera or, with neither, a
 * fixed 1280x720 mapping.
 */
#include "platform/render/Canvas.h"

#include <algorithm>

#include "platform/core/GameObject.h"
#include "platform/core/RectTransform.h"
#include "platform/core/Screen.h"
#include "platform/log/Log.h"
#include "platform/render/Camera.h"
#include "platform/render/RenderSystem.h"

namespace game {

namespace {
// Without a camera the world maps like an Expand canvas at the reference size.
float defaultScale() { return std::min(Screen::width() / 1280.f, Screen::height() / 720.f); }
} // namespace

// The tighter axis sets the scale: a 1600x720 screen gives min(1.25, 1) = 1. Expand then reports a
// size of 1600x720, Letterbox stays at 1280x720.
float Canvas::scaleFactor() const {
    float rx = referenceResolution.x > 0 ? referenceResolution.x : 1280;
    float ry = referenceResolution.y > 0 ? referenceResolution.y : 720;
    return std::min(Screen::width() / rx, Screen::height() / ry);
}

Vec2 Canvas::size() const {
    if (renderMode == CanvasRenderMode::World || scaling == CanvasScaling::Letterbox) return referenceResolution;
    float s = scaleFactor();
    return {Screen::width() / s, Screen::height() / s};
}

Vec2 Canvas::screenToCanvas(Vec2 p) const {
    // This cannot recurse forever: screenToWorldFor() calls back only into an Overlay canvas,
    // which takes the path below.
    if (renderMode == CanvasRenderMode::World) return screenToWorldFor(gameObject(), p);
    Vec2 half{Screen::width() * 0.5f, Screen::height() * 0.5f};
    return (p - half) / scaleFactor();
}

Vec2 Canvas::canvasToScreen(Vec2 c) const {
    if (renderMode == CanvasRenderMode::World) return worldToScreenFor(gameObject(), c);
    Vec2 half{Screen::width() * 0.5f, Screen::height() * 0.5f};
    return half + c * scaleFactor();
}

// With Expand, size times scale is the screen again, so the offsets are zero. Letterbox on
// 1600x720 covers 1280 pixels and starts at x = (1600 - 1280) / 2 = 160.
Rect Canvas::screenRect() const {
    Vec2 sz = size() * scaleFactor();
    return {(Screen::width() - sz.x) * 0.5f, (Screen::height() - sz.y) * 0.5f, sz.x, sz.y};
}

void Canvas::awake() {
    if (!rectTransform()) Log::warning("Canvas on '{}' needs a RectTransform; its children will not lay out", name());
    RenderSystem::get();
    refresh();
}

void Canvas::refresh() {
    RectTransform* rt = rectTransform();
    if (!rt) return;
    Vec2 sz = size();
    // Only an overlay canvas without a parent is pinned to the centre; others keep their anchors,
    // pivot and position and just get the size. The setters run only on a difference, so a steady
    // frame leaves these values alone.
    if (renderMode == CanvasRenderMode::Overlay && !gameObject()->parent()) {
        if (rt->anchorMin() != Vec2{0.5f, 0.5f} || rt->anchorMax() != Vec2{0.5f, 0.5f}) rt->setAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
        if (rt->pivot() != Vec2{0.5f, 0.5f}) rt->setPivot({0.5f, 0.5f});
        if (rt->anchoredPosition() != Vec2{}) rt->setAnchoredPosition({});
    }
    rt->setSizeDelta(sz);
}

// The walk goes on to the top instead of stopping at the first hit, so an object under nested
// canvases gets the outermost one. The object itself counts.
Canvas* Canvas::of(const GameObject* go) {
    Canvas* found = nullptr;
    for (const GameObject* g = go; g; g = g->parent())
        if (auto* c = g->getComponent<Canvas>()) found = c;
    return found;
}

// "World" for an object under an overlay canvas means canvas units, so the camera and its shake
// play no part there. worldToScreenFor() takes the same branches in the same order, which keeps
// the two inverse; change them together.
Vec2 Canvas::screenToWorldFor(const GameObject* go, Vec2 s) {
    Canvas* c = of(go);
    if (c && c->renderMode == CanvasRenderMode::Overlay) return c->screenToCanvas(s);
    if (Camera* cam = Camera::main()) return cam->screenToWorld(s);
    Vec2 half{Screen::width() * 0.5f, Screen::height() * 0.5f};
    return (s - half) / defaultScale();
}

Vec2 Canvas::worldToScreenFor(const GameObject* go, Vec2 w) {
    Canvas* c = of(go);
    if (c && c->renderMode == CanvasRenderMode::Overlay) return c->canvasToScreen(w);
    if (Camera* cam = Camera::main()) return cam->worldToScreen(w);
    Vec2 half{Screen::width() * 0.5f, Screen::height() * 0.5f};
    return half + w * defaultScale();
}

// localOut is written only when this returns true. A matrix that flattens the rect has no inverse,
// hence the determinant test before it.
bool Canvas::screenToLocal(const RectTransform* rt, Vec2 s, Vec2& out) {
    if (!rt) return false;
    Affine2 m = rt->localToWorld();
    if (std::abs(m.determinant()) < 1e-12f) return false; // scaled to nothing
    out = m.inverse().apply(screenToWorldFor(rt->gameObject(), s));
    return true;
}

} // namespace game
