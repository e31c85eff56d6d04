#pragma once
#include <atomic>
#include <functional>
#include <memory>
#include <mutex>
#include <string>

#include "platform/core/EngineSystem.h"

namespace game {

// One name lookup in flight. The worker writes it once; the main thread polls it each frame,
// so no answer ever arrives on another thread's call stack.
class HostLookup {
public:
    enum class State { Pending, Resolved, Failed };
    State state() const { return state_.load(std::memory_order_acquire); }
    bool done() const { return state() != State::Pending; }
    // Why the lookup failed; empty while pending or after success.
    std::string error() const;

    // Set by whoever does the lookup; the first answer wins.
    void resolve();
    void fail(std::string why);

private:
    std::atomic<State> state_{State::Pending};
    mutable std::mutex mutex_;
    std::string error_;
};

// Name resolution, the Wi-Fi state and the system version: what the reachability probe asks
// the platform. The system one resolves with getaddrinfo on a worker thread of its own.
class HostResolver {
public:
    // Wi-Fi states as the phone reports them.
    enum WifiStatus { WIFI_STATE_DISABLING = 0, WIFI_STATE_DISABLED = 1, WIFI_STATE_ENABLING = 2,
                      WIFI_STATE_ENABLED = 3, WIFI_STATE_UNKNOWN = 4 };
    virtual ~HostResolver() = default;
    // Starts resolving and returns at once; how long to wait for the answer is the caller's call.
    virtual std::shared_ptr<HostLookup> resolve(const std::string& host) = 0;
    // May throw when the platform cannot be asked.
    virtual int wifiState() = 0;
    virtual std::string systemVersion() = 0;
};

// getaddrinfo on a detached worker per lookup: a lookup that hangs past the game's patience is
// simply abandoned, and quitting never waits for the resolver's own time-out.
class SystemHostResolver : public HostResolver {
public:
    std::shared_ptr<HostLookup> resolve(const std::string& host) override;
    // A desktop has no Wi-Fi switch to report.
    int wifiState() override { return WIFI_STATE_UNKNOWN; }
    std::string systemVersion() override;
};

// What an engine has until the launcher installs the system resolver: no network at all, so
// tests and tools never reach out unless they ask to.
class NoNetworkResolver : public HostResolver {
public:
    std::shared_ptr<HostLookup> resolve(const std::string& host) override;
    int wifiState() override { return WIFI_STATE_UNKNOWN; }
    std::string systemVersion() override { return "no network"; }
};

// The engine's resolver; tests put a stand-in here so no test touches the network.
class Reachability : public EngineSystem {
public:
    HostResolver& resolver();
    void setResolver(std::unique_ptr<HostResolver> r) { resolver_ = std::move(r); }
    static Reachability& get();

private:
    std::unique_ptr<HostResolver> resolver_;
};

// The host part of an address ("https://example.org:443/x" -> "example.org"); a bare name stays.
std::string hostOfAddress(const std::string& address);

} // namespace game
