/*
 * Advances named animations on numbered tracks and turns their timing into Start, Complete and End
 * cues and a blended pose. setAnimation, addAnimation and clearTrack change a track at once but
 * only record cues. animate moves each track's clock, promotes queued entries, then poses the rig.
 * A CueScope opened first in these methods gathers the cues in a thread-local list and delivers
 * them as the outermost scope closes, so callbacks meet settled tracks. Entries are shared
 * pointers, so one that has left its track stays valid until its cues have run.
 */
#include "platform/anim/SkeletonAnimation.h"

#include <algorithm>
#include <cmath>
#include <exception>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Guard.h"
#include "platform/log/Log.h"
#include "platform/math/Mathf.h"

namespace game {

SkeletonData& SkeletonData::add(std::string name, float duration, ClipPtr pose) {
    // Written as a negation so that NaN is caught as well. The length has to be positive because
    // pose() divides by it.
    if (!(duration > 0)) {
        Log::warning("Skeleton animation '{}' has no length; using 1 s", name);
        duration = 1;
    }
    animations.push_back({std::move(name), duration, std::move(pose)});
    return *this;
}

// With duplicate names the first one added wins. The pointer goes into the vector, so a later
// add() can invalidate it.
const SkeletonAnimationDef* SkeletonData::find(std::string_view name) const {
    for (const auto& a : animations)
        if (a.name == name) return &a;
    return nullptr;
}

// startingDone_ is left false, so the copy plays its own starting animation when first enabled.
// Event subscribers are not carried over either.
SkeletonAnimation::SkeletonAnimation(const SkeletonAnimation& o)
    : Component(o), Animated(o), skeleton(o.skeleton), startingAnimation(o.startingAnimation), startingLoop(o.startingLoop),
      timeScale(o.timeScale), ignoreTimeScale(o.ignoreTimeScale) {}

namespace {
// Float frame deltas: three seconds of 1/60 steps must count three loops of a one-second clip.
constexpr float kSlack = 1e-4f;
enum class Cue { Start, Complete, End };
struct Pending {
    Cue cue;
    std::shared_ptr<TrackEntry> entry;
};
// Callbacks run after the tracks are settled, so a callback may set or clear tracks freely.
thread_local std::vector<Pending>* pendingSink = nullptr;
} // namespace

// Creating index 3 on an empty skeleton makes tracks 0 to 3. The resize can move the tracks, so a
// Track pointer must not be held across a call that may create one.
SkeletonAnimation::Track* SkeletonAnimation::track(int index, bool create) {
    if (index < 0 || index > 31) {
        Log::warning("Skeleton on '{}': track {} out of range", name(), index);
        return nullptr;
    }
    if (static_cast<int>(tracks_.size()) <= index) {
        if (!create) return nullptr;
        tracks_.resize(index + 1);
    }
    return &tracks_[index];
}

// Copies the name and length into the entry. pose() looks the definition up again by that name, so
// no pointer into the skeleton data is kept.
std::shared_ptr<TrackEntry> SkeletonAnimation::makeEntry(int trackIndex, std::string_view n, bool loop) {
    const SkeletonAnimationDef* def = skeleton ? skeleton->find(n) : nullptr;
    if (!def) {
        Log::warning("Skeleton on '{}' has no animation '{}'", name(), n);
        return nullptr;
    }
    auto e = std::make_shared<TrackEntry>();
    e->track = trackIndex;
    e->animation = def->name;
    e->loop = loop;
    e->duration = def->duration;
    return e;
}

namespace {
// Runs the entry's own callback, then the component's event. Either may destroy the component, so
// alive() is checked after each and the remaining cues are dropped once it fails.
void fire(SkeletonAnimation& sk, std::vector<Pending>& list) {
    for (auto& p : list) {
        TrackEntry& e = *p.entry;
        auto& fn = p.cue == Cue::Start ? e.onStart : p.cue == Cue::Complete ? e.onComplete : e.onEnd;
        const std::string what = "the cue of animation '" + e.animation + "'";
        if (fn) guardCall(&sk, what, [&] { fn(e); });
        if (!sk.alive()) return;
        if (p.cue == Cue::Start) guardRaise(&sk, what, sk.onStart, e);
        else if (p.cue == Cue::Complete) guardRaise(&sk, what, sk.onComplete, e);
        else guardRaise(&sk, what, sk.onEnd, e);
        if (!sk.alive()) return;
    }
}

// Collects the cues of one call and fires them when the outermost call returns.
class CueScope {
public:
    // The first scope on the thread owns the list. Scopes opened inside it leave pendingSink alone
    // and add to that list.
    explicit CueScope(SkeletonAnimation& sk) : sk_(sk), outer_(pendingSink == nullptr) {
        if (outer_) pendingSink = &list_;
    }
    ~CueScope() {
        if (!outer_) return;
        pendingSink = nullptr;
        while (!list_.empty()) {
            // Callbacks can record new cues, so the batch is moved out first; appending to the
            // vector being walked would invalidate the loop. New cues land in list_ and go out in
            // the next round, until a round adds none.
            auto batch = std::move(list_);
            list_.clear();
            pendingSink = &list_;
            fire(sk_, batch);
            pendingSink = nullptr;
            if (!sk_.alive()) break;
        }
    }
    CueScope(const CueScope&) = delete;
    CueScope& operator=(const CueScope&) = delete;

private:
    SkeletonAnimation& sk_;
    bool outer_;
    std::vector<Pending> list_;
};

void cue(Cue c, const std::shared_ptr<TrackEntry>& e) {
    if (pendingSink) pendingSink->push_back({c, e});
}
} // namespace

// trackTime is left as it is, because animate() may have already given the entry a head start.
void SkeletonAnimation::begin(Track& t, std::shared_ptr<TrackEntry> e) {
    t.current = e;
    t.idleTime = 0;
    cue(Cue::Start, e);
}

void SkeletonAnimation::end(std::shared_ptr<TrackEntry> e) {
    if (e) cue(Cue::End, e);
}

std::shared_ptr<TrackEntry> SkeletonAnimation::setAnimation(int index, std::string_view n, bool loop) {
    CueScope scope(*this);
    // The entry is made before the track is touched, so an unknown name leaves the current
    // animation and queue as they were.
    auto e = makeEntry(index, n, loop);
    Track* t = e ? track(index, true) : nullptr;
    if (!t) return nullptr;
    // End is recorded before the new entry's Start. Queued entries dropped next never started, so
    // they get no cue.
    if (t->current) end(t->current);
    t->queue.clear();
    begin(*t, e);
    return e;
}

std::shared_ptr<TrackEntry> SkeletonAnimation::addAnimation(int index, std::string_view n, bool loop, float delay) {
    CueScope scope(*this);
    auto e = makeEntry(index, n, loop);
    Track* t = e ? track(index, true) : nullptr;
    if (!t) return nullptr;
    std::shared_ptr<TrackEntry> last = t->queue.empty() ? t->current : t->queue.back();
    if (!last) {
        if (delay <= 0) {
            begin(*t, e);
            return e;
        }
        e->delay = delay;
    } else {
        // Measured on the previous entry's trackTime. With a 2 s entry, delay -0.5 gives 1.5 and
        // delay -3 is held at 0, which means the next animate() switches.
        e->delay = delay > 0 ? delay : std::max(0.f, last->duration + delay);
    }
    t->queue.push_back(e);
    return e;
}

void SkeletonAnimation::clearTrack(int index) {
    CueScope scope(*this);
    Track* t = track(index, false);
    if (!t) return;
    if (t->current) end(t->current);
    t->current.reset();
    t->queue.clear();
}

void SkeletonAnimation::clearTracks() {
    // Unless a scope is already open, each clearTrack() delivers its cues before the next track is
    // cleared. A callback may add tracks in between, so the size is read again on each pass.
    for (int i = 0; i < static_cast<int>(tracks_.size()); ++i) clearTrack(i);
}

std::shared_ptr<TrackEntry> SkeletonAnimation::current(int index) const {
    if (index < 0 || index >= static_cast<int>(tracks_.size())) return nullptr;
    return tracks_[index].current;
}

std::string SkeletonAnimation::animationName(int index) const {
    auto e = current(index);
    return e ? e->animation : std::string();
}

bool SkeletonAnimation::hasAnimation(std::string_view n) const { return skeleton && skeleton->find(n); }

float SkeletonAnimation::animationDuration(std::string_view n) const {
    const SkeletonAnimationDef* d = skeleton ? skeleton->find(n) : nullptr;
    return d ? d->duration : 0.f;
}

void SkeletonAnimation::pose() {
    if (!skeleton) return;
    PoseMixer& mixer = mixer_;
    for (size_t i = 0; i < tracks_.size(); ++i) {
        const auto& e = tracks_[i].current;
        if (!e) continue;
        const SkeletonAnimationDef* def = skeleton->find(e->animation);
        if (!def || !def->pose) continue;
        // Looping wraps and a single run holds its last moment. At trackTime 2.5, a looping 1 s
        // animation gives 0.5; a 2 s pose clip is then sampled at 1.0.
        float t = e->loop ? mathf::repeat(e->trackTime, def->duration) : mathf::clamp(e->trackTime, 0.f, def->duration);
        // The pose clip may be authored to another length: stretch it over the animation.
        float clipLen = def->pose->duration();
        if (clipLen > 0) t *= clipLen / def->duration;
        mixer.add(gameObject(), bindings_, def->pose, t, static_cast<int>(i), 1);
    }
    mixer.apply();
}

void SkeletonAnimation::sample() { pose(); }

void SkeletonAnimation::animate(float dt, float unscaledDt) {
    // Must stay open for the whole call: the loop below holds references into tracks_, and a
    // callback that created a track could move them.
    CueScope scope(*this);
    float step = (ignoreTimeScale ? unscaledDt : dt) * timeScale;
    for (auto& t : tracks_) {
        if (!t.current) {
            if (t.queue.empty()) continue;
            t.idleTime += step;
            if (t.idleTime + kSlack < t.queue.front()->delay) continue;
            // A start from an empty track begins at time 0 and first advances on the next call.
            auto next = t.queue.front();
            t.queue.erase(t.queue.begin());
            begin(t, next);
            continue;
        }
        auto e = t.current;
        float before = e->trackTime;
        e->trackTime += step * e->timeScale;
        if (e->duration > 0 && e->trackTime > before) {
            if (e->loop) {
                // Both counts use the slack, so a loop that lands just short of its end is counted
                // once, in this step and not again in the next.
                int runsBefore = static_cast<int>(std::floor(before / e->duration + kSlack));
                int runsNow = static_cast<int>(std::floor(e->trackTime / e->duration + kSlack));
                // At most four cues per call. A 3 s step over a 0.5 s loop passes six ends but
                // reports four, and the other two are not made up later.
                for (int k = runsBefore; k < runsNow && k < runsBefore + 4; ++k) {
                    ++e->completions;
                    cue(Cue::Complete, e);
                }
            } else if (e->completions == 0 && e->trackTime + kSlack >= e->duration) {
                // completions doubles as the guard that keeps a single run from reporting Complete
                // again while it holds its last pose.
                e->completions = 1;
                cue(Cue::Complete, e);
            }
        }
        // One entry is promoted per track and call. The delay may be shorter than the run, which
        // then ends without a Complete.
        if (!t.queue.empty() && e->trackTime + kSlack >= t.queue.front()->delay) {
            auto next = t.queue.front();
            t.queue.erase(t.queue.begin());
            // The overshoot is passed on to keep chained animations in time: with a delay of 1 and
            // trackTime 1.02, the next entry starts at 0.02.
            next->trackTime = std::max(0.f, e->trackTime - next->delay);
            end(e);
            begin(t, next);
        }
    }
    // Runs before the scope closes, so callbacks see this frame's pose.
    pose();
}

void SkeletonAnimation::onEnable() {
    AnimationSystem::get().add(this, this);
    if (!startingDone_ && !startingAnimation.empty()) {
        // Set before setAnimation(), whose callbacks run inside that call. Later enables keep
        // whatever the tracks hold.
        startingDone_ = true;
        setAnimation(0, startingAnimation, startingLoop);
        // Poses at once instead of waiting for the first animate().
        sample();
    }
}

void SkeletonAnimation::onDestroy() {
    // The engine or the system may already be gone at shutdown; then there is nothing to leave.
    if (auto* e = Engine::currentOrNull())
        if (auto* sys = e->findSystem<AnimationSystem>()) sys->remove(this);
}

} // namespace game
