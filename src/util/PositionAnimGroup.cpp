#include "util/PositionAnimGroup.h"

#include "platform/core/RectTransform.h"
#include "platform/time/Time.h"
#include "util/MatchPhase.h"

namespace game {

namespace {

// Stopped at the from end, ready to play forwards.
void resetToStart(UiTween* t) {
    if (!t->forward()) t->playForward();
    t->resetToBeginning();
}

std::optional<Curve> curveOf(const Curve& c) {
    if (c.keys().empty()) return std::nullopt;
    return c;
}

// The place a position tween works in: the anchored position of a rect, else the local one.
Vec2 tweenPlace(const TweenPosition* t) {
    if (auto* rt = t->rectTransform()) return rt->anchoredPosition();
    return t->transform()->localPosition().xy();
}

template <typename T> void attachTo(std::vector<Ref<GameObject>>& members, std::vector<Ref<T>>& tweens) {
    if (tweens.size() < members.size()) tweens.resize(members.size());
    for (size_t i = 0; i < members.size(); ++i) {
        GameObject* m = members[i].get();
        if (!m) continue;
        T* t = m->getComponent<T>();
        if (!t) t = m->addComponent<T>();
        if (!tweens[i]) tweens[i] = t;
    }
}

// Waits for a real-time instant. The staggered starts are laid out from one origin so they do
// not drift, and with a little slack so that a 0.1f delay at 60 fps is six frames, not seven.
WaitUntil untilRealtime(double at) {
    return WaitUntil([at] { return Time::realtimeSinceStartup() + 1e-6 >= at; });
}

// Plays the members one after another, `delay` real seconds apart (real time throughout: menus
// animate while the game is paused). The routine belongs to the group, so the list outlives it.
template <typename T> Routine staggered(const std::vector<Ref<T>>* tweens, float delay, bool forward) {
    double at = Time::realtimeSinceStartup() + Time::unscaledDeltaTime();
    co_await untilRealtime(at);
    for (size_t i = 0; i < tweens->size(); ++i) {
        if (T* t = (*tweens)[i].get()) forward ? t->playForward() : t->playReverse();
        at += delay;
        co_await untilRealtime(at);
    }
}

} // namespace

// ---------------------------------------------------------------- position

bool PositionAnimGroup::setsUpLate() const { return name().find("CanvasBtnCoin") != std::string::npos; }

void PositionAnimGroup::awake() {
    if (!setsUpLate()) setUp();
}

void PositionAnimGroup::start() {
    if (setsUpLate()) setUp();
}

void PositionAnimGroup::Attach() {
    attachTo(groupObjects, groupTweener);
    if (setsUpLate()) setUp();
}

void PositionAnimGroup::setUp() {
    if (groupTweener.empty())
        for (auto& m : groupObjects)
            groupTweener.emplace_back(m ? m->getComponent<TweenPosition>() : nullptr);
    for (auto& slot : groupTweener) {
        TweenPosition* t = slot.get();
        if (!t) continue;
        Vec2 place = tweenPlace(t);
        t->from = place + move.xy();
        t->to = place;
        t->curve = curveOf(animCurve);
        t->duration = duration;
        resetToStart(t);
    }
}

void PositionAnimGroup::StartTween() {
    if (MatchPhase::current().playing) return;
    for (auto& slot : groupTweener)
        if (TweenPosition* t = slot.get()) resetToStart(t);
    stopRoutine(sequence_);
    sequence_ = startRoutine(stagger(true));
}

void PositionAnimGroup::PlayTweenReverse() {
    stopRoutine(sequence_);
    sequence_ = startRoutine(stagger(false));
}

Routine PositionAnimGroup::stagger(bool forward) { return staggered(&groupTweener, delayTween, forward); }

// ---------------------------------------------------------------- scale

void ScaleAnimGroup::awake() {
    if (groupTweener.empty()) groupTweener.resize(groupObjects.size());
    for (size_t i = 0; i < groupTweener.size() && i < groupObjects.size(); ++i) {
        GameObject* m = groupObjects[i].get();
        groupTweener[i] = m ? m->getComponent<TweenScale>() : nullptr;
        TweenScale* t = groupTweener[i].get();
        if (!t) continue;
        t->from = from;
        t->to = to;
        t->curve = curveOf(animCurve);
        t->duration = duration;
        resetToStart(t);
    }
}

void ScaleAnimGroup::Attach() { attachTo(groupObjects, groupTweener); }

void ScaleAnimGroup::StartTween() {
    if (MatchPhase::current().playing) return;
    for (auto& slot : groupTweener)
        if (TweenScale* t = slot.get()) resetToStart(t);
    stopRoutine(sequence_);
    sequence_ = startRoutine(stagger(true));
}

void ScaleAnimGroup::PlayTweenReverse() {
    stopRoutine(sequence_);
    sequence_ = startRoutine(stagger(false));
}

Routine ScaleAnimGroup::stagger(bool forward) { return staggered(&groupTweener, delayTween, forward); }

} // namespace game
