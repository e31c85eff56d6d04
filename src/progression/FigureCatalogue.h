#pragma once
#include <array>
#include <functional>
#include <string>
#include <string_view>

namespace game {

// The fixed catalogue of every figure template: the weapon ID is the position here. 0-9 and
// 26-30 are the player's archers, 10-12 the regular enemies, 13-25 the bosses.
class FigureCatalogue {
public:
    static inline const std::string weaponActiveKey = "WP.a";
    static inline const std::string weaponTakeOwnKey = "WP.t";
    static constexpr int count = 31;

    struct CatalogueEntry {
        std::string resourceName;
        std::string name; // display name, in the device language when the catalogue was built
        std::string delayDescribe;
        std::string superDamageDescribe;
        int index = 0;
        int price = 0;
        float damage = 0; // fill of the shop card's damage bar only

        bool isActive() const;
        void setActive() const;
        bool isTakeOwn() const;
        std::string ownKey() const { return weaponTakeOwnKey + resourceName; }
        // free: grant. Otherwise pays price in coins, or returns false and changes nothing.
        bool buy(bool free) const;
    };

    static const std::array<CatalogueEntry, count>& weapons();
    // The entry for an ID, or nullptr (with a log line) outside 0..30.
    static const CatalogueEntry* get(int id);
    // The ID of a template name, or -1.
    static int findByResourceName(std::string_view resourceName);
    // The active entry, or nullptr when the stored "WP.a" is not a valid ID.
    static const CatalogueEntry* getCurrentActiveWeapon();
    // What the match builds: the active entry, or entry 0 when the stored ID is bad (logged;
    // the stored value is left for the player's next valid choice to overwrite).
    static const CatalogueEntry& activeOrDefault();
    // Rebuilds the names from the current texts (tests switch the device language).
    static void rebuild();

    // Where display texts come from, by text identifier: the game hands in its language table
    // at start-up; a catalogue already built takes the new texts at once. Without one, the
    // identifiers stand in for the texts (logged).
    using TextLookup = std::function<std::string(std::string_view id)>;
    static void setTextLookup(TextLookup lookup);
};

} // namespace game
