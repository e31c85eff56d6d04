#pragma once
#include <vector>

namespace game {

enum class CurveWrap { Clamp, Loop, PingPong };

// Hermite keyframe curve, the shape designers use for animation and tuning tables.
struct Keyframe {
    float time = 0, value = 0, inTangent = 0, outTangent = 0;
};

class Curve {
public:
    Curve() = default;
    explicit Curve(std::vector<Keyframe> keys) : keys_(std::move(keys)) { sort(); }
    static Curve linear(float t0, float v0, float t1, float v1);
    static Curve constant(float t0, float t1, float v);
    // Keys with tangents chosen so each segment is a straight line.
    static Curve linearKeys(const std::vector<std::pair<float, float>>& points);
    void addKey(Keyframe k);
    float evaluate(float t) const;
    const std::vector<Keyframe>& keys() const { return keys_; }
    float duration() const { return keys_.empty() ? 0 : keys_.back().time - keys_.front().time; }
    CurveWrap preWrap = CurveWrap::Clamp, postWrap = CurveWrap::Clamp;

private:
    void sort();
    std::vector<Keyframe> keys_;
};

} // namespace game
