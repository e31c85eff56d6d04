/*
 * Keeps one Box2D fixture in step with each collider's settings, its place in the hierarchy and
 * whether it is active. Setters store a value and either patch the live fixture or call
 * shapeChanged, which marks the shape dirty and requests reconcile. reconcile picks the body, the
 * nearest Rigidbody2D or a static body of the collider's own, and drops or rebuilds the fixture as
 * needed. buildFixture works out the object-to-body matrix and hands it to the subclass's
 * makeShape. fixture_, rb_ and the body's attached_ list must change together, which is why
 * teardown goes through destroyFixture or destroyOwnBody.
 */
#include "platform/physics/Collider2D.h"

#include "platform/core/GameObject.h"
#include "platform/core/RectTransform.h"
#include "platform/log/Log.h"
#include "platform/physics/B2Units.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody2D.h"

namespace game {

using physics::fromB2;
using physics::MetresPerUnit;

namespace {

// Box2D welds polygon points closer than half a linear slop; keep every edge well above it.
constexpr float kMinEdge = 0.006f; // metres

// The matrix passed in already includes the scale to metres, so no toB2 conversion belongs here.
b2Vec2 apply(const Affine2& m, Vec2 p) {
    Vec2 r = m.apply(p);
    return {r.x, r.y};
}

bool validPolygon(const b2Vec2* pts, int n) {
    float area2 = 0;
    for (int i = 0; i < n; ++i) {
        const b2Vec2& a = pts[i];
        const b2Vec2& b = pts[(i + 1) % n];
        if ((b - a).Length() < kMinEdge) return false;
        // Sums twice the signed area. A mirrored object reverses the winding and the sign, hence
        // the absolute value in the test below.
        area2 += b2Cross(a, b);
    }
    return std::fabs(area2) > kMinEdge * kMinEdge;
}

// A box in object space mapped into the body, grown to Box2D's smallest size if need be.
b2Shape* boxShape(const Affine2& m, Vec2 centre, Vec2 half, b2PolygonShape& poly) {
    // Lengths of the mapped axes, in metres per local unit. Dividing kMinEdge by them gives the
    // smallest half extent in local units: an axis length of 0.01 needs at least 0.6. A zero axis
    // takes 1 to avoid the division, and validPolygon then rejects the collapsed box.
    float sx = std::sqrt(m.a * m.a + m.b * m.b), sy = std::sqrt(m.c * m.c + m.d * m.d);
    half.x = std::max(std::fabs(half.x), sx > 0 ? kMinEdge / sx : 1.f);
    half.y = std::max(std::fabs(half.y), sy > 0 ? kMinEdge / sy : 1.f);
    b2Vec2 pts[4] = {apply(m, centre + Vec2{-half.x, -half.y}), apply(m, centre + Vec2{half.x, -half.y}),
                     apply(m, centre + Vec2{half.x, half.y}), apply(m, centre + Vec2{-half.x, half.y})};
    if (!validPolygon(pts, 4)) return nullptr;
    poly.Set(pts, 4);
    return &poly;
}

} // namespace

// Copies the settings but no fixture, body or layer subscription; those start empty, so the copy
// gets its own when it is reconciled.
Collider2D::Collider2D(const Collider2D& o) : PhysicsComponent(o), s_(o.s_) {}

Collider2D::~Collider2D() {
    if (!world_) return;
    // Pairs are forgotten while the fixture still exists. The fixture goes before the own body,
    // because destroying a body also frees its fixtures.
    world_->forgetPairs(this);
    destroyFixture();
    destroyOwnBody();
}

void Collider2D::shapeChanged() {
    // The flag stays set while the collider is inactive, so a later reconcile still knows that the
    // shape is out of date.
    shapeDirty_ = true;
    if (active()) requestReconcile();
}

void Collider2D::subscribeLayer(bool on) {
    // Dropping the old handler first means a repeated call with true cannot leave two of them
    // registered.
    if (layerSource_ && layerToken_) layerSource_->onLayerChanged.remove(layerToken_);
    layerSource_ = nullptr;
    layerToken_ = 0;
    if (!on) return;
    layerSource_ = gameObject();
    // Read at once, since layer changes made while unsubscribed did not reach the handler.
    layer_ = layerSource_->layer();
    layerToken_ = layerSource_->onLayerChanged.add([this](GameObject* go) {
        layer_ = go->layer();
        // Only flags the contacts, so it is safe at any point; the next step applies it.
        if (fixture_) fixture_->Refilter();
    });
}

void Collider2D::awoke() {
    layer_ = gameObject()->layer();
    if (s_.autoFit) fitToRect();
}

void Collider2D::activeChanged(bool active) { subscribeLayer(active); }

void Collider2D::onRectTransformDimensionsChange() {
    if (s_.autoFit) fitToRect();
}

void Collider2D::reconcile() {
    // Safe to call repeatedly: it compares what should exist with what does and changes just the
    // difference.
    bool want = active() && !beingDestroyed() && alive() && gameObject()->alive();
    if (!want) {
        destroyFixture();
        destroyOwnBody();
        return;
    }
    Rigidbody2D* rb = nullptr;
    // Walks from the object itself up to the root and stops at the nearest Rigidbody2D that is not
    // being destroyed.
    for (GameObject* g = gameObject(); g && !rb; g = g->parent())
        if (auto* r = g->getComponent<Rigidbody2D>(); r && !r->destroyed_) rb = r;
    if (rb) {
        // The Rigidbody2D may not have its Box2D body yet, so it is brought up first to give the
        // fixture something to attach to.
        if (!rb->link_.body) rb->reconcile();
        b2Body* target = rb->link_.body;
        // Must come before the fixture check: it clears fixture_ when that sat on the own body, so
        // the next line does not touch a freed fixture.
        destroyOwnBody();
        if (fixture_ && (fixture_->GetBody() != target || shapeDirty_)) destroyFixture();
        if (!fixture_ && target) buildFixture(target, rb);
        return;
    }
    // The collider was on a Rigidbody2D that no longer applies. Going through destroyFixture also
    // takes it off that body's attached_ list and updates the mass.
    if (fixture_ && rb_) destroyFixture();
    if (!own_.body) {
        b2BodyDef def;
        def.type = b2_staticBody;
        own_.collider = this;
        world()->createLinkedBody(own_, def, transform(), gameObject()->rectTransform());
    }
    if (fixture_ && shapeDirty_) destroyFixture();
    if (!fixture_) buildFixture(own_.body, nullptr);
}

void Collider2D::buildFixture(b2Body* body, Rigidbody2D* rb) {
    // Object space -> body space, in canvas units first.
    Affine2 rel;
    if (!rb) {
        // The body already carries position and rotation, which leaves just the scale to bake into
        // the shape.
        rel = {own_.scale.x, 0, 0, own_.scale.y, 0, 0};
    } else if (rb->gameObject() == gameObject()) {
        rel = {rb->link_.scale.x, 0, 0, rb->link_.scale.y, 0, 0};
    } else {
        // The collider sits below its body. The frame holds the body's position and angle without
        // scale, so scale remains in the result: a body at x = 100 with scale 2 and a child at
        // local x = 10 give a world x of 120, hence tx = 20 and a = 2.
        physics::Pose bp = physics::decompose(physics::worldMatrix(rb->transform()));
        float c = std::cos(bp.angle), s = std::sin(bp.angle);
        Affine2 frame{c, s, -s, c, bp.position.x, bp.position.y};
        rel = frame.inverse() * physics::worldMatrix(transform());
    }
    Affine2 toBody{rel.a * MetresPerUnit, rel.b * MetresPerUnit, rel.c * MetresPerUnit,
                   rel.d * MetresPerUnit, rel.tx * MetresPerUnit, rel.ty * MetresPerUnit};
    b2PolygonShape poly;
    b2CircleShape circle;
    // The result points into the local poly or circle. That is enough, as CreateFixture makes its
    // own copy of the shape.
    b2Shape* shape = makeShape(toBody, poly, circle);
    if (!shape) {
        Log::warning("{} on \"{}\" has a degenerate shape; it stays out of the world", typeName(), name());
        // fixture_ stays null, so the next reconcile tries again even with the flag cleared.
        shapeDirty_ = false;
        return;
    }
    b2FixtureDef fd;
    fd.shape = shape;
    fd.density = 0; // the body works its mass out itself (Rigidbody2D::updateMass)
    fd.friction = std::max(s_.friction, 0.f);
    fd.restitution = std::max(s_.bounciness, 0.f);
    fd.isSensor = s_.isTrigger;
    // Leads from a Box2D fixture back to its collider.
    fd.userData.pointer = reinterpret_cast<uintptr_t>(this);
    layer_ = gameObject()->layer();
    fixture_ = body->CreateFixture(&fd);
    rb_ = rb;
    listenVersion_ = 0; // the body (and so who hears) may be another one now
    shapeDirty_ = false;
    if (rb) {
        // Joins the list before updateMass, so the mass is worked out with this collider already
        // attached.
        rb->attached_.push_back(this);
        rb->updateMass();
    }
}

void Collider2D::destroyFixture() {
    if (!fixture_) return;
    // Members are cleared before DestroyFixture, because Box2D may report ended contacts from
    // inside that call; anything that looks at this collider then sees it as detached.
    b2Fixture* f = fixture_;
    Rigidbody2D* rb = rb_;
    fixture_ = nullptr;
    rb_ = nullptr;
    listenVersion_ = 0;
    f->GetBody()->DestroyFixture(f);
    if (rb) {
        auto& v = rb->attached_;
        v.erase(std::remove(v.begin(), v.end(), this), v.end());
        rb->updateMass();
    }
}

void Collider2D::destroyOwnBody() {
    if (!own_.body || !world_) return;
    // DestroyBody frees the fixture along with the body, so the pointer is just cleared here. A
    // fixture on a Rigidbody2D is left alone.
    if (fixture_ && fixture_->GetBody() == own_.body) {
        fixture_ = nullptr;
        rb_ = nullptr;
        listenVersion_ = 0;
    }
    // The link leaves the world's list and own_.body is cleared before the body is destroyed, so
    // the dying body cannot be reached through own_ meanwhile.
    world_->removeLink(&own_);
    b2Body* b = own_.body;
    own_.body = nullptr;
    world_->box2d().DestroyBody(b);
}

void Collider2D::refresh() { shapeChanged(); }

// ---------------------------------------------------------------- settings

void Collider2D::setIsTrigger(bool on) {
    if (s_.isTrigger == on) return;
    s_.isTrigger = on;
    // The sensor flag can be switched in place when the world accepts changes; otherwise the whole
    // fixture is rebuilt through reconcile.
    if (fixture_ && world() && world()->changesAllowed()) fixture_->SetSensor(on);
    else shapeChanged();
}

void Collider2D::setOffset(Vec2 o) {
    if (!std::isfinite(o.x) || !std::isfinite(o.y)) {
        Log::warning("{} on \"{}\": offset must be finite", typeName(), name());
        return;
    }
    s_.offset = o;
    shapeChanged();
}

void Collider2D::setDensity(float d) {
    // Negative values become 0 and non-finite ones the default of 1. No rebuild is needed, since
    // the fixture's own density is 0 and the mass comes from updateMass.
    s_.density = std::isfinite(d) ? std::max(d, 0.f) : 1.f;
    if (rb_) rb_->updateMass();
}

void Collider2D::setFriction(float f) {
    s_.friction = std::isfinite(f) ? std::max(f, 0.f) : 0.4f;
    if (fixture_) fixture_->SetFriction(s_.friction);
}

void Collider2D::setBounciness(float b) {
    s_.bounciness = std::isfinite(b) ? std::max(b, 0.f) : 0.f;
    if (fixture_) fixture_->SetRestitution(s_.bounciness);
}

void Collider2D::setAutoFitRect(bool on) {
    s_.autoFit = on;
    if (on) fitToRect();
}

void Collider2D::fitToRect() {
    RectTransform* rt = gameObject() ? gameObject()->rectTransform() : nullptr;
    if (!rt) {
        Log::warning("{} on \"{}\" cannot fit a rect: the object has none", typeName(), name());
        return;
    }
    fitRect(rt->rect());
}

// Asks the object directly and falls back on the cached layer when there is no object.
int Collider2D::layer() const { return gameObject() ? gameObject()->layer() : layer_; }

bool Collider2D::overlapPoint(Vec2 p) const {
    return fixture_ && fixture_->GetBody()->IsEnabled() && fixture_->TestPoint(physics::toB2(p));
}

Rect Collider2D::bounds() const {
    if (!fixture_) return {};
    b2AABB box;
    // Uses the body's pose, not the object's transform, so a transform moved since the last sync
    // is not reflected. For polygons Box2D adds its small skin radius to the box.
    fixture_->GetShape()->ComputeAABB(&box, fixture_->GetBody()->GetTransform(), 0);
    return Rect::fromMinMax(fromB2(box.lowerBound), fromB2(box.upperBound));
}

// ---------------------------------------------------------------- shapes

void BoxCollider2D::setSize(Vec2 s) {
    if (!std::isfinite(s.x) || !std::isfinite(s.y)) {
        Log::warning("BoxCollider2D on \"{}\": size must be finite", name());
        return;
    }
    size_ = {std::fabs(s.x), std::fabs(s.y)};
    shapeChanged();
}

b2Shape* BoxCollider2D::makeShape(const Affine2& m, b2PolygonShape& poly, b2CircleShape&) const {
    return boxShape(m, offset(), size_ * 0.5f, poly);
}

void BoxCollider2D::fitRect(const Rect& r) {
    // Size is stored directly because setOffset then marks the shape changed once for both.
    size_ = r.size();
    setOffset(r.center());
}

void CircleCollider2D::setRadius(float r) {
    if (!std::isfinite(r)) {
        Log::warning("CircleCollider2D on \"{}\": radius must be finite", name());
        return;
    }
    radius_ = std::fabs(r);
    shapeChanged();
}

b2Shape* CircleCollider2D::makeShape(const Affine2& m, b2PolygonShape&, b2CircleShape& circle) const {
    // Uneven scale takes the larger axis, so the circle never shrinks inside its picture.
    float s = std::max(std::sqrt(m.a * m.a + m.b * m.b), std::sqrt(m.c * m.c + m.d * m.d));
    circle.m_p = apply(m, offset());
    // The floor on the radius means a circle, unlike the polygon shapes, does not come back as
    // degenerate.
    circle.m_radius = std::max(radius_ * s, kMinEdge);
    return &circle;
}

void CircleCollider2D::fitRect(const Rect& r) {
    // The shorter side decides: an 80 by 40 rect gives a radius of 20.
    radius_ = std::min(r.width, r.height) * 0.5f;
    setOffset(r.center());
}

void CapsuleCollider2D::setSize(Vec2 s) {
    if (!std::isfinite(s.x) || !std::isfinite(s.y)) {
        Log::warning("CapsuleCollider2D on \"{}\": size must be finite", name());
        return;
    }
    size_ = {std::fabs(s.x), std::fabs(s.y)};
    shapeChanged();
}

void CapsuleCollider2D::setDirection(CapsuleDirection2D d) {
    direction_ = d;
    shapeChanged();
}

b2Shape* CapsuleCollider2D::makeShape(const Affine2& m, b2PolygonShape& poly, b2CircleShape&) const {
    bool vertical = direction_ == CapsuleDirection2D::Vertical;
    float along = vertical ? size_.y : size_.x;
    float across = vertical ? size_.x : size_.y;
    float r = across * 0.5f;
    // Half the length of the straight part. A vertical 50 by 100 capsule has r = 25 and straight =
    // 25; when the length does not exceed the width this is 0 and the octagon is used.
    float straight = std::max(along * 0.5f - r, 0.f);
    // Eight points: two on each straight side joined by two more on each rounded end.
    static constexpr float kCapAngles[4] = {0.f, 60.f, 120.f, 180.f};
    b2Vec2 pts[8];
    for (int i = 0; i < 8; ++i) {
        if (straight <= 0) {
            // As long as it is wide: an octagon.
            float rad = float(i) * b2_pi / 4.f;
            pts[i] = apply(m, offset() + Vec2{r * std::cos(rad), r * std::sin(rad)});
            continue;
        }
        // Points 0 to 3 run over the top cap from 0 to 180 degrees, and 4 to 7 over the bottom
        // from 180 to 360. With r = 25 and straight = 25, point 1 lands at (12.5, 46.65), so the
        // flattened cap ends slightly inside the nominal 50.
        float deg = kCapAngles[i % 4] + (i < 4 ? 0.f : 180.f);
        float rad = deg * b2_pi / 180.f;
        // Local frame with the capsule's length along +y.
        Vec2 p{r * std::cos(rad), r * std::sin(rad) + (i < 4 ? straight : -straight)};
        // A quarter turn clockwise lays the capsule along x and keeps the point order: (12.5,
        // 46.65) becomes (46.65, -12.5).
        if (!vertical) p = {p.y, -p.x};
        pts[i] = apply(m, offset() + p);
    }
    if (validPolygon(pts, 8)) {
        poly.Set(pts, 8);
        return &poly;
    }
    // Too short or too thin for eight clean points: a box of the same size still collides.
    return boxShape(m, offset(), size_ * 0.5f, poly);
}

void CapsuleCollider2D::fitRect(const Rect& r) {
    size_ = r.size();
    // The longer side becomes the axis; a square rect counts as vertical.
    direction_ = r.width > r.height ? CapsuleDirection2D::Horizontal : CapsuleDirection2D::Vertical;
    setOffset(r.center());
}

} // namespace game
