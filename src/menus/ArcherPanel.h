#pragma once
#include <array>
#include <functional>
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/time/Routine.h"

namespace game {

class Animation;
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
        Ref<Animation> preview; // the archer's own figure, standing on its card
    };
    std::vector<CardFace> faces; // by position in cards
    Ref<Text> nameLabel, healthValue, damageValue, upgradePrice, levelTooLowLabel, unlockPrice, videoCount,
        levelLabel;
    Ref<GameObject> upgradeButton, levelTooLowButton, unlockButton, unlockCoinIcon, unlockRubyIcon, videoUnlock,
        comingSoon, topLevelMark, playingMark, banner;
    Ref<Text> bannerName, videoCoinAmount;
    Ref<GameObject> videoCoinButton;
    std::array<Ref<Image>, 3> healthBar, damageBar;
    // The glow over a bar whose stat just climbed into the next tier, and the step it shows:
    // "1-2" (into the second tier), "3-1" (into the third), or "" while none plays.
    Ref<GameObject> healthEffect, damageEffect;
    std::string healthStep, damageStep;
    static constexpr float segmentCentreX[3] = {-112, -8, 96};
    Ref<GameObject> rentalBadge;
    Ref<Text> rentalClock;

    // Builds what the panel shows only once it is looked at (the archers' figures), so a scene
    // load that never opens it stays light. Run at the first opening, then dropped.
    std::function<void(ArcherPanel&)> buildOnFirstOpen;

    void onEnable() override;
    void onDisable() override;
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
    // 1 up to 20, 2 up to 60, 3 beyond.
    static int tier(float value);
    // True while an upgrade's bars settle (the bars then still show the old values).
    bool settling() const { return upgrading_; }

private:
    void refresh();
    void drawBars(float health, float damage);
    void showBanner();
    // One bar's tier step, if the stat crossed one: the crossed segment fills, the glow plays.
    std::string tierStep(float before, float after, std::array<Ref<Image>, 3>& bar, const Ref<GameObject>& effect);
    void playPreview(int id, float idleAfter);
    Routine settle();
    Routine backToIdle(Ref<Animation> anim, float after);
    bool upgrading_ = false;
    int shown_ = 0;
    float bannerLeft_ = 0;
    float rentalSecond_ = 0;
};

} // namespace game
