#pragma once
#include <atomic>
#include <filesystem>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "platform/core/EngineSystem.h"

namespace game {

// Downloads over http(s) on worker threads; the answers are handed back on the main thread at
// the start of a frame. Shutting down cancels whatever is still in flight, so quitting never
// waits on a slow server.
class WebClient : public EngineSystem {
public:
    struct Result {
        bool ok = false;
        std::string error;            // why it failed
        std::filesystem::path file;   // where a download to a file landed
        std::string body;             // a download to memory
    };
    using Done = std::function<void(const Result&)>;

    static WebClient& get();
    ~WebClient() override;

    // Fetches `url` into memory (at most `maxBytes`).
    void fetch(const std::string& url, Done done, size_t maxBytes = 8u << 20);
    // Fetches `url` into `file`, written beside it and moved into place only when complete.
    void download(const std::string& url, std::filesystem::path file, Done done, size_t maxBytes = 64u << 20);
    // Only http and https addresses are fetched.
    static bool fetchable(const std::string& url);
    int inFlight() const;

    int order() const override { return -40; }
    void beginFrame() override;

    // Stops every transfer and waits for the workers (at most a moment: transfers check the
    // flag as data arrives and every second of a stalled one).
    void cancelAll();

private:
    struct Job;
    void start(std::shared_ptr<Job> job);
    std::vector<std::shared_ptr<Job>> jobs_;
    mutable std::mutex mutex_;
};

} // namespace game
