#pragma once
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <numbers>
#include <vector>

// The little toolbox sound recipes are built from: oscillators, noise, filters,
// envelopes and buffer helpers. Everything is mono float at 44.1 kHz.
namespace game::synth {

constexpr int kRate = 44100;
constexpr float kTwoPi = 2.f * std::numbers::pi_v<float>;

inline int samplesFor(float seconds) { return std::max(0, static_cast<int>(std::lround(seconds * kRate))); }
inline float midiHz(float note) { return 440.f * std::exp2((note - 69.f) / 12.f); }
inline float cents(float c) { return std::exp2(c / 1200.f); }
// Exponential glide from a to b over `time` seconds, then holds b.
inline float glide(float a, float b, float t, float time) {
    if (t >= time) return b;
    return a * std::pow(b / a, std::max(0.f, t) / time);
}
inline float lerp(float a, float b, float k) { return a + (b - a) * k; }

// Deterministic noise so a sound is the same on every run, whatever the game's seed.
class Noise {
public:
    explicit Noise(uint32_t seed = 0x9E3779B9u) : state_(seed ? seed : 1) {}
    float white() {
        state_ ^= state_ << 13;
        state_ ^= state_ >> 17;
        state_ ^= state_ << 5;
        return static_cast<float>(state_) / 2147483648.f - 1.f;
    }
    float uniform(float lo, float hi) { return lo + (hi - lo) * (white() * 0.5f + 0.5f); }

private:
    uint32_t state_;
};

// Attack then exponential decay (time constant tau): plucks, hits, bells.
inline float ad(float t, float attack, float tau) {
    if (t < 0) return 0;
    if (t < attack) return t / attack;
    return std::exp(-(t - attack) / tau);
}
// Linear attack, hold at 1, linear release ending at `length`.
inline float ar(float t, float attack, float release, float length) {
    if (t < 0 || t >= length) return 0;
    float a = attack > 0 ? std::min(1.f, t / attack) : 1.f;
    float r = release > 0 ? std::min(1.f, (length - t) / release) : 1.f;
    return std::min(a, r);
}

// Phase accumulator with band-limited saw and square (polyBLEP keeps the highs from aliasing).
class Osc {
public:
    float phase = 0;
    float sine(float hz) {
        float v = std::sin(kTwoPi * phase);
        advance(hz);
        return v;
    }
    float triangle(float hz) {
        float v = 4.f * std::fabs(phase - 0.5f) - 1.f;
        advance(hz);
        return v;
    }
    float saw(float hz) {
        float dt = hz / kRate;
        float v = 2.f * phase - 1.f - blep(phase, dt);
        advance(hz);
        return v;
    }
    float square(float hz, float duty = 0.5f) {
        float dt = hz / kRate;
        float v = phase < duty ? 1.f : -1.f;
        v += blep(phase, dt);
        float p2 = phase - duty;
        if (p2 < 0) p2 += 1.f;
        v -= blep(p2, dt);
        advance(hz);
        return v;
    }

private:
    void advance(float hz) {
        phase += hz / kRate;
        phase -= std::floor(phase);
    }
    static float blep(float t, float dt) {
        if (dt <= 0) return 0;
        if (t < dt) {
            t /= dt;
            return t + t - t * t - 1.f;
        }
        if (t > 1.f - dt) {
            t = (t - 1.f) / dt;
            return t * t + t + t + 1.f;
        }
        return 0;
    }
};

// Two-operator FM voice: bells, plucky leads, metallic twangs.
class Fm {
public:
    float next(float hz, float ratio, float index) {
        float m = mod_.sine(hz * ratio);
        float v = std::sin(kTwoPi * car_.phase + index * m);
        car_.sine(hz); // only advances the carrier phase
        return v;
    }

private:
    Osc car_, mod_;
};

// Zero-delay state-variable filter: stays stable while the cutoff sweeps every sample.
class Svf {
public:
    struct Out {
        float lp, bp, hp;
    };
    Out run(float x, float hz, float q) {
        hz = std::clamp(hz, 10.f, kRate * 0.45f);
        float g = std::tan(std::numbers::pi_v<float> * hz / kRate);
        float k = 1.f / std::max(0.1f, q);
        float a1 = 1.f / (1.f + g * (g + k));
        float a2 = g * a1;
        float a3 = g * a2;
        float v3 = x - ic2_;
        float v1 = a1 * ic1_ + a2 * v3;
        float v2 = ic2_ + a2 * ic1_ + a3 * v3;
        ic1_ = 2.f * v1 - ic1_;
        ic2_ = 2.f * v2 - ic2_;
        return {v2, v1, x - k * v1 - v2};
    }
    float lp(float x, float hz, float q = 0.707f) { return run(x, hz, q).lp; }
    float bp(float x, float hz, float q = 1.f) { return run(x, hz, q).bp; }
    float hp(float x, float hz, float q = 0.707f) { return run(x, hz, q).hp; }

private:
    float ic1_ = 0, ic2_ = 0;
};

// Plucked string (Karplus-Strong): strummed chords, twangs.
class Pluck {
public:
    Pluck(float hz, float brightness, Noise& noise) {
        blend_ = 0.5f - 0.3f * std::clamp(brightness, 0.f, 1.f);
        // The averaging filter adds about `blend_` samples of delay; take it off to stay in tune.
        int n = std::max(2, static_cast<int>(std::lround(kRate / std::max(20.f, hz) - blend_)));
        line_.resize(static_cast<size_t>(n));
        Svf tone;
        float cutoff = 500.f + brightness * 9000.f;
        for (auto& s : line_)
            s = tone.lp(noise.white(), cutoff);
    }
    // decay just under 1 sets how long the string rings.
    float next(float decay) {
        size_t j = (pos_ + 1) % line_.size();
        float out = line_[pos_];
        line_[pos_] = decay * ((1.f - blend_) * out + blend_ * line_[j]);
        pos_ = j;
        return out;
    }

private:
    std::vector<float> line_;
    size_t pos_ = 0;
    float blend_ = 0.5f;
};

// A soft saturator: glues a mix together without hard clipping.
inline float soft(float x) { return std::tanh(x); }

// Adds `src` into `dst` starting at `at`; with wrap the tail folds back to the start, which is
// what makes a music loop seamless.
inline void mixInto(std::vector<float>& dst, const std::vector<float>& src, long at, float gain = 1.f,
                    bool wrap = false) {
    long n = static_cast<long>(dst.size());
    if (n == 0) return;
    for (size_t i = 0; i < src.size(); ++i) {
        long j = at + static_cast<long>(i);
        if (wrap)
            j = ((j % n) + n) % n;
        else if (j < 0 || j >= n)
            continue;
        dst[static_cast<size_t>(j)] += src[i] * gain;
    }
}

inline float peakOf(const std::vector<float>& b) {
    float p = 0;
    for (float v : b)
        p = std::max(p, std::fabs(v));
    return p;
}

// Removes DC, scales the peak to `peak` and, for one-shot sounds, fades the ends so they never click.
inline void finish(std::vector<float>& b, float peak, bool loop) {
    if (b.empty()) return;
    // DC blocker; a loop runs it twice round so its state at the seam matches.
    float x1 = 0, y1 = 0;
    const float r = 0.9995f;
    if (loop) {
        for (float v : b) {
            y1 = v - x1 + r * y1;
            x1 = v;
        }
    }
    for (float& v : b) {
        float y = v - x1 + r * y1;
        x1 = v;
        y1 = y;
        v = y;
    }
    if (!loop) {
        size_t in = std::min(b.size() / 4, static_cast<size_t>(samplesFor(0.0015f)));
        size_t out = std::min(b.size() / 4, static_cast<size_t>(samplesFor(0.02f)));
        for (size_t i = 0; i < in; ++i)
            b[i] *= static_cast<float>(i) / static_cast<float>(in);
        for (size_t i = 0; i < out; ++i)
            b[b.size() - 1 - i] *= static_cast<float>(i) / static_cast<float>(out);
    }
    float p = peakOf(b);
    if (p > 1e-6f) {
        float k = peak / p;
        for (float& v : b)
            v *= k;
    }
}

// Samples f(t) for `seconds`; the last few milliseconds fade out so a voice cut short never clicks.
template <typename F> std::vector<float> render(float seconds, F&& f) {
    std::vector<float> b(static_cast<size_t>(samplesFor(seconds)));
    for (size_t i = 0; i < b.size(); ++i)
        b[i] = f(static_cast<float>(i) / kRate);
    size_t fade = std::min(b.size() / 4, static_cast<size_t>(samplesFor(0.004f)));
    for (size_t i = 0; i < fade; ++i)
        b[b.size() - 1 - i] *= static_cast<float>(i) / static_cast<float>(fade);
    return b;
}

} // namespace game::synth
