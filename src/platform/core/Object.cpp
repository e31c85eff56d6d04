#include "platform/core/Object.h"

#include "platform/core/Clone.h"

namespace game {

std::vector<ObjectRegistry::Slot>& ObjectRegistry::slots() {
    static std::vector<Slot> s(1); // slot 0 never used so a zero id stays null
    return s;
}

std::vector<uint32_t>& ObjectRegistry::freeList() {
    static std::vector<uint32_t> f;
    return f;
}

ObjectId ObjectRegistry::acquire(Object* o) {
    auto& s = slots();
    uint32_t index;
    if (!freeList().empty()) {
        index = freeList().back();
        freeList().pop_back();
    } else {
        index = static_cast<uint32_t>(s.size());
        s.push_back({});
    }
    Slot& slot = s[index];
    slot.ptr = o;
    slot.alive = true;
    slot.used = true;
    return {index, slot.gen};
}

void ObjectRegistry::markDead(ObjectId id) {
    auto& s = slots();
    if (id.index < s.size() && s[id.index].gen == id.gen) s[id.index].alive = false;
}

void ObjectRegistry::release(ObjectId id) {
    auto& s = slots();
    if (id.index >= s.size() || s[id.index].gen != id.gen || !s[id.index].used) return;
    Slot& slot = s[id.index];
    slot.ptr = nullptr;
    slot.alive = false;
    slot.used = false;
    if (++slot.gen == 0) slot.gen = 1;
    freeList().push_back(id.index);
}

Object::Object() : id_(ObjectRegistry::acquire(this)) {}

Object::Object(const Object& other) : id_(ObjectRegistry::acquire(this)) {
    if (auto* ctx = CloneContext::current()) ctx->mapId(other.id_, id_);
}

Object::~Object() { ObjectRegistry::release(id_); }

} // namespace game
