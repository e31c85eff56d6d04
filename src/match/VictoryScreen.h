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
class VictoryScreen : public Component {
    GAME_COMPONENT(VictoryScreen)
public:
    Ref<AudioSource> audioSource;
    std::shared_ptr<AudioClip> win, tick;
    Ref<GameObject> nextButton;
    Ref<GameObject> buttonGroup;
    Ref<Text> modeLabel, levelLabel, chestBonusLabel, headShotLabel, totalLabel;
    int coin = 0, bonusCoin = 0;

    void setValue(int coin, int bonusCoin);
    Routine countUp(int coin, int bonusCoin);

    void awake() override;
};

} // namespace game
