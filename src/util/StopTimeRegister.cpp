#include "util/StopTimeRegister.h"

#include <algorithm>

#include "platform/core/Engine.h"
#include "platform/core/EngineStatics.h"
#include "platform/time/Time.h"

namespace game {

namespace {
[[maybe_unused]] const bool instancesReset = resetWithEngine(StopTimeRegister::instances);
} // namespace

StopTimeSignal& StopTimeSignal::current() { return Engine::current().system<StopTimeSignal>(); }

void StopTimeRegister::UpdateTimeScale() { Time::setTimeScale(instances.empty() ? 1.f : 0.f); }

void StopTimeRegister::onEnable() {
    instances.push_back(this);
    StopTimeSignal::current().panelOpened.raise();
}

void StopTimeRegister::onDisable() { std::erase(instances, this); }

} // namespace game
