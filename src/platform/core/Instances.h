#pragma once
#include <typeindex>
#include <unordered_map>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace game {

// The one live component of a kind for an engine: a screen controller, the match, a service
// that survives loads. Kept as handles, so a destroyed one reads as null at once and a scene
// load or a new engine needs no reset. Lookups are by exact class.
class InstanceRegistry {
public:
    // Makes `c` the instance of T, replacing any earlier one.
    template <typename T> void set(T* c) { refs_[std::type_index(typeid(T))] = Ref<Component>(c); }
    // Makes `c` the instance of T unless a live one is already there; true when `c` is it.
    template <typename T> bool claim(T* c) {
        Ref<Component>& r = refs_[std::type_index(typeid(T))];
        if (!r) r = Ref<Component>(c);
        return r.get() == c;
    }
    // Forgets `c` if it is the instance of T.
    template <typename T> void release(T* c) {
        auto it = refs_.find(std::type_index(typeid(T)));
        if (it != refs_.end() && it->second.get() == c) refs_.erase(it);
    }
    template <typename T> T* get() const {
        auto it = refs_.find(std::type_index(typeid(T)));
        return it == refs_.end() ? nullptr : static_cast<T*>(it->second.get());
    }

private:
    std::unordered_map<std::type_index, Ref<Component>> refs_;
};

} // namespace game
