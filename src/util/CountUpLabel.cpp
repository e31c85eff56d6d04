/*
 * Drives a number label on unscaled time: countTo records the start, target and begin time, update
 * writes the values between, and show ends the count on the exact target.
 */
#include "util/CountUpLabel.h"

#include <string>

#include "platform/math/Mathf.h"
#include "platform/render/Text.h"
#include "platform/time/Time.h"

namespace game {

void CountUpLabel::write(int value) {
    shown_ = value;
    if (Text* t = label.get())
        t->setText(thousandsSeparators ? mathf::formatN0(value) : std::to_string(value));
}

void CountUpLabel::show(int value) {
    counting_ = false;
    from_ = to_ = value;
    write(value);
}

void CountUpLabel::countTo(int value, float seconds, float delay) {
    if (counting_ && value == to_) return;
    // Written as a negation so that a NaN duration also lands here; update can then divide by
    // seconds_.
    if (!(seconds > 0) || !isActiveAndEnabled()) {
        show(value);
        return;
    }
    from_ = shown_;
    to_ = value;
    seconds_ = seconds;
    startAt_ = Time::unscaledTime() + (delay > 0 ? delay : 0);
    counting_ = true;
}

void CountUpLabel::update() {
    if (!counting_) return;
    const double elapsed = Time::unscaledTime() - startAt_;
    if (elapsed < 0) return;
    const double t = mathf::clamp(elapsed / seconds_, 0.0, 1.0);
    if (t >= 1) {
        show(to_);
        return;
    }
    // From 100 to 200 at t = 0.5 this writes 150. Subtracting as doubles avoids int overflow.
    write(mathf::truncToInt(from_ + (static_cast<double>(to_) - from_) * t));
}

void CountUpLabel::onDisable() {
    if (counting_) show(to_);
}

} // namespace game
