#pragma once
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/events/Event.h"
#include "platform/math/Vec.h"

namespace game {

class GameObject;
class Random;
class RectTransform;
class StickmanArcherCharacter;

// Places the duel's two players and places a fallen one again. Its children are the players'
// templates (inactive): each holds a figure holder, the player's aiming surface and a rect
// "GenerateArea" where the figure stands. A player comes back 2 s after a death as the next
// archer of the owned-archer list, in a shield bubble, and every fresh figure spends its first
// half second on a layer nothing touches.
class TwoPlayerAutomaticRespawn : public Component {
    GAME_COMPONENT(TwoPlayerAutomaticRespawn)
public:
    std::vector<Ref<GameObject>> childs;
    float respawnShieldTime = 3;
    std::vector<std::string> stickmanResourcesName;
    std::vector<int> stickmanTypes;
    // Both sides fight with the same health and damage, whatever their archer.
    float health = 100;
    float damage = 40;
    // A player fell (by template index: 0 left, 1 right).
    Event<int> onPlayerDown;

    // The duel's archer IDs: the catalogue's player archers the player owns, in the duel's order.
    static std::vector<int> duelArcherList();
    // A spawn point inside the area for a figure of the archer rect's size, world coordinates:
    // the figure's bottom edge within the area, its sides inside it.
    static Vec2 getRandomPosition(RectTransform* area, RectTransform* archer, Random& random);

    void respawn(int childID, float delay, bool addShield);
    // The player's figure now standing, or null between a death and the next placing.
    StickmanArcherCharacter* current(int childID) const;
    GameObject* currentCopy(int childID) const;

    void start() override;

private:
    Routine respawnDelay(int childID, float delay, bool addShield);
    Routine setLayer(Ref<GameObject> obj, int layer, float time);
    void applyDuelStats(GameObject* copy);
    std::vector<Ref<GameObject>> copies_;
};

} // namespace game
