#pragma once
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace game {

class GameObject;

struct DelayedGroup {
    float delay = 0; // real seconds
    std::vector<Ref<GameObject>> objects;
};

// Switches groups of objects on after their delays, on real time so a paused game still shows them.
class DelayedActivation : public Component {
    GAME_COMPONENT(DelayedActivation)
public:
    std::vector<DelayedGroup> groups;
    void start() override;

private:
    Routine activateAfter(DelayedGroup entry);
};

} // namespace game
