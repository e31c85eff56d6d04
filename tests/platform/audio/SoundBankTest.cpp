/*
 * Turns small tables of sound recipes into audio clips and checks what comes back. A recipe is a
 * function returning float samples; SoundBank::add registers it under a name, and AudioClip::get
 * finds it by that name or an alias and hands out a shared clip. If the table gives a length, the
 * samples are computed when first read, so the order of the calls on a clip matters. The later
 * tests replace recipes, ask for unknown names, add bad rows and let a WAV file take the place of
 * a recipe.
 */
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <fstream>

#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/SoundBank.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/log/Log.h"
#include "platform/resources/Resources.h"
#include "support/TestSupport.h"

using namespace game;

namespace {

// A rise from 0 to 440/882, about 0.499, in 441 samples. The last sample is well above zero, so it
// identifies the recipe.
std::vector<float> rampUp() {
    std::vector<float> v(441);
    for (size_t i = 0; i < v.size(); ++i)
        v[i] = static_cast<float>(i) / 882.f;
    return v;
}
// The same ramp negated, so the sign of the last sample tells which of the two recipes made a
// clip.
std::vector<float> rampDown() {
    auto v = rampUp();
    for (float& s : v)
        s = -s;
    return v;
}
// Ten times as long as the ramps, so the two cannot be confused even by their sample count.
std::vector<float> hum() {
    std::vector<float> v(4410);
    for (size_t i = 0; i < v.size(); ++i)
        v[i] = 0.3f * std::sin(static_cast<float>(i) * 0.05f);
    return v;
}

// Raised each time countedRamp runs, which lets a test see when, and how often, a clip is really
// made.
int rampsMade = 0;
std::vector<float> countedRamp() {
    ++rampsMade;
    return rampUp();
}

// Each test uses its own names: the bank lives as long as the process.
// A recipe whose length the bank knows is made on the first ask for its samples, not before:
// playing it on a silent backend, its length and its voice's end come from the length alone.
class SoundBankEngineTest : public test::EngineTest {};

TEST_F(SoundBankEngineTest, AKnownLengthDefersMakingTheClipToItsFirstUse) {
    // The last field is the length in samples. The first row tells the truth, while the second
    // claims 400 for a recipe that makes 441.
    const std::array<SoundEntry, 2> sounds{{
        {"BankLazyRamp", "a rising ramp, length known", false, false, countedRamp, 441},
        {"BankLazyWrong", "a ramp whose table length is off", false, false, countedRamp, 400},
    }};
    SoundBank::add(sounds);
    rampsMade = 0;
    auto clip = AudioClip::get("BankLazyRamp");
    ASSERT_NE(clip, nullptr);
    EXPECT_FALSE(clip->made());
    // 441 samples last 0.01 seconds at 44100 a second. This must come from the table, since the
    // clip is not made yet.
    EXPECT_FLOAT_EQ(clip->length(), 0.01f);
    auto* go = GameObject::create("Speaker");
    auto* src = go->addComponent<AudioSource>();
    src->playOneShot(clip);
    EXPECT_TRUE(src->isPlaying());
    step(2);
    EXPECT_FALSE(src->isPlaying()) << "a 10 ms clip is over after two frames";
    EXPECT_EQ(rampsMade, 0) << "the silent backend never needed the samples";
    // The first call that needs the samples runs the recipe. The checks on rampsMade and made()
    // before this line would fail if it came earlier.
    EXPECT_EQ(clip->samples().size(), 441u);
    // Floats become 16-bit integers by scaling with 32767 and rounding: 440/882 gives 16346.
    EXPECT_EQ(clip->samples()[440], std::lround(440.f / 882.f * 32767.f));
    EXPECT_TRUE(clip->made());
    // A WAV header of 44 bytes plus two bytes for each of the 441 samples makes 926.
    EXPECT_EQ(clip->toWav().size(), 44u + 2 * 441);
    // Samples were read twice and the WAV written once, yet the recipe ran a single time because
    // the made clip keeps its samples.
    EXPECT_EQ(rampsMade, 1);

    // A wrong length in the table: the made clip tells the truth from then on.
    auto wrong = AudioClip::get("BankLazyWrong");
    ASSERT_NE(wrong, nullptr);
    // The order matters: sampleCount gives the table's 400 until samples() makes the clip, and 441
    // afterwards.
    EXPECT_EQ(wrong->sampleCount(), 400u);
    EXPECT_EQ(wrong->samples().size(), 441u);
    EXPECT_EQ(wrong->sampleCount(), 441u);
}

TEST(SoundBankTest, RecipesMakeOneClipEachAndAliasesShareIt) {
    const std::array<SoundEntry, 2> sounds{{
        {"BankRamp", "a rising ramp", false, false, rampUp},
        {"BankHum", "a looping hum", true, true, hum},
    }};
    // The alias comes first and the sound it stands for second.
    const std::array<SoundAlias, 1> aliases{{{"bankHumOld", "BankHum"}}};
    SoundBank::add(sounds);
    SoundBank::addAliases(aliases);

    auto ramp = AudioClip::get("BankRamp");
    ASSERT_NE(ramp, nullptr);
    EXPECT_EQ(ramp, AudioClip::get("BankRamp")) << "made once, then kept";
    EXPECT_EQ(ramp->samples().size(), 441u);
    EXPECT_EQ(ramp->samples()[440], std::lround(440.f / 882.f * 32767.f));
    EXPECT_FALSE(ramp->loopable);
    EXPECT_FALSE(ramp->music);

    auto hummed = AudioClip::get("bankHumOld");
    ASSERT_NE(hummed, nullptr);
    EXPECT_EQ(hummed, AudioClip::get("BankHum")) << "an alias shares the clip of its sound";
    EXPECT_EQ(hummed->name, "BankHum");
    EXPECT_TRUE(hummed->loopable);
    EXPECT_TRUE(hummed->music);
    EXPECT_EQ(SoundBank::resolveAlias("bankHumOld"), "BankHum");
    // A name that is no alias comes back unchanged, so callers can resolve a name without first
    // asking what it is.
    EXPECT_EQ(SoundBank::resolveAlias("BankRamp"), "BankRamp");

    // The floats can be compared exactly, because both sides come from the same function. An
    // unknown name gives an empty result instead, as the next two lines check.
    EXPECT_EQ(*SoundBank::synthesize("BankHum"), hum());
    EXPECT_FALSE(SoundBank::synthesize("bankHumOld")) << "synthesize takes sound names only";
    EXPECT_FALSE(SoundBank::synthesize("NoSuchSound"));
}

TEST(SoundBankTest, ReplacingARecipeRemakesItsClipAndItsAliases) {
    const std::array<SoundEntry, 1> up{{{"BankSwap", "", false, false, rampUp}}};
    const std::array<SoundEntry, 1> down{{{"BankSwap", "", false, false, rampDown}}};
    const std::array<SoundAlias, 1> alias{{{"bankSwapOld", "BankSwap"}}};
    SoundBank::add(up);
    SoundBank::addAliases(alias);
    auto first = AudioClip::get("bankSwapOld");
    ASSERT_NE(first, nullptr);
    EXPECT_GT(first->samples().back(), 0);

    // The same function under the same name counts as no change, so the clip already made is kept.
    SoundBank::add(up);
    EXPECT_EQ(AudioClip::get("BankSwap"), first) << "the same recipe again changes nothing";

    // A different function drops the kept clip, and the next get makes a new one. The alias is
    // looked up by name each time, so it moves along.
    SoundBank::add(down);
    auto second = AudioClip::get("BankSwap");
    ASSERT_NE(second, nullptr);
    EXPECT_NE(second, first);
    EXPECT_LT(second->samples().back(), 0);
    EXPECT_EQ(AudioClip::get("bankSwapOld"), second) << "the alias follows the new recipe";
    EXPECT_GT(first->samples().back(), 0) << "a clip already handed out is left alone";
}

TEST(SoundBankTest, MissingNameLogsOnceUntilTheBankHasIt) {
    LogCapture log;
    EXPECT_EQ(AudioClip::get("BankLate"), nullptr);
    // The repeat is deliberate: two misses must leave one log line, so a sound asked for each
    // frame cannot flood the log.
    EXPECT_EQ(AudioClip::get("BankLate"), nullptr);
    EXPECT_EQ(log.count("Unknown sound 'BankLate'"), 1u);
    const std::array<SoundEntry, 1> late{{{"BankLate", "added after the first ask", false, false, rampUp}}};
    SoundBank::add(late);
    // The earlier misses must not be remembered as a final answer, or a sound added late would
    // stay silent.
    EXPECT_NE(AudioClip::get("BankLate"), nullptr);
    EXPECT_EQ(AudioClip::get("../escape"), nullptr) << "a path-like name never reaches the disk";
}

TEST(SoundBankTest, BadEntriesAndAliasLoopsAreRefusedSafely) {
    LogCapture log;
    const std::array<SoundEntry, 3> bad{{
        {"", "no name", false, false, rampUp},
        {nullptr, "no name", false, false, rampUp},
        {"BankNoRecipe", "no recipe", false, false, nullptr},
    }};
    SoundBank::add(bad);
    EXPECT_EQ(log.count("without a name or a recipe"), 3u);
    EXPECT_EQ(SoundBank::find("BankNoRecipe"), nullptr);

    // The two looping aliases are accepted when added, and it is the lookup that must end instead
    // of going round for ever. Only the third row, with its empty name, is refused here, hence the
    // count of 1.
    const std::array<SoundAlias, 3> aliases{{{"bankLoopA", "bankLoopB"}, {"bankLoopB", "bankLoopA"}, {"", "BankRamp"}}};
    SoundBank::addAliases(aliases);
    EXPECT_EQ(log.count("without both names"), 1u);
    EXPECT_EQ(AudioClip::get("bankLoopA"), nullptr) << "two names aliased to each other stay unknown";
    EXPECT_TRUE(log.contains(LogLevel::Warning, "Unknown sound 'bankLoopA'"));
}

TEST(SoundBankTest, WavRoundTripAndFileOverride) {
    Engine engine; // the resource folders searched are the running engine's
    test::TempDir dir;
    auto clip = AudioClip::fromFloats("Hum", hum());
    // The lookup expects a WAV at sounds/<name>.wav under a search folder, so the test builds that
    // layout.
    std::filesystem::create_directories(dir.path() / "sounds");
    std::string path = (dir.path() / "sounds" / "Beep.wav").string();
    ASSERT_TRUE(clip->saveWav(path));
    auto back = AudioClip::loadWav(path, "Beep");
    ASSERT_NE(back, nullptr);
    // The clip holds 16-bit integers already, so writing and reading them back loses nothing and
    // equality can be exact.
    EXPECT_EQ(back->samples(), clip->samples());

    // A WAV under a name the bank also has wins over the recipe.
    const std::array<SoundEntry, 1> beep{{{"Beep", "the recipe the file replaces", false, false, rampUp}}};
    SoundBank::add(beep);
    // The folder has to be added before the first get of this name, so that the file is there to
    // be preferred.
    Resources::addSearchPath(dir.path());
    auto fromResources = AudioClip::get("Beep");
    ASSERT_NE(fromResources, nullptr);
    EXPECT_EQ(fromResources->samples(), clip->samples());

    // The temporary stream closes at the end of this statement, so the text is on disk before the
    // lookup. A file that exists but cannot be read gives null and an error of its own.
    std::ofstream(dir.path() / "sounds" / "Broken.wav") << "not a wave file";
    LogCapture log;
    EXPECT_EQ(AudioClip::get("Broken"), nullptr);
    EXPECT_TRUE(log.contains(LogLevel::Error, "Cannot read the sound file"));
}

} // namespace
