/*
 * Keeps a per-thread stack of copy contexts and redirects copied handles to the new objects;
 * contexts must end in reverse order.
 */
#include "platform/core/Clone.h"

namespace game {

namespace {
thread_local CloneContext* active = nullptr;
}

CloneContext::CloneContext() : previous_(active) { active = this; }
CloneContext::~CloneContext() { active = previous_; }
CloneContext* CloneContext::current() { return active; }

void CloneContext::remapAll() {
    active = previous_; // handles touched from here on are ordinary copies
    for (ObjectId* h : handles_) {
        // A handle without an entry here points outside the copied tree and stays unchanged.
        auto it = map_.find(key(*h));
        if (it != map_.end()) *h = it->second;
    }
    handles_.clear();
    active = this;
}

} // namespace game
