#pragma once
#include <memory>

#include "platform/audio/AudioClip.h"
#include "platform/core/Component.h"

namespace game {

// Plays a clip on its object. With no audio device every call still works and keeps state.
class AudioSource : public Component {
    GAME_COMPONENT(AudioSource)
public:
    std::shared_ptr<AudioClip> clip;
    float volume = 1;
    bool loop = false;
    bool playOnAwake = false;
    bool mute = false;
    void play();
    void playOneShot(const std::shared_ptr<AudioClip>& c, float volumeScale = 1);
    void stop();
    bool isPlaying() const;

    // Global listener volume (0..1) and mute, as the settings set them.
    static void setGlobalVolume(float v);
    static float globalVolume();
    static void setGlobalMute(bool m);
    static bool globalMute();
};

} // namespace game
