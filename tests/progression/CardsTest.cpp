/*
 * Checks how an archer card turns a stored upgrade level into health, damage and price, how
 * unlocked archers are listed, and how the card table copes with bad data. Preferences are the
 * shared state: a test writes a level under "Levelnhanvat" plus the card's id, then calls
 * refreshStats() or step() and reads the card's fields. Hand-made cards keep the arithmetic apart
 * from the shipped data, while later tests go through CardTable. That table outlives a single
 * test, so those that put their own cards.json in its path delete it and reload before they end.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "ProgressionFixture.h"
#include "platform/resources/Resources.h"
#include "progression/ArcherCard.h"
#include "progression/CardSelection.h"
#include "progression/CardValues.h"

using namespace game;

namespace {

class CardsTest : public test::ProgressionTest {
protected:
    // A card with hand-set values, as a scene designer would tune one.
    ArcherCard* handCard(int id, float health, float damage, std::vector<int> hpPerLevel) {
        // The object stays inactive while the fields are filled, so whatever activation sets off
        // already finds valuesFromData off and the hand-set numbers in place.
        GameObject* go = GameObject::create("Card");
        go->setActive(false);
        auto* c = go->addComponent<ArcherCard>(id);
        c->valuesFromData = false;
        c->baseHealth = health;
        c->baseDamage = damage;
        c->HealthPerLevel = std::move(hpPerLevel);
        // Entry k is the price of going from level k to k + 1, so six entries cover levels 0 to 6.
        c->CoinUpgradePerLevel = {100, 200, 300, 400, 500, 600};
        c->LevelLimited = {1, 2, 3, 4, 5, 6};
        go->setActive(true);
        return c;
    }
};

// Health adds up the steps below the level: level 3 gives 100 + 10 + 20 + 30 = 160. Damage grows
// from the base and does not compound: level 3 gives 10 x 1.9 = 19.
TEST_F(CardsTest, StatsPerUpgradeLevel) {
    auto* c = handCard(2, 100, 10, {10, 20, 30, 40, 50, 60});
    const float health[] = {100, 110, 130, 160, 200, 250, 310};
    const float damage[] = {10, 13, 16, 19, 22, 25, 28};
    const int price[] = {100, 200, 300, 400, 500, 600, 600};
    for (int level = 0; level <= 6; ++level) {
        SCOPED_TRACE(level);
        Prefs::setInt("Levelnhanvat2", level);
        c->refreshStats();
        EXPECT_EQ(c->Level, level);
        EXPECT_EQ(c->Health, health[level]);
        EXPECT_EQ(c->shotDamage, damage[level]);
        // The gain is measured from the base, not from the previous level, so level 3 reports 60
        // and not 30.
        EXPECT_EQ(c->healthGained, static_cast<int>(health[level] - 100));
        EXPECT_EQ(c->CoinUpgrade, price[level]) << "at the top level the last price stays";
    }
}

TEST_F(CardsTest, DamageRoundsHalvesToEven) {
    auto* c = handCard(1, 10, 5, {1, 1, 1, 1, 1, 1});
    struct Case {
        int level;
        float shotDamage;
    };
    // 5 x 1.3 = 6.5 -> 6; 5 x 1.9 = 9.5 -> 10; 5 x 2.5 = 12.5 -> 12.
    for (Case k : {Case{1, 6}, Case{3, 10}, Case{5, 12}}) {
        Prefs::setInt("Levelnhanvat1", k.level);
        c->refreshStats();
        EXPECT_EQ(c->shotDamage, k.shotDamage) << k.level;
    }
    // Ties that 1 + 0.3 x level in binary pushes a hair off x.5: 27.5 x 2.2 = 60.5 -> 60,
    // 11.25 x 2.8 = 31.5 -> 32 (computed naively, 60.500000000000007 and 31.499999999999996).
    struct Tie {
        float base;
        int level;
        float shotDamage;
    };
    // The even neighbour lies below for the first two (60.5 to 60, 104.5 to 104) and above for the
    // last two (31.5 to 32, 59.5 to 60), so a fixed nudge up or down before rounding could not
    // pass all four.
    for (Tie t : {Tie{27.5f, 4, 60}, Tie{47.5f, 4, 104}, Tie{11.25f, 6, 32}, Tie{21.25f, 6, 60}}) {
        SCOPED_TRACE(t.base);
        c->baseDamage = t.base;
        Prefs::setInt("Levelnhanvat1", t.level);
        c->refreshStats();
        EXPECT_EQ(c->shotDamage, t.shotDamage) << t.level;
    }
}

TEST_F(CardsTest, StoredLevelsOutsideTheRangeAreClampedForReadingOnly) {
    auto* c = handCard(4, 100, 10, {10, 20, 30, 40, 50, 60});
    struct Case {
        int stored;
        int level;
    };
    // One step outside on either side and the far extremes of int: anything below 0 reads as 0 and
    // anything above 6 as 6.
    for (Case k : {Case{-3, 0}, Case{7, 6}, Case{1 << 30, 6}, Case{std::numeric_limits<int>::min(), 0}}) {
        SCOPED_TRACE(k.stored);
        Prefs::setInt("Levelnhanvat4", k.stored);
        // The capture is made anew for each case, so every bad value has to log its own error.
        LogCapture logs;
        c->refreshStats();
        EXPECT_EQ(c->Level, k.level);
        EXPECT_TRUE(logs.contains(LogLevel::Error, "outside 0..6"));
        EXPECT_EQ(Prefs::getInt("Levelnhanvat4"), k.stored) << "the stored value is kept";
    }
}

TEST_F(CardsTest, ShortValueArraysDoNotReadPastTheirEnd) {
    // Level 4 wants four health steps but only two exist. The sum stops at 50 + 5 + 5 = 60, and
    // the error names index 2, the first one missing.
    auto* c = handCard(3, 50, 2, {5, 5});
    Prefs::setInt("Levelnhanvat3", 4);
    LogCapture logs;
    c->refreshStats();
    EXPECT_EQ(c->Health, 60);
    EXPECT_TRUE(logs.contains(LogLevel::Error, "has no health value for level 2"));
}

TEST_F(CardsTest, TopLevelHidesTheUpgradeButtons) {
    auto* c = handCard(6, 20, 2, {1, 1, 1, 1, 1, 1});
    c->upgradeButton = GameObject::create("Upgrade");
    c->unlockButton = GameObject::create("Unlock");
    c->levelTooLowButton = GameObject::create("TooLow");
    // At level 5 one upgrade is left, so its button shows; level 6 is the top, and all three
    // buttons go away.
    Prefs::setInt("Levelnhanvat6", 5);
    c->refreshStats();
    EXPECT_TRUE(c->upgradeButton->activeSelf());
    Prefs::setInt("Levelnhanvat6", 6);
    c->refreshStats();
    EXPECT_FALSE(c->upgradeButton->activeSelf());
    EXPECT_FALSE(c->unlockButton->activeSelf());
    EXPECT_FALSE(c->levelTooLowButton->activeSelf());
}

TEST_F(CardsTest, UnlockList) {
    // With nothing stored, the starter archer 0 already counts as unlocked, and the first addition
    // writes it out in front.
    EXPECT_EQ(CardSelection::unlockedIds(), std::vector<int>{0});
    CardSelection::addUnlocked(5);
    CardSelection::addUnlocked(2);
    // Ids are kept in the order they were added, not sorted, and adding one again leaves the
    // string as it was.
    EXPECT_EQ(Prefs::getString("weaponunlock"), "0-5-2");
    CardSelection::addUnlocked(5);
    EXPECT_EQ(Prefs::getString("weaponunlock"), "0-5-2");
    LogCapture logs;
    CardSelection::addUnlocked(31);
    EXPECT_EQ(Prefs::getString("weaponunlock"), "0-5-2");
    EXPECT_TRUE(logs.contains("not a catalogue ID"));

    // Each string holds a good 0 and a good 5 next to one bad piece: a letter, an empty part
    // between, after or before dashes, an id outside the catalogue, or a number with a sign. The
    // bad piece is dropped and logged without losing its neighbours.
    for (const char* garbage : {"0-x-5", "0--5", "0-5-99", "0-5-", "-0-5", "0-+5-5"}) {
        SCOPED_TRACE(garbage);
        Prefs::setString("weaponunlock", garbage);
        LogCapture bad;
        EXPECT_EQ(CardSelection::unlockedIds(), (std::vector<int>{0, 5}));
        EXPECT_TRUE(bad.contains(LogLevel::Error, "not archer IDs"));
        EXPECT_EQ(Prefs::getString("weaponunlock"), garbage) << "reading never rewrites";
    }
}

TEST_F(CardsTest, CardsStartWithTheirUnlockStateAndTheChosenOneBecomesCurrent) {
    // The preferences are written before any component exists, since the cards and the selection
    // pick them up when step() starts them.
    CardSelection::addUnlocked(3);
    Prefs::setInt("ChangePlayer", 3);
    Prefs::setInt("Levelnhanvat3", 2);
    auto* dm = GameObject::create("Data")->addComponent<CardSelection>();
    std::vector<ArcherCard*> cards;
    for (int id : {0, 3, 8})
        cards.push_back(GameObject::create("Card")->addComponent<ArcherCard>(id));
    step();
    EXPECT_TRUE(cards[0]->Unlocked);
    EXPECT_TRUE(cards[1]->Unlocked);
    EXPECT_FALSE(cards[2]->Unlocked);
    // This one is an assertion because the lines below read through currentCard.
    ASSERT_EQ(dm->currentCard.get(), cards[1]);
    EXPECT_EQ(cards[1]->Name, "Samurai");
    const CardValues& v = CardTable::get(3);
    // Level 2 has taken two upgrades, hence the first two health steps on top of the base.
    EXPECT_EQ(dm->currentCard->Health, v.baseHealth + v.HealthPerLevel[0] + v.HealthPerLevel[1]);
    EXPECT_GT(dm->currentCard->shotDamage, v.baseDamage);
}

// Worked out by hand from data/cards.json: health = base + the levels' health, damage = base x
// (1 + 0.3 x level) rounded half to even from level 1 on, price = the next upgrade's (the last
// one's at the top).
TEST_F(CardsTest, StatsFromTheShippedCardsPerLevel) {
    struct Row {
        int id;
        float base, health[7], shotDamage[7];
        int price[7];
    };
    const Row rows[] = {
        // base 1.5: 1.95, 2.4, 2.85, 3.3, 3.75, 4.2
        {0, 10, {10, 12, 14, 17, 20, 24, 28}, {1.5f, 2, 2, 3, 3, 4, 4}, {150, 250, 400, 600, 850, 1200, 1200}},
        // base 2.6: 3.38, 4.16, 4.94, 5.72, 6.5 (to even: 6), 7.28
        {1, 16, {16, 19, 22, 27, 32, 38, 44}, {2.6f, 3, 4, 5, 6, 6, 7}, {750, 1250, 2000, 3000, 4250, 6000, 6000}},
        // base 3.5: 4.55, 5.6, 6.65, 7.7, 8.75, 9.8; a ruby card upgrades for coins all the same
        {5, 22, {22, 26, 30, 37, 44, 53, 62}, {3.5f, 5, 6, 7, 8, 9, 10},
         {1350, 2250, 3600, 5400, 7650, 10800, 10800}},
        // base 3.2: 4.16, 5.12, 6.08, 7.04, 8.0, 8.96
        {7, 20, {20, 24, 28, 34, 40, 48, 56}, {3.2f, 4, 5, 6, 7, 8, 9}, {1350, 2250, 3600, 5400, 7650, 10800, 10800}},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.id);
        const std::string key = "Levelnhanvat" + std::to_string(r.id);
        // The level is reset before the card is created, so the card starts from its base values.
        Prefs::setInt(key, 0);
        // A card the game builds from the data, upgraded one level at a time.
        auto* card = GameObject::create("Card")->addComponent<ArcherCard>(r.id);
        step();
        for (int level = 0; level <= 6; ++level) {
            SCOPED_TRACE(level);
            Prefs::setInt(key, level);
            // statsFor() works from the id and the stored level without a card object. It is held
            // to the same row as the live card below, so the two ways of reading stats cannot
            // drift apart.
            const auto st = ArcherCard::statsFor(r.id);
            EXPECT_EQ(st.level, level);
            EXPECT_FLOAT_EQ(st.health, r.health[level]);
            // Level 0 keeps the unrounded base, such as 2.6, which has no exact float form; whole
            // numbers begin at level 1.
            EXPECT_FLOAT_EQ(st.shotDamage, r.shotDamage[level]);
            EXPECT_EQ(st.healthGained, static_cast<int>(r.health[level] - r.base));
            EXPECT_EQ(st.coinUpgrade, r.price[level]);

            card->refreshStats();
            EXPECT_EQ(card->Level, level);
            EXPECT_FLOAT_EQ(card->Health, r.health[level]);
            EXPECT_FLOAT_EQ(card->shotDamage, r.shotDamage[level]);
            EXPECT_EQ(card->healthGained, static_cast<int>(r.health[level] - r.base));
            EXPECT_EQ(card->CoinUpgrade, r.price[level]);
        }
    }
}

// Every card the archer panel offers has sane tuning, and dearer archers are worth more.
TEST_F(CardsTest, CardDataGivesEveryArcherAFairCurve) {
    LogCapture logs;
    std::vector<std::pair<float, float>> priceAndPower;
    for (int id = 0; id < 10; ++id) {
        SCOPED_TRACE(id);
        ASSERT_TRUE(CardTable::has(id));
        const CardValues& v = CardTable::get(id);
        // Six entries are needed because a card has six upgrades, and the loop below indexes up to
        // 5.
        ASSERT_GE(v.HealthPerLevel.size(), 6u);
        ASSERT_GE(v.CoinUpgradePerLevel.size(), 6u);
        ASSERT_GE(v.LevelLimited.size(), 6u);
        for (int k = 1; k < 6; ++k) {
            EXPECT_GT(v.CoinUpgradePerLevel[k], v.CoinUpgradePerLevel[k - 1]) << "each upgrade costs more";
            EXPECT_GE(v.LevelLimited[k], v.LevelLimited[k - 1]);
        }
        // Ruby prices are weighed at 300 coins each so that both currencies sort on one scale.
        const float coinValue = v.unlockByRuby ? v.priceCoin * 300 : v.priceCoin;
        priceAndPower.emplace_back(coinValue, v.baseHealth * v.baseDamage);
    }
    EXPECT_TRUE(logs.lines().empty()) << "the shipped data loads cleanly";
    // Pairs sort by price and then by power, so archers of equal price land in rising order and
    // only a dearer but weaker one can fail.
    std::sort(priceAndPower.begin(), priceAndPower.end());
    for (size_t i = 1; i < priceAndPower.size(); ++i)
        EXPECT_GE(priceAndPower[i].second, priceAndPower[i - 1].second) << "a dearer archer is never weaker";
}

TEST_F(CardsTest, BrokenCardDataFallsBackToTheStarterCurve) {
    test::TempDir dir;
    std::filesystem::create_directories(dir.path() / "data");
    std::ofstream(dir.path() / "data" / "cards.json")
        << R"({"cards": [ {"id": 3, "priceCoin": 2000, "Maucoban": 12, "Damecoban": 1.8,
               "HealthPerLevel": [1, 2], "CoinUpgradePerLevel": [1,2,3,4,5,6], "LevelLimited": [1,2,3,4,5,6]},
             {"id": 4, "priceCoin": 3000, "unlockByRuby": "yes", "Maucoban": 14, "Damecoban": 2.2,
               "HealthPerLevel": [1,1,1,1,1,1], "CoinUpgradePerLevel": [1,2,3,4,5,6], "LevelLimited": [1,2,3,4,5,6]},
             "junk", {"id": "seven"} ]})";
    // The folder has to be on the search path before the reload, or the lookups would not find
    // this file.
    Resources::addSearchPath(dir.path());
    CardTable::reload();
    // Capturing starts after reload() and still expects the load errors, so the file has to be
    // parsed at the first lookup rather than inside reload().
    LogCapture logs;
    // Two health steps are too few, so card 3 is dropped whole and get(3) answers with the
    // starter's values instead of failing.
    EXPECT_FALSE(CardTable::has(3));
    EXPECT_EQ(CardTable::get(3).baseHealth, 10) << "the starter's values";
    EXPECT_TRUE(CardTable::has(4));
    EXPECT_FALSE(CardTable::get(4).unlockByRuby) << "a flag that is not a boolean reads as false";
    EXPECT_TRUE(logs.contains("Card 3: \"HealthPerLevel\" must list at least 6 numbers"));
    // Both the bare string and the entry whose id is a word are skipped this way, and neither
    // stops card 4 from loading.
    EXPECT_TRUE(logs.contains("without a whole-number \"id\""));
    // The search path stays registered, so the file itself must go before the reload; otherwise
    // later tests would read these broken cards.
    std::filesystem::remove(dir.path() / "data" / "cards.json");
    CardTable::reload();
}

// A card value no match can play with (a damage of a billion bursts that many particles) drops
// that card to the starter's values with a line naming the field; its neighbours still load.
TEST_F(CardsTest, HostileCardValuesAreRefusedNamingTheField) {
    // These are bare members without braces, so the same text can be set into both card objects
    // written below.
    const std::string good = R"("HealthPerLevel": [1,1,1,1,1,1], "CoinUpgradePerLevel": [1,2,3,4,5,6], "LevelLimited": [1,2,3,4,5,6])";
    struct Case {
        const char* card;
        const char* logged;
    };
    // The logged path counts places in the array, so the card with id 3 appears as cards[0]. The
    // last case, 2147483648, is one more than a 32-bit int can hold.
    const Case cases[] = {
        {R"("priceCoin": 10, "Maucoban": 12, "Damecoban": 1e9)", "cards[0].Damecoban must be a number from 0.1 to 1000"},
        {R"("priceCoin": 10, "Maucoban": 1e308, "Damecoban": 2)", "cards[0].Maucoban"},
        {R"("priceCoin": -1, "Maucoban": 12, "Damecoban": 2)", "cards[0].priceCoin"},
        {R"("priceCoin": "free", "Maucoban": 12, "Damecoban": 2)", "cards[0].priceCoin must be a number"},
        {R"("priceCoin": 10, "Maucoban": null, "Damecoban": 2)", "cards[0].Maucoban must be a number"},
        {R"("priceCoin": 10, "Maucoban": 12, "Damecoban": 2, "HealthPerLevel": [1,1,1,1,1,1e30])",
         "cards[0].HealthPerLevel[5] must be a whole number"},
        {R"("priceCoin": 10, "Maucoban": 12, "Damecoban": 2, "CoinUpgradePerLevel": [1,2,3,4,5,2147483648])",
         "cards[0].CoinUpgradePerLevel[5]"},
    };
    test::TempDir dir;
    std::filesystem::create_directories(dir.path() / "data");
    Resources::addSearchPath(dir.path());
    for (const Case& c : cases) {
        // Later keys win in the parser, so a case's own array replaces the good one.
        std::ofstream(dir.path() / "data" / "cards.json", std::ios::trunc)
            << R"({"cards": [ {"id": 3, )" << good << ", " << c.card
            << R"(}, {"id": 4, "priceCoin": 5, "Maucoban": 11, "Damecoban": 2, )" << good << "} ]}";
        // The unnamed stream above is closed at the end of its statement, so the whole file is on
        // disk before the table is loaded again.
        CardTable::reload();
        LogCapture logs;
        EXPECT_FALSE(CardTable::has(3)) << c.card;
        // 1.5 is the starter's base damage, which shows that the refused card keeps none of its
        // own values, not even the valid ones.
        EXPECT_EQ(CardTable::get(3).baseDamage, 1.5f) << c.card;
        EXPECT_TRUE(CardTable::has(4)) << c.card;
        EXPECT_TRUE(logs.contains(LogLevel::Error, std::string("data/cards.json: ") + c.logged)) << c.card;
    }
    std::filesystem::remove(dir.path() / "data" / "cards.json");
    CardTable::reload();
}

} // namespace
