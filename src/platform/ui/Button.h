#pragma once
#include "platform/events/Event.h"
#include "platform/ui/Selectable.h"

namespace game {

// A pressable button: onClick is raised when a press is released over the button.
class Button : public Selectable, public IPointerClickHandler {
    GAME_COMPONENT(Button)
public:
    Button() { pressedScale = 0.92f; }
    Event<> onClick;

    // Clicks it from code as a finger would, if it is interactable.
    void click();
    void onPointerClick(PointerEventData& e) override;
};

} // namespace game
