#pragma once
#include <cstdint>
#include <vector>

#include "platform/core/Component.h"
#include "platform/events/Event.h"

namespace game {

// The back key goes to one listener only: the switched-on detector with the highest
// invokeOrder, the latest switched on among equals.
class EscapeDetector : public Component {
    GAME_COMPONENT(EscapeDetector)
public:
    Event<> onEscape;
    int invokeOrder = 0;

    static inline std::vector<EscapeDetector*> escapers;

    void onEnable() override;
    void onDisable() override;
    void onDestroy() override;
    void update() override;

private:
    // The frame whose back key press was already handed out.
    static inline uint64_t handledFrame_ = UINT64_MAX;
};

} // namespace game
