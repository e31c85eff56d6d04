/*
 * Lends the player one of archers 1 to 9 for a counted time. start stores the ID and the seconds,
 * tick takes one second off per call, and end marks the rental over; offerDue reads that same
 * stored state to time the next offer.
 */
#include "progression/HeroRental.h"

#include <algorithm>

#include <fmt/format.h>

#include "platform/storage/PreferenceStore.h"
#include "progression/CardSelection.h"
#include "progression/FigureCatalogue.h"
#include "progression/ShopPrices.h"

namespace game {

int HeroRental::rented() {
    const int id = Prefs::getInt(rentedKey, neverRented);
    // 0 and 100 mean none; anything outside the player archers is a damaged value, read as none.
    if (id <= 0 || id >= 10) return -1;
    return id;
}

void HeroRental::start(int id) {
    const FigureCatalogue::CatalogueEntry* entry = FigureCatalogue::get(id);
    if (!entry || id <= 0 || id >= 10) return;
    Prefs::setInt(rentedKey, id);
    Prefs::setInt(CardSelection::changePlayerKey, id);
    Prefs::setInt(secondsKey, ShopPrices::get().rentalSeconds);
    entry->setActive();
    Prefs::save();
}

int HeroRental::secondsLeft() { return rented() < 0 ? 0 : std::max(0, Prefs::getInt(secondsKey, 0)); }

bool HeroRental::tick() {
    if (rented() < 0) return false;
    const int left = Prefs::getInt(secondsKey, 0);
    // With 2 seconds left, two calls return true and the third ends the rental.
    if (left <= 0) {
        end(true);
        return false;
    }
    Prefs::setInt(secondsKey, left - 1);
    Prefs::save();
    return true;
}

void HeroRental::end(bool backToStarter) {
    Prefs::setInt(rentedKey, ended);
    Prefs::setInt(secondsKey, 0);
    // Without this the active figure stays as it is.
    if (backToStarter) {
        FigureCatalogue::weapons()[0].setActive();
        Prefs::setInt(CardSelection::changePlayerKey, 0);
    }
    Prefs::save();
}

std::string HeroRental::clock(int seconds) {
    if (seconds < 0) seconds = 0;
    // Minutes do not roll into hours: 605 gives "10:05" and 3600 gives "60:00".
    return fmt::format("{:02}:{:02}", seconds / 60, seconds % 60);
}

bool HeroRental::offerDue(int countedSeconds) {
    const int state = Prefs::getInt(rentedKey, neverRented);
    if (state == neverRented) return true;
    // A running rental stores an archer's ID, matches neither state and so gets no offer.
    return state == ended && countedSeconds >= ShopPrices::get().summonPaceSeconds;
}

} // namespace game
