/*
 * Shows whether a pressable widget is normal, highlighted, pressed or disabled by changing a
 * graphic's colour or sprite and the object's scale. The pointer handlers just keep counts;
 * state() derives the state from them and the interactable flags, and applyLook, run from
 * lateUpdate, blends towards its look. start must record the resting look first, and applyLook
 * does nothing until then. The base fields hold the resting look and the last fields what the
 * previous run left behind, so a difference reveals a change from outside.
 */
#include "platform/ui/Selectable.h"

#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/math/Mathf.h"
#include "platform/render/Image.h"
#include "platform/time/Time.h"
#include "platform/tween/Ease.h"
#include "platform/ui/EventSystem.h"

namespace game {

Graphic* Selectable::graphic() const {
    if (Graphic* g = targetGraphic.get()) return g;
    return getComponent<Graphic>();
}

// The walk starts at the widget's own object, and one live, enabled group that is not interactable
// is enough to refuse, however far up it sits.
bool Selectable::isInteractable() const {
    if (!interactable) return false;
    for (GameObject* g = gameObject(); g; g = g->parent())
        for (auto& c : g->components()) // asked every frame per widget: no list, no cast
            if ((c->systemKinds() & kRenderCanvasGroup) && c->alive() && c->enabled() && !static_cast<CanvasGroup*>(c.get())->interactable)
                return false;
    return true;
}

SelectionState Selectable::state() const {
    if (!isInteractable()) return SelectionState::Disabled;
    // Both counts are needed: a finger held down but slid off the widget shows as Normal.
    if (pointerDown_ > 0 && pointerInside_ > 0) return SelectionState::Pressed;
    if (pointerInside_ > 0) return SelectionState::Highlighted;
    return SelectionState::Normal;
}

Color Selectable::tintFor(SelectionState s) const {
    switch (s) {
    case SelectionState::Normal: return colors.normal;
    case SelectionState::Highlighted: return colors.highlighted;
    case SelectionState::Pressed: return colors.pressed;
    case SelectionState::Disabled: return colors.disabled;
    }
    return colors.normal;
}

SpriteHandle Selectable::spriteFor(SelectionState s) const {
    SpriteHandle h;
    if (s == SelectionState::Highlighted) h = highlightedSprite;
    if (s == SelectionState::Pressed) h = pressedSprite;
    if (s == SelectionState::Disabled) h = disabledSprite;
    return h.valid() ? h : baseSprite_;
}

void Selectable::start() {
    EventSystem::get(); // a pressable widget needs someone to route presses to it
    Graphic* g = graphic();
    if (g) baseColor_ = lastColor_ = g->color;
    if (auto* img = dynamic_cast<Image*>(g)) baseSprite_ = lastSprite_ = img->sprite;
    baseScale_ = lastScale_ = transform()->localScale();
    lookReady_ = true;
    applyLook(true);
}

void Selectable::onEnable() {
    pointerDown_ = pointerInside_ = 0;
    if (lookReady_) applyLook(true);
}

void Selectable::onDisable() {
    pointerDown_ = pointerInside_ = 0;
    // Leave the object as it was found: no squash, no tint.
    if (!lookReady_) return;
    // Restores the colour if it is still the one written here; a colour set by other code stays.
    if (Graphic* g = graphic(); g && transition == Transition::ColorTint && g->color == lastColor_) g->color = lastColor_ = baseColor_;
    if (pressedScale != 1 && transform()->localScale() == lastScale_) transform()->setLocalScale(lastScale_ = baseScale_);
    scale_ = scaleFrom_ = scaleTo_ = 1;
    tint_ = tintFrom_ = tintTo_ = Color::white();
}

void Selectable::applyLook(bool instant) {
    if (!lookReady_) return;
    SelectionState s = state();
    Graphic* g = graphic();
    // Someone else changed the colour, sprite or scale: that is the new resting look.
    if (g && g->color != lastColor_) baseColor_ = g->color;
    auto* img = g ? componentCast<Image>(g) : nullptr; // every frame per widget
    if (img && !(img->sprite == lastSprite_)) baseSprite_ = img->sprite;
    Vec3 sc = transform()->localScale();
    if (sc != lastScale_) baseScale_ = sc;

    if (s != shown_ || instant) {
        shown_ = s;
        Color target = transition == Transition::ColorTint ? tintFor(s) : Color::white();
        // Starts from the tint now on screen, so a fade cut short does not jump.
        tintFrom_ = tint_;
        tintTo_ = target;
        // A zero duration goes straight to 1, which also skips the division by it below.
        tintT_ = instant || colors.fadeDuration <= 0 ? 1 : 0;
        float targetScale = s == SelectionState::Pressed ? pressedScale : 1.f;
        // Going from Highlighted to Normal keeps the same target scale, so a squash still
        // springing back is not restarted.
        if (targetScale != scaleTo_) {
            scaleFrom_ = scale_;
            scaleTo_ = targetScale;
            scaleT_ = instant || scaleDuration <= 0 ? 1 : 0;
        }
    }
    float dt = Time::unscaledDeltaTime();
    if (tintT_ < 1) tintT_ = std::min(1.f, tintT_ + dt / colors.fadeDuration);
    tint_ = Color::lerp(tintFrom_, tintTo_, tintT_);
    if (scaleT_ < 1) scaleT_ = std::min(1.f, scaleT_ + dt / scaleDuration);
    // Squash quickly, spring back with a small overshoot.
    float k = evaluateEase(scaleTo_ < scaleFrom_ ? EaseType::OutQuad : EaseType::OutBack, scaleT_);
    // OutBack runs past 1 on its way, so a clamped lerp would lose the overshoot.
    scale_ = mathf::lerpUnclamped(scaleFrom_, scaleTo_, k);

    if (g) {
        if (transition == Transition::ColorTint) g->color = baseColor_ * tint_;
        // Recorded after the write; otherwise the next run would take the tinted colour for a new
        // resting one and tint it again.
        lastColor_ = g->color;
    }
    if (img) {
        if (transition == Transition::SpriteSwap) img->sprite = spriteFor(s);
        lastSprite_ = img->sprite;
    }
    Vec3 want{baseScale_.x * scale_, baseScale_.y * scale_, baseScale_.z};
    // Only touch the scale when it moves, so the transform's changed flag stays meaningful.
    if ((pressedScale != 1 || scale_ != 1) && want != sc) transform()->setLocalScale(want);
    lastScale_ = transform()->localScale();
}

void Selectable::lateUpdate() { applyLook(false); }

void Selectable::onPointerDown(PointerEventData&) {
    // A press refused here may still get its release, which is one reason why onPointerUp stops at
    // zero.
    if (!isInteractable()) return;
    ++pointerDown_;
}

void Selectable::onPointerUp(PointerEventData&) {
    if (pointerDown_ > 0) --pointerDown_;
}

// Counted even when not interactable, so a widget that becomes interactable under the finger is
// highlighted at once.
void Selectable::onPointerEnter(PointerEventData&) { ++pointerInside_; }

void Selectable::onPointerExit(PointerEventData&) {
    if (pointerInside_ > 0) --pointerInside_;
}

} // namespace game
