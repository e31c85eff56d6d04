// Paying for archers, upgrades, items and backgrounds, and the hero rental's clock.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "ProgressionFixture.h"
#include "platform/resources/Resources.h"
#include "progression/ArcherCard.h"
#include "progression/ArcherUpgrades.h"
#include "progression/CardSelection.h"
#include "progression/Counters.h"
#include "progression/HeroRental.h"
#include "progression/Inventory.h"
#include "progression/PlayerLevel.h"
#include "progression/ShopPrices.h"

using namespace game;

namespace {

class ShopTest : public test::ProgressionTest {
protected:
    // Loads the price table again for each test, so prices read from one test's own shop.json do
    // not carry over into the next.
    ShopTest() { ShopPrices::reload(); }
};

TEST_F(ShopTest, UnlockPaysTheCardsCurrencyOrWaitsForItsCondition) {
    struct Case {
        const char* what;
        int id, coins, rubies, videos;
        UnlockResult result;
        int coinsAfter, rubiesAfter;
        const char* list;
    };
    // Each price is tried from both sides: archer 3 costs 2000 coins, so 1999 is refused and 2000
    // leaves 0. A refusal must leave both balances and the unlock list untouched. The list holds
    // the owned IDs joined by "-", so buying archer 3 turns "0" into "0-3".
    const Case cases[] = {
        {"a coin archer one coin short", 3, 1999, 50, 0, UnlockResult::ShortCoins, 1999, 50, "0"},
        {"a coin archer paid exactly", 3, 2000, 50, 0, UnlockResult::Unlocked, 0, 50, "0-3"},
        {"the ruby archer short of rubies", 5, 90000, 29, 0, UnlockResult::ShortRubies, 90000, 29, "0"},
        {"the ruby archer leaves the coins alone", 5, 100, 30, 0, UnlockResult::Unlocked, 100, 0, "0-5"},
        {"the video archer after four videos", 2, 90000, 0, 4, UnlockResult::NeedsVideos, 90000, 0, "0"},
        {"the video archer after five, for free", 2, 90000, 0, 5, UnlockResult::Unlocked, 90000, 0, "0-2"},
        {"the archer another feature gives", 4, 90000, 0, 0, UnlockResult::NotForSale, 90000, 0, "0"},
        {"a coming-soon archer", 12, 90000, 0, 0, UnlockResult::NotForSale, 90000, 0, "0"},
        {"the starter", 0, 90000, 0, 0, UnlockResult::AlreadyOwned, 90000, 0, "0"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Without this, archer 3 would still be owned from an earlier case, and the following ones
        // would start from the wrong list.
        Prefs::deleteAll();
        Prefs::setInt(Wallet::coinKey, c.coins);
        Prefs::setInt(Wallet::rubyKey, c.rubies);
        Counters::set(Counter::AchievementVideosWatched, c.videos);
        // The starter has ID 0, so -1 is what marks that no event came.
        int heard = -1;
        auto token = ArcherUpgrades::get().unlocked.add([&](int id) { heard = id; });
        EXPECT_EQ(ArcherUpgrades::unlock(c.id), c.result);
        // The listener writes to a local of this round, so it has to be gone before the round
        // ends.
        ArcherUpgrades::get().unlocked.remove(token);
        EXPECT_EQ(Wallet::get().coins(), c.coinsAfter);
        EXPECT_EQ(Wallet::get().rubies(), c.rubiesAfter);
        EXPECT_EQ(Prefs::getString(CardSelection::unlockKey, "0"), c.list);
        EXPECT_EQ(heard, c.result == UnlockResult::Unlocked ? c.id : -1);
    }
}

TEST_F(ShopTest, UpgradeIsGatedByOwnershipPlayerLevelCoinsAndTheTopLevel) {
    struct Case {
        const char* what;
        int id, level, coins;
        float playerLevel;
        UpgradeResult result;
        int levelAfter, coinsAfter;
    };
    // The starter's curve: prices 150, 250, 400, 600, 850, 1200 at player levels 1, 3, 6, 10, 15, 21.
    const Case cases[] = {
        {"one coin short", 0, 0, 149, 1, UpgradeResult::ShortCoins, 0, 149},
        {"exactly the price", 0, 0, 150, 1, UpgradeResult::Upgraded, 1, 0},
        {"the player level below the gate", 0, 1, 5000, 2, UpgradeResult::LevelTooLow, 1, 5000},
        {"the player level on the gate", 0, 1, 5000, 3, UpgradeResult::Upgraded, 2, 4750},
        {"the last step", 0, 5, 1200, 21, UpgradeResult::Upgraded, 6, 0},
        {"at the top", 0, 6, 90000, 99, UpgradeResult::AtTop, 6, 90000},
        {"an archer not owned", 3, 0, 90000, 99, UpgradeResult::NotOwned, 0, 90000},
    };
    // The stored level picks the step on the curve. At level 1 the next step costs 250 and needs
    // player level 3, so 5000 coins become 4750; at level 6 all six steps are used up. The last
    // case has plenty of coins and player level, which leaves ownership as the only reason to
    // refuse.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Prefs::deleteAll();
        Prefs::setInt(ArcherCard::levelKey(c.id), c.level);
        Prefs::setInt(Wallet::coinKey, c.coins);
        PlayerLevel::set(c.playerLevel);
        EXPECT_EQ(ArcherUpgrades::upgrade(c.id), c.result);
        EXPECT_EQ(ArcherCard::storedLevel(c.id), c.levelAfter);
        EXPECT_EQ(Wallet::get().coins(), c.coinsAfter);
    }
}

TEST_F(ShopTest, OnlyAnOwnedOrRentedArcherBecomesTheOnePlayed) {
    EXPECT_FALSE(ArcherUpgrades::select(3)) << "locked";
    EXPECT_EQ(Prefs::getInt(FigureCatalogue::weaponActiveKey, 0), 0);
    EXPECT_EQ(Prefs::getInt(CardSelection::changePlayerKey, 0), 0);

    HeroRental::start(3);
    // Cleared after the rental starts, so that the 3 checked below can only come from select().
    Prefs::setInt(CardSelection::changePlayerKey, 0);
    EXPECT_TRUE(ArcherUpgrades::select(3)) << "rented";
    EXPECT_EQ(Prefs::getInt(FigureCatalogue::weaponActiveKey, 0), 3);
    EXPECT_EQ(Prefs::getInt(CardSelection::changePlayerKey, 0), 3);

    // Buying the rented hero ends the rental and keeps it in play.
    Prefs::setInt(Wallet::coinKey, 2000);
    // Buying differs from letting the rental run out: the rental is marked as ended in both cases,
    // but here archer 3 stays the one played, while a rental that expires puts the starter back.
    ASSERT_EQ(ArcherUpgrades::unlock(3), UnlockResult::Unlocked);
    EXPECT_EQ(Prefs::getInt(HeroRental::rentedKey, 0), HeroRental::ended);
    EXPECT_EQ(Prefs::getInt(CardSelection::changePlayerKey, 0), 3);
    EXPECT_FALSE(ArcherUpgrades::select(40)) << "not a catalogue ID";
}

TEST_F(ShopTest, StatTiersBreakAfterTwentyAndSixty) {
    // Both limits belong to the lower tier: 20 is still tier 1 and 60 still tier 2. The 20.5 case
    // shows that the value is compared as a float, since cutting it to 20 would give tier 1.
    const std::pair<float, int> cases[] = {{0, 1}, {20, 1}, {20.5f, 2}, {60, 2}, {61, 3}, {500, 3}};
    for (auto [value, tier] : cases) EXPECT_EQ(ArcherUpgrades::tier(value), tier) << value;
}

TEST_F(ShopTest, RentalCountsDownAndEndsOnTheSecondAfterZero) {
    HeroRental::start(6);
    EXPECT_EQ(Prefs::getInt(FigureCatalogue::weaponActiveKey, 0), 6);
    ASSERT_TRUE(HeroRental::tick());
    EXPECT_EQ(HeroRental::clock(HeroRental::secondsLeft()), "04:59");
    // With the tick above this makes 300, the whole rental. The clock then shows 00:00 but the
    // hero is still rented; only the next tick returns false and ends it.
    for (int s = 2; s <= 300; ++s) ASSERT_TRUE(HeroRental::tick()) << s;
    EXPECT_EQ(HeroRental::clock(HeroRental::secondsLeft()), "00:00");
    EXPECT_TRUE(HeroRental::isRented(6));
    EXPECT_FALSE(HeroRental::tick()) << "the 301st second ends it";
    // The end is stored as a marker of its own, while rented() answers -1 because 0 is the
    // starter's ID.
    EXPECT_EQ(Prefs::getInt(HeroRental::rentedKey, 0), HeroRental::ended);
    EXPECT_EQ(Prefs::getInt(FigureCatalogue::weaponActiveKey, 0), 0);
    EXPECT_EQ(Prefs::getInt(CardSelection::changePlayerKey, 0), 0);
    EXPECT_EQ(HeroRental::rented(), -1);
}

TEST_F(ShopTest, SummonOfferIsDueOnlyWhenNoRentalRunsAndThePaceAllows) {
    struct Case {
        int stored, counted;
        bool due;
    };
    // With 0 stored the offer is due at once. With 100 stored it waits for the count to reach 300,
    // so 299 is still too early. With 5 or 57 stored even a count of 100000 does not bring it.
    const Case cases[] = {{0, 0, true}, {100, 299, false}, {100, 300, true}, {5, 100000, false}, {57, 100000, false}};
    for (const Case& c : cases) {
        Prefs::setInt(HeroRental::rentedKey, c.stored);
        EXPECT_EQ(HeroRental::offerDue(c.counted), c.due) << c.stored << " after " << c.counted;
    }
}

TEST_F(ShopTest, ItemsCostTheSharedPriceAndGoWhereTheMatchSpendsThem) {
    Prefs::setInt(Wallet::coinKey, 49);
    // Read first instead of assuming 0, because an inventory kind that was never written already
    // counts as 1.
    const int before = Inventory::get().count(ItemKind::Shield);
    EXPECT_FALSE(buyItem(ItemKind::Shield));
    EXPECT_EQ(Wallet::get().coins(), 49);
    Prefs::setInt(Wallet::coinKey, 50);
    EXPECT_TRUE(buyItem(ItemKind::Shield));
    EXPECT_EQ(Wallet::get().coins(), 0);
    EXPECT_EQ(Inventory::get().count(ItemKind::Shield), before + 1);
    EXPECT_EQ(ShopPrices::itemPrice(ItemKind::Rainbow), 100);
}

TEST_F(ShopTest, BackgroundListsSkipJunkAndOnlyKnownBackgroundsAreEquipped) {
    // Of the four pieces, "x" is not a number, 9 is not a known background and the last is empty,
    // so only 2 survives, and 0 is added in front.
    Prefs::setString(Backgrounds::unlockKey, "2-x-9-");
    EXPECT_EQ(Backgrounds::unlockedIds(), (std::vector<int>{0, 2})) << "the sky is always there";
    Backgrounds::unlock(1);
    Backgrounds::unlock(1);
    // Unlocking writes the cleaned list back, so the junk leaves the save. New IDs go to the end
    // in the order bought, and the second unlock of 1 adds nothing.
    EXPECT_EQ(Prefs::getString(Backgrounds::unlockKey, ""), "0-2-1");
    Backgrounds::equip(7);
    EXPECT_EQ(Backgrounds::chosen(), 0);
    Backgrounds::equip(2);
    EXPECT_EQ(Backgrounds::chosen(), 2);
    // Writing the key directly goes around the check in equip(), so chosen() has to check the ID
    // again when it reads.
    Prefs::setInt(Backgrounds::chosenKey, 44);
    EXPECT_EQ(Backgrounds::chosen(), 0) << "a damaged value shows the sky";
}

TEST_F(ShopTest, BrokenShopDataKeepsEachBadFieldsDefault) {
    test::TempDir dir;
    std::filesystem::create_directories(dir.path() / "data");
    // The stream is a temporary that closes at the end of this statement, so the whole text is on
    // disk before the prices are read.
    std::ofstream(dir.path() / "data" / "shop.json")
        << R"({"items": {"shield": -5, "health": 70, "superArrow": "cheap", "Rainbow": 1e30},
               "coinOffers": [{"rubies": 0, "coins": 10}, "junk", {"rubies": 2.5, "coins": 900}, {"rubies": 3}],
               "rentalSeconds": 0, "videosToUnlock": 7})";
    Resources::addSearchPath(dir.path());
    ShopPrices::reload();
    // The capture has to exist before get(), because the warning checked at the end is logged
    // while get() reads the file, not during reload().
    LogCapture logs;
    const ShopPrices& p = ShopPrices::get();
    // Fields are judged one by one: 70 is taken, while the negative price, the text and the number
    // too large for an int fall back to 50, 50 and 100.
    EXPECT_EQ(p.items, (std::array<int, 4>{50, 70, 50, 100}));
    // The same holds inside an offer: its 0 rubies are bad, but its 10 coins still count.
    EXPECT_EQ(p.coinOffers[0].coins, 10);
    EXPECT_EQ(p.coinOffers[1].coins, 300) << "not an object";
    EXPECT_EQ(p.coinOffers[2].rubies, 10) << "not whole";
    EXPECT_EQ(p.coinOffers[2].coins, 900);
    EXPECT_EQ(p.coinOffers[3].rubies, 3);
    EXPECT_EQ(p.rentalSeconds, 300);
    EXPECT_EQ(p.videosToUnlock, 7);
    EXPECT_TRUE(logs.contains("\"shield\" is not a whole number"));
    // The directory stays on the search path, so the file must go before the reload, or the broken
    // prices could be read again.
    std::filesystem::remove(dir.path() / "data" / "shop.json");
    ShopPrices::reload();
}

} // namespace
