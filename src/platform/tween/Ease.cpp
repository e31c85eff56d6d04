/*
 * Maps an ease type and a progress value to eased progress through tweeny's easing functions, and
 * converts ease types to and from their names. Both name lookups scan one table, so a new ease
 * needs a row there as well as a case in the switch. Without the row it cannot be read from a
 * name, and easeName() reports it as "Linear".
 */
#include "platform/tween/Ease.h"

#include <tweeny.h>

#include <algorithm>
#include <cctype>
#include <string>

#include "platform/log/Log.h"

namespace game {

namespace {

// Runs the easing from 0 to 1, so the result is a fraction callers can scale to their own range.
// InQuad at t = 0.5, for example, gives 0.25.
template <typename E> float run(const E& e, float t) { return e.run(t, 0.f, 1.f); }

struct Named {
    EaseType ease;
    const char* name;
};
constexpr Named kNames[] = {
    {EaseType::Linear, "Linear"},       {EaseType::InQuad, "InQuad"},         {EaseType::OutQuad, "OutQuad"},
    {EaseType::InOutQuad, "InOutQuad"}, {EaseType::InCubic, "InCubic"},       {EaseType::OutCubic, "OutCubic"},
    {EaseType::InOutCubic, "InOutCubic"}, {EaseType::InQuart, "InQuart"},     {EaseType::OutQuart, "OutQuart"},
    {EaseType::InOutQuart, "InOutQuart"}, {EaseType::InSine, "InSine"},       {EaseType::OutSine, "OutSine"},
    {EaseType::InOutSine, "InOutSine"}, {EaseType::InExpo, "InExpo"},         {EaseType::OutExpo, "OutExpo"},
    {EaseType::InOutExpo, "InOutExpo"}, {EaseType::InCirc, "InCirc"},         {EaseType::OutCirc, "OutCirc"},
    {EaseType::InOutCirc, "InOutCirc"}, {EaseType::InBack, "InBack"},         {EaseType::OutBack, "OutBack"},
    {EaseType::InOutBack, "InOutBack"}, {EaseType::InElastic, "InElastic"},   {EaseType::OutElastic, "OutElastic"},
    {EaseType::InOutElastic, "InOutElastic"}, {EaseType::InBounce, "InBounce"}, {EaseType::OutBounce, "OutBounce"},
    {EaseType::InOutBounce, "InOutBounce"},
};

std::string lower(std::string_view s) {
    // Works on a copy. The lambda takes unsigned char because std::tolower is undefined for
    // negative values, which a plain char can hold.
    std::string out(s);
    std::transform(out.begin(), out.end(), out.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return out;
}

} // namespace

float evaluateEase(EaseType e, float t) {
    // Exact ends: a finished tween must sit on its target, whatever the curve's rounding.
    if (!(t > 0.f)) return 0.f;
    // The test above is written as a negation so that NaN also gives 0; from here on t lies
    // strictly between 0 and 1 when it reaches the curves.
    if (t >= 1.f) return 1.f;
    using E = tweeny::easing;
    switch (e) {
    case EaseType::Linear: return run(E::linear, t);
    case EaseType::InQuad: return run(E::quadraticIn, t);
    case EaseType::OutQuad: return run(E::quadraticOut, t);
    case EaseType::InOutQuad: return run(E::quadraticInOut, t);
    case EaseType::InCubic: return run(E::cubicIn, t);
    case EaseType::OutCubic: return run(E::cubicOut, t);
    case EaseType::InOutCubic: return run(E::cubicInOut, t);
    case EaseType::InQuart: return run(E::quarticIn, t);
    case EaseType::OutQuart: return run(E::quarticOut, t);
    case EaseType::InOutQuart: return run(E::quarticInOut, t);
    case EaseType::InSine: return run(E::sinusoidalIn, t);
    case EaseType::OutSine: return run(E::sinusoidalOut, t);
    case EaseType::InOutSine: return run(E::sinusoidalInOut, t);
    case EaseType::InExpo: return run(E::exponentialIn, t);
    case EaseType::OutExpo: return run(E::exponentialOut, t);
    case EaseType::InOutExpo: return run(E::exponentialInOut, t);
    case EaseType::InCirc: return run(E::circularIn, t);
    case EaseType::OutCirc: return run(E::circularOut, t);
    case EaseType::InOutCirc: return run(E::circularInOut, t);
    case EaseType::InBack: return run(E::backIn, t);
    case EaseType::OutBack: return run(E::backOut, t);
    case EaseType::InOutBack: return run(E::backInOut, t);
    case EaseType::InElastic: return run(E::elasticIn, t);
    case EaseType::OutElastic: return run(E::elasticOut, t);
    case EaseType::InOutElastic: return run(E::elasticInOut, t);
    case EaseType::InBounce: return run(E::bounceIn, t);
    case EaseType::OutBounce: return run(E::bounceOut, t);
    case EaseType::InOutBounce: return run(E::bounceInOut, t);
    }
    // Reached only by a value outside the enumerators, for instance one cast from an integer; it
    // then behaves as linear.
    return t;
}

EaseType easeFromName(std::string_view name, EaseType fallback) {
    // The whole name is compared without regard to case, so "outback" finds OutBack, while a stray
    // space makes the name unknown.
    std::string want = lower(name);
    for (const auto& n : kNames)
        if (lower(n.name) == want) return n.ease;
    Log::warning("Unknown ease '{}', using {}", name, easeName(fallback));
    return fallback;
}

const char* easeName(EaseType e) {
    // Returns a pointer to a string literal, so callers may keep it and must not free it.
    for (const auto& n : kNames)
        if (n.ease == e) return n.name;
    return "Linear";
}

} // namespace game
