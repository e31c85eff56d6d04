#pragma once
#include <string>

#include "platform/math/Vec.h"
#include "progression/TutorialProgress.h"

namespace game {
class DragConsoleController;
class Engine;
} // namespace game

namespace game::content {

// The demo bot as a new player in the lessons: it lets each hint show and be read, copies the
// hand's pull while the guide asks for it, closes a lesson's card, and aims at the lesson's barrel.
class AutoPlayerTutorial {
public:
    struct Move {
        enum class Kind { Free, Wait, Pull, Aim } kind = Kind::Free;
        int frames = 0;   // Wait: how long
        Vec2 press, drag; // Pull: screen press point and screen drag from it
        Vec2 target;      // Aim: a world point to shoot at
        bool steep = false; // Aim high, clear of the guide's pull
    };
    // What the bot should do now instead of its own aiming; Free when the lessons ask nothing.
    Move next(Engine& engine, DragConsoleController& console, int frame);
    // After the first level there is no next button: a new player goes home, where the menu's
    // play button lesson waits.
    static bool wantsMenu();
    // A lesson's card to close with a tap, if one is up.
    static const char* cardToClose();

private:
    int hintSeenAt_ = -1;
    std::string hintSeen_; // the text on the hint line when last looked, "" when hidden
    TutorialStep stepSeen_ = TutorialStep::Finished;
    int stepSeenAt_ = -1000;
    int guidedTries_ = 0; // pulls along the guide at this step
};

} // namespace game::content
