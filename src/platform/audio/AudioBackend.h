#pragma once
#include <cstdint>
#include <memory>
#include <string>

#include "platform/audio/AudioClip.h"

namespace game {

using VoiceId = uint64_t;

// What actually makes the sound. The audio system keeps all playing state itself, so a
// backend only starts, stops and sets volumes.
class AudioBackend {
public:
    virtual ~AudioBackend() = default;
    virtual const char* name() const = 0;
    virtual bool silent() const { return false; }
    // Starts a clip at volume 0..1; 0 when it could not start.
    virtual VoiceId play(const std::shared_ptr<AudioClip>& clip, float volume, bool loop) = 0;
    virtual void stop(VoiceId id) = 0;
    virtual void setVolume(VoiceId id, float volume) = 0;
    virtual void stopAll() = 0;
    // Holds every sound where it is (the app went to the background) or lets them go on.
    virtual void pauseAll(bool paused) {}
};

// Keeps no device; every call succeeds.
std::unique_ptr<AudioBackend> makeNullAudioBackend();
// SDL_mixer on the default device; nullptr with the reason in `why` when it does not open.
// Only one mixer backend can be open at a time.
std::unique_ptr<AudioBackend> openMixerAudioBackend(std::string& why);

} // namespace game
