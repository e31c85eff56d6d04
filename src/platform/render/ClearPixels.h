#pragma once
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <new>

namespace game {

// Pixels that start clear without being written: a big page is taken from the system zeroed,
// so the parts nothing is ever drawn on cost no memory and no time (a fresh atlas page is
// mostly empty, and clearing 16 MB is most of a first frame's wait).
class ClearPixels {
public:
    ClearPixels() = default;
    explicit ClearPixels(size_t n) { reset(n); }
    void reset(size_t n) {
        px_.reset(n ? static_cast<uint32_t*>(std::calloc(n, sizeof(uint32_t))) : nullptr);
        if (n && !px_) throw std::bad_alloc();
        n_ = n;
    }
    uint32_t* data() { return px_.get(); }
    const uint32_t* data() const { return px_.get(); }
    size_t size() const { return n_; }
    bool empty() const { return n_ == 0; }

private:
    struct Free {
        void operator()(uint32_t* p) const { std::free(p); }
    };
    std::unique_ptr<uint32_t, Free> px_;
    size_t n_ = 0;
};

} // namespace game
