#pragma once
#include <cstdint>
#include <vector>

#include "platform/core/Component.h"
#include "platform/events/Event.h"

namespace game {

// The back key goes to one listener only: the switched-on detector with the highest
// invokeOrder, the latest switched on among equals. It rides on the engine's back-key route,
// so it shares one press with every other back handler and none left means quit.
class EscapeDetector : public Component {
    GAME_COMPONENT(EscapeDetector)
public:
    Event<> onEscape;
    int invokeOrder = 0;

    static inline std::vector<EscapeDetector*> escapers;

    void onEnable() override;
    void onDisable() override;
    void onDestroy() override;

private:
    uint64_t token_ = 0; // its place on the route while switched on
};

} // namespace game
