/*
 * Pointer clicks and clicks from code take one path, so both obey the same checks.
 */
#include "platform/ui/Button.h"

#include "platform/core/Guard.h"

namespace game {

void Button::click() {
    if (!isActiveAndEnabled() || !isInteractable()) return;
    guardRaise(this, "onClick", onClick);
}

void Button::onPointerClick(PointerEventData&) { click(); }

} // namespace game
