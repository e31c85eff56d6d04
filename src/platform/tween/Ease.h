#pragma once
#include <string_view>

namespace game {

// The easing shapes of every tween, widget tweens included; the maths is tweeny's.
enum class EaseType {
    Linear,
    InQuad, OutQuad, InOutQuad,
    InCubic, OutCubic, InOutCubic,
    InQuart, OutQuart, InOutQuart,
    InSine, OutSine, InOutSine,
    InExpo, OutExpo, InOutExpo,
    InCirc, OutCirc, InOutCirc,
    InBack, OutBack, InOutBack,
    InElastic, OutElastic, InOutElastic,
    InBounce, OutBounce, InOutBounce,
};

// Eased progress for t in [0, 1] (clamped). Back and elastic overshoot outside 0..1 in between,
// but both ends land exactly on 0 and 1.
float evaluateEase(EaseType e, float t);

// "InOutQuad", "outBack", "linear"... as tuning files write them; unknown names log and give fallback.
EaseType easeFromName(std::string_view name, EaseType fallback = EaseType::Linear);
const char* easeName(EaseType e);

} // namespace game
