#pragma once
#include "platform/core/Component.h"

namespace game {

// A burst of coins (or rubies) flying from a marker to a counter, gathering as it goes. Runs on
// real time so a paused match still pays visibly.
class CoinBurst : public Component {
    GAME_COMPONENT(CoinBurst)
public:
    void flyTo(Transform* coinsTransform, Transform* moveFrom, Transform* moveTo, float childScale,
                                float childDuration, float parentDuration, bool destroyOnComplete);
};

} // namespace game
