/*
 * Checks the game's sounds after content::installSounds has filled the SoundBank, which each test
 * does first for itself. Clips are fetched by name through AudioClip, compared with their
 * SoundBank entry and a hand-written range of lengths, and then measured sample by sample for
 * loudness, clipping and clicks at the ends. Other tests check that synthesis is repeatable, that
 * clips are cached, and that an alias leads to the same clip as its target.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <string>

#include "content/GameSounds.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/SoundBank.h"

using namespace game;

namespace {

struct Expect {
    const char* name;
    // Both bounds are themselves accepted lengths.
    float minSeconds, maxSeconds;
};

// What a player would accept for each sound: a click is a blip, a fanfare a couple of seconds,
// a background track several bars.
constexpr Expect kExpected[] = {
    {"ArrowRelease", 0.2f, 0.8f}, {"ArrowHit", 0.15f, 0.6f},
    {"ShieldHit", 0.4f, 1.5f},    {"Hit", 0.1f, 0.5f},
    {"Death", 0.5f, 2.f},         {"Coin", 0.2f, 1.f},
    {"Click", 0.02f, 0.2f},       {"BowPull", 0.3f, 1.5f},
    {"LowHealth", 0.4f, 1.5f},    {"LowHealthCritical", 0.3f, 1.f},
    {"BossRoar", 1.f, 3.f},       {"BossDeath", 1.f, 3.5f},
    {"Firework", 0.8f, 2.5f},     {"Victory", 1.5f, 4.f},
    {"Defeat", 1.f, 3.f},         {"SpinTick", 0.02f, 0.15f},
    {"ChestOpen", 0.6f, 2.5f},    {"Upgrade", 0.4f, 1.5f},
    {"MusicMenu", 8.f, 40.f},     {"MusicBattle", 8.f, 40.f},
    {"HeadshotKill", 0.5f, 2.f},  {"HeadshotDing", 0.3f, 1.f},
    {"Heal", 0.4f, 1.5f},         {"Freeze", 0.4f, 1.5f},
    {"Roots", 0.3f, 1.2f},        {"Stun", 0.4f, 1.5f},
    {"ShieldUp", 0.4f, 1.5f},
    {"Pickup", 0.3f, 1.f},        {"BombBlast", 0.8f, 2.f},
    {"BombFree", 0.4f, 1.5f},     {"Blink", 0.3f, 1.2f},
};

// Levels are fractions of 16-bit full scale, so a sample of 16384 counts as 0.5. meanStep is the
// average jump between neighbouring samples, the yardstick for a loop's seam.
struct Levels {
    float peak = 0, rms = 0, meanStep = 0;
    size_t railHits = 0;
};

// Takes one pass over the samples. The sums are doubles because a 40 s track at 44100 Hz adds up
// 1,764,000 small terms, where a float would lose precision.
Levels measure(const AudioClip& c) {
    Levels l;
    double sq = 0, steps = 0;
    for (size_t i = 0; i < c.samples().size(); ++i) {
        float v = c.samples()[i] / 32768.f;
        l.peak = std::max(l.peak, std::fabs(v));
        sq += double(v) * v;
        // The lower limit is -32767 rather than -32768, so both of the lowest values count as
        // hitting the rail.
        if (c.samples()[i] >= 32767 || c.samples()[i] <= -32767) ++l.railHits;
        // The first sample has no predecessor, so steps are counted from the second.
        if (i > 0) steps += std::fabs(v - c.samples()[i - 1] / 32768.f);
    }
    // An empty clip skips the divisions and keeps its zero levels, which then fail the loudness
    // checks.
    if (!c.samples().empty()) {
        l.rms = static_cast<float>(std::sqrt(sq / c.samples().size()));
        l.meanStep = static_cast<float>(steps / c.samples().size());
    }
    return l;
}

TEST(GameSoundsTest, EveryNamedSoundIsAudibleUnclippedAndCleanAtItsEdges) {
    content::installSounds();
    // Collects the names that have a row, so the last loop can find bank sounds that nobody wrote
    // expectations for. The main loop covers the opposite case, a row whose sound is missing.
    std::set<std::string> checked;
    for (auto& e : kExpected) {
        SCOPED_TRACE(e.name);
        auto clip = AudioClip::get(e.name);
        ASSERT_NE(clip, nullptr);
        checked.insert(e.name);
        const SoundEntry* entry = SoundBank::find(e.name);
        ASSERT_NE(entry, nullptr);
        EXPECT_EQ(clip->loopable, entry->loop);
        EXPECT_EQ(clip->music, entry->music);
        EXPECT_EQ(clip->sampleRate, 44100);
        EXPECT_GE(clip->length(), e.minSeconds);
        EXPECT_LE(clip->length(), e.maxSeconds);
        // A silent run plays the clip for the length the table gives without making it.
        EXPECT_FALSE(clip->made()) << "made before anything asked for its samples";
        // The count must be read before samples() is called, because that call makes the clip and
        // the point is to test the length promised beforehand.
        const size_t told = clip->sampleCount();
        EXPECT_EQ(clip->samples().size(), told) << "the table's length is not the recipe's";
        EXPECT_EQ(told, entry->sampleCount);

        Levels l = measure(*clip);
        EXPECT_EQ(l.railHits, 0u) << "clipped";
        // On the 16-bit scale the peak must lie between about 9830 and 31130.
        EXPECT_LT(l.peak, 0.95f);
        EXPECT_GT(l.peak, 0.3f) << "too quiet next to the rest of the bank";
        // The peak alone could come from a single loud sample; the RMS needs sound through a good
        // part of the clip.
        EXPECT_GT(l.rms, 0.03f) << "mostly silence";

        float first = clip->samples().front() / 32768.f, last = clip->samples().back() / 32768.f;
        if (entry->loop) {
            // The wrap from the last sample to the first must look like any other step.
            EXPECT_LE(std::fabs(last - first), 2.f * l.meanStep) << "the loop seam clicks";
        } else {
            // A one-shot must begin and end near zero, within 327 of 32768, since a sudden jump
            // from silence is heard as a click.
            EXPECT_LT(std::fabs(first), 0.01f) << "starts with a click";
            EXPECT_LT(std::fabs(last), 0.01f) << "ends with a click";
        }
    }
    for (auto& s : SoundBank::sounds())
        EXPECT_TRUE(checked.count(s.name)) << s.name << " has no expectations here";
}

TEST(GameSoundsTest, SynthesisIsDeterministicAndCached) {
    content::installSounds();
    auto a = SoundBank::synthesize("ArrowHit");
    auto b = SoundBank::synthesize("ArrowHit");
    ASSERT_TRUE(a && b);
    // Compares the contents of two separate runs, not the pointers.
    EXPECT_EQ(*a, *b) << "a sound must not depend on the game's random seed or on earlier sounds";
    // Here the handles themselves must match: a second request returns the cached clip.
    EXPECT_EQ(AudioClip::get("Coin"), AudioClip::get("Coin"));
    EXPECT_FALSE(SoundBank::synthesize("NoSuchSound"));
}

TEST(GameSoundsTest, ResourceNamesOfTheGameplayCodeShareTheBankSounds) {
    content::installSounds();
    // With no aliases the loop below would pass without checking anything.
    ASSERT_FALSE(SoundBank::aliases().empty());
    for (auto& [from, to] : SoundBank::aliases()) {
        SCOPED_TRACE(from);
        ASSERT_NE(SoundBank::find(to), nullptr);
        auto clip = AudioClip::get(from);
        ASSERT_NE(clip, nullptr);
        // The alias must give the very same clip object, not a second copy with equal samples.
        EXPECT_EQ(clip, AudioClip::get(to));
    }
}

} // namespace
