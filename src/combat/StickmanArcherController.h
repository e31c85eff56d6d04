#pragma once
#include <string>
#include <vector>

#include "combat/ArrowController.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/events/Event.h"
#include "platform/math/Color.h"
#include "platform/math/Vec.h"

namespace game {

class Animation;
class ArrowSlot;
class BowGuideController;
class Collider2D;
class FigureRig;
class GameObject;
class RectTransform;
class Rigidbody2D;
class StickmanArcherCharacter;

// The bow and the pose of one archer's figure: leans with the aim and draws with the pull by
// scrubbing two held states, makes and launches the arrows, re-arms, and drops the figure as
// a ragdoll when the archer dies. The aiming console and the computer archer both drive it.
class StickmanArcherController : public Component {
    GAME_COMPONENT(StickmanArcherController)
public:
    using TriggerEvent2D = Event<GameObject*, Collider2D*>;

    float arrowLoadingTime = 0;
    Ref<FigureRig> rig;
    Ref<Animation> anim;
    TriggerEvent2D onArrowTriggerEnter;
    Event<> onBowPulling;
    ArrowController::ArrowEvent onArrowHit;
    float destroyDelay = 0;
    std::string idleState = "Idle";
    std::string bowingState = "Bowing";
    std::string pullingState = "Pulling";
    std::string shotState = "Shot";
    std::string beHitState = "beHit";
    std::string walkToWardState = "WalkToWard";
    std::string walkBackWardState = "WalkBackWard";
    std::string walkStopState = "WalkStop";
    std::string flyState = "Fly";
    std::string rainbowState = "Rainbow";
    std::string slashState = "Chem";
    std::vector<Ref<Collider2D>> ignoreList;
    Ref<RectTransform> rectTransform; // the figure's rect (hides Component::rectTransform())
    Ref<StickmanArcherCharacter> parentCharacter;
    bool alive = true;
    int superArrow = 0;
    bool controlArrowLayer = true;
    float delayShot = 1;
    Ref<BowGuideController> _guide;
    bool damageHalved = false;
    std::vector<Ref<ArrowSlot>> arrowSlots;
    RoutineHandle slashRoutine;
    bool shooting = false;
    Ref<RectTransform> lastArrow;

    void drawBow(float normalizedArrowForce, float normalizedAngle);
    // -1 leaves a value as it is.
    void setBow(float bowing, float pulling);
    // A negative or NaN force returns to idle; a NaN destination launches at arrowForce.
    void shot(float arrowForce, float angle, Vec3 destPos);
    void idle();
    void shotAnim();
    void beHit();
    void walkToWard();
    void walkBackWard();
    void walkStop();
    void playRainbow();
    void startSlashing();
    void slashRival();
    void showGuide(Vec2 v, Vec2 a, Color color);
    void hideGuide();
    BowGuideController* guide();
    void addSuperArrow(int number);
    void refreshNockedArrows();
    void arrowHit(float _damage, ArrowController* arrow, const Collision2D& coll);
    void die(Rigidbody2D* beHitRigidbody, Vec2 contactForce);
    void stopAnimation(bool stop, float time);
    int randomSign();
    void setWeapon(int weaponID);

    void awake() override;
    void start() override;
    bool onMessage(std::string_view name) override;

private:
    using Type = int;
    Type characterType() const;
    bool onSideA() const;
    RectTransform* makeArrow(RectTransform* prefab, GameObject* parent, RectTransform* point, float angle);
    void OnArrowHit(float damage, ArrowController* arrow, const Collision2D& coll);
    void OnArrowTriggerEnter(GameObject* arrow, Collider2D* coll);
    Routine shotRoutine(float speed, float angle, Vec3 dest, float delay);
    Routine reArm(float time);
    Routine superArrowLater(float time);
    Routine chooseBowLater();
    Routine slashLoop();
    Routine stopAnimationLater(bool stop, float time);
    Routine disableAnimationLater();
};

} // namespace game
