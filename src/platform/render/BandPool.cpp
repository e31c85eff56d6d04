#include "platform/render/BandPool.h"

#include <algorithm>
#include <chrono>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace game {

BandPool::BandPool(int threads) : threads_(std::max(1, threads)) {
    for (int i = 1; i < threads_; ++i) workers_.emplace_back([this, i] { loop(i); });
}

BandPool::~BandPool() {
    {
        std::lock_guard<std::mutex> l(m_);
        quit_ = true;
    }
    cv_.notify_all();
    for (auto& t : workers_) t.join();
}

void BandPool::run(const std::function<void(int)>& job) {
    if (threads_ == 1) {
        job(0);
        return;
    }
    {
        std::lock_guard<std::mutex> l(m_);
        job_ = &job;
        open_ = true;
        gen_.fetch_add(1, std::memory_order_release);
    }
    cv_.notify_all();
    job(0);
    std::unique_lock<std::mutex> l(m_);
    open_ = false;
    done_.wait(l, [&] { return active_ == 0; });
    job_ = nullptr;
}

void BandPool::loop(int index) {
    uint64_t seen = 0;
    while (true) {
        // A frame runs its jobs back to back: spin a little before sleeping, as waking a
        // sleeping thread costs more than a small job. Only a little: on a busy machine a
        // spinning thread takes a core from one at work.
        auto until = std::chrono::steady_clock::now() + std::chrono::microseconds(50);
        while (gen_.load(std::memory_order_acquire) == seen && std::chrono::steady_clock::now() < until) {
            for (int i = 0; i < 64; ++i) {
#if defined(__SSE2__)
                _mm_pause();
#endif
            }
        }
        const std::function<void(int)>* job;
        {
            std::unique_lock<std::mutex> l(m_);
            cv_.wait(l, [&] { return quit_ || gen_.load(std::memory_order_relaxed) != seen; });
            if (quit_) return;
            seen = gen_.load(std::memory_order_relaxed);
            if (!open_) continue; // too late: the job is done or nearly
            ++active_;
            job = job_;
        }
        (*job)(index);
        {
            std::lock_guard<std::mutex> l(m_);
            if (--active_ == 0) done_.notify_one();
        }
    }
}

} // namespace game
