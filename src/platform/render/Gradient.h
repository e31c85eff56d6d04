#pragma once
#include <utility>
#include <vector>

#include "platform/math/Color.h"

namespace game {

// Colour over 0..1, linear between keys; no keys reads white.
struct Gradient {
    std::vector<std::pair<float, Color>> keys;
    Gradient() = default;
    Gradient(Color a, Color b) : keys{{0.f, a}, {1.f, b}} {}
    static Gradient constant(Color c) { return Gradient(c, c); }
    Color evaluate(float t) const;
};

} // namespace game
