/*
 * Keeps the saved sound setting, the two toggle buttons and the sound switch in step, and plays
 * the menu's short clips on its own audio source. Waking restores the setting and subscribes to
 * wallet changes, which ring the coin sound; being destroyed undoes the subscription and both
 * registrations.
 */
#include "menus/MusicToggle.h"

#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/GameObject.h"
#include "menus/SoundButtonController.h"
#include "platform/storage/PreferenceStore.h"
#include "progression/Wallet.h"

namespace game {

void MusicToggle::awake() {
    // The newest menu wins: a reloaded scene brings its own player, and only the instance hears
    // the wallet, so an older player waiting for its destroy stays quiet.
    if (auto* old = instance(); old && old != this) old->listenToWallet(false);
    InstanceRegistry& instances = Engine::current().instances();
    instances.set(this);
    // Registered under the base type as well, so a lookup by ClickSoundPlayer finds this object;
    // onDestroy has to release both entries.
    instances.set<ClickSoundPlayer>(this);
    listenToWallet(true);
    // A missing key reads as 0, so sound starts on. Going through the toggle methods also sets the
    // buttons and the sound switch.
    if (Prefs::getInt(musicKey, 0) == 1) MusicOff();
    else MusicOn();
}

void MusicToggle::MusicOff() {
    on_ = false;
    Prefs::setInt(musicKey, 1);
    Prefs::save();
    if (GameObject* off = musicOffButton.get()) off->setActive(true);
    if (GameObject* on = musicOnButton.get()) on->setActive(false);
    SoundButtonController::enableSound(false);
}

void MusicToggle::MusicOn() {
    on_ = true;
    if (GameObject* on = musicOnButton.get()) on->setActive(true);
    if (GameObject* off = musicOffButton.get()) off->setActive(false);
    SoundButtonController::enableSound(true);
    Prefs::setInt(musicKey, 0);
    Prefs::save();
}

void MusicToggle::PlayUpgrade() { playOnce("Upgrade"); }

void MusicToggle::onDestroy() {
    listenToWallet(false);
    InstanceRegistry& instances = Engine::current().instances();
    instances.release(this);
    instances.release<ClickSoundPlayer>(this);
}

void MusicToggle::listenToWallet(bool on) {
    // Dropping the old subscription first keeps one coin sound per change however often this is
    // called. Token 0 means not subscribed, so switching off twice is harmless.
    if (walletToken_) Wallet::get().coinsChanged.remove(walletToken_);
    walletToken_ = 0;
    if (on)
        walletToken_ =
            Wallet::get().coinsChanged.add([self = Ref<MusicToggle>(this)](const CoinsChanged&) {
                if (self) self->PlaySoundCoin();
            });
}

void MusicToggle::PlaySoundCoin() { playOnce("Coin"); }

void MusicToggle::PlaySoundButton() { playOnce("Click"); }

void MusicToggle::playOnce(const std::string& clipName) {
    auto clip = AudioClip::get(clipName);
    if (!clip) return; // AudioClip logged the unknown name
    auto* source = getComponent<AudioSource>();
    if (!source) source = gameObject()->addComponent<AudioSource>();
    source->playOneShot(clip);
}

} // namespace game
