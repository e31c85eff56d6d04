/*
 * Exercises the figure catalogue from its entry data and shop texts up to the shop cards that sell
 * and activate entries. The catalogue, the Prefs store and the Wallet are reached through static
 * calls, so a step in a test sees what the steps before it left behind. A purchase goes from the
 * card or entry to the wallet and then to an ownership key in Prefs, and the active figure is a
 * stored ID that is looked up again on request. Tests that change language or text lookup act on
 * those same shared entries.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "ProgressionFixture.h"
#include "platform/core/Transform.h"
#include "platform/render/Text.h"
#include "progression/ShopWeaponCard.h"
#include "progression/FigureCatalogue.h"
#include "progression/Wallet.h"

using namespace game;

namespace {

class CatalogueTest : public test::ProgressionTest {};

TEST_F(CatalogueTest, EntriesAndTheirShopTexts) {
    const auto& w = FigureCatalogue::weapons();
    struct Row {
        int id;
        const char* resource;
        const char* name;
        int price;
        float damage;
        const char* delay;
        const char* power;
    };
    // The rows keep only c_str() pointers, so this string has to outlive the loop that reads them.
    const std::string cyanDamage = "x2 <color=#73d0de>Damage</color>";
    for (const Row& r :
         {Row{0, "StickmanBasic", "First Man", 1000, 0.2f, "0", "Damage"},
          Row{1, "StickmanFlyboy", "Flyboy", 5000, 0.6f, "0", "x2 Damage"},
          Row{2, "StickmanHaweye", "Hawk Eye", 4000, 0.4f, "0", "x3 Damage"},
          Row{3, "StickmanSamurai", "Samurai", 2000, 0.2f, "0", "x3 <color=#73d0de>Arrows</color>"},
          Row{5, "StickmanElf", "Elf Ranger", 10000, 1.0f, "0", cyanDamage.c_str()},
          Row{6, "StickmanSparta", "Spartan", 8000, 0.4f, "0", "x3 <color=#73d0de>Arrows</color>"},
          Row{8, "StickmanGladiator", "Gladiator", 2500, 0.3f, "0", cyanDamage.c_str()},
          Row{12, "EnemyShield", "Shield Bearer", 1000, 0.2f, "0.2s", "Damage"},
          Row{25, "BossSkeletonKing", "Skeleton King", 1000, 0.2f, "0.2s", "Damage"},
          Row{28, "StickmanRedBoy", "Crimson", 8000, 0.6f, "0", cyanDamage.c_str()},
          Row{30, "StickmanIceMan", "Ice Archer", 8000, 0.6f, "0", cyanDamage.c_str()}}) {
        SCOPED_TRACE(r.id);
        // An entry's position is its ID; the index check below guards that, since other code
        // indexes the list directly.
        const auto& e = w[static_cast<size_t>(r.id)];
        EXPECT_EQ(e.index, r.id);
        EXPECT_EQ(e.resourceName, r.resource);
        EXPECT_EQ(e.name, r.name);
        EXPECT_EQ(e.price, r.price);
        EXPECT_FLOAT_EQ(e.damage, r.damage);
        EXPECT_EQ(e.delayDescribe, r.delay);
        EXPECT_EQ(e.superDamageDescribe, r.power);
    }
    // Figures are grouped by kind; every name resolves in English.
    for (const auto& e : w) {
        SCOPED_TRACE(e.resourceName);
        // IDs 10 to 25 are the enemies and bosses, the rest archers: 9 and 26 must start with
        // "Stickman", 10 and 25 must not.
        const bool archer = e.index < 10 || e.index > 25;
        EXPECT_EQ(e.resourceName.starts_with("Stickman"), archer);
        EXPECT_EQ(e.delayDescribe, archer ? "0" : "0.2s");
        if (!archer) {
            EXPECT_EQ(e.price, 1000);
        }
        EXPECT_FALSE(e.name.empty());
    }
}

TEST_F(CatalogueTest, NamesFollowTheDeviceLanguage) {
    // Order matters: the override is set before the language is reset, and the rebuild comes last
    // so that the entries take their texts from the new language.
    SystemLanguage::setOverride(30);
    GameLanguage::reset();
    FigureCatalogue::rebuild();
    EXPECT_EQ(FigureCatalogue::weapons()[1].name, "Летун");
    EXPECT_EQ(FigureCatalogue::weapons()[0].name, "First Man") << "the first archer is called so in the menu too";
    EXPECT_EQ(FigureCatalogue::weapons()[1].superDamageDescribe, "x2 Урон");
}

TEST_F(CatalogueTest, TextsComeFromTheHandedInLookup) {
    // Kept across both lookup changes below, to show that texts are replaced inside the existing
    // entries and that held pointers stay valid.
    const auto* elf = &FigureCatalogue::weapons()[5];
    {
        LogCapture logs;
        FigureCatalogue::setTextLookup(nullptr);
        EXPECT_EQ(elf->name, "ShopWeaponArcherElfName") << "without texts the identifier stands in";
        // Only the identifier inside the markup goes through the lookup; the factor and the colour
        // tag are put around the result.
        EXPECT_EQ(elf->superDamageDescribe, "x2 <color=#73d0de>ShopWeaponPropertyPowerTypeDamage</color>");
        EXPECT_TRUE(logs.contains(LogLevel::Warning, "no text source"));
    }
    // The angle brackets make a looked-up text differ from both the English one and the bare
    // identifier used as fallback.
    FigureCatalogue::setTextLookup([](std::string_view id) { return "<" + std::string(id) + ">"; });
    EXPECT_EQ(&FigureCatalogue::weapons()[5], elf) << "entries handed out stay where they are";
    EXPECT_EQ(elf->name, "<ShopWeaponArcherElfName>");
    EXPECT_EQ(FigureCatalogue::weapons()[28].name, "<ShopWeaponArcherRedBoy>");
}

TEST_F(CatalogueTest, LookupByIdAndByResourceName) {
    std::set<std::string> names;
    for (const auto& e : FigureCatalogue::weapons()) {
        // insert().second is false for a name already in the set, so a duplicate fails here and
        // not in the reverse lookup.
        EXPECT_TRUE(names.insert(e.resourceName).second) << "template names are unique";
        EXPECT_EQ(FigureCatalogue::findByResourceName(e.resourceName), e.index);
        // Compares addresses: get() hands out the catalogue's own entry, not a copy.
        EXPECT_EQ(FigureCatalogue::get(e.index), &e);
    }
    EXPECT_EQ(FigureCatalogue::findByResourceName("stickmanbasic"), -1)
        << "template names are case-sensitive";
    EXPECT_EQ(FigureCatalogue::findByResourceName(""), -1);
    // Capturing starts after the valid lookups, so the count of two belongs to the calls with 31
    // and -1 alone.
    LogCapture logs;
    EXPECT_EQ(FigureCatalogue::get(31), nullptr);
    EXPECT_EQ(FigureCatalogue::get(-1), nullptr);
    EXPECT_EQ(logs.count("outside the catalogue"), 2u);
}

TEST_F(CatalogueTest, FreshInstallOwnsAndUsesOnlyTheStarter) {
    // Fatal on null, because the next line dereferences the result.
    ASSERT_NE(FigureCatalogue::getCurrentActiveWeapon(), nullptr);
    EXPECT_EQ(FigureCatalogue::getCurrentActiveWeapon()->resourceName, "StickmanBasic");
    for (const auto& e : FigureCatalogue::weapons())
        EXPECT_EQ(e.isTakeOwn(), e.index == 0) << e.index;
}

TEST_F(CatalogueTest, BuyingChecksTheBalanceFirst) {
    // A reference to a list that grows with each wallet change, holding the amounts of change and
    // not the balances.
    const auto& heard = listenToWallet();
    const auto& flyboy = FigureCatalogue::weapons()[1];
    // One coin below the price of 5000, so the refusal is tested right at its edge.
    Wallet::get().addCoins(4999);
    EXPECT_FALSE(flyboy.buy(false));
    EXPECT_EQ(Wallet::get().coins(), 4999);
    EXPECT_FALSE(flyboy.isTakeOwn());
    // A refusal must not even create the key; a stored 0 would fail here.
    EXPECT_FALSE(Prefs::hasKey("WP.tStickmanFlyboy"));
    Wallet::get().addCoins(1);
    EXPECT_EQ(heard, (std::vector<int>{4999, 1})) << "a refused purchase rings nothing";
    EXPECT_TRUE(flyboy.buy(false));
    EXPECT_EQ(Wallet::get().coins(), 0);
    EXPECT_EQ(Prefs::getInt("WP.tStickmanFlyboy"), 1);
    EXPECT_EQ(heard, (std::vector<int>{4999, 1, -5000})) << "paying goes through the wallet";
    // The balance is 0 and this entry costs 4000, so success shows that the true argument skips
    // the balance check as well as the payment.
    EXPECT_TRUE(FigureCatalogue::weapons()[2].buy(true));
    EXPECT_EQ(Wallet::get().coins(), 0) << "a free grant never touches the wallet";
    EXPECT_EQ(heard.size(), 3u);
    EXPECT_TRUE(FigureCatalogue::weapons()[2].isTakeOwn());
}

TEST_F(CatalogueTest, OwnershipAndActiveArcherSurviveAReopen) {
    test::TempDir dir;
    // Moves Prefs from the memory store to one in the directory; dir is declared first so that it
    // exists for both openings.
    Prefs::open(dir.path());
    FigureCatalogue::weapons()[5].buy(true);
    FigureCatalogue::weapons()[5].setActive();
    Prefs::close();
    EXPECT_FALSE(FigureCatalogue::weapons()[5].isTakeOwn()) << "the memory store knows nothing";
    Prefs::open(dir.path());
    // The same entry answered false a moment ago: ownership is read from the open store on request
    // and not remembered in the entry.
    EXPECT_TRUE(FigureCatalogue::weapons()[5].isTakeOwn());
    EXPECT_EQ(FigureCatalogue::getCurrentActiveWeapon()->index, 5);
    EXPECT_EQ(Prefs::getInt("WP.tStickmanElf"), 1) << "owned by template name, not by ID";
}

TEST_F(CatalogueTest, StoredActiveIdOutOfRangeFallsBackWithoutLosingIt) {
    // One past the last ID, one below the first, and 1073741824, far beyond the list.
    for (int bad : {31, -1, 1 << 30}) {
        SCOPED_TRACE(bad);
        Prefs::setInt("WP.a", bad);
        EXPECT_EQ(FigureCatalogue::getCurrentActiveWeapon(), nullptr);
        // A new capture for each value, so every bad ID has to log its own error.
        LogCapture logs;
        EXPECT_EQ(FigureCatalogue::activeOrDefault().index, 0);
        EXPECT_TRUE(logs.contains(LogLevel::Error, "is not a catalogue ID"));
        // The default is only an answer for the caller; the stored ID must not be overwritten by
        // it.
        EXPECT_EQ(Prefs::getInt("WP.a"), bad);
    }
}

// A shop card as the shop screen lays it out.
struct Card {
    // Plain pointers into the object tree; Card has no destructor and destroys none of them.
    GameObject* root;
    ShopWeaponCard* ctl;
    GameObject* locked;
    GameObject* enabled;
    GameObject* mark;
    GameObject* useButton;
    Text* cost;
    Text* name;
    Card(int id, GameObject* coinLabel) {
        root = GameObject::createRect("Card" + std::to_string(id));
        name = GameObject::createRect("Name", root)->addComponent<Text>();
        locked = GameObject::createRect("Locked", root);
        GameObject* buy = GameObject::createRect("Buy", locked);
        cost = GameObject::createRect("Cost", buy)->addComponent<Text>();
        enabled = GameObject::createRect("Enabled", root);
        mark = GameObject::createRect("ActiveMark", enabled);
        useButton = GameObject::createRect("ActiveButton", enabled);
        GameObject* info = GameObject::createRect("Info", root);
        GameObject::createRect("Value", GameObject::createRect("Power", info))->addComponent<Text>();
        // Added once the children exist, so the component can find its parts by name; the names
        // and nesting above have to match what it looks for.
        ctl = root->addComponent<ShopWeaponCard>(id);
        ctl->shopCoinLabel = coinLabel;
    }
};

TEST_F(CatalogueTest, ShopCardsBuyUseAndMoveTheActiveMark) {
    GameObject* coinLabel = GameObject::createRect("CoinLabel");
    // A rest position away from the origin, so that a shake ending at zero would not pass as a
    // return to rest.
    coinLabel->transform()->setLocalPosition({300, 200, 0});
    std::vector<int> changes;
    auto token = ShopWeaponCard::weaponChanged().add([&](int id) { changes.push_back(id); });
    Card basic(0, coinLabel), samurai(3, coinLabel), warrior(4, coinLabel);
    // The cards get a step to fill in texts and states before anything is read.
    step();
    EXPECT_EQ(samurai.name->text, "Samurai");
    EXPECT_EQ(samurai.cost->text, "2000   ");
    EXPECT_EQ(samurai.root->find("Info/Power/Value")->getComponent<Text>()->text,
              "x3 <color=#73d0de>Arrows</color>");
    EXPECT_TRUE(basic.enabled->activeSelf());
    EXPECT_TRUE(basic.mark->activeSelf());
    // The figure in use shows its mark and hides the use button; an owned one that is not in use
    // does the reverse.
    EXPECT_FALSE(basic.useButton->activeSelf());
    EXPECT_TRUE(samurai.locked->activeSelf());
    EXPECT_FALSE(samurai.enabled->activeSelf());

    // Too poor: nothing changes but the coin label shakes and comes back to rest.
    Wallet::get().addCoins(1999);
    samurai.ctl->buyButtonClicked();
    EXPECT_TRUE(changes.empty());
    step(5);
    EXPECT_NE(coinLabel->transform()->localPosition(), (Vec3{300, 200, 0}));
    // 45 steps after the press the shake is over. The comparison is exact, so the label has to be
    // put back on its rest position, not just near it.
    step(40);
    EXPECT_EQ(coinLabel->transform()->localPosition(), (Vec3{300, 200, 0}));
    EXPECT_EQ(Wallet::get().coins(), 1999);

    Wallet::get().addCoins(1);
    samurai.ctl->buyButtonClicked();
    // Buying also activates: a single press pays 2000, stores the ownership and raises the event
    // once with ID 3.
    EXPECT_EQ(changes, std::vector<int>{3});
    EXPECT_EQ(Wallet::get().coins(), 0);
    EXPECT_TRUE(samurai.mark->activeSelf());
    // The basic card was not pressed; it has to react to the change made through another card.
    EXPECT_FALSE(basic.mark->activeSelf());
    EXPECT_TRUE(basic.useButton->activeSelf());

    basic.ctl->activeButtonClicked();
    EXPECT_EQ(changes, (std::vector<int>{3, 0}));
    EXPECT_TRUE(basic.mark->activeSelf());
    EXPECT_FALSE(samurai.mark->activeSelf());
    EXPECT_TRUE(warrior.locked->activeSelf()) << "unowned cards stay locked";
    EXPECT_EQ(FigureCatalogue::getCurrentActiveWeapon()->index, 0);
    // The handler holds a reference to the local vector, so it must leave the shared event before
    // the vector goes out of scope.
    ShopWeaponCard::weaponChanged().remove(token);
}

TEST_F(CatalogueTest, DisablingACardStopsItsShakeAtOnce) {
    GameObject* coinLabel = GameObject::createRect("CoinLabel");
    Card elf(5, coinLabel);
    step();
    // The price is 10000 and no coins were added, so the press is refused and starts the shake.
    elf.ctl->buyButtonClicked();
    step(3);
    EXPECT_NE(coinLabel->transform()->localPosition(), Vec3{});
    elf.root->setActive(false);
    // No step runs between disabling and this check: the label has to be restored within setActive
    // itself, as a disabled card could not finish the shake later.
    EXPECT_EQ(coinLabel->transform()->localPosition(), Vec3{});
}

} // namespace
