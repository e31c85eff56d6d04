#include "platform/render/BandPool.h"

#include <algorithm>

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
        remaining_ = threads_ - 1;
        ++gen_;
    }
    cv_.notify_all();
    job(0);
    std::unique_lock<std::mutex> l(m_);
    done_.wait(l, [&] { return remaining_ == 0; });
    job_ = nullptr;
}

void BandPool::loop(int index) {
    uint64_t seen = 0;
    while (true) {
        const std::function<void(int)>* job;
        {
            std::unique_lock<std::mutex> l(m_);
            cv_.wait(l, [&] { return quit_ || gen_ != seen; });
            if (quit_) return;
            seen = gen_;
            job = job_;
        }
        (*job)(index);
        {
            std::lock_guard<std::mutex> l(m_);
            if (--remaining_ == 0) done_.notify_one();
        }
    }
}

} // namespace game
