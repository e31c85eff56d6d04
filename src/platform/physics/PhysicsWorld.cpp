#include "platform/physics/PhysicsWorld.h"

#include <algorithm>
#include <chrono>
#include <exception>

#include "platform/core/GameObject.h"
#include "platform/core/Guard.h"
#include "platform/core/RectTransform.h"
#include "platform/log/Log.h"
#include "platform/math/Mathf.h"
#include "platform/physics/B2Units.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/ContactListener.h"
#include "platform/physics/HingeJoint2D.h"
#include "platform/physics/PhysicsLayers.h"
#include "platform/physics/Rigidbody2D.h"

namespace game {

using physics::fromB2;
using physics::MetresPerUnit;
using physics::toB2;
using physics::UnitsPerMetre;

// ---------------------------------------------------------------- transform maths

namespace physics {

namespace {
// Cosine and sine of a rotation about z. The quaternions we see are unit ones (made from
// angles or by the write-back), so the division is only for the odd one that is not.
inline Vec2 rotationOf(const Quat& q) {
    float n = q.w * q.w + q.z * q.z;
    float c = q.w * q.w - q.z * q.z, s = 2 * q.w * q.z;
    if (std::fabs(n - 1) < 2e-6f) return {c, s};
    if (!(n > 1e-12f)) return {1, 0};
    return {c / n, s / n};
}
} // namespace

Affine2 localMatrix(const Transform* t, Vec3* localPosition) {
    Vec3 p = t->localPosition();
    if (localPosition) *localPosition = p;
    Quat q = t->localRotation();
    Vec3 s = t->localScale();
    Vec2 cs = rotationOf(q);
    return {cs.x * s.x, cs.y * s.x, -cs.y * s.y, cs.x * s.y, p.x, p.y};
}

Affine2 worldMatrix(const Transform* t) {
    Affine2 m = localMatrix(t);
    for (const Transform* p = t->parent(); p; p = p->parent()) m = localMatrix(p) * m;
    return m;
}

Pose decompose(const Affine2& m) {
    Pose p;
    p.position = {m.tx, m.ty};
    float sx = std::sqrt(m.a * m.a + m.b * m.b);
    float sy = std::sqrt(m.c * m.c + m.d * m.d);
    if (m.determinant() < 0) {
        p.angle = std::atan2(-m.b, -m.a);
        sx = -sx;
    } else {
        p.angle = std::atan2(m.b, m.a);
    }
    p.scale = {sx, sy};
    return p;
}

bool nearlyEqual(const Affine2& a, const Affine2& b) {
    constexpr float lin = 1e-4f, pos = 1e-3f;
    return std::fabs(a.tx - b.tx) < pos && std::fabs(a.ty - b.ty) < pos && std::fabs(a.a - b.a) < lin &&
           std::fabs(a.b - b.b) < lin && std::fabs(a.c - b.c) < lin && std::fabs(a.d - b.d) < lin;
}

} // namespace physics

namespace {

Collider2D* colliderOf(b2Fixture* f) { return reinterpret_cast<Collider2D*>(f->GetUserData().pointer); }

// Up to two world contact points of a touching contact, normals from fixture A towards B.
int contactPoints(b2Contact* c, std::array<ContactPoint2D, 2>& out) {
    b2WorldManifold wm;
    c->GetWorldManifold(&wm);
    int n = std::min(c->GetManifold()->pointCount, 2);
    for (int i = 0; i < n; ++i) {
        out[size_t(i)].point = fromB2(wm.points[i]);
        out[size_t(i)].normal = {wm.normal.x, wm.normal.y};
        out[size_t(i)].separation = wm.separations[i] * UnitsPerMetre;
    }
    return n;
}

float wrapPi(float a) {
    constexpr float twoPi = 2 * b2_pi;
    a = std::fmod(a + b2_pi, twoPi);
    if (a < 0) a += twoPi;
    return a - b2_pi;
}

} // namespace

Rigidbody2D* RaycastHit2D::rigidbody() const { return collider ? collider->attachedRigidbody() : nullptr; }
Transform* RaycastHit2D::transform() const { return collider ? collider->transform() : nullptr; }
GameObject* Collision2D::gameObject() const { return collider ? collider->gameObject() : nullptr; }
Transform* Collision2D::transform() const { return collider ? collider->transform() : nullptr; }

// ---------------------------------------------------------------- Box2D callbacks

struct PhysicsWorld::ContactEvent {
    bool enter = true;
    bool trigger = false;
    Ref<Collider2D> a, b;
    Vec2 relVel; // velocity of b minus velocity of a
    std::array<ContactPoint2D, 2> points{}; // normals from a towards b
    int count = 0;
    const b2Contact* contact = nullptr;
};

struct PhysicsWorld::Listener : b2ContactListener, b2ContactFilter, b2DestructionListener {
    PhysicsWorld* w = nullptr;

    bool ShouldCollide(b2Fixture* fa, b2Fixture* fb) override {
        Collider2D* a = colliderOf(fa);
        Collider2D* b = colliderOf(fb);
        if (!a || !b) return true;
        return w->collidesByFilter(a, b);
    }

    void BeginContact(b2Contact* c) override { record(c, true); }
    void EndContact(b2Contact* c) override { record(c, false); }

    void record(b2Contact* c, bool enter) {
        Collider2D* a = colliderOf(c->GetFixtureA());
        Collider2D* b = colliderOf(c->GetFixtureB());
        if (!a || !b) return;
        w->resolveListeners();
        if (!w->listens(a) && !w->listens(b)) return;
        ContactEvent e;
        e.enter = enter;
        e.trigger = c->GetFixtureA()->IsSensor() || c->GetFixtureB()->IsSensor();
        e.a = a;
        e.b = b;
        e.relVel = fromB2(c->GetFixtureB()->GetBody()->GetLinearVelocity() - c->GetFixtureA()->GetBody()->GetLinearVelocity());
        e.contact = c;
        if (enter && !e.trigger) e.count = contactPoints(c, e.points);
        w->events_.push_back(std::move(e));
    }

    // Box2D takes fixtures and joints down with their body; the components find out here.
    void SayGoodbye(b2Joint* joint) override {
        auto* hj = reinterpret_cast<HingeJoint2D*>(joint->GetUserData().pointer);
        if (hj && hj->joint_ == joint) {
            hj->joint_ = nullptr;
            hj->structDirty_ = true;
            w->markDirty(hj);
        }
    }
    void SayGoodbye(b2Fixture* f) override {
        Collider2D* c = colliderOf(f);
        if (!c || c->fixture_ != f) return;
        if (c->rb_) {
            auto& v = c->rb_->attached_;
            v.erase(std::remove(v.begin(), v.end(), c), v.end());
        }
        c->fixture_ = nullptr;
        c->rb_ = nullptr;
        c->listenVersion_ = 0;
        w->markDirty(c);
    }
};

size_t PhysicsWorld::PairHash::operator()(const std::pair<const void*, const void*>& p) const noexcept {
    auto a = reinterpret_cast<uintptr_t>(p.first), b = reinterpret_cast<uintptr_t>(p.second);
    return std::hash<uintptr_t>()(a * 0x9E3779B97F4A7C15ull ^ (b + 0x7F4A7C15ull + (a << 6)));
}

namespace {
std::pair<const void*, const void*> pairKey(const Collider2D* a, const Collider2D* b) {
    return a < b ? std::make_pair<const void*, const void*>(a, b) : std::make_pair<const void*, const void*>(b, a);
}
} // namespace

// ---------------------------------------------------------------- world

PhysicsWorld::PhysicsWorld() : world_(std::make_unique<b2World>(b2Vec2(0, -400.f * MetresPerUnit))) {
    listener_ = std::make_unique<Listener>();
    listener_->w = this;
    world_->SetContactListener(listener_.get());
    world_->SetContactFilter(listener_.get());
    world_->SetDestructionListener(listener_.get());
    b2BodyDef def;
    ground_ = world_->CreateBody(&def);
}

PhysicsWorld::~PhysicsWorld() {
    // Components normally leave before the world; any still here must not touch it again.
    for (auto* l : links_) {
        l->body = nullptr;
        l->index = -1;
    }
    for (ContactListener* l : pendingListeners_) l->world_ = nullptr;
    for (auto& [go, list] : listeners_)
        for (ContactListener* l : list) l->world_ = nullptr;
    world_->SetDestructionListener(nullptr);
    world_->SetContactListener(nullptr);
    world_.reset();
}

Vec2 PhysicsWorld::gravity() const { return fromB2(world_->GetGravity()); }

void PhysicsWorld::setGravity(Vec2 g) {
    if (!std::isfinite(g.x) || !std::isfinite(g.y)) {
        Log::warning("Physics gravity must be finite; keeping ({}, {})", gravity().x, gravity().y);
        return;
    }
    world_->SetGravity(toB2(g));
    for (b2Body* b = world_->GetBodyList(); b; b = b->GetNext())
        if (b->GetType() == b2_dynamicBody) b->SetAwake(true);
}

size_t PhysicsWorld::bodyCount() const { return size_t(world_->GetBodyCount()); }
size_t PhysicsWorld::contactCount() const { return size_t(world_->GetContactCount()); }

b2Body* PhysicsWorld::createLinkedBody(physics::BodyLink& l, b2BodyDef& def, Transform* t, RectTransform* rect) {
    Affine2 m = physics::worldMatrix(t);
    physics::Pose p = physics::decompose(m);
    def.position = toB2(p.position);
    def.angle = p.angle;
    l.body = world_->CreateBody(&def);
    l.transform = t;
    l.object = t->gameObject();
    l.synced = false;
    l.rect = rect;
    l.last = m;
    l.scale = p.scale;
    l.fresh = false;
    addLink(&l);
    return l.body;
}

void PhysicsWorld::addLink(physics::BodyLink* l) {
    if (l->index >= 0) return;
    l->index = int(links_.size());
    l->parentLink = nullptr; // found again by the next ordering
    links_.push_back(l);
    if (l->transform) byTransform_[l->transform] = l;
    orderDirty_ = true;
}

void PhysicsWorld::removeLink(physics::BodyLink* l) {
    if (l->index < 0 || size_t(l->index) >= links_.size() || links_[size_t(l->index)] != l) return;
    if (auto it = byTransform_.find(l->transform); it != byTransform_.end() && it->second == l) byTransform_.erase(it);
    ordered_.erase(std::remove(ordered_.begin(), ordered_.end(), l), ordered_.end());
    frozen_.erase(std::remove(frozen_.begin(), frozen_.end(), l), frozen_.end());
    for (physics::BodyLink* o : links_)
        if (o->parentLink == l) o->parentLink = nullptr;
    orderDirty_ = true;
    // Keep the list in creation order: the sync order then never depends on what died when.
    links_.erase(links_.begin() + l->index);
    for (size_t i = size_t(l->index); i < links_.size(); ++i) links_[i]->index = int(i);
    l->index = -1;
    l->parentLink = nullptr;
}

void PhysicsWorld::syncLink(physics::BodyLink& l) {
    b2Body* b = l.body;
    if (!b || !l.transform) return;
    if (!l.fresh && !b->IsEnabled()) return;
    syncLinkTo(l, physics::worldMatrix(l.transform));
}

namespace {
// Depth and a mix of every ancestor of an object, for noticing a reparent anywhere above.
std::pair<int, uintptr_t> chainOf(const GameObject* go) {
    int d = 0;
    uintptr_t mix = 0;
    for (const GameObject* p = go->parent(); p; p = p->parent()) {
        ++d;
        mix = (mix ^ reinterpret_cast<uintptr_t>(p)) * 0x9E3779B97F4A7C15ull;
    }
    return {d, mix};
}
} // namespace

void PhysicsWorld::orderLinks() {
    // Parents before children; within a depth, creation order (so runs repeat exactly).
    ordered_.clear();
    frozen_.clear();
    continuous_ = false;
    orderDirty_ = false;
    int maxDepth = 0;
    for (physics::BodyLink* l : links_) {
        const GameObject* go = l->object;
        auto [d, mix] = chainOf(go);
        l->depth = d;
        l->chain = mix;
        l->parentObject = go->parent();
        maxDepth = std::max(maxDepth, d);
        const Transform* parent = l->parentObject ? l->parentObject->transform() : nullptr;
        auto it = parent ? byTransform_.find(parent) : byTransform_.end();
        l->parentLink = it != byTransform_.end() ? it->second : nullptr;
        l->bodyAbove = false;
        for (const GameObject* p = l->parentObject; p && !l->bodyAbove; p = p->parent())
            l->bodyAbove = byTransform_.count(p->transform()) > 0;
        if (l->rb && (l->rb->s_.constraints & FreezePosition)) frozen_.push_back(l);
        continuous_ = continuous_ || (l->rb && l->rb->s_.detection == CollisionDetectionMode2D::Continuous);
    }
    for (int d = 0; d <= maxDepth; ++d)
        for (physics::BodyLink* l : links_)
            if (l->depth == d) ordered_.push_back(l);
}

void PhysicsWorld::prefetchAhead(size_t i, size_t count, bool sync) const {
    // The links, their bodies and transforms lie all over the heap and are cold after Box2D's
    // step: ask for the next ones early instead of waiting on each in turn.
    if (i + 8 < count) {
        const char* l = reinterpret_cast<const char*>(ordered_[i + 8]);
        __builtin_prefetch(l);
        __builtin_prefetch(l + 64);
    }
    if (i + 4 < count) {
        const physics::BodyLink* l = ordered_[i + 4];
        if (sync) __builtin_prefetch(l->object);
        else if (l->body) __builtin_prefetch(l->body);
        const char* t = reinterpret_cast<const char*>(l->transform);
        __builtin_prefetch(t);
        __builtin_prefetch(t + 64);
    }
}

bool PhysicsWorld::placeHolds(const physics::BodyLink& l) const {
    // The order only breaks on a reparent. A body right below another inherits its parent's
    // check (made just before, parents come first); the others walk up, and rig roots sit
    // near the top, so those walks are short.
    const GameObject* go = l.object;
    if (go->parent() != l.parentObject) return false;
    if (l.parentLink) return l.depth == l.parentLink->depth + 1;
    auto [d, mix] = chainOf(go);
    return d == l.depth && mix == l.chain;
}

namespace {
// Affine2's product and inverse, inline here: the sync and write-back run them per body.
inline Affine2 mul(const Affine2& m, const Affine2& o) {
    return {m.a * o.a + m.c * o.b, m.b * o.a + m.d * o.b, m.a * o.c + m.c * o.d, m.b * o.c + m.d * o.d,
            m.a * o.tx + m.c * o.ty + m.tx, m.b * o.tx + m.d * o.ty + m.ty};
}
inline Affine2 inverse(const Affine2& m) {
    float det = m.a * m.d - m.b * m.c;
    if (std::fabs(det) < 1e-12f) return {};
    float r = 1.f / det;
    float ia = m.d * r, ib = -m.b * r, ic = -m.c * r, id = m.a * r;
    return {ia, ib, ic, id, -(ia * m.tx + ic * m.ty), -(ib * m.tx + id * m.ty)};
}

// The local matrix of a body's transform. A rect below another body's rect is worked out
// here from the two rects' fields, skipping the general look-up of the parent's rect.
Affine2 bodyLocalMatrix(const physics::BodyLink& l, Vec3* localPosition) {
    const RectTransform* pr = l.parentLink ? l.parentLink->rect : nullptr;
    if (!l.rect || !pr) return physics::localMatrix(l.transform, localPosition);
    const RectTransform* rt = l.rect;
    Rect r = pr->anchorMin() == pr->anchorMax()
                 ? Rect{-pr->pivot().x * pr->sizeDelta().x, -pr->pivot().y * pr->sizeDelta().y, pr->sizeDelta().x,
                        pr->sizeDelta().y}
                 : pr->rect();
    Vec2 mn = rt->anchorMin(), mx = rt->anchorMax(), pv = rt->pivot(), ap = rt->anchoredPosition();
    Vec2 p{r.x + (mn.x + (mx.x - mn.x) * pv.x) * r.width + ap.x, r.y + (mn.y + (mx.y - mn.y) * pv.y) * r.height + ap.y};
    if (localPosition) *localPosition = {p.x, p.y, 0};
    Quat q = rt->localRotation();
    Vec3 s = rt->localScale();
    Vec2 cs = physics::rotationOf(q);
    return {cs.x * s.x, cs.y * s.x, -cs.y * s.y, cs.x * s.y, p.x, p.y};
}
} // namespace

bool PhysicsWorld::syncLinkTo(physics::BodyLink& l, const Affine2& m) {
    b2Body* b = l.body;
    if (!l.fresh && physics::nearlyEqual(m, l.last)) return false;
    l.fresh = false;
    l.last = m;
    physics::Pose p = physics::decompose(m);
    Vec2 ds = p.scale - l.scale;
    if (std::fabs(ds.x) > 1e-4f * std::max(1.f, std::fabs(l.scale.x)) ||
        std::fabs(ds.y) > 1e-4f * std::max(1.f, std::fabs(l.scale.y))) {
        l.scale = p.scale;
        if (l.rb) {
            for (Collider2D* c : l.rb->attached_) {
                c->shapeDirty_ = true;
                markDirty(c);
            }
        } else if (l.collider) {
            l.collider->shapeDirty_ = true;
            markDirty(l.collider);
        }
    }
    float cur = b->GetAngle();
    b->SetTransform(toB2(p.position), cur + wrapPi(p.angle - cur));
    if (l.rb) {
        l.rb->recordFrozen();
        if (b->GetType() == b2_dynamicBody && b->IsEnabled()) b->SetAwake(true);
    }
    return true;
}

void PhysicsWorld::syncTransforms() {
    ++stamp_;
    bool reordered = orderDirty_;
    if (orderDirty_) orderLinks();
    const size_t count = ordered_.size();
    for (size_t i = 0; i < count; ++i) {
        physics::BodyLink* l = ordered_[i];
        prefetchAhead(i, count, true);
        if (!placeHolds(*l) && !reordered) {
            // Something was reparented: order again and start over. The bodies done so far
            // were placed right, each one's own place held.
            orderLinks();
            reordered = true;
            ++stamp_;
            i = size_t(-1);
            continue;
        }
        // The body itself is not read here: it is cold after Box2D's step and the write-back
        // reads it anyway. A switched-off body follows its transform too, which does no harm.
        if (!l->body) continue;
        l->stamp = stamp_;
        physics::BodyLink* pl = l->parentLink;
        // The transform the pose hangs from: the parent body's, or a top-level parent object's
        // (deeper chains without a body right above are worked out in full).
        const Transform* above = pl ? pl->transform : l->depth == 1 ? l->parentObject->transform() : nullptr;
        bool parentSame = pl ? pl->stamp == stamp_ && !pl->moved && above->changeCount() == l->parentSeen
                             : l->depth == 0 || (above && above->changeCount() == l->parentSeen);
        if (parentSame && l->synced && !l->fresh && l->transform->changeCount() == l->seen) {
            // Nothing touched it or what it hangs from since they last agreed with its body.
            l->cur = l->last;
            l->moved = false;
            continue;
        }
        Affine2 parent;
        if (l->parentLink && l->parentLink->stamp == stamp_) {
            parent = l->parentLink->cur;
        } else if (l->parentObject) {
            parent = physics::worldMatrix(l->parentObject->transform());
            l->parentCur = parent;
        }
        l->cur = mul(parent, bodyLocalMatrix(*l, &l->localPos));
        l->moved = syncLinkTo(*l, l->cur);
        l->seen = l->transform->changeCount();
        l->parentSeen = above ? above->changeCount() : 0;
        l->synced = true;
    }
    // Box2D sweeps every dynamic body against static ones when this is on, which is what the
    // continuous bodies (arrows) need; with none in the world discrete bodies skip that cost.
    world_->SetContinuousPhysics(continuous_);
}

void PhysicsWorld::addListener(ContactListener* l) {
    l->world_ = this;
    pendingListeners_.push_back(l);
}

void PhysicsWorld::removeListener(ContactListener* l) {
    l->world_ = nullptr;
    if (!l->owner_) {
        pendingListeners_.erase(std::remove(pendingListeners_.begin(), pendingListeners_.end(), l), pendingListeners_.end());
        return;
    }
    auto it = listeners_.find(l->owner_);
    if (it == listeners_.end()) return;
    auto& v = it->second;
    v.erase(std::remove(v.begin(), v.end(), l), v.end());
    if (v.empty()) listeners_.erase(it);
    ++listenerVersion_;
}

void PhysicsWorld::resolvePendingListeners() {
    // A listener is made before its component joins an object: it is placed once it has.
    auto pending = std::move(pendingListeners_);
    pendingListeners_.clear();
    for (ContactListener* l : pending) {
        auto* c = dynamic_cast<Component*>(l);
        if (!c) {
            Log::warning("A contact listener that is not a component hears no reports");
            l->world_ = nullptr;
            continue;
        }
        if (!c->gameObject()) {
            pendingListeners_.push_back(l);
            continue;
        }
        l->component_ = c;
        l->owner_ = c->gameObject();
        listeners_[l->owner_].push_back(l);
        ++listenerVersion_;
    }
}

bool PhysicsWorld::listens(const Collider2D* c) const {
    if (c->listenVersion_ != listenerVersion_) {
        auto find = [this](const GameObject* go) -> const std::vector<ContactListener*>* {
            auto it = listeners_.find(go);
            return it == listeners_.end() ? nullptr : &it->second;
        };
        c->listenVersion_ = listenerVersion_;
        c->ownListeners_ = find(c->gameObject());
        const GameObject* bodyObject = c->rb_ ? c->rb_->gameObject() : nullptr;
        c->bodyListeners_ = bodyObject && bodyObject != c->gameObject() ? find(bodyObject) : nullptr;
    }
    return c->ownListeners_ || c->bodyListeners_;
}

// The collider's object hears first, then its body's object if that is another one.
template <typename F> void PhysicsWorld::report(const Collider2D* self, F&& call) {
    struct Entry {
        ContactListener* listener;
        ObjectId id;
    };
    for (int side = 0; side < 2; ++side) {
        // Looked up again for the second list: the first one's handlers may have changed them.
        if (!self->alive() || !listens(self)) return;
        const std::vector<ContactListener*>* list = side == 0 ? self->ownListeners_ : self->bodyListeners_;
        if (!list) continue;
        // Handlers may add or remove listeners: go over a copy, checking each is still alive.
        Entry local[8];
        std::vector<Entry> more;
        size_t n = list->size();
        Entry* entries = local;
        if (n > 8) {
            more.resize(n);
            entries = more.data();
        }
        for (size_t i = 0; i < n; ++i) entries[i] = {(*list)[i], (*list)[i]->component_->id()};
        for (size_t i = 0; i < n; ++i) {
            auto* c = static_cast<Component*>(ObjectRegistry::resolve(entries[i].id));
            if (!c || !c->enabled() || !c->awoken()) continue;
            GameObject* go = c->gameObject();
            if (!go->alive() || !go->activeInHierarchy()) continue;
            guardCall(c, "contact report", [&] { call(entries[i].listener); });
            if (!self->alive()) return;
        }
    }
}

void PhysicsWorld::markDirty(PhysicsComponent* c) {
    if (c->dirty_) return;
    c->dirty_ = true;
    dirty_[size_t(c->kind_)].push_back(c);
}

void PhysicsWorld::forget(PhysicsComponent* c) {
    auto& v = dirty_[size_t(c->kind_)];
    v.erase(std::remove(v.begin(), v.end(), c), v.end());
}

void PhysicsWorld::forgetPairs(Collider2D* c) {
    for (const Collider2D* p : c->ignoredPartners_) {
        ignored_.erase(pairKey(c, p));
        auto& v = const_cast<Collider2D*>(p)->ignoredPartners_;
        v.erase(std::remove(v.begin(), v.end(), c), v.end());
    }
    c->ignoredPartners_.clear();
}

void PhysicsWorld::addJoint(HingeJoint2D* j) {
    if (std::find(joints_.begin(), joints_.end(), j) == joints_.end()) joints_.push_back(j);
    breakLimitsChanged(j);
}
void PhysicsWorld::removeJoint(HingeJoint2D* j) {
    joints_.erase(std::remove(joints_.begin(), joints_.end(), j), joints_.end());
    breakable_.erase(std::remove(breakable_.begin(), breakable_.end(), j), breakable_.end());
}
void PhysicsWorld::breakLimitsChanged(HingeJoint2D* j) {
    // Only joints that can break are checked after each step.
    breakable_.erase(std::remove(breakable_.begin(), breakable_.end(), j), breakable_.end());
    bool limited = !physics::isUnlimited(j->s_.breakForce) || !physics::isUnlimited(j->s_.breakTorque);
    if (limited && std::find(joints_.begin(), joints_.end(), j) != joints_.end()) breakable_.push_back(j);
}

void PhysicsWorld::jointsNeedBodies() {
    for (HingeJoint2D* j : joints_)
        if (!j->joint_) markDirty(j);
}

void PhysicsWorld::queuePush(Rigidbody2D* rb) {
    if (rb->pushQueued_) return;
    rb->pushQueued_ = true;
    pushes_.emplace_back(rb);
}

void PhysicsWorld::flushDirty() {
    if (flushing_ || dispatching_) return;
    flushing_ = true;
    auto& bodies = dirty_[0];
    auto& colliders = dirty_[1];
    auto& joints = dirty_[2];
    for (int guard = 0; guard < 32; ++guard) {
        if (bodies.empty() && colliders.empty() && joints.empty()) break;
        // Bodies first so colliders find them, joints last so both of their bodies exist.
        while (!bodies.empty()) {
            PhysicsComponent* c = bodies.front();
            bodies.erase(bodies.begin());
            c->dirty_ = false;
            c->reconcile();
        }
        while (!colliders.empty() && bodies.empty()) {
            PhysicsComponent* c = colliders.front();
            colliders.erase(colliders.begin());
            c->dirty_ = false;
            c->reconcile();
        }
        if (!bodies.empty()) continue;
        auto batch = std::move(joints);
        joints.clear();
        for (PhysicsComponent* j : batch) {
            j->dirty_ = false;
            j->reconcile();
        }
    }
    flushing_ = false;
}

bool PhysicsWorld::collidesByFilter(const Collider2D* a, const Collider2D* b) const {
    if (!PhysicsLayers::collides(a->layer_, b->layer_)) return false;
    if (!ignored_.empty() && ignored_.count(pairKey(a, b))) return false;
    return true;
}

void PhysicsWorld::ignoreCollision(Collider2D* a, Collider2D* b, bool ignore) {
    if (!a || !b || a == b) {
        Log::warning("ignoreCollision needs two different colliders");
        return;
    }
    auto key = pairKey(a, b);
    bool has = ignored_.count(key) > 0;
    if (ignore == has) return;
    if (ignore) {
        // Even a collider not yet in the world must find this world again when it dies.
        a->world_ = this;
        b->world_ = this;
        ignored_.insert(key);
        a->ignoredPartners_.push_back(b);
        b->ignoredPartners_.push_back(a);
    } else {
        ignored_.erase(key);
        auto drop = [](Collider2D* from, const Collider2D* x) {
            auto& v = from->ignoredPartners_;
            v.erase(std::remove(v.begin(), v.end(), x), v.end());
        };
        drop(a, b);
        drop(b, a);
    }
    // Refilter only flags the contacts; Box2D drops or makes them in the next step.
    if (a->fixture_) a->fixture_->Refilter();
    if (b->fixture_) b->fixture_->Refilter();
}

bool PhysicsWorld::getIgnoreCollision(const Collider2D* a, const Collider2D* b) const {
    if (!a || !b) return false;
    return ignored_.count(pairKey(a, b)) > 0;
}

void PhysicsWorld::refilterAll() {
    for (b2Body* b = world_->GetBodyList(); b; b = b->GetNext())
        for (b2Fixture* f = b->GetFixtureList(); f; f = f->GetNext()) f->Refilter();
}

// ---------------------------------------------------------------- the step

void PhysicsWorld::applyFreeze(bool afterStep) {
    for (physics::BodyLink* l : frozen_) {
        Rigidbody2D* rb = l->rb;
        if (!rb || !l->body || !(rb->s_.constraints & FreezePosition)) continue;
        b2Body* b = l->body;
        if (b->GetType() != b2_dynamicBody || !b->IsEnabled()) continue;
        b2Vec2 v = b->GetLinearVelocity();
        if (rb->s_.constraints & FreezePositionX) v.x = 0;
        if (rb->s_.constraints & FreezePositionY) v.y = 0;
        b->SetLinearVelocity(v);
        if (!afterStep) continue;
        b2Vec2 p = b->GetPosition();
        if (rb->s_.constraints & FreezePositionX) p.x = rb->frozen_.x;
        if (rb->s_.constraints & FreezePositionY) p.y = rb->frozen_.y;
        if (p.x != b->GetPosition().x || p.y != b->GetPosition().y) b->SetTransform(p, b->GetAngle());
    }
}

void PhysicsWorld::writeBack() {
    // ordered_ comes from this step's sync: parents first, so a child sees its parent's new pose.
    if (orderDirty_) orderLinks();
    const size_t count = ordered_.size();
    for (size_t i = 0; i < count; ++i) {
        physics::BodyLink& l = *ordered_[i];
        prefetchAhead(i, count, false);
        b2Body* b = l.body;
        if (!l.rb || !b || b->GetType() == b2_staticBody || !b->IsEnabled()) continue;
        if (b->GetType() == b2_kinematicBody && b->GetLinearVelocity().LengthSquared() == 0 && b->GetAngularVelocity() == 0)
            continue;
        const b2Transform& xf = b->GetTransform();
        Vec2 p = fromB2(xf.p);
        float c = xf.q.c, s = xf.q.s;
        Affine2 w{c * l.scale.x, s * l.scale.x, -s * l.scale.y, c * l.scale.y, p.x, p.y};
        // A body that fell asleep in the step still gets its last pose; after that, nothing to write.
        if (!b->IsAwake() && physics::nearlyEqual(w, l.last)) continue;
        Transform* t = l.transform;
        Affine2 local;
        if (l.parentLink && l.parentLink->stamp == stamp_) {
            // Siblings share their parent's inverse; it is final, the parent came first.
            physics::BodyLink& pl = *l.parentLink;
            if (pl.invStamp != stamp_) {
                pl.inv = inverse(pl.cur);
                pl.invStamp = stamp_;
            }
            local = mul(pl.inv, w);
        } else if (!l.parentObject) {
            local = w;
        } else if (!l.bodyAbove && l.stamp == stamp_) {
            local = mul(inverse(l.parentCur), w); // nothing above moved in the step
        } else {
            local = mul(inverse(physics::worldMatrix(l.parentObject->transform())), w);
        }
        Vec3 lp3 = l.stamp == stamp_ ? l.localPos : t->localPosition();
        if (std::fabs(lp3.x - local.tx) > 1e-5f || std::fabs(lp3.y - local.ty) > 1e-5f) {
            // Same as setLocalPosition, without working the rect's anchor point out again.
            if (l.rect) l.rect->setAnchoredPosition(l.rect->anchoredPosition() + Vec2{local.tx - lp3.x, local.ty - lp3.y});
            else t->setLocalPosition({local.tx, local.ty, lp3.z});
        }
        // Half-angle straight from the matrix: no trigonometry per body.
        // Local x axis over its length is the rotation; the scale's sign says which way it points.
        float lsx = t->localScale().x;
        float lc = local.a, ls = local.b;
        float n2 = lc * lc + ls * ls;
        if (std::fabs(n2 - 1) < 2e-6f) {
            if (lsx < 0) {
                lc = -lc;
                ls = -ls;
            }
        } else if (n2 > 1e-24f) {
            float r = (lsx < 0 ? -1.f : 1.f) / std::sqrt(n2);
            lc *= r;
            ls *= r;
        }
        // Take the larger half from the square root and the other from sin = 2 sin/2 cos/2:
        // a root of 1 - cos alone loses the small angles a resting limb has.
        float qw, qz;
        if (lc >= 0) {
            qw = std::sqrt((1 + lc) * 0.5f);
            qz = ls / (2 * qw);
        } else {
            qz = std::sqrt(std::max(0.f, (1 - lc) * 0.5f));
            if (ls < 0) qz = -qz;
            qw = ls / (2 * qz);
        }
        t->setLocalRotation(Quat{0, 0, qz, qw});
        l.last = w;
        l.cur = w;
        l.invStamp = 0;
        l.seen = t->changeCount(); // our own writes are no hand moves
        if (l.parentLink) l.parentSeen = l.parentLink->transform->changeCount();
        l.localPos = {local.tx, local.ty, lp3.z};
        l.stamp = stamp_;
    }
}

void PhysicsWorld::checkBreaks(float dt) {
    float inv = dt > 0 ? 1.f / dt : 0.f;
    for (HingeJoint2D* j : breakable_) {
        if (!j->joint_ || j->broken_) continue;
        bool forceLimited = !physics::isUnlimited(j->s_.breakForce);
        bool torqueLimited = !physics::isUnlimited(j->s_.breakTorque);
        if (!forceLimited && !torqueLimited) continue;
        float f = j->joint_->GetReactionForce(inv).Length() * UnitsPerMetre;
        float t = std::fabs(j->joint_->GetReactionTorque(inv)) * UnitsPerMetre * UnitsPerMetre;
        if ((forceLimited && f > j->s_.breakForce) || (torqueLimited && t > j->s_.breakTorque)) {
            world_->DestroyJoint(j->joint_);
            j->joint_ = nullptr;
            j->broken_ = true;
            broken_.push_back(Ref<HingeJoint2D>(j));
        }
    }
}

void PhysicsWorld::fixedStep(float dt) {
    if (!(dt > 0)) return;
    using Clock = std::chrono::steady_clock;
    const Clock::time_point t0 = timeSteps ? Clock::now() : Clock::time_point{};
    lastDt_ = dt;
    flushDirty();
    syncTransforms();
    flushDirty();
    // Held pushes land now that every component switched on since has joined its body.
    auto pushes = std::move(pushes_);
    pushes_.clear();
    for (auto& ref : pushes)
        if (Rigidbody2D* rb = ref.get()) rb->applyPending();
    applyFreeze(false);
    const Clock::time_point s0 = timeSteps ? Clock::now() : Clock::time_point{};
    world_->Step(dt, velocityIterations, positionIterations);
    if (timeSteps) stepTimes.box2dMs += std::chrono::duration<double, std::milli>(Clock::now() - s0).count();
    applyFreeze(true);
    writeBack();
    checkBreaks(dt);
    dispatch();
    flushDirty();
    if (timeSteps) {
        stepTimes.stepMs += std::chrono::duration<double, std::milli>(Clock::now() - t0).count();
        ++stepTimes.steps;
    }
}

void PhysicsWorld::dispatch() {
    resolveListeners();
    // Stay reports only go to objects that listen: with no listener there is nothing to walk.
    bool anyStay = !listeners_.empty() && world_->GetContactCount() > 0;
    if (events_.empty() && broken_.empty() && !anyStay) return;
    dispatching_ = true;
    auto events = std::move(events_);
    events_.clear();

    // Contacts that began this step get an enter report, not a stay.
    static thread_local std::vector<const b2Contact*> entered;
    entered.clear();
    for (auto& e : events)
        if (e.enter) entered.push_back(e.contact);
    std::sort(entered.begin(), entered.end());

    struct Stay {
        Ref<Collider2D> a, b;
        bool trigger;
        Vec2 relVel;
        std::array<ContactPoint2D, 2> points;
        int count;
    };
    static thread_local std::vector<Stay> stays;
    stays.clear();
    for (b2Contact* c = anyStay ? world_->GetContactList() : nullptr; c; c = c->GetNext()) {
        if (!c->IsTouching()) continue;
        b2Body* ba = c->GetFixtureA()->GetBody();
        b2Body* bb = c->GetFixtureB()->GetBody();
        if (!ba->IsAwake() && !bb->IsAwake()) continue;
        if (std::binary_search(entered.begin(), entered.end(), c)) continue;
        Collider2D* a = colliderOf(c->GetFixtureA());
        Collider2D* b = colliderOf(c->GetFixtureB());
        if (!a || !b || (!listens(a) && !listens(b))) continue;
        Stay s{Ref<Collider2D>(a), Ref<Collider2D>(b), c->GetFixtureA()->IsSensor() || c->GetFixtureB()->IsSensor(),
               fromB2(bb->GetLinearVelocity() - ba->GetLinearVelocity()), {}, 0};
        if (!s.trigger) s.count = contactPoints(c, s.points);
        stays.push_back(std::move(s));
    }

    enum class Kind { Enter, Stay, Exit };
    auto deliver = [this](Kind kind, bool trigger, Collider2D* a, Collider2D* b, Vec2 relVel,
                      const std::array<ContactPoint2D, 2>& pts, int count) {
        for (int side = 0; side < 2; ++side) {
            Collider2D* self = side == 0 ? a : b;
            Collider2D* other = side == 0 ? b : a;
            if (!self->alive() || !other->alive()) return;
            if (trigger) {
                report(self, [&](ContactListener* l) {
                    if (kind == Kind::Enter) l->onTriggerEnter2D(other);
                    else if (kind == Kind::Stay) l->onTriggerStay2D(other);
                    else l->onTriggerExit2D(other);
                });
                continue;
            }
            Collision2D col;
            col.collider = other;
            col.otherCollider = self;
            col.rigidbody = other->attachedRigidbody();
            col.otherRigidbody = self->attachedRigidbody();
            // Stored as b minus a with normals from a to b: a's side keeps the velocity (other
            // minus self) and flips the normal (from the other towards self); b's side the reverse.
            float sign = side == 0 ? 1.f : -1.f;
            col.relativeVelocity = relVel * sign;
            col.contactCount = count;
            for (int i = 0; i < count; ++i) {
                ContactPoint2D& cp = col.contacts[size_t(i)];
                cp = pts[size_t(i)];
                cp.normal = pts[size_t(i)].normal * -sign;
                cp.collider = col.collider;
                cp.otherCollider = col.otherCollider;
                cp.rigidbody = col.rigidbody;
                cp.otherRigidbody = col.otherRigidbody;
                cp.relativeVelocity = col.relativeVelocity;
            }
            report(self, [&](ContactListener* l) {
                if (kind == Kind::Enter) l->onCollisionEnter2D(col);
                else if (kind == Kind::Stay) l->onCollisionStay2D(col);
                else l->onCollisionExit2D(col);
            });
        }
    };

    for (auto& e : events) {
        Collider2D* a = e.a.get();
        Collider2D* b = e.b.get();
        if (!a || !b) continue;
        Vec2 rel = e.relVel;
        if (!e.enter) {
            Rigidbody2D* ra = a->attachedRigidbody();
            Rigidbody2D* rb = b->attachedRigidbody();
            rel = (rb ? rb->velocity() : Vec2{}) - (ra ? ra->velocity() : Vec2{});
        }
        deliver(e.enter ? Kind::Enter : Kind::Exit, e.trigger, a, b, rel, e.points, e.enter ? e.count : 0);
    }
    for (auto& s : stays) {
        Collider2D* a = s.a.get();
        Collider2D* b = s.b.get();
        if (a && b) deliver(Kind::Stay, s.trigger, a, b, s.relVel, s.points, s.count);
    }

    auto broken = std::move(broken_);
    broken_.clear();
    for (auto& ref : broken) {
        HingeJoint2D* j = ref.get();
        if (!j) continue;
        guardCall(j, "joint break report", [&] { j->onJointBreak.raise(j); });
        guardCall(j, "joint break report", [&] { onJointBreak.raise(j); });
        destroy(j);
    }
    dispatching_ = false;
}

void PhysicsWorld::sceneUnloading() {
    events_.clear();
    broken_.clear();
}

// ---------------------------------------------------------------- queries

void PhysicsWorld::prepareQuery() {
    // New colliders join at once; bodies keep their last stepped poses (call syncTransforms
    // after moving things by hand if a query must see that before the next step).
    flushDirty();
}

namespace {
bool passes(const Collider2D* c, uint32_t mask, bool hitTriggers) {
    if (!c || !c->alive()) return false;
    if (!((mask >> c->layer()) & 1u)) return false;
    if (!hitTriggers && c->isTrigger()) return false;
    return true;
}

// Every fixture that contains the point; `f` returns false to stop.
template <typename F> void forFixturesAt(b2World& world, b2Vec2 p, F&& f) {
    struct Q : b2QueryCallback {
        b2Vec2 p;
        F* f;
        bool ReportFixture(b2Fixture* x) override { return !x->TestPoint(p) || (*f)(x); }
    } q;
    q.p = p;
    q.f = &f;
    b2AABB box;
    box.lowerBound = p - b2Vec2(1e-4f, 1e-4f);
    box.upperBound = p + b2Vec2(1e-4f, 1e-4f);
    world.QueryAABB(&q, box);
}
} // namespace

std::vector<RaycastHit2D> PhysicsWorld::raycastAll(Vec2 origin, Vec2 direction, float distance, uint32_t layerMask) {
    std::vector<RaycastHit2D> out;
    prepareQuery();
    float len = direction.length();
    if (!(len > 1e-6f) || !(distance > 0) || !std::isfinite(origin.x) || !std::isfinite(origin.y)) return out;
    // "Unlimited" rays stop well past the arena so Box2D gets a finite segment.
    float dist = std::isfinite(distance) ? distance : 100000.f;
    Vec2 d = direction / len;
    Vec2 end = origin + d * dist;

    struct Cb : b2RayCastCallback {
        std::vector<RaycastHit2D>* out;
        uint32_t mask;
        bool triggers;
        float dist;
        float ReportFixture(b2Fixture* f, const b2Vec2& p, const b2Vec2& n, float fraction) override {
            Collider2D* c = colliderOf(f);
            if (!passes(c, mask, triggers)) return -1;
            RaycastHit2D h;
            h.point = fromB2(p);
            h.normal = {n.x, n.y};
            h.fraction = fraction;
            h.distance = fraction * dist;
            h.collider = c;
            out->push_back(h);
            return 1; // keep going: every hit, sorted afterwards
        }
    } cb;
    cb.out = &out;
    cb.mask = layerMask;
    cb.triggers = queriesHitTriggers;
    cb.dist = dist;
    world_->RayCast(&cb, toB2(origin), toB2(end));

    if (queriesStartInColliders) {
        forFixturesAt(*world_, toB2(origin), [&](b2Fixture* f) {
            Collider2D* c = colliderOf(f);
            if (!passes(c, layerMask, queriesHitTriggers)) return true;
            if (std::any_of(out.begin(), out.end(), [&](const RaycastHit2D& h) { return h.collider == c; })) return true;
            RaycastHit2D h;
            h.point = origin;
            h.normal = -d;
            h.collider = c;
            out.push_back(h);
            return true;
        });
    }
    std::stable_sort(out.begin(), out.end(), [](const RaycastHit2D& a, const RaycastHit2D& b) { return a.fraction < b.fraction; });
    return out;
}

RaycastHit2D PhysicsWorld::raycast(Vec2 origin, Vec2 direction, float distance, uint32_t layerMask) {
    auto all = raycastAll(origin, direction, distance, layerMask);
    return all.empty() ? RaycastHit2D{} : all.front();
}

std::vector<Collider2D*> PhysicsWorld::overlapCircleAll(Vec2 centre, float radius, uint32_t layerMask) {
    std::vector<Collider2D*> out;
    prepareQuery();
    if (!(radius >= 0) || !std::isfinite(radius) || !std::isfinite(centre.x) || !std::isfinite(centre.y)) return out;
    b2CircleShape circle;
    circle.m_p = toB2(centre);
    circle.m_radius = std::max(radius * MetresPerUnit, 1e-5f);
    struct Q : b2QueryCallback {
        const b2CircleShape* circle;
        std::vector<Collider2D*>* out;
        uint32_t mask;
        bool triggers;
        bool ReportFixture(b2Fixture* f) override {
            Collider2D* c = colliderOf(f);
            if (!passes(c, mask, triggers)) return true;
            b2Transform id;
            id.SetIdentity();
            if (!b2TestOverlap(circle, 0, f->GetShape(), 0, id, f->GetBody()->GetTransform())) return true;
            out->push_back(c);
            return true;
        }
    } q;
    q.circle = &circle;
    q.out = &out;
    q.mask = layerMask;
    q.triggers = queriesHitTriggers;
    b2AABB box;
    box.lowerBound = circle.m_p - b2Vec2(circle.m_radius, circle.m_radius);
    box.upperBound = circle.m_p + b2Vec2(circle.m_radius, circle.m_radius);
    world_->QueryAABB(&q, box);
    return out;
}

Collider2D* PhysicsWorld::overlapCircle(Vec2 centre, float radius, uint32_t layerMask) {
    auto all = overlapCircleAll(centre, radius, layerMask);
    return all.empty() ? nullptr : all.front();
}

Collider2D* PhysicsWorld::overlapPoint(Vec2 point, uint32_t layerMask) {
    prepareQuery();
    Collider2D* hit = nullptr;
    forFixturesAt(*world_, toB2(point), [&](b2Fixture* f) {
        Collider2D* c = colliderOf(f);
        if (!passes(c, layerMask, queriesHitTriggers)) return true;
        hit = c;
        return false;
    });
    return hit;
}

void Physics2D::ignoreLayerCollision(int a, int b, bool ignore) { PhysicsLayers::ignoreLayerCollision(a, b, ignore); }
bool Physics2D::getIgnoreLayerCollision(int a, int b) { return PhysicsLayers::getIgnoreLayerCollision(a, b); }

} // namespace game
