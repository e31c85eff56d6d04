/*
 * Books local reminders when the application pauses and clears them when it resumes. Start
 * registers the channels and cancels what was pending; a pause cancels again and then books one
 * reminder for each entry of dayPush, so repeated pauses do not pile up. Every booking passes
 * through SendNotification, which hands the scheduler a filled record. Only the instance that
 * claimed the slot reacts to start and pause.
 */
#include "services/NotificationManager.h"

#include <ctime>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Instances.h"
#include "platform/log/Log.h"
#include "platform/services/Notifications.h"
#include "platform/time/Time.h"
#include "services/ScreenTexts.h"

namespace game {

NotificationManager* NotificationManager::instance() { return instanceOf<NotificationManager>(); }

void NotificationManager::awake() {
    if (!Engine::current().instances().claim(this)) {
        // Only this component is destroyed, not its game object. owner_ stays false, so the
        // duplicate neither schedules nor releases the slot.
        destroy(this);
        return;
    }
    owner_ = true;
}

void NotificationManager::onDestroy() {
    if (owner_) Engine::current().instances().release(this);
}

void NotificationManager::start() {
    if (!owner_) return;
    NotificationScheduler& s = NotificationScheduler::get();
    s.registerChannel({ChannelId, "Game Alerts", "Game notifications"});
    s.registerChannel({NewsChannelId, "News", "News and Events"});
    s.registerChannel({ReminderChannelId, "Reminders", "Reminder notifications"});
    s.cancelAll();
    if (testNotifications) runTestNotifications();
}

void NotificationManager::onApplicationPause(bool paused) {
    if (!owner_) return;
    NotificationScheduler& s = NotificationScheduler::get();
    s.cancelAll();
    if (!paused) return;
    if (testNotifications) runTestNotifications();
    ScheduleCurrentNotifications();
}

// Keeps the local hour and minute and moves the date. From 30 January 18:45:20, 4 days ahead gives
// day 34, which mktime turns into 3 February 18:45:00. The -1 lets mktime work out daylight saving
// for the new date, so the hour holds across a clock change.
double NotificationManager::daysAhead(double nowEpoch, int days) {
    std::time_t now = static_cast<std::time_t>(nowEpoch);
    std::tm local{};
    localtime_r(&now, &local);
    local.tm_mday += days; // mktime rolls months and years over
    local.tm_sec = 0;
    local.tm_isdst = -1;
    return static_cast<double>(std::mktime(&local));
}

// Days without their own texts, such as 3, 5 or 10, share the later pair.
std::pair<std::string, std::string> NotificationManager::textsForDay(int day) {
    ScreenTexts& t = ScreenTexts::get();
    switch (day) {
    case 1: return {t.text("NotifyDay1Title"), t.text("NotifyDay1Message")};
    case 2: return {t.text("NotifyDay2Title"), t.text("NotifyDay2Message")};
    case 4: return {t.text("NotifyDay4Title"), t.text("NotifyDay4Message")};
    case 6: return {t.text("NotifyDay6Title"), t.text("NotifyDay6Message")};
    case 8: return {t.text("NotifyDay8Title"), t.text("NotifyDay8Message")};
    default: return {t.text("NotifyLaterTitle"), t.text("NotifyLaterMessage")};
    }
}

void NotificationManager::SendNotification(const std::string& title, const std::string& body, double deliveryEpoch,
                                           int badgeNumber, bool reschedule, const std::string& channelId,
                                           const std::string& smallIcon, const std::string& largeIcon) {
    PendingNotification n;
    n.title = title;
    n.body = body;
    // An empty channel falls back to the alerts channel.
    n.channel = channelId.empty() ? ChannelId : channelId;
    n.deliverAt = deliveryEpoch;
    n.smallIcon = smallIcon;
    n.largeIcon = largeIcon;
    n.badge = badgeNumber;
    n.reschedule = reschedule;
    NotificationScheduler::get().schedule(std::move(n));
}

// The one number picks both the texts and the delivery date.
void NotificationManager::RetentionReminderDay(int timePush) {
    auto [title, message] = textsForDay(timePush);
    SendNotification(title, message, daysAhead(Time::nowEpoch(), timePush), -1, false, ChannelId, eventIconName,
                     eventLargeIconName);
}

void NotificationManager::ScheduleCurrentNotifications() {
    for (int day : dayPush) RetentionReminderDay(day);
}

void NotificationManager::PushNotificalion(const std::string& title, const std::string& body, int seconds) {
    SendNotification(title, body, Time::nowEpoch() + seconds, -1, false, NewsChannelId, retentionIconName,
                     retentionLargeIconName);
}

void NotificationManager::RetentionReminderHour(int timePush) {
    SendNotification(ScreenTexts::of("NotifyHourTitle"), ScreenTexts::of("NotifyHourMessage"),
                     Time::nowEpoch() + timePush * 3600.0, -1, false, ChannelId, "", "");
}

void NotificationManager::runTestNotifications() {
    const std::string title = ScreenTexts::of("NotifyTestTitle");
    // Read once, so the test deliveries are spaced from the same moment.
    const double now = Time::nowEpoch();
    for (int s : {30, 70, 100})
        SendNotification(title, ScreenTexts::get().format("NotifyTestSeconds", {std::to_string(s)}), now + s, -1, false,
                         ReminderChannelId, "", "");
    const int minute = Time::now().minute;
    for (int m : {minute + 2, minute + 3})
        SendNotification(title, ScreenTexts::get().format("NotifyTestMinutes", {std::to_string(m)}), now + m * 60.0, -1,
                         false, ReminderChannelId, "", "");
}

} // namespace game
