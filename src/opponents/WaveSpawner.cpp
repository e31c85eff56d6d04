/*
 * Spawns a level's enemies and reacts to their deaths. spawnStickarcher() is the centre: it finds
 * a spot, copies the template, asks nextArcherId() who comes, and books itself again while the
 * group is incomplete. Two paths lead back from a death: the holder's onDie counts the kill and
 * moves the tutorial on, while MatchState's regularLeft event starts new waves or a single
 * tutorial archer. MatchState carries the shared flags and the lists of living enemies, so other
 * spawners are affected by changes to them. awake() must run before the first spawn, because it
 * sets up the template and the subscription.
 */
#include "opponents/WaveSpawner.h"

#include <algorithm>
#include <limits>

#include "combat/DragConsoleController.h"
#include "combat/HealthController.h"
#include "combat/MatchState.h"
#include "combat/StickmanArcherCharacter.h"
#include "combat/FigureHolder.h"
#include "opponents/ComputerBrain.h"
#include "opponents/LevelTuning.h"
#include "platform/core/Engine.h"
#include "platform/core/EngineStatics.h"
#include "platform/core/GameObject.h"
#include "platform/core/RectTransform.h"
#include "platform/log/Log.h"
#include "platform/math/Random.h"
#include "platform/resources/Resources.h"
#include "platform/storage/PreferenceStore.h"
#include "progression/BossLadder.h"
#include "progression/FigureCatalogue.h"
#include "progression/Counters.h"
#include "progression/MatchMode.h"
#include "progression/Missions.h"
#include "progression/PlayerLevel.h"
#include "progression/TutorialProgress.h"

namespace game {

namespace {

int levelNumber() { return std::max(1, int(PlayerLevel::get())); }

struct Formation {
    int archer, size;
};
// The index is the formation number: formation 6 is archer 12 in a group of 2.
constexpr Formation kFormations[15] = {{10, 1}, {12, 1}, {11, 1}, {10, 2}, {10, 2}, {10, 2}, {12, 2}, {10, 3},
                                       {10, 3}, {10, 3}, {12, 3}, {12, 3}, {10, 4}, {10, 4}, {10, 4}};

bool isBossId(int id) { return id >= 13 && id <= 25; }

// Removes the first reference to the item and tells whether there was one; onRegularLeft() uses
// the answer to recognise its own archers.
template <typename T> bool eraseRef(std::vector<Ref<T>>& list, const T* item) {
    auto it = std::find_if(list.begin(), list.end(), [item](const Ref<T>& r) { return r.get() == item; });
    if (it == list.end()) return false;
    list.erase(it);
    return true;
}
} // namespace

// A number outside 0..14 falls back to archer 10, and formationSize() to a group of 1.
int WaveSpawner::formationArcher(int f) { return f >= 0 && f < 15 ? kFormations[f].archer : 10; }

int WaveSpawner::formationSize(int f) { return f >= 0 && f < 15 ? kFormations[f].size : 1; }

// Adds up the weights until the sum passes a. With weights 30, 20, 50 and a = 40 the sums are 30
// and 50, so formation 1 is chosen. On an exact sum the later formation wins: a = 30 first matches
// 0, then 1 overwrites it.
int WaveSpawner::drawFormation(const std::vector<int>& weights, int a, int previous) {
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

// Works on the step's numeric value, which nextArcherId() casts from TutorialStep, so renumbering
// that enum changes who comes.
int WaveSpawner::tutorialArcher(int step) {
    if (step == 3) return 12;
    if (step == 4 || step == 5) return 11;
    return 10;
}

// Counting also cleans up: empty references are dropped from MatchState's shared list first, or
// they would fill the living-enemy cap.
int WaveSpawner::livingRegulars() {
    std::erase_if(MatchState::current().regulars, [](const Ref<StickmanArcherCharacter>& c) { return !c; });
    return int(MatchState::current().regulars.size());
}

WaveSpawner* WaveSpawner::instance() { return instanceOf<WaveSpawner>(); }

void WaveSpawner::awake() {
    Engine::current().instances().set(this);
    MatchState::current().setLevelSpawner(this, this);
    // The handler holds a Ref and checks it before use; onDestroy() removes it again by the token.
    regularLeftToken_ = MatchState::current().regularLeft.add([self = Ref<WaveSpawner>(this)](StickmanArcherCharacter& c) {
        if (WaveSpawner* s = self.get()) s->onRegularLeft(c);
    });
    if (!archerTemplate)
        if (GameObject* first = gameObject()->child(0)) archerTemplate = first;
    // The template stays inactive, so figureHolders() does not take it for a standing archer.
    if (GameObject* tpl = archerTemplate.get()) tpl->setActive(false);
}

void WaveSpawner::start() {
    loadFormationWeights();
    // The ladder decides the level's boss before any boss can come.
    bossId = BossLadder::bossOfLevel(levelNumber(), Random::global());
}

void WaveSpawner::onDestroy() {
    // The engine may already be gone when the spawner is destroyed, so it is asked for without
    // assuming it exists.
    if (Engine* e = Engine::currentOrNull()) {
        e->system<MatchState>().regularLeft.remove(regularLeftToken_);
        e->system<MatchState>().release(this);
    }
    if (Engine* e = Engine::currentOrNull()) e->instances().release(this);
}

void WaveSpawner::loadFormationWeights() {
    auto w = LevelTuning::get().weights(levelNumber());
    formationWeights.assign(w.begin(), w.end());
}

// Decides in a fixed order: boss phase, then level 1, then the weighted draw. The boss phase
// leaves groupSize as the last draw set it.
int WaveSpawner::nextArcherId() {
    Random& rng = Random::global();
    if (MatchState::current().bossPhase) {
        if (MatchState::current().nextBossPhaseSpawnRegular) {
            // The flag is used up by one spawn, which brings archer 10, 11 or 12; the upper bound
            // is exclusive.
            MatchState::current().nextBossPhaseSpawnRegular = false;
            return rng.range(10, 13);
        }
        // Gives 14 to 22. Unlike the flag above, this one is not cleared here.
        if (MatchState::current().nextBossPhaseSpawnBoss) return rng.range(14, 23);
        return bossId;
    }
    if (levelNumber() == 1) {
        groupSize = 1;
        return tutorialArcher(static_cast<int>(TutorialProgress::step()));
    }
    if (formationWeights.size() < 15) loadFormationWeights();
    // Passing the last formation in means a draw that matches nothing repeats it.
    lastFormation = drawFormation(formationWeights, rng.range(1, 101), lastFormation);
    groupSize = formationSize(lastFormation);
    return formationArcher(lastFormation);
}

// Each early return below also ends the group, because the next member is booked only at the very
// end.
void WaveSpawner::spawnStickarcher() {
    if (MatchState::current().won || MatchState::current().lost || MatchState::current().spawnBlocked) return;
    GameObject* tpl = archerTemplate.get();
    if (!tpl) {
        Log::error("Spawner {}: no archer template", gameObject()->name());
        return;
    }
    // Searched before the copy goes active: figureHolders() lists active children, so the newcomer
    // would otherwise be tested against itself.
    Vec3 found = freeSpot();
    GameObject* copy = instantiate(tpl, gameObject(), false);
    newStickmanTransform = copy;
    if (std::none_of(spawnedHolders.begin(), spawnedHolders.end(), [copy](const Ref<GameObject>& r) { return r.get() == copy; }))
        spawnedHolders.push_back(copy);
    // Counted before the checks below, so a failed spawn still uses up a place in the group.
    ++groupSpawned;
    int id = nextArcherId();
    // The ID indexes the weapons table further down, so one outside it is replaced by a random
    // valid index.
    if (id < 0 || id >= FigureCatalogue::count) id = Random::global().range(0, FigureCatalogue::count);
    weaponID = id;
    auto* rig = copy->getComponent<FigureHolder>();
    newFigureHolder = rig;
    if (!rig) {
        Log::error("Spawner {}: the archer template has no figure holder", gameObject()->name());
        destroy(copy);
        return;
    }
    std::string name = FigureCatalogue::weapons()[size_t(id)].resourceName;
    bool standIn = false;
    if (!Resources::load(name)) {
        // A figure whose look is not built yet still fights, in the basic archer's body.
        Log::error("No figure template {}; EnemyBasic stands in", name);
        name = "EnemyBasic";
        standIn = true;
    }
    // The name goes in while the copy is still inactive; the figure is read from the holder only
    // after activation.
    rig->figureName = name;
    copy->setActive(true);
    // Taken before the placement by kind below; setOriginPosition() can bring the newest copy back
    // here.
    originPosition = copy->transform()->position();

    StickmanArcherCharacter* c = rig->stickman.get();
    if (!c) {
        Log::error("Spawner {}: figure {} did not load", gameObject()->name(), name);
        destroy(copy);
        return;
    }
    using T = StickmanArcherCharacter::FighterKind;
    // In the EnemyBasic body a boss ID has to be marked as boss by hand, or it would be listed as
    // a regular and would not block further spawns.
    if (standIn && isBossId(id)) {
        c->kind = T::Boss;
        c->boss = true;
    }
    c->weaponID = id;
    if (c->kind == T::Boss) {
        if (id == bossId) Log::info("Level {} boss: {}", levelNumber(), FigureCatalogue::weapons()[size_t(id)].resourceName);
        MatchState::current().bosses.push_back(c);
        // From here on spawnStickarcher() returns at its first check for as long as the flag
        // stands.
        MatchState::current().spawnBlocked = true;
    } else {
        MatchState::current().regulars.push_back(c);
        // The second, private list lets onRegularLeft() tell this spawner's archers from those of
        // others.
        spawnedRegulars_.push_back(c);
    }

    Random& rng = Random::global();
    // Armoured figures and bombers ignore the spot found above: they start at fixed heights, at x
    // 50..299 and 300..349, and walk to their rival.
    if (c->kind == T::Armoured) {
        copy->transform()->setLocalPosition({float(rng.range(50, 300)), -75, 0});
        rig->walksToRival = true;
    } else if (c->kind == T::Bomber) {
        copy->transform()->setLocalPosition({float(rng.range(300, 350)), -70, 0});
        rig->walksToRival = true;
    } else if (forGuide) {
        // Without its brain the guide's archer does not act as a computer player; it keeps the
        // position it was copied with.
        if (auto* brain = copy->getComponentInChildren<ComputerBrain>(true)) destroy(brain);
    } else {
        // Up to the head-shot step the target stands at one fixed place; later archers take the
        // free spot.
        if (TutorialProgress::step() <= TutorialStep::HeadShot) {
            copy->transform()->setLocalPosition({50, -70, 0});
        } else {
            copy->transform()->setPosition(found);
        }
        newPos = copy->transform()->position();
    }

    // The handler may run after any of these objects is gone, so it keeps references instead of
    // raw pointers.
    Ref<WaveSpawner> self = this;
    Ref<StickmanArcherCharacter> who = c;
    Ref<GameObject> rigGo = copy;
    rig->onDie.add([self, who, rigGo] {
        if (self) self->onSpawnedDie(who, rigGo);
    });
    currentStickman = copy;

    // nextArcherId() may just have redrawn groupSize, so the latest draw decides: after 2 spawns a
    // size of 3 books another, while 1 or 2 ends the group. A full cap ends it too, since nothing
    // is booked for later.
    if (groupSpawned >= 1 && groupSpawned < groupSize && LevelTuning::get().capAllows(levelNumber(), livingRegulars())) {
        groupDelaySeconds = LevelTuning::get().groupDelay.pick(MatchMode::isChallenge());
        invoke("spawnStickarcher", groupDelaySeconds, [this] { spawnStickarcher(); });
    }
}

// Handles scoring and clean-up only; the next wave comes from onRegularLeft(). An immortal figure,
// or a holder with a negative destroy time, is not removed here. A delay of 2 gives 2.1 seconds.
void WaveSpawner::onSpawnedDie(Ref<StickmanArcherCharacter> archer, Ref<GameObject> rig) {
    StickmanArcherCharacter* c = archer.get();
    dieEvent.raise(c);
    countKill(c);
    // The body clears after its holder's delay; the holder (shadow, health bar) goes with it.
    if (GameObject* g = rig.get(); g && c && !c->immortal)
        if (FigureHolder* u = g->getComponent<FigureHolder>(); u && u->onDieDestroyTime >= 0)
            destroy(g, u->onDieDestroyTime + 0.1f);
}

// Every kill raises the score, bosses included. The step is read once at the top, so one kill
// moves the tutorial on by one step at most.
void WaveSpawner::countKill(StickmanArcherCharacter*) {
    onAStickmanDie.raise();
    ++score;
    using enum TutorialStep;
    const TutorialStep step = TutorialProgress::step();
    TutorialGuide* tut = MatchState::current().tutorial();
    DragConsoleController* console = GameObject::findObjectOfType<DragConsoleController>();
    auto demo = [console](const char* anim) {
        if (console) console->startRoutine(console->demonstrate(anim));
    };
    // Starts equal to step, so cases that leave it alone, such as FastFire under default, write no
    // progress.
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
    // Kills count towards achievements and the seasonal panel only once the tutorial is finished.
    case Finished:
        Counters::raise(Counter::AchievementKills);
        SeasonalEvent::enemyKilled(); // the seasonal panel's lanterns come from kills
        break;
    default: break;
    }
    if (next != step) {
        TutorialProgress::setStep(next);
        if (tut) tut->setDemonstrating(true);
    }
}

// Every spawner subscribed to the event hears of each regular that leaves, so the private list
// filters first. New enemies are booked when one or none is left, so the last one standing may
// still be there when they arrive.
void WaveSpawner::onRegularLeft(StickmanArcherCharacter& c) {
    if (!eraseRef(spawnedRegulars_, &c)) return; // another spawner's
    if (GameObject* holder = c.gameObject()->parent()) eraseRef(spawnedHolders, holder);
    if (!MatchState::current().bossPhase && livingRegulars() <= 1) {
        if (TutorialProgress::finished())
            startWaves();
        else
            invoke("spawnStickarcher", 1, [this] { spawnStickarcher(); });
    }
}

// Stops the running loop first so that two never spawn side by side; resetting the counter allows
// two more waves.
void WaveSpawner::startWaves() {
    wavesStarted = 0;
    stopRoutine(waveRoutine);
    waveRoutine = startRoutine(waveLoop());
}

// Starts two waves, then idles until the boss phase or a restart by startWaves(). With a delay of
// 4 they come after about 1 and 6 seconds: 1, then 4 + 1 more.
Routine WaveSpawner::waveLoop() {
    while (true) {
        co_await WaitForSecondsRealtime(1);
        if (wavesStarted <= 1) {
            // Counted even if the cap refuses the spawn, so a refused wave is not made up for.
            ++wavesStarted;
            groupSpawned = 0;
            if (LevelTuning::get().capAllows(levelNumber(), livingRegulars())) spawnStickarcher();
        }
        // The cast drops the fraction: 4.7 becomes 4 seconds.
        waveDelaySeconds = int(LevelTuning::get().waveDelay.pick(MatchMode::isChallenge()));
        co_await WaitForSecondsRealtime(float(waveDelaySeconds));
        if (MatchState::current().bossPhase) co_return;
    }
}

std::vector<GameObject*> WaveSpawner::childrenOf(GameObject* go) {
    return go ? go->children() : std::vector<GameObject*>{};
}

// Looks at this spawner's own children, whichever object is passed. Life is not checked, so a
// fallen archer holds its place while its holder is active.
std::vector<GameObject*> WaveSpawner::figureHolders(GameObject*) const {
    std::vector<GameObject*> out;
    for (GameObject* g : childrenOf(gameObject()))
        if (g->activeSelf() && g->getComponent<FigureHolder>()) out.push_back(g);
    return out;
}

Vec3 WaveSpawner::getRandomPosition(RectTransform* area, RectTransform* archer) {
    Rect r = area->rect();
    Vec2 h = area->transformVector(archer->rect().size() * 0.5f);
    // A mirrored scale makes the half size negative, which would widen the range instead of
    // narrowing it.
    h = {std::abs(h.x), std::abs(h.y)};
    Vec3 lo = area->transformPoint({r.x, r.y, 0});
    Vec3 hi = area->transformPoint({r.x + r.width, r.y + r.height, 0});
    Random& rng = Random::global();
    float x = rng.range(std::min(lo.x, hi.x) + h.x, std::max(lo.x, hi.x) - h.x);
    float y = rng.range(std::min(lo.y, hi.y) + h.y, std::max(lo.y, hi.y) - h.y);
    return {x, y, 0};
}

bool WaveSpawner::isOverlap(Vec3 position, RectTransform* archer, RectTransform* other) {
    Rect a = archer->rect();
    // Vectors leave out the archer's own position, so its box can be laid around the position
    // being tested.
    Vec2 amin = archer->transformVector({a.x, a.y});
    Vec2 amax = archer->transformVector({a.x + a.width, a.y + a.height});
    Vec2 c0 = position.xy() + Vec2{std::min(amin.x, amax.x), std::min(amin.y, amax.y)};
    Vec2 c1 = position.xy() + Vec2{std::max(amin.x, amax.x), std::max(amin.y, amax.y)};
    Rect o = other->rect();
    // The other box is scaled by 1.5 around its pivot to keep a margin: -40..40 becomes -60..60.
    // Edges that just touch count as overlap.
    Vec3 o0 = other->transformPoint({o.x * 1.5f, o.y * 1.5f, 0});
    Vec3 o1 = other->transformPoint({(o.x + o.width) * 1.5f, (o.y + o.height) * 1.5f, 0});
    Vec2 d0{std::min(o0.x, o1.x), std::min(o0.y, o1.y)}, d1{std::max(o0.x, o1.x), std::max(o0.y, o1.y)};
    return c0.x <= d1.x && d0.x <= c1.x && c0.y <= d1.y && d0.y <= c1.y;
}

// Tries up to 11 random spots, then falls back to a search along the line. Without an area or an
// archer rectangle it returns the spawner's own position.
Vec3 WaveSpawner::freeSpot() {
    if (!rectTransform) rectTransform = gameObject()->rectTransform();
    if (!archerRectTransform)
        if (GameObject* tpl = archerTemplate.get()) archerRectTransform = tpl->rectTransform();
    RectTransform* area = rectTransform.get();
    RectTransform* archer = archerRectTransform.get();
    if (!area || !archer) return transform()->position();
    std::vector<GameObject*> others = figureHolders(gameObject());
    auto clashes = [&](Vec3 p) {
        return std::any_of(others.begin(), others.end(), [&](GameObject* g) {
            RectTransform* rt = g->rectTransform();
            return rt && isOverlap(p, archer, rt);
        });
    };
    randomPosition = getRandomPosition(area, archer);
    for (int attempt = 0; attempt < 10 && clashes(randomPosition); ++attempt)
        randomPosition = getRandomPosition(area, archer);
    if (!clashes(randomPosition)) return randomPosition;
    // A crowded line: the spot farthest from everyone standing beats a random one inside another.
    Rect r = area->rect();
    const float half = std::abs(area->transformVector(archer->rect().size() * 0.5f).x);
    const float x0 = area->transformPoint({r.x, r.y, 0}).x, x1 = area->transformPoint({r.x + r.width, r.y, 0}).x;
    // If the area is narrower than the archer, hi is raised to lo and all samples fall on one x.
    const float lo = std::min(x0, x1) + half, hi = std::max(std::max(x0, x1) - half, lo);
    float bestGap = -1;
    Vec3 best = randomPosition;
    // Tests 17 evenly spaced x values at the height of the last random try: from 0 to 160 that is
    // every 10. Each is rated by its nearest neighbour, and on a tie the leftmost stays.
    for (int i = 0; i <= 16; ++i) {
        Vec3 p{lo + (hi - lo) * float(i) / 16, randomPosition.y, 0};
        float gap = std::numeric_limits<float>::max();
        for (GameObject* g : others) gap = std::min(gap, std::abs(g->transform()->position().x - p.x));
        if (gap > bestGap) bestGap = gap, best = p;
    }
    randomPosition = best;
    return randomPosition;
}

void WaveSpawner::setOriginPosition() {
    if (GameObject* g = newStickmanTransform.get()) g->transform()->setPosition(originPosition);
}

void WaveSpawner::ShowVictory(float time) { invoke("showVictoryPanel", time, [this] { showVictoryPanel(); }); }

void WaveSpawner::showVictoryPanel() {
    if (MatchPlayerSide* side = MatchState::current().playerSide()) side->showVictory();
}

// The player side is looked up when the second has passed, not when the call is booked; if there
// is none, nothing is shown.
void WaveSpawner::showStageClearedLater() {
    invoke("ShowBlacklistPanel", 1, [] {
        if (MatchPlayerSide* side = MatchState::current().playerSide()) side->showLevelMap();
    });
}

} // namespace game
