#pragma once
#include <memory>
#include <string>
#include <vector>

#include "platform/audio/AudioBackend.h"
#include "platform/core/EngineSystem.h"
#include "platform/core/Object.h"

namespace game {

class AudioSource;
class Engine;

enum class AudioBackendChoice {
    Auto,  // the device for a real-time run, silence for a headless (manual clock) one
    Null,  // always silent
    Mixer, // try the device even on a manual clock (falls back to silence if it fails)
};

// Owns the audio backend and the playing voices of every AudioSource. Created on first use
// through Engine::system<AudioSystem>().
class AudioSystem : public EngineSystem {
public:
    AudioSystem();
    ~AudioSystem() override;
    AudioSystem(const AudioSystem&) = delete;
    AudioSystem& operator=(const AudioSystem&) = delete;

    // Read when a system is created; affects the engines made after the call.
    static void setBackendChoice(AudioBackendChoice c);
    static AudioBackendChoice backendChoice();

    // Swaps the backend (stops everything that plays); tests hand in recording backends.
    void useBackend(std::unique_ptr<AudioBackend> backend);
    AudioBackend& backend() { return *backend_; }
    const char* backendName() const { return backend_->name(); }
    bool silent() const { return backend_->silent(); }

    // The AudioSource side.
    void play(AudioSource* src, const std::shared_ptr<AudioClip>& clip, float volumeScale, bool loop,
              bool oneShot);
    void stop(const AudioSource* src);
    bool isPlaying(const AudioSource* src) const;
    // Pushes volume changes (source, global, bus) to the backend now.
    void refreshVolumes();
    void stopAll();

    size_t voiceCount() const { return voices_.size(); }
    // A cap so a storm of one-shots cannot grow without bound; the oldest one-shot goes first.
    static constexpr size_t kMaxVoices = 48;

    int order() const override { return 50; }
    void update() override;
    void objectDestroyed(GameObject* go) override;
    // Sounds hold while the app is in the background; one-shots end that much later.
    void applicationPause(bool paused) override;
    bool paused() const { return paused_; }
    // A full-screen interruption (an advert) holds every sound the same way, independently of
    // the app's own pause: sound comes back only when neither holds it.
    void setHeld(bool held);
    bool held() const { return held_; }

private:
    struct Voice {
        VoiceId id = 0;
        const AudioSource* source = nullptr;
        ObjectId sourceId;
        std::shared_ptr<AudioClip> clip;
        float scale = 1;
        bool loop = false;
        bool oneShot = false;
        double endsAt = 0;
        float sentVolume = -1;
        bool heldByPause = false;
    };
    double now() const;
    float effectiveVolume(const Voice& v) const;
    void expire();
    void removeAt(size_t i);

    Engine* engine_ = nullptr;
    std::unique_ptr<AudioBackend> backend_;
    std::vector<Voice> voices_;
    void applyHold();
    bool paused_ = false;
    bool appPaused_ = false;
    bool held_ = false;
    double pausedAt_ = 0;
};

} // namespace game
