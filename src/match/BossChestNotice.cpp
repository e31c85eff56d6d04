#include "match/BossChestNotice.h"

#include "match/RewardPopup.h"
#include "platform/core/GameObject.h"

namespace game {

void BossChestNotice::start() { startRoutine(autoDismiss()); }

Routine BossChestNotice::autoDismiss() {
    co_await WaitForSeconds(2);
    if (!dismissed) dismissChestNotice();
    co_await WaitForSeconds(3);
    dismissed = false;
}

void BossChestNotice::dismissChestNotice() {
    dismissed = true;
    if (RewardPopup* p = chestPopup.get())
        p->dismissChestNotice();
    else
        gameObject()->setActive(false);
}

} // namespace game
