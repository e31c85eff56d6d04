#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeinfo>
#include <vector>

#include "platform/core/Object.h"
#include "platform/core/Ref.h"
#include "platform/time/Routine.h"
#include "platform/time/Scheduler.h"

namespace game {

class GameObject;
class Transform;
class RectTransform;

// Every concrete component class puts this in its body: instantiate copies components
// through it, field by field (the class's copy constructor).
#define GAME_COMPONENT(Type)                                                                                 \
public:                                                                                                      \
    std::unique_ptr<::game::Component> cloneComponent() const override { return std::make_unique<Type>(*this); } \
    const char* typeName() const override { return #Type; }                                                   \
    uint8_t frameHooks() const override {                                                                      \
        /* a subclass without its own line here may add hooks this class lacks */                               \
        if (typeid(*this) != typeid(Type)) return ::game::Component::kEveryFrameHook;                          \
        using Hook = void (::game::Component::*)();                                                            \
        return (std::is_same_v<decltype(&Type::fixedUpdate), Hook> ? 0 : ::game::Component::kFixedUpdateHook) | \
               (std::is_same_v<decltype(&Type::update), Hook> ? 0 : ::game::Component::kUpdateHook) |           \
               (std::is_same_v<decltype(&Type::lateUpdate), Hook> ? 0 : ::game::Component::kLateUpdateHook);    \
    }

class Component : public Object, public RoutineOwner {
public:
    Component() = default;
    Component(const Component& o);
    ~Component() override;

    virtual std::unique_ptr<Component> cloneComponent() const = 0;
    virtual const char* typeName() const = 0;

    GameObject* gameObject() const { return gameObject_; }
    Transform* transform() const;
    RectTransform* rectTransform() const;
    const std::string& name() const;
    const std::string& tag() const;
    bool compareTag(std::string_view t) const;

    bool enabled() const { return enabled_; }
    void setEnabled(bool on);
    bool isActiveAndEnabled() const;

    template <typename T> T* getComponent() const;
    template <typename T> T* getComponentInChildren(bool includeInactive = false) const;
    template <typename T> T* getComponentInParent(bool includeInactive = false) const;

    // Lifecycle, in this order: awake, onEnable, start (once, before the first update), then
    // fixedUpdate / update / lateUpdate; onDisable; onDestroy.
    virtual void awake() {}
    virtual void onEnable() {}
    virtual void start() {}
    virtual void update() {}
    virtual void lateUpdate() {}
    virtual void fixedUpdate() {}
    virtual void onDisable() {}
    virtual void onDestroy() {}
    // Which of fixedUpdate / update / lateUpdate the class has: the frame loop calls only
    // those (most components have none of them, and three calls each per frame add up).
    static constexpr uint8_t kFixedUpdateHook = 1, kUpdateHook = 2, kLateUpdateHook = 4, kEveryFrameHook = 7;
    virtual uint8_t frameHooks() const { return kEveryFrameHook; }
    virtual void onApplicationPause(bool paused) {}
    virtual void onApplicationFocus(bool focused) {}
    virtual void onApplicationQuit() {}
    // Called when this object's rect changes its width or height.
    virtual void onRectTransformDimensionsChange() {}
    // Named hooks such as animation events; return true when handled.
    virtual bool onMessage(std::string_view name) { return false; }

    // Routines run while the object is active and stop with it.
    RoutineHandle startRoutine(Routine routine);
    void stopRoutine(RoutineHandle& handle);
    void stopAllRoutines();
    bool isRunning(const RoutineHandle& handle) const;

    // Delayed calls by name on game time; they die with the component.
    void invoke(std::string name, float delay, std::function<void()> fn);
    void invokeRepeating(std::string name, float delay, float rate, std::function<void()> fn);
    void cancelInvoke(std::string_view name);
    void cancelInvoke();
    bool isInvoking(std::string_view name) const;

    // Engine bookkeeping.
    bool awoken() const { return awoken_; }
    bool started() const { return started_; }
    std::string routineOwnerName() const override;
    // Lets an engine system tell its own kinds of component apart without a dynamic_cast per
    // component per frame. Each system gives the bits their meaning; the core gives them none.
    uint32_t systemKinds() const { return systemKinds_; }
    // A small dense number for this object's own class (its typeid, not the class that cloned
    // it), given out the first time it is asked for.
    uint32_t classIndex() const {
        if (!classIndex_) classIndex_ = classIndexOf(typeid(*this));
        return classIndex_;
    }

protected:
    void addSystemKind(uint32_t bits) { systemKinds_ |= bits; }

private:
    friend class GameObject;
    friend class Engine;
    GameObject* gameObject_ = nullptr;
    bool enabled_ = true;
    bool awoken_ = false;
    bool started_ = false;
    bool enabledCalled_ = false; // onEnable ran without a matching onDisable
    bool destroyQueued_ = false;
    uint8_t frameHooks_ = kEveryFrameHook; // frameHooks(), read once the component joins the loop
    uint32_t systemKinds_ = 0;
    mutable uint32_t classIndex_ = 0; // 0: not asked yet
    static uint32_t classIndexOf(const std::type_info& t);
};

// dynamic_cast<T*>(c) for components, remembered per class: component look-ups run thousands of
// times a frame, and a dynamic_cast walks the class tree comparing names each time. Whether a
// class converts to T, and by which offset, never changes.
template <typename T> T* componentCast(Component* c) {
    if constexpr (std::is_same_v<T, Component>) {
        return c;
    } else {
        constexpr int32_t kUnknown = INT32_MIN, kNo = INT32_MIN + 1;
        thread_local std::vector<int32_t> offsets;
        uint32_t k = c->classIndex();
        if (k >= offsets.size()) offsets.resize(k + 1, kUnknown);
        int32_t& o = offsets[k];
        if (o == kUnknown) {
            T* t = dynamic_cast<T*>(c);
            o = t ? static_cast<int32_t>(reinterpret_cast<char*>(t) - reinterpret_cast<char*>(c)) : kNo;
            return t;
        }
        return o == kNo ? nullptr : reinterpret_cast<T*>(reinterpret_cast<char*>(c) + o);
    }
}

} // namespace game
