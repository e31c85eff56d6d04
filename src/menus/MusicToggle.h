#pragma once
#include <cstdint>
#include <string>

#include "platform/core/Engine.h"
#include "platform/core/Ref.h"
#include "services/ClickSoundPlayer.h"

namespace game {
class GameObject;
}

namespace game {

// The settings' music toggle and the menu's sound player: other screens reach it as
// MusicToggle::instance() for the click, coin and upgrade sounds. "amthanh" 1 means off.
class MusicToggle : public ClickSoundPlayer {
    GAME_COMPONENT(MusicToggle)
public:
    static MusicToggle* instance() { return instanceOf<MusicToggle>(); }
    static inline const std::string musicKey = "amthanh";
    Ref<GameObject> musicOnButton, musicOffButton;

    void awake() override;
    void onDestroy() override;

    // Wallet changes ring this; it plays the "Coin" clip once on this object's audio source.
    void PlaySoundCoin();
    // Nearly every menu button plays this click.
    void PlaySoundButton() override;
    void PlayUpgrade();
    // The two faces of the toggle: on turns it off, off turns it on.
    void MusicOff();
    void MusicOn();
    bool musicOn() const { return on_; }

private:
    void playOnce(const std::string& clipName);
    void listenToWallet(bool on);
    uint64_t walletToken_ = 0;
    bool on_ = true;
};

} // namespace game
