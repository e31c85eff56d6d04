#pragma once
#include <vector>

#include "platform/core/EngineSystem.h"
#include "platform/core/Ref.h"

namespace game {

class Component;

// Anything the animation system advances once per frame.
class Animated {
public:
    virtual ~Animated() = default;
    // dt is the frame's scaled delta; unscaledDt the real one (for players that ignore pauses).
    virtual void animate(float dt, float unscaledDt) = 0;
};

// Advances every enabled clip player, animator and skeleton after the components' update, so
// a pose set in update (normalized time, a trigger) shows in the same frame.
class AnimationSystem : public EngineSystem {
public:
    int order() const override { return 30; }
    void update() override;
    void add(Component* c, Animated* a);
    void remove(Component* c);
    size_t count() const { return entries_.size(); }
    static AnimationSystem& get();

private:
    struct Entry {
        Ref<Component> comp;
        Animated* animated;
    };
    std::vector<Entry> entries_;
    std::vector<Entry> snapshot_; // kept so a frame does not allocate
};

} // namespace game
