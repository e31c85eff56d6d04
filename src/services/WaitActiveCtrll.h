#pragma once
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace game {

class GameObject;

struct WaitActiveObjects {
    float delayActive = 0; // real seconds
    std::vector<Ref<GameObject>> listActive;
};

// Switches groups of objects on after their delays, on real time so a paused game still shows them.
class WaitActiveCtrll : public Component {
    GAME_COMPONENT(WaitActiveCtrll)
public:
    std::vector<WaitActiveObjects> Actives;
    void start() override;

private:
    Routine activateAfter(WaitActiveObjects entry);
};

} // namespace game
