/*
 * Turns the first solid contact into one explosion that kills the living characters within the
 * blast circle. Collision and trigger events both lead to onBlastContact, which filters the
 * contact, lets calculateExplosion do the killing, then hides the bomb and plays the effects. The
 * exploded flag is shared with the fuse timer, so a bomb either blows up or fizzles out, and does
 * so once.
 */
#include "opponents/ArenaBomb.h"

#include <algorithm>
#include <cmath>

#include "combat/ArrowController.h"
#include "combat/HealthController.h"
#include "combat/MatchState.h"
#include "combat/StickmanArcherCharacter.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/GameObject.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/render/Image.h"
#include "platform/tween/Tween.h"

namespace game {

void ArenaBomb::awake() {
    if (!audioSource) {
        audioSource = gameObject()->getComponent<AudioSource>();
        if (!audioSource) audioSource = gameObject()->addComponent<AudioSource>();
    }
    if (!affectArea)
        for (CircleCollider2D* c : gameObject()->getComponentsInChildren<CircleCollider2D>(true))
            if (c->isTrigger()) affectArea = c;
    if (!freeExplode) freeExplode = AudioClip::get("BombFree");
    if (!damageExplode) damageExplode = AudioClip::get("BombBlast");
}

void ArenaBomb::start() {
    // A negative lifeTime sets no fuse, so the bomb waits for a contact.
    if (lifeTime < 0) return;
    // The fuse burns down and the dud shrinks away, so bombs nobody shot do not pile up.
    Ref<ArenaBomb> self = this;
    invoke("fuseOut", lifeTime, [self] {
        if (!self || self->exploded) return;
        self->exploded = true;
        for (Collider2D* c : self->gameObject()->getComponents<Collider2D>()) c->setEnabled(false);
        Tweens::scale(self->transform(), Vec3{0, 0, 1}, 0.3f).setTarget(self->gameObject());
        destroy(self->gameObject(), 0.3f);
    });
}

void ArenaBomb::onCollisionEnter2D(const Collision2D& c) {
    if (c.collider) onBlastContact(gameObject(), c.collider);
}

void ArenaBomb::onTriggerEnter2D(Collider2D* other) { onBlastContact(gameObject(), other); }

Vec2 ArenaBomb::blastCentre() const {
    CircleCollider2D* a = affectArea.get();
    if (!a) return transform()->position().xy();
    return a->transform()->transformPoint({a->offset(), 0}).xy();
}

float ArenaBomb::blastRadius() const {
    CircleCollider2D* a = affectArea.get();
    // The collider's radius is local, so it is scaled to world size: radius 50 at scale 2 reaches
    // 100. The absolute value keeps a mirrored bomb's radius positive, and without an area it is
    // 0.
    return a ? a->radius() * std::abs(a->transform()->lossyScale().x) : 0;
}

void ArenaBomb::onBlastContact(GameObject*, Collider2D* coll) {
    if (!coll || coll->isTrigger() || exploded) return;
    const std::string& tag = coll->gameObject()->tag();
    if (std::find(ignoreTags.begin(), ignoreTags.end(), tag) != ignoreTags.end()) return;
    // Contact with the bomb's own colliders does not count. Like the tests above, this comes
    // before exploded is set, so an ignored contact leaves the bomb live.
    if (coll->gameObject()->getComponentInParent<ArenaBomb>(true) == this) return;
    exploded = true;
    onExplode.raise();
    bool hit = calculateExplosion(coll);
    for (Image* img : gameObject()->getComponents<Image>()) img->setEnabled(false);
    if (GameObject* pic = gameObject()->find("Graphic")) pic->setActive(false);
    if (GameObject* ex = gameObject()->find("Exploder")) {
        ex->setActive(true);
        destroy(ex, 0.2f);
    }
    if (GameObject* fx = gameObject()->find("Blast")) fx->setActive(true);
    for (Collider2D* c : gameObject()->getComponents<Collider2D>()) c->setEnabled(false);
    if (AudioSource* src = audioSource.get()) src->playOneShot(hit ? damageExplode : freeExplode);
    // The object stays for a second so that the sound and the blast effect, which live on it, have
    // time to play.
    destroy(gameObject(), 1);
}

bool ArenaBomb::calculateExplosion(Collider2D* collider) {
    if (collider && collider->gameObject()->getComponentInParent<ArrowController>(true))
        destroy(collider->gameObject()->getComponentInParent<ArrowController>(true)->gameObject());
    Vec2 centre = blastCentre();
    float radius = blastRadius();
    std::vector<StickmanArcherCharacter*> caught;
    for (Collider2D* c : Physics2D::overlapCircleAll(centre, radius)) {
        auto* ch = c->gameObject()->getComponentInParent<StickmanArcherCharacter>(true);
        // A figure can have several colliders in the circle. Listing each character once means
        // die() is called once per character.
        if (!ch || !ch->alive() || std::find(caught.begin(), caught.end(), ch) != caught.end()) continue;
        caught.push_back(ch);
    }
    Vec2 at = transform()->position().xy();
    for (StickmanArcherCharacter* ch : caught) {
        // A boss's health is emptied before the display is told, so the display finds 0 when it
        // reads the value.
        if (ch->boss || ch->kind == StickmanArcherCharacter::FighterKind::Boss) {
            if (HealthController* h = ch->health.get()) h->currentHealth = 0;
            if (MatchDisplay* display = MatchState::current().display()) display->bossHealthChanged();
        }
        // The direction points from the bomb to the victim: a bomb at x 100 and a fighter at x 160
        // give +60, away from the blast.
        ch->die(nullptr, ch->transform()->position().xy() - at);
    }
    return !caught.empty();
}

} // namespace game
