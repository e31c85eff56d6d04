#pragma once
#include <array>
#include <vector>

#include "combat/MatchHooks.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/events/Event.h"
#include "platform/math/Vec.h"

namespace game {

class FigureHolder;
class GameObject;
class RectTransform;
class StickmanArcherCharacter;

// Brings the computer archers of a level: which archer comes (by the level's formation weights,
// the tutorial step or the boss phase), where it stands, the waves, the living-enemy cap, and
// the hand-over to the victory screen once the boss is beaten. Its first child is the inactive
// archer template; spawned archers become its further children.
class WaveSpawner : public Component, public ReinforcementSpawner {
    GAME_COMPONENT(WaveSpawner)
public:
    // The level's spawner, the last one awake.
    static WaveSpawner* instance();

    Ref<GameObject> archerTemplate;
    Event<StickmanArcherCharacter*> dieEvent;
    Event<> onAStickmanDie;
    bool forGuide = false;
    int score = 0;
    int bossId = 14; // the level's boss: the ladder's pick once the spawner starts
    Ref<RectTransform> rectTransform, archerRectTransform;
    Vec3 randomPosition, newPos, originPosition;
    Ref<GameObject> currentStickman, newStickmanTransform;
    Ref<FigureHolder> newFigureHolder;
    int groupSpawned = 0;
    int weaponID = 0;
    int groupSize = 1;
    std::vector<Ref<GameObject>> spawnedHolders;
    float groupDelaySeconds = 2;
    int wavesStarted = 0;
    RoutineHandle waveRoutine;
    int waveDelaySeconds = 4;
    std::vector<int> formationWeights;
    int lastFormation = 0;

    void loadFormationWeights();
    void spawnStickarcher() override;
    int nextArcherId();
    void startWaves();
    Routine waveLoop();
    Vec3 freeSpot() override;
    Vec3 getRandomPosition(RectTransform* area, RectTransform* archer);
    static bool isOverlap(Vec3 position, RectTransform* archer, RectTransform* other);
    std::vector<GameObject*> figureHolders(GameObject* spawner) const;
    static std::vector<GameObject*> childrenOf(GameObject* gameObject);
    void setOriginPosition();
    void countKill(StickmanArcherCharacter* archer);
    void ShowVictory(float time);
    void showVictoryPanel();
    void showStageClearedLater();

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
