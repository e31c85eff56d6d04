/*
 * Keeps a per-engine list of enabled registers, from which the time scale is worked out. Neither
 * hook sets the scale itself: that takes a call to UpdateTimeScale.
 */
#include "util/StopTimeRegister.h"

#include <algorithm>

#include "platform/core/Engine.h"
#include "platform/time/Time.h"

namespace game {

namespace {
struct SwitchedOnRegisters : EngineSystem {
    std::vector<StopTimeRegister*> list;
};
} // namespace

std::vector<StopTimeRegister*>& StopTimeRegister::switchedOn() { return Engine::current().system<SwitchedOnRegisters>().list; }

StopTimeSignal& StopTimeSignal::current() { return Engine::current().system<StopTimeSignal>(); }

void StopTimeRegister::UpdateTimeScale() { Time::setTimeScale(switchedOn().empty() ? 1.f : 0.f); }

void StopTimeRegister::onEnable() {
    // Listed before the signal is raised, so listeners already find this register in the list.
    switchedOn().push_back(this);
    StopTimeSignal::current().panelOpened.raise();
}

void StopTimeRegister::onDisable() { std::erase(switchedOn(), this); }

} // namespace game
