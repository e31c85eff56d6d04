#pragma once
#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

namespace game {

// A few threads that share one job; the caller is thread 0. A job hands out its own work
// (an atomic counter, say), so however many threads take part, it gets done: threads that
// wake after the caller finished its part stay out rather than hold the caller up.
class BandPool {
public:
    explicit BandPool(int threads);
    ~BandPool();
    BandPool(const BandPool&) = delete;
    BandPool& operator=(const BandPool&) = delete;
    int threads() const { return threads_; }
    // Runs job(thread) on the caller and on whichever threads join in time, and returns when
    // every thread that joined is done.
    void run(const std::function<void(int)>& job);

private:
    void loop(int index);
    int threads_;
    std::vector<std::thread> workers_;
    std::mutex m_;
    std::condition_variable cv_, done_;
    const std::function<void(int)>* job_ = nullptr;
    std::atomic<uint64_t> gen_{0};
    bool open_ = false; // the caller is still at its part: threads may join
    int active_ = 0;    // threads at the job
    bool quit_ = false;
};

} // namespace game
