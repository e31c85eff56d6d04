/*
 * Passes physics contact reports on as events after one shared filter. Each callback gives report
 * its component, the other collider and the matching event; report asks ContactFilter and, if the
 * contact passes, raises the event with the callback's own object. The filter compares the other
 * collider's transforms and tags with the component's lists.
 */
#include "util/ColliderCallbackInterface.h"

#include <algorithm>
#include <string_view>
#include <type_traits>

#include "util/SceneGraph.h"

namespace game {

namespace {

// The result is a view into the caller's string, so that string must outlive it.
std::string_view trimmed(std::string_view s) {
    auto space = [](char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; };
    while (!s.empty() && space(s.front()))
        s.remove_prefix(1);
    while (!s.empty() && space(s.back()))
        s.remove_suffix(1);
    return s;
}

// List entries are trimmed but the targets' tags are not: an entry " Enemy " matches the tag
// "Enemy", and case counts.
bool anyTagListed(const std::vector<std::string>& targetTags, const std::vector<std::string>& list) {
    for (const auto& entry : list) {
        std::string_view want = trimmed(entry);
        if (want.empty()) continue; // a blank slot in a designer's list matches nothing
        for (const auto& tag : targetTags)
            if (tag == want) return true;
    }
    return false;
}

// Compares by identity; a reference that yields null is skipped and matches nothing.
bool anyTransformListed(const std::vector<Transform*>& targets, const std::vector<Ref<Transform>>& list) {
    for (const auto& ref : list) {
        Transform* t = ref.get();
        if (t && std::find(targets.begin(), targets.end(), t) != targets.end()) return true;
    }
    return false;
}

// type_identity_t keeps arg out of template deduction, so Arg comes from the event alone. For the
// collision events it is a const reference, and the collision is not copied on its way through.
template <typename Arg>
void report(ColliderCallbackInterface* self, const Collider2D* other, Event<GameObject*, Arg>& event,
            std::type_identity_t<Arg> arg) {
    if (ContactFilter::isInvokable(self, other)) event.raise(self->gameObject(), arg);
}

} // namespace

bool ContactFilter::isInvokable(const ColliderCallbackInterface* callbackComponent,
                                            const Collider2D* collider) {
    if (!callbackComponent || !collider) return false;
    Transform* own = collider->transform();
    std::vector<Transform*> targets =
        callbackComponent->affectToParent ? SceneGraph::getParents(own) : std::vector<Transform*>{own};
    std::vector<std::string> tags;
    for (Transform* t : targets)
        if (!t->tag().empty()) tags.push_back(t->tag());

    const auto& cb = *callbackComponent;
    // One entry in either ignore list settles the matter here, and the accept lists are not read.
    // With "Coin" ignored and "Enemy" accepted, a collider tagged "Wall" passes.
    if (!cb.ignoreTransforms.empty() || !cb.ignoreTags.empty())
        return !anyTransformListed(targets, cb.ignoreTransforms) && !anyTagListed(tags, cb.ignoreTags);
    // With all four lists empty every contact passes. A list holding just a blank slot is not
    // empty, so it does not count as "accept everything".
    if (cb.acceptTransforms.empty() && cb.acceptTags.empty()) return true;
    return anyTransformListed(targets, cb.acceptTransforms) || anyTagListed(tags, cb.acceptTags);
}

void CollisionCallback2D::onCollisionEnter2D(const Collision2D& c) {
    report(this, c.collider, onCollisionEnter, c);
}
void CollisionCallback2D::onCollisionStay2D(const Collision2D& c) {
    report(this, c.collider, onCollisionStay, c);
}
void CollisionCallback2D::onCollisionExit2D(const Collision2D& c) {
    report(this, c.collider, onCollisionExit, c);
}

void CollisionEnterExitCallback2D::onCollisionEnter2D(const Collision2D& c) {
    report(this, c.collider, onCollisionEnter, c);
}
void CollisionEnterExitCallback2D::onCollisionExit2D(const Collision2D& c) {
    report(this, c.collider, onCollisionExit, c);
}

// The other collider is both what the filter tests and what the event carries.
void TriggerCallback2D::onTriggerEnter2D(Collider2D* other) { report(this, other, onTriggerEnter, other); }
void TriggerCallback2D::onTriggerStay2D(Collider2D* other) { report(this, other, onTriggerStay, other); }
void TriggerCallback2D::onTriggerExit2D(Collider2D* other) { report(this, other, onTriggerExit, other); }

void TriggerEnterExitCallback2D::onTriggerEnter2D(Collider2D* other) {
    report(this, other, onTriggerEnter, other);
}
void TriggerEnterExitCallback2D::onTriggerExit2D(Collider2D* other) {
    report(this, other, onTriggerExit, other);
}

} // namespace game
