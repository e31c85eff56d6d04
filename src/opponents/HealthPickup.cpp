#include "opponents/HealthPickup.h"

#include <algorithm>

#include "combat/HealthController.h"
#include "combat/StickmanArcherCharacter.h"
#include "platform/core/GameObject.h"
#include "platform/physics/Collider2D.h"

namespace game {

bool HealthPickup::accepts(Collider2D* coll) const {
    if (!coll) return false;
    if (affectTags.empty()) return true;
    const std::string& tag = coll->gameObject()->tag();
    return std::find(affectTags.begin(), affectTags.end(), tag) != affectTags.end();
}

bool HealthPickup::apply(StickmanArcherCharacter* taker) {
    if (!taker) return false;
    HealthController* h = taker->health.get();
    // A full character keeps its health as it is.
    return h && taker->addHealth(h->maximumHealth);
}

bool HealthPickup::onHealthItemCollide(StickmanArcherCharacter* who, Collider2D* coll) {
    if (!who || !accepts(coll)) return false;
    if (!take(who)) return apply(who); // a second taker in the same frame still heals
    return true;
}

} // namespace game
