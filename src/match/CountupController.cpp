/*
 * Two clock labels: one counts the match's time up until the match is won, lost or stopped by
 * hand, the other shows the time left in the local day. The first adds up frame time in update,
 * while the second reads the wall clock anew on a repeating timer, so it can't drift.
 */
#include "match/CountupController.h"

#include <fmt/format.h>

#include "combat/MatchState.h"
#include "match/MatchHud.h"
#include "platform/core/GameObject.h"
#include "platform/render/Text.h"
#include "platform/time/Time.h"

namespace game {

// 125.9 s becomes "02:05"; fractions are dropped and negative times show "00:00".
std::string CountupController::format(float seconds) {
    int s = seconds > 0 ? int(seconds) : 0;
    return fmt::format("{:02}:{:02}", s / 60, s % 60);
}

void CountupController::awake() {
    if (time < 0) time = 0;
    if (!label) label = gameObject()->getComponent<Text>();
}

void CountupController::resetTime(float latency) {
    time = latency;
    stopped = false;
    // Above the 0.2 s refresh step, so the next update redraws the label at once.
    sinceShown_ = 1;
}

void CountupController::stopCount() { stopped = true; }

void CountupController::update() {
    if (MatchState::current().won || MatchState::current().lost) stopped = true; // the match clock stops with the match
    if (stopped) return;
    time += Time::deltaTime();
    sinceShown_ += Time::deltaTime();
    if (sinceShown_ < 0.2f) return;
    sinceShown_ = 0;
    if (Text* t = label.get()) t->setText(format(time));
}

// 3725 s becomes "1:02:05".
std::string TimeToDayEndController::format(int left) {
    if (left < 0) left = 0;
    return fmt::format("{}:{:02}:{:02}", left / 3600, left / 60 % 60, left % 60);
}

void TimeToDayEndController::onEnable() {
    if (!label) label = gameObject()->getComponent<Text>();
    invokeRepeating("tick", 0, 1, [this] {
        DateTime now = Time::now();
        // At 23:59:59 one second is left; at midnight the full 86400 show as "24:00:00".
        int left = 86400 - (now.hour * 3600 + now.minute * 60 + now.second);
        if (Text* t = label.get()) t->setText(format(left));
    });
}

void TimeToDayEndController::onDisable() { cancelInvoke("tick"); }

} // namespace game
