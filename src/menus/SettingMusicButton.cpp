#include "menus/SettingMusicButton.h"

#include "platform/core/EngineStatics.h"
#include "platform/core/GameObject.h"
#include "platform/log/Log.h"

#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"

namespace game {

Ref<SettingMusicButton> SettingMusicButton::Sound;
namespace {
[[maybe_unused]] const bool soundReset = resetWithEngine(SettingMusicButton::Sound);
} // namespace

void SettingMusicButton::awake() {
    // The newest menu wins: a reloaded scene brings its own player.
    Sound = this;
}

void SettingMusicButton::onDestroy() {
    if (Sound.get() == this) Sound.reset();
}

void SettingMusicButton::PlaySoundCoin() {
    ++coinSoundsPlayed;
    auto clip = AudioClip::get("Coin");
    if (!clip) return; // AudioClip logged the unknown name
    auto* source = getComponent<AudioSource>();
    if (!source) source = gameObject()->addComponent<AudioSource>();
    source->playOneShot(clip);
}

} // namespace game
