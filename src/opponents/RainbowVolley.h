#pragma once
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/events/Event.h"

namespace game {

class ArrowController;
class Collider2D;
class GameObject;
struct Collision2D;

// The rainbow volley: a fan of arrows placed in the template, fired one after another for the
// player. Slots without an arrow of their own get a copy of the player's current arrow.
class RainbowVolley : public Component {
    GAME_COMPONENT(RainbowVolley)
public:
    static constexpr float speed = 500;
    static constexpr float gap = 0.05f;
    std::vector<Ref<GameObject>> arrowTemplates;
    Event<GameObject*, Collider2D*> onArrowTriggerEnter;
    std::vector<int> unfired;
    int lastFired = -1;
    std::vector<int> fired; // the order the arrows went, for the record

    Routine fireAll();
    void fireVolley();
    void arrowHit(float _damage, ArrowController* arrow, const Collision2D& coll);
    void OnArrowTriggerEnter(GameObject* arrow, Collider2D* coll);

    void start() override;

private:
    void fire(int index, bool withPicture);
    void fillSlots();
};

} // namespace game
