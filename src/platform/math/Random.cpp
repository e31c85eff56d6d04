#include "platform/math/Random.h"

#include <cmath>

namespace game {

int Random::range(int minInclusive, int maxExclusive) {
    if (maxExclusive <= minInclusive) return minInclusive;
    std::uniform_int_distribution<int> d(minInclusive, maxExclusive - 1);
    return d(engine_);
}

float Random::range(float min, float max) {
    if (max < min) std::swap(min, max);
    if (max == min) return min;
    // Closed interval: draw in [0, 1] with both ends reachable.
    double u = static_cast<double>(engine_() >> 11) / static_cast<double>((1ull << 53) - 1);
    return static_cast<float>(min + (max - min) * u);
}

float Random::value() { return range(0.f, 1.f); }

Vec2 Random::insideUnitCircle() {
    float a = range(0.f, 6.2831853f);
    float r = std::sqrt(value());
    return {std::cos(a) * r, std::sin(a) * r};
}

bool Random::chance(float p) { return value() < p; }

namespace {
Random* current = nullptr;

// Draws with no engine running come from here; it starts over each time an engine goes, so
// nothing carries from one run to the next.
Random& fallback() {
    static Random r{1};
    return r;
}
} // namespace

Random& Random::global() { return current ? *current : fallback(); }
void Random::setGlobal(Random* r) {
    current = r;
    if (!r) fallback().seed(1);
}

} // namespace game
