#pragma once
#include <array>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace game {

class ArcherCard;
class GameObject;
class Image;
class Text;

// The menu's archer panel: a list of cards, and for the card looked at its name, two tiered
// stat bars and the button its state calls for (upgrade, level too low, unlock for coins or
// rubies, videos to go, coming soon). Tapping an owned or rented card makes it the one played.
class ArcherPanel : public Component {
    GAME_COMPONENT(ArcherPanel)
public:
    // Segment tops of the bars: a stat fills the first up to 20, the second up to 60, the
    // third beyond.
    static constexpr std::array<float, 3> tierTops = {20, 60, 120};

    std::vector<Ref<ArcherCard>> cards;
    struct CardFace {
        Ref<GameObject> lockedFrame, selectedFrame, ownedMark, levelTag;
        Ref<Text> levelLabel;
    };
    std::vector<CardFace> faces; // by position in cards
    Ref<Text> nameLabel, healthValue, damageValue, upgradePrice, levelTooLowLabel, unlockPrice, videoCount,
        levelLabel;
    Ref<GameObject> upgradeButton, levelTooLowButton, unlockButton, unlockCoinIcon, unlockRubyIcon, videoUnlock,
        comingSoon, topLevelMark, playingMark, banner;
    Ref<Text> bannerName, videoCoinAmount;
    Ref<GameObject> videoCoinButton;
    std::array<Ref<Image>, 3> healthBar, damageBar;
    Ref<GameObject> rentalBadge;
    Ref<Text> rentalClock;

    void onEnable() override;
    void update() override;

    // Looks at a card; an owned or rented one becomes the one played.
    void selectCard(int id);
    void BtnUnlock();
    void BtnUpgrade();
    // Coins for a rewarded video; the video archer's count moves with it.
    void WatchVideoWithCoin();
    static constexpr const char* videoCoinPlacement = "videocoin_reward";
    int shownId() const { return shown_; }
    ArcherCard* card(int id) const;
    // The fill of each bar segment for a stat value.
    static std::array<float, 3> segmentFills(float value);

private:
    void refresh();
    void drawBars(float health, float damage);
    void showBanner();
    int shown_ = 0;
    float bannerLeft_ = 0;
    float rentalSecond_ = 0;
};

} // namespace game
