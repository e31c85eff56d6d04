#pragma once
#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace game {

class RewardPopup;

// The short notice after the boss chest: pays on a tap, or by itself after two seconds.
class BossChestNotice : public Component {
    GAME_COMPONENT(BossChestNotice)
public:
    Ref<RewardPopup> chestPopup;
    bool dismissed = false; // already dismissed

    void dismissChestNotice();
    void start() override;

private:
    Routine autoDismiss();
};

} // namespace game
