#pragma once
#include <string>

namespace game {

// Renting a locked hero for a few minutes of play for a rewarded video. "Thuenhanvat" holds
// the rented hero's ID, 0 when no hero was ever rented and 100 once a rental ended.
class HeroRental {
public:
    static constexpr const char* rentedKey = "Thuenhanvat";
    static constexpr const char* secondsKey = "TimeThueChar";
    static constexpr const char* countedKey = "TimeDemduoc";
    static constexpr const char* closeTimeKey = "CloseTime";
    static constexpr int neverRented = 0;
    static constexpr int ended = 100;

    // The rented hero's ID, or -1 when none is rented now.
    static int rented();
    static bool isRented(int id) { return id >= 0 && rented() == id; }
    // The hero becomes the one played for the rental's seconds.
    static void start(int id);
    // One second of the running rental; true while time is left. At the end the rental stops
    // and the starter is played again.
    static bool tick();
    // Stops the rental (it ran out or the hero was bought).
    static void end(bool backToStarter);
    static int secondsLeft();
    // "mm:ss" of a second count, never negative.
    static std::string clock(int seconds);

    // The summon offer's pace: due while no hero was ever rented, or once enough counted
    // seconds passed since a rental ended; never during a rental.
    static bool offerDue(int countedSeconds);
};

} // namespace game
