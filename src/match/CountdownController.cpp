#include "match/CountdownController.h"

#include <fmt/format.h>

#include "match/ContinueOffer.h"
#include "platform/core/GameObject.h"
#include "platform/render/Image.h"
#include "platform/render/Text.h"
#include "platform/time/Time.h"

namespace game {

std::string CountdownController::label(float t) { return fmt::format("{:02}", t > 0 ? int(t) + 1 : 0); }

void CountdownController::awake() {
    currentTime = duration;
    if (!text) text = gameObject()->getComponent<Text>();
}

void CountdownController::show() {
    if (Text* t = text.get()) t->setText(label(currentTime));
}

void CountdownController::resetTime() {
    stop = false;
    // A fresh countdown shows its full "10"; the label routine takes over once below it.
    if (Text* t = text.get()) t->setText(currentTime >= 10 ? fmt::format("{:02}", int(currentTime)) : label(currentTime));
    stopRoutine(label_);
    label_ = startRoutine(labelLoop());
}

Routine CountdownController::labelLoop() {
    // Five refreshes a second are plenty for whole seconds and cheap on text layout.
    while (!stop) {
        if (currentTime < 10) show();
        co_await WaitForSeconds(0.2f);
    }
}

void CountdownController::update() {
    if (jumpFrame > 0) {
        --jumpFrame;
        return;
    }
    if (finished_) return;
    if (stop) {
        // A resumed countdown refills the ring from full and runs out with what was left.
        duration = currentTime;
        return;
    }
    currentTime -= Time::deltaTime();
    if (currentTime < 0) currentTime = 0;
    if (ContinueOffer* menu = ContinueOffer::instance())
        if (Image* ring = menu->countdownRing.get()) ring->fillAmount = duration > 0 ? currentTime / duration : 0;
    if (currentTime <= 0) {
        finished_ = true;
        show();
        onCountFinish.raise();
        destroy(this);
    }
}

} // namespace game
