#pragma once
#include <functional>
#include <string>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/math/Color.h"

namespace game {

class Text;
class GameObject;
struct HouseAd;
struct LocalAdSettings;

// The full-screen advert: a house advert card, a countdown on real time and a close button
// that appears when the countdown ends. It swallows every press below it.
class AdScreen : public Component {
    GAME_COMPONENT(AdScreen)
public:
    float remaining = 5;
    bool rewarded = false;
    std::function<void()> onCountdownDone, onClose, onClick;

    // Builds the screen's pieces under this object (which carries the canvas).
    void build(const HouseAd& ad, const LocalAdSettings& look, const std::string& formatLabel);
    bool closeShown() const;
    bool countdownDone() const { return done_; }
    void finishCountdown();
    void pressClose();
    void pressAdvert();

    void update() override;
    void onApplicationPause(bool paused) override { paused_ = paused; }

    Ref<Text> countdown, note;
    Ref<GameObject> closeButton;

private:
    void refresh();
    bool done_ = false;
    bool paused_ = false;
};

} // namespace game
