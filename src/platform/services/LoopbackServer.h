#pragma once
#include <atomic>
#include <map>
#include <mutex>
#include <string>
#include <thread>

namespace game {

// A tiny HTTP server on 127.0.0.1 for trying the downloads of the game on one machine (the
// advert lab's promotion, tests): GET of a path answers its registered bytes, anything else 404.
// It listens on a free port of the loopback interface only.
class LoopbackServer {
public:
    LoopbackServer();
    ~LoopbackServer();
    LoopbackServer(const LoopbackServer&) = delete;
    LoopbackServer& operator=(const LoopbackServer&) = delete;

    bool running() const { return fd_ >= 0; }
    int port() const { return port_; }
    // "http://127.0.0.1:<port>" followed by `path`.
    std::string url(const std::string& path) const;
    void serve(const std::string& path, std::string body, std::string contentType);
    int requests() const { return requests_.load(); }

private:
    void loop();
    struct File {
        std::string body, type;
    };
    int fd_ = -1;
    int port_ = 0;
    std::atomic<bool> stop_{false};
    std::atomic<int> requests_{0};
    std::mutex mutex_;
    std::map<std::string, File> files_;
    std::thread thread_;
};

} // namespace game
