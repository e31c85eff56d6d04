#pragma once
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/anim/AnimationClip.h"
#include "platform/anim/AnimationSystem.h"
#include "platform/core/Component.h"
#include "platform/events/Event.h"

namespace game {

// One named animation of a skeleton: its length and the rig pose it plays (a clip over the
// skeleton object's children; none = nothing moves, the timing still runs).
struct SkeletonAnimationDef {
    std::string name;
    float duration = 1;
    ClipPtr pose;
};

// The animations of one rig, shared by every copy of it.
class SkeletonData {
public:
    std::vector<SkeletonAnimationDef> animations;
    SkeletonData& add(std::string name, float duration, ClipPtr pose = nullptr);
    const SkeletonAnimationDef* find(std::string_view name) const;
};

// An animation placed on a track: playing now or waiting its turn.
struct TrackEntry {
    int track = 0;
    std::string animation;
    bool loop = false;
    float duration = 0;  // of one run
    float trackTime = 0; // seconds since it started
    float delay = 0;     // queued entries: seconds after the previous entry started
    float timeScale = 1;
    int completions = 0;
    std::function<void(TrackEntry&)> onStart, onComplete, onEnd;
    bool isComplete() const { return duration <= 0 || trackTime >= duration; }
};

// Stand-in for the skeletal runtime: named animations set or queued on numbered tracks, with
// completion callbacks. Higher tracks pose over lower ones. The rig is plain child objects
// (Images or SpriteRenderers) posed by each animation's clip.
class SkeletonAnimation : public Component, public Animated {
    GAME_COMPONENT(SkeletonAnimation)
public:
    std::shared_ptr<const SkeletonData> skeleton;
    std::string startingAnimation; // set on track 0 when first enabled
    bool startingLoop = true;
    float timeScale = 1;
    bool ignoreTimeScale = false;

    // Raised for every entry of every track (after the entry's own callback).
    Event<TrackEntry&> onStart, onComplete, onEnd;

    SkeletonAnimation() = default;
    // A copy takes the settings, not the running tracks.
    SkeletonAnimation(const SkeletonAnimation& o);

    // Replaces the track's animation at once and drops what was queued there. Null if unknown.
    std::shared_ptr<TrackEntry> setAnimation(int track, std::string_view name, bool loop);
    // Queues after the track's last entry. delay > 0: seconds after that entry starts;
    // delay <= 0: when it ends (one run of it) plus delay.
    std::shared_ptr<TrackEntry> addAnimation(int track, std::string_view name, bool loop, float delay = 0);
    void clearTrack(int track);
    void clearTracks();
    std::shared_ptr<TrackEntry> current(int track = 0) const;
    // The animation playing on the track, "" when none.
    std::string animationName(int track = 0) const;
    bool hasAnimation(std::string_view name) const;
    float animationDuration(std::string_view name) const;
    void sample();

    void animate(float dt, float unscaledDt) override;
    void onEnable() override;
    void onDestroy() override;

private:
    struct Track {
        std::shared_ptr<TrackEntry> current;
        std::vector<std::shared_ptr<TrackEntry>> queue;
        float idleTime = 0; // an empty track counts towards its first queued delay
    };
    Track* track(int index, bool create);
    std::shared_ptr<TrackEntry> makeEntry(int track, std::string_view name, bool loop);
    void begin(Track& t, std::shared_ptr<TrackEntry> e);
    void end(std::shared_ptr<TrackEntry> e);
    void pose();

    std::vector<Track> tracks_;
    BindingCache bindings_;
    PoseMixer mixer_;
    bool startingDone_ = false;
};

} // namespace game
