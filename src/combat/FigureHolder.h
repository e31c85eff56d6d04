#pragma once
#include <string>
#include <vector>

#include "combat/ArrowController.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/events/Event.h"

namespace game {

class ComputerControl;
class StickmanArcherCharacter;

// Holds one figure: loads the character template by name, places it, sets its side and layer
// type, relays its events, and walks melee enemies up to their rival.
class FigureHolder : public Component {
    GAME_COMPONENT(FigureHolder)
public:
    std::string figureName;
    bool normalType = true;
    bool dropsCoin = false;
    float healthScale = 1;
    Ref<ComputerControl> computerControl;
    bool walksToRival = false;
    Ref<StickmanArcherCharacter> stickman;
    Event<> onInitialized;
    ArrowController::ArrowEvent onArrowHit;
    bool watchRight = true;
    float onDieDestroyTime = 1;
    Event<> onDie;
    std::vector<int> originLayers{5};
    std::vector<int> type1Layers{8};
    std::vector<int> type2Layers{16};
    bool forceUseVideoReward = true;
    bool lowHealthAlert = false;
    bool footSoldier = false;
    float speed = -50;
    float distance = 0;

    bool _watchRight() const { return watchRight; }
    void _watchRight(bool v) { watchRight = v; }
    void setWatchRight(bool watchRight);
    void updateType(bool normalType);

    void awake() override;
    void start() override;
    void update() override;

private:
    void onCharacterDie();
    Routine tutorialWalkStop();
};

} // namespace game
