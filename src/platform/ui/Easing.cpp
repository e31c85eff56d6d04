/*
 * Maps linear progress to eased progress by picking one tweeny curve and running it from 0 to 1,
 * so the curve's value is itself the progress.
 */
#include "platform/ui/Easing.h"

#include <tweeny.h>

namespace game {

float ease(Ease e, float t) {
    // Exact ends: a few of the curves only come close to 0 or 1, and tweens must land on their values.
    if (t <= 0) return 0;
    if (t >= 1) return 1;
    using E = tweeny::easing;
    // At t = 0.5, QuadIn gives 0.25 and QuadOut 0.75. The bounds are floats because tweeny returns
    // their type; int bounds would lose the fraction.
    switch (e) {
    case Ease::Linear: return E::linear.run(t, 0.f, 1.f);
    case Ease::QuadIn: return E::quadraticIn.run(t, 0.f, 1.f);
    case Ease::QuadOut: return E::quadraticOut.run(t, 0.f, 1.f);
    case Ease::QuadInOut: return E::quadraticInOut.run(t, 0.f, 1.f);
    case Ease::CubicIn: return E::cubicIn.run(t, 0.f, 1.f);
    case Ease::CubicOut: return E::cubicOut.run(t, 0.f, 1.f);
    case Ease::CubicInOut: return E::cubicInOut.run(t, 0.f, 1.f);
    case Ease::SineIn: return E::sinusoidalIn.run(t, 0.f, 1.f);
    case Ease::SineOut: return E::sinusoidalOut.run(t, 0.f, 1.f);
    case Ease::SineInOut: return E::sinusoidalInOut.run(t, 0.f, 1.f);
    case Ease::ExpoIn: return E::exponentialIn.run(t, 0.f, 1.f);
    case Ease::ExpoOut: return E::exponentialOut.run(t, 0.f, 1.f);
    case Ease::ExpoInOut: return E::exponentialInOut.run(t, 0.f, 1.f);
    // Only the ends are pinned, not the range: BackIn dips below 0 early on and BackOut passes 1
    // before settling, so callers must accept values outside 0..1.
    case Ease::BackIn: return E::backIn.run(t, 0.f, 1.f);
    case Ease::BackOut: return E::backOut.run(t, 0.f, 1.f);
    case Ease::BackInOut: return E::backInOut.run(t, 0.f, 1.f);
    case Ease::ElasticIn: return E::elasticIn.run(t, 0.f, 1.f);
    case Ease::ElasticOut: return E::elasticOut.run(t, 0.f, 1.f);
    case Ease::ElasticInOut: return E::elasticInOut.run(t, 0.f, 1.f);
    case Ease::BounceIn: return E::bounceIn.run(t, 0.f, 1.f);
    case Ease::BounceOut: return E::bounceOut.run(t, 0.f, 1.f);
    case Ease::BounceInOut: return E::bounceInOut.run(t, 0.f, 1.f);
    }
    // Each enumerator returns above, so only a value cast from outside the enum gets here, and it
    // eases as Linear.
    return t;
}

} // namespace game
