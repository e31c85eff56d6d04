/*
 * Spawns the enemies of a level, singly, in groups and in waves, and moves the tutorial on as they
 * die. ControlSinhquai starts a wave, spawnStickarcher picks a place and an archer, wakes a copy
 * of the template and schedules the rest of the group. A death comes back through onSpawnedDie,
 * and the match's regularLeft event decides when the next wave is due. MatchState holds the shared
 * lists and flags, such as bossPhase and spawnBlocked, so other parts of the match can stop or
 * steer the spawner through them.
 */
#include "opponents/AutomaticSpawnController.h"

#include <algorithm>

#include "combat/DragConsoleController.h"
#include "combat/HealthController.h"
#include "combat/MatchState.h"
#include "combat/StickmanArcherCharacter.h"
#include "combat/StickmanUpdater.h"
#include "opponents/AutomaticStickmanController.h"
#include "opponents/LevelTuning.h"
#include "platform/core/Engine.h"
#include "platform/core/EngineStatics.h"
#include "platform/core/GameObject.h"
#include "platform/core/RectTransform.h"
#include "platform/log/Log.h"
#include "platform/math/Random.h"
#include "platform/resources/Resources.h"
#include "platform/storage/PreferenceStore.h"
#include "progression/WeaponPref.h"
#include "progression/Counters.h"
#include "progression/MatchMode.h"
#include "progression/PlayerLevel.h"
#include "progression/TutorialProgress.h"

namespace game {

namespace {

// A stored level below 1 counts as 1.
int levelNumber() { return std::max(1, int(PlayerLevel::get())); }

// One row per formation: the archer's weapon ID and the group size. Row 7, {10, 3}, is a group of
// three with archer 10.
struct Formation {
    int archer, size;
};
constexpr Formation kFormations[15] = {{10, 1}, {12, 1}, {11, 1}, {10, 2}, {10, 2}, {10, 2}, {12, 2}, {10, 3},
                                       {10, 3}, {10, 3}, {12, 3}, {12, 3}, {10, 4}, {10, 4}, {10, 4}};

bool isBossId(int id) { return id >= 13 && id <= 25; }

// Removes the first entry that points to item and tells whether there was one, which lets callers
// use it as a membership test.
template <typename T> bool eraseRef(std::vector<Ref<T>>& list, const T* item) {
    auto it = std::find_if(list.begin(), list.end(), [item](const Ref<T>& r) { return r.get() == item; });
    if (it == list.end()) return false;
    list.erase(it);
    return true;
}
} // namespace

int AutomaticSpawnController::formationArcher(int f) { return f >= 0 && f < 15 ? kFormations[f].archer : 10; }

int AutomaticSpawnController::formationSize(int f) { return f >= 0 && f < 15 ? kFormations[f].size : 1; }

// Adds weights until the sum passes the roll a, and takes the last formation added. With weights
// 40, 30, 30 and a roll of 55 the sums are 40 and 70, so formation 1 is chosen. If the weights
// never add up to the roll, the previous formation is kept.
int AutomaticSpawnController::drawFormation(const std::vector<int>& weights, int a, int previous) {
    int chosen = previous;
    int s = 0;
    for (size_t f = 0; f < weights.size() && f < 15; ++f) {
        if (s <= a) {
            s += weights[f];
            if (a <= s) chosen = int(f);
        }
    }
    return chosen;
}

int AutomaticSpawnController::tutorialArcher(int step) {
    if (step == 3) return 12;
    if (step == 4 || step == 5) return 11;
    return 10;
}

// Entries whose character is gone are erased from the shared list first, so counting also tidies
// it.
int AutomaticSpawnController::livingRegulars() {
    std::erase_if(MatchState::current().regulars, [](const Ref<StickmanArcherCharacter>& c) { return !c; });
    return int(MatchState::current().regulars.size());
}

AutomaticSpawnController* AutomaticSpawnController::instance() { return instanceOf<AutomaticSpawnController>(); }

void AutomaticSpawnController::awake() {
    Engine::current().instances().set(this);
    MatchState::current().setLevelSpawner(this, this);
    regularLeftToken_ = MatchState::current().regularLeft.add([self = Ref<AutomaticSpawnController>(this)](StickmanArcherCharacter& c) {
        if (AutomaticSpawnController* s = self.get()) s->onRegularLeft(c);
    });
    if (!automaticStickarcher)
        if (GameObject* first = gameObject()->child(0)) automaticStickarcher = first;
    // The template sleeps so that its copies start asleep too; spawnStickarcher has to name the
    // figure before the copy wakes.
    if (GameObject* tpl = automaticStickarcher.get()) tpl->setActive(false);
}

void AutomaticSpawnController::start() { Tinhxacsuat(); }

void AutomaticSpawnController::onDestroy() {
    // At shutdown the engine may already be gone, and then there is nothing left to unregister
    // from.
    if (Engine* e = Engine::currentOrNull()) {
        e->system<MatchState>().regularLeft.remove(regularLeftToken_);
        e->system<MatchState>().release(this);
    }
    if (Engine* e = Engine::currentOrNull()) e->instances().release(this);
}

void AutomaticSpawnController::Tinhxacsuat() {
    auto w = LevelTuning::get().weights(levelNumber());
    xacxuat.assign(w.begin(), w.end());
}

int AutomaticSpawnController::getAutomaticStickmanSpawnID() {
    Random& rng = Random::global();
    if (MatchState::current().bossPhase) {
        // The request for a regular archer is good for one spawn and is cleared here. The request
        // for a random boss is only read, and without either the fixed IDBoss comes.
        if (MatchState::current().nextBossPhaseSpawnRegular) {
            MatchState::current().nextBossPhaseSpawnRegular = false;
            return rng.range(10, 13);
        }
        if (MatchState::current().nextBossPhaseSpawnBoss) return rng.range(14, 23);
        return IDBoss;
    }
    if (levelNumber() == 1) {
        // A group size of 1 stops spawnStickarcher from scheduling more, so the first level's
        // archers come one at a time.
        maxQuai = 1;
        return tutorialArcher(static_cast<int>(TutorialProgress::step()));
    }
    // A spawn can come before start() has filled the table, so a short table is loaded here.
    if (xacxuat.size() < 15) Tinhxacsuat();
    idquai = drawFormation(xacxuat, rng.range(1, 101), idquai);
    maxQuai = formationSize(idquai);
    return formationArcher(idquai);
}

void AutomaticSpawnController::spawnStickarcher() {
    if (MatchState::current().won || MatchState::current().lost || MatchState::current().spawnBlocked) return;
    GameObject* tpl = automaticStickarcher.get();
    if (!tpl) {
        Log::error("Spawner {}: no archer template", gameObject()->name());
        return;
    }
    // The place is chosen before the copy wakes, since allStickman counts active figures and the
    // copy could otherwise clash with itself.
    Vec3 found = GetrandomPos();
    GameObject* copy = instantiate(tpl, gameObject(), false);
    newStickmanTransform = copy;
    if (std::none_of(StickmanCheck.begin(), StickmanCheck.end(), [copy](const Ref<GameObject>& r) { return r.get() == copy; }))
        StickmanCheck.push_back(copy);
    ++SLQuaithuong;
    int id = getAutomaticStickmanSpawnID();
    // An ID outside the weapon table would index past its end, so a random valid one replaces it.
    if (id < 0 || id >= WeaponPref::count) id = Random::global().range(0, WeaponPref::count);
    weaponID = id;
    auto* rig = copy->getComponent<StickmanUpdater>();
    newStickmanUpdater = rig;
    if (!rig) {
        Log::error("Spawner {}: the archer template has no figure holder", gameObject()->name());
        destroy(copy);
        return;
    }
    std::string name = WeaponPref::weapons()[size_t(id)].resourceName;
    bool standIn = false;
    if (!Resources::load(name)) {
        // A figure whose look is not built yet still fights, in the basic archer's body.
        Log::error("No figure template {}; EnemyBasic stands in", name);
        name = "EnemyBasic";
        standIn = true;
    }
    // The name must be set before setActive, because the figure is read from the holder right
    // after it wakes.
    rig->stickmanName = name;
    copy->setActive(true);
    originPosition = copy->transform()->position();

    StickmanArcherCharacter* c = rig->stickman.get();
    if (!c) {
        Log::error("Spawner {}: figure {} did not load", gameObject()->name(), name);
        destroy(copy);
        return;
    }
    using T = StickmanArcherCharacter::TypeComponent;
    if (standIn && isBossId(id)) {
        c->Type = T::Boss;
        c->boss = true;
    }
    c->weaponID = id;
    if (c->Type == T::Boss) {
        MatchState::current().bosses.push_back(c);
        // A boss stops further spawns: the test at the top of this method returns while the flag
        // is set.
        MatchState::current().spawnBlocked = true;
    } else {
        MatchState::current().regulars.push_back(c);
        // The shared list serves the living count; the spawner's own list lets onRegularLeft
        // recognise its archers.
        spawnedRegulars_.push_back(c);
    }

    Random& rng = Random::global();
    if (c->Type == T::Linhgiap) {
        copy->transform()->setLocalPosition({float(rng.range(50, 300)), -75, 0});
        rig->move = true;
    } else if (c->Type == T::Linhdibo) {
        copy->transform()->setLocalPosition({float(rng.range(300, 350)), -70, 0});
        rig->move = true;
    } else if (forGuide) {
        if (auto* brain = copy->getComponentInChildren<AutomaticStickmanController>(true)) destroy(brain);
    } else {
        // Up to the head shot step the target stands at a fixed spot, so the early lessons look
        // the same each time. Later archers get the random place found above.
        if (TutorialProgress::step() <= TutorialStep::HeadShot) {
            copy->transform()->setLocalPosition({50, -70, 0});
        } else {
            copy->transform()->setPosition(found);
        }
        newPos = copy->transform()->position();
    }

    Ref<AutomaticSpawnController> self = this;
    // The death callback may run after any of these objects is destroyed, so it holds handles
    // instead of pointers.
    Ref<StickmanArcherCharacter> who = c;
    Ref<GameObject> rigGo = copy;
    rig->onDie.add([self, who, rigGo] {
        if (self) self->onSpawnedDie(who, rigGo);
    });
    currentStickman = copy;

    // Each spawn draws a formation anew, so the limit is that of the latest draw. With two archers
    // out, a draw of size 3 calls for one more and a draw of size 2 ends the group. The level's
    // cap on living regulars can end it sooner.
    if (SLQuaithuong >= 1 && SLQuaithuong < maxQuai && LevelTuning::get().capAllows(levelNumber(), livingRegulars())) {
        TimeDelaysinhquaitrongturn = LevelTuning::get().groupDelay.pick(MatchMode::isChallenge());
        invoke("spawnStickarcher", TimeDelaysinhquaitrongturn, [this] { spawnStickarcher(); });
    }
}

void AutomaticSpawnController::onSpawnedDie(Ref<StickmanArcherCharacter> archer, Ref<GameObject> rig) {
    StickmanArcherCharacter* c = archer.get();
    dieEvent.raise(c);
    oldStickarcherDie(c);
    // The body clears after its holder's delay; the holder (shadow, health bar) goes with it.
    if (GameObject* g = rig.get(); g && c && !c->immortal)
        if (StickmanUpdater* u = g->getComponent<StickmanUpdater>(); u && u->onDieDestroyTime >= 0)
            destroy(g, u->onDieDestroyTime + 0.1f);
}

void AutomaticSpawnController::oldStickarcherDie(StickmanArcherCharacter*) {
    onAStickmanDie.raise();
    ++score;
    using enum TutorialStep;
    // One death moves the tutorial by at most one step, since the step is read once and the switch
    // runs on that value.
    const TutorialStep step = TutorialProgress::step();
    TutorialGuide* tut = MatchState::current().tutorial();
    DragConsoleController* console = GameObject::findObjectOfType<DragConsoleController>();
    auto demo = [console](const char* anim) {
        if (console) console->startRoutine(console->CoroTut(anim));
    };
    TutorialStep next = step;
    switch (step) {
    case FirstShot:
        next = SecondTarget;
        demo("AnimTut2");
        if (tut) tut->showHint(1);
        break;
    case SecondTarget:
        next = HeadShot;
        if (console) console->stopDrag();
        demo("AnimTut3");
        if (tut) tut->showHint(2);
        break;
    case HeadShot:
        next = ShieldEnemy;
        if (tut) tut->showHint(3);
        break;
    case ShieldEnemy: next = Bomber; break;
    case Bomber:
        next = BomberAgain;
        if (tut) tut->showHint(7);
        break;
    case BomberAgain:
        next = FastFire;
        if (tut) tut->showHint(9);
        break;
    case Finished: Counters::raise(Counter::AchievementKills); break;
    default: break;
    }
    // Steps without a successor leave next unchanged, so nothing is stored and no demonstration
    // begins.
    if (next != step) {
        TutorialProgress::setStep(next);
        if (tut) tut->setDemonstrating(true);
    }
}

void AutomaticSpawnController::onRegularLeft(StickmanArcherCharacter& c) {
    // The event reports the regulars of the whole match; being in this spawner's own list is what
    // makes one its concern.
    if (!eraseRef(spawnedRegulars_, &c)) return; // another spawner's
    if (GameObject* holder = c.gameObject()->parent()) eraseRef(StickmanCheck, holder);
    // Reinforcements are due once at most one regular is listed. A finished tutorial starts the
    // wave routine, an unfinished one brings a single archer after a second.
    if (!MatchState::current().bossPhase && livingRegulars() <= 1) {
        if (TutorialProgress::finished())
            PlayCoro();
        else
            invoke("spawnStickarcher", 1, [this] { spawnStickarcher(); });
    }
}

// Stopping the old routine first keeps a single wave loop running, and resetting Turn grants two
// new waves.
void AutomaticSpawnController::PlayCoro() {
    Turn = 0;
    stopRoutine(Coro);
    Coro = startRoutine(ControlSinhquai());
}

Routine AutomaticSpawnController::ControlSinhquai() {
    while (true) {
        co_await WaitForSecondsRealtime(1);
        // Turn values 0 and 1 each start a wave; after that the loop only waits for the boss phase
        // or a restart by PlayCoro. A turn is spent even if the cap forbids its spawn.
        if (Turn <= 1) {
            ++Turn;
            SLQuaithuong = 0;
            if (LevelTuning::get().capAllows(levelNumber(), livingRegulars())) spawnStickarcher();
        }
        // The cast drops the fraction, so a delay of 4.8 waits 4 seconds.
        TimeDelaySinhquai = int(LevelTuning::get().waveDelay.pick(MatchMode::isChallenge()));
        co_await WaitForSecondsRealtime(float(TimeDelaySinhquai));
        if (MatchState::current().bossPhase) co_return;
    }
}

std::vector<GameObject*> AutomaticSpawnController::getChildrens(GameObject* go) {
    return go ? go->children() : std::vector<GameObject*>{};
}

std::vector<GameObject*> AutomaticSpawnController::allStickman(GameObject*) const {
    std::vector<GameObject*> out;
    // Testing for activity leaves out the sleeping template, which is a child as well.
    for (GameObject* g : getChildrens(gameObject()))
        if (g->activeSelf() && g->getComponent<StickmanUpdater>()) out.push_back(g);
    return out;
}

Vec3 AutomaticSpawnController::getRandomPosition(RectTransform* area, RectTransform* archer) {
    Rect r = area->rect();
    // Half the archer's size is kept free at each edge so the figure stays inside. In an area from
    // 0 to 800, an archer 100 wide gets an x between 50 and 750.
    Vec2 h = area->transformVector(archer->rect().size() * 0.5f);
    h = {std::abs(h.x), std::abs(h.y)};
    Vec3 lo = area->transformPoint({r.x, r.y, 0});
    Vec3 hi = area->transformPoint({r.x + r.width, r.y + r.height, 0});
    Random& rng = Random::global();
    float x = rng.range(std::min(lo.x, hi.x) + h.x, std::max(lo.x, hi.x) - h.x);
    float y = rng.range(std::min(lo.y, hi.y) + h.y, std::max(lo.y, hi.y) - h.y);
    return {x, y, 0};
}

bool AutomaticSpawnController::isOverlap(Vec3 position, RectTransform* archer, RectTransform* other) {
    Rect a = archer->rect();
    Vec2 amin = archer->transformVector({a.x, a.y});
    Vec2 amax = archer->transformVector({a.x + a.width, a.y + a.height});
    Vec2 c0 = position.xy() + Vec2{std::min(amin.x, amax.x), std::min(amin.y, amax.y)};
    Vec2 c1 = position.xy() + Vec2{std::max(amin.x, amax.x), std::max(amin.y, amax.y)};
    Rect o = other->rect();
    // The other figure's box is enlarged 1.5 times about its pivot to keep a gap: edges at -40 and
    // 40 count as -60 and 60. Boxes that merely touch also overlap.
    Vec3 o0 = other->transformPoint({o.x * 1.5f, o.y * 1.5f, 0});
    Vec3 o1 = other->transformPoint({(o.x + o.width) * 1.5f, (o.y + o.height) * 1.5f, 0});
    Vec2 d0{std::min(o0.x, o1.x), std::min(o0.y, o1.y)}, d1{std::max(o0.x, o1.x), std::max(o0.y, o1.y)};
    return c0.x <= d1.x && d0.x <= c1.x && c0.y <= d1.y && d0.y <= c1.y;
}

Vec3 AutomaticSpawnController::GetrandomPos() {
    if (!rectTransform) rectTransform = gameObject()->rectTransform();
    if (!archerRectTransform)
        if (GameObject* tpl = automaticStickarcher.get()) archerRectTransform = tpl->rectTransform();
    RectTransform* area = rectTransform.get();
    RectTransform* archer = archerRectTransform.get();
    if (!area || !archer) return transform()->position();
    std::vector<GameObject*> others = allStickman(gameObject());
    randomPosition = getRandomPosition(area, archer);
    // Up to ten clashes lead to a new draw, and the last draw is used unchecked. A crowded field
    // thus still gets its archer, perhaps overlapping another.
    for (int attempt = 0; attempt < 10; ++attempt) {
        bool clash = std::any_of(others.begin(), others.end(), [&](GameObject* g) {
            RectTransform* rt = g->rectTransform();
            return rt && isOverlap(randomPosition, archer, rt);
        });
        if (!clash) break;
        randomPosition = getRandomPosition(area, archer);
    }
    return randomPosition;
}

// Returns the newest copy to where it stood on waking, which was recorded before spawnStickarcher
// placed it.
void AutomaticSpawnController::setOriginPosition() {
    if (GameObject* g = newStickmanTransform.get()) g->transform()->setPosition(originPosition);
}

void AutomaticSpawnController::ShowVictory(float time) { invoke("showVictoryPanel", time, [this] { showVictoryPanel(); }); }

void AutomaticSpawnController::showVictoryPanel() {
    if (MatchPlayerSide* side = MatchState::current().playerSide()) side->showVictory();
}

void AutomaticSpawnController::ShowBlacklistPanel() {
    // The callback looks up the player side when it runs, a second later, so a side that has left
    // by then is simply skipped.
    invoke("ShowBlacklistPanel", 1, [] {
        if (MatchPlayerSide* side = MatchState::current().playerSide()) side->showLevelMap();
    });
}

} // namespace game
