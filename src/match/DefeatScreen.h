#pragma once
#include <functional>
#include <memory>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/math/Vec.h"

namespace game {

class AudioClip;
class AudioSource;
class GameObject;
class Text;

// The defeat screen: the match's coins, the chest bonus and the head shots counted up one
// after the other, then the buttons.
class DefeatScreen : public Component {
    GAME_COMPONENT(DefeatScreen)
public:
    Ref<AudioSource> audioSource;
    std::shared_ptr<AudioClip> lose;
    Ref<Text> coinLabel; // "Param/ValueCoin"
    Ref<GameObject> buttonGroup;
    Ref<Text> modeLabel;
    // Played at every shown step of a count-up; none is silent.
    std::shared_ptr<AudioClip> tick;
    int coin = 0, bonusCoin = 0;

    // The summon offer's check from its first level on (data/shop); set by the offer.
    static std::function<void()>& summonOffer();
    // "Normal Mode" / "Challenge Mode" in the player's language.
    static std::string modeName(int gameMode);

    void setValue(int coin, int bonusCoin);
    Routine countUp(int coin, int bonusCoin);
    // Counts a label from `from` to `to` in up to 100 steps over `time` seconds of game time.
    static Routine countLabel(int from, int to, float time, Ref<Text> label, Ref<AudioSource> audio,
                           std::shared_ptr<AudioClip> tick);
    static Routine CheckSummon();
    // The promoted game's clip and banner beside an end screen, after the tutorial.
    static void showPromotion();
    Routine coinBurstAt(Vec3 position);

    void awake() override;
    void start() override;

private:
    Text* param(const char* path) const;
};

} // namespace game
