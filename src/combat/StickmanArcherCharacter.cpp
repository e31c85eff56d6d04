/*
 * Runs one archer figure from setup to death. awake() finds the health and bow parts and hooks
 * their events to handlers here; start() fixes the shot damage by side. A hit comes from the
 * damage receiver into beHit(), which works out the damage, shows blood and effects, and takes the
 * health; the health's onDie then leads to die(), which reports to MatchState. Boosts such as
 * shield, heal and super arrow return whether they took effect. Boss skills are rolled from the
 * player's level and set MatchState's spawn flags before asking a spawner for a newcomer.
 */
#include "combat/StickmanArcherCharacter.h"

#include <algorithm>
#include <cctype>

#include "combat/BloodController.h"
#include "combat/CharacterDamageReceiver.h"
#include "combat/CoinDrop.h"
#include "combat/HealthController.h"
#include "combat/MatchState.h"
#include "combat/StickmanArcherController.h"
#include "combat/ComputerControl.h"
#include "combat/FreezeElement.h"
#include "combat/BreakawayPiece.h"
#include "combat/ShieldController.h"
#include "platform/anim/Animation.h"
#include "platform/anim/SkeletonAnimation.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/RectTransform.h"
#include "platform/log/Log.h"
#include "platform/math/Mathf.h"
#include "platform/math/Random.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/render/Canvas.h"
#include "platform/render/Image.h"
#include "platform/resources/Resources.h"
#include "progression/ArcherCard.h"
#include "progression/CardSelection.h"
#include "util/GameLayers.h"
#include "util/SceneGraph.h"
#include "util/Helpers.h"
#include "progression/Counters.h"
#include "progression/MatchMode.h"
#include "progression/PlayerLevel.h"
#include "progression/TutorialProgress.h"

namespace game {

namespace {

Random& rng() { return Engine::current().random(); }

// Fills only an empty field, so a template assigned beforehand is kept.
void loadTemplate(Ref<GameObject>& field, const char* name) {
    if (!field) field = Resources::load(name);
}

} // namespace

void StickmanArcherCharacter::awake() {
    AudioSource* src = gameObject()->addComponent<AudioSource>();
    src->playOnAwake = false;
    src->volume = 1;
    audioSource = src;
    if (!beHitSound) beHitSound = AudioClip::get("behit");
    if (!dieSound) dieSound = AudioClip::get("die");
    if (!headShotKillSound) headShotKillSound = AudioClip::get("trungdauchet");
    loadTemplate(healthUpAnimation, "HealthUpAnimation");
    loadTemplate(freezePrefab, "freeze");
    loadTemplate(rootsPrefab, "Recay");
    loadTemplate(stunPrefab, "Stun");
    loadTemplate(shieldPrefab, "shield");
    loadTemplate(coinTakePrefab, "CoinTake");
    loadTemplate(blood, "Blood");
    loadTemplate(headShotPrefab, "HeadshotTip");

    if (!health)
        if (GameObject* h = gameObject()->find("Health")) health = h->getComponent<HealthController>();
    if (!archer)
        if (GameObject* s = gameObject()->find("Stickman")) archer = s->getComponent<StickmanArcherController>();
    if (!health || !archer) Log::error("Character '{}' lacks its \"Health\" or \"Stickman\" child", gameObject()->name());

    // The handlers hold a handle instead of a bare this: the events belong to other objects, and a
    // figure destroyed before one is raised is then skipped.
    Ref<StickmanArcherCharacter> self = this;
    if (StickmanArcherController* a = archer.get()) {
        a->onArrowTriggerEnter.add([self](GameObject* arrow, Collider2D* coll) {
            if (self) self->onArrowTrigger(arrow, coll);
        });
        // An existing receiver is reused; adding a second one regardless would leave the handler
        // on a component of its own.
        CharacterDamageReceiver* receiver = a->gameObject()->getComponent<CharacterDamageReceiver>();
        if (!receiver) receiver = a->gameObject()->addComponent<CharacterDamageReceiver>();
        receiver->onBeHit.add([self](float d, const Collision2D* coll) {
            if (self) self->beHit(d, coll);
        });
    }
    if (HealthController* h = health.get())
        h->onDie.add([self] {
            if (self) self->die();
        });
    // Has to follow the lookup of archer, because superArrow() refuses a figure whose bow
    // controller is not set.
    if (startsWithSuperArrow) superArrow();
    // The control is looked up on child(1) of the parent, so the order of the children under that
    // holder matters.
    if (!computerControl)
        if (GameObject* holder = gameObject()->parent())
            if (GameObject* c = holder->child(1)) computerControl = c->getComponent<::game::ComputerControl>();
}

float StickmanArcherCharacter::enemyDamage(float L, FighterKind type, bool chiefBoss) {
    float b = (L - 1) * 0.05f + 1;
    float x = b;
    if (type == FighterKind::Boss) {
        x = b * 2.6f;
        if (chiefBoss) x *= 1.2f;
    } else if (type == FighterKind::Armoured) {
        x = b * 2;
    }
    float y = x - 0.3f * x;
    return y - 0.15f * y;
}

// Coins for a kill, with halves rounded to the even number. At level 20 challenge mode gives 2.5,
// rounded to 2, plus 2, so 4; the normal mode gives 2 plus 1, so 3. A head shot doubles the
// finished sum, to 8 or 6.
int StickmanArcherCharacter::coinDrop(float L, bool challengeMode, bool headshot) {
    int cost = challengeMode ? int(mathf::roundHalfEven(L * 0.125)) + 2 : int(mathf::roundHalfEven(L / 10.0)) + 1;
    return headshot ? cost * 2 : cost;
}

void StickmanArcherCharacter::start() {
    if (boss && anim) startRoutine(bossEntrance());
    if (StickmanArcherController* a = archer.get()) {
        // The alive test matters here: thawing a fallen archer must not put it back into the idle
        // pose.
        Ref<StickmanArcherController> bow = a;
        onUnfreeze.add([bow] {
            if (bow && bow->alive) bow->idle(); // idle poses the limbs at once
        });
    }
    // The figure's pictures must not catch the aiming finger.
    for (Image* img : gameObject()->getComponentsInChildren<Image>(true)) img->raycastTarget = false;
    if (HealthController* h = health.get()) h->lowHealthAlert = lowHealthAlert;
    // The player's side takes its damage from the chosen card and keeps the value already set when
    // there is no selection or card. The other side scales with the player's level.
    if (onPlayerSide()) {
        CardSelection* data = CardSelection::instance();
        if (ArcherCard* card = data ? data->currentCard.get() : nullptr) shotDamage = card->shotDamage;
    } else {
        shotDamage = enemyDamage(PlayerLevel::get(), kind, chiefBoss);
    }
}

// Whatever is not on StickmanB counts as the player's side. This is wider than the StickmanA test
// in die(), so the two are not interchangeable.
bool StickmanArcherCharacter::onPlayerSide() const { return gameObject()->layer() != GameLayers::StickmanB; }

// The living state is kept by the bow controller; a figure without one counts as dead, and the
// boosts below refuse it.
bool StickmanArcherCharacter::alive() const {
    StickmanArcherController* a = archer.get();
    return a && a->alive;
}

void StickmanArcherCharacter::setFreeze(bool frozen) {
    // Ice that outlasts its target must not wake the animation again: it would pull the fallen
    // body back into its standing pose.
    if (StickmanArcherController* a = archer.get())
        if (Animation* an = a->anim.get()) an->setEnabled(!frozen && a->alive);
    if (frozen)
        onFreeze.raise();
    else
        onUnfreeze.raise();
    // Set after the events, so a listener that reads _freeze during them still sees the previous
    // state.
    _freeze = frozen;
}

// Looks at the struck object and its direct parent only, so a collider nested two levels under a
// head is not a head hit.
bool StickmanArcherCharacter::isHead(const Collider2D* struck) const {
    if (!struck) return false;
    const GameObject* g = struck->gameObject();
    if (Helpers::contains(g->name(), headColliderNames)) return true;
    const GameObject* p = g->parent();
    return p && Helpers::contains(p->name(), headColliderNames);
}

void StickmanArcherCharacter::beHit(float healthDamage, const Collision2D* coll) {
    const bool computer = !onPlayerSide();
    float d = healthDamage;
    if (computer) {
        hitsTaken += 1;
        // Computer figures grow weaker with each hit: the first does 1.1 times the damage, the
        // fifth 1.5 times. A third hit of 100 does 130, and 260 if it strikes the head. The
        // player's side takes the plain value.
        d = healthDamage + float(hitsTaken) * healthDamage * 0.1f;
    }
    HealthController* h = health.get();
    const float current = h ? h->currentHealth : 0.f;
    if (coll) {
        const bool head = isHead(coll->collider);
        if (head) {
            d = 2 * d;
            // A figure already out of health earns no further head shot. Of the two flags,
            // lastHitHeadshot follows the latest hit, while headshot is left set by later body
            // hits and doubles the coins in die().
            if (current > 0) {
                const bool fatal = current - d <= 0;
                lastHitHeadshot = true;
                headshot = true;
                // Only the player's head shots are cheered: this figure is the computer's.
                if (computer) {
                    headShotTip();
                    // The lasting counters wait for the end of the tutorial; the match's own count
                    // below does not.
                    if (TutorialProgress::finished()) {
                        Counters::raise(Counter::DailyHeadShots);
                        Counters::raise(Counter::AchievementHeadShots);
                    }
                    MatchState::current().headShots += 1;
                    // A boss shakes the display on any head hit, other enemies only on a fatal
                    // one.
                    if (boss || kind == FighterKind::Boss || fatal)
                        if (MatchDisplay* display = MatchState::current().display()) display->shakeBriefly();
                    playClip(fatal ? headShotKillSound : beHitSound);
                }
            }
        } else {
            lastHitHeadshot = false;
        }
        // Kept for die(), which derives the push on the body from this velocity and passes on the
        // rigidbody.
        lastColl = LastCollision{coll->rigidbody, SceneGraph::collisionVelocity(*coll)};
        GameObject* tpl = blood.get();
        Collider2D* struck = coll->collider;
        if (tpl && struck) {
            const bool fatal = current - d <= 0;
            StickmanArcherController* a = archer.get();
            // s is 1 for a mirrored figure and -1 otherwise. As the velocity is multiplied by -s
            // below, blood sprays along the collision velocity on an unmirrored figure and against
            // it on a mirrored one: (10, 0) becomes (-10, 0).
            float s = a && a->transform()->localScale().x < 0 ? 1.f : -1.f;
            for (int k = 0; k < coll->contactCount; ++k) {
                // One splash for each contact point, hung under the struck part so that it moves
                // with it; the world position is set afterwards because the parent's origin is not
                // the contact point.
                GameObject* splash = instantiate(tpl, struck->gameObject(), false);
                splash->transform()->setPosition({coll->contact(k).point, 0});
                splash->transform()->setRotation(Quat::identity());
                Vec2 dir = SceneGraph::collisionVelocity(*coll) * -s;
                splash->transform()->setRotation(Quat::euler(Helpers::vector2ToAngle(dir)));
                if (BloodController* b = splash->getComponent<BloodController>()) {
                    // Stronger hits bleed more: a final damage of 70 gives a scale of 1, and 140
                    // gives 2. The head and repeated-hit factors are already in d.
                    b->rateOverTimeScale = 2 * d / 140;
                    b->duration = fatal ? 0.13f : 0.12f;
                    // Waits for the emission and then the life of the last drops, so none vanish
                    // in mid-air.
                    destroy(splash, b->duration + b->lifeTime);
                } else {
                    destroy(splash, 1.5f);
                }
            }
        }
    } else {
        // A hit without a collision must clear the old record, or die() would push the body with
        // the velocity of an earlier arrow.
        lastHitHeadshot = false;
        lastColl.reset();
    }
    // The rival's effects are rolled only for a hit that leaves health; a fatal one goes straight
    // on to the death.
    if (current - d > 0) {
        playClip(beHitSound);
        ::game::ComputerControl* ai = computerControl.get();
        StickmanArcherCharacter* rival = ai ? ai->rival.get() : nullptr;
        if (computer && rival) {
            if (rival->freezes || rival->entangles || rival->stun) {
                // The roll gives 0 to 99, so an effectChance of 30 succeeds 30 times in 100.
                // Freezing, roots and stun share this single roll, and halving is tried only when
                // the rival has none of them. The forced call renews an effect that is still
                // running.
                if (rng().range(0, 100) < rival->effectChance) freezeEnemy(true);
            } else if (rival->halvesDamage) {
                if (rng().range(0, 100) < rival->effectChance)
                    if (StickmanArcherController* a = archer.get()) {
                        a->damageHalved = true;
                        // Without stopping the earlier routine, its end would lift the halving
                        // before the new two seconds are over.
                        stopRoutine(damageHalvingRoutine);
                        damageHalvingRoutine = startRoutine(damageHalving(a));
                    }
            }
        }
    }
    if (StickmanArcherController* a = archer.get()) a->beHit();
    // Taken last: running out of health can lead into die(), which needs lastColl and the head
    // shot flag of this very hit.
    if (h) h->addHealth(-d);
}

// The skeleton plays the arrival while the figure waits out of sight.
Routine StickmanArcherCharacter::bossEntrance() {
    // Shows either the skeleton or the bow figure, never both.
    auto show = [this](bool skeleton) {
        if (SkeletonAnimation* s = anim.get()) s->gameObject()->setActive(skeleton);
        if (StickmanArcherController* a = archer.get()) a->gameObject()->setActive(!skeleton);
    };
    show(true);
    if (SkeletonAnimation* s = anim.get()) s->setAnimation(0, "appear", false);
    // A fixed wait, not tied to the clip: an "appear" animation longer than 1.7 seconds would be
    // cut off by the swap.
    co_await WaitForSeconds(1.7f);
    show(false);
}

// Holds the figure by handle, since it may be destroyed during the two seconds.
Routine StickmanArcherCharacter::damageHalving(Ref<StickmanArcherController> figure) {
    co_await WaitForSeconds(2);
    if (figure) figure->damageHalved = false;
}

// Puts the rival's effect on this figure; false means it is dead, or already frozen and the call
// is not forced. Old elements are removed first, so a forced call replaces the effect instead of
// stacking it. On the player's side the call ends after that removal.
bool StickmanArcherCharacter::addFreeze(bool force) {
    if (!alive() || (_freeze && !force)) return false;
    for (FreezeElement* f : gameObject()->getComponentsInChildren<FreezeElement>(true)) destroy(f->gameObject());
    if (onPlayerSide()) return true;
    ::game::ComputerControl* ai = computerControl.get();
    StickmanArcherCharacter* rival = ai ? ai->rival.get() : nullptr;
    GameObject* tpl = nullptr;
    // One effect at most: freezing comes before roots, and roots before stun. The template is the
    // rival's own, not this figure's.
    if (rival) tpl = rival->freezes ? rival->freezePrefab.get() : rival->entangles ? rival->rootsPrefab.get() : rival->stun ? rival->stunPrefab.get() : nullptr;
    if (tpl) instantiate(tpl, gameObject(), false);
    return true;
}

bool StickmanArcherCharacter::freezeEnemy(bool force) { return alive() ? addFreeze(force) : false; }

// Without force a bubble already up makes this return false; with force the old one is replaced
// and the time starts anew. The result tells the caller whether a bubble was made.
bool StickmanArcherCharacter::addShield(bool force, float duration) {
    if (!alive()) return false;
    if (!force && gameObject()->getComponentInChildren<ShieldController>(false)) return false;
    for (ShieldController* s : gameObject()->getComponentsInChildren<ShieldController>(true)) destroy(s->gameObject());
    GameObject* tpl = shieldPrefab.get();
    if (!tpl) return false;
    GameObject* sh = instantiate(tpl, gameObject(), false);
    // The bubble stops the other side's arrows; its own side's pass (the bow ignores it).
    int layer = gameObject()->layer() == GameLayers::StickmanB ? GameLayers::ShieldB : GameLayers::ShieldA;
    sh->setLayer(layer);
    for (GameObject* d : sh->descendantsBreadthFirst(false)) d->setLayer(layer);
    sh->transform()->setLocalRotation(Quat::identity());
    if (RectTransform* rt = sh->rectTransform()) rt->setAnchoredPosition({0, 0});
    if (ShieldController* c = sh->getComponent<ShieldController>()) {
        // Both must be in place before the shield's start() runs, which schedules its end from
        // duration and looks for an archer only when none is set.
        c->duration = duration;
        c->archer = this;
    }
    return true;
}

bool StickmanArcherCharacter::addHealth(float numberOfHealth) {
    HealthController* h = health.get();
    // An immortal figure stays up after its health ran out, but that health takes no more
    // changes: a heal there would be reported and the item spent for nothing.
    if (!alive() || !h || h->died() || h->currentHealth >= h->maximumHealth) return false;
    h->addHealth(numberOfHealth);
    if (GameObject* tpl = healthUpAnimation.get()) {
        GameObject* fx = instantiate(tpl, canvasObject(), false);
        // The effect hangs under the canvas and not under the figure, so it is placed by world
        // position and does not follow later movement.
        fx->transform()->setPosition({figureTop(), 0});
        destroy(fx, 5);
    }
    return true;
}

// Grants one super arrow and refuses while one is still held. alive() is false without a bow
// controller, so the pointer is read only after that test.
bool StickmanArcherCharacter::superArrow() {
    StickmanArcherController* a = archer.get();
    if (!alive() || a->superArrow > 0) return false;
    a->addSuperArrow(1);
    return true;
}

bool StickmanArcherCharacter::addArmourPiercing() {
    if (!alive() || armourPiercing) return false;
    armourPiercing = true;
    // The flag is set before the refresh, so that arrows already on the string are redone with
    // piercing on.
    if (StickmanArcherController* a = archer.get()) a->refreshNockedArrows();
    showPiercingEffects(true);
    return true;
}

void StickmanArcherCharacter::showPiercingEffects(bool check) {
    for (auto& e : piercingEffects)
        if (GameObject* g = e.get()) g->setActive(check);
}

void StickmanArcherCharacter::headShotTip() {
    GameObject* tpl = headShotPrefab.get();
    if (!tpl) return;
    // The match interface is preferred; with no hudRoot the tip goes under the figure's own
    // canvas.
    GameObject* ui = MatchState::current().hudRoot.get();
    if (!ui) ui = canvasObject();
    GameObject* tip = instantiate(tpl, ui, false);
    // Over the open field, clear of the level bar and the boss bar at the top.
    if (RectTransform* rt = tip->rectTransform()) rt->setAnchoredPosition({0, headShotTipHeight});
    destroy(tip, 1);
}

void StickmanArcherCharacter::playClip(const std::shared_ptr<AudioClip>& sound) {
    if (!sound) return;
    if (AudioSource* src = audioSource.get()) src->playOneShot(sound);
}

// Falls back to the topmost object when no canvas encloses the figure, so callers still get a
// parent for their effects.
GameObject* StickmanArcherCharacter::canvasObject() const {
    Canvas* c = gameObject()->getComponentInParent<Canvas>(true);
    return c ? c->gameObject() : gameObject()->root();
}

// World position of the middle of the figure's top edge. The local point, say (0, 60) for a rect
// centred on x and reaching up to 60, goes through the transform, so scale and mirroring are
// included. Without a rect it is this object's own position.
Vec2 StickmanArcherCharacter::figureTop() const {
    StickmanArcherController* a = archer.get();
    RectTransform* rt = a ? a->gameObject()->rectTransform() : gameObject()->rectTransform();
    if (!rt) return transform()->position().xy();
    Rect r = rt->rect();
    return rt->transformPoint({r.center().x, r.max().y, 0}).xy();
}

void StickmanArcherCharacter::onArrowTrigger(GameObject*, Collider2D* coll) {
    if (!coll) return;
    GameObject* item = coll->gameObject();
    std::string n = item->name();
    // Lower-cased so that the name tests below ignore case; the cast to unsigned char is needed
    // because tolower is undefined for negative values.
    std::transform(n.begin(), n.end(), n.begin(), [](unsigned char ch) { return char(std::tolower(ch)); });
    if (n.find("video") != std::string::npos) {
        // Four outcomes of equal chance, 0 to 3, the last being the super arrow. A boost may
        // refuse, for example a heal at full health, and the item is used up all the same.
        if (forceUseVideoReward) switch (rng().range(0, 4)) {
            case 0: addShield(true, 5); break;
            case 1: addHealth(500); break;
            case 2: freezeEnemy(true); break;
            default: superArrow(); break;
            }
        destroy(item);
    } else if (forceUseItem && n.find("shield") != std::string::npos) {
        destroy(item);
    }
}

void StickmanArcherCharacter::die() {
    // Set before the death is settled, so listeners of playerDied already see the match waiting
    // for a continue.
    if (gameObject()->layer() == GameLayers::StickmanA) MatchState::current().awaitingContinue = true;
    if (!lastColl) {
        die(nullptr, {50, 50});
        return;
    }
    // The push runs against the recorded velocity, with 30 added on y and a random strength. With
    // r = 1.5 and a velocity of (-20, 10) it is (30, 30).
    float r = rng().range(1.1f, 2.1f);
    Vec2 v = lastColl->relativeVelocity;
    die(lastColl->rigidbody.get(), {r * (0 - v.x), r * (30 - v.y)});
}

// Carries out a death from any cause: lost health, or the fall of the regulars after the last
// boss. A figure no longer alive is turned away, and the player cannot die once the match is won.
void StickmanArcherCharacter::die(Rigidbody2D* beHitRigidbody, Vec2 force) {
    StickmanArcherController* a = archer.get();
    if (!a || !a->alive) return;
    const bool sideA = gameObject()->layer() == GameLayers::StickmanA;
    if (sideA && MatchState::current().won) return;
    MatchDisplay* display = MatchState::current().display();
    // An immortal figure skips the fall, the coins and the removal, yet its death is still
    // announced and settled below.
    if (!immortal) {
        if ((boss || kind == FighterKind::Boss) && display && !display->bossDeathSounds().empty()) {
            const auto& sounds = display->bossDeathSounds();
            playClip(sounds[size_t(rng().range(0, int(sounds.size())))]);
        } else {
            playClip(dieSound);
        }
        for (BreakawayPiece* piece : gameObject()->getComponentsInChildren<BreakawayPiece>(true)) piece->setEnabled(true);
        // Stopped before a->die(), because stopping afterwards would also cancel whatever the
        // death itself starts.
        a->stopAllRoutines();
        a->cancelInvoke();
        a->die(beHitRigidbody, force);
        // A figure felled by other means than damage still has health, which this empties. It
        // follows a->die(), so a die() brought on by the change meets the alive test at the top.
        if (HealthController* h = health.get()) h->addHealth(-h->maximumHealth);
        if (dropsCoin && MatchState::current().scoring)
            if (GameObject* tpl = coinTakePrefab.get()) {
                GameObject* coin = instantiate(tpl, canvasObject(), false);
                coin->transform()->setPosition({figureTop() + Vec2{0, 35}, 0});
                if (auto* c = coin->getComponent<CoinDrop>())
                    c->coins = coinDrop(PlayerLevel::get(), MatchMode::stored() != 0, headshot);
            }
        // A negative delay leaves the body in the scene.
        if (destroyDelay >= 0) destroy(gameObject(), destroyDelay);
    }
    // The figure's own listeners hear of the death before the match does; settling may then fell
    // the remaining regulars or win the match.
    onDie.raise();
    MatchState::current().settleDeath(*this);
}

// ---------------------------------------------------------------- boss skills

void StickmanArcherCharacter::updateSkillRates(float L) {
    // The rates are fractions, so 0.015 means 1.5 points of a roll from 0 to 100. At level 30 B
    // gives 3 * 0.02 * 0.25 = 0.015; at level 100 A gives 0.09 * 0.25 = 0.0225. Up to level 10 no
    // branch below applies and the rates keep their values.
    auto A = [L] { return (0.0004f * L + 0.05f) * 0.25f; };
    auto B = [L] { return (L / 10 * 0.02f) * 0.25f; };
    auto C = [L] { return (0.0001f * L + 0.05f) * 0.25f; };
    auto D = [L] { return (L / 10 * 0.01f) * 0.25f; };
    auto E = [L] { return (0.0002f * L + 0.02f) * 0.25f; };
    auto clamp = [](float v, float lo, float hi) { return std::min(std::max(v, lo), hi); };
    if (L > 10 && L < 35) healRate = clamp(B(), 0.005f, 0.025f);
    else if (L >= 35) healRate = clamp(A(), 0.0125f, 0.05f);
    if (L > 10 && L <= 35) summonRegularRate = clamp(B(), 0.005f, 0.025f);
    else if (L > 35) summonRegularRate = clamp(A(), 0.0125f, 0.05f);
    // Only chief bosses bring other bosses. The lower bounds count at low levels: at 12, B gives
    // 0.006, which stands as healRate but is raised to 0.0125 for randomBossRate.
    if (chiefBoss) {
        if (L > 10 && L <= 35) randomBossRate = clamp(B(), 0.0125f, 0.025f);
        else if (L > 35) randomBossRate = clamp(A(), 0.0125f, 0.05f);
        if (L > 10 && L < 35) summonBossRate = clamp(D(), 0.0025f, 0.0125f);
        else if (L > 35) summonBossRate = clamp(E(), 0.005f, 0.025f);
    }
    if (L > 30 && L <= 50) teleportRate = 0.0125f;
    else if (L > 50) teleportRate = clamp(C(), 0.0125f, 0.075f);
}

// The upper end is excluded, so d runs from 0 to 100.
void StickmanArcherCharacter::rollBossSkill() { rollBossSkill(Random::global().range(0, 101)); }

// A single number decides both which skill is tried and whether it succeeds. A refused row leaves
// bossSkill untouched, whereas a miss in an allowed row sets it to 10, which useBossSkill() has no
// case for.
void StickmanArcherCharacter::rollBossSkill(int d) {
    const float L = PlayerLevel::get();
    updateSkillRates(L);
    struct Row {
        int skill;
        bool allowed;
        float window; // the highest d that chooses the skill
    };
    // Once a skill is chosen, the rows stay closed for as long as skillChosen is set.
    const bool open = !skillChosen;
    const Row rows[] = {
        {1, L >= 10 && open, healRate * 100},
        {2, L >= 30 && open, teleportRate * 100 + 20},
        {3, L >= 10 && open, summonRegularRate * 100 + 40},
        {4, L >= 10 && chiefBoss && open, summonBossRate * 100 + 60},
        {5, L >= 10 && chiefBoss && open, randomBossRate * 100 + 80},
    };
    d = std::clamp(d, 0, 100);
    // 0 to 20 is the first row, 21 to 40 the second, up to 81 to 100 for the fifth; the windows
    // carry the same offsets. At level 40 the teleport window is 0.0125 * 100 + 20 = 21.25, so 21
    // chooses it and 22 to 40 miss.
    const Row& r = rows[d <= 20 ? 0 : (d - 1) / 20];
    if (!r.allowed) return;
    if (r.window >= float(d)) {
        skillChosen = true;
        bossSkill = r.skill;
    } else {
        bossSkill = 10;
    }
}

void StickmanArcherCharacter::useBossSkill() { useBossSkill(Random::global().range(0, 101)); }

void StickmanArcherCharacter::useBossSkill(int d) {
    const float L = PlayerLevel::get();
    if (MatchState::current().won || L <= 10) return;
    rollBossSkill(d);
    ReinforcementSpawner* spawner = spawnerOf();
    auto spawn = [spawner] {
        if (spawner) spawner->spawnStickarcher();
    };
    // The cases that set bossSkill back to 10 do so even when nothing came of the skill; otherwise
    // a later roll that is refused would run the old choice again.
    switch (bossSkill) {
    case 1:
        if (Random::global().range(0, 2) == 1) addShield(true, 5);
        else addHealth(99999);
        bossSkill = 10;
        break;
    case 2: {
        // A teleport is kept as the last choice, but only a roll that chose it now blinks: a
        // later roll that changes nothing must not move the boss again and again.
        if (!skillChosen) break;
        // On top of the field, where arrows and blood go: the match controller's own object is
        // drawn before the field and would hide it.
        MatchDisplay* display = MatchState::current().display();
        // The blink is placed before teleport() moves the holder, so it marks the spot the boss
        // leaves.
        if (GameObject* blink = display ? display->blinkEffect() : nullptr) {
            GameObject* fx = instantiate(blink, canvasObject(), false);
            fx->transform()->setPosition(transform()->position());
            fx->transform()->setRotation(Quat::identity());
            fx->setActive(true);
            destroy(fx, 2);
        }
        teleport();
        break;
    }
    case 3: // an ordinary archer joins, while few are up
        // With 3 regulars up a fourth still joins; with 4 the skill is spent without a spawn. The
        // flags come before spawn(), since they tell the spawner what to bring and lift the block
        // on new spawns.
        if (MatchState::current().regulars.size() <= 3) {
            MatchState::current().nextBossPhaseSpawnRegular = true;
            MatchState::current().spawnBlocked = false;
            spawn();
        }
        bossSkill = 10;
        break;
    case 4: // a ladder boss joins, while few bosses are up
        if (MatchState::current().bosses.size() <= 3) {
            // With both choice flags down, the spawn is neither a random regular nor a random
            // boss.
            MatchState::current().nextBossPhaseSpawnRegular = false;
            MatchState::current().spawnBlocked = false;
            MatchState::current().nextBossPhaseSpawnBoss = false;
            spawn();
        }
        bossSkill = 10;
        break;
    case 5:
        // The limit is 2 bosses below level 50, 3 from 50 and 4 from 150. At level 60 a random
        // boss joins while 2 are listed, but not with 3.
        maxBoss = L < 50 ? 2 : L < 150 ? 3 : 4;
        if (int(MatchState::current().bosses.size()) < maxBoss) {
            MatchState::current().nextBossPhaseSpawnRegular = false;
            MatchState::current().nextBossPhaseSpawnBoss = true;
            MatchState::current().spawnBlocked = false;
            spawn();
        }
        bossSkill = 10;
        break;
    default:
        break;
    }
}

ReinforcementSpawner* StickmanArcherCharacter::spawnerOf() const {
    // The spawner this boss came from is its holder's parent; the level's spawner otherwise.
    if (GameObject* holder = gameObject()->parent())
        if (GameObject* area = holder->parent())
            if (auto* s = area->getComponent<ReinforcementSpawner>()) return s;
    return MatchState::current().levelSpawner();
}

// Moves the holder instead of the figure, so its other children come along. The middle of the rect
// is turned into a world offset and subtracted: for a free spot at (100, 0) and an offset of (0,
// 40) the holder goes to (100, -40), which brings the middle of a figure at the holder's origin
// onto the spot. Without a level spawner or holder nothing moves.
void StickmanArcherCharacter::teleport() {
    ReinforcementSpawner* spawner = MatchState::current().levelSpawner();
    GameObject* holder = gameObject()->parent();
    if (!spawner || !holder) return;
    Vec3 spot = spawner->freeSpot();
    Vec2 centre{0, 0};
    if (RectTransform* rt = rectTransform()) centre = transform()->transformVector(rt->rect().center());
    holder->transform()->setPosition(spot - Vec3{centre, 0});
}

} // namespace game
