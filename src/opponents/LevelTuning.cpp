#include "opponents/LevelTuning.h"

#include <algorithm>
#include <cmath>

#include <nlohmann/json.hpp>

#include "platform/core/Engine.h"
#include "platform/log/Log.h"
#include "platform/math/Mathf.h"
#include "platform/resources/CheckedJson.h"

namespace game {

namespace {
// Read on first use and kept while the engine runs.
struct LoadedTuning : EngineSystem {
    std::optional<LevelTuning> tuning;
};

std::optional<LevelTuning>& loaded() { return Engine::current().system<LoadedTuning>().tuning; }

constexpr const char* kFile = "data/levels.json";
constexpr int kMaxLevel = 1'000'000;

// A bad field fails the whole table (the built-in one is played): a half-read table of levels
// plays worse than the tested one. The field reader has logged the field and its value.
bool readFloats(const JsonField& f, std::array<double, 15>& out, double min, double max) {
    if (!f.expectArray() || f.size() < 15) return false;
    for (size_t i = 0; i < 15; ++i) {
        auto v = f[i].numberIf(min, max);
        if (!v) return false;
        out[i] = *v;
    }
    return true;
}

bool readTiming(const JsonField& j, const char* key, LevelTuning::Timing& t) {
    const JsonField v = j[key];
    if (!v.present()) return true;
    if (!v.expectObject()) return false;
    auto normal = v["normal"].required().numberIf(0, 600);
    auto challenge = v["challenge"].required().numberIf(0, 600);
    if (!normal || !challenge) return false;
    t.normal = float(*normal);
    t.challenge = float(*challenge);
    return true;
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

std::optional<LevelTuning> LevelTuning::parse(const nlohmann::json& doc, std::string& error) {
    LevelTuning t;
    const JsonField j(&doc, kFile);
    if (!j.expectObject()) {
        error = "not an object";
        return std::nullopt;
    }
    const JsonField bands = j["formationBands"];
    if (!bands.isArray() || bands.size() == 0) {
        bands.required().expectArray();
        error = "formationBands missing";
        return std::nullopt;
    }
    int lastTo = 0;
    for (size_t i = 0; i < bands.size(); ++i) {
        const JsonField b = bands[i];
        Band band;
        bool last = i + 1 == bands.size();
        // Weights stay small and slopes gentle, so a level far out still sums to a sane int.
        if (!b.expectObject() || !readFloats(b["base"].required(), band.base, 0, 1000)) {
            error = "band " + std::to_string(i) + " needs 15 base weights from 0 to 1000";
            return std::nullopt;
        }
        if (b["slope"].present() && !readFloats(b["slope"], band.slope, -100, 100)) {
            error = "band " + std::to_string(i) + " needs 15 slopes from -100 to 100";
            return std::nullopt;
        }
        auto origin = b["origin"].present() ? b["origin"].integerIf(1, kMaxLevel) : std::optional<long long>(1);
        auto to = last || !b["toLevel"].present() ? std::optional<long long>(0) : b["toLevel"].integerIf(1, kMaxLevel);
        if (!origin || !to) {
            error = "band " + std::to_string(i) + " needs whole levels from 1";
            return std::nullopt;
        }
        band.origin = int(*origin);
        band.toLevel = last ? 0 : int(*to);
        if (!last && band.toLevel <= lastTo) {
            error = "band " + std::to_string(i) + " must end after the one before";
            return std::nullopt;
        }
        lastTo = band.toLevel;
        t.bands.push_back(band);
    }
    const JsonField targets = j["progressTargets"];
    if (!targets.isArray() || targets.size() == 0) {
        targets.required().expectArray();
        error = "progressTargets missing";
        return std::nullopt;
    }
    for (size_t i = 0; i < targets.size(); ++i) {
        // A target is kills to the boss: zero or a huge one means the boss never comes.
        auto v = targets[i].numberIf(0.5, 1000);
        if (!v) {
            error = "progress targets must be numbers from 0.5 to 1000";
            return std::nullopt;
        }
        t.progressTargets.push_back(float(*v));
    }
    const JsonField caps = j["aliveCaps"];
    if (caps.present() && !caps.expectArray()) {
        error = "aliveCaps must be a list";
        return std::nullopt;
    }
    for (size_t i = 0; i < caps.size(); ++i) {
        const JsonField c = caps[i];
        // At least one enemy may always be alive, or none would ever come.
        auto to = c.isObject() ? c["toLevel"].required().integerIf(1, kMaxLevel) : std::nullopt;
        auto most = c.isObject() ? c["maxAlive"].required().integerIf(1, 100) : std::nullopt;
        if (!c.isObject()) c.expectObject();
        if (!to || !most) {
            error = "each alive cap needs toLevel and maxAlive (1 to 100)";
            return std::nullopt;
        }
        t.caps.push_back({int(*to), int(*most)});
    }
    if (!readTiming(j, "waveDelay", t.waveDelay) || !readTiming(j, "groupDelay", t.groupDelay)) {
        error = "timings need normal and challenge seconds";
        return std::nullopt;
    }
    return t;
}

const LevelTuning& LevelTuning::get() {
    if (loaded()) return *loaded();
    std::string error = "the file is missing or unreadable";
    if (auto doc = CheckedJson::load("data/levels")) {
        if (auto t = parse(doc->json(), error)) {
            loaded() = std::move(*t);
            return *loaded();
        }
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
        // Far past a band's origin a slope would run off; weights stay from 0 to a million.
        w = std::clamp(w, 0.0, 1e6);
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
