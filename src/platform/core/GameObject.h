/*
 * Declares the node of the scene tree: a named, tagged and layered object that owns its components
 * and links to its parent and children. Objects are made through create or instantiate, since the
 * constructor is private, and they live in the engine's store, so the tree links are plain
 * pointers. Component lookups walk components_ and skip whatever is no longer alive; the global
 * finds walk the engine's store through forEachObject. The template bodies stand at the end, where
 * Component's own lookups are defined as well by forwarding to the owner.
 */
#pragma once
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "platform/events/Event.h"
#include "platform/math/Quat.h"

namespace game {

class Transform;
class RectTransform;

// Template objects stay out of the global finds, and activating or moving them calls no hooks.
// setParent gives a live object and its descendants the kind of the new parent.
enum class SceneKind : uint8_t { Template, Active, Persistent };

class GameObject final : public Object {
public:
    // A new object in the active scene (or under parent). rect = carries a RectTransform.
    static GameObject* create(std::string name = "GameObject", GameObject* parent = nullptr, bool rect = false);
    static GameObject* createRect(std::string name, GameObject* parent = nullptr) { return create(std::move(name), parent, true); }
    ~GameObject() override;

    const std::string& name() const { return name_; }
    void setName(std::string n) { name_ = std::move(n); }
    const std::string& tag() const { return tag_; }
    void setTag(std::string t) { tag_ = std::move(t); }
    bool compareTag(std::string_view t) const { return tag_ == t; }
    int layer() const { return layer_; }
    void setLayer(int layer);
    // Raised after the new layer is stored, and only when the clamped value differs from the old
    // one.
    Event<GameObject*> onLayerChanged; // physics refilters on this

    // The object's own switch, kept even while a parent is inactive.
    bool activeSelf() const { return activeSelf_; }
    // True only when this object and all its ancestors are switched on. It is cached, so changes
    // to flags or parents must go through refreshActiveInHierarchy.
    bool activeInHierarchy() const { return activeInHierarchy_; }
    void setActive(bool on);

    Transform* transform() const { return transform_; }
    RectTransform* rectTransform() const;
    SceneKind sceneKind() const { return scene_; }
    bool isTemplate() const { return scene_ == SceneKind::Template; }

    // Hierarchy.
    GameObject* parent() const { return parent_; }
    const std::vector<GameObject*>& children() const { return children_; }
    size_t childCount() const { return children_.size(); }
    // An index past the end gives null.
    GameObject* child(size_t i) const { return i < children_.size() ? children_[i] : nullptr; }
    // keepWorld keeps the world position, rotation and scale (as far as they can be kept).
    void setParent(GameObject* parent, bool keepWorld = true);
    int siblingIndex() const;
    void setSiblingIndex(int index);
    // The huge index is clamped to the end of the sibling list.
    void setAsLastSibling() { setSiblingIndex(1 << 30); }
    void setAsFirstSibling() { setSiblingIndex(0); }
    // Direct child by name, or a "a/b/c" path; inactive children count.
    GameObject* find(std::string_view path) const;
    bool isChildOf(const GameObject* ancestor) const;
    GameObject* root();
    // Every descendant, breadth first (this object excluded).
    std::vector<GameObject*> descendantsBreadthFirst(bool includeInactive = true) const;

    // Components.
    template <typename T, typename... A> T* addComponent(A&&... args);
    template <typename T> T* getComponent() const;
    template <typename T> std::vector<T*> getComponents() const;
    template <typename T> T* getComponentInChildren(bool includeInactive = false) const;
    template <typename T> std::vector<T*> getComponentsInChildren(bool includeInactive = false) const;
    template <typename T> T* getComponentInParent(bool includeInactive = false) const;
    const std::vector<std::unique_ptr<Component>>& components() const { return components_; }
    void sendMessage(std::string_view name);

    // Global finds over the active and surviving scenes.
    static GameObject* findByName(std::string_view name, bool includeInactive = false);
    static GameObject* findWithTag(std::string_view tag);
    static std::vector<GameObject*> findAllWithTag(std::string_view tag);
    template <typename T> static T* findObjectOfType(bool includeInactive = false);
    template <typename T> static std::vector<T*> findObjectsOfType(bool includeInactive = false);
    static void forEachObject(const std::function<void(GameObject*)>& fn, bool includeInactive);

private:
    friend class Engine;
    friend class Component;
    friend class Transform;
    // Private, because an object has to be placed in the engine's store, which newObject takes
    // care of.
    GameObject(std::string name, SceneKind scene, bool rect);
    void attachComponent(std::unique_ptr<Component> c);
    void refreshActiveInHierarchy(bool parentActive);
    static GameObject* cloneTree(const GameObject* src, std::vector<GameObject*>& made);
    static GameObject* instantiateTree(const GameObject* original, GameObject* parent, bool keepWorld);
    friend GameObject* instantiate(const GameObject*, GameObject*, bool);

    std::string name_, tag_ = "Untagged";
    int layer_ = 0;
    bool activeSelf_ = true;
    bool activeInHierarchy_ = true;
    SceneKind scene_ = SceneKind::Active;
    // Null for a root, which is listed in the engine's roots instead; setParent keeps the two in
    // step.
    GameObject* parent_ = nullptr;
    // Borrowed pointers in sibling order; the engine's store owns the children.
    std::vector<GameObject*> children_;
    // Owned, in the order they were added, with the transform at index 0.
    std::vector<std::unique_ptr<Component>> components_;
    // Borrowed from components_[0], and valid as long as the object is.
    Transform* transform_ = nullptr;
    size_t storeIndex_ = 0;
    bool destroyQueued_ = false;
};

// Free functions the behaviour code calls as "the engine".
void destroy(GameObject* go, float delay = 0);
void destroy(Component* c, float delay = 0);
void destroyImmediate(GameObject* go);
// A null original is logged and gives null. With keepWorld false the copy keeps its local
// placement under the new parent, so it moves along with that parent's pose.
GameObject* instantiate(const GameObject* original, GameObject* parent = nullptr, bool keepWorld = false);
GameObject* instantiate(const GameObject* original, Vec3 position, Quat rotation, GameObject* parent = nullptr);
// Clones the whole object that carries the component, which must not be null. The result is the
// first T on the copy, so with several of them it may not match the one passed in.
template <typename T> T* instantiate(const T* component, GameObject* parent = nullptr) {
    GameObject* go = instantiate(component->gameObject(), parent);
    return go ? go->getComponent<T>() : nullptr;
}
void dontDestroyOnLoad(GameObject* go);

// ---- templates ----

template <typename T, typename... A> T* GameObject::addComponent(A&&... args) {
    auto c = std::make_unique<T>(std::forward<A>(args)...);
    T* raw = c.get();
    // May run the component's first hooks before addComponent returns, if the object is active.
    attachComponent(std::move(c));
    return raw;
}

// The first living match in the order of adding wins. Disabled components count.
template <typename T> T* GameObject::getComponent() const {
    for (auto& c : components_)
        if (auto* t = componentCast<T>(c.get()); t && c->alive()) return t;
    return nullptr;
}

template <typename T> std::vector<T*> GameObject::getComponents() const {
    std::vector<T*> out;
    for (auto& c : components_)
        if (auto* t = componentCast<T>(c.get()); t && c->alive()) out.push_back(t);
    return out;
}

// Searches depth first, starting with this object. Children are tested by their own flag only: for
// a live tree the check on the first line has already ruled out an inactive ancestor, and a
// template is searched whatever its hierarchy flag says.
template <typename T> T* GameObject::getComponentInChildren(bool includeInactive) const {
    if (!includeInactive && !activeInHierarchy_ && !isTemplate()) return nullptr;
    if (T* t = getComponent<T>()) return t;
    for (auto* ch : children_) {
        if (!includeInactive && !ch->activeSelf_) continue;
        if (T* t = ch->getComponentInChildren<T>(includeInactive)) return t;
    }
    return nullptr;
}

// Lists an object ahead of its children and finishes one child's subtree before the next: with
// children A and B, and A1 under A, the order is this, A, A1, B. An inactive child cuts off its
// whole subtree.
template <typename T> std::vector<T*> GameObject::getComponentsInChildren(bool includeInactive) const {
    std::vector<T*> out;
    if (!includeInactive && !activeSelf_) return out;
    auto mine = getComponents<T>();
    out.insert(out.end(), mine.begin(), mine.end());
    for (auto* ch : children_) {
        auto sub = ch->getComponentsInChildren<T>(includeInactive);
        out.insert(out.end(), sub.begin(), sub.end());
    }
    return out;
}

template <typename T> T* GameObject::getComponentInParent(bool includeInactive) const {
    for (const GameObject* g = this; g; g = g->parent_) {
        // An inactive object is passed over, but the climb goes on, since an ancestor further up
        // may still be active.
        if (!includeInactive && !g->activeInHierarchy_ && !g->isTemplate()) continue;
        if (T* t = g->getComponent<T>()) return t;
    }
    return nullptr;
}

template <typename T> T* GameObject::findObjectOfType(bool includeInactive) {
    T* found = nullptr;
    forEachObject(
        [&](GameObject* g) {
            // Once something is found, the remaining objects are visited without a lookup, so the
            // first in store order is returned.
            if (!found) found = g->getComponent<T>();
        },
        includeInactive);
    return found;
}

// Collects every living T on each visited object, so one object can add several entries.
template <typename T> std::vector<T*> GameObject::findObjectsOfType(bool includeInactive) {
    std::vector<T*> out;
    forEachObject(
        [&](GameObject* g) {
            auto v = g->getComponents<T>();
            out.insert(out.end(), v.begin(), v.end());
        },
        includeInactive);
    return out;
}

// These need the full GameObject type, hence their place here. The owner is set only after
// construction, so a component can use them from its hooks but not from its constructor.
template <typename T> T* Component::getComponent() const { return gameObject_->getComponent<T>(); }
template <typename T> T* Component::getComponentInChildren(bool includeInactive) const {
    return gameObject_->getComponentInChildren<T>(includeInactive);
}
template <typename T> T* Component::getComponentInParent(bool includeInactive) const {
    return gameObject_->getComponentInParent<T>(includeInactive);
}

} // namespace game
