/*
 * Looks up the slot's rect on first use and returns the cached reference afterwards.
 */
#include "combat/ArrowSlot.h"

#include "platform/core/GameObject.h"
#include "platform/core/RectTransform.h"

namespace game {

RectTransform* ArrowSlot::rectTransform() {
    if (!_rectTransform) _rectTransform = gameObject()->rectTransform();
    return _rectTransform.get();
}

} // namespace game
