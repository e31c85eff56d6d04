/*
 * Spawns copies of random items above an area and brings them to rest on a floor line. The timed
 * loop and dropRandom both end in the drop that takes an item, which decides whether a pickup may
 * come and places it; update then watches the children and settles those that have landed. The
 * playing flag, switched by stopAll and enableAll, holds the timed loop without ending it.
 */
#include "opponents/PickupDropper.h"

#include <algorithm>

#include "combat/MatchState.h"
#include "platform/core/EngineStatics.h"
#include "platform/core/GameObject.h"
#include "platform/core/RectTransform.h"
#include "platform/core/Transform.h"
#include "platform/core/Scene.h"
#include "platform/log/Log.h"
#include "platform/math/Random.h"
#include "platform/physics/Rigidbody2D.h"

namespace game {

// Built objects get their fields after they wake: the first enable waits for start.
void PickupDropper::start() {
    started_ = true;
    onEnable();
}

void PickupDropper::onEnable() {
    if (!started_ || delayFirst < 0) return;
    // Each enable counts again from delayFirst; the old routine is stopped so that two loops never
    // drop side by side.
    stopRoutine(timer_);
    timer_ = startRoutine(drop(delayFirst));
}

Routine PickupDropper::drop(float delay) {
    while (true) {
        co_await WaitWhile([this] { return !playing; });
        co_await WaitForSeconds(delay);
        // Checked again because stopAll may have come during the delay; the drop then waits for
        // enableAll.
        co_await WaitWhile([this] { return !playing; });
        drop(randomItem());
        // delayFirst counts once. Later waits come from the range, even when the drop was refused.
        delay = getDelay();
    }
}

float PickupDropper::getDelay() const { return Random::global().range(delayRangeMin, delayRangeMax); }

GameObject* PickupDropper::randomItem() const {
    std::vector<GameObject*> live;
    for (auto& r : items)
        if (r) live.push_back(r.get());
    if (live.empty()) return nullptr;
    return live[size_t(Random::global().range(0, int(live.size())))];
}

void PickupDropper::dropRandom() {
    if (gameObject()->activeInHierarchy()) drop(randomItem());
}

GameObject* PickupDropper::drop(GameObject* item) {
    if (!item) return nullptr;
    // In a match scene a pickup comes only while the match runs.
    if (MatchState::current().playerSide() && !MatchState::current().scoring) return nullptr;
    RectTransform* area = gameObject()->rectTransform();
    GameObject* copy = instantiate(item, gameObject(), false);
    copy->transform()->setLocalRotation(Quat::identity());
    copy->setActive(true);
    if (!area) return copy;
    Rect a = area->rect();
    Vec2 half{0, 0};
    if (RectTransform* rt = copy->rectTransform()) half = rt->rect().size() * 0.5f;
    // Keeps half the item's width inside each side: an area from -300 to 300 and an item 80 wide
    // give -260 to 260. An item as wide as the area or wider goes to the middle.
    float lo = a.x + half.x, hi = a.x + a.width - half.x;
    float x = lo < hi ? Random::global().range(lo, hi) : a.center().x;
    copy->transform()->setLocalPosition({x, a.y + a.height + half.y, 0});
    return copy;
}

void PickupDropper::update() {
    // Pickups come to rest on the floor line instead of falling through the field.
    Transform* f = floor.get();
    if (!f) return;
    float floorY = f->position().y;
    for (GameObject* g : gameObject()->children()) {
        Rigidbody2D* rb = g->getComponent<Rigidbody2D>();
        if (!rb || !rb->simulated()) continue;
        float bottom = g->transform()->position().y;
        // The scale turns the local half height into world units to match floorY; abs keeps the
        // result below the centre for a flipped item.
        if (RectTransform* rt = g->rectTransform()) bottom -= rt->rect().height * 0.5f * std::abs(rt->lossyScale().y);
        // At rest it stays in the world (kinematic, not switched off) so arrows still reach it.
        if (bottom <= floorY && rb->bodyType() != RigidbodyType2D::Kinematic) {
            rb->setBodyType(RigidbodyType2D::Kinematic);
            rb->setVelocity({0, 0});
            rb->setAngularVelocity(0);
        }
    }
}

// Pickups in mid-air freeze too. update skips bodies that are not simulated, so they settle only
// after enableAll.
void PickupDropper::stopAll() {
    playing = false;
    for (Rigidbody2D* rb : gameObject()->getComponentsInChildren<Rigidbody2D>(true)) rb->setSimulated(false);
}

void PickupDropper::enableAll() {
    for (Rigidbody2D* rb : gameObject()->getComponentsInChildren<Rigidbody2D>(true)) rb->setSimulated(true);
    playing = true;
}

} // namespace game
