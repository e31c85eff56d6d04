/*
 * Keeps the list of unlocked archers as one dash-joined string and registers the live
 * CardSelection with the engine. The list functions are static and parse the stored string on each
 * call, so they work without a live component.
 */
#include "progression/CardSelection.h"

#include <algorithm>
#include <charconv>
#include <string_view>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/log/Log.h"
#include "platform/storage/PreferenceStore.h"
#include "progression/Counters.h"
#include "progression/FigureCatalogue.h"
#include "progression/Missions.h"

namespace game {

CardSelection* CardSelection::instance() { return instanceOf<CardSelection>(); }

// The newest one wins: a reloaded scene's holder replaces the one that survived.
void CardSelection::awake() {
    if (CardSelection* old = instance(); old && old != this) destroy(old);
    Engine::current().instances().set(this);
}

void CardSelection::onDestroy() {
    // With no current engine there is no registry left to release from.
    if (Engine* e = Engine::currentOrNull()) e->instances().release(this);
}

std::vector<int> CardSelection::unlockedIds() {
    // A save without the key reads as "0", so archer 0 is owned from the start.
    const std::string stored = Prefs::getString(unlockKey, "0");
    std::vector<int> out;
    int bad = 0;
    std::string_view rest(stored);
    while (true) {
        const size_t dash = rest.find('-');
        std::string_view piece = rest.substr(0, dash);
        int id = 0;
        auto [end, ec] = std::from_chars(piece.data(), piece.data() + piece.size(), id);
        // For "0-4x-7" the result is 0 and 7: parsing "4x" stops before its end, which counts as a
        // bad piece. Bad pieces are tallied and logged once for the whole list.
        if (ec == std::errc() && end == piece.data() + piece.size() && id >= 0 && id < FigureCatalogue::count)
            out.push_back(id);
        else
            ++bad;
        if (dash == std::string_view::npos) break;
        rest.remove_prefix(dash + 1);
    }
    if (bad > 0)
        Log::error("Unlock list \"{}\" has {} piece(s) that are not archer IDs; they are ignored", stored,
                   bad);
    return out;
}

void CardSelection::addUnlocked(int id) {
    if (id < 0 || id >= FigureCatalogue::count) {
        Log::error("Refusing to unlock archer {}: not a catalogue ID", id);
        return;
    }
    auto ids = unlockedIds();
    // Returning here also keeps the achievement below from counting the same archer twice.
    if (std::find(ids.begin(), ids.end(), id) != ids.end()) return;
    ids.push_back(id);
    Prefs::setString(unlockKey, joinIds(ids));
    Prefs::save();
    Counters::raise(Counter::AchievementArchersOwned);
}

void CardSelection::ResetDataDailyMission() { DailyMissions::reset(); }

// The reverse of unlockedIds: 0, 3, 7 becomes "0-3-7". IDs must not be negative, since a minus
// sign would read back as a separator.
std::string CardSelection::joinIds(const std::vector<int>& ids) {
    std::string s;
    for (size_t i = 0; i < ids.size(); ++i) {
        if (i) s += '-';
        s += std::to_string(ids[i]);
    }
    return s;
}

} // namespace game
