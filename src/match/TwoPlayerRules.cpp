/*
 * Loads the duel's tuning numbers from a JSON resource over built-in defaults. Each field is
 * checked on its own, so one bad value does not discard the others.
 */
#include "match/TwoPlayerRules.h"

#include <cmath>

#include <nlohmann/json.hpp>

#include "platform/log/Log.h"
#include "platform/resources/Resources.h"

namespace game {

namespace {

// An absent key keeps the default silently, while a wrong type or a value outside lo to hi, both
// inclusive, is logged. Integer fields drop the fraction: 5.9 becomes 5.
template <typename T> void read(const nlohmann::json& j, const char* key, T& out, double lo, double hi) {
    if (!j.contains(key)) return;
    const auto& v = j[key];
    if (!v.is_number() || !std::isfinite(v.get<double>()) || v.get<double>() < lo || v.get<double>() > hi) {
        Log::error("data/duel: \"{}\" must be a number from {} to {}; using {}", key, lo, hi, out);
        return;
    }
    out = static_cast<T>(v.get<double>());
}

} // namespace

TwoPlayerRules TwoPlayerRules::load() {
    TwoPlayerRules r;
    auto j = Resources::loadJson("data/duel");
    if (!j || !j->is_object()) {
        Log::error("data/duel is missing or not an object; the duel plays its built-in rules");
        return r;
    }
    read(*j, "winScore", r.winScore, 1, 99);
    read(*j, "timeLimit", r.timeLimit, 0, 3600);
    read(*j, "health", r.health, 1, 100000);
    read(*j, "damage", r.damage, 0.1, 100000);
    read(*j, "respawnShieldTime", r.respawnShieldTime, 0, 60);
    return r;
}

} // namespace game
