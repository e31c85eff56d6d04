#pragma once
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

namespace game {

// A few threads that run one job together and wait for each other; the caller is thread 0.
class BandPool {
public:
    explicit BandPool(int threads);
    ~BandPool();
    BandPool(const BandPool&) = delete;
    BandPool& operator=(const BandPool&) = delete;
    int threads() const { return threads_; }
    // Runs job(thread) on every thread and returns when all are done.
    void run(const std::function<void(int)>& job);

private:
    void loop(int index);
    int threads_;
    std::vector<std::thread> workers_;
    std::mutex m_;
    std::condition_variable cv_, done_;
    const std::function<void(int)>* job_ = nullptr;
    uint64_t gen_ = 0;
    int remaining_ = 0;
    bool quit_ = false;
};

} // namespace game
