/*
 * Keeps the list of sounding voices and passes it on to a backend. Voices end by the engine's
 * clock, not by word from the backend, so isPlaying() works the same with a silent one. Each
 * update drops ended voices and those whose source is gone, then sends the volumes that changed.
 * The constructor sets backend_ and the other methods use it unchecked, so it must not become
 * null.
 */
#include "platform/audio/AudioSystem.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "platform/audio/AudioSource.h"
#include "platform/core/Engine.h"
#include "platform/log/Log.h"

namespace game {

namespace {
// Read when an AudioSystem is constructed; a later change does not touch one that already exists.
AudioBackendChoice choice = AudioBackendChoice::Auto;
}

void AudioSystem::setBackendChoice(AudioBackendChoice c) { choice = c; }
AudioBackendChoice AudioSystem::backendChoice() { return choice; }

AudioSystem::AudioSystem() : engine_(Engine::currentOrNull()) {
    bool headless = engine_ && engine_->manualClock();
    if (choice == AudioBackendChoice::Null) {
        Log::info("Audio: sound is switched off for this run");
    } else if (choice == AudioBackendChoice::Auto && headless) {
        // A manual clock runs faster than the wall; real sound would only stutter.
        Log::info("Audio: headless run, sounds are silent");
    } else {
        std::string why;
        backend_ = openMixerAudioBackend(why);
        if (!backend_) Log::info("Audio: no sound device ({}); the game plays silently", why);
    }
    if (!backend_) backend_ = makeNullAudioBackend();
}

AudioSystem::~AudioSystem() { backend_->stopAll(); }

void AudioSystem::useBackend(std::unique_ptr<AudioBackend> backend) {
    if (!backend) return;
    backend_->stopAll();
    backend_ = std::move(backend);
    // The old ids mean nothing to the new backend, so each voice is started there afresh and takes
    // a new id. Its end time stays as it was.
    for (auto& v : voices_) {
        v.id = backend_->play(v.clip, effectiveVolume(v), v.loop);
        v.sentVolume = effectiveVolume(v);
    }
}

double AudioSystem::now() const { return engine_ ? engine_->clock().seconds() : 0.0; }

float AudioSystem::effectiveVolume(const Voice& v) const {
    const AudioSource* s = v.source;
    // The id is resolved before s->mute is read, because the source may have been destroyed and
    // the raw pointer alone cannot tell.
    if (!s || ObjectRegistry::resolve(v.sourceId) != s || s->mute || AudioSource::globalMute()) return 0.f;
    // Volume times scale is limited to 1 before the other levels apply: 0.8 * 2 gives 1, and with
    // effects and global volume both at 0.5 the result is 0.25.
    float own = std::isfinite(s->volume) ? std::clamp(s->volume * v.scale, 0.f, 1.f) : 0.f;
    float bus = v.clip && v.clip->music ? AudioSource::musicVolume() : AudioSource::sfxVolume();
    return own * bus * AudioSource::globalVolume();
}

void AudioSystem::removeAt(size_t i) {
    backend_->stop(voices_[i].id);
    voices_.erase(voices_.begin() + static_cast<long>(i));
}

void AudioSystem::play(AudioSource* src, const std::shared_ptr<AudioClip>& clip, float volumeScale, bool loop,
                       bool oneShot) {
    if (!src) return;
    if (!oneShot) {
        // Runs backwards so that an erase only shifts entries already visited. The clip is checked
        // after this, so playing a null or empty one still ends the source's previous clip.
        for (size_t i = voices_.size(); i-- > 0;)
            if (voices_[i].source == src && !voices_[i].oneShot) removeAt(i);
    }
    if (!clip || clip->sampleCount() == 0) return;
    if (voices_.size() >= kMaxVoices) {
        // Voices are appended in starting order, so this finds the oldest one-shot; without any,
        // the oldest voice gives way.
        auto it = std::find_if(voices_.begin(), voices_.end(), [](const Voice& v) { return v.oneShot; });
        removeAt(it != voices_.end() ? static_cast<size_t>(it - voices_.begin()) : 0);
    }
    Voice v;
    v.source = src;
    v.sourceId = src->id();
    v.clip = clip;
    v.scale = std::isfinite(volumeScale) ? std::max(0.f, volumeScale) : 0.f;
    v.loop = loop && !oneShot;
    v.oneShot = oneShot;
    v.endsAt = v.loop ? std::numeric_limits<double>::infinity() : now() + clip->length();
    v.sentVolume = effectiveVolume(v);
    v.id = backend_->play(clip, v.sentVolume, v.loop);
    voices_.push_back(std::move(v));
}

void AudioSystem::stop(const AudioSource* src) {
    for (size_t i = voices_.size(); i-- > 0;)
        if (voices_[i].source == src) removeAt(i);
}

bool AudioSystem::isPlaying(const AudioSource* src) const {
    double t = now();
    return std::any_of(voices_.begin(), voices_.end(),
                       [&](const Voice& v) { return v.source == src && (v.loop || v.heldByPause || t < v.endsAt); });
}

void AudioSystem::stopAll() {
    backend_->stopAll();
    voices_.clear();
}

void AudioSystem::expire() {
    double t = now();
    for (size_t i = voices_.size(); i-- > 0;) {
        const Voice& v = voices_[i];
        bool gone = ObjectRegistry::resolve(v.sourceId) != v.source;
        bool ended = !v.loop && !v.heldByPause && t >= v.endsAt;
        if (gone || ended) removeAt(i);
    }
}

void AudioSystem::applicationPause(bool paused) {
    appPaused_ = paused;
    applyHold();
}

void AudioSystem::setHeld(bool held) {
    held_ = held;
    applyHold();
}

void AudioSystem::applyHold() {
    // Two independent reasons lead to one paused state: lifting one changes nothing while the
    // other stands.
    bool paused = appPaused_ || held_;
    if (paused == paused_) return;
    paused_ = paused;
    if (paused) {
        pausedAt_ = now();
        for (auto& v : voices_) v.heldByPause = true;
    } else {
        // End times move by the length of the pause: paused at 10 s and resumed at 25 s, a voice
        // due at 12 s now ends at 27 s.
        double held = now() - pausedAt_;
        for (auto& v : voices_)
            if (v.heldByPause) {
                v.heldByPause = false;
                v.endsAt += held;
            }
    }
    backend_->pauseAll(paused);
}

void AudioSystem::refreshVolumes() {
    for (auto& v : voices_) {
        float vol = effectiveVolume(v);
        // Compared with the last volume sent, not the last frame's, so slow fades add up: in steps
        // of 0.00004 the third one goes out, at 0.00012.
        if (std::fabs(vol - v.sentVolume) > 1e-4f) {
            backend_->setVolume(v.id, vol);
            v.sentVolume = vol;
        }
    }
}

void AudioSystem::update() {
    // Expiring first spares volume calls for voices that are about to go.
    expire();
    refreshVolumes();
}

void AudioSystem::objectDestroyed(GameObject*) {
    // The source's onDisable already stopped it; this catches anything left behind.
    expire();
}

} // namespace game
