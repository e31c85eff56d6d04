#pragma once
#include <cstdint>
#include <random>

#include "platform/math/Vec.h"

namespace game {

// One seedable source for the whole game so headless runs repeat exactly.
class Random {
public:
    explicit Random(uint64_t seed = 1) : engine_(seed) {}
    void seed(uint64_t s) { engine_.seed(s); }
    // [minInclusive, maxExclusive); returns min when the range is empty.
    int range(int minInclusive, int maxExclusive);
    // [min, max] inclusive.
    float range(float min, float max);
    float value(); // [0, 1]
    Vec2 insideUnitCircle();
    bool chance(float probability01);

    // The running engine's source (the engine binds it).
    static Random& global();
    static void setGlobal(Random* r);

private:
    std::mt19937_64 engine_;
};

} // namespace game
