#pragma once
#include "platform/anim/Animator.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/events/Event.h"

namespace game {

// A panel that opens and closes through its animator's "show" flag.
class Popup : public Component {
    GAME_COMPONENT(Popup)
public:
    struct Event {
        ::game::Event<> onPotentialShow;
        ::game::Event<> onShow;
        ::game::Event<> onPotentialHide;
        ::game::Event<> onHide;
    };

    Ref<Animator> _anim; // found on first use
    Event popupEvent;

    Animator* anim();
    void show();
    // Leaves the object on so that the closing animation can play.
    void hide();
    void fullyHide();
};

} // namespace game
