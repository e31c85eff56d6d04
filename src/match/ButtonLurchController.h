#pragma once
#include <functional>
#include <memory>
#include <string>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/math/Vec.h"
#include "platform/events/Event.h"

namespace game {

class Animation;
class AnimationClip;
class AudioClip;
class AudioSource;

// Tap feedback of the end screens and the item panel: a short wobble ("Lurch") and a click,
// on real time so it works while the game is paused.
class ButtonLurchController : public Component {
    GAME_COMPONENT(ButtonLurchController)
public:
    Event<> onClicked;
    Event<> onTouched;
    Ref<Animation> anim;
    std::shared_ptr<const AnimationClip> clip;
    bool animateonEventTrigger = true;
    Ref<AudioSource> audioSource;
    std::shared_ptr<AudioClip> clickSound;
    bool pressedOn = false;

    void onPointerEnter();
    void onPointerClicked();
    // Plays a clip of the player; without useTimeScale it runs on real time.
    void PlayAnimation(Ref<Animation> animation, std::string clipName, bool useTimeScale,
                       std::function<void()> onComplete = {});

    void awake() override;
    void onEnable() override;
    void update() override;

private:
    Routine realTime(Ref<Animation> animation, std::string clipName, std::function<void()> onComplete);
    bool pointerInside(Vec2 screen) const;
};

} // namespace game
