/*
 * Reads the combat settings from data/combat into a CombatTuning that starts out holding its
 * built-in defaults. Each read passes the current value as its fallback along with the allowed
 * range, so a partial file changes just the fields it names. The console, guide and practice
 * sections are handled separately, and a bad one leaves the others alone.
 */
#include "content/CombatTuning.h"

#include "platform/resources/CheckedJson.h"

namespace game::content {

CombatTuning CombatTuning::load() {
    CombatTuning t;
    auto doc = CheckedJson::load("data/combat");
    if (!doc || !doc->root().expectObject()) return t;
    const JsonField c = (*doc)["console"];
    if (c.present() && c.expectObject()) {
        auto& k = t.console;
        k.minimumDragDistance = c["minimumDragDistance"].real(k.minimumDragDistance, 0, 2000);
        k.maximumDragDistance = c["maximumDragDistance"].real(k.maximumDragDistance, 1, 4000);
        // Each distance can pass its own range and still cross the other: a file giving just a
        // minimum of 350 leaves the maximum at 300. The whole console then returns to its
        // defaults, since keeping either value could leave an empty drag range. The forces and
        // guide values are read afterwards and still apply.
        if (k.maximumDragDistance <= k.minimumDragDistance) {
            c["maximumDragDistance"].reject("must be more than minimumDragDistance");
            k = Console{};
        }
        k.minForce = c["minForce"].real(k.minForce, 0, 10000);
        k.maxForce = c["maxForce"].real(k.maxForce, 0, 10000);
        if (const JsonField v = c["guideVector"]; v.present()) {
            auto x = v[0].numberIf(-10000, 10000), y = v[1].numberIf(-10000, 10000);
            if (v.isArray() && v.size() == 2 && x && y) k.guideVector = {float(*x), float(*y)};
            else if (!v.isArray() || v.size() != 2) v.reject("must be a list of two numbers");
        }
        k.guideMagnitudeRange = c["guideMagnitudeRange"].real(k.guideMagnitudeRange, 0, 10000);
        k.guideAngleRange = c["guideAngleRange"].real(k.guideAngleRange, 0, 180);
    }
    const JsonField g = (*doc)["guide"];
    if (g.present() && g.expectObject()) {
        t.guide.numberOfDot = g["numberOfDot"].integer(t.guide.numberOfDot, 0, 200);
        t.guide.previewTime = g["previewTime"].real(t.guide.previewTime, 0, 10);
        t.guide.distance = g["Distance"].real(t.guide.distance, 0, 1000);
    }
    const JsonField p = (*doc)["practice"];
    if (p.present() && p.expectObject()) t.practiceEnemyHealth = p["enemyHealth"].real(t.practiceEnemyHealth, 1, 1e6f);
    return t;
}

} // namespace game::content
