#include "progression/PlayerLevel.h"

#include <algorithm>
#include <cmath>

#include "platform/log/Log.h"
#include "platform/storage/PreferenceStore.h"

namespace game {

float PlayerLevel::get() {
    const float stored = Prefs::getFloat(key, 1.f);
    // 0 is a first start's "unset"; a fraction, a negative or an absurd level came from outside.
    constexpr float kHighest = 1'000'000;
    if (stored == 0 || (stored >= 1 && stored <= kHighest && stored == std::floor(stored))) return stored;
    const float fixed = std::isfinite(stored) ? std::clamp(std::floor(stored), 1.f, kHighest) : 1.f;
    Log::warning("Stored level {} is not a level from 1 to {}; playing level {}", stored, kHighest, fixed);
    Prefs::setFloat(key, fixed); // read as fixed from now on, so this is said once
    return fixed;
}

void PlayerLevel::set(float level) {
    Prefs::setFloat(key, level);
    Prefs::save();
}

void PlayerLevel::storeFirstLevelIfUnset() {
    if (Prefs::getFloat(key, 0.f) == 0.f) set(1);
}

} // namespace game
