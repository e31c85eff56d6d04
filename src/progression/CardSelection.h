#pragma once
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "progression/ArcherCard.h"

namespace game {

// Holds the card chosen last and the unlock list. The archer panel's controller and the
// mission and achievement lists join this class with their screens.
class CardSelection : public Component {
    GAME_COMPONENT(CardSelection)
public:
    // The live one of the running engine, or null.
    static CardSelection* instance();
    static constexpr const char* unlockKey = "weaponunlock";
    static constexpr const char* changePlayerKey = "ChangePlayer";

    Ref<ArcherCard> currentCard;

    void awake() override;
    void onDestroy() override;

    // "weaponunlock" as IDs in unlock order. Pieces that are not IDs are skipped with a log line.
    static std::vector<int> unlockedIds();
    // Appends an ID once and saves; an ID already there changes nothing.
    static void addUnlocked(int id);
    static std::string joinIds(const std::vector<int>& ids);
    // The new day's reset of the daily missions (see DailyMissions::reset).
    static void ResetDataDailyMission();
};

} // namespace game
