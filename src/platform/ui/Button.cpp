#include "platform/ui/Button.h"

namespace game {

void Button::click() {
    if (!isActiveAndEnabled() || !isInteractable()) return;
    ++clickCount;
    onClick.raise();
}

void Button::onPointerClick(PointerEventData&) { click(); }

} // namespace game
