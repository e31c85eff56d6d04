#pragma once
#include <array>
#include <functional>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace game {

class GameObject;
class Text;

// The hero-for-hire offer over the end screens, and the rental clock while a rented hero is
// played. It counts the seconds towards the next offer, the time the app was closed included.
class SummonOffer : public Component {
    GAME_COMPONENT(SummonOffer)
public:
    static constexpr const char* placement = "thuenhanvat_reward";
    // The offerable heroes by slot, in pairs by level band: 0/1 below level 50, 2/3 from 50,
    // 4/5 from 150 (and from 100 once 2 and 3 are owned).
    static constexpr std::array<int, 6> heroes = {4, 5, 6, 8, 9, 7};

    Ref<GameObject> panel;      // the offer, hidden until due
    Ref<Text> nameLabel, priceLabel;
    Ref<GameObject> unlockButton, coinIcon, rubyIcon;
    Ref<GameObject> rentalBadge; // shown while a rented hero is played
    Ref<Text> rentalClock;
    // True while a menu screen covers the top of the screen where the badge sits: it steps
    // aside (set by the scene that has a menu).
    std::function<bool()> covered;

    void awake() override;
    void update() override;
    void onDestroy() override;

    // Opens the offer when it is due and the level's band still has a locked hero.
    void ShowPanelSumonHeroes();
    // The rent button: a rewarded video, then five minutes with the hero.
    void SummonNow();
    // The unlock button: pays the hero's price; short money leaves the offer open.
    void Unlock();
    void BtnBackSummon();

    // The hero to offer at a player level, or -1 when every hero of its band is owned.
    // `coin` (0 or 1) settles a draw between two locked heroes.
    static int pick(float level, int coin);
    int offered() const { return offered_; }
    int countedSeconds() const { return counted_; }

private:
    void close();
    int offered_ = -1;
    int counted_ = 0;
    float second_ = 0;
    float rentalSecond_ = 0;
};

} // namespace game
