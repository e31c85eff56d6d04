#pragma once
#include <atomic>
#include <filesystem>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "platform/events/Event.h"

namespace game {

enum class ServiceStatus { Available, UnavailableDisabled, UnavailableInvalid, UnavailableMissing, UnavailableUpdating, UnavailableOther };
const char* serviceStatusName(ServiceStatus s);

// The text the service keeps for a key; the typed readers follow the service's own rules.
struct ConfigValue {
    std::string text;
    // "true"/"1"/"yes"/"on" and "false"/"0"/"no"/"off" (any case); anything else fails.
    std::optional<bool> asBool() const;
    // Decimal with a dot, whatever the locale.
    std::optional<double> asNumber() const;
};

struct ConfigUpdate {
    std::vector<std::string> updatedKeys;
    std::string error; // empty unless the listener failed
};

// A remote-configuration service: registered defaults, fetched values made active on request,
// and a stream of updates. Completions arrive on the main thread on a later frame.
class RemoteConfigService {
public:
    virtual ~RemoteConfigService() = default;
    virtual void checkDependencies(std::function<void(ServiceStatus)> done) = 0;
    virtual void setDefaults(std::vector<std::pair<std::string, std::string>> defaults,
                             std::function<void(bool ok, const std::string& error)> done) = 0;
    // Every key the service holds, in its own order.
    virtual std::vector<std::string> keys() const = 0;
    virtual std::optional<ConfigValue> value(const std::string& exactKey) const = 0;
    virtual void activate(std::function<void()> done) = 0;
    virtual double lastFetchTime() const = 0; // seconds since the epoch, 0 before any fetch
    Event<const ConfigUpdate&> onUpdate;
};

// Remote configuration on this machine: defaults kept in the data folder, values read from
// "remote_config.json" there (watched while the game runs) and, when an http(s) address is set,
// fetched with libcurl on a worker thread. Values of a key whose registered default has another
// kind are refused one by one, so a half-wrong file still brings its good keys. Defaults that
// cannot be written to the folder are held for the run and reported as a failure.
class LocalRemoteConfig : public RemoteConfigService {
public:
    static constexpr const char* valuesFile = "remote_config.json";
    static constexpr const char* defaultsFile = "remote_defaults.json";

    explicit LocalRemoteConfig(std::filesystem::path dataFolder = {});
    ~LocalRemoteConfig() override;

    void checkDependencies(std::function<void(ServiceStatus)> done) override;
    void setDefaults(std::vector<std::pair<std::string, std::string>> defaults,
                     std::function<void(bool ok, const std::string& error)> done) override;
    std::vector<std::string> keys() const override;
    std::optional<ConfigValue> value(const std::string& exactKey) const override;
    void activate(std::function<void()> done) override;
    double lastFetchTime() const override { return lastFetch_; }

    // Fetch from an http(s) address every `intervalSeconds` (0: once). Other schemes are refused.
    bool setFetchUrl(const std::string& url, float intervalSeconds = 0, float timeoutSeconds = 10);
    // How often the file is looked at, in real seconds.
    float pollInterval = 0.5f;
    // Tests force the answer of the dependency check.
    ServiceStatus status = ServiceStatus::Available;

    // Called once per frame by the services system.
    void tick(double now);
    // Reads the file now (also what the watch does when it sees a change).
    void reloadFile();
    const std::filesystem::path& folder() const { return folder_; }
    bool fetchRunning() const { return fetching_.load(); }

private:
    using Entry = std::pair<std::string, std::string>;
    // Merges a document into the fetched set; returns the keys whose value changed.
    std::vector<std::string> merge(const std::string& document, const std::string& source);
    static const std::string* find(const std::vector<Entry>& list, const std::string& key);
    static void put(std::vector<Entry>& list, const std::string& key, std::string value);
    void publish(std::vector<std::string> changed);
    void startFetch();
    void loadStoredDefaults();

    std::filesystem::path folder_;
    std::vector<Entry> defaults_, active_, fetched_;
    std::vector<std::function<void()>> queued_;
    double now_ = 0, nextPoll_ = 0, lastFetch_ = 0;
    std::optional<std::filesystem::file_time_type> fileTime_;
    uintmax_t fileSize_ = 0;
    bool fileSeen_ = false;

    std::string url_;
    float fetchInterval_ = 0, fetchTimeout_ = 10;
    double nextFetch_ = -1;
    std::thread worker_;
    std::atomic<bool> fetching_{false};
    std::atomic<bool> cancelFetch_{false}; // set at shutdown: a trickling answer is dropped
    std::mutex fetchMutex_;
    std::optional<std::string> fetchedBody_, fetchError_;
};

} // namespace game
