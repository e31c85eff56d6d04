#pragma once
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace game {

class GameObject;
class Transform;

// Drops pickups from the top of its area, on a timer and on request; they fall to the height
// of `floor` and lie there until taken or expired.
class PickupDropper : public Component {
    GAME_COMPONENT(PickupDropper)
public:
    float delayFirst = -1; // negative: no timed drops
    float delayRangeMin = 8, delayRangeMax = 14;
    std::vector<Ref<GameObject>> items;
    bool playing = true;
    Ref<Transform> floor; // without one they fall freely

    void dropRandom();
    Routine drop(float delay);
    GameObject* drop(GameObject* item);
    float getDelay() const;
    void stopAll();
    void enableAll();

    void start() override;
    void onEnable() override;
    void update() override;

private:
    GameObject* randomItem() const;
    RoutineHandle timer_;
    bool started_ = false;
};

} // namespace game
