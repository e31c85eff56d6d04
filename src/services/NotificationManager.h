#pragma once
#include <array>
#include <string>

#include "platform/core/Component.h"

namespace game {

struct PendingNotification;

// Reminders that bring the player back: twelve, 1 to 30 days ahead, scheduled each time the app
// goes to the background; every pending one is cancelled when it starts or comes back.
class NotificationManager : public Component {
    GAME_COMPONENT(NotificationManager)
public:
    static constexpr const char* ChannelId = "game_channel0";
    static constexpr const char* NewsChannelId = "news_channel2";
    static constexpr const char* ReminderChannelId = "reminder_channel1";
    static constexpr std::array<int, 12> dayPush = {1, 2, 4, 6, 8, 10, 12, 15, 18, 22, 26, 30};
    static constexpr const char* retentionIconName = "icon_0";
    static constexpr const char* retentionLargeIconName = "icon_1";
    static constexpr const char* eventIconName = "alarm";
    static constexpr const char* eventLargeIconName = "icon_1";

    static NotificationManager* instance();
    bool testNotifications = false; // a few reminders seconds and minutes ahead, for trying them

    void awake() override;
    void start() override;
    void onDestroy() override;
    void onApplicationPause(bool paused) override;

    void SendNotification(const std::string& title, const std::string& body, double deliveryEpoch, int badgeNumber,
                          bool reschedule, const std::string& channelId, const std::string& smallIcon,
                          const std::string& largeIcon);
    void RetentionReminderDay(int timePush);
    void ScheduleCurrentNotifications();
    void PushNotificalion(const std::string& title, const std::string& body, int seconds);
    void RetentionReminderHour(int timePush);

    // The local date `days` after the one of `nowEpoch`, at the same hour and minute, seconds 0.
    static double daysAhead(double nowEpoch, int days);
    // The title and message of the reminder for a day, in the player's language.
    static std::pair<std::string, std::string> textsForDay(int day);

private:
    void runTestNotifications();
    bool owner_ = false;
};

} // namespace game
