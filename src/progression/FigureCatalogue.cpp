/*
 * Turns a constant table of figures into entries with display texts, and keeps which figure is
 * active and which are owned in the preference store. The catalogue is built on first use by
 * weapons and lives in the current engine's state. Lookups return pointers or references into that
 * one array, so later text changes are copied into it rather than replacing it. An entry itself
 * holds no ownership or active flag: its methods read and write the store each time, which is why
 * they can be const.
 */
#include "progression/FigureCatalogue.h"

#include <memory>

#include "platform/core/Engine.h"
#include "platform/log/Log.h"
#include "platform/storage/PreferenceStore.h"
#include "progression/Wallet.h"

namespace game {

namespace {

using Catalogue = std::array<FigureCatalogue::CatalogueEntry, FigureCatalogue::count>;

// Raw data for one entry. nameId is a text identifier that build looks up, while delay is display
// text copied over unchanged.
struct Row {
    const char* resourceName;
    const char* nameId;
    int price;
    float damage;
    const char* delay;
    // 0: D, 1: "x2 " D, 2: "x3 " D, 3: x3 cyan N, 4: x2 cyan D
    int power;
};

// A row's position is the ID saved under "WP.a" and its resourceName is part of the saved
// ownership key, so reordering or renaming rows changes what existing saves mean. Rows and count
// must grow together: a missing row would be filled with null strings, which build cannot copy.
constexpr Row rows[FigureCatalogue::count] = {
    {"StickmanBasic", "ShopWeaponArcherBasicName", 1000, 0.2f, "0", 0},
    {"StickmanFlyboy", "ShopWeaponArcherFlyboyName", 5000, 0.6f, "0", 1},
    {"StickmanHaweye", "ShopWeaponArcherHaweyeName", 4000, 0.4f, "0", 2},
    {"StickmanSamurai", "ShopWeaponArcherSamuraiName", 2000, 0.2f, "0", 3},
    {"StickmanWarrior", "ShopWeaponArcherWarriorName", 3000, 0.3f, "0", 4},
    {"StickmanElf", "ShopWeaponArcherElfName", 10000, 1.0f, "0", 4},
    {"StickmanSparta", "ShopWeaponArcherSpartaName", 8000, 0.4f, "0", 3},
    {"StickmanHellboy", "ShopWeaponArcherHellboyName", 9000, 0.7f, "0", 4},
    {"StickmanGladiator", "ShopWeaponArcherGladiatorName", 2500, 0.3f, "0", 4},
    {"StickmanSamurai2", "ShopWeaponArcherSamurai2Name", 8000, 0.6f, "0", 4},
    {"EnemyBasic", "ShopWeaponEnemyBasicName", 1000, 0.2f, "0.2s", 0},
    {"EnemyBoom", "ShopWeaponEnemyBoomName", 1000, 0.2f, "0.2s", 0},
    {"EnemyShield", "ShopWeaponEnemyShieldName", 1000, 0.2f, "0.2s", 0},
    {"Boss1", "ShopWeaponBoss1Name", 1000, 0.2f, "0.2s", 0},
    {"BossHaweye", "ShopWeaponBossHaweyeName", 1000, 0.2f, "0.2s", 0},
    {"BossFlyboy", "ShopWeaponBossFlyboyName", 1000, 0.2f, "0.2s", 0},
    {"BossElf", "ShopWeaponBossElfName", 1000, 0.2f, "0.2s", 0},
    {"BossGladiator", "ShopWeaponBossGladiatorName", 1000, 0.2f, "0.2s", 0},
    {"BossSparta", "ShopWeaponBossSpartaName", 1000, 0.2f, "0.2s", 0},
    {"BossWarrior", "ShopWeaponBossWarriorName", 1000, 0.2f, "0.2s", 0},
    {"BossSamurai2", "ShopWeaponBossSamurai2Name", 1000, 0.2f, "0.2s", 0},
    {"BossHellboy", "ShopWeaponBossHellboyName", 1000, 0.2f, "0.2s", 0},
    {"BossSamurai", "ShopWeaponBossSamuraiName", 1000, 0.2f, "0.2s", 0},
    {"BossAnubis", "ShopWeaponBossAnubisName", 1000, 0.2f, "0.2s", 0},
    {"BossRA", "ShopWeaponBossRAName", 1000, 0.2f, "0.2s", 0},
    {"BossSkeletonKing", "ShopWeaponBossSkeletonKingName", 1000, 0.2f, "0.2s", 0},
    {"StickmanSwag", "ShopWeaponArcherSwagName", 8000, 0.6f, "0", 4},
    {"StickmanGreenBoy", "ShopWeaponArcherGreenBoyName", 8000, 0.6f, "0", 4},
    // These three identifiers were shipped without the "Name" ending; the language files match.
    {"StickmanRedBoy", "ShopWeaponArcherRedBoy", 8000, 0.6f, "0", 4},
    {"StickmanFireMan", "ShopWeaponArcherFireMan", 8000, 0.6f, "0", 4},
    {"StickmanIceMan", "ShopWeaponArcherIceMan", 8000, 0.6f, "0", 4},
};

// The catalogue and its text source belong to one engine: the game hands its language table
// to each engine it starts, and the next engine (the next test) builds its own catalogue.
struct CatalogueState : EngineSystem {
    // Empty until setTextLookup is called.
    FigureCatalogue::TextLookup textLookup;
    // Null until the first call to weapons or rebuild that needs it.
    std::unique_ptr<Catalogue> catalogue;
};

CatalogueState& state() { return Engine::current().system<CatalogueState>(); }

FigureCatalogue::TextLookup& textLookup() { return state().textLookup; }

// Fills a separate array and leaves the stored one untouched, so rebuild can copy a finished
// result over it. It must not call weapons, which calls build while the catalogue is still null.
std::unique_ptr<Catalogue> build() {
    auto c = std::make_unique<Catalogue>();
    const auto& lookup = textLookup();
    if (!lookup) Log::warning("The archer catalogue has no text source; its names are text identifiers");
    // Without a source the identifier itself becomes the text, so entries never depend on the
    // table being there.
    auto text = [&](const char* id) { return lookup ? lookup(id) : std::string(id); };
    const std::string D = text("ShopWeaponPropertyPowerTypeDamage");
    const std::string N = text("ShopWeaponPropertyPowerTypeNumber");
    for (int i = 0; i < FigureCatalogue::count; ++i) {
        const Row& r = rows[i];
        auto& w = (*c)[static_cast<size_t>(i)];
        w.resourceName = r.resourceName;
        w.name = text(r.nameId);
        w.delayDescribe = r.delay;
        switch (r.power) {
        case 0:
            w.superDamageDescribe = D;
            break;
        case 1:
            w.superDamageDescribe = "x2 " + D;
            break;
        case 2:
            w.superDamageDescribe = "x3 " + D;
            break;
        case 3:
            w.superDamageDescribe = "x3 <color=#73d0de>" + N + "</color>";
            break;
        // Covers power 4, the only other value the rows use.
        default:
            w.superDamageDescribe = "x2 <color=#73d0de>" + D + "</color>";
            break;
        }
        // Equal to the array position, so an entry reached by pointer still knows its ID for
        // isActive and setActive.
        w.index = i;
        w.price = r.price;
        w.damage = r.damage;
    }
    return c;
}

std::unique_ptr<Catalogue>& catalogue() { return state().catalogue; }

} // namespace

const std::array<FigureCatalogue::CatalogueEntry, FigureCatalogue::count>& FigureCatalogue::weapons() {
    auto& c = catalogue();
    if (!c) c = build();
    return *c;
}

// In place: cards keep pointers to their entries.
void FigureCatalogue::rebuild() {
    // With no catalogue yet, nobody can hold a pointer into it, so the new array is simply kept.
    auto& c = catalogue();
    if (c)
        *c = *build();
    else
        c = build();
}

// The new source is stored first because rebuild reads it. When nothing is built yet, the work
// waits for the first use and the texts are looked up only once.
void FigureCatalogue::setTextLookup(TextLookup lookup) {
    textLookup() = std::move(lookup);
    if (catalogue()) rebuild();
}

// Passing on the -1 of a failed findByResourceName is handled here: it logs and gives nullptr.
const FigureCatalogue::CatalogueEntry* FigureCatalogue::get(int id) {
    if (id < 0 || id >= count) {
        Log::error("Weapon ID {} is outside the catalogue (0..{})", id, count - 1);
        return nullptr;
    }
    return &weapons()[static_cast<size_t>(id)];
}

// Exact, case-sensitive match, scanned in ID order.
int FigureCatalogue::findByResourceName(std::string_view resourceName) {
    for (const auto& w : weapons())
        if (w.resourceName == resourceName) return w.index;
    return -1;
}

// The stored ID is the position, so no need to ask every entry whether it is the active one.
const FigureCatalogue::CatalogueEntry* FigureCatalogue::getCurrentActiveWeapon() {
    // A player who has never chosen reads as ID 0. A bad ID gives nullptr without a log line;
    // activeOrDefault does the logging.
    const int id = Prefs::getInt(weaponActiveKey, 0);
    return id >= 0 && id < count ? &weapons()[static_cast<size_t>(id)] : nullptr;
}

const FigureCatalogue::CatalogueEntry& FigureCatalogue::activeOrDefault() {
    if (const auto* w = getCurrentActiveWeapon()) return *w;
    Log::error("Stored active weapon {} is not a catalogue ID; using {}", Prefs::getInt(weaponActiveKey, 0),
               weapons()[0].resourceName);
    return weapons()[0];
}

// With a damaged stored ID such as 40 no entry reports itself active, even though activeOrDefault
// hands out entry 0.
bool FigureCatalogue::CatalogueEntry::isActive() const { return Prefs::getInt(weaponActiveKey, 0) == index; }

// Ownership is not checked, which lets HeroRental activate an archer the player has not bought.
void FigureCatalogue::CatalogueEntry::setActive() const {
    Prefs::setInt(weaponActiveKey, index);
    Prefs::save();
}

// Entry 0 is the starter and counts as owned with nothing stored.
bool FigureCatalogue::CatalogueEntry::isTakeOwn() const {
    return index == 0 || Prefs::getInt(ownKey(), 0) == 1;
}

// Ownership is not checked here either, so a paid call on an owned entry charges again; ask
// isTakeOwn first.
bool FigureCatalogue::CatalogueEntry::buy(bool free) const {
    if (!free) {
        // Having exactly the price is enough: 5000 coins buy a 5000 entry and leave 0. This test
        // comes before any write, so a refusal changes nothing.
        if (Wallet::get().coins() < price) return false;
        Prefs::setInt(ownKey(), 1);
        Wallet::get().addCoins(-price); // saves both writes
        return true;
    }
    Prefs::setInt(ownKey(), 1);
    // No wallet call follows a grant, so it has to save for itself.
    Prefs::save();
    return true;
}

} // namespace game
