#pragma once
#include <string>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace game {

class Button;
class Image;

// The master sound switch: "sound" 1 is on, anything else sets the global volume to 0.
class SoundButtonController : public Component {
    GAME_COMPONENT(SoundButtonController)
public:
    static inline const std::string soundKey = "sound";
    std::string soundOn = "Icon_Sound", soundOff = "Icon_SoundOff"; // sprites of the two faces
    Ref<Image> buttonImage;

    static bool isSoundEnable();
    static void enableSound(bool on);
    static void enableAudio(bool on);

    void awake() override;
    void onDestroy() override;
    void toggle();

private:
    void showState();
    Ref<Button> button_;
    uint64_t token_ = 0;
};

} // namespace game
