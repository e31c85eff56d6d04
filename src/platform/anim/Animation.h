#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "platform/anim/AnimationClip.h"
#include "platform/anim/AnimationSystem.h"
#include "platform/core/Component.h"

namespace game {

enum class PlayMode { StopSameLayer, StopAll };
enum class QueueMode { CompleteOthers, PlayNow };

// One clip in a player, with its own clock and mix settings.
class AnimationState {
public:
    std::string name;
    ClipPtr clip;
    float time = 0;   // seconds, may run past the length for looping modes
    float speed = 1;  // 0 holds the pose: the game poses such states by normalized time
    float weight = 1; // within its layer
    int layer = 0;    // higher layers override lower ones
    WrapMode wrapMode = WrapMode::Default;

    float length() const;
    float normalizedTime() const;
    void setNormalizedTime(float t);
    bool enabled() const { return enabled_; }
    WrapMode effectiveWrap() const;
    // The weight the mixer uses: weight times the cross-fade's share.
    float effectiveWeight() const { return weight * blend_; }

private:
    friend class Animation;
    bool enabled_ = false;
    bool justStarted_ = false;
    float blend_ = 1;
    float fadeTo_ = -1, fadeRate_ = 0; // fadeTo_ < 0: no fade running
    bool stopAfterFade_ = false;
};

// The clip player: named states driving the object's children by path. Plays on game time
// unless ignoreTimeScale; disabling the component freezes the figure where it is.
class Animation : public Component, public Animated {
    GAME_COMPONENT(Animation)
public:
    std::string defaultClip; // played before the first frame, if set
    bool playAutomatically = true;
    bool ignoreTimeScale = false;

    // Adds a clip as a state (named after the clip unless a name is given); replaces a state
    // of the same name.
    AnimationState* addClip(ClipPtr clip, std::string name = "");
    void removeClip(std::string_view name);
    AnimationState* state(std::string_view name);
    const AnimationState* state(std::string_view name) const;
    AnimationState* operator[](std::string_view name) { return state(name); }
    // State pointers stay valid until the next addClip or removeClip.
    const std::vector<AnimationState>& states() const { return states_; }
    std::vector<AnimationState>& states() { return states_; }

    // Starts a state from where its clock stands (stopped states are rewound). False if unknown.
    bool play(std::string_view name, PlayMode mode = PlayMode::StopSameLayer);
    bool play(); // the default clip
    // Fades the state in over fadeLength seconds and the others of its layer out (then stops them).
    void crossFade(std::string_view name, float fadeLength = 0.3f, PlayMode mode = PlayMode::StopSameLayer);
    // Fades one state's blend to target (0 stops it at the end).
    void blend(std::string_view name, float targetWeight = 1, float fadeLength = 0.3f);
    // CompleteOthers starts the state once every other playing state of its layer has stopped.
    void playQueued(std::string_view name, QueueMode mode = QueueMode::CompleteOthers);
    void stop(std::string_view name);
    void stop(); // every state, and the queue
    void rewind(std::string_view name);
    void rewind();
    // Applies the current pose now, without moving any clock.
    void sample();
    bool isPlaying(std::string_view name) const;
    bool isPlaying() const;

    void animate(float dt, float unscaledDt) override;
    void onEnable() override;
    void start() override;
    void onDestroy() override;

private:
    void startState(AnimationState& s);
    void stopState(AnimationState& s);
    void startQueued();
    void pose();
    std::vector<AnimationState> states_;
    std::vector<std::string> queue_;
    BindingCache bindings_;
    PoseMixer mixer_;
    bool autoPlayed_ = false;
};

} // namespace game
