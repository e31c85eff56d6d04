#pragma once
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/EngineSystem.h"

namespace game {

// Shows one notification on the desktop.
class Notifier {
public:
    virtual ~Notifier() = default;
    virtual bool available() const = 0;
    virtual bool show(const std::string& title, const std::string& body, const std::string& icon) = 0;
};

// The desktop's notification service through libnotify, loaded when first needed; on a machine
// without it (or without a session bus) it is unavailable and every show is a quiet no.
std::unique_ptr<Notifier> makeDesktopNotifier(const std::string& appName);

struct NotificationChannel {
    std::string id, name, description;
};

struct PendingNotification {
    int id = 0;
    std::string title, body, channel, smallIcon, largeIcon;
    double deliverAt = 0; // seconds since the epoch
    int badge = -1;       // none
    bool reschedule = false;
};

// Local notifications as a phone keeps them: scheduled for a time, kept across runs in the data
// folder ("notifications.json"), and shown through the desktop when one falls due while the game
// runs in the background. On a phone the system shows them after the game has gone.
class NotificationScheduler : public EngineSystem {
public:
    static constexpr const char* fileName = "notifications.json";
    static NotificationScheduler& get();

    // Where the schedule is kept (empty: in memory only) and who shows a due one. The first
    // use takes the services' data folder and the desktop notifier.
    void use(std::filesystem::path folder, std::unique_ptr<Notifier> notifier);

    void registerChannel(NotificationChannel channel);
    const std::vector<NotificationChannel>& channels() const { return channels_; }
    // Returns the new notification's id.
    int schedule(PendingNotification n);
    void cancelAll();
    const std::vector<PendingNotification>& pending();

    // Shows and drops the ones due by `nowEpoch`; returns how many were shown.
    int deliverDue(double nowEpoch);

    // While the app is in the background, due reminders are looked for once a second.
    void applicationPause(bool paused) override { background_ = paused; }
    void update() override;

private:
    void ensure();
    void load();
    void save() const;
    bool ready_ = false;
    bool background_ = false;
    double nextLook_ = 0;
    int nextId_ = 1;
    std::filesystem::path file_;
    std::unique_ptr<Notifier> notifier_;
    std::vector<NotificationChannel> channels_;
    std::vector<PendingNotification> pending_;
};

} // namespace game
