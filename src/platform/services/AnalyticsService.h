#pragma once
#include <cstdint>
#include <deque>
#include <filesystem>
#include <fstream>
#include <string>
#include <variant>
#include <vector>

#include "platform/events/Event.h"

namespace game {

struct AnalyticsParam {
    std::string name;
    std::variant<int64_t, double, std::string> value;
};

// Analytics, attribution and push as the game sees them.
class AnalyticsService {
public:
    virtual ~AnalyticsService() = default;
    virtual void setCollectionEnabled(bool on) = 0;
    // The install's own random identifier; the game never hands a device or personal one.
    virtual std::string installId() const = 0;
    virtual void setUserId(const std::string& id) = 0;
    virtual void logEvent(const std::string& name, const std::vector<AnalyticsParam>& params = {}) = 0;
    virtual void setUserProperty(const std::string& name, const std::string& value) = 0;
    // Attribution SDK start; the token only has to be present and is never written out.
    virtual void startAttribution(const std::string& appToken, const std::string& environment, const std::string& logLevel) = 0;
    // The last lines written, newest last (the lab shows them).
    virtual const std::deque<std::string>& recentLines() const = 0;
    // Push messaging: after registering, a token arrives on onPushToken, then messages.
    virtual void registerForPush() {}
    Event<const std::string&> onPushToken;
    Event<const std::string&> onPushMessage; // the sender
};

// Every event is one JSON line in "analytics.jsonl" in the data folder, with the time and the
// install identifier (random, made on first use and kept in "install_id"), and a log line.
// With no data folder the lines stay in memory only.
class JsonLinesAnalytics : public AnalyticsService {
public:
    static constexpr const char* linesFile = "analytics.jsonl";
    static constexpr const char* idFile = "install_id";
    static constexpr size_t kRecent = 40;
    // The file rotates past this size.
    size_t maxBytes = 4u << 20;

    explicit JsonLinesAnalytics(std::filesystem::path dataFolder = {});
    void setCollectionEnabled(bool on) override { enabled_ = on; }
    bool collectionEnabled() const { return enabled_; }
    std::string installId() const override { return installId_; }
    void setUserId(const std::string& id) override;
    void logEvent(const std::string& name, const std::vector<AnalyticsParam>& params = {}) override;
    void setUserProperty(const std::string& name, const std::string& value) override;
    void startAttribution(const std::string& appToken, const std::string& environment, const std::string& logLevel) override;
    const std::deque<std::string>& recentLines() const override { return recent_; }
    bool attributionStarted() const { return attribution_; }
    const std::filesystem::path& file() const { return file_; }
    // A local registration token, at once; no message is ever sent on this machine.
    void registerForPush() override;

private:
    void write(const std::string& line);
    std::filesystem::path file_;
    std::ofstream out_;
    size_t written_ = 0;
    std::string installId_, userId_;
    std::deque<std::string> recent_;
    bool enabled_ = true;
    bool attribution_ = false;
};

} // namespace game
