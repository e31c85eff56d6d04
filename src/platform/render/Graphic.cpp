/*
 * Supplies the default hit test, a point inside the object's own rect; without a RectTransform
 * nothing is hit.
 */
#include "platform/render/Graphic.h"

#include "platform/core/GameObject.h"
#include "platform/core/RectTransform.h"
#include "platform/render/RenderSystem.h"

namespace game {

bool Graphic::hitLocal(Vec2 local) const {
    const RectTransform* rt = rectTransform();
    return rt && rt->rect().contains(local);
}

void Graphic::awake() { RenderSystem::get(); }

} // namespace game
