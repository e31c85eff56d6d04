#include "content/GameSounds.h"

#include <array>
#include <utility>

#include "platform/audio/SoundBank.h"
#include "platform/audio/SynthKit.h"

// Every sound the game asks for by name. The synthesiser makes them; nothing is recorded.
namespace game::content {

namespace {

using namespace synth;
using Buf = std::vector<float>;

// ---------------------------------------------------------------- building blocks

// A low body thump: a sine that drops in pitch, the core of hits and heartbeats.
Buf thump(float seconds, float fromHz, float toHz, float dropTime, float tau) {
    // The oscillator lives outside the lambda and is captured by reference, because its phase has
    // to carry on from one sample to the next. A generator created inside the lambda would restart
    // on each sample.
    Osc o;
    return render(seconds,
                  [&](float t) { return o.sine(glide(fromHz, toHz, t, dropTime)) * ad(t, 0.002f, tau); });
}

// Noise through a band-pass whose centre sweeps from `fromHz` to `toHz`.
Buf sweptNoise(float seconds, float fromHz, float toHz, float q, float attack, float tau, uint32_t seed) {
    // `seconds` is both the buffer length and the sweep time, so the centre reaches `toHz` just as
    // the buffer ends. With a short `tau` most of the sound has faded before then, and what is
    // heard stays nearer `fromHz`.
    Noise n(seed);
    Svf f;
    return render(seconds, [&](float t) {
        return f.bp(n.white(), glide(fromHz, toHz, t, seconds), q) * ad(t, attack, tau);
    });
}

// A struck bell or chime: FM with a bright start that mellows.
Buf bell(float seconds, float hz, float tau, float brightness = 3.f) {
    // High bells get a smaller index so their sidebands stay under 18 kHz instead of aliasing.
    brightness = std::min(brightness, std::max(0.f, (18000.f / hz - 1.f) / 3.5f - 1.f));
    // The cap solves hz * (1 + 3.5 * (index + 1)) = 18000 for the index. At 523 Hz it is about
    // 8.5, so a brightness of 2 passes unchanged; at 2637 Hz it is about 0.66, so 1.5 is cut down
    // to that. From 4000 Hz up it is zero and the modulation vanishes.
    Fm fm;
    Osc shimmer;
    return render(seconds, [&](float t) {
        // The index decays with 0.4 of `tau`, faster than the note itself, so the tail is purer
        // than the strike. The shimmer partial sits at 2.01 rather than 2 times the pitch to keep
        // it slightly out of tune with the octave.
        float idx = brightness * std::exp(-t / (tau * 0.4f));
        float v =
            fm.next(hz, 3.5f, idx) * 0.8f + shimmer.sine(hz * 2.01f) * 0.2f * std::exp(-t / (tau * 0.5f));
        return v * ad(t, 0.001f, tau);
    });
}

// A brassy note: two detuned saws through a low-pass that opens on the attack.
Buf brass(float seconds, float hz, float vibrato, float level = 1.f) {
    Osc a, b, lfo;
    Svf f;
    return render(seconds, [&](float t) {
        // Vibrato grows to full depth over the first 0.25 s, so a 0.11 s note would reach only 44
        // percent of it.
        float vib = 1.f + vibrato * std::min(1.f, t / 0.25f) * lfo.sine(5.5f);
        float v = a.saw(hz * vib * cents(-7)) + b.saw(hz * vib * cents(7));
        // The two constants add up to a floor of 1600 Hz, which the filter keeps once the attack
        // sweep has died away.
        float cutoff = 700.f + 3200.f * ad(t, 0.03f, 0.25f) + 900.f;
        return f.lp(v * 0.5f, cutoff, 0.9f) * ar(t, 0.012f, 0.06f, seconds) * level;
    });
}

// Wood creak: stick-slip impulses ringing two resonances (bow limbs, chest hinges).
Buf creak(float seconds, float rateFrom, float rateTo, float res1, float res2, uint32_t seed) {
    // One noise source feeds the rate jitter, the impulse strength and the grit, so adding or
    // reordering a draw changes the whole creak even with the same seed.
    Noise n(seed);
    Svf r1, r2, body;
    float phase = 0;
    return render(seconds, [&](float t) {
        float rate = lerp(rateFrom, rateTo, t / seconds) * n.uniform(0.7f, 1.3f);
        // `phase` counts cycles: at a rate of 50 per second it gains 50 / kRate per sample and
        // passes 1 about fifty times a second. Subtracting 1 instead of resetting to zero keeps
        // the overshoot, so the average rate does not drift.
        phase += rate / kRate;
        float impulse = 0;
        if (phase >= 1.f) {
            phase -= 1.f;
            impulse = n.uniform(0.4f, 1.f);
        }
        // A trace of noise goes into the resonators along with the impulses, so they keep sounding
        // faintly between clicks.
        float grit = n.white() * 0.04f;
        float v = r1.bp(impulse + grit, res1, 9.f) + 0.6f * r2.bp(impulse + grit, res2, 7.f);
        v = body.hp(v, 250.f);
        // Half a sine over the whole length: zero at the start, full in the middle, back to zero
        // at the end, so the creak needs no separate attack or release. The min stops the curve
        // from going negative past the end.
        float env = std::sin(std::numbers::pi_v<float> * std::min(1.f, t / seconds));
        return v * env;
    });
}

// ---------------------------------------------------------------- the recipes

Buf arrowRelease() {
    // String twang: FM gives the "thwung", the pitch sags as the string settles.
    Fm fm;
    // The sub oscillator runs an octave below the gliding string pitch and follows it, because its
    // frequency is taken from the same `hz`.
    Osc sub;
    Buf twang = render(0.42f, [&](float t) {
        float hz = glide(196.f, 147.f, t, 0.09f);
        // The index starts at 5.4 and settles towards 0.4; after 25 ms it is about 2.2. The 0.4
        // floor leaves a little colour in the tail after the bright onset has gone.
        float idx = 5.f * std::exp(-t / 0.025f) + 0.4f;
        float v = fm.next(hz, 1.f, idx) * 0.7f + sub.triangle(hz * 0.5f) * 0.3f;
        return v * ad(t, 0.001f, 0.085f);
    });
    // The whoosh is as long as the output buffer but is mixed in 4 ms late, so its last 4 ms fall
    // beyond the end. It has decayed by then, so nothing audible hangs on them.
    Buf whoosh = sweptNoise(0.42f, 4200.f, 650.f, 1.4f, 0.015f, 0.11f, 11);
    Buf snap = sweptNoise(0.02f, 6000.f, 3000.f, 0.8f, 0.0005f, 0.003f, 12);
    Buf out(twang.size(), 0.f);
    mixInto(out, twang, 0, 0.75f);
    mixInto(out, whoosh, samplesFor(0.004f), 1.5f);
    mixInto(out, snap, 0, 0.6f);
    finish(out, 0.8f, false);
    return out;
}

Buf arrowHit() {
    Buf out(static_cast<size_t>(samplesFor(0.36f)), 0.f);
    mixInto(out, thump(0.2f, 170.f, 70.f, 0.05f, 0.05f), 0, 0.9f);
    // Wood resonances, each fading at its own speed.
    constexpr std::array<std::pair<float, float>, 3> modes{
        {{340.f, 0.05f}, {610.f, 0.03f}, {1150.f, 0.015f}}};
    // Each higher mode is mixed at 0.65 of the one before: 0.5, 0.325, then about 0.21. Order in
    // `modes` therefore sets loudness as well as pitch.
    float amp = 0.5f;
    for (const auto& mode : modes) {
        const float hz = mode.first, tau = mode.second;
        // A fresh oscillator per mode starts each resonance at the same phase, so they line up at
        // the moment of impact.
        Osc o;
        mixInto(out, render(0.2f, [&](float t) { return o.sine(hz) * ad(t, 0.0008f, tau); }), 0, amp);
        amp *= 0.65f;
    }
    mixInto(out, sweptNoise(0.06f, 2600.f, 900.f, 0.9f, 0.0005f, 0.012f, 21), 0, 1.6f);
    // The stuck shaft wobbles a moment.
    Osc wob, trem;
    // The tremolo factor swings between 0.2 and 1.0 at 26 Hz, so the wobble pulses without
    // dropping out. It ends at 0.31 s, inside the 0.36 s buffer.
    mixInto(out,
            render(0.3f,
                   [&](float t) {
                       return wob.triangle(262.f) * (0.6f + 0.4f * trem.sine(26.f)) * ad(t, 0.02f, 0.07f);
                   }),
            samplesFor(0.01f), 0.18f);
    finish(out, 0.85f, false);
    return out;
}

Buf shieldHit() {
    // Inharmonic plate partials, each paired with a slightly detuned twin so the ring beats.
    constexpr std::array<std::array<float, 3>, 6> partials{{{1.f, 0.55f, 1.f},
                                                            {1.52f, 0.4f, 0.7f},
                                                            {2.31f, 0.3f, 0.55f},
                                                            {2.93f, 0.22f, 0.45f},
                                                            {3.87f, 0.15f, 0.3f},
                                                            {5.21f, 0.1f, 0.22f}}};
    // Base pitch that the first column multiplies: 1.52 gives about 654 Hz and 5.21 about 2240 Hz.
    // The second column is the decay time and the third the mix level, so higher partials are both
    // shorter and quieter.
    const float f0 = 430.f;
    Buf out(static_cast<size_t>(samplesFor(0.95f)), 0.f);
    for (auto& p : partials) {
        Osc a, b;
        // The twin is a fixed 2.3 Hz above its partial, not a ratio, so all six pairs beat at the
        // same 2.3 times a second. With weights 0.7 and 0.3 the level dips to 0.4 and never
        // cancels out.
        float hz = f0 * p[0];
        mixInto(out,
                render(0.95f,
                       [&](float t) {
                           return (0.7f * a.sine(hz) + 0.3f * b.sine(hz + 2.3f)) * ad(t, 0.0006f, p[1]);
                       }),
                0, p[2]);
    }
    mixInto(out, sweptNoise(0.05f, 7000.f, 4000.f, 0.7f, 0.0003f, 0.007f, 31), 0, 2.f);
    mixInto(out, thump(0.12f, 220.f, 150.f, 0.03f, 0.03f), 0, 0.5f);
    // Shaping the finished sum, not the separate layers, makes the clang, noise and thump react to
    // one another. It has to come before finish, which has the last word on level.
    for (float& v : out)
        v = soft(v * 1.2f);
    finish(out, 0.8f, false);
    return out;
}

// Also serves as a layer inside death, which in turn is layered into headshotKill, so a change
// here is heard in three sounds.
Buf hit() {
    Buf out(static_cast<size_t>(samplesFor(0.26f)), 0.f);
    mixInto(out, thump(0.26f, 190.f, 55.f, 0.08f, 0.065f), 0, 1.f);
    Noise n(41);
    Svf f;
    mixInto(out,
            render(0.1f,
                   [&](float t) {
                       // The low-pass closes from 2200 to 300 Hz in 80 ms, which turns the slap
                       // from bright to dull while the thump carries on beneath it.
                       return f.lp(n.white(), glide(2200.f, 300.f, t, 0.08f), 1.2f) * ad(t, 0.0005f, 0.025f);
                   }),
            0, 0.9f);
    for (float& v : out)
        v = soft(v * 1.8f);
    finish(out, 0.85f, false);
    return out;
}

Buf death() {
    // A cartoon "bwooo" falling away, with a little wobble as it goes.
    Osc a, b, lfo;
    // A single filter takes the sum of both oscillators. The saw and the square sit 8 cents below
    // and above the pitch, and both read the same `hz`, so the wobble never pulls them further
    // apart.
    Svf f;
    const float len = 1.0f;
    Buf voice = render(len, [&](float t) {
        // Wobble depth ramps from nothing to 2.5 percent over 0.4 s, so the first moment of the
        // fall is steady.
        float wob = 1.f + 0.025f * std::min(1.f, t / 0.4f) * lfo.sine(7.f);
        float hz = glide(392.f, 92.f, t, 0.85f) * wob;
        float v = a.saw(hz * cents(-8)) + b.square(hz * cents(8), 0.35f) * 0.6f;
        float cutoff = glide(2600.f, 280.f, t, 0.9f);
        return f.lp(v * 0.5f, cutoff, 2.2f) * ar(t, 0.02f, 0.3f, len);
    });
    Buf out(voice.size(), 0.f);
    mixInto(out, voice, 0, 0.8f);
    // hit() comes back already finished, so 0.5 scales a sound whose level is set; the sum is then
    // finished again at 0.8.
    mixInto(out, hit(), 0, 0.5f);
    finish(out, 0.8f, false);
    return out;
}

Buf coin() {
    // Two quick rising notes and a sparkle on top.
    const float len = 0.5f;
    // The same oscillators play both notes, so the jump at 75 ms changes frequency without
    // restarting the wave.
    Osc sq, sn;
    Svf f;
    Buf tone = render(len, [&](float t) {
        bool second = t >= 0.075f;
        float hz = second ? midiHz(88) : midiHz(83);
        // The second note gets its own attack by measuring time from 75 ms. Without the
        // subtraction its envelope would already be well into the decay when the note begins.
        float env = second ? ad(t - 0.075f, 0.002f, 0.14f) : ad(t, 0.002f, 0.2f);
        float v = f.lp(sq.square(hz, 0.5f), 5000.f) * 0.5f + sn.sine(hz * 2.f) * 0.35f;
        return v * env;
    });
    Buf out(tone.size(), 0.f);
    mixInto(out, tone, 0, 0.8f);
    mixInto(out, bell(0.35f, midiHz(100), 0.08f, 1.5f), samplesFor(0.08f), 0.25f);
    finish(out, 0.7f, false);
    return out;
}

Buf click() {
    Osc o;
    Buf out = render(
        0.07f, [&](float t) { return o.sine(glide(1500.f, 650.f, t, 0.02f)) * ad(t, 0.0005f, 0.011f); });
    // The tick is only 10 ms long and goes straight into the rendered tone, which doubles as the
    // output buffer.
    mixInto(out, sweptNoise(0.01f, 4500.f, 3500.f, 1.5f, 0.0002f, 0.002f, 51), 0, 1.2f);
    finish(out, 0.55f, false);
    return out;
}

Buf bowPull() {
    // The creak's buffer becomes the mix target, so the hum below is rendered at the same 0.7 s
    // and the two lengths should change together.
    Buf out = creak(0.7f, 28.f, 75.f, 820.f, 1650.f, 61);
    // Under the creak, the string tightening: a faint rising hum.
    Osc h;
    Svf f;
    mixInto(out,
            render(0.7f,
                   [&](float t) {
                       return f.lp(h.saw(glide(95.f, 150.f, t, 0.7f)), 600.f) * ar(t, 0.15f, 0.2f, 0.7f);
                   }),
            0, 0.12f);
    finish(out, 0.6f, false);
    return out;
}

// A heartbeat with a soft warning beep; loops at `period` seconds.
Buf lowHealth(float period, float beepNote) {
    // The buffer is exactly one period long, since its length is the loop length. Events are
    // placed as fractions of it: at 0.9 s the second beat falls at 0.216 s and the beep at 0.45 s;
    // at 0.55 s they fall at 0.132 s and 0.275 s.
    Buf out(static_cast<size_t>(samplesFor(period)), 0.f);
    // Wrapping lets a tail that passes the end continue at the start of the loop. Both periods in
    // use are long enough to hold everything: at 0.55 s the latest sound ends at 0.415 s. Below
    // about 0.33 s the second beat would start to wrap.
    mixInto(out, thump(0.25f, 95.f, 48.f, 0.05f, 0.06f), 0, 1.f, true);
    mixInto(out, thump(0.25f, 85.f, 45.f, 0.05f, 0.05f), samplesFor(period * 0.24f), 0.7f, true);
    Osc a, b;
    float hz = midiHz(beepNote);
    Buf beep = render(0.14f, [&](float t) {
        return (a.sine(hz) + 0.25f * b.triangle(hz * 2.f)) * ar(t, 0.006f, 0.05f, 0.14f);
    });
    mixInto(out, beep, samplesFor(period * 0.5f), 0.3f, true);
    for (float& v : out)
        v = soft(v * 1.5f);
    // The last argument is true here and false in the one-shot recipes, matching the loop flag
    // these sounds carry in kSounds.
    finish(out, 0.75f, true);
    return out;
}

// A throaty growl through moving vowel formants. `falling` turns the rise-and-sag of an
// entrance into the long sinking groan of a boss going down.
Buf growl(float len, bool falling, uint32_t seed) {
    Noise n(seed);
    Osc saw, sub, jitter;
    // Five separate filters, because a filter keeps its own state between samples and cannot be
    // shared between bands.
    Svf f1, f2, f3, rasp, smooth;
    return render(len, [&](float t) {
        float k = std::min(1.f, t / len);
        // Falling runs from 1 down to 0, slowly at first, taking the base pitch from 86 to 48 Hz.
        // Otherwise the sine lifts it from 62 to 100 Hz at 45 percent of the length and back, then
        // holds 62 Hz for the last tenth.
        float contour =
            falling ? 1.f - k * k : std::sin(std::numbers::pi_v<float> * std::min(1.f, t / (len * 0.9f)));
        float wander = smooth.lp(n.white(), 18.f) * 4.f; // a random walk roughens the pitch
        float hz = (falling ? 48.f : 62.f) + 38.f * contour;
        hz *= 1.f + 0.08f * wander;
        float body = saw.saw(hz) + 0.6f * sub.sine(hz * 0.5f);
        // The rasp swells and fades once per cycle of the pitch, which ties the noise to the voice
        // instead of leaving it as a steady hiss.
        float rough = rasp.bp(n.white(), 900.f, 0.6f) * (0.5f + 0.5f * std::sin(kTwoPi * jitter.phase));
        // Called only to advance the phase that the line above reads; the returned sample is
        // dropped. Removing it would freeze the phase and leave the rasp at a constant level.
        jitter.sine(hz);
        float src = body * 0.6f + rough * 1.2f;
        // Two of the three formants slide down over the whole sound while the 2500 Hz one stays
        // put, so the vowel darkens as it goes.
        float v = f1.bp(src, lerp(650.f, 420.f, k), 4.f) + 0.8f * f2.bp(src, lerp(1100.f, 780.f, k), 5.f) +
                  0.35f * f3.bp(src, 2500.f, 6.f);
        return soft(v * 2.5f) * ar(t, 0.14f, falling ? 0.9f : 0.55f, len);
    });
}

Buf bossRoar() {
    Buf out = growl(1.8f, false, 71);
    finish(out, 0.9f, false);
    return out;
}

Buf bossDeath() {
    Buf out = growl(2.0f, true, 72);
    // The growl is 2.0 s long, but the thump starting at 1.75 s lasts until 2.25 s. The added
    // silence has to be there before the mixing so the impact has room to ring.
    out.resize(static_cast<size_t>(samplesFor(2.4f)), 0.f);
    // ...and the body hits the ground.
    mixInto(out, thump(0.5f, 90.f, 40.f, 0.12f, 0.14f), samplesFor(1.75f), 1.2f);
    mixInto(out, sweptNoise(0.3f, 900.f, 200.f, 0.8f, 0.002f, 0.06f, 73), samplesFor(1.75f), 1.5f);
    finish(out, 0.9f, false);
    return out;
}

Buf firework() {
    // Whistle up, bang, then crackle.
    const float len = 1.6f, bangAt = 0.45f;
    Buf out(static_cast<size_t>(samplesFor(len)), 0.f);
    Osc w;
    Noise n(111);
    Svf air;
    mixInto(out,
            render(bangAt,
                   [&](float t) {
                       // The tone and the noise band share this frequency, so the hiss climbs
                       // together with the whistle. The climb takes exactly `bangAt`, so it peaks
                       // at the burst.
                       float hz = glide(900.f, 2600.f, t, bangAt);
                       return (w.sine(hz) * 0.6f + air.bp(n.white(), hz, 4.f) * 0.8f) *
                              ar(t, 0.05f, 0.03f, bangAt) * 0.5f;
                   }),
            0, 1.f);
    mixInto(out, thump(0.5f, 120.f, 45.f, 0.08f, 0.1f), samplesFor(bangAt), 1.f);
    mixInto(out, sweptNoise(0.6f, 3000.f, 300.f, 0.5f, 0.001f, 0.09f, 112), samplesFor(bangAt), 2.2f);
    // Sparse crackles thinning out as the sparks burn down.
    Noise pops(113);
    // The crackles get no envelope of their own; they fade only because fewer of them fire.
    Svf crisp;
    mixInto(out,
            render(len - bangAt - 0.1f,
                   [&](float t) {
                       // This is a chance per sample: 0.4 percent at first, about 0.15 percent
                       // after 0.4 s and 0.03 percent at the end. The number of pops per second
                       // thus scales with the sample rate.
                       float density = 0.004f * std::exp(-t / 0.4f);
                       float imp = pops.uniform(0.f, 1.f) < density ? pops.uniform(0.3f, 1.f) : 0.f;
                       return crisp.bp(imp, 4200.f, 2.f);
                   }),
            samplesFor(bangAt + 0.1f), 0.9f);
    finish(out, 0.85f, false);
    return out;
}

Buf victory() {
    // G C E G . E G-hold over a C chord, with a cymbal swell and a timpani hit on the last note.
    struct Note {
        float at, len, midi;
    };
    // Start, length and MIDI note. The short notes stop 10 to 20 ms before the next one starts,
    // which keeps them separate. The last ends at 2.04 s, inside the 2.2 s buffer.
    constexpr std::array<Note, 6> notes{{{0.f, 0.11f, 67},
                                         {0.12f, 0.11f, 72},
                                         {0.24f, 0.11f, 76},
                                         {0.36f, 0.24f, 79},
                                         {0.62f, 0.11f, 76},
                                         {0.74f, 1.3f, 79}}};
    const float len = 2.2f;
    Buf out(static_cast<size_t>(samplesFor(len)), 0.f);
    // Only the held last note is longer than a second, so it alone gets vibrato. The chord, bell,
    // cymbal and timpani all start at the same 0.74 s, so moving that note means moving them too.
    for (auto& nt : notes)
        mixInto(out, brass(nt.len, midiHz(nt.midi), nt.len > 1.f ? 0.012f : 0.f), samplesFor(nt.at), 0.7f);
    for (float m : {60.f, 64.f, 67.f})
        mixInto(out, brass(1.3f, midiHz(m), 0.004f, 0.5f), samplesFor(0.74f), 0.35f);
    mixInto(out, bell(1.2f, midiHz(91), 0.35f, 2.f), samplesFor(0.74f), 0.18f);
    Noise n(81);
    Svf hp;
    mixInto(out, render(1.4f, [&](float t) { return hp.hp(n.white(), 6000.f) * ad(t, 0.01f, 0.35f); }),
            samplesFor(0.74f), 0.2f);
    mixInto(out, thump(0.6f, 110.f, 90.f, 0.1f, 0.18f), samplesFor(0.74f), 0.7f);
    for (float& v : out)
        v = soft(v * 1.2f);
    finish(out, 0.85f, false);
    return out;
}

Buf defeat() {
    // Four falling muted-horn notes, the last one drooping with a wobble.
    constexpr std::array<float, 4> midi{67, 66, 65, 64};
    // Three steps of 0.36 s, the 1 s last note and 50 ms to spare make 2.13 s. The earlier notes
    // are cut 20 ms short of the step so they do not run into each other.
    const float step = 0.36f, lastLen = 1.0f, len = step * 3 + lastLen + 0.05f;
    Buf out(static_cast<size_t>(samplesFor(len)), 0.f);
    for (size_t i = 0; i < midi.size(); ++i) {
        bool last = i + 1 == midi.size();
        float nlen = last ? lastLen : step - 0.02f;
        Osc a, b, lfo;
        Svf wah;
        // Written an octave higher than it sounds: 67 is played as 55.
        float hz0 = midiHz(midi[i] - 12.f);
        Buf note = render(nlen, [&](float t) {
            float vib = last ? 1.f + 0.03f * std::min(1.f, t / 0.3f) * lfo.sine(5.f) : 1.f;
            // The glide works as a ratio, so the last note sinks by 6 percent, roughly a semitone,
            // whatever its pitch; the others stay level.
            float hz = hz0 * vib * (last ? glide(1.f, 0.94f, t, nlen) : 1.f);
            float v = a.saw(hz) + 0.5f * b.saw(hz * cents(10));
            // The mute opens and closes on each note: that is the "wah".
            float open = std::sin(std::numbers::pi_v<float> * std::min(1.f, t / std::min(nlen, 0.4f)));
            // The band-pass centre moves from 450 to 1550 Hz and back. Short notes spend their
            // full 0.34 s on this, while the last one is closed again after 0.4 s and drones at
            // 450 Hz from there.
            return wah.bp(v, 450.f + 1100.f * open, 2.5f) * ar(t, 0.02f, 0.08f, nlen);
        });
        mixInto(out, note, samplesFor(step * static_cast<float>(i)), 1.f);
    }
    finish(out, 0.8f, false);
    return out;
}

Buf spinTick() {
    Osc o;
    Buf out = render(0.05f, [&](float t) { return o.sine(2300.f) * ad(t, 0.0003f, 0.008f); });
    mixInto(out, sweptNoise(0.03f, 3200.f, 2600.f, 3.f, 0.0002f, 0.004f, 91), 0, 2.f);
    finish(out, 0.55f, false);
    return out;
}

Buf chestOpen() {
    const float len = 1.4f;
    Buf out(static_cast<size_t>(samplesFor(len)), 0.f);
    mixInto(out, creak(0.35f, 45.f, 90.f, 1300.f, 2400.f, 101), 0, 0.7f);
    // Lands 30 ms before the creak ends, so the lid seems to stop against something; the chimes
    // follow 40 ms later.
    mixInto(out, thump(0.2f, 140.f, 90.f, 0.04f, 0.05f), samplesFor(0.32f), 0.6f);
    // Treasure sparkle: a rising run of chimes.
    constexpr std::array<float, 5> run{84, 88, 91, 96, 100};
    // Chimes start 70 ms apart and ring 0.7 s, so all five overlap. The last begins at 0.64 s and
    // ends at 1.34 s, just inside the buffer; a sixth at this spacing would run over.
    for (size_t i = 0; i < run.size(); ++i)
        mixInto(out, bell(0.7f, midiHz(run[i]), 0.22f, 2.5f),
                samplesFor(0.36f + 0.07f * static_cast<float>(i)), 0.35f);
    Noise n(102);
    Svf hp;
    mixInto(out, render(0.9f, [&](float t) { return hp.hp(n.white(), 7500.f) * ad(t, 0.1f, 0.25f); }),
            samplesFor(0.36f), 0.12f);
    finish(out, 0.8f, false);
    return out;
}

Buf upgrade() {
    constexpr std::array<float, 4> run{72, 76, 79, 84};
    const float len = 0.85f;
    Buf out(static_cast<size_t>(samplesFor(len)), 0.f);
    for (size_t i = 0; i < run.size(); ++i) {
        bool last = i + 1 == run.size();
        Osc sq, tri;
        float hz = midiHz(run[i]);
        // Notes start every 75 ms but last 90 ms, so neighbours overlap by 15 ms and the run
        // sounds joined. The last one is held and ends at 0.825 s of 0.85 s.
        float nlen = last ? 0.6f : 0.09f;
        mixInto(out,
                render(nlen,
                       [&](float t) {
                           return (0.4f * sq.square(hz, 0.25f) + tri.triangle(hz)) *
                                  ad(t, 0.002f, last ? 0.13f : 0.06f);
                       }),
                samplesFor(0.075f * static_cast<float>(i)), 0.6f);
    }
    mixInto(out, bell(0.5f, midiHz(96), 0.15f, 1.5f), samplesFor(0.25f), 0.25f);
    finish(out, 0.75f, false);
    return out;
}

// ---------------------------------------------------------------- fighter effects

Buf headshotKill() {
    // A crack on top of the fall: bone-dry noise snap and a high ring, then the usual "bwooo".
    Buf out(static_cast<size_t>(samplesFor(1.05f)), 0.f);
    mixInto(out, sweptNoise(0.05f, 5200.f, 1800.f, 1.1f, 0.0003f, 0.01f, 61), 0, 2.2f);
    mixInto(out, bell(0.45f, midiHz(88), 0.12f, 1.2f), 0, 0.35f);
    // The fall starts 30 ms after the crack so the snap is heard on its own first. It lasts 1 s,
    // which is what fixes the 1.05 s buffer.
    mixInto(out, death(), samplesFor(0.03f), 0.9f);
    finish(out, 0.85f, false);
    return out;
}

Buf headshotDing() {
    // A bright two-note ding and a punch under it.
    Buf out(static_cast<size_t>(samplesFor(0.7f)), 0.f);
    mixInto(out, thump(0.18f, 240.f, 90.f, 0.05f, 0.04f), 0, 0.7f);
    mixInto(out, bell(0.6f, midiHz(84), 0.16f, 2.f), 0, 0.5f);
    mixInto(out, bell(0.55f, midiHz(91), 0.18f, 1.6f), samplesFor(0.07f), 0.45f);
    finish(out, 0.8f, false);
    return out;
}

Buf heal() {
    // A rising major arpeggio of soft bells with an airy shimmer.
    constexpr std::array<float, 4> notes{72, 76, 79, 84};
    Buf out(static_cast<size_t>(samplesFor(0.95f)), 0.f);
    for (size_t i = 0; i < notes.size(); ++i)
        mixInto(out, bell(0.55f, midiHz(notes[i]), 0.16f, 1.2f), samplesFor(0.07f * float(i)), 0.4f);
    mixInto(out, sweptNoise(0.8f, 3000.f, 9000.f, 2.5f, 0.2f, 0.25f, 71), 0, 0.35f);
    finish(out, 0.7f, false);
    return out;
}

Buf freezeCrackle() {
    // Ice closing in: a glassy downward glide, crackles and a cold high ring.
    Buf out(static_cast<size_t>(samplesFor(0.9f)), 0.f);
    Noise n(81);
    Svf f;
    mixInto(out,
            render(0.5f,
                   [&](float t) {
                       // About 1.5 percent of samples carry a random spike of either sign; the
                       // rest get only the faint noise added below. As a per-sample chance, it too
                       // gives more cracks at a higher sample rate.
                       float crack = n.uniform(0.f, 1.f) > 0.985f ? n.uniform(-1.f, 1.f) : 0.f;
                       return f.bp(crack + n.white() * 0.05f, glide(7000.f, 2500.f, t, 0.5f), 3.f) * ad(t, 0.002f, 0.2f);
                   }),
            0, 3.f);
    Osc a, b;
    mixInto(out,
            render(0.9f, [&](float t) { return (a.sine(glide(2637.f, 1976.f, t, 0.3f)) * 0.6f + b.sine(3520.f) * 0.3f) * ad(t, 0.01f, 0.3f); }),
            0, 0.35f);
    finish(out, 0.75f, false);
    return out;
}

Buf rootsGrow() {
    // Vines creaking up out of the earth with a dull thud of soil.
    Buf out(static_cast<size_t>(samplesFor(0.7f)), 0.f);
    mixInto(out, thump(0.25f, 120.f, 50.f, 0.1f, 0.08f), 0, 0.8f);
    // Uses the same voice as the bow and the chest, but with resonances at 520 and 1250 Hz, lower
    // than either, for a heavier sound.
    mixInto(out, creak(0.55f, 40.f, 110.f, 520.f, 1250.f, 91), samplesFor(0.03f), 1.2f);
    mixInto(out, sweptNoise(0.3f, 800.f, 2400.f, 1.2f, 0.01f, 0.08f, 92), 0, 0.9f);
    finish(out, 0.75f, false);
    return out;
}

Buf stunTweet() {
    // Dizzy birdies: quick chirps that wobble up and down.
    Buf out(static_cast<size_t>(samplesFor(0.9f)), 0.f);
    for (int i = 0; i < 4; ++i) {
        Osc o, lfo;
        // Even chirps sit at 2800 Hz and odd ones at 2300 Hz. The 22 Hz sweep moves them 18
        // percent either way, so an even chirp spans roughly 2300 to 3300 Hz, and the slow drift
        // adds up to 8 percent by its end.
        float base = i % 2 ? 2300.f : 2800.f;
        mixInto(out,
                render(0.16f,
                       [&](float t) { return o.sine(base * (1.f + 0.18f * lfo.sine(22.f)) * (1.f + 0.5f * t)) * ar(t, 0.005f, 0.05f, 0.16f); }),
                samplesFor(0.19f * float(i)), 0.4f);
    }
    mixInto(out, bell(0.4f, midiHz(79), 0.1f, 1.f), 0, 0.3f);
    finish(out, 0.7f, false);
    return out;
}

Buf shieldUp() {
    // A bubble swelling round the archer: a rising hum with a glassy sparkle.
    Buf out(static_cast<size_t>(samplesFor(0.8f)), 0.f);
    Osc a, b;
    Svf f;
    mixInto(out,
            render(0.7f,
                   [&](float t) {
                       float hz = glide(220.f, 440.f, t, 0.35f);
                       return f.lp(a.saw(hz) * 0.5f + b.sine(hz * 2.01f) * 0.5f, glide(600.f, 3200.f, t, 0.4f), 1.4f) *
                              ar(t, 0.05f, 0.3f, 0.7f);
                   }),
            0, 0.6f);
    // Starts at 0.3 s and lasts 0.5 s, which fills the 0.8 s buffer exactly; a later start or a
    // longer ring needs a longer buffer.
    mixInto(out, bell(0.5f, midiHz(93), 0.14f, 1.2f), samplesFor(0.3f), 0.35f);
    finish(out, 0.75f, false);
    return out;
}

Buf pickupChime() {
    // A bright upward arpeggio: something useful was caught.
    Buf out(static_cast<size_t>(samplesFor(0.5f)), 0.f);
    const int notes[] = {79, 83, 86, 91};
    for (int i = 0; i < 4; ++i) mixInto(out, bell(0.3f, midiHz(float(notes[i])), 0.09f, 2.f), samplesFor(0.06f * float(i)), 0.35f);
    finish(out, 0.7f, false);
    return out;
}

Buf blink() {
    // A fast rising whoosh that ends in a glassy ping: a boss vanishes and appears elsewhere.
    Buf out(static_cast<size_t>(samplesFor(0.6f)), 0.f);
    mixInto(out, sweptNoise(0.35f, 300.f, 6000.f, 2.5f, 0.02f, 0.12f, 307), 0, 0.9f);
    // The ping enters while the whoosh is still sounding, so the two blend instead of following
    // one another.
    mixInto(out, bell(0.35f, midiHz(88.f), 0.1f, 1.5f), samplesFor(0.22f), 0.4f);
    finish(out, 0.7f, false);
    return out;
}

Buf bombBlast() {
    // Deep boom with a long rumbling tail and a noisy crack on top.
    Buf out(static_cast<size_t>(samplesFor(1.3f)), 0.f);
    mixInto(out, thump(0.9f, 90.f, 30.f, 0.25f, 0.3f), 0, 1.2f);
    mixInto(out, sweptNoise(1.2f, 2500.f, 120.f, 0.6f, 0.002f, 0.25f, 211), 0, 1.4f);
    finish(out, 0.9f, false);
    return out;
}

Buf bombFree() {
    // A lighter pop: the bomb went off with nobody near.
    Buf out(static_cast<size_t>(samplesFor(0.8f)), 0.f);
    mixInto(out, thump(0.5f, 140.f, 50.f, 0.12f, 0.15f), 0, 0.9f);
    mixInto(out, sweptNoise(0.6f, 3500.f, 300.f, 0.6f, 0.002f, 0.12f, 212), 0, 0.8f);
    finish(out, 0.8f, false);
    return out;
}

// The table stores functions without arguments, so these wrappers fix the two settings: a 0.9 s
// beat with an 880 Hz beep, and a 0.55 s beat with one near 1175 Hz.
Buf lowHealthSlow() { return lowHealth(0.9f, 81); }
Buf lowHealthFast() { return lowHealth(0.55f, 86); }

// The last number is each sound's length in samples (bench_boot --sound-lengths prints them): a
// silent run knows how long a sound lasts without making it.
constexpr std::array<SoundEntry, 31> kSounds{{
    {"ArrowRelease", "bow string twang and whoosh", false, false, arrowRelease, 18522},
    {"ArrowHit", "arrow thuds into wood or flesh", false, false, arrowHit, 15876},
    {"ShieldHit", "arrow clangs off a shield", false, false, shieldHit, 41895},
    {"Hit", "a figure takes a hit", false, false, hit, 11466},
    {"Death", "a figure falls", false, false, death, 44100},
    {"Coin", "coin picked up", false, false, coin, 22050},
    {"Click", "button press", false, false, click, 3087},
    {"BowPull", "bow creaks while aiming", false, false, bowPull, 30870},
    {"LowHealth", "heartbeat alarm under half health", true, false, lowHealthSlow, 39690},
    {"LowHealthCritical", "faster heartbeat alarm near death", true, false, lowHealthFast, 24255},
    {"BossRoar", "a boss enters", false, false, bossRoar, 79380},
    {"BossDeath", "a boss goes down", false, false, bossDeath, 105840},
    {"Firework", "a rocket whistles up and bursts", false, false, firework, 70560},
    {"Victory", "level won fanfare", false, false, victory, 97020},
    {"Defeat", "level lost sting", false, false, defeat, 93933},
    {"SpinTick", "lucky wheel passes a slot", false, false, spinTick, 2205},
    {"ChestOpen", "chest creaks open with a sparkle", false, false, chestOpen, 61740},
    {"Upgrade", "archer upgraded", false, false, upgrade, 37485},
    {"HeadshotKill", "a head shot that fells", false, false, headshotKill, 46305},
    {"HeadshotDing", "head-shot banner", false, false, headshotDing, 30870},
    {"Heal", "health restored", false, false, heal, 41895},
    {"Freeze", "ice closes round a figure", false, false, freezeCrackle, 39690},
    {"Roots", "vines bind a figure", false, false, rootsGrow, 30870},
    {"Stun", "a figure is dazed", false, false, stunTweet, 39690},
    {"ShieldUp", "a shield bubble forms", false, false, shieldUp, 35280},
    {"Pickup", "an arena pickup is caught", false, false, pickupChime, 22050},
    {"BombBlast", "a bomb blast catches someone", false, false, bombBlast, 57330},
    {"BombFree", "a bomb goes off in the open", false, false, bombFree, 35280},
    {"Blink", "a boss blinks away to another spot", false, false, blink, 26460},
    {"MusicMenu", "menu background tune", true, true, musicMenu, 756000},
    {"MusicBattle", "match background tune", true, true, musicBattle, 604800},
}};

// The resource names the gameplay code asks for.
constexpr std::array<SoundAlias, 22> kAliases{{
    {"shoot", "ArrowRelease"},
    {"arrowConnect", "ArrowHit"},
    {"banvaoshield", "ShieldHit"},
    {"khienchan", "ShieldHit"},
    {"behit", "Hit"},
    {"die", "Death"},
    {"trungdauchet", "HeadshotKill"},
    {"headshot", "HeadshotDing"},
    {"hoimau", "Heal"},
    {"dongbang", "Freeze"},
    {"quanre", "Roots"},
    {"stun", "Stun"},
    {"khien", "ShieldUp"},
    {"lowhealth50", "LowHealth"},
    {"lowhealth25", "LowHealthCritical"},
    {"defeat", "Defeat"},
    {"win", "Victory"},
    {"click", "Click"},
    {"coin", "Coin"},
    {"upgrade", "Upgrade"},
    {"aiming", "BowPull"},
    {"FireWork", "Firework"},
}};

} // namespace

void installSounds() {
    // The tables hold functions, not samples, and live for the whole program, so views into them
    // stay valid.
    SoundBank::add(kSounds);
    // Aliases point to sounds by name, so renaming a row in kSounds means changing its aliases as
    // well; the compiler will not catch a mismatch. Several aliases may share a sound, as the two
    // for ShieldHit do.
    SoundBank::addAliases(kAliases);
}

} // namespace game::content
