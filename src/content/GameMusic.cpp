#include <array>
#include <map>
#include <span>
#include <tuple>
#include <utility>

#include "content/GameSounds.h"
#include "platform/audio/SynthKit.h"

// The two background loops. Each is a handful of bars on an eighth-note grid; every note is
// mixed with wrap-around, so tails that run past the last bar ring on into the first and the
// loop has no seam.
namespace game::content {

namespace {

using namespace synth;
using Buf = std::vector<float>;

struct Note {
    float step; // eighth notes from the loop start
    float len;  // in eighths
    int midi;
};

struct Chord {
    int root;                // bass note
    std::array<int, 3> keys; // voicing around middle C
};

constexpr Chord C{36, {60, 64, 67}}, G{43, {59, 62, 67}}, Am{45, {60, 64, 69}}, F{41, {60, 65, 69}};
constexpr Chord D{38, {62, 66, 69}}, Bm{35, {62, 66, 71}}, Gd{43, {62, 67, 71}}, A{45, {61, 64, 69}};

class Track {
public:
    Track(float bpm, int bars) : stepSeconds_(30.f / bpm), steps_(bars * 8) {
        mix_.assign(static_cast<size_t>(std::lround(static_cast<double>(steps_) * stepSeconds_ * kRate)),
                    0.f);
        lead_.assign(mix_.size(), 0.f);
    }
    float stepSeconds() const { return stepSeconds_; }
    int steps() const { return steps_; }
    long at(float step) const { return std::lround(static_cast<double>(step) * stepSeconds_ * kRate); }
    void add(const Buf& b, float step, float gain) { mixInto(mix_, b, at(step), gain, true); }
    void addLead(const Buf& b, float step, float gain) { mixInto(lead_, b, at(step), gain, true); }

    // The lead gets a dotted-eighth echo, run twice round the loop so the echo tail wraps too.
    Buf finishTrack(float echoGain) {
        long n = static_cast<long>(lead_.size());
        long d = at(1.5f);
        Buf wet(lead_.size(), 0.f);
        for (int lap = 0; lap < 2; ++lap)
            for (long i = 0; i < n; ++i) {
                long j = (i - d + n) % n;
                wet[static_cast<size_t>(i)] =
                    lead_[static_cast<size_t>(i)] + 0.35f * wet[static_cast<size_t>(j)];
            }
        for (size_t i = 0; i < mix_.size(); ++i)
            mix_[i] += lead_[i] + echoGain * (wet[i] - lead_[i]);
        for (float& v : mix_)
            v = soft(v * 1.1f);
        finish(mix_, 0.7f, true);
        return std::move(mix_);
    }

private:
    float stepSeconds_;
    int steps_;
    Buf mix_, lead_;
};

// ---------------------------------------------------------------- instruments

Buf kick() {
    Osc o;
    Noise n(201);
    return render(0.3f, [&](float t) {
        return o.sine(glide(160.f, 48.f, t, 0.07f)) * ad(t, 0.001f, 0.11f) +
               n.white() * 0.3f * ad(t, 0.0002f, 0.002f);
    });
}

Buf snare(uint32_t seed) {
    Noise n(seed);
    Osc tone;
    Svf f;
    return render(0.25f, [&](float t) {
        return f.bp(n.white(), 2200.f, 0.6f) * ad(t, 0.001f, 0.06f) +
               tone.sine(glide(240.f, 180.f, t, 0.03f)) * 0.6f * ad(t, 0.001f, 0.035f);
    });
}

Buf hat(float tau, uint32_t seed) {
    Noise n(seed);
    Svf f;
    return render(tau * 6.f, [&](float t) { return f.hp(n.white(), 8000.f, 0.9f) * ad(t, 0.0005f, tau); });
}

Buf bass(float hz, float seconds, float bite) {
    Osc tri, saw;
    Svf f;
    return render(seconds, [&](float t) {
        float v = tri.triangle(hz) + bite * saw.saw(hz);
        return f.lp(v, 300.f + 1400.f * ad(t, 0.002f, 0.07f), 1.2f) * ar(t, 0.004f, 0.03f, seconds);
    });
}

// Marimba-ish bell lead for the menu.
Buf mallet(float hz, float seconds) {
    Fm fm;
    Osc tri;
    float len = seconds + 0.35f;
    return render(len, [&](float t) {
        float v = fm.next(hz, 4.f, 2.2f * std::exp(-t / 0.03f)) * ad(t, 0.001f, 0.18f) +
                  0.6f * tri.triangle(hz) * ad(t, 0.004f, 0.32f);
        return v * ar(t, 0.f, 0.06f, len);
    });
}

// Chiptune-flavoured pulse lead for matches.
Buf pulseLead(float hz, float seconds) {
    Osc sq, lfo;
    Svf f;
    return render(seconds, [&](float t) {
        float vib = 1.f + 0.006f * std::min(1.f, std::max(0.f, t - 0.12f) / 0.1f) * lfo.sine(6.f);
        float v = sq.square(hz * vib, 0.25f);
        return f.lp(v, 3800.f, 0.8f) * ar(t, 0.004f, 0.04f, seconds) * (0.75f + 0.25f * ad(t, 0.001f, 0.08f));
    });
}

// Ukulele-ish strum: three plucked strings a few milliseconds apart.
Buf strum(const Chord& c, float seconds, Noise& n) {
    Buf out(static_cast<size_t>(samplesFor(seconds + 0.05f)), 0.f);
    for (size_t i = 0; i < c.keys.size(); ++i) {
        Pluck p(midiHz(static_cast<float>(c.keys[i])), 0.55f, n);
        Buf s = render(seconds, [&](float t) { return p.next(0.996f) * ar(t, 0.f, 0.04f, seconds); });
        mixInto(out, s, samplesFor(0.012f * static_cast<float>(i)), 0.5f);
    }
    return out;
}

// Soft detuned pad under the battle tune.
Buf pad(const Chord& c, float seconds) {
    Buf out(static_cast<size_t>(samplesFor(seconds)), 0.f);
    for (int key : c.keys) {
        Osc a, b;
        Svf f;
        float hz = midiHz(static_cast<float>(key));
        mixInto(out,
                render(seconds,
                       [&](float t) {
                           return f.lp(a.saw(hz * cents(-9)) + b.saw(hz * cents(9)), 1100.f) *
                                  ar(t, 0.09f, 0.15f, seconds);
                       }),
                0, 0.25f);
    }
    return out;
}

// Every voice here is a pure function of its arguments, and a loop plays the same chord or bass
// note over and over, and a tune repeats its notes: each distinct one is rendered once per track
// and mixed in again.
template <typename Key> class RenderMemo {
public:
    template <typename Make> const Buf& get(const Key& key, Make&& make) {
        auto it = done_.find(key);
        if (it == done_.end()) it = done_.emplace(key, make()).first;
        return it->second;
    }

private:
    std::map<Key, Buf> done_;
};

using BassMemo = RenderMemo<std::tuple<float, float, float>>;
const Buf& bassOnce(BassMemo& memo, float hz, float seconds, float bite) {
    return memo.get({hz, seconds, bite}, [&] { return bass(hz, seconds, bite); });
}

template <typename Voice> void playMelody(Track& tr, std::span<const Note> notes, float gain, Voice&& voice) {
    RenderMemo<std::pair<int, float>> played;
    for (auto& n : notes) {
        const Buf& note = played.get({n.midi, n.len}, [&] {
            return voice(midiHz(static_cast<float>(n.midi)), n.len * tr.stepSeconds() * 0.92f);
        });
        tr.addLead(note, n.step, gain);
    }
}

} // namespace

Buf musicMenu() {
    // 112 bpm, C major: C | G | Am | F | C | G | F G | C.
    Track tr(112.f, 8);
    constexpr Note melody[] = {
        {0, 1, 76},  {1, 1, 79},  {2, 2, 84},  {4, 1, 83},  {5, 1, 79},  {6, 2, 76},               // C
        {8, 1, 74},  {9, 1, 79},  {10, 2, 83}, {12, 1, 81}, {13, 1, 79}, {14, 2, 74},              // G
        {16, 1, 72}, {17, 1, 76}, {18, 2, 81}, {20, 1, 79}, {21, 1, 76}, {22, 1, 72}, {23, 1, 76}, // Am
        {24, 2, 77}, {26, 1, 81}, {27, 1, 79}, {28, 1, 77}, {29, 1, 76}, {30, 2, 74},              // F
        {32, 1, 76}, {33, 1, 79}, {34, 2, 84}, {36, 1, 86}, {37, 1, 84}, {38, 1, 83}, {39, 1, 84}, // C
        {40, 2, 86}, {42, 1, 83}, {43, 1, 79}, {44, 1, 81}, {45, 1, 83}, {46, 2, 79},              // G
        {48, 1, 81}, {49, 1, 79}, {50, 1, 77}, {51, 1, 81}, {52, 1, 79}, {53, 1, 77}, {54, 1, 76},
        {55, 1, 74},                                        // F G
        {56, 2, 72}, {58, 1, 76}, {59, 1, 79}, {60, 3, 84}, // C
    };
    playMelody(tr, melody, 0.42f, mallet);
    // One chord per half bar.
    constexpr std::array<const Chord*, 16> chords{&C, &C, &G, &G, &Am, &Am, &F, &F,
                                                  &C, &C, &G, &G, &F,  &G,  &C, &C};
    Noise n(301);
    BassMemo bassNotes;
    for (int half = 0; half < 16; ++half) {
        const Chord& c = *chords[static_cast<size_t>(half)];
        float base = static_cast<float>(half * 4);
        float root = midiHz(static_cast<float>(c.root));
        // Bouncy bass: root, root, fifth, octave.
        tr.add(bassOnce(bassNotes, root, tr.stepSeconds() * 1.5f, 0.25f), base, 0.55f);
        tr.add(bassOnce(bassNotes, root, tr.stepSeconds() * 0.5f, 0.25f), base + 1.5f, 0.4f);
        tr.add(bassOnce(bassNotes, root * 1.4983f, tr.stepSeconds() * 0.9f, 0.25f), base + 2.f, 0.5f);
        tr.add(bassOnce(bassNotes, root * 2.f, tr.stepSeconds() * 0.9f, 0.25f), base + 3.f, 0.4f);
        // Backbeat strums.
        tr.add(strum(c, tr.stepSeconds() * 1.6f, n), base + 2.f, 0.33f);
    }
    Buf k = kick(), s = snare(302), h = hat(0.018f, 303), oh = hat(0.06f, 304);
    for (int step = 0; step < tr.steps(); ++step) {
        int inBar = step % 8;
        if (inBar == 0 || inBar == 4 || (inBar == 7 && step / 8 % 2 == 1))
            tr.add(k, static_cast<float>(step), 0.8f);
        if (inBar == 2 || inBar == 6) tr.add(s, static_cast<float>(step), 0.38f);
        tr.add(inBar % 2 ? oh : h, static_cast<float>(step), inBar % 2 ? 0.1f : 0.07f);
    }
    // A little fill into the top of the loop.
    for (float f : {62.f, 62.5f, 63.f, 63.5f})
        tr.add(s, f, 0.22f + 0.04f * (f - 62.f));
    return tr.finishTrack(0.3f);
}

Buf musicBattle() {
    // 140 bpm, D major, bright and pushing: D | Bm | G | A | D | Bm | G A | D.
    Track tr(140.f, 8);
    constexpr Note melody[] = {
        {0, 1, 69},  {1, 1, 74},  {2, 1, 78},  {3, 1, 81},  {4, 1, 78},  {5, 1, 74},  {6, 2, 81},  // D
        {8, 2, 83},  {10, 1, 81}, {11, 1, 78}, {12, 1, 74}, {13, 1, 78}, {14, 2, 71},              // Bm
        {16, 1, 79}, {17, 1, 78}, {18, 1, 79}, {19, 1, 83}, {20, 2, 86}, {22, 1, 83}, {23, 1, 79}, // G
        {24, 2, 81}, {26, 1, 85}, {27, 1, 81}, {28, 3, 76},                                        // A
        {32, 1, 86}, {33, 1, 85}, {34, 1, 86}, {35, 1, 81}, {36, 1, 78}, {37, 1, 81}, {38, 2, 86}, // D
        {40, 1, 83}, {41, 1, 81}, {42, 1, 83}, {43, 1, 78}, {44, 2, 74}, {46, 2, 78},              // Bm
        {48, 1, 79}, {49, 1, 81}, {50, 1, 83}, {51, 1, 79}, {52, 1, 81}, {53, 1, 83}, {54, 2, 85}, // G A
        {56, 2, 86}, {58, 1, 81}, {59, 1, 78}, {60, 2, 74}, {62, 1, 76}, {63, 1, 73},              // D
    };
    playMelody(tr, melody, 0.33f, pulseLead);
    // One chord per half bar.
    constexpr std::array<const Chord*, 16> chords{&D, &D, &Bm, &Bm, &Gd, &Gd, &A, &A,
                                                  &D, &D, &Bm, &Bm, &Gd, &A,  &D, &D};
    RenderMemo<const Chord*> pads;
    BassMemo bassNotes;
    for (int half = 0; half < 16; ++half) {
        const Chord& c = *chords[static_cast<size_t>(half)];
        float base = static_cast<float>(half * 4);
        float root = midiHz(static_cast<float>(c.root));
        tr.add(pads.get(&c, [&] { return pad(c, tr.stepSeconds() * 4.f); }), base, 0.5f);
        // Driving eighth-note bass that jumps the octave on the offbeats.
        for (int e = 0; e < 4; ++e) {
            float hz = e == 3 ? root * 2.f : root;
            tr.add(bassOnce(bassNotes, hz, tr.stepSeconds() * 0.8f, 0.5f), base + static_cast<float>(e),
                   e % 2 ? 0.38f : 0.5f);
        }
    }
    Buf k = kick(), s = snare(402), h = hat(0.015f, 403), oh = hat(0.05f, 404);
    for (int step = 0; step < tr.steps(); ++step) {
        int inBar = step % 8;
        if (inBar == 0 || inBar == 3 || inBar == 4) tr.add(k, static_cast<float>(step), 0.85f);
        if (inBar == 2 || inBar == 6) tr.add(s, static_cast<float>(step), 0.45f);
        tr.add(h, static_cast<float>(step), 0.08f);
        tr.add(inBar % 2 ? oh : h, static_cast<float>(step) + 0.5f, inBar % 2 ? 0.07f : 0.05f);
    }
    for (float f : {60.f, 61.f, 62.f, 62.5f, 63.f, 63.5f})
        tr.add(s, f, 0.2f + 0.04f * (f - 60.f));
    return tr.finishTrack(0.25f);
}

} // namespace game::content
