#include "menus/SettingMusicButton.h"

#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/GameObject.h"
#include "progression/GamePref.h"

namespace game {

Ref<SettingMusicButton> SettingMusicButton::Sound;

namespace {
// The wallet is heard while there is a Sound, whichever instance it is.
Event<int>::Token walletListener = 0;
} // namespace

void SettingMusicButton::awake() {
    // The newest menu wins: a reloaded scene brings its own player.
    Sound = this;
    if (!walletListener)
        walletListener = GamePref::coinAdded.add([](int) {
            if (auto* sound = Sound.get()) sound->PlaySoundCoin();
        });
}

void SettingMusicButton::onDestroy() {
    // The handle already reads null while the destroy runs, so compare ids.
    if (Sound.id() != id()) return;
    Sound.reset();
    GamePref::coinAdded.remove(walletListener);
    walletListener = 0;
}

void SettingMusicButton::PlaySoundCoin() { playOnce("Coin"); }

void SettingMusicButton::PlaySoundButton() { playOnce("Click"); }

void SettingMusicButton::playOnce(const std::string& clipName) {
    auto clip = AudioClip::get(clipName);
    if (!clip) return; // AudioClip logged the unknown name
    auto* source = getComponent<AudioSource>();
    if (!source) source = gameObject()->addComponent<AudioSource>();
    source->playOneShot(clip);
}

} // namespace game
