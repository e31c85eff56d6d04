/*
 * Keeps a list of notifications in memory and in a JSON file, and shows them through libnotify
 * when they fall due. get() and the calls that read or change the list go through ensure(), which
 * picks the default folder and notifier unless use() has already chosen others. update() looks for
 * due entries about once a second, and changes to the list are written back at once by save(). An
 * entry leaves the list when it falls due, whether or not the desktop showed it.
 */
#include "platform/services/Notifications.h"

#include <dlfcn.h>

#include <nlohmann/json.hpp>

#include <fstream>
#include <system_error>

#include "platform/core/Engine.h"
#include "platform/log/Log.h"
#include "platform/services/Services.h"
#include "platform/time/Time.h"

namespace game {

namespace {

// libnotify's few entry points, looked up at run time so the game neither links nor needs it.
class LibnotifyNotifier final : public Notifier {
public:
    explicit LibnotifyNotifier(std::string app) : app_(std::move(app)) {}
    ~LibnotifyNotifier() override {
        // open() does not insist on uninit_, hence the test here. The call is paired with a
        // successful init and has to come before dlclose(), which may unmap its code.
        if (handle_ && uninit_ && inited_) uninit_();
        if (handle_) dlclose(handle_);
    }
    // The first query loads the library and records the result, so this const method has to cast
    // const away.
    bool available() const override { return const_cast<LibnotifyNotifier*>(this)->open(); }
    bool show(const std::string& title, const std::string& body, const std::string& icon) override {
        if (!open()) return false;
        void* n = create_(title.c_str(), body.c_str(), icon.empty() ? nullptr : icon.c_str());
        if (!n) return false;
        void* error = nullptr;
        bool shown = show_(n, &error) != 0;
        // The new notification is a reference owned here, to be released whether it was shown or
        // not.
        unref_(n);
        if (!shown) Log::warning("The desktop did not show the notification \"{}\"", title);
        return shown;
    }

private:
    bool open() {
        // There is one attempt per object: a failure is remembered, and later calls return false
        // without loading or logging again.
        if (tried_) return inited_;
        tried_ = true;
        handle_ = dlopen("libnotify.so.4", RTLD_NOW | RTLD_LOCAL);
        if (!handle_) {
            Log::info("No desktop notifications: libnotify is not installed");
            return false;
        }
        auto init = reinterpret_cast<int (*)(const char*)>(dlsym(handle_, "notify_init"));
        uninit_ = reinterpret_cast<void (*)()>(dlsym(handle_, "notify_uninit"));
        create_ = reinterpret_cast<void* (*)(const char*, const char*, const char*)>(dlsym(handle_, "notify_notification_new"));
        show_ = reinterpret_cast<int (*)(void*, void**)>(dlsym(handle_, "notify_notification_show"));
        // This symbol belongs to GObject, not libnotify; dlsym finds it because a search on a
        // handle also covers the library's dependencies.
        unref_ = reinterpret_cast<void (*)(void*)>(dlsym(handle_, "g_object_unref"));
        if (!init || !create_ || !show_ || !unref_) {
            Log::warning("No desktop notifications: libnotify lacks what it should have");
            return false;
        }
        inited_ = init(app_.c_str()) != 0;
        if (!inited_) Log::info("No desktop notifications: no notification service answers");
        return inited_;
    }
    std::string app_;
    bool tried_ = false, inited_ = false;
    void* handle_ = nullptr;
    void (*uninit_)() = nullptr;
    void* (*create_)(const char*, const char*, const char*) = nullptr;
    int (*show_)(void*, void**) = nullptr;
    void (*unref_)(void*) = nullptr;
};

} // namespace

std::unique_ptr<Notifier> makeDesktopNotifier(const std::string& appName) {
    return std::make_unique<LibnotifyNotifier>(appName);
}

NotificationScheduler& NotificationScheduler::get() {
    NotificationScheduler& s = Engine::current().system<NotificationScheduler>();
    s.ensure();
    return s;
}

void NotificationScheduler::ensure() {
    if (ready_) return;
    use(Services::get().dataFolder(), makeDesktopNotifier("Stick Archers"));
}

// Replaces the file, the notifier and the waiting list. An empty folder leaves file_ empty, which
// turns load() and save() into no-ops, so the schedule then lives in memory only.
void NotificationScheduler::use(std::filesystem::path folder, std::unique_ptr<Notifier> notifier) {
    ready_ = true;
    file_ = folder.empty() ? std::filesystem::path{} : folder / fileName;
    notifier_ = std::move(notifier);
    pending_.clear();
    load();
}

void NotificationScheduler::registerChannel(NotificationChannel channel) {
    for (auto& c : channels_)
        if (c.id == channel.id) {
            // Registering an id again replaces the earlier channel in its place, so ids stay
            // unique in the list.
            c = std::move(channel);
            return;
        }
    channels_.push_back(std::move(channel));
}

int NotificationScheduler::schedule(PendingNotification n) {
    ensure();
    // An id set by the caller is overwritten. Ids are not saved and load() numbers entries afresh,
    // so an id must not be kept from one run to the next.
    n.id = nextId_++;
    pending_.push_back(std::move(n));
    save();
    return pending_.back().id;
}

void NotificationScheduler::cancelAll() {
    ensure();
    pending_.clear();
    save();
}

const std::vector<PendingNotification>& NotificationScheduler::pending() {
    ensure();
    return pending_;
}

// An entry whose time equals nowEpoch is due. The result counts those shown, not those removed:
// with three due and one refused it is 2, and all three are gone.
int NotificationScheduler::deliverDue(double nowEpoch) {
    ensure();
    int shown = 0;
    std::vector<PendingNotification> later;
    bool changed = false;
    for (auto& n : pending_) {
        if (n.deliverAt > nowEpoch) {
            later.push_back(std::move(n));
            continue;
        }
        changed = true;
        if (notifier_ && notifier_->show(n.title, n.body, n.largeIcon)) ++shown;
    }
    pending_ = std::move(later);
    if (changed) save();
    return shown;
}

void NotificationScheduler::update() {
    if (!background_ || !ready_) return;
    // The spacing of looks uses time since startup, while due times are compared with epoch
    // seconds, which still hold after a restart.
    const double now = Time::realtimeSinceStartup();
    if (now < nextLook_) return;
    nextLook_ = now + 1.0;
    deliverDue(Time::nowEpoch());
}

void NotificationScheduler::load() {
    if (file_.empty()) return;
    std::error_code ec;
    if (!std::filesystem::is_regular_file(file_, ec)) return;
    std::ifstream in(file_);
    // With exceptions turned off, bad JSON yields a discarded value, which the check below
    // catches.
    auto doc = nlohmann::json::parse(in, nullptr, false);
    auto list = doc.is_object() ? doc.find("pending") : doc.end();
    if (doc.is_discarded() || !doc.is_object() || list == doc.end() || !list->is_array()) {
        Log::warning("{} is not a schedule of notifications; starting with none", file_.string());
        return;
    }
    for (const auto& e : *list) {
        if (!e.is_object()) continue;
        PendingNotification n;
        auto text = [&](const char* k) { auto f = e.find(k); return f != e.end() && f->is_string() ? f->get<std::string>() : std::string(); };
        n.title = text("title");
        n.body = text("body");
        n.channel = text("channel");
        n.smallIcon = text("smallIcon");
        n.largeIcon = text("largeIcon");
        auto at = e.find("deliverAt");
        // Missing text becomes an empty string, but an entry without a numeric time is dropped, as
        // nothing would say when to show it.
        if (at == e.end() || !at->is_number()) continue;
        n.deliverAt = at->get<double>();
        if (auto b = e.find("badge"); b != e.end() && b->is_number_integer()) n.badge = b->get<int>();
        if (auto r = e.find("reschedule"); r != e.end() && r->is_boolean()) n.reschedule = r->get<bool>();
        n.id = nextId_++;
        pending_.push_back(std::move(n));
    }
}

void NotificationScheduler::save() const {
    if (file_.empty()) return;
    nlohmann::json list = nlohmann::json::array();
    for (const auto& n : pending_) {
        // deliverAtLocal is not read back; load() takes the time from deliverAt alone.
        nlohmann::json e = {{"title", n.title},         {"body", n.body},
                            {"channel", n.channel},     {"smallIcon", n.smallIcon},
                            {"largeIcon", n.largeIcon}, {"deliverAt", n.deliverAt},
                            {"deliverAtLocal", DateTime::fromEpoch(n.deliverAt).toString()},
                            {"reschedule", n.reschedule}};
        // A negative badge is left out, and load() then keeps the struct's default.
        if (n.badge >= 0) e["badge"] = n.badge;
        list.push_back(std::move(e));
    }
    // The text goes to a neighbouring .part file that is renamed over the old one, so a write
    // error caught below returns with the previous schedule still in place.
    std::filesystem::path part = file_;
    part += ".part";
    std::error_code ec;
    {
        // The inner block ends the stream's life, so it is flushed and closed before the rename.
        std::ofstream out(part, std::ios::trunc);
        out << nlohmann::json{{"pending", list}}.dump(2) << '\n';
        if (!out) {
            Log::warning("The notification schedule could not be written to {}", file_.string());
            return;
        }
    }
    std::filesystem::rename(part, file_, ec);
    if (ec) Log::warning("The notification schedule could not be written to {}: {}", file_.string(), ec.message());
}

} // namespace game
