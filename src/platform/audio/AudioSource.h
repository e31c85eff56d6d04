#pragma once
#include <memory>

#include "platform/audio/AudioClip.h"
#include "platform/core/Component.h"

namespace game {

// Plays a clip on its object. With no audio device every call still works and keeps state.
// Playing stops when the source is disabled, its object deactivated or destroyed.
class AudioSource : public Component {
    GAME_COMPONENT(AudioSource)
public:
    std::shared_ptr<AudioClip> clip;
    float volume = 1;
    bool loop = false;
    bool playOnAwake = false;
    bool mute = false;
    // Restarts `clip` from its beginning.
    void play();
    // Layers `c` over whatever plays; stop() ends these too.
    void playOneShot(const std::shared_ptr<AudioClip>& c, float volumeScale = 1);
    void stop();
    // True while the clip or a one-shot still sounds (a non-looping clip ends after its length,
    // counted in real time).
    bool isPlaying() const;

    void awake() override;
    void onEnable() override;
    void onDisable() override;

    // Global listener volume (0..1) and mute, as the settings set them.
    static void setGlobalVolume(float v);
    static float globalVolume();
    static void setGlobalMute(bool m);
    static bool globalMute();
    // Separate levels for background music and for effects (0..1), under the global volume.
    static void setMusicVolume(float v);
    static float musicVolume();
    static void setSfxVolume(float v);
    static float sfxVolume();
};

} // namespace game
