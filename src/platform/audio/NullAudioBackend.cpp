#include "platform/audio/AudioBackend.h"

namespace game {

namespace {

// No device: voices exist only as the system's bookkeeping, which keeps isPlaying honest.
class NullAudioBackend final : public AudioBackend {
public:
    const char* name() const override { return "null"; }
    bool silent() const override { return true; }
    VoiceId play(const std::shared_ptr<AudioClip>&, float, bool) override { return ++next_; }
    void stop(VoiceId) override {}
    void setVolume(VoiceId, float) override {}
    void stopAll() override {}

private:
    VoiceId next_ = 0;
};

} // namespace

std::unique_ptr<AudioBackend> makeNullAudioBackend() { return std::make_unique<NullAudioBackend>(); }

} // namespace game
