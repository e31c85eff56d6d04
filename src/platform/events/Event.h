#pragma once
#include <cstdint>
#include <functional>
#include <vector>

namespace game {

// Ordered listener list. A raise runs over a snapshot, so listeners added during a raise wait
// for the next one and listeners removed during a raise are skipped if not yet called.
// Copying an Event (as instantiate does) yields an empty one: listeners belong to the original.
template <typename... Args> class Event {
public:
    using Token = uint64_t;
    using Fn = std::function<void(Args...)>;

    Event() = default;
    Event(const Event&) {}
    Event& operator=(const Event&) { return *this; }
    Event(Event&&) noexcept = default;
    Event& operator=(Event&&) noexcept = default;

    Token add(Fn fn) {
        Token t = ++next_;
        listeners_.push_back({t, std::move(fn)});
        return t;
    }
    Token operator+=(Fn fn) { return add(std::move(fn)); }
    bool remove(Token t) {
        for (auto it = listeners_.begin(); it != listeners_.end(); ++it)
            if (it->token == t) {
                listeners_.erase(it);
                return true;
            }
        return false;
    }
    void removeAll() { listeners_.clear(); }
    size_t count() const { return listeners_.size(); }
    bool empty() const { return listeners_.empty(); }

    void raise(Args... args) {
        if (listeners_.empty()) return;
        auto snapshot = listeners_;
        for (auto& l : snapshot) {
            if (!contains(l.token)) continue; // removed by an earlier listener of this raise
            l.fn(args...);
        }
    }
    void operator()(Args... args) { raise(args...); }

    // Like raise, but each listener runs through `wrap(call)` (the engine guards each one).
    template <typename Wrap> void raiseEach(Wrap&& wrap, Args... args) {
        if (listeners_.empty()) return;
        auto snapshot = listeners_;
        for (auto& l : snapshot) {
            if (!contains(l.token)) continue;
            wrap([&] { l.fn(args...); });
        }
    }

private:
    bool contains(Token t) const {
        for (auto& l : listeners_)
            if (l.token == t) return true;
        return false;
    }
    struct Listener {
        Token token;
        Fn fn;
    };
    std::vector<Listener> listeners_;
    Token next_ = 0;
};

} // namespace game
