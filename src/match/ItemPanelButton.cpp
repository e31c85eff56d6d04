/*
 * Slides the item panel between two x positions and stores the choice under panelKey. start places
 * the panel at once from the stored choice, while switchPanel reads the same choice and animates
 * to the other side. The animator's "show" flag, shown_ and the stored value are changed together,
 * so a new path has to update the three of them.
 */
#include "match/ItemPanelButton.h"

#include "match/ItemPanelController.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/anim/Animator.h"
#include "platform/storage/PreferenceStore.h"
#include "platform/tween/Tween.h"

namespace game {

Transform* ItemPanelButton::sliding() const {
    if (slider) return slider.get();
    ItemPanelController* p = panel.get();
    return p ? p->transform() : nullptr;
}

void ItemPanelButton::slideTo(float x, float duration) {
    // The tab's arrow points the way a tap will send the panel.
    if (GameObject* icon = gameObject()->find("Icon")) icon->transform()->setLocalEulerZ(x == shownX ? 0 : 180);
    Transform* t = sliding();
    if (!t) return;
    // A quick second tap arrives while the last slide is running; without the kill both tweens
    // would pull the panel to different x positions.
    Tweens::kill(t->gameObject());
    Vec3 p = t->localPosition();
    if (duration <= 0) {
        t->setLocalPosition({x, p.y, p.z});
        return;
    }
    // Ignoring the time scale lets the panel slide while the match is paused.
    Tweens::moveLocal(t, {x, p.y, p.z}, duration).setEase(EaseType::OutBack).setIgnoreTimeScale().setTarget(t->gameObject());
}

void ItemPanelButton::start() {
    if (!anim)
        if (ItemPanelController* p = panel.get()) anim = p->gameObject()->getComponent<Animator>();
    if (isShow())
        initShowPanel();
    else
        initHidePanel();
}

void ItemPanelButton::initShowPanel() {
    slideTo(shownX, 0);
    if (Animator* a = anim.get()) a->SetBool("show", true);
    shown_ = true;
    if (ItemPanelController* p = panel.get()) p->setSlotsActive(true);
    setShow(true);
}

// Nothing is stored here, as start comes this way when the stored choice is already hidden.
void ItemPanelButton::initHidePanel() {
    slideTo(hiddenX, 0);
    if (Animator* a = anim.get()) a->SetBool("show", false);
    shown_ = false;
    if (ItemPanelController* p = panel.get()) p->setSlotsActive(false);
}

void ItemPanelButton::switchPanel() {
    if (isShow())
        hidePanel();
    else
        showPanel();
}

// The slots stay active so that they remain visible during the slide out.
void ItemPanelButton::hidePanel() {
    if (Animator* a = anim.get()) a->SetBool("show", false);
    shown_ = false;
    slideTo(hiddenX, 0.3f);
    setShow(false);
}

void ItemPanelButton::showPanel() {
    if (ItemPanelController* p = panel.get()) p->setSlotsActive(true);
    if (Animator* a = anim.get()) a->SetBool("show", true);
    shown_ = true;
    slideTo(shownX, 0.35f);
    setShow(true);
}

// With nothing stored yet the default of 1 opens the panel.
bool ItemPanelButton::isShow() const { return Prefs::getInt(panelKey, 1) == 1; }

void ItemPanelButton::setShow(bool show) {
    Prefs::setInt(panelKey, show ? 1 : 0);
    Prefs::save();
}

} // namespace game
