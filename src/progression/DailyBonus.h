#pragma once
#include <array>
#include <optional>
#include <string>
#include <string_view>

namespace game {

class Random;
struct DateTime;

// The last collected day and the count of the seven-day cycle, stored as "d:m:yyyy:c".
struct BonusRecord {
    int day = 11, month = 11, year = 1111, count = 0;
    // Nothing unless the text is four whole numbers joined by ':' naming a real date.
    static std::optional<BonusRecord> parse(std::string_view text);
    std::string text() const;
    long long dayNumber() const;
};

// The seven-day bonus: what the two stored keys say and what a day pays. Days are compared on
// the local calendar of the engine's clock, so a run with a chosen start date steps through them.
class DailyBonus {
public:
    static inline const std::string key = "DailyBonus";
    static inline const std::string todayKey = "today";
    // The last calendar day whose new-day effects ran (ticket, missions, gift), as a day number:
    // a day seen but not yet collected must not grant its ticket again on the next start.
    static inline const std::string seenKey = "DailyBonusSeen";
    static inline const std::string defaultText = "11:11:1111:0";
    static constexpr int cycleDays = 7;
    static constexpr int freeArcherId = 5;

    // Treasure kinds: 0-2 coins by level, 3 one item, 4 two items, 5 a ruby, 6 and 7 fixed
    // coins, 10 the free archer of the seventh day.
    static constexpr int kindOneItem = 3, kindTwoItems = 4, kindRuby = 5, kindArcher = 10;

    // The stored record; one that cannot be read is logged and read as the first start's.
    static BonusRecord stored();
    // Days collected in the current cycle, 0..6 (a stored value outside is logged and read as 0).
    static int today();
    // True when the local date of `now` is later than the last collected day. A clock set back
    // is never later: it pays nothing until the calendar passes that day again, and the cycle
    // stays as it was.
    static bool isNewDay(const DateTime& now);
    // True once per calendar day later than every day seen so far; marks the day seen.
    static bool takeNewDayEffects(const DateTime& now);
    // Counts the day: the cycle moves on (seven wraps to 0) and both keys are stored.
    static void record(const DateTime& now);

    // Three different kinds from 0..7; on the seventh day with the archer still locked the
    // third becomes the archer.
    static std::array<int, 3> drawKinds(Random& rng, int today, bool archerLocked);
    // What a kind pays at a player level (items and the archer count 1 or 2; the archer 0).
    static int amount(int kind, float level);
    static bool paysCoins(int kind) { return kind <= 2 || kind == 6 || kind == 7; }
    static bool paysItems(int kind) { return kind == kindOneItem || kind == kindTwoItems; }
    // Pays one treasure: coins and rubies to the wallet, items of `itemKind` (1 shield,
    // 2 health, 3 super arrow, 4 rainbow) to the inventory, the archer unlocked and owned.
    // Coins are left to `payCoins` when given, so the menu can fly them to its counter.
    static void pay(int kind, int amount, int itemKind, void (*payCoins)(int) = nullptr);
    static bool archerLocked();
};

} // namespace game
