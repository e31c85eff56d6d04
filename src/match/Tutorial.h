#pragma once
#include <string>

#include "combat/MatchHooks.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace game {

class GameObject;
class Text;

// The tutorial's single instance: the animated hand and the canvas of the demonstrations
// that drive the aiming console.
class Tutorial : public Component, public TutorialGuide {
    GAME_COMPONENT(Tutorial)
public:
    // The live tutorial, the last one awake.
    static Tutorial* instance();

    Ref<Text> hintText; // the hint line; carries a scale and a position tween
    Ref<GameObject> PanelTutorial;
    Ref<GameObject> Hand;
    Ref<GameObject> demoCanvas; // carries the animator of the demonstration states
    bool demoRunning = false;   // a demonstration drives the console

    // Starts hint script `id`; nothing shows without a hint text.
    void startHint(int id);
    // On every new tutorial: an unfinished step restarts at the first shot, and a player past
    // level 1 counts as taught.
    static void applyStartRules();
    // The daily bonus's word to the first level (a collected day at steps 1-2, treasures paid
    // past step 0): the lessons need nothing from it, so it stays quiet.
    static void TutorialLevel1() {}

    void awake() override;
    void onDestroy() override;

    // TutorialGuide
    void showHint(int id) override { startHint(id); }
    bool demonstrating() const override { return demoRunning; }
    void setDemonstrating(bool on) override { demoRunning = on; }
    GameObject* hintCanvas() const override { return demoCanvas.get(); }
    GameObject* hand() const override { return Hand.get(); }

private:
    Routine hint(int id);
    void showText(const std::string& key); // a screen text key
};

} // namespace game
