#pragma once
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"
#include "platform/math/Curve.h"
#include "platform/math/Vec.h"
#include "platform/time/Routine.h"
#include "platform/ui/UiTween.h"

namespace game {

// Menu members that slide in one after another: each comes from its place + `move` and plays
// `delayTween` real seconds after the one before.
class PositionAnimGroup : public Component {
    GAME_COMPONENT(PositionAnimGroup)
public:
    std::vector<Ref<GameObject>> groupObjects;
    std::vector<Ref<TweenPosition>> groupTweener;
    float delayTween = 0.05f;
    Vec3 move;
    float duration = 0.3f;
    Curve animCurve = Curve::linear(0, 0, 1, 1); // no keys: the tweens keep their own easing

    // Does nothing while a match is being played.
    void StartTween();
    void PlayTweenReverse();
    // Gives every member without a position tween one.
    void Attach();

    void awake() override;
    void start() override;

private:
    // The coin-button group is filled in at run time, so it sets up late.
    bool setsUpLate() const;
    void setUp();
    Routine stagger(bool forward);
    RoutineHandle sequence_;
};

// Members that pop from `from` to `to` scale one after another.
class ScaleAnimGroup : public Component {
    GAME_COMPONENT(ScaleAnimGroup)
public:
    std::vector<Ref<GameObject>> groupObjects;
    std::vector<Ref<TweenScale>> groupTweener;
    float delayTween = 0.05f;
    Vec3 from{0, 0, 1};
    Vec3 to{1, 1, 1};
    float duration = 0.3f;
    Curve animCurve = Curve::linear(0, 0, 1, 1);

    // Does nothing while a match is being played.
    void StartTween();
    void PlayTweenReverse();
    // Gives every member without a scale tween one.
    void Attach();

    void awake() override;

private:
    Routine stagger(bool forward);
    RoutineHandle sequence_;
};

} // namespace game
