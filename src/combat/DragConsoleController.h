#pragma once
#include <memory>
#include <string>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/events/Event.h"
#include "platform/math/Vec.h"

namespace game {

class Animator;
class AudioClip;
class AudioSource;
class BowGuideController;
class FigureHolder;
class HealthController;
class RectTransform;
class StickmanArcherCharacter;

// The player's aiming surface: press, drag away like pulling a string, release. The drag from
// the finger back to the press point gives the shot's direction; its length gives the force.
class DragConsoleController : public Component {
    GAME_COMPONENT(DragConsoleController)
public:
    using ShotEvent = Event<float, float, Vec3>; // force, angle in degrees, destination
    using PerfectShotEvent = Event<bool>;
    using DragEvent = Event<float, float>; // normalized force and angle, 0..1

    float minimumDragDistance = 50;
    float maximumDragDistance = 300;
    float minimumAngle = -50.1f;
    float maximumAngle = 49.9f;
    float minForce = 200;
    float maxForce = 400;
    Vec2 guideVector{200, 30};
    // The drags the head-shot and bomber lessons ask for, in place of guideVector.
    Vec2 headShotGuide{200, 37};
    Vec2 bomberGuide{200, 40};
    float guideMagnitudeRange = 20;
    float guideAngleRange = 5;
    bool flipStickman = false;
    ShotEvent onShoot;
    PerfectShotEvent onPerfectGuideShot;
    DragEvent onDragging;
    Event<> onDie;
    Ref<FigureHolder> stickman;
    Ref<StickmanArcherCharacter> archerCharacter;
    Ref<RectTransform> rectTransform; // the input surface (hides Component::rectTransform())
    Ref<RectTransform> pointerStart, pointerEnd, line;
    Ref<Animator> anim;
    std::shared_ptr<AudioClip> aiming;
    Ref<AudioSource> audioSource;
    Ref<BowGuideController> guideView;
    bool showGuide = false;
    int fingerID = -1;
    Vec2 demoPointer;
    Vec2 demoDragPoint;
    bool inDrag = false;
    Vec2 startPosition;
    // A surface the scene keeps for every archer it brings (the playing scene's): the death of
    // one archer ends its drag instead of taking the surface away.
    bool outlivesCharacter = false;

    // Aims for this character from now on: its death, freeze and thaw reach the console.
    void follow(StickmanArcherCharacter* character);

    // Bound to the surface's press, drag and release.
    void startDrag();
    void continueDrag();
    void stopDrag();
    // A drag from a source without a pointer (keys, a pad), in the console's local space: the
    // same pointers, line and shot as a finger's.
    void pressAt(Vec2 local);
    void dragAt(Vec2 local);
    void releaseAt(Vec2 local);
    // The tutorial's demonstration of a drag.
    Routine demonstrate(std::string anim);

    // Normalized force and angle of a drag vector.
    std::pair<float, float> forceAndAngle(Vec2 d) const;
    Vec2 dragVectorToGuideVector(Vec2 d);
    // The shot-angle limits, mirrored for an archer that faces left.
    std::pair<float, float> angleLimits() const;

    void awake() override;
    void start() override;
    void update() override;

private:
    Vec2 pointerLocal() const;
    Vec2 screenToLocal(Vec2 screen) const;
    void startDragAt(Vec2 position);
    void stopDragAt(Vec2 position);
    void lineUpdate(Vec2 start, Vec2 stop);
    void setPointersVisible(bool on);
    bool frozen() const;
    void onCharacterDie();
    void unfollow();
    Routine showGuideAtEndOfFrame(Vec2 v, Vec2 a, bool fits);
    Ref<StickmanArcherCharacter> followed_;
    Ref<HealthController> followedHealth_;
    uint64_t dieToken_ = 0, freezeToken_ = 0, unfreezeToken_ = 0;
};

} // namespace game
