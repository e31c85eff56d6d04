/*
 * Drives audio sources through an engine stepped by hand and checks which voices play, at what
 * volume and for how long. Most tests use the fixture's one source; those that need to see single
 * voices swap in a recording backend and keep a share of its call log. The device tests open
 * SDL_mixer itself, first on SDL's dummy driver, then on its disk driver, where hooks on the audio
 * thread copy the mixed samples for comparison with the source tone. Global volumes, the backend
 * choice and SDL's environment variables belong to the whole process, so they are put back after
 * use.
 */
#include <SDL_mixer.h>
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <mutex>

#include "platform/audio/AudioSource.h"
#include "platform/audio/AudioSystem.h"
#include "platform/core/Application.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/log/Log.h"
#include "support/TestSupport.h"

using namespace game;

namespace {

// A backend that remembers what the system asked of it.
class RecordingBackend final : public AudioBackend {
public:
    // One play request and its latest state: setVolume overwrites volume, and stop or stopAll sets
    // stopped, so a test reads where the voice ended up, not each change on the way.
    struct Call {
        VoiceId id;
        bool loop;
        float volume;
        bool stopped = false;
    };
    // Shared so the log outlives the test body: the engine drops the backend later.
    std::shared_ptr<std::vector<Call>> calls;
    explicit RecordingBackend(std::shared_ptr<std::vector<Call>> c) : calls(std::move(c)) {}
    const char* name() const override { return "recording"; }
    VoiceId play(const std::shared_ptr<AudioClip>&, float volume, bool loop) override {
        // The id is the entry's position plus one, so the first voice gets 1 and stop and
        // setVolume find it again at id - 1. This holds only as long as entries are never erased.
        // The braces follow the field order of Call, with stopped left at false.
        calls->push_back({static_cast<VoiceId>(calls->size() + 1), loop, volume});
        return calls->back().id;
    }
    void stop(VoiceId id) override {
        // Id 0 belongs to no entry and is turned away before the subtraction; an id past the end
        // of the log is ignored too.
        if (id > 0 && id <= calls->size()) (*calls)[id - 1].stopped = true;
    }
    void setVolume(VoiceId id, float v) override {
        if (id > 0 && id <= calls->size()) (*calls)[id - 1].volume = v;
    }
    void stopAll() override {
        for (auto& c : *calls)
            c.stopped = true;
    }
    // A test takes its own share of this list before the backend is moved into the system, and
    // reads the order of pauses and resumes from it later.
    std::shared_ptr<std::vector<bool>> pauses = std::make_shared<std::vector<bool>>();
    void pauseAll(bool p) override { pauses->push_back(p); }
};

// Makes a clip of constant level whose length is all that matters: 0.5 seconds gives 22050 samples
// at 44100 per second.
std::shared_ptr<AudioClip> clipOf(float seconds) {
    return AudioClip::fromFloats("test", std::vector<float>(static_cast<size_t>(seconds * 44100), 0.25f));
}

// Gives each test full volumes, no mute and one source on an active object. The levels are static
// on AudioSource, so they are set both before and after a test; otherwise one that lowers them
// would change the volumes seen by the next.
class AudioSourceTest : public test::EngineTest {
protected:
    AudioSourceTest() {
        AudioSource::setGlobalVolume(1);
        AudioSource::setGlobalMute(false);
        AudioSource::setMusicVolume(1);
        AudioSource::setSfxVolume(1);
        // Objects are made here in the constructor, so the engine of the base fixture has to be
        // running by then.
        go = GameObject::create("Speaker");
        src = go->addComponent<AudioSource>();
    }
    ~AudioSourceTest() override {
        AudioSource::setGlobalVolume(1);
        AudioSource::setGlobalMute(false);
        AudioSource::setMusicVolume(1);
        AudioSource::setSfxVolume(1);
    }
    AudioSystem& audio() { return engine->system<AudioSystem>(); }
    // Plain pointers to objects the engine holds: once a test has destroyed go, neither this nor
    // src may be used.
    GameObject* go;
    AudioSource* src;
};

TEST_F(AudioSourceTest, ManualClockChoosesNullBackendAndSaysSoOnce) {
    LogCapture log;
    EngineConfig cfg;
    cfg.clock = std::make_shared<ManualClock>();
    // This engine runs inside the fixture's and becomes the current one, so the objects created
    // below belong to it.
    Engine headless(cfg);
    auto* a = GameObject::create("A")->addComponent<AudioSource>();
    auto* b = GameObject::create("B")->addComponent<AudioSource>();
    a->clip = b->clip = clipOf(0.1f);
    a->play();
    b->play();
    headless.runFrames(3);
    AudioSystem& sys = headless.system<AudioSystem>();
    EXPECT_TRUE(sys.silent());
    EXPECT_STREQ(sys.backendName(), "null");
    // Two sources and three frames still give a single line, so the choice is reported once and
    // not for each voice.
    EXPECT_EQ(log.count("Audio:"), 1u);
    EXPECT_TRUE(log.contains(LogLevel::Info, "Audio:"));
}

// A frame is 1/60 s, so the 0.5 s clip lasts 30 frames: it is still running after 20 and over
// after 32. The last 12 frames run at time scale 0, so the end can only come from unscaled time.
TEST_F(AudioSourceTest, OneShotClipStopsPlayingAfterItsLengthInRealTime) {
    src->clip = clipOf(0.5f);
    src->play();
    EXPECT_TRUE(src->isPlaying());
    step(20); // 0.33 s
    EXPECT_TRUE(src->isPlaying());
    Time::setTimeScale(0); // a paused game still hears its sounds end
    step(12);              // 0.53 s of real time
    EXPECT_FALSE(src->isPlaying());
    EXPECT_EQ(audio().voiceCount(), 0u) << "the finished voice is dropped";
    Time::setTimeScale(1);
}

TEST_F(AudioSourceTest, AppInTheBackgroundHoldsSoundsAndTheirEnds) {
    auto calls = std::make_shared<std::vector<RecordingBackend::Call>>();
    auto backend = std::make_unique<RecordingBackend>(calls);
    // Has to be copied before the move below, which leaves the test without a backend to ask.
    auto pauses = backend->pauses;
    audio().useBackend(std::move(backend));
    src->clip = clipOf(0.5f);
    src->play();
    step(12); // 0.2 s heard
    // This only queues the notice; the pause takes hold when the next step hands it out.
    Application::postPause(true);
    step(120); // two seconds in the background
    EXPECT_TRUE(src->isPlaying()) << "a held one-shot does not run out";
    Application::postPause(false);
    step(12); // 0.4 s heard
    EXPECT_TRUE(src->isPlaying());
    step(12); // 0.6 s heard
    EXPECT_FALSE(src->isPlaying());
    // One pause and one resume in all: the 120 frames held in between must not repeat the call to
    // the backend.
    EXPECT_EQ(*pauses, (std::vector<bool>{true, false}));
}

TEST_F(AudioSourceTest, LoopStaysPlayingUntilStopped) {
    src->clip = clipOf(0.2f);
    src->loop = true;
    src->play();
    // 120 frames are two seconds, ten lengths of this clip.
    step(120);
    EXPECT_TRUE(src->isPlaying());
    src->stop();
    EXPECT_FALSE(src->isPlaying());
    // One more frame, to show that the loop does not start itself again after the stop.
    step();
    EXPECT_FALSE(src->isPlaying());
}

TEST_F(AudioSourceTest, PlayOneShotLayersAndStopEndsEverything) {
    auto record = std::make_shared<std::vector<RecordingBackend::Call>>();
    // A reference to the shared list itself stays valid as it grows, but one to an entry may not,
    // so entries are looked up by index each time.
    auto& calls = *record;
    audio().useBackend(std::make_unique<RecordingBackend>(record));
    src->clip = clipOf(2.f);
    src->loop = true;
    src->play();
    src->playOneShot(clipOf(0.1f), 0.5f);
    src->playOneShot(clipOf(0.1f));
    ASSERT_EQ(calls.size(), 3u);
    EXPECT_TRUE(calls[0].loop);
    EXPECT_FALSE(calls[1].loop) << "a one-shot never loops, whatever the source says";
    EXPECT_FLOAT_EQ(calls[1].volume, 0.5f);
    // Ten frames are 0.17 s, past the end of both 0.1 s one-shots and far from the end of the main
    // clip's first 2 s pass.
    step(10);
    EXPECT_TRUE(calls[1].stopped && calls[2].stopped) << "one-shots end on their own";
    EXPECT_FALSE(calls[0].stopped);
    EXPECT_TRUE(src->isPlaying());

    // This becomes entry 3 and is still sounding when stop is called, so the check below covers
    // one-shots as well as the main clip.
    src->playOneShot(clipOf(1.f));
    src->stop();
    EXPECT_TRUE(calls[0].stopped && calls[3].stopped);
    EXPECT_FALSE(src->isPlaying());
}

TEST_F(AudioSourceTest, PlayRestartsTheMainClipButKeepsOneShots) {
    auto record = std::make_shared<std::vector<RecordingBackend::Call>>();
    auto& calls = *record;
    audio().useBackend(std::make_unique<RecordingBackend>(record));
    src->clip = clipOf(1.f);
    // The one-shot is entry 0 and the two plays are entries 1 and 2. The second play ends entry 1
    // alone, which leaves two voices: the one-shot and the newest play.
    src->playOneShot(clipOf(1.f));
    src->play();
    src->play();
    ASSERT_EQ(calls.size(), 3u);
    EXPECT_FALSE(calls[0].stopped);
    EXPECT_TRUE(calls[1].stopped) << "the second play replaced the first";
    EXPECT_FALSE(calls[2].stopped);
    EXPECT_EQ(audio().voiceCount(), 2u);
}

TEST_F(AudioSourceTest, DeactivatingDisablingOrDestroyingStopsTheSource) {
    src->clip = clipOf(5.f);
    src->play();
    go->setActive(false);
    EXPECT_FALSE(src->isPlaying());
    {
        // Captured in its own block, so the only lines looked at are those from playing while
        // inactive.
        LogCapture log;
        src->play();
        EXPECT_FALSE(src->isPlaying()) << "an inactive source does not play";
        EXPECT_TRUE(log.contains(LogLevel::Warning, "inactive"));
    }
    go->setActive(true);
    src->play();
    src->setEnabled(false);
    EXPECT_FALSE(src->isPlaying());
    // Turned back on so that src can be one of the two voices counted below.
    src->setEnabled(true);

    GameObject* parent = GameObject::create("Holder");
    GameObject* child = GameObject::create("Voice", parent);
    auto* childSrc = child->addComponent<AudioSource>();
    childSrc->clip = clipOf(5.f);
    childSrc->loop = true;
    childSrc->play();
    src->play();
    EXPECT_EQ(audio().voiceCount(), 2u);
    // The looping source sits on the child, so its voice must end although only the parent is
    // named here. The count is read after a step, which gives both destructions a frame to be
    // carried out.
    destroy(parent);
    destroy(go);
    step();
    EXPECT_EQ(audio().voiceCount(), 0u);
}

TEST_F(AudioSourceTest, PlayOnAwakePlaysWhenTheObjectTurnsOn) {
    GameObject* holder = GameObject::create("Music");
    // Switched off first so that the clip and playOnAwake are in place before the component wakes;
    // on an active object it would wake while being added, with neither set.
    holder->setActive(false);
    auto* music = holder->addComponent<AudioSource>();
    music->clip = clipOf(1.f);
    music->playOnAwake = true;
    EXPECT_FALSE(music->isPlaying());
    holder->setActive(true);
    EXPECT_TRUE(music->isPlaying());
}

TEST_F(AudioSourceTest, EmptyClipIsHarmless) {
    LogCapture log;
    // Three kinds of nothing are tried in turn: a source with no clip, a null one-shot and a clip
    // without samples. None of them may take up a voice.
    src->play();
    src->playOneShot(nullptr);
    src->clip = std::make_shared<AudioClip>();
    src->play();
    EXPECT_FALSE(src->isPlaying());
    EXPECT_EQ(audio().voiceCount(), 0u);
    EXPECT_FALSE(log.contains(LogLevel::Error, ""));
}

TEST_F(AudioSourceTest, VolumeCombinesSourceBusGlobalAndMute) {
    auto record = std::make_shared<std::vector<RecordingBackend::Call>>();
    auto& calls = *record;
    audio().useBackend(std::make_unique<RecordingBackend>(record));
    auto music = clipOf(1.f);
    // The clip and not the source picks the bus: this flag puts the voice under the music volume,
    // while the other clip stays on the effects volume.
    music->music = true;
    src->clip = music;
    src->loop = true;
    src->volume = 0.8f;
    src->play();
    GameObject* fxObj = GameObject::create("Fx");
    auto* fx = fxObj->addComponent<AudioSource>();
    fx->clip = clipOf(1.f);
    fx->volume = 0.4f;
    fx->play();
    ASSERT_EQ(calls.size(), 2u);
    EXPECT_FLOAT_EQ(calls[0].volume, 0.8f);
    EXPECT_FLOAT_EQ(calls[1].volume, 0.4f);

    // No step follows before the checks, so the static setters have to reach voices that are
    // already playing at once. The effect ends at 0.4 x 0.5 = 0.2, with only the global level
    // applied.
    AudioSource::setMusicVolume(0.5f);
    AudioSource::setGlobalVolume(0.5f);
    EXPECT_FLOAT_EQ(calls[0].volume, 0.2f) << "0.8 source x 0.5 music x 0.5 global";
    EXPECT_FLOAT_EQ(calls[1].volume, 0.2f) << "effects bus untouched";

    AudioSource::setGlobalMute(true);
    EXPECT_FLOAT_EQ(calls[0].volume, 0.f);
    EXPECT_FLOAT_EQ(calls[1].volume, 0.f);
    EXPECT_TRUE(src->isPlaying()) << "mute keeps the music running";
    AudioSource::setGlobalMute(false);

    // These are fields of single sources, and the step gives the system a frame to pass them on.
    // The music then stands at 1 x 0.5 x 0.5 = 0.25.
    fx->mute = true;
    src->volume = 1.f;
    step();
    EXPECT_FLOAT_EQ(calls[1].volume, 0.f);
    EXPECT_FLOAT_EQ(calls[0].volume, 0.25f);

    LogCapture log;
    AudioSource::setGlobalVolume(std::nanf(""));
    EXPECT_FLOAT_EQ(AudioSource::globalVolume(), 0.5f) << "a bad number keeps the old level";
    EXPECT_TRUE(log.contains(LogLevel::Warning, "not a number"));
    // A level that is too high is limited rather than refused: 3 becomes 1.
    AudioSource::setGlobalVolume(3.f);
    EXPECT_FLOAT_EQ(AudioSource::globalVolume(), 1.f);
}

TEST_F(AudioSourceTest, OneShotStormIsCapped) {
    // Ten seconds is long enough that no voice ends by itself, and no frame runs during the loop,
    // so only the cap keeps the count below 200.
    auto c = clipOf(10.f);
    for (int i = 0; i < 200; ++i)
        src->playOneShot(c);
    EXPECT_EQ(audio().voiceCount(), AudioSystem::kMaxVoices);
    EXPECT_TRUE(src->isPlaying());
}

TEST_F(AudioSourceTest, ClonedSourceDoesNotInheritPlayback) {
    src->clip = clipOf(3.f);
    src->loop = true;
    src->play();
    GameObject* copy = instantiate(go);
    auto* copySrc = copy->getComponent<AudioSource>();
    ASSERT_NE(copySrc, nullptr);
    // Compared by pointer: the copy shares the clip, while the running voice stays with the
    // original.
    EXPECT_EQ(copySrc->clip, src->clip);
    EXPECT_FALSE(copySrc->isPlaying());
    EXPECT_TRUE(src->isPlaying());
}

// Stands in for physics or tweens: a system whose phase makes the first sound of the run.
class SpawnsASpeakerSystem : public EngineSystem {
public:
    int order() const override { return -10; } // runs first: the loop goes on after it
    void update() override {
        // The work is done in the first frame only, so the test can expect exactly one voice
        // however many frames run.
        if (done) return;
        done = true;
        // The first sound brings the audio system into being while the engine is walking its list
        // of systems, so that walk must survive the list growing under it.
        auto* src = GameObject::create("Speaker")->addComponent<AudioSource>();
        // 4410 samples are 0.1 s at 44100 per second, enough for the voice to be counted after the
        // test's three frames.
        src->clip = AudioClip::fromFloats("beep", std::vector<float>(4410, 0.2f));
        src->play();
        playing = src->isPlaying();
    }
    bool done = false, playing = false;
};

TEST(AudioSystemCreation, FromInsideAnotherSystemsPhaseIsSafe) {
    EngineConfig cfg;
    cfg.clock = std::make_shared<ManualClock>();
    Engine e(cfg);
    // A few systems first so the system list is likely to grow its storage.
    struct A : EngineSystem {};
    struct B : EngineSystem {};
    struct C : EngineSystem {};
    e.system<A>();
    e.system<B>();
    e.system<C>();
    auto& spawner = e.system<SpawnsASpeakerSystem>();
    e.runFrames(3);
    EXPECT_TRUE(spawner.playing);
    ASSERT_NE(e.findSystem<AudioSystem>(), nullptr);
    EXPECT_EQ(e.findSystem<AudioSystem>()->voiceCount(), 1u);
}

// The device test: the test environment points SDL at its dummy driver.
class MixerBackendTest : public test::EngineTest {
protected:
    // Left to itself, an engine on a manual clock gets the null backend, so the mixer has to be
    // asked for, and before the audio system is first used. The choice is static, hence the return
    // to Auto in the destructor.
    MixerBackendTest() { AudioSystem::setBackendChoice(AudioBackendChoice::Mixer); }
    ~MixerBackendTest() override { AudioSystem::setBackendChoice(AudioBackendChoice::Auto); }
};

TEST_F(MixerBackendTest, OpensOnTheDummyDriverAndPlaysClips) {
    // The final 0 keeps a driver that is already set. SDL reads the name when its audio starts, so
    // this has to come before the audio system is asked for.
    setenv("SDL_AUDIODRIVER", "dummy", 0); // ctest sets it; a bare run of the binary may not
    AudioSystem& a = engine->system<AudioSystem>();
    ASSERT_FALSE(a.silent());
    EXPECT_STREQ(a.backendName(), "SDL_mixer");
    int freq = 0, channels = 0;
    Uint16 format = 0;
    // Mix_QuerySpec returns how many times the device has been opened, so 1 means open and opened
    // once.
    EXPECT_EQ(Mix_QuerySpec(&freq, &format, &channels), 1);

    GameObject* go = GameObject::create("Speaker");
    auto* src = go->addComponent<AudioSource>();
    src->clip = clipOf(0.5f);
    src->play();
    src->playOneShot(clipOf(0.1f));
    EXPECT_TRUE(src->isPlaying());
    // Channel -1 asks for the number of all channels in use.
    EXPECT_EQ(Mix_Playing(-1), 2) << "both sounds are on mixer channels";
    step(40); // longer than both
    EXPECT_FALSE(src->isPlaying());

    auto music = clipOf(1.f);
    music->music = true;
    src->clip = music;
    src->loop = true;
    src->play();
    step(5);
    EXPECT_TRUE(src->isPlaying());
    // The two earlier sounds must have given up their channels by now, which leaves the loop
    // alone.
    EXPECT_EQ(Mix_Playing(-1), 1);

    // A second engine cannot share the device; it falls back to silence.
    {
        LogCapture log;
        Engine second;
        EXPECT_TRUE(second.system<AudioSystem>().silent());
        EXPECT_TRUE(log.contains(LogLevel::Info, "Audio: no sound device"));
    }
    src->stop();
    EXPECT_FALSE(src->isPlaying());
    EXPECT_EQ(Mix_Playing(-1), 0);
}

} // namespace

namespace {

// What the mixer hands the device, copied from its post-mix hook on the audio thread.
struct MixCapture {
    // Guards the fields below while the hooks are installed. The test reads samples without it
    // only once both hooks are gone.
    std::mutex m;
    std::condition_variable changed;
    std::vector<int16_t> samples;
    bool clipDone = false;
    // Set by the first post-mix that finds clipDone true. That post-mix has already appended its
    // buffer, so once this is true the tail of the clip is in samples.
    bool mixedAfterDone = false;
};
// The channel hook has no user pointer, so both hooks find their target here; null makes them do
// nothing. It is atomic because the audio thread reads it while the test sets it.
std::atomic<MixCapture*> capture{nullptr};

void SDLCALL capturePostMix(void*, Uint8* stream, int len) {
    MixCapture* c = capture.load();
    if (!c) return;
    std::lock_guard lock(c->m);
    // The stream is read as signed 16-bit, which the test checks before it installs this hook. len
    // counts bytes, so 4096 bytes are 2048 samples, or 1024 for each side in stereo.
    const auto* s = reinterpret_cast<const int16_t*>(stream);
    c->samples.insert(c->samples.end(), s, s + len / 2);
    if (c->clipDone) c->mixedAfterDone = true;
    c->changed.notify_all();
}

// Runs inside the mix, before that buffer's post-mix.
void SDLCALL captureChannelDone(int) {
    if (MixCapture* c = capture.load()) {
        std::lock_guard lock(c->m);
        c->clipDone = true;
    }
}

// Proof that our samples and volumes reach the speaker, not just the bookkeeping. The device
// thread runs on its own; the test waits for the mixer to report the clip finished and mixed
// rather than for a guessed time, and SDL's disk driver is told not to pace itself.
TEST(MixerOutput, ClipReachesTheDeviceAtItsVolume) {
    // Declared first so that the folder outlives the engine, whose device writes its output file
    // there.
    test::TempDir dir;
    const char* was = std::getenv("SDL_AUDIODRIVER");
    // Copied at once, since a later setenv may make the pointer from getenv invalid.
    std::string previous = was ? was : "";
    setenv("SDL_AUDIODRIVER", "disk", 1);
    setenv("SDL_DISKAUDIOFILE", (dir.path() / "device.raw").c_str(), 1);
    setenv("SDL_DISKAUDIODELAY", "1", 1);
    AudioSystem::setBackendChoice(AudioBackendChoice::Mixer);

    // 2205 samples are 0.05 s at 44100 per second, room for about 24 full waves with a peak of
    // 0.8.
    std::vector<float> tone(2205);
    for (size_t i = 0; i < tone.size(); ++i)
        tone[i] = 0.8f * std::sin(static_cast<float>(i) * 0.07f);
    MixCapture seen;
    bool finished = false;
    {
        EngineConfig cfg;
        cfg.clock = std::make_shared<ManualClock>();
        Engine e(cfg);
        auto* src = GameObject::create("Speaker")->addComponent<AudioSource>();
        ASSERT_STREQ(e.system<AudioSystem>().backendName(), "SDL_mixer");
        int freq = 0, channels = 0;
        Uint16 format = 0;
        ASSERT_EQ(Mix_QuerySpec(&freq, &format, &channels), 1);
        ASSERT_EQ(format, AUDIO_S16SYS);
        // The target is set before the hooks and the hooks before play, so no sample of the clip
        // can be mixed unseen.
        capture = &seen;
        Mix_ChannelFinished(captureChannelDone);
        Mix_SetPostMix(capturePostMix, nullptr);
        src->clip = AudioClip::fromFloats("tone", tone);
        src->volume = 0.5f;
        src->play();
        {
            // The wait lets go of the mutex while it sleeps, so the hooks can take it. The
            // condition is tested before sleeping too, so a clip that finished early is not
            // missed; on a timeout finished stays false.
            std::unique_lock lock(seen.m);
            // Generous: only a broken device gets near it.
            finished = seen.changed.wait_for(lock, std::chrono::seconds(20), [&] { return seen.mixedAfterDone; });
        }
        // The mutex has to be free by now: setting a hook waits for SDL's audio lock, and an audio
        // thread that holds it may be waiting for the mutex inside a hook. Removing both hooks
        // first also keeps the engine's shutdown from calling them.
        Mix_SetPostMix(nullptr, nullptr);
        Mix_ChannelFinished(nullptr);
        capture = nullptr;
    }
    AudioSystem::setBackendChoice(AudioBackendChoice::Auto);
    unsetenv("SDL_DISKAUDIODELAY");
    unsetenv("SDL_DISKAUDIOFILE");
    if (previous.empty())
        unsetenv("SDL_AUDIODRIVER");
    else
        setenv("SDL_AUDIODRIVER", previous.c_str(), 1);

    // Checked only after the settings are restored, because a failed ASSERT leaves the test at
    // once.
    ASSERT_TRUE(finished) << "the mixer never finished the clip";
    float peak = 0;
    size_t loud = 0;
    for (int16_t v : seen.samples) {
        peak = std::max(peak, std::fabs(v / 32768.f));
        // 3000 is about 0.09 of full scale, so silence before and after the clip is not counted,
        // nor are the tone's crossings through zero.
        if (std::abs(v) > 3000) ++loud;
    }
    EXPECT_NEAR(peak, 0.8f * 0.5f, 0.02f) << "the tone at half volume";
    // Stereo: every loud sample of the mono tone lands on both sides, none is dropped.
    size_t toneLoud = 0;
    // Applies the same threshold to the source tone at half volume. Each sample found should show
    // up twice in the stereo stream; the slack of 8 covers values so close to the threshold that
    // rounding moves them across.
    for (float v : tone)
        if (std::fabs(v * 0.5f) * 32768.f > 3000) ++toneLoud;
    EXPECT_NEAR(static_cast<double>(loud), 2.0 * static_cast<double>(toneLoud), 8.0);
}

} // namespace
