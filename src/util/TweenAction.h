#pragma once
#include <functional>
#include <optional>

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/math/Curve.h"
#include "platform/math/Vec.h"

namespace game {

// Feeds `action` a value moving from range.x to range.y over `duration` seconds, once per
// frame, then removes itself.
class TweenAction : public Component {
    GAME_COMPONENT(TweenAction)
public:
    float duration = 0;
    Vec2 range;
    std::optional<Curve> curve; // shapes the progress when set (may overshoot)
    bool _ignoreTimeScale = false;
    float currentTime = 0;
    std::function<void(float)> action;
    std::function<void()> onStart;
    std::function<void()> onFinish;

    static TweenAction* addTweenAction(GameObject* gameObject, std::function<void(float)> action, Vec2 range,
                                       float duration, std::optional<Curve> curve = std::nullopt);
    // Returns this, for chaining after addTweenAction.
    TweenAction* ignoreTimeScale(bool _ignoreTimeScale);

    void start() override;
    void update() override;

private:
    void call(float v) {
        if (action) action(v);
    }
    bool finished_ = false;
};

// The same on the physics step, for values that drive bodies.
class TweenActionFixedUpdate : public Component {
    GAME_COMPONENT(TweenActionFixedUpdate)
public:
    float duration = 0;
    Vec2 range;
    float currentTime = 0;
    std::function<void(float)> action;

    static TweenActionFixedUpdate* addTweenAction(GameObject* gameObject, std::function<void(float)> action,
                                                  Vec2 range, float duration);

    void start() override;
    void fixedUpdate() override;

private:
    void call(float v) {
        if (action) action(v);
    }
    bool finished_ = false;
};

} // namespace game
