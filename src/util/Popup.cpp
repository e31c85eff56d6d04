/*
 * Sets the animator's flag between a "potential" event and a closing one; both are raised even
 * when no animator is found.
 */
#include "util/Popup.h"

#include "platform/core/GameObject.h"
#include "platform/log/Log.h"

namespace game {

Animator* Popup::anim() {
    if (!_anim) _anim = getComponent<Animator>();
    return _anim.get();
}

void Popup::show() {
    popupEvent.onPotentialShow.raise();
    gameObject()->setActive(true);
    if (Animator* a = anim())
        a->SetBool("show", true);
    else
        Log::warning("Popup {} has no animator to show it", name());
    // Raised as soon as the flag is set, without waiting for the animation to finish.
    popupEvent.onShow.raise();
}

void Popup::hide() {
    popupEvent.onPotentialHide.raise();
    if (Animator* a = anim())
        a->SetBool("show", false);
    else
        Log::warning("Popup {} has no animator to hide it", name());
    popupEvent.onHide.raise();
}

void Popup::fullyHide() { gameObject()->setActive(false); }

} // namespace game
