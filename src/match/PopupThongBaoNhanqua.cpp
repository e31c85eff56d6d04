/*
 * Dismisses the chest notice by itself two seconds after start, unless it was dismissed earlier.
 */
#include "match/PopupThongBaoNhanqua.h"

#include "match/PopupNhanqua.h"
#include "platform/core/GameObject.h"

namespace game {

void PopupThongBaoNhanqua::start() { startRoutine(autoDismiss()); }

Routine PopupThongBaoNhanqua::autoDismiss() {
    co_await WaitForSeconds(2);
    if (!_showPopup) HideThongbaotienboxboss();
    co_await WaitForSeconds(3);
    _showPopup = false;
}

void PopupThongBaoNhanqua::HideThongbaotienboxboss() {
    // Set before the popup is called, so autoDismiss skips its own call after an early tap.
    _showPopup = true;
    if (PopupNhanqua* p = _popupNhanua.get())
        p->HideThongbaotienboxboss();
    else
        gameObject()->setActive(false);
}

} // namespace game
