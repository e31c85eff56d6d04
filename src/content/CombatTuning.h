#pragma once
#include "platform/math/Vec.h"

namespace game::content {

// The aiming console, the trajectory guide and the practice range, from resources/data/combat.json.
// Each field that is missing, of the wrong type or out of its range keeps the value below, with
// one log line for a bad one; the file is read once per call site that asks.
struct CombatTuning {
    struct Console {
        float minimumDragDistance = 50, maximumDragDistance = 300, minForce = 200, maxForce = 400;
        Vec2 guideVector{200, 30};
        float guideMagnitudeRange = 20, guideAngleRange = 5;
    } console;
    struct Guide {
        int numberOfDot = 14;
        float previewTime = 1.6f, distance = 5;
    } guide;
    float practiceEnemyHealth = 100;

    static CombatTuning load();
};

} // namespace game::content
