/*
 * Recomputes the event system's drag threshold at start and whenever this rect changes size, using
 * the canvas on the same object.
 */
#include "util/UpdateDragThreshold.h"

#include "platform/core/Engine.h"
#include "platform/core/Screen.h"
#include "platform/log/Log.h"
#include "platform/math/Mathf.h"
#include "platform/render/Canvas.h"
#include "platform/ui/EventSystem.h"

namespace game {

void UpdateDragThreshold::apply() {
    auto* events = Engine::current().findSystem<EventSystem>();
    auto* scaler = getComponent<Canvas>();
    if (!events || !scaler) return;
    if (scaler->referencePixelsPerUnit <= 0) {
        Log::warning("Canvas on {} has no reference pixels per unit; drag threshold left at {}", name(),
                     events->dragThreshold);
        return;
    }
    // At 400 dpi with 100 reference pixels per unit, a drag of 8 becomes 32 pixels.
    events->dragThreshold =
        float(mathf::roundToInt(Screen::dpi() / scaler->referencePixelsPerUnit * referencePixelDrag));
}

} // namespace game
