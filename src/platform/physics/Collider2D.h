#pragma once
#include <vector>

#include "platform/events/Event.h"
#include "platform/math/Rect.h"
#include "platform/physics/BodyLink.h"
#include "platform/physics/PhysicsComponent.h"
#include "platform/physics/PhysicsTypes.h"

class b2Fixture;
class b2Shape;
class b2PolygonShape;
class b2CircleShape;

namespace game {

class PhysicsWorld;
class ContactListener;

// A shape in the local space of its object (canvas units, following the object's scale and
// mirroring). It joins the nearest Rigidbody2D on its object or above; without one it is a
// static collider that follows its transform. Tag and layer are the object's.
class Collider2D : public PhysicsComponent {
public:
    Collider2D() : PhysicsComponent(Kind::Collider) {}
    Collider2D(const Collider2D& o);
    ~Collider2D() override;

    bool isTrigger() const { return s_.isTrigger; }
    void setIsTrigger(bool on);
    Vec2 offset() const { return s_.offset; }
    void setOffset(Vec2 o);
    float density() const { return s_.density; }
    void setDensity(float d);
    float friction() const { return s_.friction; }
    void setFriction(float f);
    float bounciness() const { return s_.bounciness; }
    void setBounciness(float b);
    // Keep offset and size on the object's rect (refitted whenever the rect changes size).
    bool autoFitRect() const { return s_.autoFit; }
    void setAutoFitRect(bool on);
    void fitToRect();

    Rigidbody2D* attachedRigidbody() const { return rb_; }
    int layer() const;
    bool overlapPoint(Vec2 worldPoint) const;
    // World-space bounding box, canvas units (empty when not in the world).
    Rect bounds() const;
    b2Fixture* fixture() const { return fixture_; }
    // Rebuild the shape now, e.g. after moving a child collider relative to its body.
    void refresh();

    void onRectTransformDimensionsChange() override;

protected:
    // Builds the shape with `toBody` mapping object-local canvas units into body metres.
    virtual b2Shape* makeShape(const Affine2& toBody, b2PolygonShape& poly, b2CircleShape& circle) const = 0;
    virtual void fitRect(const Rect& r) = 0;
    void shapeChanged();

private:
    friend class PhysicsWorld;
    friend class Rigidbody2D;
    struct Settings {
        bool isTrigger = false;
        Vec2 offset;
        float density = 1;
        float friction = 0.4f;
        float bounciness = 0;
        bool autoFit = false;
    };
    void reconcile() override;
    void awoke() override;
    void activeChanged(bool active) override;
    void destroyFixture();
    void destroyOwnBody();
    void buildFixture(b2Body* body, Rigidbody2D* rb);
    void subscribeLayer(bool on);

    Settings s_;
    physics::BodyLink own_; // used when no Rigidbody2D is above
    b2Fixture* fixture_ = nullptr;
    Rigidbody2D* rb_ = nullptr;
    int layer_ = 0;
    Event<GameObject*>::Token layerToken_ = 0;
    GameObject* layerSource_ = nullptr;
    bool shapeDirty_ = true;
    std::vector<const Collider2D*> ignoredPartners_;
    // The listener lists of this object and of the body's object, as of listenVersion_.
    mutable uint32_t listenVersion_ = 0;
    mutable const std::vector<ContactListener*>* ownListeners_ = nullptr;
    mutable const std::vector<ContactListener*>* bodyListeners_ = nullptr;
};

class BoxCollider2D : public Collider2D {
    GAME_COMPONENT(BoxCollider2D)
public:
    Vec2 size() const { return size_; }
    void setSize(Vec2 s);

protected:
    b2Shape* makeShape(const Affine2& toBody, b2PolygonShape& poly, b2CircleShape& circle) const override;
    void fitRect(const Rect& r) override;

private:
    Vec2 size_{100, 100};
};

class CircleCollider2D : public Collider2D {
    GAME_COMPONENT(CircleCollider2D)
public:
    float radius() const { return radius_; }
    void setRadius(float r);

protected:
    b2Shape* makeShape(const Affine2& toBody, b2PolygonShape& poly, b2CircleShape& circle) const override;
    void fitRect(const Rect& r) override;

private:
    float radius_ = 50;
};

enum class CapsuleDirection2D : uint8_t { Vertical, Horizontal };

// A capsule as one eight-sided polygon: one polygon per limb keeps contacts cheap.
class CapsuleCollider2D : public Collider2D {
    GAME_COMPONENT(CapsuleCollider2D)
public:
    Vec2 size() const { return size_; }
    void setSize(Vec2 s);
    CapsuleDirection2D direction() const { return direction_; }
    void setDirection(CapsuleDirection2D d);

protected:
    b2Shape* makeShape(const Affine2& toBody, b2PolygonShape& poly, b2CircleShape& circle) const override;
    void fitRect(const Rect& r) override;

private:
    Vec2 size_{50, 100};
    CapsuleDirection2D direction_ = CapsuleDirection2D::Vertical;
};

} // namespace game
