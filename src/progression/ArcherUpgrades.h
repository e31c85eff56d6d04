#pragma once
#include <string>
#include <vector>

#include "platform/core/EngineSystem.h"
#include "platform/events/Event.h"

namespace game {

enum class UnlockResult { Unlocked, AlreadyOwned, ShortCoins, ShortRubies, NeedsVideos, NotForSale };
enum class UpgradeResult { Upgraded, NotOwned, AtTop, LevelTooLow, ShortCoins };

// Buying and growing archers: what the archer panel's buttons, the summon offer and the demo
// bot all go through, so a price is paid in one place.
class ArcherUpgrades : public EngineSystem {
public:
    // The archer unlocked by rewarded videos instead of a price.
    static constexpr int videoArcher = 2;
    // The archer whose unlock comes from another feature; the panel sells it to no one.
    static constexpr int conditionArcher = 4;
    // Player archers with a card in the panel: 0..9.
    static constexpr int cardCount = 10;

    static ArcherUpgrades& get();
    // Raised with the archer ID after an unlock and after an upgrade, for the achievement and
    // mission lists to count.
    Event<int> unlocked, upgraded;

    static bool owned(int id);
    // Pays the card's price (rubies or coins), or for the video archer checks the videos
    // watched, then adds the ID to "weaponunlock". A rental of that archer ends with it.
    static UnlockResult unlock(int id);
    // Pays the next level's coins and stores the level; the player level gates each step.
    static UpgradeResult upgrade(int id);
    // What the upgrade button would answer now, without paying.
    static UpgradeResult canUpgrade(int id);
    // An owned or rented archer becomes the one played ("WP.a" and "ChangePlayer"); a locked
    // one changes nothing stored. True when it became the played one.
    static bool select(int id);

    // The bar tier of a stat: 1 up to 20, 2 up to 60, 3 above.
    static int tier(float value);
};

// The backgrounds behind the menu and the match: "BGUnlock" lists the unlocked ones and
// "ChoosingBG" is the one shown.
class Backgrounds {
public:
    static constexpr const char* unlockKey = "BGUnlock";
    static constexpr const char* chosenKey = "ChoosingBG";
    static std::vector<int> unlockedIds();
    static bool unlocked(int id);
    // Appends once; a bad ID (outside 0..count-1) is refused with a log line.
    static void unlock(int id);
    // The equipped ID; a stored value outside the known backgrounds reads as 0.
    static int chosen();
    static void equip(int id);
};

} // namespace game
