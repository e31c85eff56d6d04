/*
 * Polls the input each frame and turns presses and releases over a rect into events. The mouse is
 * read first, and the first finger only when the mouse reports no change. Positions are tested in
 * world space through the main camera, so without one no touch counts as inside.
 */
#include "util/RectTransformTouch.h"

#include "platform/core/Engine.h"
#include "platform/log/Log.h"
#include "platform/render/Camera.h"

namespace game {

void RectTransformTouch::start() {
    rectTransform = Component::rectTransform();
    if (!rectTransform) {
        Log::warning("RectTransformTouch on {} has no rect; removing it", name());
        destroy(this);
    }
}

bool RectTransformTouch::inside(Vec2 screenPx) {
    Camera* cam = Camera::main();
    if (!cam) {
        // This runs on presses and releases for as long as the camera is absent, so the warning is
        // given once per component.
        if (!warnedNoCamera_)
            Log::warning("RectTransformTouch on {} has no main camera to place touches", name());
        warnedNoCamera_ = true;
        return false;
    }
    if (!rectTransform) return false;
    return rectTransform->containsWorldPoint(cam->screenToWorld(screenPx));
}

void RectTransformTouch::update() {
    // start may have found no rect and asked for removal; nothing is polled in that case.
    if (!rectTransform) return;
    const Input& in = Engine::current().input();
    // The primary pointer: the mouse's left button or the first finger.
    bool pressed = in.mouseButtonDown(0), released = in.mouseButtonUp(0);
    Vec2 at = in.mousePosition();
    if (!pressed && !released && in.touchCount() > 0) {
        const Touch& t = in.touch(0);
        pressed = t.phase == TouchPhase::Began;
        released = t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled;
        at = t.position;
    }
    if (pressed) {
        if (inside(at)) onTouchDown.raise();
        inTouchDown = true;
    } else if (released && inTouchDown) {
        if (inside(at)) onClicked.raise();
        inTouchDown = false;
    }
}

} // namespace game
