#pragma once
#include <cstddef>
#include <type_traits>

#include "platform/core/Clone.h"
#include "platform/core/Object.h"

namespace game {

// A handle to a GameObject or Component that reads as null once the target is destroyed.
// Component fields that point at other objects use Ref so instantiate can remap them.
template <typename T> class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* p) : id_(p ? static_cast<const Object*>(p)->id() : ObjectId{}) {}
    template <typename U, typename = std::enable_if_t<std::is_base_of_v<T, U>>>
    Ref(const Ref<U>& o) : Ref(o.get()) {}
    Ref(const Ref& o) : id_(o.id_) { track(); }
    Ref& operator=(const Ref& o) {
        id_ = o.id_;
        return *this;
    }
    ~Ref() {
        if (auto* c = CloneContext::current()) c->untrackHandle(&id_);
    }

    T* get() const {
        // The registry holds Object*; the handle was made from a T*, so the cast is exact.
        return static_cast<T*>(ObjectRegistry::resolve(id_));
    }
    T* operator->() const { return get(); }
    T& operator*() const { return *get(); }
    explicit operator bool() const { return get() != nullptr; }
    operator T*() const { return get(); }
    bool operator==(const Ref& o) const { return get() == o.get(); }
    bool operator==(std::nullptr_t) const { return get() == nullptr; }
    bool operator==(const T* p) const { return get() == p; }
    ObjectId id() const { return id_; }
    void reset() { id_ = {}; }

private:
    void track() {
        if (auto* c = CloneContext::current()) c->trackHandle(&id_);
    }
    ObjectId id_;
};

} // namespace game
