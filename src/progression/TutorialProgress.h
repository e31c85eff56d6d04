#pragma once
#include <string>

namespace game {

// The tutorial's lessons in the order the first match plays them. Each kill moves one step on;
// the end of that first match, won or lost, jumps to Finished. A save may hold any number
// (values between the lessons and Finished read as "not finished").
enum class TutorialStep : int {
    FirstShot = 0,    // aim along the shown guide
    SecondTarget = 1, // the same once more
    HeadShot = 2,     // aim at the head
    ShieldEnemy = 3,  // a guardian that blocks the first hits
    Bomber = 4,       // a suicide monster, shot with the guide
    BomberAgain = 5,  // the same, without the guide
    FastFire = 6,     // shoot fast until the match ends
    Finished = 10,
};

// The stored tutorial step ("Tutorial"); combat, opponents and the menus read it.
class TutorialProgress {
public:
    static inline const std::string key = "Tutorial";

    // FirstShot when nothing is stored.
    static TutorialStep step();
    // Writes and saves at once.
    static void setStep(TutorialStep step);
    static bool finished() { return step() == TutorialStep::Finished; }
};

} // namespace game
