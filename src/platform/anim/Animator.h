#pragma once
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/anim/AnimationClip.h"
#include "platform/anim/AnimationSystem.h"
#include "platform/core/Component.h"

namespace game {

enum class AnimatorParamType : uint8_t { Trigger, Bool, Float, Int };

struct AnimatorParam {
    std::string name;
    AnimatorParamType type = AnimatorParamType::Trigger;
    float f = 0;
    int i = 0;
    bool b = false;
};

struct AnimatorCondition {
    enum class Mode : uint8_t { Trigger, If, IfNot, Greater, Less, Equals, NotEqual };
    Mode mode = Mode::Trigger;
    std::string param;
    float threshold = 0;
};

// From a state (or from any state when from is empty) to another when every condition holds,
// and, with an exit time, not before the source state's normalized time reaches it.
struct AnimatorTransition {
    std::string from, to;
    std::vector<AnimatorCondition> conditions;
    bool hasExitTime = false;
    float exitTime = 1;
    float duration = 0.1f; // cross-fade seconds
};

struct AnimatorStateDef {
    std::string name;
    ClipPtr clip;
    float speed = 1;
};

// The state machine's shape, shared by every animator that uses it.
class AnimatorController {
public:
    std::vector<AnimatorStateDef> states;
    std::vector<AnimatorTransition> transitions;
    std::vector<AnimatorParam> parameters;
    std::string defaultState; // empty: the first state

    AnimatorController& state(std::string name, ClipPtr clip, float speed = 1);
    AnimatorController& param(std::string name, AnimatorParamType type);
    AnimatorController& transition(AnimatorTransition t);
    // The common shapes: a trigger from a state (empty from = any state) and back after the clip.
    AnimatorController& onTrigger(std::string from, std::string to, std::string trigger, float duration = 0.1f);
    AnimatorController& onBool(std::string from, std::string to, std::string param, bool value, float duration = 0.1f);
    AnimatorController& afterEnd(std::string from, std::string to, float duration = 0.1f);
    const AnimatorStateDef* find(std::string_view name) const;
};

// The state-machine animator. Method names follow the game code that calls them.
class Animator : public Component, public Animated {
    GAME_COMPONENT(Animator)
public:
    std::shared_ptr<const AnimatorController> controller;
    float speed = 1;
    bool ignoreTimeScale = false;

    void SetTrigger(std::string_view name);
    void ResetTrigger(std::string_view name);
    void SetBool(std::string_view name, bool value);
    bool GetBool(std::string_view name) const;
    void SetFloat(std::string_view name, float value);
    float GetFloat(std::string_view name) const;
    void SetInteger(std::string_view name, int value);
    int GetInteger(std::string_view name) const;
    // Jumps to a state (normalizedTime < 0 keeps the time when it is already that state).
    void Play(std::string_view stateName, float normalizedTime = 0);
    void CrossFade(std::string_view stateName, float duration);
    bool HasState(std::string_view stateName) const;
    bool IsInTransition() const { return fromState_ >= 0; }

    const std::string& currentStateName() const;
    float currentNormalizedTime() const;
    // Applies the pose of the current time now.
    void sample();

    void animate(float dt, float unscaledDt) override;
    void onEnable() override;
    void onDestroy() override;

private:
    void ensureParams();
    AnimatorParam* param(std::string_view name, AnimatorParamType type, bool quiet = false);
    const AnimatorParam* param(std::string_view name) const;
    int indexOf(std::string_view name) const;
    bool conditionsHold(const AnimatorTransition& t, float normalized) const;
    void enter(int index, float duration, float normalizedTime);
    float stateLength(int index) const;
    void pose();

    std::vector<AnimatorParam> params_;
    bool paramsReady_ = false;
    int current_ = -1, fromState_ = -1;
    float time_ = 0, fromTime_ = 0;
    float fade_ = 0, fadeLength_ = 0;
    bool justEntered_ = false;
    BindingCache bindings_;
    PoseMixer mixer_;
};

} // namespace game
