#pragma once
#include <cstdint>

namespace game {

// The easing curves widgets use, all from tweeny.
enum class Ease : uint8_t {
    Linear,
    QuadIn, QuadOut, QuadInOut,
    CubicIn, CubicOut, CubicInOut,
    SineIn, SineOut, SineInOut,
    ExpoIn, ExpoOut, ExpoInOut,
    BackIn, BackOut, BackInOut,
    ElasticIn, ElasticOut, ElasticInOut,
    BounceIn, BounceOut, BounceInOut,
};

// Eased progress for t in 0..1 (t is clamped); 0 maps to 0 and 1 to 1.
float ease(Ease e, float t);

} // namespace game
