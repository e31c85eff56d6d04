// The daily rewards' model: the stored bonus record, the day rule with a clock that jumps,
// the treasure table, the spin's weighted ring and the gift's milestones.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <array>
#include <map>
#include <set>

#include "platform/log/Log.h"
#include "platform/math/Random.h"
#include "platform/storage/PreferenceStore.h"
#include "platform/time/Time.h"
#include "progression/CardSelection.h"
#include "progression/DailyBonus.h"
#include "progression/FigureCatalogue.h"
#include "progression/Inventory.h"
#include "progression/OnlineGift.h"
#include "progression/SpinWheel.h"
#include "progression/Wallet.h"
#include "ProgressionFixture.h"

using namespace game;

namespace {

// The hour is fixed at 9, so the steps below differ by calendar date alone.
DateTime day(int y, int m, int d) {
    DateTime t;
    t.year = y;
    t.month = m;
    t.day = d;
    t.hour = 9;
    return t;
}

class DailyRewardsTest : public test::ProgressionTest {};

TEST_F(DailyRewardsTest, TheStoredRecordIsFourNumbersNamingARealDate) {
    struct Case {
        const char* text;
        bool reads;
    };
    // The order is day, month, year, count. The count runs from 0 to 6, so 7 and -1 are refused;
    // 29 February reads in 2024 but not in 2023; a missing or extra field, a stray letter or a
    // leading space spoils the whole record.
    const Case cases[] = {
        {"5:3:2024:2", true},   {"11:11:1111:0", true}, {"29:2:2024:6", true}, {"", false},
        {"5:3:2024", false},    {"5:3:2024:2:1", false}, {"a:3:2024:2", false}, {"5:3:2024:2x", false},
        {"29:2:2023:0", false}, {"5:13:2024:0", false},  {"5:3:2024:7", false}, {"5:3:2024:-1", false},
        {"5::2024:1", false},   {" 5:3:2024:2", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        std::optional<BonusRecord> r = BonusRecord::parse(c.text);
        ASSERT_EQ(r.has_value(), c.reads);
        if (r) {
            // Round trip: a record that reads must be written back as exactly the same text.
            EXPECT_EQ(r->text(), c.text);
        }
    }
    // Unreadable: logged, read as never collected, the cycle's count kept from "today".
    Prefs::setString(DailyBonus::key, "garbage");
    // The count is stored a second time under its own key, which lets it survive an unreadable
    // record.
    Prefs::setInt(DailyBonus::todayKey, 4);
    LogCapture log;
    BonusRecord r = DailyBonus::stored();
    // 1111 is the year of the "never collected" record, earlier than any real date, so the bonus
    // is due at once.
    EXPECT_EQ(r.year, 1111);
    EXPECT_EQ(r.count, 4);
    EXPECT_TRUE(log.contains("garbage"));
    EXPECT_TRUE(DailyBonus::isNewDay(day(2027, 3, 1)));
}

TEST_F(DailyRewardsTest, EachNewDayCountsOnceAndAClockSetBackPaysNothingNorLosesTheCycle) {
    struct Step {
        DateTime now;
        bool newDay;        // the bonus is due
        bool effects;       // ticket and daily resets run
        bool collect;       // the player collects it
        const char* stored; // "DailyBonus" after the step
    };
    const Step steps[] = {
        {day(2027, 3, 1), true, true, true, "1:3:2027:1"},
        {day(2027, 3, 1), false, false, false, "1:3:2027:1"},   // the same day again
        {day(2027, 2, 28), false, false, false, "1:3:2027:1"},  // a day earlier
        {day(2027, 3, 2), true, true, false, "1:3:2027:1"},     // due, seen, but not yet collected
        {day(2027, 3, 2), true, false, true, "2:3:2027:2"},     // a later start pays it, ticket not again
        {day(2027, 3, 5), true, true, true, "5:3:2027:3"},      // days skipped: the cycle goes on
        {day(2026, 12, 31), false, false, false, "5:3:2027:3"}, // far back: nothing, the count kept
        {day(2027, 3, 6), true, true, true, "6:3:2027:4"},
        {day(2027, 3, 7), true, true, true, "7:3:2027:5"},
        {day(2027, 3, 8), true, true, true, "8:3:2027:6"},
        {day(2027, 3, 9), true, true, true, "9:3:2027:0"}, // the seventh: a new cycle
        {day(2028, 1, 1), true, true, true, "1:1:2028:1"},
    };
    // The steps share one store and build on each other; reordering or removing one changes what
    // the later ones expect.
    for (size_t i = 0; i < std::size(steps); ++i) {
        const Step& s = steps[i];
        SCOPED_TRACE(testing::Message() << "step " << i << " " << s.now.toString());
        // Asked before anything is written. It compares with the last collected date, so it stays
        // true on 2 March until the bonus is recorded.
        EXPECT_EQ(DailyBonus::isNewDay(s.now), s.newDay);
        // Has a memory of its own, apart from the collected record: on 2 March the first call
        // returns true and the second false, although the bonus is still due.
        EXPECT_EQ(DailyBonus::takeNewDayEffects(s.now), s.effects);
        // Writes the date and moves the count on, from 6 back to 0: 8 March stores 6 and 9 March
        // stores 0.
        if (s.collect) DailyBonus::record(s.now);
        EXPECT_EQ(Prefs::getString(DailyBonus::key), s.stored);
        // With -1 as default a missing key fails too; both copies of the count must agree after
        // each step.
        EXPECT_EQ(Prefs::getInt(DailyBonus::todayKey, -1), BonusRecord::parse(s.stored)->count);
    }
}

TEST_F(DailyRewardsTest, TreasuresFollowTheLevelAndTheSeventhDayBringsTheArcher) {
    // Kind to amount at level 12. Kind 0 depends on the level: 210 here against 100 at level 1.
    const std::map<int, int> atLevel12 = {{0, 210}, {1, 320}, {2, 430}, {3, 1}, {4, 2}, {5, 1}, {6, 50}, {7, 200}, {10, 0}};
    for (auto [kind, amount] : atLevel12) EXPECT_EQ(DailyBonus::amount(kind, 12), amount) << kind;
    EXPECT_EQ(DailyBonus::amount(0, 1), 100);

    Random rng(7);
    // 7 days, archer locked or not, 200 draws each: 2800 draws from one seeded generator, so a
    // failure can be repeated.
    for (int today = 0; today < 7; ++today)
        for (bool locked : {true, false})
            for (int n = 0; n < 200; ++n) {
                std::array<int, 3> k = DailyBonus::drawKinds(rng, today, locked);
                // Both conditions are needed: once the archer is owned, the seventh day draws
                // three ordinary kinds like the other days.
                const bool archer = today == 6 && locked;
                EXPECT_EQ(k[2] == DailyBonus::kindArcher, archer) << today;
                std::set<int> kinds(k.begin(), k.end());
                EXPECT_EQ(kinds.size(), 3u);
                // On the archer's day the third place is fixed, so only the first two have to be
                // ordinary kinds from 0 to 7.
                for (size_t i = 0; i < (archer ? 2u : 3u); ++i) EXPECT_TRUE(k[i] >= 0 && k[i] <= 7);
            }

    // Paying: coins, items of the drawn kind, a ruby, and the archer unlocked and owned.
    const int coins = Wallet::get().coins(), rubies = Wallet::get().rubies();
    const int rainbows = Inventory::get().count(ItemKind::Rainbow);
    // A precondition: with the archer already unlocked, the check after paying would prove
    // nothing.
    ASSERT_TRUE(DailyBonus::archerLocked());
    DailyBonus::pay(1, 320, 0);
    // Amount 2 and item 4: the last argument picks the item, here Rainbow. The coin, ruby and
    // archer payments pass 0 for it.
    DailyBonus::pay(4, 2, 4);
    DailyBonus::pay(5, 1, 0);
    // The amount is 0, as in the table above, and the archer must be granted all the same.
    DailyBonus::pay(10, 0, 0);
    EXPECT_EQ(Wallet::get().coins(), coins + 320);
    EXPECT_EQ(Inventory::get().count(ItemKind::Rainbow), rainbows + 2);
    EXPECT_EQ(Wallet::get().rubies(), rubies + 1);
    EXPECT_FALSE(DailyBonus::archerLocked());
    // The newly unlocked ID is appended, so it is the last in the list.
    EXPECT_EQ(CardSelection::unlockedIds().back(), DailyBonus::freeArcherId);
}

TEST_F(DailyRewardsTest, EverySpinSlotWinsItsOwnShareOfTheRing) {
    SpinWheel ring;
    ring.slots = {{30, SpinSlot::Coins, 100}, {30, SpinSlot::Ruby, 1}, {40, SpinSlot::Shield, 2}};
    // Draws run from 1 to the total weight, 100. The running sums are 30, 60 and 100 and a slot
    // includes its upper bound: 30 still wins slot 0, 31 is the first for slot 1.
    const std::pair<int, int> draws[] = {{1, 0}, {29, 0}, {30, 0}, {31, 1}, {60, 1}, {61, 2}, {100, 2}};
    for (auto [a, slot] : draws) EXPECT_EQ(ring.slotFor(a), slot) << a;

    // The shipped ring over 100,000 seeded spins: each slot within half a point of its weight.
    const SpinWheel shipped = SpinWheel::load();
    ASSERT_GE(shipped.slots.size(), 2u);
    const int total = shipped.totalWeight();
    std::vector<int> wins(shipped.slots.size());
    Random rng(2027);
    constexpr int spins = 100000;
    for (int i = 0; i < spins; ++i) ++wins[static_cast<size_t>(shipped.draw(rng))];
    for (size_t i = 0; i < wins.size(); ++i) {
        const double want = 100.0 * shipped.slots[i].weight / total;
        // With 100,000 spins the standard deviation of a share is at most about 0.16 points, so
        // half a point leaves room for chance yet shows a misplaced boundary of a percent.
        EXPECT_NEAR(100.0 * wins[i] / spins, want, 0.5) << "slot " << i;
    }

    // The lights visit every slot once a round.
    std::vector<int> order = SpinWheel::lightingOrder(8, rng);
    EXPECT_EQ(std::set<int>(order.begin(), order.end()).size(), 8u);
}

TEST_F(DailyRewardsTest, ABrokenRingOrGiftTableFallsBackFieldByFieldWithALogLine) {
    LogCapture log;
    // The middle slot has a wrong value in each field. It is kept, with every field replaced on
    // its own, so the slots after it keep their index.
    SpinWheel w = SpinWheel::parse(nlohmann::json::parse(R"({"price": -3, "slots": [
        {"weight": 50, "type": 2, "amount": 10},
        {"weight": "a lot", "type": 9, "amount": 1.5},
        {"weight": 50, "type": 1, "amount": 3}]})"));
    EXPECT_EQ(w.price, SpinWheel::defaultPrice);
    ASSERT_EQ(w.slots.size(), 3u);
    EXPECT_EQ(w.slots[1].weight, 0); // never wins
    EXPECT_EQ(w.slots[1].type, SpinSlot::Coins);
    EXPECT_EQ(w.slots[1].amount, 1);
    Random rng(3);
    // A slot of weight 0 covers no number of the ring, so no draw may land on it.
    for (int i = 0; i < 1000; ++i) EXPECT_NE(w.draw(rng), 1);
    // A ring whose weights add up to 0 could not be drawn from; parsing must still return slots.
    EXPECT_FALSE(SpinWheel::parse(nlohmann::json::parse(R"({"slots": [{"weight": 0, "type": 2, "amount": 1}]})")).slots.empty());
    EXPECT_TRUE(log.contains("\"weight\""));

    const OnlineGift shipped = OnlineGift::load();
    struct Case {
        const char* name;
        const char* json;
    };
    // Unlike the ring's slots, milestones and tiers are replaced together: they belong in pairs,
    // and a mix of given and built-in values could leave a milestone without its tier. Six
    // milestones are refused, while the built-in table has five.
    const Case fallbacks[] = {
        {"not ascending", R"({"milestones": [60, 60], "tiers": [[], []]})"},
        {"tiers short", R"({"milestones": [60, 120], "tiers": [[]]})"},
        {"six milestones", R"({"milestones": [1, 2, 3, 4, 5, 6], "tiers": [[], [], [], [], [], []]})"},
        {"not a number", R"({"milestones": ["60"], "tiers": [[]]})"},
    };
    for (const Case& c : fallbacks) {
        OnlineGift g = OnlineGift::parse(nlohmann::json::parse(c.json));
        EXPECT_EQ(g.milestones, (std::vector<int>{60, 300, 600, 1200, 1800})) << c.name;
        EXPECT_EQ(g.tiers.size(), g.milestones.size()) << c.name;
    }
    OnlineGift g = OnlineGift::parse(nlohmann::json::parse(
        R"({"milestones": [30], "tiers": [[{"type": 6, "amount": 2}, {"type": 0, "amount": 5}, {"amount": 1e99}]]})"));
    // Fatal, because the checks below index the first tier, which a wrong result might not have.
    ASSERT_EQ(g.milestones, std::vector<int>{30});
    EXPECT_EQ(g.tiers[0][0].type, GiftReward::Ruby);
    EXPECT_EQ(g.tiers[0][1].type, GiftReward::Coins);
    EXPECT_EQ(g.tiers[0][1].amount, 5);
    // 1e99 does not fit an integer; the amount falls back to 100 while the reward itself stays in
    // the tier.
    EXPECT_EQ(g.tiers[0][2].amount, 100);
    EXPECT_EQ(shipped.tiers.size(), shipped.milestones.size());
}

TEST_F(DailyRewardsTest, TheGiftCountsTowardsTheFirstMilestoneNotYetTaken) {
    OnlineGift g;
    g.milestones = {60, 300, 900};
    // A taken milestone is stored one second past it.
    const std::pair<int, int> cases[] = {{0, 0}, {59, 0}, {60, 0}, {61, 1}, {300, 1}, {301, 2}, {900, 2}, {901, 3}};
    for (auto [time, milestone] : cases) EXPECT_EQ(g.milestoneFor(time), milestone) << time;
}

} // namespace
