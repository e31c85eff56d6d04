/*
 * Manages the limbs of a jointed figure as one set. awake() collects the parts, records their
 * joints as the "normal" aspect, switches off collisions between limbs and adjusts the hinge
 * limits; later calls work on the stored parts, skipping those already destroyed. Aspects are
 * named joint snapshots that applyAspect() puts back. limitUpdated is shared by awake() and
 * flipJointLimits() and keeps the picture correction from being added to limits already dealt
 * with.
 */
#include "combat/FigureRig.h"

#include "platform/core/Transform.h"
#include "platform/log/Log.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/HingeJoint2D.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody2D.h"
#include "util/GameLayers.h"
#include "util/SceneGraph.h"

namespace game {

std::vector<GameObject*> FigureRig::liveParts() const {
    std::vector<GameObject*> out;
    out.reserve(parts.size());
    for (auto& c : parts)
        if (GameObject* g = c.get()) out.push_back(g);
    return out;
}

void FigureRig::awake() {
    parts.clear();
    for (GameObject* g : SceneGraph::getAllChildren(gameObject())) parts.emplace_back(g);
    auto list = liveParts();
    // addAspect() never replaces an existing name, so an old "normal" has to go before the current
    // joints can be recorded.
    aspects.erase("normal");
    addAspect("normal", JointUtility::jointsOf(list, &colliderName));

    for (GameObject* g : list)
        if (g->name() == colliderName)
            if (Collider2D* c = g->getComponent<Collider2D>()) c->setEnabled(true);

    colliders.clear();
    for (Collider2D* c : SceneGraph::getAllCollider2D(list, false)) colliders.emplace_back(c);

    // Limbs of one figure never collide with each other.
    for (size_t i = 0; i < colliders.size(); ++i) {
        Collider2D* a = colliders[i].get();
        if (!a || !a->gameObject()->activeInHierarchy()) continue;
        // Starting at i + 1 visits each pair once: 10 active colliders make 45 calls. Pairs with
        // an inactive member are left out.
        for (size_t k = i + 1; k < colliders.size(); ++k) {
            Collider2D* b = colliders[k].get();
            if (b && b->gameObject()->activeInHierarchy()) Physics2D::ignoreCollision(a, b);
        }
    }

    // Template limits are drawn against the limb picture, which may sit rotated in its limb.
    if (!limitUpdated) {
        // Shifts both limits by the picture's angle: -30 to 30 with a picture turned by 90 becomes
        // 60 to 120. Doing it a second time would shift them again, hence the flag.
        for (GameObject* g : list) {
            HingeJoint2D* j = g->getComponent<HingeJoint2D>();
            GameObject* pic = j ? g->find(colliderName) : nullptr;
            if (!pic) continue;
            float z = JointUtility::getZAngle(pic);
            JointAngleLimits2D l = j->limits();
            j->setLimits({l.min + z, l.max + z});
        }
        limitUpdated = true;
    }
}

void FigureRig::start() {
    if (gameObject()->layer() == GameLayers::StickmanB)
        if (GameObject* first = gameObject()->child(0)) first->transform()->setRotation(Quat::euler(-90));
}

void FigureRig::addAspect(const std::string& name, GameObject* obj) {
    if (!obj) return;
    addAspect(name, JointUtility::jointsOf(SceneGraph::getAllChildren(obj), &colliderName));
}

void FigureRig::addAspect(const std::string& name, std::vector<JointUtility::StickmanJoint> aspect) {
    aspects.emplace(name, std::move(aspect)); // a name is recorded once
}

bool FigureRig::applyAspect(const std::string& name) {
    auto it = aspects.find(name);
    // An unknown name leaves the figure as it is; callers learn of it from the false result.
    if (it == aspects.end()) {
        Log::error("Wrong Aspect \"name\" at applyAspect");
        return false;
    }
    JointUtility::applyJoints(gameObject(), it->second);
    return true;
}

void FigureRig::beStatic(bool isStatic) {
    for (GameObject* g : liveParts())
        for (Rigidbody2D* rb : g->getComponents<Rigidbody2D>())
            rb->setBodyType(isStatic ? RigidbodyType2D::Static : RigidbodyType2D::Dynamic);
}

void FigureRig::enableJoints(bool enable, GameObject*) {
    for (GameObject* g : liveParts()) {
        Rigidbody2D* rb = g->getComponent<Rigidbody2D>();
        // A part without a body is skipped whole, so its hinge, if it has one, is not switched
        // either.
        if (!rb) continue;
        rb->setConstraints(enable ? ConstraintsNone : FreezeAll);
        if (HingeJoint2D* j = g->getComponent<HingeJoint2D>()) j->setEnabled(enable);
    }
}

// Replaces each active, enabled hinge with a fresh copy of its settings. Any hinge property set
// elsewhere must be copied here too, or it falls back to the new joint's default.
void FigureRig::resetHingeJoint2D() {
    bool mirrored = transform()->localScale().x < 0;
    for (GameObject* g : liveParts()) {
        if (!g->activeInHierarchy()) continue;
        HingeJoint2D* old = g->getComponent<HingeJoint2D>();
        if (!old || !old->enabled()) continue;
        JointAngleLimits2D limits = old->limits();
        if (mirrored) {
            // Mirroring negates the limits and swaps them so that the minimum stays below the
            // maximum: -10 to 40 becomes -40 to 10.
            limits = {-limits.max, -limits.min};
            old->setLimits(limits);
        }
        HingeJoint2D* j = g->addComponent<HingeJoint2D>();
        j->setEnableCollision(old->enableCollision());
        j->setConnectedBody(old->connectedBody());
        j->setAnchor(old->anchor());
        j->setAutoConfigureConnectedAnchor(old->autoConfigureConnectedAnchor());
        // A hand-set connected anchor is copied only when the joint does not work it out for
        // itself.
        if (!old->autoConfigureConnectedAnchor()) j->setConnectedAnchor(old->connectedAnchor());
        j->setMotor(old->motor());
        j->setUseMotor(old->useMotor());
        j->setLimits(limits);
        j->setUseLimits(old->useLimits());
        // Disabled at once as well, so the old and new hinge do not both act if the removal is
        // delayed.
        old->setEnabled(false);
        destroy(old);
    }
}

// Locks the hinges by narrowing their range to zero. The previous limits are overwritten and not
// saved here.
void FigureRig::freeze() {
    for (GameObject* g : liveParts())
        if (HingeJoint2D* j = g->getComponent<HingeJoint2D>()) j->setLimits({0, 0});
}

// Mirrors the limits in place, so a second call restores them.
void FigureRig::flipJointLimits() {
    for (GameObject* g : liveParts())
        if (HingeJoint2D* j = g->getComponent<HingeJoint2D>()) {
            JointAngleLimits2D l = j->limits();
            j->setLimits({-l.max, -l.min});
        }
    // If this runs before awake(), the picture correction is skipped and these limits stand.
    limitUpdated = true;
}

} // namespace game
