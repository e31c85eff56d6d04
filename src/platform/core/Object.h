#pragma once
#include <cstdint>
#include <string>
#include <vector>

namespace game {

// Generational id: the engine's registry, a slot index in it, and the generation the slot had
// when the object took it. An id of an engine that has gone reads as null.
struct ObjectId {
    uint32_t index = 0;
    uint32_t gen = 0;      // 0 = null
    uint32_t registry = 0; // which engine's registry
    constexpr bool valid() const { return gen != 0; }
    constexpr bool operator==(const ObjectId&) const = default;
};

class Object;

// Every GameObject and Component takes a slot in the registry of the engine it was made in.
// Destroying marks the slot dead at once (handles read null) and the slot is recycled with a
// new generation once memory is freed. Each engine owns one; the static calls go to the one
// the id names, so with no engine running every handle reads null.
class ObjectRegistry {
public:
    ObjectRegistry();
    ~ObjectRegistry();
    ObjectRegistry(const ObjectRegistry&) = delete;
    ObjectRegistry& operator=(const ObjectRegistry&) = delete;

    // The running engine's registry comes first; bind(nullptr) when none runs.
    static void bind(ObjectRegistry* registry);

    // Takes a slot in the bound registry; a null id when no engine runs.
    static ObjectId acquire(Object* o);
    static void markDead(ObjectId id);
    static void release(ObjectId id);
    static Object* resolve(ObjectId id) {
        ObjectRegistry* r = bound_;
        if (!r || r->serial_ != id.registry) r = find(id.registry);
        return r ? r->lookup(id) : nullptr;
    }

private:
    struct Slot {
        Object* ptr = nullptr;
        uint32_t gen = 1;
        bool alive = false;
        bool used = false;
    };
    Object* lookup(ObjectId id) const {
        if (id.index >= slots_.size()) return nullptr;
        const Slot& slot = slots_[id.index];
        return (slot.gen == id.gen && slot.alive) ? slot.ptr : nullptr;
    }
    static ObjectRegistry* find(uint32_t serial);

    static inline ObjectRegistry* bound_ = nullptr;
    static inline ObjectRegistry* newest_ = nullptr; // live registries, newest first
    ObjectRegistry* older_ = nullptr;
    uint32_t serial_;
    std::vector<Slot> slots_;
    std::vector<uint32_t> free_;
};

class Object {
public:
    Object();
    Object(const Object& other);
    Object& operator=(const Object&) = delete;
    virtual ~Object();
    ObjectId id() const { return id_; }
    // False from the moment destroy is called.
    bool alive() const { return id_.valid() && ObjectRegistry::resolve(id_) == this; }

private:
    ObjectId id_;
};

} // namespace game
