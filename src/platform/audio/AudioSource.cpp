/*
 * Gives a component its sound controls and holds the volume levels and mute shared by every
 * source. A source tracks no voices itself: it passes each request to the engine's AudioSystem,
 * which does. The levels are file-level variables, so they can be set before that system exists,
 * and it reads them back through the static getters.
 */
#include "platform/audio/AudioSource.h"

#include <algorithm>
#include <cmath>

#include "platform/audio/AudioSystem.h"
#include "platform/core/Engine.h"
#include "platform/log/Log.h"

namespace game {

namespace {

float gVolume = 1, gMusic = 1, gSfx = 1;
bool gMute = false;

AudioSystem* audio() {
    Engine* e = Engine::currentOrNull();
    return e ? &e->system<AudioSystem>() : nullptr;
}
// Unlike audio(), this does not create the system, so a stop, a query or a volume change does not
// open a device just to find nothing playing.
AudioSystem* audioIfRunning() {
    Engine* e = Engine::currentOrNull();
    return e ? e->findSystem<AudioSystem>() : nullptr;
}

// Settings write these from stored numbers; a bad number keeps the old level.
void setLevel(float& level, float v, const char* what) {
    if (!std::isfinite(v)) {
        Log::warning("Ignoring a {} volume that is not a number", what);
        return;
    }
    // The level is stored before the refresh because refreshVolumes() reads it back through the
    // getters; 1.7 is kept as 1.
    level = std::clamp(v, 0.f, 1.f);
    if (auto* a = audioIfRunning()) a->refreshVolumes();
}

} // namespace

void AudioSource::play() {
    if (!isActiveAndEnabled()) {
        Log::warning("The audio source on '{}' cannot play while it is inactive", name());
        return;
    }
    // The scale is a plain 1 because the system reads the source's own volume itself.
    if (auto* a = audio()) a->play(this, clip, 1.f, loop, false);
}

void AudioSource::playOneShot(const std::shared_ptr<AudioClip>& c, float volumeScale) {
    if (!c) return;
    if (!isActiveAndEnabled()) {
        Log::warning("The audio source on '{}' cannot play while it is inactive", name());
        return;
    }
    if (auto* a = audio()) a->play(this, c, volumeScale, false, true);
}

void AudioSource::stop() {
    if (auto* a = audioIfRunning()) a->stop(this);
}

bool AudioSource::isPlaying() const {
    auto* a = audioIfRunning();
    return a && a->isPlaying(this);
}

// The device opens with the scene's first source rather than on its first sound.
void AudioSource::awake() { audio(); }

void AudioSource::onEnable() {
    if (playOnAwake && clip) play();
}

void AudioSource::onDisable() { stop(); }

void AudioSource::setGlobalVolume(float v) { setLevel(gVolume, v, "global"); }
float AudioSource::globalVolume() { return gVolume; }
void AudioSource::setGlobalMute(bool m) {
    gMute = m;
    if (auto* a = audioIfRunning()) a->refreshVolumes();
}
bool AudioSource::globalMute() { return gMute; }
void AudioSource::setMusicVolume(float v) { setLevel(gMusic, v, "music"); }
float AudioSource::musicVolume() { return gMusic; }
void AudioSource::setSfxVolume(float v) { setLevel(gSfx, v, "effects"); }
float AudioSource::sfxVolume() { return gSfx; }

} // namespace game
