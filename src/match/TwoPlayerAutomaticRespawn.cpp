/*
 * Puts one duel figure on the field for each template and replaces it after its death. At the
 * start it builds the list of owned archers and sends each template through a routine that copies
 * it, names its archer, places it, hooks its events and activates it. The copy's death event
 * starts the same routine again after a delay, so the cycle keeps itself going. A counter per
 * player picks the next archer, and a parallel list remembers the latest copy. Duel stats are
 * applied one frame after activation.
 */
#include "match/TwoPlayerAutomaticRespawn.h"

#include <algorithm>
#include <utility>

#include "combat/DragConsoleController.h"
#include "combat/FigureHolder.h"
#include "combat/HealthController.h"
#include "combat/StickmanArcherCharacter.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/RectTransform.h"
#include "platform/log/Log.h"
#include "platform/math/Random.h"
#include "progression/FigureCatalogue.h"
#include "util/GameLayers.h"

namespace game {

// Filters a fixed order by ownership, so the order of the result is the duel's and not the
// catalogue's: a player owning 0, 1 and 2 gets {0, 2, 1}.
std::vector<int> TwoPlayerAutomaticRespawn::duelArcherList() {
    static constexpr int order[] = {0, 4, 2, 1, 5, 3, 6, 7, 8, 9};
    std::vector<int> list;
    for (int id : order)
        if (const auto* w = FigureCatalogue::get(id); w && w->isTakeOwn()) list.push_back(id);
    if (list.empty()) list.push_back(0); // entry 0 is always owned; kept so the modulo holds
    return list;
}

// Works on the box around the area's corners and the figure's scaled size; the absolute scale
// keeps a mirrored figure's size positive. The sides are inset by half a width each, while the top
// gives up the full height because the result is the bottom edge. For an area of 100 by 300 from
// the origin and a figure of 40 by 100, x falls in 20 to 80 and y in 0 to 200.
Vec2 TwoPlayerAutomaticRespawn::getRandomPosition(RectTransform* area, RectTransform* archer, Random& random) {
    Vec2 c[4];
    area->worldCorners(c);
    Vec2 lo = c[0], hi = c[0];
    for (Vec2 p : c) {
        lo = {std::min(lo.x, p.x), std::min(lo.y, p.y)};
        hi = {std::max(hi.x, p.x), std::max(hi.y, p.y)};
    }
    Vec3 s = archer->lossyScale();
    Vec2 h{archer->rect().width * 0.5f * std::abs(s.x), archer->rect().height * 0.5f * std::abs(s.y)};
    // An area narrower or lower than the figure gives its middle, not a point outside.
    float xa = lo.x + h.x, xb = hi.x - h.x;
    if (xa > xb) xa = xb = (lo.x + hi.x) / 2;
    // With an area lower than the figure both bounds become the area's bottom edge, so the feet
    // stay on it and the head reaches out above.
    float ya = lo.y, yb = std::max(lo.y, hi.y - 2 * h.y);
    return {random.range(xa, xb), random.range(ya, yb)};
}

void TwoPlayerAutomaticRespawn::start() {
    // Children are collected only when no templates were assigned beforehand. Their order gives
    // the player index.
    if (childs.empty())
        for (size_t i = 0; i < gameObject()->childCount(); ++i) childs.push_back(gameObject()->child(i));
    std::vector<int> list = duelArcherList();
    stickmanResourcesName.clear();
    for (int id : list) stickmanResourcesName.push_back(FigureCatalogue::get(id)->resourceName);
    const int active = FigureCatalogue::activeOrDefault().index;
    auto at = std::find(list.begin(), list.end(), active);
    // The first figures use the active archer; one outside the duel list falls back to the first
    // entry. Both players start from the same position and then advance separately, one entry per
    // placing.
    const int s = at == list.end() ? 0 : int(at - list.begin());
    stickmanTypes.assign(childs.size(), s);
    copies_.assign(childs.size(), {});
    for (size_t i = 0; i < childs.size(); ++i) startRoutine(respawnDelay(int(i), 0, false));
}

void TwoPlayerAutomaticRespawn::respawn(int childID, float delay, bool addShield) {
    startRoutine(respawnDelay(childID, delay, addShield));
}

GameObject* TwoPlayerAutomaticRespawn::currentCopy(int childID) const {
    if (childID < 0 || size_t(childID) >= copies_.size()) return nullptr;
    return copies_[size_t(childID)].get();
}

// Looks through inactive children too, and returns null for a figure that has not been created yet
// or is no longer alive, so callers have to check on each use.
StickmanArcherCharacter* TwoPlayerAutomaticRespawn::current(int childID) const {
    GameObject* copy = currentCopy(childID);
    FigureHolder* holder = copy ? copy->getComponentInChildren<FigureHolder>(true) : nullptr;
    StickmanArcherCharacter* c = holder ? holder->stickman.get() : nullptr;
    return c && c->alive() ? c : nullptr;
}

Routine TwoPlayerAutomaticRespawn::respawnDelay(int childID, float delay, bool addShield) {
    if (delay > 0) co_await WaitForSeconds(delay);
    const size_t id = size_t(childID);
    GameObject* tpl = id < childs.size() ? childs[id].get() : nullptr;
    if (!tpl || stickmanResourcesName.empty()) {
        Log::error("The duel has no template for player {}", childID);
        co_return;
    }
    GameObject* copy = instantiate(tpl, gameObject(), false);
    // The copy stays off until its archer, position and event hooks are set, so its components
    // start with them in place.
    copy->setActive(false);
    FigureHolder* holder = copy->getComponentInChildren<FigureHolder>(true);
    DragConsoleController* console = copy->getComponentInChildren<DragConsoleController>(true);
    if (!holder || !console) {
        Log::error("The duel's player template {} lacks its figure or its aiming surface", tpl->name());
        destroy(copy);
        co_return;
    }
    const int n = int(stickmanResourcesName.size());
    // The double modulo keeps the index in range for negative values as well: with n = 3, 4 gives
    // 1 and -1 gives 2. The counter then moves on, so the next placing takes the following archer.
    holder->figureName = stickmanResourcesName[size_t(((stickmanTypes[id] % n) + n) % n)];
    stickmanTypes[id] += 1;
    if (GameObject* area = copy->find("GenerateArea"); area && area->rectTransform() && holder->gameObject()->rectTransform()) {
        RectTransform* rig = holder->gameObject()->rectTransform();
        Vec2 p = getRandomPosition(area->rectTransform(), rig, Engine::current().random());
        // The point is the figure's bottom edge; the holder stands on its pivot.
        float below = rig->rect().height * rig->pivot().y * std::abs(rig->lossyScale().y);
        // Lifts the pivot above the chosen bottom edge: a rect 200 high with pivot 0.5 and scale 1
        // stands 100 higher. Depth is kept.
        rig->setPosition({p.x, p.y + below, rig->position().z});
    }
    if (addShield) {
        Ref<FigureHolder> h = holder;
        float shieldTime = respawnShieldTime;
        // The character is reached through the holder once that reports it is initialised, so the
        // hook has to be added before the copy is activated. The reference is checked in case the
        // holder has gone by then.
        holder->onInitialized.add([h, shieldTime] {
            if (StickmanArcherCharacter* c = h ? h->stickman.get() : nullptr) c->addShield(true, shieldTime);
        });
    }
    Ref<TwoPlayerAutomaticRespawn> self = this;
    Ref<GameObject> copyRef = copy;
    // The replacement is due after 2 s and the fallen copy goes after 3 s, so the two overlap for
    // about a second; currentCopy already gives the new one then. The hook holds references, not
    // raw pointers, because either object may be destroyed first.
    console->onDie.add([self, copyRef, childID] {
        TwoPlayerAutomaticRespawn* r = self.get();
        if (!r) return;
        r->respawn(childID, 2, true);
        if (GameObject* dead = copyRef.get()) destroy(dead, 3);
        r->onPlayerDown.raise(childID);
    });
    copies_[id] = copy;
    copy->setActive(true);
    // The fighters read their side off their layer when they start: let them start first.
    co_await NextFrame{};
    applyDuelStats(copy);
    startRoutine(setLayer(copy, GameLayers::StuckArrow, 0.5f));
}

void TwoPlayerAutomaticRespawn::applyDuelStats(GameObject* copy) {
    FigureHolder* holder = copy ? copy->getComponentInChildren<FigureHolder>(true) : nullptr;
    StickmanArcherCharacter* c = holder ? holder->stickman.get() : nullptr;
    if (!c) return;
    c->shotDamage = damage;
    if (HealthController* h = c->health.get()) {
        h->maximumHealth = h->currentHealth = health;
        h->updateUI();
    }
}

// Remembers the layer of each object in the tree, since they may differ, and gives each its own
// back after the wait. Objects destroyed meanwhile are skipped, and those added during the wait
// are not touched.
Routine TwoPlayerAutomaticRespawn::setLayer(Ref<GameObject> obj, int layer, float time) {
    GameObject* root = obj.get();
    if (!root) co_return;
    std::vector<std::pair<Ref<GameObject>, int>> was;
    was.emplace_back(root, root->layer());
    for (GameObject* g : root->descendantsBreadthFirst(true)) was.emplace_back(g, g->layer());
    for (auto& [g, l] : was) g->setLayer(layer);
    co_await WaitForSeconds(time);
    for (auto& [g, l] : was)
        if (GameObject* go = g.get()) go->setLayer(l);
}

} // namespace game
