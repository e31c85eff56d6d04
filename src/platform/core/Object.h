#pragma once
#include <cstdint>
#include <string>
#include <vector>

namespace game {

// Generational id: a slot index plus the generation the slot had when the object took it.
struct ObjectId {
    uint32_t index = 0;
    uint32_t gen = 0; // 0 = null
    constexpr bool valid() const { return gen != 0; }
    constexpr bool operator==(const ObjectId&) const = default;
};

class Object;

// Every GameObject and Component takes a slot here. Destroying marks the slot dead at once
// (handles read null) and the slot is recycled with a new generation once memory is freed.
class ObjectRegistry {
public:
    static ObjectId acquire(Object* o);
    static void markDead(ObjectId id);
    static void release(ObjectId id);
    static Object* resolve(ObjectId id) {
        auto& s = slots();
        if (id.index >= s.size()) return nullptr;
        const Slot& slot = s[id.index];
        return (slot.gen == id.gen && slot.alive) ? slot.ptr : nullptr;
    }

private:
    struct Slot {
        Object* ptr = nullptr;
        uint32_t gen = 1;
        bool alive = false;
        bool used = false;
    };
    static std::vector<Slot>& slots();
    static std::vector<uint32_t>& freeList();
};

class Object {
public:
    Object();
    Object(const Object& other);
    Object& operator=(const Object&) = delete;
    virtual ~Object();
    ObjectId id() const { return id_; }
    // False from the moment destroy is called.
    bool alive() const { return ObjectRegistry::resolve(id_) == this; }

private:
    ObjectId id_;
};

} // namespace game
