#pragma once
#include <unordered_map>
#include <unordered_set>

#include "platform/core/Object.h"

namespace game {

// Active while instantiate copies a tree: records old->new ids and every handle copied, so
// that handles into the copied tree can be pointed at the copy once all of it exists.
class CloneContext {
public:
    CloneContext();
    ~CloneContext();
    CloneContext(const CloneContext&) = delete;
    CloneContext& operator=(const CloneContext&) = delete;
    static CloneContext* current();
    void mapId(ObjectId from, ObjectId to) { map_[key(from)] = to; }
    void trackHandle(ObjectId* slot) { handles_.insert(slot); }
    void untrackHandle(ObjectId* slot) { handles_.erase(slot); }
    // Rewrites tracked handles that point into the copied tree; ends tracking.
    void remapAll();

private:
    static uint64_t key(ObjectId id) { return (uint64_t(id.index) << 32) | id.gen; }
    std::unordered_map<uint64_t, ObjectId> map_;
    std::unordered_set<ObjectId*> handles_;
    CloneContext* previous_;
};

} // namespace game
