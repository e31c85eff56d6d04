#pragma once
#include <optional>

#include "platform/events/Event.h"
#include "platform/math/Curve.h"
#include "platform/math/Vec.h"
#include "platform/tween/Ease.h"

#include "platform/core/Component.h"

namespace game {

class CanvasGroup;

enum class TweenStyle : uint8_t { Once, Loop, PingPong };

// A widget animation between two values that plays forwards (from -> to) and backwards
// (to -> from): panels that slide in and out, popups that pop. Progress runs on real time
// by default so menus animate while the game is paused.
class UiTween : public Component {
public:
    float duration = 0.3f;
    float delay = 0;         // before each play
    EaseType easing = EaseType::OutQuad;
    // A designer's curve over 0..1; when set it shapes the play instead of `easing`.
    std::optional<Curve> curve;
    TweenStyle style = TweenStyle::Once;
    bool ignoreTimeScale = true;
    bool playOnStart = false; // plays forwards when the object first starts
    Event<> onFinished;       // a Once play reached its end (either direction)

    void playForward() { play(true); }
    void playReverse() { play(false); }
    void play(bool forward);
    // A running tween turns round; one at rest plays towards the end it is not at.
    void toggle() { play(playing_ ? !forward_ : factor_ < 0.5f); }
    // Jumps to the start of the current direction (from, or to when reversed) and stops.
    void resetToBeginning();
    // Jumps to the end of the current direction and stops, without raising onFinished.
    void finish();
    void restart() {
        forward_ = true;
        resetToBeginning();
        playForward();
    }
    // Applies the value at linear progress f (0 = from, 1 = to).
    void sample(float f);
    bool isPlaying() const { return playing_; }
    bool forward() const { return forward_; }
    float factor() const { return factor_; }

    void start() override;
    void update() override;

protected:
    // Applies the eased amount (0 = from, 1 = to; may overshoot with back/elastic curves).
    virtual void apply(float t) = 0;

private:
    bool playing_ = false;
    bool forward_ = true;
    float factor_ = 0;
    float delayLeft_ = 0;
};

// Slides a rect's anchored position (or a plain transform's local position).
class TweenPosition : public UiTween {
    GAME_COMPONENT(TweenPosition)
public:
    Vec2 from{}, to{};
    // Starts from wherever the object is now.
    void setStartToCurrent();
    void setEndToCurrent();

protected:
    void apply(float t) override;
};

class TweenScale : public UiTween {
    GAME_COMPONENT(TweenScale)
public:
    Vec3 from{1, 1, 1}, to{1, 1, 1};

protected:
    void apply(float t) override;
};

// Turns the local rotation about z.
class TweenRotation : public UiTween {
    GAME_COMPONENT(TweenRotation)
public:
    float from = 0, to = 0; // degrees

protected:
    void apply(float t) override;
};

// Fades a whole widget through a CanvasGroup on the object (added when missing). Below
// blockBelow alpha the group stops taking pointer hits, so a faded-out panel lets clicks through.
class TweenAlpha : public UiTween {
    GAME_COMPONENT(TweenAlpha)
public:
    float from = 0, to = 1;
    float blockBelow = 0.01f;
    void awake() override;

protected:
    void apply(float t) override;
};

} // namespace game
