/*
 * Works out whether a date is a new bonus day, moves the seven-day cycle on and pays treasures.
 * The last collected date and the cycle count are read from the preference store on each call, so
 * nothing is cached here. On a new day takeNewDayEffects has to run before record: record stores
 * today's date, after which isNewDay is false and the effects no longer fire. A treasure's kind
 * links the rest: drawKinds picks it, amount turns it into a number and pay credits that number.
 */
#include "progression/DailyBonus.h"

#include <charconv>
#include <fmt/format.h>
#include <vector>

#include "platform/log/Log.h"
#include "platform/math/Random.h"
#include "platform/storage/PreferenceStore.h"
#include "platform/time/Time.h"
#include "progression/CardSelection.h"
#include "progression/FigureCatalogue.h"
#include "progression/Inventory.h"
#include "progression/Wallet.h"

namespace game {

namespace {

// Only the date fields are filled in, so the time of day plays no part in comparing days.
long long dayNumberOf(int year, int month, int day) {
    DateTime d;
    d.year = year;
    d.month = month;
    d.day = day;
    return d.dayNumber();
}

bool realDate(int y, int m, int d) {
    static constexpr int monthDays[] = {31, 29, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    // The month is tested before it indexes the table. February is listed with 29 days, and the
    // leap rule below turns 29 February away in other years: 2000 passes, 1900 does not.
    if (y < 1 || m < 1 || m > 12 || d < 1 || d > monthDays[m - 1]) return false;
    const bool leap = (y % 4 == 0 && y % 100 != 0) || y % 400 == 0;
    return !(m == 2 && d == 29 && !leap);
}

} // namespace

std::optional<BonusRecord> BonusRecord::parse(std::string_view text) {
    int v[4] = {};
    size_t at = 0;
    for (int i = 0; i < 4; ++i) {
        // The last field runs to the end of the text, so a fifth part as in "1:2:2024:3:4" leaves
        // "3:4", which fails the full-consumption test below.
        const size_t end = i < 3 ? text.find(':', at) : text.size();
        if (end == std::string_view::npos || end == at) return std::nullopt;
        auto [p, ec] = std::from_chars(text.data() + at, text.data() + end, v[i]);
        if (ec != std::errc{} || p != text.data() + end) return std::nullopt;
        at = end + 1;
    }
    if (!realDate(v[2], v[1], v[0]) || v[3] < 0 || v[3] >= DailyBonus::cycleDays) return std::nullopt;
    return BonusRecord{v[0], v[1], v[2], v[3]};
}

std::string BonusRecord::text() const { return fmt::format("{}:{}:{}:{}", day, month, year, count); }

long long BonusRecord::dayNumber() const { return dayNumberOf(year, month, day); }

BonusRecord DailyBonus::stored() {
    const std::string text = Prefs::getString(key, defaultText);
    if (auto r = BonusRecord::parse(text)) return *r;
    // The date is lost; the cycle's count still lives in "today".
    Log::error("Stored \"{}\" '{}' is not day:month:year:count; read as never collected", key, text);
    // The default date of 11 November 1111 makes any present-day date count as new, so the player
    // can collect again.
    BonusRecord r;
    r.count = today();
    return r;
}

int DailyBonus::today() {
    const int t = Prefs::getInt(todayKey, 0);
    if (t >= 0 && t < cycleDays) return t;
    Log::error("Stored \"{}\" {} is outside 0..6; read as 0", todayKey, t);
    return 0;
}

bool DailyBonus::isNewDay(const DateTime& now) {
    return dayNumberOf(now.year, now.month, now.day) > stored().dayNumber();
}

bool DailyBonus::takeNewDayEffects(const DateTime& now) {
    const long long day = dayNumberOf(now.year, now.month, now.day);
    if (!isNewDay(now) || day <= Prefs::getInt(seenKey, 0)) return false;
    // Marked and saved before the caller grants anything, so a restart on the same day gets false.
    Prefs::setInt(seenKey, static_cast<int32_t>(day));
    Prefs::save();
    return true;
}

void DailyBonus::record(const DateTime& now) {
    // Day 6 gives 7, which wraps to 0. The new date is not checked here, so a second call on one
    // day would advance the cycle again; callers ask isNewDay first.
    int count = today() + 1;
    if (count >= cycleDays) count = 0; // a new cycle; missed days never reset it
    Prefs::setInt(todayKey, count);
    Prefs::setString(key, BonusRecord{now.day, now.month, now.year, count}.text());
    Prefs::save();
}

std::array<int, 3> DailyBonus::drawKinds(Random& rng, int today, bool archerLocked) {
    std::vector<int> left = {0, 1, 2, 3, 4, 5, 6, 7};
    std::array<int, 3> kinds{};
    for (int& k : kinds) {
        const int at = rng.range(0, static_cast<int>(left.size()));
        k = left[static_cast<size_t>(at)];
        // Erasing the drawn kind is what keeps the three different.
        left.erase(left.begin() + at);
    }
    // On day 6, draws of 2, 7 and 4 become 2, 7 and 10.
    if (today == cycleDays - 1 && archerLocked) kinds[2] = kindArcher;
    return kinds;
}

// The three coin kinds all pay 100 at level 1 and spread apart after that: level 3 gives 120, 140
// and 160. Fractions are cut off.
int DailyBonus::amount(int kind, float level) {
    switch (kind) {
    case 0: return static_cast<int>(level * 10 + 90);
    case 1: return static_cast<int>(level * 20 + 80);
    case 2: return static_cast<int>(level * 30 + 70);
    case kindOneItem: return 1;
    case kindTwoItems: return 2;
    case kindRuby: return 1;
    case 6: return 50;
    case 7: return 200;
    default: return 0;
    }
}

bool DailyBonus::archerLocked() {
    const FigureCatalogue::CatalogueEntry* e = FigureCatalogue::get(freeArcherId);
    return e && !e->isTakeOwn();
}

void DailyBonus::pay(int kind, int amount, int itemKind, void (*payCoins)(int)) {
    if (paysCoins(kind)) {
        if (payCoins) payCoins(amount);
        else Wallet::get().addCoins(amount);
    } else if (paysItems(kind)) {
        static constexpr ItemKind items[] = {ItemKind::Shield, ItemKind::Health, ItemKind::SuperArrow, ItemKind::Rainbow};
        // Item kinds count from 1 while the table counts from 0, so 2 selects Health.
        if (itemKind < 1 || itemKind > 4) {
            Log::error("Daily treasure item kind {} is not 1..4; a shield is paid", itemKind);
            itemKind = 1;
        }
        Inventory::get().add(items[itemKind - 1], amount);
    } else if (kind == kindRuby) {
        Wallet::get().addRubies(amount);
    } else if (kind == kindArcher) {
        CardSelection::addUnlocked(freeArcherId);
        // The card is unlocked in either case, but ownership is written only when it is not yet
        // held.
        if (const FigureCatalogue::CatalogueEntry* e = FigureCatalogue::get(freeArcherId); e && !e->isTakeOwn())
            e->buy(true);
    } else {
        Log::error("Unknown daily treasure kind {}; nothing paid", kind);
    }
}

} // namespace game
