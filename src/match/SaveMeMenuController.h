#pragma once
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/events/Event.h"

namespace game {

class Image;
class Text;

// The continue offer after the player's first death: a ten-second countdown, a coin price, and
// the choice to buy a new archer or let the match end.
class SaveMeMenuController : public Component {
    GAME_COMPONENT(SaveMeMenuController)
public:
    // Set when a continue is bought; the next figure update clears it with the match's reset.
    static bool buyCompleted;
    static Ref<SaveMeMenuController> SaveMe;

    Event<> onBuyComplete;
    Event<> onClose;
    int coinCost = 100;
    float countdown = 10;
    Ref<Text> PriceHoisinh, TextCountdown;
    Ref<Image> KhungCountdown;

    void startUI();
    void buyByCoin();
    void buyComplete();
    void closeMenu();
    float timeLeft() const { return left_; }

    void awake() override;
    void update() override;
    void onDestroy() override;

private:
    float left_ = 0;
    bool open_ = false;
};

} // namespace game
