#pragma once
#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace game {

class Text;

// The plain start scene: best score, play, two players, rate, more games and the shop.
class StartSceneController : public Component {
    GAME_COMPONENT(StartSceneController)
public:
    Ref<Text> BestScore;
    void start() override;
    void BtnPlay();
    void BtnTwoPlayer();
    void BtnRate();
    void BtnMoreGame();
};

} // namespace game
