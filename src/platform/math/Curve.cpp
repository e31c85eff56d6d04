/*
 * Builds keyframe curves and samples them with cubic Hermite interpolation. Keys are kept sorted
 * by time, which evaluate relies on for its end checks and binary search.
 */
#include "platform/math/Curve.h"

#include <algorithm>

#include "platform/math/Mathf.h"

namespace game {

Curve Curve::linear(float t0, float v0, float t1, float v1) { return linearKeys({{t0, v0}, {t1, v1}}); }

Curve Curve::constant(float t0, float t1, float v) { return linearKeys({{t0, v}, {t1, v}}); }

Curve Curve::linearKeys(const std::vector<std::pair<float, float>>& points) {
    std::vector<Keyframe> keys;
    for (size_t i = 0; i < points.size(); ++i) {
        Keyframe k{points[i].first, points[i].second, 0, 0};
        if (i > 0) {
            float dt = points[i].first - points[i - 1].first;
            // Slopes come from neighbours in the given order, before the constructor sorts, so
            // points should arrive in ascending time. Equal times get slope 0 instead of a
            // division by zero.
            k.inTangent = dt > 0 ? (points[i].second - points[i - 1].second) / dt : 0;
        }
        if (i + 1 < points.size()) {
            float dt = points[i + 1].first - points[i].first;
            k.outTangent = dt > 0 ? (points[i + 1].second - points[i].second) / dt : 0;
        }
        keys.push_back(k);
    }
    return Curve(std::move(keys));
}

void Curve::addKey(Keyframe k) {
    keys_.push_back(k);
    sort();
}

void Curve::sort() {
    // Stable, so keys sharing a time keep their insertion order and can form a step.
    std::stable_sort(keys_.begin(), keys_.end(), [](const Keyframe& a, const Keyframe& b) { return a.time < b.time; });
}

float Curve::evaluate(float t) const {
    if (keys_.empty()) return 0;
    if (keys_.size() == 1) return keys_[0].value;
    float t0 = keys_.front().time, t1 = keys_.back().time, len = t1 - t0;
    if (len > 0 && (t < t0 || t > t1)) {
        CurveWrap w = t < t0 ? preWrap : postWrap;
        // With keys spanning 0 to 2, t = 5 loops to 1; under PingPong, t = 3 runs back to 1.
        if (w == CurveWrap::Loop) t = t0 + mathf::repeat(t - t0, len);
        else if (w == CurveWrap::PingPong) t = t0 + mathf::pingPong(t - t0, len);
    }
    // These two returns do the clamping and also cover curves whose keys share one time.
    if (t <= t0) return keys_.front().value;
    if (t >= t1) return keys_.back().value;
    auto it = std::upper_bound(keys_.begin(), keys_.end(), t, [](float v, const Keyframe& k) { return v < k.time; });
    const Keyframe& b = *it;
    const Keyframe& a = *(it - 1);
    float dt = b.time - a.time;
    if (dt <= 0) return b.value;
    float s = (t - a.time) / dt, s2 = s * s, s3 = s2 * s;
    // Tangents are slopes per unit of time, hence the dt factor below.
    float h00 = 2 * s3 - 3 * s2 + 1, h10 = s3 - 2 * s2 + s, h01 = -2 * s3 + 3 * s2, h11 = s3 - s2;
    return h00 * a.value + h10 * dt * a.outTangent + h01 * b.value + h11 * dt * b.inTangent;
}

} // namespace game
