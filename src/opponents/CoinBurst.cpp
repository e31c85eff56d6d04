/*
 * Carries a group of coins from one marker to another while its children slide together towards
 * the group's centre. One tween moves the group and one per child closes the gaps, both ignoring
 * the time scale.
 */
#include "opponents/CoinBurst.h"

#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/math/Mathf.h"
#include "platform/tween/Tween.h"

namespace game {

void CoinBurst::flyTo(Transform* coinsTransform, Transform* moveFrom, Transform* moveTo,
                                                     float, float childDuration, float parentDuration,
                                                     bool destroyOnComplete) {
    if (!coinsTransform || !moveFrom || !moveTo) return;
    // The tween outlives this call, so each step tests these references again.
    Ref<Transform> coins = coinsTransform, from = moveFrom, to = moveTo;
    GameObject* go = coinsTransform->gameObject();
    Tweens::value(0.f, 1.f, parentDuration, [coins, from, to](float v) {
        if (!coins || !from || !to) return;
        // Both markers are read anew at each step, so the flight follows them if they move.
        coins->setPosition(Vec3::lerp(from->position(), to->position(), mathf::clamp01(v)));
    })
        .setIgnoreTimeScale()
        .setTarget(go)
        .onComplete([coins, destroyOnComplete] {
            if (destroyOnComplete && coins) destroy(coins->gameObject());
        });
    go->setActive(true);
    for (GameObject* child : go->children()) {
        Ref<Transform> c = child->transform();
        Vec3 p = child->transform()->localPosition();
        Tweens::value(0.f, 1.f, childDuration, [c, p](float v) {
            // A child starting at local (40, 0, 0) is at (20, 0, 0) halfway through childDuration.
            if (c) c->setLocalPosition(Vec3::lerp(p, {0, 0, 0}, mathf::clamp01(v)));
        })
            .setIgnoreTimeScale()
            .setTarget(child);
    }
    gameObject()->setActive(true);
    if (destroyOnComplete) destroy(go, parentDuration);
}

} // namespace game
