#pragma once
#include <functional>
#include <string>

#include "platform/core/Component.h"
#include "platform/core/Engine.h"
#include "platform/core/Ref.h"
#include "platform/events/Event.h"

namespace game {

class Button;
class GameObject;
class ItemPanelButton;
class StickmanArcherCharacter;

// One single lesson of the guides: its object switched on runs it; it raises onGuideCompleted
// once the player has done what it asks. `view` is the lesson's panel or hand.
class GuideLesson : public Component {
public:
    Event<> onGuideCompleted;
    Ref<GameObject> view;

    // Binds the completion to a stored flag, then switches this lesson on and its siblings off.
    void begin(const std::function<void()>& onDone);

protected:
    void complete();
    void setViewShown(bool on);
    bool completed_ = false;
};

// What every in-match lesson does first: the computer archers stand still (their brains go,
// and the spawner brings brainless ones while `forGuide` holds), and no pickup falls.
namespace guides {
void blockComputerArchers(bool idle);
void setItemSpawners(bool on);
void releaseSpawner();
} // namespace guides

// Aim and hit: the computer archers stand still until one of the player's arrows strikes one.
class AimingGuideController : public GuideLesson {
    GAME_COMPONENT(AimingGuideController)
public:
    static AimingGuideController* instance() { return instanceOf<AimingGuideController>(); }
    // Switches the aiming console's guided play on (snapping, dotted path, perfect shot); every
    // freshly stood-up player archer gets it.
    static void enablePlayerGuide();
    static void disablePlayerGuide();
    void Show();
    // A hit of the player's arrow: on an archer, the lesson is learnt.
    void playerShootAction(GameObject* struck);

    void awake() override;
    void onEnable() override;
    void onDisable() override;
    void onDestroy() override;

private:
    void listenToPlayer();
    void stopListening();
    Ref<StickmanArcherCharacter> listened_;
    uint64_t token_ = 0;
};

// The barrel: one falls among the enemies and its blast completes the lesson.
class BoomGuideController : public GuideLesson {
    GAME_COMPONENT(BoomGuideController)
public:
    Ref<GameObject> boomPrefab;
    void onEnable() override;
    void onDisable() override;

private:
    Routine dropBarrel();
    RoutineHandle drop_;
};

// The item panel with its super arrow: the first shot after the player closed the view ends it.
class SuperDamageGuideController : public GuideLesson {
    GAME_COMPONENT(SuperDamageGuideController)
public:
    Ref<Button> closeTouch;
    void onEnable() override;
    void onDisable() override;
    void onShot();

private:
    uint64_t shotToken_ = 0;
    uint64_t closeToken_ = 0;
};

// The menu's play button: its first touch ends the lesson.
class PlayButtonGuideController : public GuideLesson {
    GAME_COMPONENT(PlayButtonGuideController)
public:
    Ref<Button> playTouchGuideButton;
    void onEnable() override;
    void update() override;
    void onDisable() override;
};

// Runs the three in-match lessons in turn, each once, then a short congratulation.
class GamePlayGuideController : public Component {
    GAME_COMPONENT(GamePlayGuideController)
public:
    Ref<AimingGuideController> aimGuide;
    Ref<BoomGuideController> boomGuide;
    Ref<SuperDamageGuideController> superDamageGuide;
    Ref<ItemPanelButton> itemPanelButton;
    Ref<GameObject> congratulationView;
    bool inGuide = false;

    static GamePlayGuideController* instance() { return instanceOf<GamePlayGuideController>(); }
    // Whether a lesson of the live guide is running.
    static bool guiding();

    void awake() override;
    void onEnable() override;
    void onDisable() override;
    void onDestroy() override;

private:
    Routine run();
    bool started_ = false;
};

// Opens the play button lesson on the menu until it is once done.
class StartMenuGuideController : public Component {
    GAME_COMPONENT(StartMenuGuideController)
public:
    Ref<PlayButtonGuideController> playButtonGuide;
    void onEnable() override;

private:
    Routine run();
};

// Switches the gameplay guide on once a match is under way after the first level, while a
// lesson is left to learn.
class GamePlayGuideStarter : public Component {
    GAME_COMPONENT(GamePlayGuideStarter)
public:
    Ref<GameObject> guide;
    void update() override;

private:
    bool done_ = false;
};

// The settings' replay of the lessons: clear them, the first archer, the left hand, a fresh scene.
class GuideButton : public Component {
    GAME_COMPONENT(GuideButton)
public:
    static void startGuide();
};

} // namespace game
