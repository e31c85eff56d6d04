/*
 * Builds, links, searches and copies the objects of the scene tree. The current engine owns the
 * objects and runs their lifecycle hooks; the code here edits links and active flags, then asks
 * the engine to wake or stop the tree that changed. setActive and setParent therefore settle the
 * flags of the whole subtree before that call. Copying has two stages: cloneTree builds a silent
 * copy of template kind, then instantiateTree remaps its references, registers its components and
 * wakes it through setActive.
 */
#include "platform/core/GameObject.h"

#include <algorithm>
#include <deque>

#include "platform/core/Engine.h"
#include "platform/core/Guard.h"
#include "platform/core/RectTransform.h"
#include "platform/core/Scene.h"
#include "platform/log/Log.h"

namespace game {

// The transform takes index 0 of components_, and cloneTree counts on that when it starts copying
// at index 1.
GameObject::GameObject(std::string name, SceneKind scene, bool rect) : name_(std::move(name)), scene_(scene) {
    std::unique_ptr<Transform> t;
    if (rect) t = std::make_unique<RectTransform>();
    else t = std::make_unique<Transform>();
    t->gameObject_ = this;
    transform_ = t.get();
    components_.push_back(std::move(t));
}

GameObject::~GameObject() = default;

GameObject* GameObject::create(std::string name, GameObject* parent, bool rect) {
    return Engine::current().newObject(std::move(name), rect, parent);
}

RectTransform* GameObject::rectTransform() const {
    return transform_ && transform_->isRect() ? static_cast<RectTransform*>(transform_) : nullptr;
}

// Values outside 0 to 31 are clamped first, so 40 is stored as 31, and a second call with 40
// raises no event. Children keep their own layer.
void GameObject::setLayer(int layer) {
    layer = std::clamp(layer, 0, 31);
    if (layer == layer_) return;
    layer_ = layer;
    onLayerChanged.raise(this);
}

// The own flag is always stored, but hooks run only when the effective state flips. Switching on a
// child of an inactive parent gives was = false and now = false, so it returns early and the child
// wakes later with its parent. Templates get their flags refreshed and no hooks.
void GameObject::setActive(bool on) {
    if (activeSelf_ == on) return;
    activeSelf_ = on;
    if (isTemplate()) {
        refreshActiveInHierarchy(parent_ ? parent_->activeInHierarchy_ : true);
        return;
    }
    bool parentActive = parent_ ? parent_->activeInHierarchy_ : true;
    bool was = activeInHierarchy_;
    bool now = on && parentActive;
    if (was == now) return;
    refreshActiveInHierarchy(parentActive);
    if (now) Engine::current().activateTree(this);
    else Engine::current().deactivateTree(this);
}

// Recomputes the flag for the whole subtree from the top down. A child with its own flag off stays
// inactive whatever its parent does.
void GameObject::refreshActiveInHierarchy(bool parentActive) {
    activeInHierarchy_ = activeSelf_ && parentActive;
    for (auto* c : children_) c->refreshActiveInHierarchy(activeInHierarchy_);
}

void GameObject::setParent(GameObject* newParent, bool keepWorld) {
    if (newParent == parent_) return;
    // Walking up from the new parent also catches an object being parented to itself.
    for (GameObject* p = newParent; p; p = p->parent_)
        if (p == this) {
            Log::error("Cannot parent '{}' under its own descendant", name_);
            return;
        }
    Vec3 wp;
    Quat wr;
    Vec3 ws;
    // The world pose depends on the old parent, so it has to be read before the links change.
    if (keepWorld) {
        wp = transform_->position();
        wr = transform_->rotation();
        ws = transform_->lossyScale();
    }
    auto& e = Engine::current();
    bool wasActive = activeInHierarchy_;
    if (parent_) {
        auto& sib = parent_->children_;
        sib.erase(std::remove(sib.begin(), sib.end(), this), sib.end());
    } else {
        e.removeRoot(this);
    }
    parent_ = newParent;
    if (RectTransform* rt = rectTransform()) rt->layoutMoved();
    if (parent_) {
        parent_->children_.push_back(this);
        // The whole subtree changes kind, inactive objects included. An object that becomes a root
        // keeps the kind it had.
        if (scene_ != parent_->scene_ && !isTemplate()) {
            // A child lives in its parent's scene.
            std::vector<GameObject*> all{this};
            auto d = descendantsBreadthFirst(true);
            all.insert(all.end(), d.begin(), d.end());
            for (auto* g : all) g->scene_ = parent_->scene_;
        }
    } else {
        e.addRoot(this);
    }
    if (keepWorld) {
        // World scale is turned back into local scale per axis: 6 under a parent scaled 2 becomes
        // 3. A parent axis close to zero would blow up the division, so the world value is used as
        // it is.
        Vec3 ps = parent_ ? parent_->transform_->lossyScale() : Vec3{1, 1, 1};
        auto safeDiv = [](float a, float b) { return std::fabs(b) > 1e-6f ? a / b : a; };
        transform_->setLocalScale({safeDiv(ws.x, ps.x), safeDiv(ws.y, ps.y), safeDiv(ws.z, ps.z)});
        transform_->setRotation(wr);
        transform_->setPosition(wp);
    }
    transform_->touched(); // a new parent moves the world pose even when the local one stays
    bool parentActive = parent_ ? parent_->activeInHierarchy_ : true;
    bool nowActive = activeSelf_ && parentActive;
    refreshActiveInHierarchy(parentActive);
    // Hooks run only if the move flipped the effective state, and last enough that they see the
    // new parent, pose and flags.
    if (!isTemplate() && wasActive != nowActive) {
        if (nowActive) e.activateTree(this);
        else e.deactivateTree(this);
    }
    if (auto* rt = rectTransform()) rt->notifyDimensionsChanged();
}

int GameObject::siblingIndex() const {
    const auto& list = parent_ ? parent_->children_ : Engine::current().roots();
    auto it = std::find(list.begin(), list.end(), this);
    return it == list.end() ? 0 : static_cast<int>(it - list.begin());
}

void GameObject::setSiblingIndex(int index) {
    if (!parent_) return; // root order is creation order
    // The object is taken out before the index is clamped, so the index counts positions among the
    // other siblings. Moving a to 2 in [a, b, c] leaves [b, c], and inserting at 2 gives [b, c,
    // a]. Negative values become 0 and huge ones mean the end.
    auto& sib = parent_->children_;
    sib.erase(std::remove(sib.begin(), sib.end(), this), sib.end());
    index = std::clamp(index, 0, static_cast<int>(sib.size()));
    sib.insert(sib.begin() + index, this);
}

// Each path part picks the first living child of that name, and the search does not back up: with
// two children named a, "a/b" looks only under the first. An empty path gives null, and a trailing
// slash is ignored, so "a/" finds a.
GameObject* GameObject::find(std::string_view path) const {
    const GameObject* cur = this;
    while (!path.empty() && cur) {
        auto slash = path.find('/');
        std::string_view part = path.substr(0, slash);
        const GameObject* next = nullptr;
        for (auto* c : cur->children_)
            if (c->name_ == part && c->alive()) {
                next = c;
                break;
            }
        cur = next;
        if (slash == std::string_view::npos) break;
        path.remove_prefix(slash + 1);
    }
    return const_cast<GameObject*>(cur == this ? nullptr : cur);
}

// The object counts as a child of itself, and a null ancestor gives false.
bool GameObject::isChildOf(const GameObject* ancestor) const {
    for (const GameObject* g = this; g; g = g->parent_)
        if (g == ancestor) return true;
    return false;
}

GameObject* GameObject::root() {
    GameObject* g = this;
    while (g->parent_) g = g->parent_;
    return g;
}

std::vector<GameObject*> GameObject::descendantsBreadthFirst(bool includeInactive) const {
    std::vector<GameObject*> out;
    std::deque<const GameObject*> queue{this};
    while (!queue.empty()) {
        const GameObject* g = queue.front();
        queue.pop_front();
        for (auto* c : g->children_) {
            // An inactive child is dropped together with everything below it, since it never
            // enters the queue.
            if (!includeInactive && !c->activeInHierarchy_) continue;
            out.push_back(c);
            queue.push_back(c);
        }
    }
    return out;
}

void GameObject::attachComponent(std::unique_ptr<Component> c) {
    if (dynamic_cast<Transform*>(c.get())) {
        Log::error("'{}' already has a transform; {} not added", name_, c->typeName());
        return;
    }
    // The owner and the list entry must be in place before componentAdded, which may wake the
    // component at once; its hooks can then already look up their siblings. Components of a
    // template are not registered.
    c->gameObject_ = this;
    Component* raw = c.get();
    components_.push_back(std::move(c));
    if (!isTemplate()) Engine::current().componentAdded(raw);
}

void GameObject::sendMessage(std::string_view msg) {
    bool handled = false;
    // A receiver may add components and so reallocate the list, hence the index and the size read
    // afresh on each turn.
    for (size_t i = 0; i < components_.size(); ++i) {
        Component* c = components_[i].get();
        if (!c->alive() || !c->enabled()) continue;
        // onMessage stands left of the || so that every receiver is called; the other way round,
        // the first one to handle the message would silence the rest.
        guardCall(c, "onMessage", [&] { handled = c->onMessage(msg) || handled; });
    }
    if (!handled) Log::info("Message '{}' had no receiver on '{}'", msg, name_);
}

void GameObject::forEachObject(const std::function<void(GameObject*)>& fn, bool includeInactive) {
    auto& objs = Engine::current().objects();
    // Indexing keeps the walk valid when fn creates objects and the store grows; those new objects
    // are visited too.
    for (size_t i = 0; i < objs.size(); ++i) {
        GameObject* g = objs[i].get();
        if (g->isTemplate() || !g->alive()) continue;
        if (!includeInactive && !g->activeInHierarchy_) continue;
        fn(g);
    }
}

GameObject* GameObject::findByName(std::string_view n, bool includeInactive) {
    GameObject* found = nullptr;
    forEachObject(
        [&](GameObject* g) {
            // The walk cannot stop early, so the test on found makes the first match in store
            // order win.
            if (!found && g->name_ == n) found = g;
        },
        includeInactive);
    return found;
}

GameObject* GameObject::findWithTag(std::string_view t) {
    GameObject* found = nullptr;
    forEachObject(
        [&](GameObject* g) {
            if (!found && g->tag_ == t) found = g;
        },
        false);
    return found;
}

std::vector<GameObject*> GameObject::findAllWithTag(std::string_view t) {
    std::vector<GameObject*> out;
    forEachObject(
        [&](GameObject* g) {
            if (g->tag_ == t) out.push_back(g);
        },
        false);
    return out;
}

// ---- free functions ----

void destroy(GameObject* go, float delay) {
    if (!go) return;
    Engine::current().queueDestroy(go, delay);
}

void destroy(Component* c, float delay) {
    if (!c) return;
    Engine::current().queueDestroy(c, delay);
}

void destroyImmediate(GameObject* go) {
    if (!go) return;
    Engine::current().destroyNow(go);
}

// Copies one object and its living descendants, adding each copy to made with parents ahead of
// their children. Nothing is registered or woken here.
GameObject* GameObject::cloneTree(const GameObject* src, std::vector<GameObject*>& made) {
    auto& e = Engine::current();
    // Built as template-kind objects so nothing wakes before the whole copy exists.
    e.beginTemplateBuild();
    GameObject* dst = e.newObject(src->name_, src->rectTransform() != nullptr, nullptr);
    e.endTemplateBuild();
    made.push_back(dst);
    if (auto* ctx = CloneContext::current()) {
        // The transform is built new by newObject rather than copied, so its id pair has to be
        // recorded by hand.
        ctx->mapId(src->id(), dst->id());
        ctx->mapId(src->transform_->id(), dst->transform_->id());
    }
    dst->tag_ = src->tag_;
    dst->layer_ = src->layer_;
    if (auto* srt = src->rectTransform()) {
        auto* drt = dst->rectTransform();
        drt->setAnchors(srt->anchorMin(), srt->anchorMax());
        drt->setPivot(srt->pivot());
        drt->setSizeDelta(srt->sizeDelta());
        drt->setAnchoredPosition(srt->anchoredPosition());
    }
    if (src->rectTransform()) {
        // The anchored position is the place; the local one depends on the parent's rect, which
        // the copy does not have yet. Only the depth carries over.
        Vec3 lp = dst->transform_->localPosition();
        dst->transform_->setLocalPosition({lp.x, lp.y, src->transform_->localPosition().z});
    } else {
        dst->transform_->setLocalPosition(src->transform_->localPosition());
    }
    dst->transform_->setLocalRotation(src->transform_->localRotation());
    dst->transform_->setLocalScale(src->transform_->localScale());
    for (size_t i = 1; i < src->components_.size(); ++i) {
        const Component* c = src->components_[i].get();
        if (!c->alive()) continue;
        auto copy = c->cloneComponent(); // the Object copy constructor records the id mapping
        copy->gameObject_ = dst;
        dst->components_.push_back(std::move(copy));
    }
    // Set directly, since setActive would also refresh the hierarchy flags, which instantiateTree
    // settles later.
    dst->activeSelf_ = src->activeSelf_;
    for (auto* ch : src->children_) {
        if (!ch->alive()) continue;
        // The child copy comes back as a root, so it leaves the root list before it is linked.
        // Linking by hand keeps the local pose already copied and skips setParent's activation
        // step.
        GameObject* cc = cloneTree(ch, made);
        e.removeRoot(cc);
        cc->parent_ = dst;
        dst->children_.push_back(cc);
        if (RectTransform* rt = cc->rectTransform()) rt->layoutMoved(); // it was laid out with no parent
    }
    return dst;
}

GameObject* instantiate(const GameObject* original, GameObject* parent, bool keepWorld) {
    if (!original) {
        Log::error("instantiate: the template is missing");
        return nullptr;
    }
    return GameObject::instantiateTree(original, parent, keepWorld);
}

GameObject* GameObject::instantiateTree(const GameObject* original, GameObject* parent, bool keepWorld) {
    auto& e = Engine::current();
    bool asTemplate = e.buildingTemplate(); // a template builder nesting another template
    std::vector<GameObject*> made;
    GameObject* copy;
    {
        CloneContext ctx;
        copy = cloneTree(original, made);
        // Remapping waits for the whole tree, because an early component may refer to an object
        // that is cloned after it.
        ctx.remapAll();
    }
    if (asTemplate) {
        if (parent) copy->setParent(parent, keepWorld);
        return copy;
    }
    // The copy joins the live world, then wakes as one tree.
    for (auto* g : made) g->scene_ = SceneKind::Active;
    for (auto* g : made)
        for (auto& c : g->components_) e.registerComponent(c.get());
    // The copy is forced asleep so that setParent sees inactive before and after and wakes
    // nothing. With an active original and parent, setActive(true) then finds was = false and now
    // = true and wakes the finished tree once. An original that was switched off stays off,
    // because its flag already matches.
    copy->activeInHierarchy_ = false;
    for (auto* ch : copy->children_) ch->refreshActiveInHierarchy(false);
    bool keepActive = copy->activeSelf_;
    copy->activeSelf_ = false;
    if (parent) copy->setParent(parent, keepWorld);
    copy->setActive(keepActive);
    return copy;
}

GameObject* instantiate(const GameObject* original, Vec3 position, Quat rotation, GameObject* parent) {
    GameObject* go = instantiate(original, parent, false);
    if (!go) return nullptr;
    // The pose is applied after instantiate returns, so a copy that wakes there runs its first
    // hooks at the pose it was cloned with.
    go->transform()->setPosition(position);
    go->transform()->setRotation(rotation);
    return go;
}

void dontDestroyOnLoad(GameObject* go) {
    if (!go) return;
    // The whole tree moves from its root, as a child shares its parent's scene.
    Engine::current().moveToPersistent(go->root());
}

} // namespace game
