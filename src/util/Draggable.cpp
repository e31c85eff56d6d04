/*
 * Each frame maps the mouse position to world space through the main camera; without a camera the
 * frame is skipped.
 */
#include "util/Draggable.h"

#include "platform/core/Engine.h"
#include "platform/physics/Collider2D.h"
#include "platform/render/Camera.h"

namespace game {

void Draggable::update() {
    Camera* cam = Camera::main();
    const Input& in = Engine::current().input();
    if (!cam) return;
    Vec2 world = cam->screenToWorld(in.mousePosition());
    if (in.mouseButtonDown(0)) {
        auto* collider = getComponent<Collider2D>();
        dragging_ = collider && collider->overlapPoint(world);
    }
    // The object's position jumps to the pointer, with no grab offset, and its z becomes 0.
    if (dragging_ && in.mouseButton(0)) transform()->setPosition({world, 0});
    if (in.mouseButtonUp(0)) dragging_ = false;
}

} // namespace game
