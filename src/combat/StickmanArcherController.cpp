/*
 * Runs one archer figure from its first pose to its ragdoll. Aiming scrubs two held animation
 * states; a shot then waits for part of the shot clip, makes an arrow for each active slot of the
 * chosen bow and passes its hits on to the damage receiver above the struck collider. Fired slots
 * are filled again a frame later, when the piercing and giant effects are used up as well. Setup
 * has to run before a death can take effect, because it finds the rig; after death the alive flag
 * blocks aiming and shooting.
 */
#include "combat/StickmanArcherController.h"

#include <cmath>

#include "combat/BowGuideController.h"
#include "combat/CharacterDamageReceiver.h"
#include "combat/MatchState.h"
#include "combat/StickmanArcherCharacter.h"
#include "combat/FigureRig.h"
#include "combat/ArrowSlot.h"
#include "combat/ComputerControl.h"
#include "combat/DeadBodyRemover.h"
#include "combat/ShieldController.h"
#include "platform/anim/Animation.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/RectTransform.h"
#include "platform/math/Random.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/render/Canvas.h"
#include "platform/render/Image.h"
#include "platform/render/LineRenderer.h"
#include "util/ColliderCallbackInterface.h"
#include "util/GameLayers.h"
#include "util/SceneGraph.h"
#include "progression/PlayerLevel.h"

namespace game {

namespace {

constexpr int kFly = int(StickmanArcherCharacter::FighterKind::Flyer);
constexpr int kFootSoldier = int(StickmanArcherCharacter::FighterKind::Bomber);
constexpr int kArmoured = int(StickmanArcherCharacter::FighterKind::Armoured);

// Piercing and giant arrows are flags on the match's current player, not on this figure's own
// character, so the shooting code asks here. Null when the match has no player side.
StickmanArcherCharacter* matchPlayer() {
    MatchPlayerSide* side = MatchState::current().playerSide();
    return side ? side->currentPlayer() : nullptr;
}

Vec2 rectCentreWorld(const RectTransform* rt) { return rt->transformPoint({rt->rect().center(), 0}).xy(); }

} // namespace

// Without a parent character the figure counts as kind 0, Archer, so none of the flyer, bomber or
// armoured branches apply.
int StickmanArcherController::characterType() const {
    StickmanArcherCharacter* c = parentCharacter.get();
    return c ? int(c->kind) : 0;
}

// The side is read from the object's layer, so the layer has to be set before awake(), which
// already branches on it.
bool StickmanArcherController::onSideA() const { return gameObject()->layer() == GameLayers::StickmanA; }

void StickmanArcherController::awake() {
    if (!anim) anim = gameObject()->getComponent<Animation>();
    // Has to precede the walk choice below: characterType() reads parentCharacter and would answer
    // 0 for a walker without it.
    if (!parentCharacter) parentCharacter = gameObject()->getComponentInParent<StickmanArcherCharacter>(true);
    // Walkers of the computer side start walking before anything else poses them.
    if (gameObject()->layer() == GameLayers::StickmanB)
        if (Animation* a = anim.get()) {
            if (characterType() == kFootSoldier) a->play(walkBackWardState);
            if (characterType() == kArmoured) a->play(walkToWardState);
        }
}

// Puts the figure under animation control, with joints off and the rig static; die() undoes both.
// The rig is looked up here, and die() returns early while it is null.
void StickmanArcherController::start() {
    alive = true;
    rig = gameObject()->getComponent<FigureRig>();
    rectTransform = gameObject()->rectTransform();
    if (FigureRig* g = rig.get()) g->enableJoints(false);
    if (Animation* a = anim.get()) {
        // A negative argument leaves that property as it is, so the idle call below changes the
        // weight alone. A state the figure lacks is skipped.
        auto set = [a](const std::string& n, int layer, float speed, float weight) {
            if (AnimationState* s = a->state(n)) {
                if (layer >= 0) s->layer = layer;
                if (speed >= 0) s->speed = speed;
                if (weight >= 0) s->weight = weight;
            }
        };
        set(bowingState, 2, 0, -1);
        set(pullingState, 1, 0, -1);
        set(beHitState, 3, -1, -1);
        set(idleState, -1, -1, 0.1f);
        for (const std::string* n : {&walkToWardState, &walkBackWardState, &walkStopState}) set(*n, 4, -1, 0.2f);
    }
    if (FigureRig* g = rig.get()) g->beStatic(true);
    startRoutine(chooseBowLater());
}

// The bow is chosen once, 0.2 s after start, so a super arrow granted before then brings out bow
// 2. One granted later does not change the bow through this routine.
Routine StickmanArcherController::chooseBowLater() {
    co_await WaitForSeconds(0.2f);
    setWeapon(superArrow > 0 ? 2 : 0);
}

// Shows the bow variants with the given identifier and hides the rest. An unknown identifier falls
// back to that of the first variant found: with bows 0 and 2 in that order, asking for 5 gives bow
// 0. Variants sharing an identifier are shown together.
void StickmanArcherController::setWeapon(int weaponID) {
    auto all = gameObject()->getComponentsInChildren<BowVariant>(true);
    if (all.empty()) return;
    std::vector<BowVariant*> fitting;
    for (auto* w : all)
        if (w->identifier == weaponID) fitting.push_back(w);
    if (fitting.empty())
        for (auto* w : all)
            if (w->identifier == all.front()->identifier) fitting.push_back(w);
    int chosen = fitting.front()->identifier;
    for (auto* w : fitting) w->gameObject()->setActive(true);
    for (auto* w : all)
        if (w->identifier != chosen) w->gameObject()->setActive(false);
    // Collected after the variants are switched, because the search skips inactive objects. Done
    // earlier, the list could hold slots of a bow that is now hidden, and a shot would pass over
    // them.
    arrowSlots.clear();
    for (auto* g : gameObject()->getComponentsInChildren<ArrowSlot>(false)) arrowSlots.emplace_back(g);
}

// Force comes first here, while setBow() takes the lean first, so the two swap places in the call.
void StickmanArcherController::drawBow(float normalizedArrowForce, float normalizedAngle) {
    if (!alive) return;
    onBowPulling.raise();
    setBow(normalizedAngle, normalizedArrowForce);
}

void StickmanArcherController::setBow(float bowing, float pulling) {
    if (!alive) return;
    Animation* a = anim.get();
    if (!a) return;
    // The first call of a draw starts the held states; later calls just move their time. Idle or
    // flying is stopped so that it does not mix into the aim.
    if (!a->isPlaying(pullingState)) {
        a->play(pullingState);
        a->play(bowingState);
        a->stop(characterType() == kFly ? flyState : idleState);
    }
    // The range 0 to 1 covers the whole clip: 0.25 shows it a quarter through, and 1.3 is held to
    // 1. Negative and NaN values fail the comparison and keep the current time.
    if (bowing >= 0)
        if (AnimationState* s = a->state(bowingState)) s->setNormalizedTime(std::clamp(bowing, 0.f, 1.f));
    if (pulling >= 0)
        if (AnimationState* s = a->state(pullingState)) s->setNormalizedTime(std::clamp(pulling, 0.f, 1.f));
    a->sample();
}

void StickmanArcherController::shot(float arrowForce, float angle, Vec3 destPos) {
    if (!alive) return;
    // Written as a negated comparison so that NaN is caught together with negative forces.
    if (!(arrowForce >= 0)) {
        idle();
        return;
    }
    Animation* a = anim.get();
    AnimationState* s = a ? a->state(shotState) : nullptr;
    float L = s ? s->length() : 0.f;
    // The arrow leaves after a fraction of the shot clip: a 0.8 s clip with delayShot 0.5 gives a
    // wait of 0.4 s. Without a shot state the length is 0. The super arrow count drops after the
    // full clip length.
    startRoutine(shotRoutine(arrowForce, angle, destPos, L * delayShot));
    startRoutine(superArrowLater(L));
    shotAnim();
}

Routine StickmanArcherController::superArrowLater(float time) {
    co_await WaitForSeconds(time);
    addSuperArrow(-1);
}

// One shot at a time: a call made while another waits for its release ends at once.
Routine StickmanArcherController::shotRoutine(float speed, float angle, Vec3 dest, float delay) {
    if (!alive || shooting) co_return;
    shooting = true;
    // Cleared however the routine ends (an early stop, no active bow position, or the routine
    // stopped with its object), or the archer would never shoot again.
    struct ShootingFlag {
        Ref<StickmanArcherController> owner;
        ~ShootingFlag() {
            if (owner) owner->shooting = false;
        }
    } flag{this};
    StickmanArcherCharacter* character = parentCharacter.get();
    if (!character) co_return;
    StickmanArcherCharacter* player = matchPlayer();
    if (onSideA() && player) {
        // A draw of 4 or less makes this a giant arrow; a higher draw leaves a flag that was
        // already set. At player level 1 the flag is cleared instead.
        if (PlayerLevel::get() != 1) {
            if (Engine::current().random().range(0, 100) <= 4) player->giantArrow = true;
        } else {
            player->giantArrow = false;
        }
    }
    co_await WaitForSeconds(delay);
    // The character or the player may be gone after the wait, so both are looked up again instead
    // of reusing the earlier pointers.
    character = parentCharacter.get();
    if (!character) co_return;
    player = matchPlayer();
    Canvas* canvas = gameObject()->getComponentInParent<Canvas>(true);
    GameObject* parent = canvas ? canvas->gameObject() : gameObject()->root();
    // A copy, so that a change to arrowSlots during the loop cannot invalidate the iteration.
    auto generators = arrowSlots;
    for (auto& gr : generators) {
        ArrowSlot* g = gr.get();
        // A slot that has fired stays inactive until reArm() fills it, so it is skipped here.
        if (!g || !g->gameObject()->activeInHierarchy()) continue;
        bool piercing = onSideA() && player && player->armourPiercing;
        RectTransform* prefab = piercing ? g->piercingArrowPrefab.get() : g->arrowPrefab.get();
        if (!prefab) continue;
        RectTransform* arrowRt = makeArrow(prefab, parent, g->rectTransform(), g->angleOffset + angle);
        if (!arrowRt) continue;
        lastArrow = arrowRt;
        GameObject* arrowGo = arrowRt->gameObject();
        if (controlArrowLayer) {
            int layer = onSideA() ? GameLayers::ArrowA : GameLayers::ArrowB;
            arrowGo->setLayer(layer);
            for (GameObject* d : arrowGo->descendantsBreadthFirst(false)) d->setLayer(layer);
        }
        ArrowController* arrow = arrowGo->getComponent<ArrowController>();
        if (arrow) {
            float sp = arrow->angleToSpeedToDestination(angle, dest);
            arrow->shot(std::isnan(sp) ? speed : sp);
            // The two modifiers multiply: a shotDamage of 10 becomes 5 when halved, 50 for a giant
            // arrow and 25 for both.
            arrow->damage = character->shotDamage * (damageHalved ? 0.5f : 1.f);
            if (onSideA() && player && player->giantArrow) {
                arrowRt->setLocalScale({2.5f, 2.5f, 2.5f});
                arrow->damage *= 5;
            }
        }
        // Even with time 0 the re-arming waits for the next frame. That puts it after this slot is
        // switched off below, and keeps the piercing and giant flags set until the loop has served
        // the remaining slots.
        startRoutine(reArm(0));
        if (arrow) {
            Ref<StickmanArcherController> self = this;
            // Added beside the listener from makeArrow(): that one raises the public event, this
            // one deals the damage. The arrow is not a child of the archer and may outlive it,
            // hence the test of the Ref.
            arrow->onHit.add([self](float d, ArrowController* ar, const Collision2D& c) {
                if (self) self->arrowHit(d, ar, c);
            });
        }
        g->gameObject()->setActive(false);
        shooting = false;
    }
}

// Creates the arrow at the slot with its callbacks and collision exceptions in place, so that they
// are ready before the caller launches it.
RectTransform* StickmanArcherController::makeArrow(RectTransform* prefab, GameObject* parent, RectTransform* point,
                                                     float angle) {
    GameObject* go = instantiate(prefab->gameObject(), parent, false);
    if (!go) return nullptr;
    RectTransform* rt = go->rectTransform();
    ArrowController* arrow = go->getComponent<ArrowController>();
    Ref<StickmanArcherController> self = this;
    if (arrow)
        arrow->onHit.add([self](float d, ArrowController* ar, const Collision2D& c) {
            if (self) self->OnArrowHit(d, ar, c);
        });
    // For a mirrored figure the arrow is flipped in x and its angle turned by half a circle: 150
    // becomes -30. If the parent is mirrored too, s is -1 and the local scale stays as it is,
    // since the parent already flips the arrow.
    if (transform()->lossyScale().x < 0) {
        float s = parent->transform()->lossyScale().x < 0 ? -1.f : 1.f;
        Vec3 ls = go->transform()->localScale();
        ls.x *= -s;
        go->transform()->setLocalScale(ls);
        angle -= 180;
    }
    go->transform()->setRotation(Quat::euler(angle));
    if (rt && point) {
        Vec2 target = rectCentreWorld(point);
        // Rotation and scale must be set by now, because the offset from pivot to rect centre
        // turns with them. Subtracting it lands the arrow's centre, not its pivot, on the slot's
        // centre.
        Vec2 offset = rt->transformVector(rt->rect().center());
        go->transform()->setPosition({target - offset, 0});
    }
    // Pickups in the arena are triggers: the character hears of them through the bow.
    auto* triggers = go->addComponent<TriggerEnterExitCallback2D>();
    triggers->onTriggerEnter.add([self](GameObject* a, Collider2D* c) {
        if (self) self->OnArrowTriggerEnter(a, c);
    });
    auto mine = go->getComponentsInChildren<Collider2D>(true);
    // Keeps the arrow from striking the listed colliders and the archer's own active shield as it
    // leaves. Each collider of the arrow is paired, since one left out would still collide.
    for (auto& ig : ignoreList)
        if (Collider2D* other = ig.get())
            for (Collider2D* c : mine) Physics2D::ignoreCollision(other, c);
    if (StickmanArcherCharacter* ch = parentCharacter.get())
        if (ShieldController* sh = ch->gameObject()->getComponentInChildren<ShieldController>(false))
            if (Collider2D* shc = sh->gameObject()->getComponent<Collider2D>())
                for (Collider2D* c : mine) Physics2D::ignoreCollision(shc, c);
    // Drops trail points recorded before the arrow was moved to the bow, which would draw a streak
    // across the arena.
    for (TrailRenderer* t : go->getComponentsInChildren<TrailRenderer>(true)) t->clear();
    return rt;
}

void StickmanArcherController::OnArrowHit(float damage, ArrowController* arrow, const Collision2D& coll) {
    onArrowHit.raise(damage, arrow, coll);
    // A stuck arrow reports nothing more.
    if (arrow)
        for (ColliderCallbackInterface* cb : arrow->gameObject()->getComponents<ColliderCallbackInterface>()) destroy(cb);
}

void StickmanArcherController::OnArrowTriggerEnter(GameObject* arrow, Collider2D* coll) { onArrowTriggerEnter.raise(arrow, coll); }

void StickmanArcherController::arrowHit(float _damage, ArrowController* arrow, const Collision2D& coll) {
    if (!coll.collider) return;
    Transform* target = SceneGraph::getParent<CharacterDamageReceiver>(coll.collider->transform());
    CharacterDamageReceiver* receiver = target->gameObject()->getComponent<CharacterDamageReceiver>();
    if (!receiver) return;
    // Reached only when a receiver was found; after other hits the arrow is left alone.
    if (arrow) arrow->stopDestroy();
    receiver->beHit(_damage, &coll);
}

Routine StickmanArcherController::reArm(float time) {
    if (time > 0)
        co_await WaitForSeconds(time);
    else
        co_await NextFrame{};
    for (auto& g : arrowSlots)
        if (ArrowSlot* w = g.get()) w->gameObject()->setActive(true);
    StickmanArcherCharacter* player = matchPlayer();
    // The flag is cleared before the refresh, which reads it to choose the picture. The slots must
    // be active again by now too, because the refresh skips inactive ones.
    if (player && player->armourPiercing && onSideA()) {
        player->armourPiercing = false;
        refreshNockedArrows();
        player->showPiercingEffects(false);
    }
    if (player && player->giantArrow) player->giantArrow = false;
}

// Copies the sprite from the arrow prefab's second child to each active slot, so the nocked
// picture matches the next arrow. The child order in the prefab matters: without an Image on child
// 1 the slot keeps its old sprite.
void StickmanArcherController::refreshNockedArrows() {
    StickmanArcherCharacter* c = parentCharacter.get();
    if (!c) return;
    for (auto& gr : arrowSlots) {
        ArrowSlot* g = gr.get();
        if (!g || !g->gameObject()->activeInHierarchy()) continue;
        RectTransform* tpl = c->armourPiercing ? g->piercingArrowPrefab.get() : g->arrowPrefab.get();
        if (!tpl) continue;
        GameObject* pic = tpl->gameObject()->child(1);
        if (!pic) continue;
        Image* from = pic->getComponent<Image>();
        Image* to = g->gameObject()->getComponent<Image>();
        if (!from || !to) continue;
        to->sprite = from->sprite;
        to->setNativeSize();
    }
}

// Ends the aim and restarts the resting state of the kind from its first frame. Bombers and
// armoured figures on the StickmanB layer also resume their walk, on top of idle.
void StickmanArcherController::idle() {
    Animation* a = anim.get();
    if (!a) return;
    a->stop(bowingState);
    a->stop(pullingState);
    if (characterType() == kFly) {
        a->rewind(flyState);
        a->play(flyState);
    } else {
        a->rewind(idleState);
        a->play(idleState);
        if (gameObject()->layer() == GameLayers::StickmanB) {
            if (characterType() == kFootSoldier) {
                a->rewind(walkBackWardState);
                a->play(walkBackWardState);
            } else if (characterType() == kArmoured) {
                a->rewind(walkToWardState);
                a->play(walkToWardState);
            }
        }
    }
    a->sample();
}

void StickmanArcherController::shotAnim() {
    Animation* a = anim.get();
    if (!a) return;
    a->stop(bowingState);
    a->stop(pullingState);
    a->play(shotState);
    a->playQueued(characterType() == kFly ? flyState : idleState, QueueMode::CompleteOthers);
}

void StickmanArcherController::beHit() {
    if (Animation* a = anim.get()) a->play(beHitState);
}
void StickmanArcherController::walkToWard() {
    if (Animation* a = anim.get()) a->play(walkToWardState);
}
void StickmanArcherController::walkBackWard() {
    if (Animation* a = anim.get()) a->play(walkBackWardState);
}
void StickmanArcherController::walkStop() {
    if (Animation* a = anim.get()) a->play(walkStopState);
}

void StickmanArcherController::playRainbow() {
    Animation* a = anim.get();
    if (!a) return;
    a->play(rainbowState);
    a->playQueued(idleState, QueueMode::CompleteOthers);
}

// Stopping the old loop first keeps two from running side by side when the request is repeated.
void StickmanArcherController::startSlashing() {
    stopRoutine(slashRoutine);
    slashRoutine = startRoutine(slashLoop());
}

// Replays the slash about once a second until the match is lost. The loop deals no damage itself;
// slashRival() does that when its message arrives.
Routine StickmanArcherController::slashLoop() {
    if (!MatchState::current().lost)
        if (Animation* a = anim.get()) {
            a->stop(walkToWardState);
            a->play(slashState);
        }
    co_await WaitForSeconds(1);
    // A new loop replaces this one; the old handle is simply dropped.
    if (!MatchState::current().lost) slashRoutine = startRoutine(slashLoop());
}

void StickmanArcherController::slashRival() {
    StickmanArcherCharacter* c = parentCharacter.get();
    if (!c) return;
    ::game::ComputerControl* ai = c->computerControl.get();
    if (!ai) return;
    // A slash has no physics contact, so the rival receives a null collision.
    if (StickmanArcherCharacter* rival = ai->rival.get()) rival->beHit(c->shotDamage, nullptr);
}

bool StickmanArcherController::onMessage(std::string_view name) {
    if (name == "ConStickmanShieldGaydame") {
        slashRival();
        return true;
    }
    if (name == "StickmanChem") {
        startSlashing();
        return true;
    }
    return false;
}

// Found on first use and then cached; the search includes inactive objects. Stays null for a
// figure without a guide, so callers test the result.
BowGuideController* StickmanArcherController::guide() {
    if (!_guide) _guide = gameObject()->getComponentInChildren<BowGuideController>(true);
    return _guide.get();
}

void StickmanArcherController::showGuide(Vec2 v, Vec2 a, Color color) {
    if (BowGuideController* g = guide()) g->preview(v, a, color);
}

void StickmanArcherController::hideGuide() {
    if (BowGuideController* g = guide()) g->hide();
}

// The count stops at 0, so the -1 that follows each accepted shot does no harm to an archer
// without super arrows.
void StickmanArcherController::addSuperArrow(int number) { superArrow = std::max(superArrow + number, 0); }

// Turns the figure into a ragdoll once: a second call, or one before the rig is known, returns
// without effect. Rig and joints are released before the push, so that the impulse meets a body
// free to move.
void StickmanArcherController::die(Rigidbody2D* beHitRigidbody, Vec2 contactForce) {
    FigureRig* gen = rig.get();
    if (!alive || !gen) return;
    gen->beStatic(false);
    gen->enableJoints(true, gameObject()->child(0));
    gen->resetHingeJoint2D();
    if (GameObject* sh = gen->shieldPiece.get())
        if (auto* carried = sh->getComponent<CarriedShield>()) carried->beHit(9999);
    alive = false;
    if (Animation* a = anim.get()) {
        // Holds the kind's resting state at its first frame, with speed 0, as the pose to fall
        // from. A figure that is neither a flyer nor on the StickmanB layer gets no neutral pose
        // and falls from its current one.
        std::string neutral;
        if (characterType() == kFly)
            neutral = flyState;
        else if (gameObject()->layer() == GameLayers::StickmanB)
            neutral = characterType() == kFootSoldier ? walkBackWardState
                    : characterType() == kArmoured    ? walkToWardState
                                                      : idleState;
        if (!neutral.empty() && a->play(neutral))
            if (AnimationState* s = a->state(neutral)) {
                s->speed = 0;
                s->setNormalizedTime(0);
            }
    }
    // The short delay leaves time for the neutral pose to be applied before the animation is
    // switched off.
    startRoutine(disableAnimationLater());
    // The random factor varies the fall: a force of 10 lands between 7 and 10.
    if (beHitRigidbody) beHitRigidbody->addForce(contactForce * Engine::current().random().range(0.7f, 1.f), ForceMode2D::Impulse);
    // A negative destroyDelay keeps the figure from being destroyed here; 0 gives no extra delay.
    if (destroyDelay >= 0) destroy(gameObject(), destroyDelay);
    if (GameObject* first = gameObject()->child(0))
        if (auto* ds = first->getComponent<DeadBodyRemover>()) ds->removeBody();
}

Routine StickmanArcherController::disableAnimationLater() {
    co_await WaitForSeconds(0.02f);
    // From here the physics alone moves the body.
    if (Animation* a = anim.get()) a->setEnabled(false);
}

void StickmanArcherController::stopAnimation(bool stop, float time) { startRoutine(stopAnimationLater(stop, time)); }

Routine StickmanArcherController::stopAnimationLater(bool stop, float time) {
    co_await WaitForSeconds(time);
    if (Animation* a = anim.get()) a->setEnabled(!stop);
}

int StickmanArcherController::randomSign() { return Engine::current().random().range(0, 2) == 0 ? -1 : 1; }

} // namespace game
