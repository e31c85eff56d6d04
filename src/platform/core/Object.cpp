/*
 * Ties every object to a slot in one registry's table, so that an id can later be checked against
 * the slot's generation. Live registries form a list through newest_ and older_, and the serial
 * inside an id picks the one to ask. An Object takes its slot while it is constructed and gives it
 * back in its destructor; markDead hides it earlier without freeing the slot.
 */
#include "platform/core/Object.h"

#include <atomic>

#include "platform/core/Clone.h"

namespace game {

namespace {
// Serials only tell registries apart, so an id never resolves in an engine it was not made in.
std::atomic<uint32_t> nextSerial{0};
} // namespace

ObjectRegistry::ObjectRegistry() : older_(newest_), serial_(++nextSerial), slots_(1) { // slot 0 stays null
    // Serial 0 belongs to null ids, so a wrapped counter skips it.
    if (serial_ == 0) serial_ = ++nextSerial;
    newest_ = this;
}

ObjectRegistry::~ObjectRegistry() {
    for (ObjectRegistry** p = &newest_; *p; p = &(*p)->older_)
        if (*p == this) {
            *p = older_;
            break;
        }
    if (bound_ == this) bound_ = nullptr;
}

void ObjectRegistry::bind(ObjectRegistry* registry) { bound_ = registry; }

ObjectRegistry* ObjectRegistry::find(uint32_t serial) {
    if (serial == 0) return nullptr;
    for (ObjectRegistry* r = newest_; r; r = r->older_)
        if (r->serial_ == serial) return r;
    return nullptr;
}

ObjectId ObjectRegistry::acquire(Object* o) {
    ObjectRegistry* r = bound_;
    if (!r) return {};
    uint32_t index;
    if (!r->free_.empty()) {
        index = r->free_.back();
        r->free_.pop_back();
    } else {
        index = static_cast<uint32_t>(r->slots_.size());
        r->slots_.push_back({});
    }
    Slot& slot = r->slots_[index];
    slot.ptr = o;
    slot.alive = true;
    slot.used = true;
    return {index, slot.gen, r->serial_};
}

void ObjectRegistry::markDead(ObjectId id) {
    ObjectRegistry* r = find(id.registry);
    // A stale id fails the generation test and cannot kill the slot's next holder.
    if (r && id.index < r->slots_.size() && r->slots_[id.index].gen == id.gen) r->slots_[id.index].alive = false;
}

void ObjectRegistry::release(ObjectId id) {
    ObjectRegistry* r = find(id.registry);
    if (!r || id.index >= r->slots_.size()) return;
    Slot& slot = r->slots_[id.index];
    if (slot.gen != id.gen || !slot.used) return;
    slot.ptr = nullptr;
    slot.alive = false;
    slot.used = false;
    // Ids already handed out go stale here: slot 5 with generation 1 comes back as generation 2.
    // Zero is skipped because it marks a null id.
    if (++slot.gen == 0) slot.gen = 1;
    r->free_.push_back(id.index);
}

Object::Object() : id_(ObjectRegistry::acquire(this)) {}

Object::Object(const Object& other) : id_(ObjectRegistry::acquire(this)) {
    // The clone context learns which new id stands for the original's.
    if (auto* ctx = CloneContext::current()) ctx->mapId(other.id_, id_);
}

Object::~Object() { ObjectRegistry::release(id_); }

} // namespace game
