/*
 * Keeps the stored sound switch, the global audio volume and the button's sprite in agreement.
 * Reading the switch through isSoundEnable also applies the volume, so redrawing the button does
 * too. A click runs toggle, which stores the opposite state and redraws.
 */
#include "menus/SoundButtonController.h"

#include "platform/audio/AudioSource.h"
#include "platform/core/GameObject.h"
#include "platform/render/Image.h"
#include "platform/storage/PreferenceStore.h"
#include "platform/ui/Button.h"

namespace game {

bool SoundButtonController::isSoundEnable() {
    const bool on = Prefs::getInt(soundKey, 1) == 1;
    enableAudio(on);
    return on;
}

void SoundButtonController::enableSound(bool on) {
    Prefs::setInt(soundKey, on ? 1 : 0);
    Prefs::save();
    enableAudio(on);
}

void SoundButtonController::enableAudio(bool on) { AudioSource::setGlobalVolume(on ? 1.f : 0.f); }

void SoundButtonController::awake() {
    if (!buttonImage) buttonImage = getComponent<Image>();
    button_ = getComponent<Button>();
    if (Button* b = button_.get())
        token_ = b->onClick.add([self = Ref<SoundButtonController>(this)] {
            if (self) self->toggle();
        });
    showState();
}

void SoundButtonController::onDestroy() {
    if (Button* b = button_.get(); b && token_) b->onClick.remove(token_);
}

void SoundButtonController::toggle() {
    // With 1 stored, isSoundEnable gives true, so 0 is stored and the volume drops to 0.
    enableSound(!isSoundEnable());
    showState();
}

void SoundButtonController::showState() {
    if (Image* img = buttonImage.get()) img->setSprite(isSoundEnable() ? soundOn : soundOff);
}

} // namespace game
