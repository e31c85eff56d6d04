/*
 * Builds the mission table from JSON and runs three reward lists on it: achievements, daily
 * missions and seasonal lanterns. The table is parsed once per engine, while tiers, claims, draws
 * and counts are read from the preference store at each call, so no second copy can go stale. A
 * claim checks that the row is claimable, stores and saves the step forward, pays, and raises the
 * claim event last, when wallet and inventory already hold the reward. After listenForNewDay has
 * run, a day change clears the daily and seasonal progress and draws new missions; achievement
 * tiers stay.
 */
#include "progression/Missions.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>
#include <memory>
#include <set>

#include "platform/core/Engine.h"
#include "platform/log/Log.h"
#include "platform/math/Random.h"
#include "platform/resources/Resources.h"
#include "platform/storage/PreferenceStore.h"
#include "platform/time/Time.h"
#include "progression/CardSelection.h"
#include "progression/DayChange.h"
#include "progression/Inventory.h"
#include "progression/Wallet.h"

namespace game {

namespace {

using nlohmann::json;

// The tables the game ships with; the file only has to repeat them.
MissionTable defaults() {
    // parse starts from this table and replaces only the parts the document describes soundly.
    // Each mission lists type, targets, rewards and coins: the third variant of the first one asks
    // for 7 and pays 300 coins.
    MissionTable t;
    t.missions = {
        {1, {3, 5, 7, 9}, {50, 100, 300, 500}, {true, true, true, true}},
        {2, {3, 5, 7}, {50, 100, 200}, {true, true, true}},
        {3, {1, 1, 1, 1}, {200, 200, 100, 300}, {true, true, true, true}},
        {4, {1, 3, 5}, {50, 100, 300}, {true, true, true}},
        {5, {1, 3, 5, 7}, {100, 300, 500, 1}, {true, true, true, false}},
        {6, {30, 50, 100, 200}, {100, 200, 300, 1}, {true, true, true, false}},
        {7, {1, 1}, {50, 50}, {true, true}},
        {8, {1, 3, 5}, {300, 500, 1}, {true, true, false}},
    };
    // Type 9 reads the counter that claims of the drawn rows raise, so the target of 4 means the
    // four drawn missions; the reward is 2 rubies.
    t.allClear = {9, {4}, {2}, {false}};
    // The numbers follow the field order of SeasonalMilestone, with left-out ones 0: {100, 500, 2,
    // 0, 1} is 100 lanterns for 500 coins, 2 rubies, no health and one shield.
    t.milestones = {{10, 450}, {20, 500, 0, 1}, {50, 300, 1, 1}, {100, 500, 2, 0, 1}, {500, 1200, 0, 0, 0, 1},
                    {1000, 1000, 5, 1}};
    t.fill = {{0, 0.f}, {10, 0.15f}, {20, 0.28f}, {50, 0.40f}, {100, 0.58f}, {500, 0.72f}, {1000, 0.87f}};
    // The position becomes the row's ID, which is part of its stored keys: ID 2 has type 10, the
    // head shots. Reordering would hand a player's saved tiers to other rows.
    const int types[] = {1, 9, 10, 4, 3, 2, 15, 8, 12, 13, 14, 6, 5, 11};
    for (int i = 0; i < 14; ++i) t.achievements.push_back({i, types[i], {5, 10, 20, 50, 100}, {1, 2, 3, 5, 10}});
    return t;
}

// A list of whole numbers of at least `min`; nothing (logged) when any piece is not.
std::optional<std::vector<int>> wholeNumbers(const json& j, const char* field, const std::string& where, int min) {
    auto it = j.find(field);
    if (it == j.end() || !it->is_array() || it->empty()) {
        Log::error("data/missions: {} has no list \"{}\"", where, field);
        return std::nullopt;
    }
    std::vector<int> out;
    for (const json& v : *it) {
        // Compared as long long before the narrowing to int, so an oversized number meets the
        // limit instead of being cut. One bad piece refuses the whole list, because its positions
        // pair up with those of the lists beside it.
        if (!v.is_number_integer() || v.get<long long>() < min || v.get<long long>() > 1000000000) {
            Log::error("data/missions: {} \"{}\" holds {}, not a whole number of at least {}", where, field, v.dump(), min);
            return std::nullopt;
        }
        out.push_back(v.get<int>());
    }
    return out;
}

// A missing field gives the default silently, a bad one logs first. Since an accepted value is at
// least 0, callers can pass -1 to recognise a missing field.
int wholeNumber(const json& j, const char* field, const std::string& where, int def) {
    auto it = j.find(field);
    if (it == j.end()) return def;
    if (!it->is_number_integer() || it->get<long long>() < 0 || it->get<long long>() > 1000000000) {
        Log::error("data/missions: {} \"{}\" is not a whole number of at least 0; using {}", where, field, def);
        return def;
    }
    return it->get<int>();
}

// Refuses the entry unless its three lists have one length, because a single variant index is
// later used on each of them. The type is not checked here; parse does that, and a missing one
// reads as 0, which has no counter.
std::optional<MissionKind> readKind(const json& j, const std::string& where) {
    if (!j.is_object()) return std::nullopt;
    MissionKind k;
    k.type = wholeNumber(j, "type", where, 0);
    auto targets = wholeNumbers(j, "targets", where, 1);
    auto rewards = wholeNumbers(j, "rewards", where, 1);
    auto coins = j.find("coins");
    // The sizes are compared only after both lists and the coins array are known to exist; the
    // order of these tests matters.
    if (!targets || !rewards || coins == j.end() || !coins->is_array() || coins->size() != targets->size() ||
        rewards->size() != targets->size()) {
        Log::error("data/missions: {} needs targets, rewards and coins of one length", where);
        return std::nullopt;
    }
    for (const json& c : *coins) {
        if (!c.is_boolean()) {
            Log::error("data/missions: {} \"coins\" holds {}, not true or false", where, c.dump());
            return std::nullopt;
        }
        k.coins.push_back(c.get<bool>());
    }
    k.targets = *targets;
    k.rewards = *rewards;
    return k;
}

// What the missions keep per engine: the table stays null until the first get, the flag prevents a
// second day-change subscription, and the random source is made at the first draw.
struct LoadedMissions : EngineSystem {
    std::unique_ptr<MissionTable> table;
    bool listening = false;
    std::optional<Random> random;
};

LoadedMissions& loaded() { return Engine::current().system<LoadedMissions>(); }

// The draws have a source of their own, seeded by the calendar day: a draw must not shift the
// match's random sequence, and each day must draw afresh even on a new launch.
Random& rng() {
    LoadedMissions& l = loaded();
    // The day is read once, when the source is created. Later draws in the same engine continue
    // its sequence instead of seeding it again.
    if (!l.random) l.random.emplace(0x9e3779b97f4a7c15ull ^ static_cast<uint64_t>(Time::now().dayNumber()));
    return *l.random;
}

// Returns the nearest bound for a stored value out of range, without correcting the store: tier 7
// of a five-tier row reads as 4. Needs lo at most hi.
int clampStored(const std::string& key, int value, int lo, int hi) {
    if (value >= lo && value <= hi) return value;
    Log::warning("Stored {} is {}, outside {}..{}; reading {}", key, value, lo, hi, std::clamp(value, lo, hi));
    return std::clamp(value, lo, hi);
}

// An amount of 0 leaves that side of the wallet alone, so a caller can pass both currencies when
// only one is paid.
void pay(int coins, int rubies) {
    if (coins > 0) Wallet::get().addCoins(coins);
    if (rubies > 0) Wallet::get().addRubies(rubies);
}

} // namespace

MissionTable MissionTable::parse(const std::string& text) {
    MissionTable t = defaults();
    // The last argument turns exceptions off: empty or broken text comes back as a discarded
    // value, which the next test catches.
    json doc = json::parse(text, nullptr, false);
    if (doc.is_discarded() || !doc.is_object()) {
        Log::error("data/missions is missing or not a JSON object; the built-in missions are used");
        return t;
    }
    if (auto a = doc.find("achievements"); a != doc.end() && a->is_array()) {
        // Rows are collected apart, so the built-in achievements are replaced only if at least one
        // row proves sound.
        std::vector<AchievementRow> rows;
        std::set<int> ids;
        for (const json& r : *a) {
            const std::string where = "achievement " + (r.is_object() && r.contains("id") ? r["id"].dump() : "?");
            if (!r.is_object()) continue;
            AchievementRow row;
            row.id = wholeNumber(r, "id", where, -1);
            row.type = wholeNumber(r, "type", where, 0);
            auto targets = wholeNumbers(r, "targets", where, 1);
            auto rewards = wholeNumbers(r, "rewards", where, 0);
            // A missing ID reads as -1 and fails here. The ID must be new because the tier and
            // done keys are built from it, so two rows with one ID would share progress.
            if (row.id < 0 || !ids.insert(row.id).second || !Achievements::counterOf(row.type) || !targets || !rewards ||
                targets->size() != rewards->size()) {
                Log::error("data/missions: {} skipped (needs a new id, a known type, targets and rewards of one length)",
                           where);
                continue;
            }
            row.targets = *targets;
            row.rewards = *rewards;
            rows.push_back(std::move(row));
        }
        if (!rows.empty()) t.achievements = std::move(rows);
    } else {
        Log::error("data/missions has no \"achievements\" list; the built-in rows are used");
    }
    // The count must match because the daily draw stores positions in this list. A replacement
    // goes to the same position, and a refused entry leaves the built-in kind there.
    if (auto m = doc.find("missions"); m != doc.end() && m->is_array() && m->size() == t.missions.size()) {
        for (size_t i = 0; i < m->size(); ++i) {
            auto k = readKind((*m)[i], "mission " + std::to_string(i));
            // The all-clear type may not be drawn: it counts claims of the drawn rows and would
            // then be one of the rows it waits for.
            if (k && DailyMissions::counterOf(k->type) && k->type != t.allClear.type) t.missions[i] = std::move(*k);
            else Log::error("data/missions: mission {} keeps its built-in values", i);
        }
    } else {
        Log::error("data/missions needs a \"missions\" list of {}; the built-in missions are used", t.missions.size());
    }
    if (auto c = doc.find("allClear"); c != doc.end()) {
        auto k = readKind(*c, "allClear");
        // Exactly one variant, since variant gives 0 for the fifth row without drawing, and type
        // 9, since that is the counter claim raises.
        if (k && k->variants() == 1 && k->type == 9) t.allClear = std::move(*k);
        else Log::error("data/missions: \"allClear\" keeps its built-in values");
    }
    if (auto s = doc.find("seasonal"); s != doc.end() && s->is_object()) {
        t.lanternsPerKill = wholeNumber(*s, "lanternsPerKill", "seasonal", t.lanternsPerKill);
        if (auto ms = s->find("milestones"); ms != s->end() && ms->is_array() && !ms->empty()) {
            std::vector<SeasonalMilestone> out;
            int last = 0;
            for (const json& mj : *ms) {
                const std::string where = "milestone " + std::to_string(out.size());
                if (!mj.is_object()) break;
                SeasonalMilestone ml;
                ml.lanterns = wholeNumber(mj, "lanterns", where, -1);
                // Starting from 0, each milestone must ask for more than the last, and a missing
                // count (-1) fails too. With 10, 20, 20 the third entry empties the list and the
                // built-in milestones stay.
                if (ml.lanterns <= last) {
                    Log::error("data/missions: {} needs more lanterns than the one before", where);
                    out.clear();
                    break;
                }
                last = ml.lanterns;
                ml.coins = wholeNumber(mj, "coins", where, 0);
                ml.rubies = wholeNumber(mj, "rubies", where, 0);
                ml.health = wholeNumber(mj, "health", where, 0);
                ml.shield = wholeNumber(mj, "shield", where, 0);
                ml.rainbow = wholeNumber(mj, "rainbow", where, 0);
                ml.superArrow = wholeNumber(mj, "superArrow", where, 0);
                out.push_back(ml);
            }
            // An early stop leaves fewer milestones than the document has, so a partly read list
            // is never taken over.
            if (out.size() == ms->size()) t.milestones = std::move(out);
            else Log::error("data/missions: the built-in seasonal milestones are used");
        }
        if (auto f = s->find("fill"); f != s->end() && f->is_array()) {
            std::vector<std::pair<float, float>> pts;
            bool ok = !f->empty();
            for (const json& p : *f) {
                if (!p.is_array() || p.size() != 2 || !p[0].is_number() || !p[1].is_number()) {
                    ok = false;
                    break;
                }
                const double x = p[0].get<double>(), y = p[1].get<double>();
                // Lantern counts must rise because fill looks for the first point at or above its
                // value and divides by the distance to the point before.
                if (!std::isfinite(x) || !std::isfinite(y) || y < 0 || y > 1 || (!pts.empty() && x <= pts.back().first)) {
                    ok = false;
                    break;
                }
                pts.emplace_back(static_cast<float>(x), static_cast<float>(y));
            }
            if (ok) t.fill = std::move(pts);
            else Log::error("data/missions: \"fill\" needs rising (lanterns, 0..1) pairs; the built-in bar is used");
        }
    }
    return t;
}

// Missing text is parsed as an empty document, which yields the built-in table. Once made, the
// table is not replaced, so references into it, such as those kind returns, hold as long as the
// engine keeps it.
const MissionTable& MissionTable::get() {
    LoadedMissions& l = loaded();
    if (!l.table) {
        auto text = Resources::loadText("data/missions");
        l.table = std::make_unique<MissionTable>(parse(text.value_or("")));
    }
    return *l.table;
}

ClaimEvents& ClaimEvents::get() { return Engine::current().system<ClaimEvents>(); }

// ---- Achievements

std::optional<Counter> Achievements::counterOf(int type) {
    // Type 7 has no counter, so parse skips an achievement of that type.
    switch (type) {
    case 1: return Counter::AchievementLevelUps;
    case 2: return Counter::AchievementArchersOwned;
    case 3: return Counter::AchievementStagesCleared;
    case 4: return Counter::AchievementGamesPlayed;
    case 5: return Counter::AchievementSpins;
    case 6: return Counter::AchievementVideosWatched;
    case 8: return Counter::AchievementHealsUsed;
    case 9: return Counter::AchievementKills;
    case 10: return Counter::AchievementHeadShots;
    case 11: return Counter::AchievementShares;
    case 12: return Counter::AchievementShieldsUsed;
    case 13: return Counter::AchievementSuperArrowsUsed;
    case 14: return Counter::AchievementRainbowsUsed;
    case 15: return Counter::AchievementArcherUpgrades;
    default: return std::nullopt;
    }
}

// The highest tier is the last target's index. The floor of 0 keeps the clamp's range valid for a
// row without targets.
int Achievements::tier(const AchievementRow& row) {
    const int last = std::max(0, static_cast<int>(row.targets.size()) - 1);
    return clampStored(tierKey(row.id), Prefs::getInt(tierKey(row.id), 0), 0, last);
}

bool Achievements::finished(const AchievementRow& row) { return Prefs::getInt(doneKey(row.id), 0) == 1; }

int Achievements::target(const AchievementRow& row) {
    return row.targets.empty() ? 1 : row.targets[static_cast<size_t>(tier(row))];
}

// The tier is bounded by the targets, so rewards must have the same length; parse checks this for
// rows from the document.
int Achievements::reward(const AchievementRow& row) {
    return row.rewards.empty() ? 0 : row.rewards[static_cast<size_t>(tier(row))];
}

int Achievements::progress(const AchievementRow& row) {
    auto c = counterOf(row.type);
    return c ? Counters::get(*c) : 0;
}

// Done is tested first, because after the last tier the count still meets the target and the row
// would look claimable again.
RowState Achievements::state(const AchievementRow& row) {
    if (finished(row)) return RowState::Done;
    return progress(row) >= target(row) ? RowState::Claimable : RowState::Grey;
}

// The counter is not reduced by a claim. With targets 5, 10, 20 and a count of 12, the first claim
// leaves the second tier claimable at once; after that one the row is grey until 20.
int Achievements::claim(const AchievementRow& row) {
    if (state(row) != RowState::Claimable) return 0;
    // Read before the tier is stored, because reward looks up the stored tier and would give the
    // next tier's amount afterwards.
    const int paid = reward(row);
    const int t = tier(row);
    // With five targets, claiming tier 3 stores tier 4; claiming tier 4 leaves the tier as it is
    // and sets the done mark.
    if (t + 1 < static_cast<int>(row.targets.size())) Prefs::setInt(tierKey(row.id), t + 1);
    else Prefs::setInt(doneKey(row.id), 1);
    // Saved before the payment, so a claim that is interrupted cannot be paid a second time.
    Prefs::save();
    pay(0, paid);
    ClaimEvents::get().paid.raise(ClaimPaid{ClaimPaid::List::Achievement, row.id, 0, paid});
    return paid;
}

void Achievements::catchUpArchersOwned() {
    // One is taken off for the archer everyone has: four unlocked IDs make a count of 3. The
    // counter is only raised to this number, so a higher stored count stays.
    const int owned = static_cast<int>(CardSelection::unlockedIds().size()) - 1;
    if (Counters::get(Counter::AchievementArchersOwned) < owned) Counters::set(Counter::AchievementArchersOwned, owned);
}

bool Achievements::anyClaimable() {
    for (const AchievementRow& row : MissionTable::get().achievements)
        if (state(row) == RowState::Claimable) return true;
    return false;
}

// ---- Daily missions

std::optional<Counter> DailyMissions::counterOf(int type) {
    // Types start at 1 and the array at 0: type 3 reads DailyItemsUsed and type 9 the last entry,
    // DailyAllClear.
    if (type < 1 || type > static_cast<int>(dailyCounters.size())) return std::nullopt;
    return dailyCounters[static_cast<size_t>(type - 1)];
}

// Draws without repeats by removing each pick from the candidates. If the first draw takes
// position 2, kind 2 is gone and position 2 then holds kind 3. The upper bound given to range must
// be exclusive, as the result is used as an index.
void DailyMissions::draw() {
    const MissionTable& t = MissionTable::get();
    std::vector<int> candidates;
    for (int i = 0; i < static_cast<int>(t.missions.size()); ++i) candidates.push_back(i);
    for (int row = 0; row < allClearRow; ++row) {
        const int at = rng().range(0, static_cast<int>(candidates.size()));
        const int pick = candidates[static_cast<size_t>(at)];
        candidates.erase(candidates.begin() + at);
        Prefs::setInt(kindKey(row), pick);
        // The variant is drawn with the kind and kept for the day, so a reload cannot re-roll it.
        Prefs::setInt(variantKey(row), rng().range(0, t.missions[static_cast<size_t>(pick)].variants()));
    }
    Prefs::save();
}

// Checks the four stored kinds together, whichever row is asked for, because a duplicate shows
// only in the whole set. A missing kind reads as -1 and fails. One bad entry redraws the four
// rows, so asking for a row can write to the store.
int DailyMissions::kindIndex(int row) {
    // One past the drawn kinds 0..7. kind returns allClear before it gets here, so this number
    // does not index missions.
    if (row == allClearRow) return 8;
    const int kinds = static_cast<int>(MissionTable::get().missions.size());
    std::set<int> seen;
    bool sound = true;
    for (int r = 0; r < allClearRow; ++r) {
        const int k = Prefs::getInt(kindKey(r), -1);
        sound = sound && k >= 0 && k < kinds && seen.insert(k).second;
    }
    if (!sound) {
        Log::info("The stored daily missions are not four different kinds; drawing them now");
        draw();
    }
    return Prefs::getInt(kindKey(std::clamp(row, 0, allClearRow - 1)), 0);
}

const MissionKind& DailyMissions::kind(int row) {
    const MissionTable& t = MissionTable::get();
    if (row == allClearRow) return t.allClear;
    return t.missions[static_cast<size_t>(kindIndex(row))];
}

int DailyMissions::variant(int row) {
    if (row == allClearRow) return 0;
    // kind comes before the stored variant is read, because it may draw anew and write the
    // variant. The clamp covers a kind with fewer variants than the stored number: 3 reads as 2
    // when there are three.
    const MissionKind& k = kind(row);
    return clampStored(variantKey(row), Prefs::getInt(variantKey(row), 0), 0, k.variants() - 1);
}

int DailyMissions::target(int row) { return kind(row).targets[static_cast<size_t>(variant(row))]; }
int DailyMissions::reward(int row) { return kind(row).rewards[static_cast<size_t>(variant(row))]; }
bool DailyMissions::paysCoins(int row) { return kind(row).coins[static_cast<size_t>(variant(row))]; }

int DailyMissions::progress(int row) {
    auto c = counterOf(kind(row).type);
    return c ? Counters::get(*c) : 0;
}

bool DailyMissions::claimed(int row) { return Prefs::getInt(claimedKey(row), 0) == 1; }

// The count is tested before the claimed mark, so Done needs both a met target and a claim.
RowState DailyMissions::state(int row) {
    if (progress(row) < target(row)) return RowState::Grey;
    return claimed(row) ? RowState::Done : RowState::Claimable;
}

// The row is checked before any key is built from it. With the built-in target, the fourth claim
// of a drawn row brings the all-clear count to 4 and makes the fifth row claimable.
int DailyMissions::claim(int row) {
    if (row < 0 || row >= rows || state(row) != RowState::Claimable) return 0;
    const int paid = reward(row);
    const bool coins = paysCoins(row);
    Prefs::setInt(claimedKey(row), 1);
    Prefs::save();
    // Counted at the claim itself, so showing the list again never counts a row twice.
    if (row != allClearRow) Counters::raise(Counter::DailyAllClear);
    // The reward goes out in one currency: 300 with coins true pays 300 coins and 0 rubies, 1 with
    // coins false pays 0 coins and 1 ruby.
    pay(coins ? paid : 0, coins ? 0 : paid);
    ClaimEvents::get().paid.raise(ClaimPaid{ClaimPaid::List::Mission, row, coins ? paid : 0, coins ? 0 : paid});
    return paid;
}

bool DailyMissions::anyClaimable() {
    for (int row = 0; row < rows; ++row)
        if (state(row) == RowState::Claimable) return true;
    return false;
}

// Removing a claimed mark is enough, as a missing one reads as unclaimed. draw has to come after
// the counters are cleared, since its save is the one that writes those zeros.
void DailyMissions::reset() {
    for (int row = 0; row < rows; ++row) Prefs::deleteKey(claimedKey(row));
    Prefs::deleteKey(onlineGiftKey);
    SeasonalEvent::reset();
    for (Counter c : dailyCounters) Prefs::setInt(Counters::key(c), 0);
    draw();
    Log::info("New day: daily missions {} {} {} {}", Prefs::getInt(kindKey(0)), Prefs::getInt(kindKey(1)),
              Prefs::getInt(kindKey(2)), Prefs::getInt(kindKey(3)));
}

void DailyMissions::listenForNewDay() {
    LoadedMissions& l = loaded();
    // A second subscription would run the reset twice on a new day, and the second draw would
    // replace the first.
    if (l.listening) return;
    l.listening = true;
    DayChange::get().newDay.add([] { reset(); });
}

// ---- Seasonal lanterns

float SeasonalEvent::lanterns() {
    const float v = Prefs::getFloat(lanternKey, 0);
    // The finite test is needed besides the sign test, because NaN compares false with everything
    // and would pass as a count.
    if (!std::isfinite(v) || v < 0) {
        Log::warning("Stored {} is {}; reading 0", lanternKey, v);
        return 0;
    }
    return v;
}

// Refuses zero, negative and non-finite amounts, so this call cannot lower the count. The cap
// keeps the sum finite.
void SeasonalEvent::addLanterns(float amount) {
    if (!std::isfinite(amount) || amount <= 0) return;
    Prefs::setFloat(lanternKey, std::min(lanterns() + amount, 1e9f));
    Prefs::save();
}

int SeasonalEvent::nextMilestone() {
    const int n = static_cast<int>(MissionTable::get().milestones.size());
    // The upper bound is the milestone count itself, not the last index, because that value means
    // nothing is left to take. Check allTaken before using the result as an index, as claimable
    // does.
    return clampStored(milestoneKey, Prefs::getInt(milestoneKey, 0), 0, n);
}

bool SeasonalEvent::allTaken() { return nextMilestone() >= static_cast<int>(MissionTable::get().milestones.size()); }

bool SeasonalEvent::claimable() {
    if (allTaken()) return false;
    return lanterns() >= static_cast<float>(MissionTable::get().milestones[static_cast<size_t>(nextMilestone())].lanterns);
}

// Lanterns are not spent. With 55 of them and the built-in table, three calls in a row pay the
// chests at 10, 20 and 50; the fourth returns false because the next asks for 100.
bool SeasonalEvent::claim() {
    if (!claimable()) return false;
    const int k = nextMilestone();
    const SeasonalMilestone& m = MissionTable::get().milestones[static_cast<size_t>(k)];
    // The next index is saved before anything is paid, so the same chest cannot pay twice. Each
    // add below saves and raises its own event, which is why items of count 0 are skipped.
    Prefs::setInt(milestoneKey, k + 1);
    Prefs::save();
    Inventory& inv = Inventory::get();
    if (m.health > 0) inv.add(ItemKind::Health, m.health);
    if (m.shield > 0) inv.add(ItemKind::Shield, m.shield);
    if (m.rainbow > 0) inv.add(ItemKind::Rainbow, m.rainbow);
    if (m.superArrow > 0) inv.add(ItemKind::SuperArrow, m.superArrow);
    pay(m.coins, m.rubies);
    ClaimEvents::get().paid.raise(ClaimPaid{ClaimPaid::List::Seasonal, k, m.coins, m.rubies});
    return true;
}

// Interpolates between the two points around v. For 35 lanterns these are (20, 0.28) and (50,
// 0.40): halfway along, so 0.34. The bar is simply full once next is above 4 or v lies beyond the
// last point.
float SeasonalEvent::fill(float v, int next) {
    const auto& pts = MissionTable::get().fill;
    if (next > 4 || pts.empty() || v > pts.back().first) return 1;
    if (v <= pts.front().first) return pts.front().second;
    for (size_t i = 1; i < pts.size(); ++i) {
        // The first point at or above v is the right end. As v is above the first point here, the
        // point before it exists.
        if (v > pts[i].first) continue;
        const auto [x0, y0] = pts[i - 1];
        const auto [x1, y1] = pts[i];
        return y0 + (v - x0) / (x1 - x0) * (y1 - y0);
    }
    return pts.back().second;
}

// Count and chest index go back together; old lanterns with index 0 would make chests already
// taken claimable again.
void SeasonalEvent::reset() {
    Prefs::setFloat(lanternKey, 0);
    Prefs::setInt(milestoneKey, 0);
    Prefs::save();
}

// Saves on each kill through addLanterns. With lanternsPerKill at 0 nothing is added or written.
void SeasonalEvent::enemyKilled() { addLanterns(static_cast<float>(MissionTable::get().lanternsPerKill)); }

} // namespace game
