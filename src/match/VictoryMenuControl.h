#pragma once
#include <memory>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace game {

class AudioClip;
class AudioSource;
class GameObject;
class Text;

// The victory screen: the chest bonus, the match's total and the head shots counted up one
// after the other, then the buttons. Filled again after the video multiplier has paid.
class VictoryMenuControl : public Component {
    GAME_COMPONENT(VictoryMenuControl)
public:
    Ref<AudioSource> audioSource;
    std::shared_ptr<AudioClip> win, tick;
    Ref<GameObject> BtnNext;
    Ref<GameObject> GroupButton;
    Ref<Text> TextGamemode, Level, coinBonusLevel, Headshotcount, TotalCoin;
    int coin = 0, bonusCoin = 0;

    void setValue(int coin, int bonusCoin);
    Routine Ratlatritra(int coin, int bonusCoin);

    void awake() override;
};

} // namespace game
