#pragma once
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "platform/core/EngineSystem.h"
#include "platform/core/Ref.h"
#include "platform/math/Color.h"
#include "platform/math/Curve.h"
#include "platform/math/Vec.h"
#include "platform/tween/Ease.h"

namespace game {

class GameObject;
class Transform;
class RectTransform;

enum class LoopType { Restart, Yoyo };
// Frame tweens advance after the components' update; fixed ones once per physics step.
enum class TweenUpdate { Frame, Fixed };
enum class PathType { Linear, CatmullRom };
// Fast turns the short way round; Beyond360 turns by the plain difference (720 = two turns).
enum class RotateMode { Fast, Beyond360 };

namespace detail {
struct TweenCore;
}

// A handle to a tween. Copies share the tween; an empty, killed or finished handle is inert.
// Settings chain and should be made in the frame the tween is created: start values are read
// when the delay has run out, so a move starts from wherever the object is by then.
class Tween {
public:
    Tween() = default;
    explicit Tween(std::shared_ptr<detail::TweenCore> core) : core_(std::move(core)) {}

    Tween& setEase(EaseType e);
    // A designer curve over 0..1 instead of an ease (the value at t is the progress).
    Tween& setEase(const Curve& curve);
    Tween& setDelay(float seconds);
    // loops: how many runs in all; -1 repeats for ever. Yoyo runs every other loop backwards.
    Tween& setLoops(int loops, LoopType type = LoopType::Restart);
    Tween& setIgnoreTimeScale(bool on = true);
    Tween& setUpdate(TweenUpdate update);
    // The tween dies with this object; killOnDisable also ends it when the object goes inactive.
    Tween& setTarget(GameObject* go, bool killOnDisable = false);
    // Kept after finishing instead of being dropped, so restart() can run it again.
    Tween& setAutoKill(bool on);

    Tween& onStart(std::function<void()> fn);
    Tween& onUpdate(std::function<void()> fn);
    Tween& onStepComplete(std::function<void()> fn);
    Tween& onComplete(std::function<void()> fn);
    Tween& onKill(std::function<void()> fn);

    // complete = jump to the end first (running onComplete).
    void kill(bool complete = false);
    void pause();
    void play();
    void restart();
    void complete();

    bool active() const;    // not killed (a finished auto-kill tween is killed)
    bool isPlaying() const; // active, not paused and not finished
    bool isComplete() const;
    float duration() const;
    float delay() const;
    float elapsed() const; // seconds into the current loop
    int completedLoops() const;
    int loops() const;
    explicit operator bool() const { return active(); }
    const std::shared_ptr<detail::TweenCore>& core() const { return core_; }

private:
    std::shared_ptr<detail::TweenCore> core_;
};

// Factories. Every tween starts playing at once and is advanced by the TweenSystem. A tween
// without a target ends when the scene unloads: give the tweens of surviving objects a target.
class Tweens {
public:
    // A value from a to b handed to setter at every step.
    static Tween value(float from, float to, float duration, std::function<void(float)> setter);
    static Tween value(Vec2 from, Vec2 to, float duration, std::function<void(Vec2)> setter);
    static Tween value(Vec3 from, Vec3 to, float duration, std::function<void(Vec3)> setter);
    static Tween value(Color from, Color to, float duration, std::function<void(Color)> setter);
    // The same, advanced per physics step with the fixed step.
    static Tween valueFixed(float from, float to, float duration, std::function<void(float)> setter);

    static Tween move(Transform* t, Vec3 to, float duration);      // world position
    static Tween moveLocal(Transform* t, Vec3 to, float duration); // local position
    static Tween anchorPos(RectTransform* rt, Vec2 to, float duration);
    // Through the waypoints, starting where the object is; constant speed along the path.
    // orient turns the object's local z rotation to the direction of travel.
    static Tween path(Transform* t, std::vector<Vec3> waypoints, float duration, PathType type = PathType::Linear,
                      bool local = false, bool orient = false);
    static Tween scale(Transform* t, Vec3 to, float duration);
    static Tween scale(Transform* t, float to, float duration);
    // Local z rotation in degrees.
    static Tween rotate(Transform* t, float toDegrees, float duration, RotateMode mode = RotateMode::Fast);
    // Shakes around the current local value and returns to it. vibrato = shakes per second,
    // randomness = degrees the direction may turn between shakes (0..180).
    static Tween shakePosition(Transform* t, float duration, Vec3 strength, float vibrato = 10, float randomness = 90,
                               bool fadeOut = true);
    static Tween shakeRotation(Transform* t, float duration, float strengthDegrees, float vibrato = 10, bool fadeOut = true);
    static Tween shakeScale(Transform* t, float duration, Vec3 strength, float vibrato = 10, float randomness = 90,
                            bool fadeOut = true);
    // Kicks the scale by punch and springs back.
    static Tween punchScale(Transform* t, Vec3 punch, float duration, float vibrato = 10, float elasticity = 1);

    // Calls fn after delay seconds; by default on real time so pauses do not hold it.
    static Tween delayedCall(float delay, std::function<void()> fn, bool ignoreTimeScale = true);

    // Kills every tween of the target (and its transform's tweens). complete: jump to the end first.
    static int kill(GameObject* target, bool complete = false);
    static int killAll(bool complete = false);
    static bool isTweening(GameObject* target);
    static int activeCount();
};

// Runs the tweens in the frame loop; made on first use.
class TweenSystem : public EngineSystem {
public:
    int order() const override { return 40; }
    void update() override;
    void fixedStep(float dt) override;
    // Tweens without a target belong to the scene that made them.
    void sceneUnloading() override;

    void add(std::shared_ptr<detail::TweenCore> t);
    std::vector<std::shared_ptr<detail::TweenCore>>& tweens() { return tweens_; }
    static TweenSystem& get();

private:
    void advanceAll(TweenUpdate kind, float scaledDt, float unscaledDt);
    std::vector<std::shared_ptr<detail::TweenCore>> tweens_;
    std::vector<std::shared_ptr<detail::TweenCore>> snapshot_;
};

namespace detail {

struct TweenCore {
    float duration = 0, delay = 0;
    EaseType ease = EaseType::OutQuad;
    std::optional<Curve> curve;
    int loops = 1;
    LoopType loopType = LoopType::Restart;
    bool ignoreTimeScale = false;
    TweenUpdate update = TweenUpdate::Frame;
    bool hasTarget = false, killOnDisable = false, autoKill = true;
    Ref<GameObject> target;

    std::function<void()> startFn, updateFn, stepFn, completeFn, killFn;
    // capture reads the start values; apply sets the value at an eased progress.
    std::function<void()> capture;
    std::function<void(float eased, float linear)> apply;

    float delayLeft = 0, time = 0;
    int loopsDone = 0;
    bool started = false, paused = false, finished = false, killed = false;

    void advance(float dt);
    void applyAt(float linear);
    void finishNow();
    void kill();
    bool targetLost() const;
};

} // namespace detail

} // namespace game
