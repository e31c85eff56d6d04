/*
 * Lists the enabled instances and derives the time scale from that list; enabling or disabling
 * changes only the list, so UpdateTimeScale must be called afterwards.
 */
#include "util/StopTimeRegister.h"

#include <algorithm>

#include "menus/MenuControl.h"
#include "platform/time/Time.h"
#include "platform/ui/UiTween.h"

namespace game {

void StopTimeRegister::UpdateTimeScale() { Time::setTimeScale(instances.empty() ? 1.f : 0.f); }

void StopTimeRegister::onEnable() {
    instances.push_back(this);
    if (TweenPosition* bg = MenuControl::TweenposBG.get()) bg->playReverse();
}

void StopTimeRegister::onDisable() { std::erase(instances, this); }

} // namespace game
