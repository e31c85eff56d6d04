/*
 * Times a shield from start() to its end: one routine lowers the animator's "show" flag, another
 * destroys the object. Both are scheduled in start(), so duration must be set before it runs.
 */
#include "combat/ShieldController.h"

#include "combat/StickmanArcherCharacter.h"
#include "combat/StickmanArcherController.h"
#include "platform/anim/Animator.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"

namespace game {

void ShieldController::start() {
    if (!archer) archer = gameObject()->getComponentInParent<StickmanArcherCharacter>(true);
    if (StickmanArcherCharacter* c = archer.get())
        if (StickmanArcherController* a = c->archer.get())
            if (a->transform()->localScale().x < 0) {
                // Under a mirrored bow figure, both scale and offset flip on x.
                Vec3 s = transform()->localScale();
                Vec3 p = transform()->localPosition();
                transform()->setLocalScale({-s.x, s.y, s.z});
                transform()->setLocalPosition({-p.x, p.y, p.z});
            }
    // With duration 5 the hiding begins at 4 seconds and the object goes at 5.
    startRoutine(animHide(duration - 1));
    startRoutine(destroyLater(duration));
}

Routine ShieldController::animHide(float delay) {
    if (delay > 0) co_await WaitForSeconds(delay);
    if (Animator* a = gameObject()->getComponent<Animator>()) a->SetBool("show", false);
}

Routine ShieldController::destroyLater(float delay) {
    if (delay > 0) co_await WaitForSeconds(delay);
    destroy(gameObject());
}

} // namespace game
