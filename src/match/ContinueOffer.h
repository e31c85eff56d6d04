#pragma once
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/events/Event.h"

namespace game {

class Animator;
class Button;
class CountdownController;
class Image;
class Text;

// The continue offer after the player's first death: ten seconds to buy a new archer for
// coins or for a rewarded video, or the match ends.
class ContinueOffer : public Component {
    GAME_COMPONENT(ContinueOffer)
public:
    Event<> onBuyComplete;
    Event<> onClose;
    // The live continue offer, the last one awake.
    static ContinueOffer* instance();
    int coinCost = 0;
    Ref<Animator> anim;
    Ref<CountdownController> counter;
    Ref<Text> priceLabel;
    Ref<Image> countdownRing;
    Ref<Button> videoButton;
    Ref<Text> countdownValue; // the seconds inside the ring; its object runs the countdown
    bool requestingAdvert = false;

    // Coins for a continue on a level: 480 on level 2, 80 more per level.
    static int priceFor(float level);

    void startUI();
    void buyWithCoins();
    void buyWithVideo();
    void videoPaid();
    void videoFailed();
    void buyComplete();
    void closeMenu();
    void updateCoinUI();
    void notEnoughCoin();
    // Open and neither bought nor run out: the only state in which a button may act.
    bool offerOpen() const { return open_; }
    float timeLeft() const;

    void awake() override;
    void start() override;
    void update() override;
    void onDestroy() override;

private:
    void stopCounter();
    bool open_ = false;
    float noAdvertFor_ = 0; // seconds a video request has been waiting with no advert on screen
};

} // namespace game
