/*
 * Runs a computer archer as a repeating loop of turns. The plain orderShot picks the target and
 * draws angle, force and hit or miss; the routine of the same name waits and decides whether to
 * act; startShot then runs aiming, pulling and release side by side and schedules the next turn.
 * Events of the character steer the loop: freezing stops it, unfreezing restarts it and death ends
 * it.
 */
#include "opponents/ComputerBrain.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "combat/FigureHolder.h"
#include "combat/MatchState.h"
#include "combat/StickmanArcherCharacter.h"
#include "combat/StickmanArcherController.h"
#include "opponents/WaveSpawner.h"
#include "platform/core/GameObject.h"
#include "platform/core/RectTransform.h"
#include "platform/math/Mathf.h"
#include "platform/math/Random.h"
#include "platform/time/Time.h"
#include "progression/MatchMode.h"
#include "progression/PlayerLevel.h"

namespace game {

// Limits belong to the lower step: in mode 0 a regular archer has 0.05 at t = 15 and 0.10 at t =
// 16.
float ComputerBrain::baseRate(int gameMode, bool boss, int t) {
    if (gameMode == 0) {
        if (boss) return t <= 15 ? 0.10f : 0.15f;
        return t <= 15 ? 0.05f : t <= 30 ? 0.10f : 0.15f;
    }
    if (boss) return t <= 10 ? 0.20f : t <= 20 ? 0.30f : 0.40f;
    return t <= 10 ? 0.15f : t <= 20 ? 0.25f : 0.35f;
}

// Takes off 20 percent, then 15 percent of what remains, leaving 0.68 of the base: 0.10 becomes
// 0.08, then 0.068.
float ComputerBrain::hitRate(float base) {
    float r = base - base * 0.2f;
    return r - r * 0.15f;
}

// Both ends are inclusive, as the caller adds one to the upper bound. The negative sign is what
// tells getRandomPosition to miss, and from level 35 the misses fall closer.
std::pair<int, int> ComputerBrain::missRange(int level) {
    return level < 35 ? std::pair{-50, -31} : std::pair{-25, -19};
}

bool ComputerBrain::isBoss() const {
    StickmanArcherCharacter* c = archer.get();
    return c && (c->boss || c->kind == StickmanArcherCharacter::FighterKind::Boss);
}

void ComputerBrain::start() {
    if (FigureHolder* u = figureHolder.get()) archer = u->stickman;
    if (StickmanArcherCharacter* c = archer.get()) {
        // The handlers capture a checked reference because the character's events can fire after
        // this component is destroyed.
        Ref<ComputerBrain> self = this;
        c->onDie.add([self] {
            if (self) self->onStickmanArcherDie();
        });
        c->onFreeze.add([self] {
            if (self) self->orderFreeze();
        });
        c->onUnfreeze.add([self] {
            if (self) self->orderShootable();
        });
    }
    updateRival();
    orderShootable();
}

void ComputerBrain::orderShootable() {
    // Clearing pending work first keeps a repeated call from leaving two shooting loops running at
    // once.
    stopAllRoutines();
    cancelInvoke();
    shootDelay = 0.3f;
    invoke("orderShot", isBoss() ? 3.f : 0.5f, [this] { orderShot(); });
}

void ComputerBrain::orderFreeze() {
    stopAllRoutines();
    cancelInvoke();
}

void ComputerBrain::onStickmanArcherDie() {
    // The loop is stopped before listeners hear of the death, so no shot is pending while they
    // run.
    orderFreeze();
    onDie.raise();
    destroy(this);
}

// With no current player the previous rival is kept.
void ComputerBrain::updateRival() {
    if (MatchPlayerSide* side = MatchState::current().playerSide())
        if (StickmanArcherCharacter* player = side->currentPlayer()) rival = player;
}

void ComputerBrain::orderShot() {
    updateRival();
    StickmanArcherCharacter* target = rival.get();
    // This return schedules nothing, so the loop rests until orderShootable is called again. A
    // fallen target, by contrast, is checked again every half second.
    if (MatchState::current().lost) return;
    if (target && !target->alive()) {
        // No arrows at a fallen player; this same loop looks again until a continue or a
        // respawn brings the next one.
        invoke("orderShot", 0.5f, [this] { orderShot(); });
        return;
    }
    if (!target) return;
    Random& rng = Random::global();
    float r = rng.range(0.f, 1.f);
    float force = minForce + r * maxForce;
    float normalizedAngle = rng.range(minNAngle, maxNAngle);
    float base = baseRate(MatchMode::stored(), isBoss(), MatchState::current().clockSeconds);
    hitChance = hitRate(base);
    int c = rng.range(1, 101);
    float randomHit = 1;
    // With hitChance 0.068 the left side is 6.8: a draw of 6 hits and a draw of 7 misses. A hit
    // keeps randomHit at 1, which spreads the aim over the target's full height.
    if (!(hitChance * 100 >= float(c))) {
        auto [lo, hi] = missRange(int(PlayerLevel::get()));
        randomHit = float(rng.range(lo, hi + 1));
    }
    StickmanArcherCharacter* me = archer.get();
    using T = StickmanArcherCharacter::FighterKind;
    // These two kinds never get as far as a shot, and their loop ends here.
    if (!me || me->kind == T::Bomber || me->kind == T::Armoured) return;
    if (me->kind == T::Boss && PlayerLevel::get() == 1) return;
    StickmanArcherController* rivalBow = target->archer.get();
    Ref<Transform> destination = rivalBow ? rivalBow->transform() : nullptr;
    startRoutine(orderShot(normalizedAngle, force, 0.2f, shootDelay, destination, randomHit));
}

Routine ComputerBrain::orderShot(float normalizedAngle, float force, float shotDelay, float delay,
                                               Ref<Transform> destination, float randomHit) {
    co_await WaitForSeconds(delay);
    actChance = 0.85f;
    bool act;
    // The first turn can skip the draw once; after that a draw of 1 to 85 out of 100 acts.
    if (firstShotCertain) {
        firstShotCertain = false;
        act = true;
    } else {
        actDraw = Random::global().range(1, 101);
        act = 85 >= actDraw;
    }
    // A boss may spend the turn on a skill instead of the shot.
    if (StickmanArcherCharacter* me = archer.get(); act && me && isBoss()) {
        me->useBossSkill();
        // The flag is cleared once read, so one chosen skill costs one turn only.
        if (me->skillChosen) {
            me->skillChosen = false;
            act = false;
        }
    }
    if (act) {
        startShot(normalizedAngle, force, shotDelay, delay, destination, randomHit);
    } else {
        // An idle turn comes round again after shootDelay, not after the 1.2 seconds that follow a
        // shot.
        invoke("orderShot", shootDelay, [this] { orderShot(); });
    }
}

void ComputerBrain::startShot(float normalizedAngle, float force, float shotDelay, float, Ref<Transform> destination,
                                       float randomHit) {
    // Aiming lasts half a second per unit of angle, and the pull starts when it ends. For 0.6,
    // aiming ends at 0.3, the pull at 0.6 and, with a shotDelay of 0.2, the arrow leaves at 0.8
    // seconds, before the next turn is ordered at 1.2.
    float d = 0.5f * normalizedAngle;
    startRoutine(bow(normalizedAngle, d, 0));
    startRoutine(pull(1, 0.3f, d));
    startRoutine(shot(force, normalizedToAngle(normalizedAngle), destination, randomHit, d + 0.3f + shotDelay));
    if (GameObject* holder = gameObject()->parent())
        if (GameObject* spawner = holder->parent()) ownSpawner = spawner->getComponent<WaveSpawner>();
    invoke("orderShot", 1.2f, [this] { orderShot(); });
}

float ComputerBrain::normalizedToAngle(float n) const {
    StickmanArcherCharacter* c = archer.get();
    StickmanArcherController* b = c ? c->archer.get() : nullptr;
    bool mirrored = b && b->transform()->lossyScale().x < 0;
    // A bow flipped by negative scale needs its angles reflected about the vertical: 20 degrees
    // becomes 160.
    if (mirrored) return mathf::lerp(180 - minimumAngle, 180 - maximumAngle, n);
    return mathf::lerp(minimumAngle, maximumAngle, n);
}

Routine ComputerBrain::bow(float normalizedAngle, float duration, float delay) {
    if (delay > 0) co_await WaitForSeconds(delay);
    float from = 0;
    if (StickmanArcherCharacter* c = archer.get()) from = c->computerBowStart;
    float elapsed = 0;
    // A zero duration skips the loop and so the division; the call after it sets the exact end
    // value in either case.
    while (elapsed < duration) {
        bowingUpdate(mathf::lerp(from, normalizedAngle, elapsed / duration));
        co_await NextFrame{};
        elapsed += Time::deltaTime();
    }
    bowingUpdate(normalizedAngle);
}

void ComputerBrain::bowingUpdate(float value) {
    StickmanArcherCharacter* c = archer.get();
    // Aiming fills the second argument and pulling the first, with -1 in the place of the other,
    // so both routines can run in overlapping turns.
    if (StickmanArcherController* b = c ? c->archer.get() : nullptr) b->drawBow(-1, value);
}

Routine ComputerBrain::pull(float normalizedForce, float duration, float delay) {
    if (delay > 0) co_await WaitForSeconds(delay);
    float elapsed = 0;
    while (elapsed < duration) {
        pullingUpdate(mathf::lerp(0, normalizedForce, elapsed / duration));
        co_await NextFrame{};
        elapsed += Time::deltaTime();
    }
    pullingUpdate(normalizedForce);
}

void ComputerBrain::pullingUpdate(float value) {
    StickmanArcherCharacter* c = archer.get();
    if (StickmanArcherController* b = c ? c->archer.get() : nullptr) b->drawBow(value, -1);
}

Routine ComputerBrain::shot(float force, float angle, Ref<Transform> destination, float randomHit,
                                          float delay) {
    co_await WaitForSeconds(delay);
    const float nan = std::numeric_limits<float>::quiet_NaN();
    Vec3 aim{nan, nan, 0};
    // The aim is worked out after the wait, so it uses the target's position at release. If the
    // target has gone, the aim stays NaN, which cannot be mistaken for a real point.
    if (Transform* dest = destination.get())
        if (RectTransform* rt = dest->gameObject()->rectTransform()) aim = getRandomPosition(rt, randomHit);
    StickmanArcherCharacter* c = archer.get();
    if (StickmanArcherController* b = c ? c->archer.get() : nullptr) b->shot(force, angle, aim);
}

Vec3 ComputerBrain::getRandomPosition(RectTransform* rt, float randomHit) {
    Random& rng = Random::global();
    float b;
    // b is a fraction of the box, 0 at one edge and 1 at the other. A randomHit of 1 gives 0 to 1,
    // inside the box. For -20, r lies between -20 and 20, and adding 1 to the non-negative half
    // skips the box: -7 stays -7, while 7 becomes 8, seven box heights past the far edge.
    if (randomHit >= 0) {
        b = rng.range(0.5f - 0.5f * randomHit, 0.5f + 0.5f * randomHit);
    } else {
        float r = rng.range(randomHit, -randomHit);
        b = r < 0 ? r : r + 1;
    }
    Rect box = rt->rect();
    Vec3 local{box.x + b * box.width, box.y + b * box.height, 0};
    float y = rt->transformPoint(local).y;
    // Only the height varies; x stays at the target's own position.
    return {rt->position().x, y, 0};
}

std::vector<GameObject*> ComputerBrain::getAllChildByName(const std::vector<GameObject*>& list,
                                                                        const std::string& name, bool allCorrect) {
    // The unsigned char parameter matters because tolower is undefined for negative values.
    auto lower = [](std::string s) {
        std::transform(s.begin(), s.end(), s.begin(), [](unsigned char ch) { return char(std::tolower(ch)); });
        return s;
    };
    std::vector<GameObject*> out;
    std::string want = lower(name);
    for (GameObject* g : list) {
        if (!g) continue;
        // allCorrect asks for an exact, case-sensitive name. Otherwise a part in either case is
        // enough: "arrow" finds "BigArrow2".
        if (allCorrect ? g->name() == name : lower(g->name()).find(want) != std::string::npos) out.push_back(g);
    }
    return out;
}

} // namespace game
