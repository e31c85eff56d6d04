#pragma once
#include <string>
#include <vector>

#include "combat/ComputerControl.h"
#include "platform/core/Ref.h"
#include "platform/events/Event.h"
#include "platform/math/Vec.h"

namespace game {

class FigureHolder;
class GameObject;
class RectTransform;
class Transform;
class WaveSpawner;

// The brain of one computer archer: chooses a shot, decides whether it is meant to hit or to
// miss above or below the player, raises and pulls the bow, and releases an arrow aimed through
// a point near its rival. Accuracy grows with time in the match, with the mode and for bosses.
class ComputerBrain : public ComputerControl {
    GAME_COMPONENT(ComputerBrain)
public:
    float minForce = 200;
    float maxForce = 400;
    float minNAngle = 0.3f;
    float maxNAngle = 1;
    float minimumAngle = -50.1f;
    float maximumAngle = 49.9f;
    Ref<FigureHolder> figureHolder;
    Ref<StickmanArcherCharacter> archer;
    Event<> onDie;
    bool firstShotCertain = true;
    float shootDelay = 0.3f;
    float hitChance = 0;
    Ref<WaveSpawner> ownSpawner;
    float actChance = 0.85f;
    int actDraw = 0;

    void orderShootable();
    void orderFreeze();
    void onStickmanArcherDie();
    void updateRival();
    void orderShot();
    Routine orderShot(float normalizedAngle, float force, float shotDelay, float delay, Ref<Transform> destination,
                      float randomHit);
    void startShot(float normalizedAngle, float force, float shotDelay, float delay,
                   Ref<Transform> destination, float randomHit);
    float normalizedToAngle(float normalizedAngle) const;
    Routine bow(float normalizedAngle, float duration, float delay);
    void bowingUpdate(float value);
    Routine pull(float normalizedForce, float duration, float delay);
    void pullingUpdate(float value);
    Routine shot(float force, float angle, Ref<Transform> destination, float randomHit, float delay);
    Vec3 getRandomPosition(RectTransform* rectTransform, float randomHit);
    static std::vector<GameObject*> getAllChildByName(const std::vector<GameObject*>& list, const std::string& name,
                                                      bool allCorrect);

    // The base hit rate for a mode, a boss or not, and whole seconds in the match.
    static float baseRate(int gameMode, bool boss, int seconds);
    // Hit rate after the two reductions, in single precision as the archers use it.
    static float hitRate(float base);
    // The miss offset range [lo, hi] (both inclusive) on a level.
    static std::pair<int, int> missRange(int level);

    void start() override;

private:
    bool isBoss() const;
};

} // namespace game
