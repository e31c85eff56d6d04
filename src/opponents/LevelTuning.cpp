#include "opponents/LevelTuning.h"

#include <cmath>

#include <nlohmann/json.hpp>

#include "platform/core/Engine.h"
#include "platform/log/Log.h"
#include "platform/math/Mathf.h"
#include "platform/resources/Resources.h"

namespace game {

namespace {
// Read on first use and kept while the engine runs.
struct LoadedTuning : EngineSystem {
    std::optional<LevelTuning> tuning;
};

std::optional<LevelTuning>& loaded() { return Engine::current().system<LoadedTuning>().tuning; }

bool readFloats(const nlohmann::json& j, std::array<double, 15>& out) {
    if (!j.is_array() || j.size() < 15) return false;
    for (size_t i = 0; i < 15; ++i) {
        if (!j[i].is_number()) return false;
        out[i] = j[i].get<double>();
    }
    return true;
}

bool readTiming(const nlohmann::json& j, const char* key, LevelTuning::Timing& t) {
    if (!j.contains(key)) return true;
    const auto& v = j[key];
    if (!v.is_object() || !v.value("normal", nlohmann::json()).is_number() ||
        !v.value("challenge", nlohmann::json()).is_number())
        return false;
    t.normal = v["normal"].get<float>();
    t.challenge = v["challenge"].get<float>();
    return t.normal >= 0 && t.challenge >= 0;
}
} // namespace

LevelTuning LevelTuning::builtIn() {
    LevelTuning t;
    t.bands = {
        {51, 1,
         {28, 16, 6, 12, 8.5, 6, 3.5, 5.5, 4.2, 2.8, 1.5, 1, 2.7, 1.7, 0.6},
         {-0.21, -0.15, -0.004, 0.1, 0.04, 0.04, 0.02, 0.01, 0.06, 0.01, 0.03, 0.01, 0.03, 0.03, 0.02}},
        {101, 51,
         {17.5, 8.5, 4, 17, 11, 8, 4, 6, 7, 3.3, 3, 1.5, 4.2, 3.2, 1.6},
         {-0.18, -0.06, 0, 0, 0, 0, 0, 0.1, 0, 0.04, 0.02, 0.02, 0.02, 0.02, 0.02}},
        {0, 101, {8.5, 5.5, 4, 17, 11, 8, 4, 11, 7, 5.3, 4, 2.5, 5.2, 4.2, 2.6}, {}},
    };
    // Level 1 is the tutorial: its target lets every lesson's enemy come before the boss (see
    // tutorialArcher). Then a gentle start and longer levels; past the table the fixed 6 holds.
    t.progressTargets = {10, 4, 4, 5, 5};
    const std::pair<int, float> steps[] = {{10, 6}, {20, 7}, {40, 8}, {70, 9}, {110, 10}, {160, 11}, {200, 12}};
    for (auto [upTo, target] : steps)
        while (int(t.progressTargets.size()) < upTo) t.progressTargets.push_back(target);
    t.caps = {{5, 2}, {10, 3}, {20, 4}};
    return t;
}

std::optional<LevelTuning> LevelTuning::parse(const nlohmann::json& j, std::string& error) {
    LevelTuning t;
    if (!j.is_object()) {
        error = "not an object";
        return std::nullopt;
    }
    const auto bands = j.value("formationBands", nlohmann::json());
    if (!bands.is_array() || bands.empty()) {
        error = "formationBands missing";
        return std::nullopt;
    }
    int lastTo = 0;
    for (size_t i = 0; i < bands.size(); ++i) {
        const auto& b = bands[i];
        Band band;
        bool last = i + 1 == bands.size();
        if (!b.is_object() || !readFloats(b.value("base", nlohmann::json()), band.base)) {
            error = "band " + std::to_string(i) + " needs 15 base weights";
            return std::nullopt;
        }
        if (b.contains("slope") && !readFloats(b["slope"], band.slope)) {
            error = "band " + std::to_string(i) + " needs 15 slopes";
            return std::nullopt;
        }
        band.origin = b.value("origin", 1);
        band.toLevel = last ? 0 : b.value("toLevel", 0);
        if (!last && band.toLevel <= lastTo) {
            error = "band " + std::to_string(i) + " must end after the one before";
            return std::nullopt;
        }
        lastTo = band.toLevel;
        t.bands.push_back(band);
    }
    const auto targets = j.value("progressTargets", nlohmann::json());
    if (!targets.is_array() || targets.empty()) {
        error = "progressTargets missing";
        return std::nullopt;
    }
    for (const auto& v : targets) {
        if (!v.is_number() || v.get<float>() <= 0) {
            error = "progress targets must be positive numbers";
            return std::nullopt;
        }
        t.progressTargets.push_back(v.get<float>());
    }
    const auto caps = j.value("aliveCaps", nlohmann::json::array());
    if (!caps.is_array()) {
        error = "aliveCaps must be a list";
        return std::nullopt;
    }
    for (const auto& c : caps) {
        if (!c.is_object() || !c.value("toLevel", nlohmann::json()).is_number_integer() ||
            !c.value("maxAlive", nlohmann::json()).is_number_integer()) {
            error = "each alive cap needs toLevel and maxAlive";
            return std::nullopt;
        }
        t.caps.push_back({c["toLevel"].get<int>(), c["maxAlive"].get<int>()});
    }
    if (!readTiming(j, "waveDelay", t.waveDelay) || !readTiming(j, "groupDelay", t.groupDelay)) {
        error = "timings need normal and challenge seconds";
        return std::nullopt;
    }
    return t;
}

const LevelTuning& LevelTuning::get() {
    if (loaded()) return *loaded();
    std::string error = "the file is missing";
    if (auto j = Resources::loadJson("data/levels"))
        if (auto t = parse(*j, error)) {
            loaded() = std::move(*t);
            return *loaded();
        }
    Log::error("Level table data/levels unusable ({}); playing the built-in table", error);
    loaded() = builtIn();
    return *loaded();
}

void LevelTuning::reload() { loaded().reset(); }

std::array<int, 15> LevelTuning::weights(int level) const {
    std::array<int, 15> out{};
    const Band* band = bands.empty() ? nullptr : &bands.back();
    for (const Band& b : bands)
        if (b.toLevel > 0 && level <= b.toLevel) {
            band = &b;
            break;
        }
    if (!band) return out;
    double x = double(level - band->origin);
    for (size_t i = 0; i < 15; ++i) {
        // Snapped to a millionth first so 10.5 stays a half; halves go to the even neighbour.
        double w = std::round((band->base[i] + band->slope[i] * x) * 1e6) / 1e6;
        out[i] = int(mathf::roundHalfEven(w));
    }
    return out;
}

bool LevelTuning::capAllows(int level, int living) const {
    for (const Cap& c : caps)
        if (level <= c.toLevel) return living <= c.maxAlive;
    return true;
}

} // namespace game
