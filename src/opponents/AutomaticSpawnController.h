#pragma once
#include <array>
#include <vector>

#include "combat/MatchHooks.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/events/Event.h"
#include "platform/math/Vec.h"

namespace game {

class GameObject;
class RectTransform;
class StickmanArcherCharacter;
class StickmanUpdater;

// Brings the computer archers of a level: which archer comes (by the level's formation weights,
// the tutorial step or the boss phase), where it stands, the waves, the living-enemy cap, and
// the hand-over to the victory screen once the boss is beaten. Its first child is the inactive
// archer template; spawned archers become its further children.
class AutomaticSpawnController : public Component, public ReinforcementSpawner {
    GAME_COMPONENT(AutomaticSpawnController)
public:
    // The level's spawner, the last one awake.
    static AutomaticSpawnController* instance();

    Ref<GameObject> automaticStickarcher;
    Event<StickmanArcherCharacter*> dieEvent;
    Event<> onAStickmanDie;
    bool forGuide = false;
    int score = 0;
    int IDBoss = 14; // the first boss of the ladder until the ladder picks one
    Ref<RectTransform> rectTransform, archerRectTransform;
    Vec3 randomPosition, newPos, originPosition;
    Ref<GameObject> currentStickman, newStickmanTransform;
    Ref<StickmanUpdater> newStickmanUpdater;
    int SLQuaithuong = 0;
    int weaponID = 0;
    int maxQuai = 1;
    std::vector<Ref<GameObject>> StickmanCheck;
    float TimeDelaysinhquaitrongturn = 2;
    int Turn = 0;
    RoutineHandle Coro;
    int TimeDelaySinhquai = 4;
    std::vector<int> xacxuat;
    int idquai = 0;

    void Tinhxacsuat();
    void spawnStickarcher() override;
    int getAutomaticStickmanSpawnID();
    void PlayCoro();
    Routine ControlSinhquai();
    Vec3 GetrandomPos() override;
    Vec3 getRandomPosition(RectTransform* area, RectTransform* archer);
    static bool isOverlap(Vec3 position, RectTransform* archer, RectTransform* other);
    std::vector<GameObject*> allStickman(GameObject* spawner) const;
    static std::vector<GameObject*> getChildrens(GameObject* gameObject);
    void setOriginPosition();
    void oldStickarcherDie(StickmanArcherCharacter* archer);
    void ShowVictory(float time);
    void showVictoryPanel();
    void ShowBlacklistPanel();

    // The formation table: archer ID and group size of formations 0..14.
    static int formationArcher(int formation);
    static int formationSize(int formation);
    // The weighted draw for a = 1..100; keeps `previous` when no running sum fits.
    static int drawFormation(const std::vector<int>& weights, int a, int previous);
    // The archer of the tutorial level at a tutorial step.
    static int tutorialArcher(int step);
    // Regular enemies alive now.
    static int livingRegulars();
    // One of this spawner's regulars left the match (MatchState settled its death): when few
    // are left and the boss phase has not come, the next wave follows.
    void onRegularLeft(StickmanArcherCharacter& archer);

    void awake() override;
    void start() override;
    void onDestroy() override;

private:
    void onSpawnedDie(Ref<StickmanArcherCharacter> archer, Ref<GameObject> rig);
    std::vector<Ref<StickmanArcherCharacter>> spawnedRegulars_;
    uint64_t regularLeftToken_ = 0;
};

} // namespace game
