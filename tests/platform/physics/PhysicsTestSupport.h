/*
 * Gives the physics tests their common fixture, helpers that build box objects, and a component
 * that logs contact callbacks. A test derives from the fixture, places its boxes, steps the engine
 * and then reads positions or the recorder's entries. Layer settings are put back to their
 * defaults around each test, and gravity starts at 400 units/s^2 downwards.
 */
#pragma once
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/physics/Physics.h"
#include "support/TestSupport.h"

namespace game::test {

// Writes down every contact report its object receives.
class ContactRecorder : public Component, public ContactListener {
    GAME_COMPONENT(ContactRecorder)
public:
    // One callback flattened into values. Names are copied as strings, so an entry stays readable
    // after the colliders it speaks of are destroyed.
    struct Entry {
        std::string kind;
        std::string other;
        std::string self;
        Vec2 relativeVelocity;
        Vec2 normal;
        Vec2 point;
        int contacts = 0;
        bool hasOtherBody = false;
    };
    std::vector<Entry> entries;
    // Latches: one contact point that disagrees with its collision turns this false for the rest
    // of the recorder's life.
    bool contactViewMatches = true;
    int count(const std::string& kind) const {
        int n = 0;
        for (auto& e : entries) n += e.kind == kind;
        return n;
    }
    // Oldest entry of that kind, or null. It points into the vector, so another recorded callback
    // may invalidate it.
    const Entry* first(const std::string& kind) const {
        for (auto& e : entries)
            if (e.kind == kind) return &e;
        return nullptr;
    }
    void onCollisionEnter2D(const Collision2D& c) override { add("enter", c); }
    void onCollisionStay2D(const Collision2D& c) override { add("stay", c); }
    void onCollisionExit2D(const Collision2D& c) override { add("exit", c); }
    // Trigger callbacks pass only the other collider, so the remaining fields are placeholders;
    // hasOtherBody is false here even if that collider has a body.
    void onTriggerEnter2D(Collider2D* o) override { entries.push_back({"triggerEnter", o->name(), "", {}, {}, {}, 0, false}); }
    void onTriggerStay2D(Collider2D* o) override { entries.push_back({"triggerStay", o->name(), "", {}, {}, {}, 0, false}); }
    void onTriggerExit2D(Collider2D* o) override { entries.push_back({"triggerExit", o->name(), "", {}, {}, {}, 0, false}); }

private:
    // In a collision, collider is the other side and otherCollider is the one on this object,
    // hence the order of the two names.
    void add(const char* kind, const Collision2D& c) {
        Entry e{kind, c.collider->name(), c.otherCollider->name(), c.relativeVelocity, {}, {}, c.contactCount,
                c.rigidbody != nullptr};
        // A report without contact points leaves normal and point at their defaults, since there
        // is no contact(0) to read.
        if (c.contactCount > 0) {
            e.normal = c.contact(0).normal;
            e.point = c.contact(0).point;
        }
        for (int i = 0; i < c.contactCount; ++i) {
            const ContactPoint2D& p = c.contact(i);
            contactViewMatches = contactViewMatches && p.collider == c.collider && p.otherCollider == c.otherCollider &&
                                 p.rigidbody == c.rigidbody && p.otherRigidbody == c.otherRigidbody &&
                                 p.relativeVelocity == c.relativeVelocity;
        }
        entries.push_back(e);
    }
};

class PhysicsTest : public EngineTest {
protected:
    PhysicsTest() {
        PhysicsLayers::resetToDefaults();
        world().setGravity({0, -400});
    }
    // Resets once more so that a test which edits the matrix does not affect later tests that use
    // another fixture.
    ~PhysicsTest() override { PhysicsLayers::resetToDefaults(); }

    static PhysicsWorld& world() { return PhysicsWorld::get(); }

    // A box object; without a body type it is a plain static collider.
    static GameObject* box(const std::string& name, Vec2 pos, Vec2 size, const RigidbodyType2D* type = nullptr,
                           GameObject* parent = nullptr) {
        GameObject* go = GameObject::create(name, parent);
        go->transform()->setPosition({pos, 0});
        if (type) {
            auto* rb = go->addComponent<Rigidbody2D>();
            rb->setBodyType(*type);
        }
        go->addComponent<BoxCollider2D>()->setSize(size);
        return go;
    }
    static GameObject* dynamicBox(const std::string& name, Vec2 pos, Vec2 size = {40, 40}) {
        // box() takes the type by pointer so that null can mean "no body", which calls for a named
        // constant to point at.
        static const RigidbodyType2D dyn = RigidbodyType2D::Dynamic;
        return box(name, pos, size, &dyn);
    }
    // Ground top at y = -200.
    static GameObject* ground() { return box("Ground", {0, -220}, {3000, 40}); }
};

} // namespace game::test
