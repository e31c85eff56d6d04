/*
 * Flips an on/off flag on a click and keeps a checkmark and sprite in step with it, while a group
 * switches off its other toggles. Changes pass through setIsOn, which calls the group's turnedOn,
 * which in turn calls setIsOn(false) on the others, so their events fire before the new toggle's
 * own.
 */
#include "platform/ui/Toggle.h"

#include <algorithm>

#include "platform/core/GameObject.h"
#include "platform/core/Guard.h"
#include "platform/render/Image.h"

namespace game {

void Toggle::setGroup(ToggleGroup* g) {
    if (ToggleGroup* old = group.get()) old->remove(this);
    group = g;
    if (g) {
        g->add(this);
        if (isOn_) g->turnedOn(this);
    }
}

void Toggle::start() {
    Selectable::start();
    if (ToggleGroup* g = group.get()) {
        // Covers a group assigned straight to the field; add ignores a toggle that is already in.
        g->add(this);
        if (isOn_) g->turnedOn(this);
    }
    refreshLook();
}

void Toggle::onDestroy() {
    if (ToggleGroup* g = group.get()) g->remove(this);
}

void Toggle::setIsOn(bool on, bool notify) {
    if (on == isOn_) return;
    ToggleGroup* g = group.get();
    // The last toggle of a strict group cannot be switched off by hand.
    if (!on && g && !g->allowSwitchOff && g->activeToggle() == this) return;
    isOn_ = on;
    if (on && g) g->turnedOn(this);
    refreshLook();
    if (notify) guardRaise(this, "onValueChanged", onValueChanged, isOn_);
}

void Toggle::refreshLook() {
    if (GameObject* c = checkmark.get()) c->setActive(isOn_);
    SpriteHandle s = isOn_ ? onSprite : offSprite;
    if (s.valid()) {
        // Selectable's next applyLook sees this sprite as changed from outside and takes it as the
        // resting one.
        if (auto* img = dynamic_cast<Image*>(graphic())) img->sprite = s;
    }
}

void Toggle::onPointerClick(PointerEventData&) {
    if (!isActiveAndEnabled() || !isInteractable()) return;
    setIsOn(!isOn_);
}

Toggle* ToggleGroup::activeToggle() const {
    for (auto& t : toggles_)
        if (t && t->isOn()) return t.get();
    return nullptr;
}

void ToggleGroup::add(Toggle* t) {
    for (auto& r : toggles_)
        if (r.get() == t) return;
    toggles_.emplace_back(t);
}

void ToggleGroup::remove(Toggle* t) {
    // Also drops references whose toggle is gone.
    toggles_.erase(std::remove_if(toggles_.begin(), toggles_.end(), [t](const Ref<Toggle>& r) { return !r || r.get() == t; }),
                   toggles_.end());
}

void ToggleGroup::turnedOn(Toggle* on) {
    // setIsOn raises events, and a handler may make toggles join or leave the group during the
    // loop.
    auto copy = toggles_;
    for (auto& r : copy)
        if (Toggle* t = r.get(); t && t != on && t->isOn()) {
            // Switch the others off directly: the strict-group guard is for hand presses.
            bool keep = allowSwitchOff;
            allowSwitchOff = true;
            t->setIsOn(false);
            allowSwitchOff = keep;
        }
}

} // namespace game
