/*
 * Runs tweens from creation to kill. A factory builds a TweenCore whose capture reads the start
 * value and whose apply writes the eased one; launch() registers it with the TweenSystem and
 * returns a Tween handle that shares the core. The system passes each core a time step, and
 * advance() uses up the delay, captures on the first start, counts loops and calls apply and the
 * callbacks. Because capture runs that late, a delayed tween starts from where its object is at
 * that time. Killing sets a flag; the system drops killed cores after its pass.
 */
#include "platform/tween/Tween.h"

#include <algorithm>
#include <cmath>
#include <exception>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Guard.h"
#include "platform/core/RectTransform.h"
#include "platform/core/Transform.h"
#include "platform/log/Log.h"
#include "platform/math/Mathf.h"
#include "platform/math/Random.h"
#include "platform/time/Time.h"

namespace game {

namespace detail {

namespace {
// Frame deltas are floats; sixty steps of 1/60 must land on a one-second tween's end.
constexpr float kTimeSlack = 1e-5f;

// The callable refers to the core itself, so it must not outlive the guarded call it is made for.
auto tweenOwner(const TweenCore& t) {
    return [&t] {
        GameObject* go = t.target.get();
        return go ? "a tween on " + describe(go) : std::string("a tween");
    };
}

// A callback that throws is logged by the engine's guard and its tween is killed.
bool safeCall(TweenCore& t, const std::function<void()>& fn, std::string_view what) {
    // An unset callback counts as success. False means the callback threw and the tween has just
    // been killed, so callers return at once.
    if (!fn) return true;
    if (guardCall(tweenOwner(t), what, fn)) return true;
    t.kill();
    return false;
}
} // namespace

bool TweenCore::targetLost() const {
    // hasTarget tells a tween that never had a target from one whose target is gone; only the
    // second is lost.
    if (!hasTarget) return false;
    GameObject* go = target.get();
    return !go || (killOnDisable && !go->activeInHierarchy());
}

void TweenCore::applyAt(float linear) {
    if (!apply) return;
    // A custom curve takes precedence over the ease type. The setter receives the linear progress
    // as well as the eased one.
    float eased = curve ? curve->evaluate(linear) : evaluateEase(ease, linear);
    if (!guardCall(tweenOwner(*this), "its setter", [&] { apply(eased, linear); })) kill();
}

void TweenCore::kill() {
    if (killed) return;
    // Set before the callback runs, so a kill() from inside it returns at once. Moving the
    // callback out makes it run at most once.
    killed = true;
    auto fn = std::move(killFn);
    killFn = nullptr;
    if (fn) guardCall(tweenOwner(*this), "kill callback", fn);
}

void TweenCore::finishNow() {
    if (killed || finished) return;
    // A tween finished before it started, even one still in its delay, must capture its start
    // value and report its start first, or apply would work from an unset start. The update and
    // step callbacks are not called on this path.
    if (!started) {
        started = true;
        delayLeft = 0;
        if (capture) capture();
        if (!safeCall(*this, startFn, "start callback")) return;
    }
    // An endless tween ends where its current loop would.
    int last = loops < 0 ? loopsDone : std::max(loops, 1) - 1;
    // The last loop decides which end to land on. Four yoyo loops give last = 3, which is odd, so
    // the tween ends back at its start. An endless one with two loops done has last = 2 and ends
    // on its target.
    loopsDone = last + 1;
    time = duration;
    bool backwards = loopType == LoopType::Yoyo && (last % 2 == 1);
    applyAt(backwards ? 0.f : 1.f);
    finished = true;
    if (!safeCall(*this, completeFn, "complete callback")) return;
    if (autoKill) kill();
}

void TweenCore::advance(float dt) {
    if (killed || finished || paused) return;
    if (delayLeft > 0) {
        delayLeft -= dt;
        if (delayLeft > kTimeSlack) return;
        // Time left over from the delay goes to the tween: with 0.010 s of delay left and a step
        // of 0.016 s, it starts with 0.006 s.
        dt = std::max(0.f, -delayLeft);
        delayLeft = 0;
    }
    if (!started) {
        started = true;
        if (capture) capture();
        if (!safeCall(*this, startFn, "start callback")) return;
    }
    // Also keeps a zero duration away from the loop and the division below.
    if (duration <= 0) {
        finishNow();
        return;
    }
    time += dt;
    // One long step can complete several loops. With a duration of 1 and time at 2.5, an endless
    // tween goes round twice, calls the step callback twice and carries on at 0.5.
    while (time >= duration - kTimeSlack) {
        int loopIndex = loopsDone;
        ++loopsDone;
        // A negative loop count never gets in here, so an endless tween only ends by being
        // completed or killed.
        if (loops >= 0 && loopsDone >= std::max(loops, 1)) {
            time = duration;
            bool backwards = loopType == LoopType::Yoyo && (loopIndex % 2 == 1);
            applyAt(backwards ? 0.f : 1.f);
            if (killed || !safeCall(*this, updateFn, "update callback")) return;
            if (!safeCall(*this, stepFn, "step callback")) return;
            finished = true;
            if (!safeCall(*this, completeFn, "complete callback")) return;
            if (autoKill) kill();
            return;
        }
        // The slack can end a loop slightly early, which would leave a negative time; the max
        // holds it at 0.
        time = std::max(0.f, time - duration);
        // A step callback may pause or kill the tween. When paused, the remainder stays in time
        // and is used after play().
        if (!safeCall(*this, stepFn, "step callback") || killed || paused) return;
    }
    float u = mathf::clamp01(time / duration);
    // Odd yoyo loops run the progress in reverse before easing: a quarter of the way through the
    // second loop, u = 0.25 is applied as 0.75.
    bool backwards = loopType == LoopType::Yoyo && (loopsDone % 2 == 1);
    applyAt(backwards ? 1.f - u : u);
    if (!killed) safeCall(*this, updateFn, "update callback");
}

} // namespace detail

using detail::TweenCore;

// ---------------------------------------------------------------- handle

Tween& Tween::setEase(EaseType e) {
    if (core_) {
        core_->ease = e;
        // applyAt() prefers a curve, so one set earlier would hide the new ease.
        core_->curve.reset();
    }
    return *this;
}
Tween& Tween::setEase(const Curve& curve) {
    if (core_) core_->curve = curve;
    return *this;
}
Tween& Tween::setDelay(float seconds) {
    // Once the tween has started the delay is fixed, and later calls change nothing. Negative
    // delays count as 0.
    if (core_ && !core_->started) {
        core_->delay = std::max(0.f, seconds);
        core_->delayLeft = core_->delay;
    }
    return *this;
}
Tween& Tween::setLoops(int loops, LoopType type) {
    if (core_) {
        // -1 means endless; 0 and anything below -1 fall back to a single loop.
        if (loops == 0 || loops < -1) {
            Log::warning("Tween loops {} makes no sense; using 1", loops);
            loops = 1;
        }
        core_->loops = loops;
        core_->loopType = type;
    }
    return *this;
}
Tween& Tween::setIgnoreTimeScale(bool on) {
    if (core_) core_->ignoreTimeScale = on;
    return *this;
}
Tween& Tween::setUpdate(TweenUpdate update) {
    if (core_) core_->update = update;
    return *this;
}
Tween& Tween::setTarget(GameObject* go, bool killOnDisable) {
    if (core_) {
        // A null target makes the tween targetless: it is no longer killed for losing its object,
        // but sceneUnloading() still kills it.
        core_->hasTarget = go != nullptr;
        core_->target = go;
        core_->killOnDisable = killOnDisable;
    }
    return *this;
}
Tween& Tween::setAutoKill(bool on) {
    // With auto kill off, a finished tween stays registered and can be restarted, until something
    // kills it.
    if (core_) core_->autoKill = on;
    return *this;
}
Tween& Tween::onStart(std::function<void()> fn) {
    if (core_) core_->startFn = std::move(fn);
    return *this;
}
Tween& Tween::onUpdate(std::function<void()> fn) {
    if (core_) core_->updateFn = std::move(fn);
    return *this;
}
Tween& Tween::onStepComplete(std::function<void()> fn) {
    if (core_) core_->stepFn = std::move(fn);
    return *this;
}
Tween& Tween::onComplete(std::function<void()> fn) {
    if (core_) core_->completeFn = std::move(fn);
    return *this;
}
Tween& Tween::onKill(std::function<void()> fn) {
    if (core_) core_->killFn = std::move(fn);
    return *this;
}

void Tween::kill(bool complete) {
    if (!core_ || core_->killed) return;
    // finishNow() may already have killed the tween through auto kill; the kill() below then does
    // nothing. It is needed when auto kill is off.
    if (complete) core_->finishNow();
    core_->kill();
}
void Tween::pause() {
    if (core_) core_->paused = true;
}
void Tween::play() {
    if (core_) core_->paused = false;
}
void Tween::restart() {
    if (!core_ || core_->killed) return;
    core_->time = 0;
    core_->loopsDone = 0;
    core_->finished = false;
    core_->paused = false;
    core_->delayLeft = core_->delay;
    // started stays set, so neither the capture nor the start callback runs again and the tween
    // replays from its first start value. A tween that had started jumps back there now, before
    // its delay counts down again. One that had not started has no captured value to go back to.
    if (core_->started) core_->applyAt(0);
}
void Tween::complete() {
    if (core_) core_->finishNow();
}
bool Tween::active() const { return core_ && !core_->killed; }
bool Tween::isPlaying() const { return active() && !core_->paused && !core_->finished; }
bool Tween::isComplete() const { return core_ && core_->finished; }
float Tween::duration() const { return core_ ? core_->duration : 0.f; }
float Tween::delay() const { return core_ ? core_->delay : 0.f; }
float Tween::elapsed() const { return core_ ? core_->time : 0.f; }
int Tween::completedLoops() const { return core_ ? core_->loopsDone : 0; }
int Tween::loops() const { return core_ ? core_->loops : 0; }

// ---------------------------------------------------------------- system

namespace {
void dropKilled(std::vector<std::shared_ptr<TweenCore>>& v) {
    v.erase(std::remove_if(v.begin(), v.end(), [](const auto& t) { return t->killed; }), v.end());
}
} // namespace

TweenSystem& TweenSystem::get() { return Engine::current().system<TweenSystem>(); }

void TweenSystem::add(std::shared_ptr<TweenCore> t) { tweens_.push_back(std::move(t)); }

void TweenSystem::advanceAll(TweenUpdate kind, float scaledDt, float unscaledDt) {
    // The copied pointers also keep each core alive while its own callbacks run. Tweens added
    // during the pass are first advanced in the next one.
    snapshot_ = tweens_; // callbacks may start or kill tweens
    for (auto& t : snapshot_) {
        if (t->killed || t->update != kind) continue;
        // Checked before advancing, so a tween whose object is gone is killed without calling its
        // setter.
        if (t->targetLost()) {
            t->kill();
            continue;
        }
        t->advance(t->ignoreTimeScale ? unscaledDt : scaledDt);
    }
    snapshot_.clear();
    dropKilled(tweens_);
}

void TweenSystem::update() { advanceAll(TweenUpdate::Frame, Time::deltaTime(), Time::unscaledDeltaTime()); }

// Both steps are the same here, so ignoring the time scale makes no difference to fixed tweens.
void TweenSystem::fixedStep(float dt) { advanceAll(TweenUpdate::Fixed, dt, dt); }

void TweenSystem::sceneUnloading() {
    // Iterates over a copy because kill callbacks may add tweens. Tweens without a live target are
    // killed along with those in the active scene; only tweens on objects of another scene kind
    // survive.
    auto all = tweens_;
    for (auto& t : all) {
        GameObject* go = t->target.get();
        if (!t->hasTarget || !go || go->sceneKind() == SceneKind::Active) t->kill();
    }
    dropKilled(tweens_);
}

// ---------------------------------------------------------------- factories

namespace {

Tween launch(std::shared_ptr<TweenCore> core, float duration) {
    Engine* e = Engine::currentOrNull();
    if (!e) {
        Log::error("Tween made with no engine running; ignored");
        // An empty handle: its setters and controls do nothing, so callers can chain on it without
        // checking.
        return {};
    }
    // The negated comparison also catches NaN. A duration of 0 makes the tween finish in its first
    // advance after the delay.
    if (!(duration >= 0) || !std::isfinite(duration)) {
        Log::warning("Tween duration {} is not usable; using 0", duration);
        duration = 0;
    }
    core->duration = duration;
    e->system<TweenSystem>().add(core);
    return Tween(std::move(core));
}

std::shared_ptr<TweenCore> onTransform(Transform* t, const char* what) {
    // A null result makes the factory return an empty handle.
    if (!t || !t->alive()) {
        Log::warning("{} tween without a transform; ignored", what);
        return nullptr;
    }
    auto core = std::make_shared<TweenCore>();
    core->hasTarget = true;
    core->target = t->gameObject();
    return core;
}

// Not clamped, so eases that overshoot carry through: from 0 to 10 at an eased 1.1 gives 11.
template <typename T> T lerpAny(const T& a, const T& b, float t) { return a + (b - a) * t; }
Color lerpAny(const Color& a, const Color& b, float t) {
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}

template <typename T> Tween valueTween(T from, T to, float duration, std::function<void(T)> setter, TweenUpdate kind) {
    auto core = std::make_shared<TweenCore>();
    core->update = kind;
    core->apply = [from, to, setter = std::move(setter)](float eased, float) {
        if (setter) setter(lerpAny(from, to, eased));
    };
    return launch(std::move(core), duration);
}

// How many swings a shake or punch makes: at least one each way.
int shakeCount(float vibrato, float duration) { return std::max(2, static_cast<int>(std::lround(std::max(0.f, vibrato) * duration))); }

// Offsets a shake walks through: alternating sides, fading towards the end, back to zero.
std::vector<Vec3> shakePoints(float duration, Vec3 strength, float vibrato, float randomness, bool fadeOut) {
    // A vibrato of 10 over 0.5 s gives 5 swings; over 0.1 s it rounds to 1 and is raised to 2.
    int n = shakeCount(vibrato, duration);
    randomness = mathf::clamp(randomness, 0.f, 180.f);
    Random& rnd = Random::global();
    std::vector<Vec3> pts;
    pts.reserve(n + 1);
    float angle = rnd.range(0.f, 360.f);
    for (int i = 0; i < n; ++i) {
        // With fading and n = 4 the swings have strengths 1, 0.75, 0.5 and 0.25.
        float amp = fadeOut ? 1.f - static_cast<float>(i) / n : 1.f;
        float r = angle * mathf::Deg2Rad;
        pts.push_back({strength.x * amp * std::cos(r), strength.y * amp * std::sin(r),
                       strength.z * amp * (i % 2 == 0 ? 1.f : -1.f)});
        // Half a turn puts the next offset on the opposite side; randomness bends that by up to
        // the given degrees either way. At 0 the shake stays on one line.
        angle += 180.f + rnd.range(-randomness, randomness);
    }
    pts.push_back({});
    return pts;
}

Vec3 walk(const std::vector<Vec3>& pts, float u) {
    if (pts.empty()) return {};
    u = mathf::clamp01(u);
    float f = u * static_cast<float>(pts.size() - 1);
    // At u = 1 the index would be the last point, which has no successor. With five points f = 4
    // and k is held at 3, so the lerp ends exactly on the last point. This needs at least two
    // points.
    size_t k = std::min(static_cast<size_t>(f), pts.size() - 2);
    return Vec3::lerp(pts[k], pts[k + 1], f - static_cast<float>(k));
}

Vec3 catmullRom(Vec3 p0, Vec3 p1, Vec3 p2, Vec3 p3, float t) {
    // The curve passes through p1 at t = 0 and p2 at t = 1; p0 and p3 only shape its direction
    // there.
    float t2 = t * t, t3 = t2 * t;
    return (p1 * 2.f + (p2 - p0) * t + (p0 * 2.f - p1 * 5.f + p2 * 4.f - p3) * t2 + (p1 * 3.f - p0 - p2 * 3.f + p3) * t3) *
           0.5f;
}

struct PathShape {
    std::vector<Vec3> pts;
    std::vector<float> dist; // cumulative length at each point
    Vec3 at(float d) const {
        if (pts.size() == 1) return pts[0];
        d = mathf::clamp(d, 0.f, dist.back());
        // Finds the first point beyond d, the far end of the segment that holds it. With distances
        // 0, 3 and 7 and d = 5, k is 2 and the result lies (5 - 3) / 4 = 0.5 along the second
        // segment.
        auto it = std::upper_bound(dist.begin(), dist.end(), d);
        size_t k = it == dist.end() ? pts.size() - 1 : static_cast<size_t>(it - dist.begin());
        k = std::clamp<size_t>(k, 1, pts.size() - 1);
        float seg = dist[k] - dist[k - 1];
        // Repeated points make a segment of zero length, which must not be divided by.
        return seg > 0 ? Vec3::lerp(pts[k - 1], pts[k], (d - dist[k - 1]) / seg) : pts[k];
    }
};

PathShape buildPath(const std::vector<Vec3>& points, PathType type) {
    PathShape s;
    if (type == PathType::Linear || points.size() < 3) {
        s.pts = points;
    } else {
        constexpr int kSamples = 16;
        for (size_t i = 0; i + 1 < points.size(); ++i) {
            // The end points stand in for the neighbours missing at either end of the path.
            Vec3 p0 = points[i == 0 ? 0 : i - 1], p1 = points[i], p2 = points[i + 1];
            Vec3 p3 = points[std::min(i + 2, points.size() - 1)];
            // Stops short of k = 16, since that sample equals the first one of the next segment.
            // Three points give 2 * 16 samples plus the last point, 33 in all.
            for (int k = 0; k < kSamples; ++k) s.pts.push_back(catmullRom(p0, p1, p2, p3, static_cast<float>(k) / kSamples));
        }
        s.pts.push_back(points.back());
    }
    s.dist.resize(s.pts.size());
    // Running lengths let at() move by distance, so speed does not depend on how far apart the
    // points are.
    for (size_t i = 1; i < s.pts.size(); ++i) s.dist[i] = s.dist[i - 1] + Vec3::distance(s.pts[i - 1], s.pts[i]);
    return s;
}

} // namespace

Tween Tweens::value(float from, float to, float duration, std::function<void(float)> setter) {
    return valueTween<float>(from, to, duration, std::move(setter), TweenUpdate::Frame);
}
Tween Tweens::value(Vec2 from, Vec2 to, float duration, std::function<void(Vec2)> setter) {
    return valueTween<Vec2>(from, to, duration, std::move(setter), TweenUpdate::Frame);
}
Tween Tweens::value(Vec3 from, Vec3 to, float duration, std::function<void(Vec3)> setter) {
    return valueTween<Vec3>(from, to, duration, std::move(setter), TweenUpdate::Frame);
}
Tween Tweens::value(Color from, Color to, float duration, std::function<void(Color)> setter) {
    return valueTween<Color>(from, to, duration, std::move(setter), TweenUpdate::Frame);
}
Tween Tweens::valueFixed(float from, float to, float duration, std::function<void(float)> setter) {
    return valueTween<float>(from, to, duration, std::move(setter), TweenUpdate::Fixed);
}

namespace {
Tween moveTween(Transform* t, Vec3 to, float duration, bool local) {
    auto core = onTransform(t, "Move");
    if (!core) return {};
    Ref<Transform> tr(t);
    // Shared by the two lambdas: capture fills it at the start and apply reads it on each step.
    // The Ref is tested in both because the transform can go away while the tween lives.
    auto start = std::make_shared<Vec3>();
    core->capture = [tr, start, local] {
        if (tr) *start = local ? tr->localPosition() : tr->position();
    };
    core->apply = [tr, start, to, local](float e, float) {
        if (!tr) return;
        Vec3 p = Vec3::lerp(*start, to, e);
        if (local) tr->setLocalPosition(p);
        else tr->setPosition(p);
    };
    return launch(std::move(core), duration);
}
} // namespace

Tween Tweens::move(Transform* t, Vec3 to, float duration) { return moveTween(t, to, duration, false); }
Tween Tweens::moveLocal(Transform* t, Vec3 to, float duration) { return moveTween(t, to, duration, true); }

Tween Tweens::anchorPos(RectTransform* rt, Vec2 to, float duration) {
    auto core = onTransform(rt, "Anchor");
    if (!core) return {};
    Ref<RectTransform> r(rt);
    auto start = std::make_shared<Vec2>();
    core->capture = [r, start] {
        if (r) *start = r->anchoredPosition();
    };
    core->apply = [r, start, to](float e, float) {
        if (r) r->setAnchoredPosition(Vec2::lerp(*start, to, e));
    };
    return launch(std::move(core), duration);
}

Tween Tweens::path(Transform* t, std::vector<Vec3> waypoints, float duration, PathType type, bool local, bool orient) {
    auto core = onTransform(t, "Path");
    if (!core) return {};
    if (waypoints.empty()) Log::warning("Path tween on '{}' has no waypoints; it stays put", t->name());
    Ref<Transform> tr(t);
    auto shape = std::make_shared<PathShape>();
    core->capture = [tr, shape, waypoints = std::move(waypoints), type, local] {
        if (!tr) return;
        // The position at the start becomes the first point, so the path leads from wherever the
        // object is to the first waypoint.
        std::vector<Vec3> pts{local ? tr->localPosition() : tr->position()};
        pts.insert(pts.end(), waypoints.begin(), waypoints.end());
        *shape = buildPath(pts, type);
    };
    core->apply = [tr, shape, local, orient](float e, float) {
        if (!tr || shape->pts.empty()) return;
        // Back and elastic eases would run off the ends of a path; hold them at the ends.
        float d = mathf::clamp01(e) * shape->dist.back();
        Vec3 p = shape->at(d);
        if (local) tr->setLocalPosition(p);
        else tr->setPosition(p);
        if (orient) {
            // The heading is taken between a point ahead and one behind, 1% of the path away but
            // at least 1 unit. On a path of length 1000 at d = 500 these lie at 490 and 510; at()
            // clamps them at the ends.
            float look = std::max(1.f, shape->dist.back() * 0.01f);
            Vec3 dir = shape->at(d + look) - shape->at(d - look);
            // Too short a difference has no usable direction, so the last rotation is kept.
            if (dir.xy().sqrLength() > 1e-8f) tr->setLocalEulerZ(std::atan2(dir.y, dir.x) * mathf::Rad2Deg);
        }
    };
    return launch(std::move(core), duration);
}

Tween Tweens::scale(Transform* t, Vec3 to, float duration) {
    auto core = onTransform(t, "Scale");
    if (!core) return {};
    Ref<Transform> tr(t);
    auto start = std::make_shared<Vec3>();
    core->capture = [tr, start] {
        if (tr) *start = tr->localScale();
    };
    core->apply = [tr, start, to](float e, float) {
        if (tr) tr->setLocalScale(Vec3::lerp(*start, to, e));
    };
    return launch(std::move(core), duration);
}

Tween Tweens::scale(Transform* t, float to, float duration) { return scale(t, Vec3{to, to, to}, duration); }

Tween Tweens::rotate(Transform* t, float toDegrees, float duration, RotateMode mode) {
    auto core = onTransform(t, "Rotate");
    if (!core) return {};
    Ref<Transform> tr(t);
    auto span = std::make_shared<std::pair<float, float>>();
    core->capture = [tr, span, toDegrees, mode] {
        if (!tr) return;
        float from = tr->localEulerZ();
        span->first = from;
        // Outside Fast mode the plain difference is used: from 350 to 10 that is -340, nearly a
        // full turn back.
        span->second = mode == RotateMode::Fast ? mathf::deltaAngle(from, toDegrees) : toDegrees - from;
    };
    core->apply = [tr, span](float e, float) {
        if (tr) tr->setLocalEulerZ(span->first + span->second * e);
    };
    return launch(std::move(core), duration);
}

namespace {
enum class ShakeWhat { Position, Scale };

Tween shakeTween(Transform* t, float duration, Vec3 strength, float vibrato, float randomness, bool fadeOut, ShakeWhat what) {
    auto core = onTransform(t, "Shake");
    if (!core) return {};
    core->ease = EaseType::Linear; // an even judder; fadeOut does the calming down
    Ref<Transform> tr(t);
    struct State {
        Vec3 rest;
        std::vector<Vec3> pts;
    };
    auto st = std::make_shared<State>();
    core->capture = [tr, st, duration, strength, vibrato, randomness, fadeOut, what] {
        if (!tr) return;
        // Offsets are added to this rest value, and the walk ends on a zero offset, so the object
        // returns to where the shake found it.
        st->rest = what == ShakeWhat::Position ? tr->localPosition() : tr->localScale();
        st->pts = shakePoints(duration, strength, vibrato, randomness, fadeOut);
    };
    core->apply = [tr, st, what](float e, float) {
        if (!tr) return;
        Vec3 v = st->rest + walk(st->pts, e);
        if (what == ShakeWhat::Position) tr->setLocalPosition(v);
        else tr->setLocalScale(v);
    };
    return launch(std::move(core), duration);
}
} // namespace

Tween Tweens::shakePosition(Transform* t, float duration, Vec3 strength, float vibrato, float randomness, bool fadeOut) {
    return shakeTween(t, duration, strength, vibrato, randomness, fadeOut, ShakeWhat::Position);
}

Tween Tweens::shakeScale(Transform* t, float duration, Vec3 strength, float vibrato, float randomness, bool fadeOut) {
    return shakeTween(t, duration, strength, vibrato, randomness, fadeOut, ShakeWhat::Scale);
}

Tween Tweens::shakeRotation(Transform* t, float duration, float strengthDegrees, float vibrato, bool fadeOut) {
    auto core = onTransform(t, "Shake");
    if (!core) return {};
    core->ease = EaseType::Linear;
    Ref<Transform> tr(t);
    struct State {
        float rest = 0;
        std::vector<Vec3> pts;
    };
    auto st = std::make_shared<State>();
    core->capture = [tr, st, duration, strengthDegrees, vibrato, fadeOut] {
        if (!tr) return;
        st->rest = tr->localEulerZ();
        // The z lane of the shake walk alternates sides, which is what a rotation judder wants.
        st->pts = shakePoints(duration, {0, 0, strengthDegrees}, vibrato, 0, fadeOut);
        Random& rnd = Random::global();
        // Varies the size of each swing without changing its side; the closing zero stays zero.
        for (auto& p : st->pts) p.z *= rnd.range(0.6f, 1.f);
    };
    core->apply = [tr, st](float e, float) {
        if (tr) tr->setLocalEulerZ(st->rest + walk(st->pts, e).z);
    };
    return launch(std::move(core), duration);
}

Tween Tweens::punchScale(Transform* t, Vec3 punch, float duration, float vibrato, float elasticity) {
    auto core = onTransform(t, "Punch");
    if (!core) return {};
    core->ease = EaseType::Linear;
    Ref<Transform> tr(t);
    struct State {
        Vec3 rest;
        std::vector<Vec3> pts;
    };
    auto st = std::make_shared<State>();
    core->capture = [tr, st, punch, duration, vibrato, elasticity] {
        if (!tr) return;
        st->rest = tr->localScale();
        int n = shakeCount(vibrato, duration);
        float el = mathf::clamp01(elasticity);
        // Starts on a zero offset, so the punch grows out of the rest scale instead of jumping to
        // its first peak.
        st->pts = {Vec3{}};
        for (int i = 0; i < n; ++i) {
            float amp = 1.f - static_cast<float>(i) / n;
            // Even swings follow the punch, odd ones go the other way scaled by elasticity. Four
            // swings with elasticity 0.5 give 1, -0.375, 0.5 and -0.125 times the punch;
            // elasticity 0 leaves out the opposite side.
            st->pts.push_back(punch * (i % 2 == 0 ? amp : -amp * el));
        }
        st->pts.push_back({});
    };
    core->apply = [tr, st](float e, float) {
        if (tr) tr->setLocalScale(st->rest + walk(st->pts, e));
    };
    return launch(std::move(core), duration);
}

Tween Tweens::delayedCall(float delay, std::function<void()> fn, bool ignoreTimeScale) {
    auto core = std::make_shared<TweenCore>();
    core->ease = EaseType::Linear;
    core->ignoreTimeScale = ignoreTimeScale;
    core->delay = core->delayLeft = std::max(0.f, delay);
    // The call is the complete callback of a tween of zero duration, so it runs from the system's
    // pass once the delay is over, not from here. Killing the tween with complete set runs it
    // early; a plain kill drops it.
    core->completeFn = std::move(fn);
    return launch(std::move(core), 0);
}

int Tweens::kill(GameObject* target, bool complete) {
    Engine* e = Engine::currentOrNull();
    if (!e || !target) return 0;
    // A copy, because the callbacks run by kill() may add tweens to the system's list.
    auto all = e->system<TweenSystem>().tweens();
    int n = 0;
    for (auto& t : all) {
        if (t->killed || !t->hasTarget || t->target.get() != target) continue;
        Tween(t).kill(complete);
        ++n;
    }
    return n;
}

int Tweens::killAll(bool complete) {
    Engine* e = Engine::currentOrNull();
    if (!e) return 0;
    auto all = e->system<TweenSystem>().tweens();
    int n = 0;
    for (auto& t : all) {
        if (t->killed) continue;
        Tween(t).kill(complete);
        ++n;
    }
    return n;
}

bool Tweens::isTweening(GameObject* target) {
    Engine* e = Engine::currentOrNull();
    if (!e || !target) return false;
    // A finished tween kept by auto kill off does not count here, though activeCount() includes it
    // until it is killed.
    for (auto& t : e->system<TweenSystem>().tweens())
        if (!t->killed && !t->finished && t->hasTarget && t->target.get() == target) return true;
    return false;
}

int Tweens::activeCount() {
    Engine* e = Engine::currentOrNull();
    if (!e) return 0;
    int n = 0;
    for (auto& t : e->system<TweenSystem>().tweens())
        if (!t->killed) ++n;
    return n;
}

} // namespace game
