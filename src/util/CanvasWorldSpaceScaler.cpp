/*
 * Copies this object's x and y scale, rect size and x and y position to each listed canvas,
 * leaving the canvas's own z values alone. It works only in frames where the transform is marked
 * as changed, using the rects that start() collected.
 */
#include "util/CanvasWorldSpaceScaler.h"

#include "platform/core/GameObject.h"

namespace game {

void CanvasWorldSpaceScaler::start() {
    rectTransform = Component::rectTransform();
    canvasRectTransform.clear();
    // A null canvas still gets an empty slot, so both lists share their indexes.
    for (auto& c : canvas)
        canvasRectTransform.emplace_back(c ? c->Component::rectTransform() : nullptr);
}

void CanvasWorldSpaceScaler::update() {
    Transform* own = transform();
    if (!own->hasChanged) return;
    Vec3 scale = own->localScale();
    Vec3 pos = own->position();
    for (size_t i = 0; i < canvasRectTransform.size(); ++i) {
        RectTransform* rt = canvasRectTransform[i].get();
        if (!rt) continue;
        Vec3 s = rt->localScale();
        if (s.x != scale.x || s.y != scale.y) rt->setLocalScale({scale.x, scale.y, s.z});
        Canvas* c = i < canvas.size() ? canvas[i].get() : nullptr;
        if (rectTransform) {
            Vec2 size = rectTransform->rect().size();
            // A world canvas re-sizes its rect to its reference size, so that is what sets it.
            if (c && c->renderMode == CanvasRenderMode::World) c->referenceResolution = size;
            if (rt->rect().size() != size) rt->setSize(size);
        }
        Vec3 p = rt->position();
        if (p.x != pos.x || p.y != pos.y) rt->setPosition({pos.x, pos.y, p.z});
        // Enabled after scale, size and position are set, so a canvas that begins disabled first
        // appears in place.
        if (c && !c->enabled()) c->setEnabled(true);
    }
    own->hasChanged = false;
}

} // namespace game
