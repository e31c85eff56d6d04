#pragma once
#include <memory>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/math/Vec.h"

namespace game {

class AudioClip;
class GameObject;
class Image;
class StickmanArcherCharacter;

// The level's running state that the fight reads: whether the match is lost, the level
// progress counter and whether a boss is being brought in.
class GameControl : public Component {
    GAME_COMPONENT(GameControl)
public:
    static Ref<GameControl> gamecontrol;
    static bool isLose;
    static float CurrentIndex;
    static bool sinhBoss;
    static bool KillBoss;  // spawning is blocked: the boss is announced or alive
    Ref<Image> CurrentTiendo; // the level progress bar
    float IndexTarget = 6;    // progress needed before the boss comes
    float tiendo = 0;         // last fill of the progress bar
    static bool isWin;
    static int HeadshotCount; // head shots on enemies in this match
    std::vector<Ref<StickmanArcherCharacter>> ListBoss;   // living bosses
    std::vector<Ref<StickmanArcherCharacter>> Quaithuong; // living regular enemies
    Ref<Image> CurrentHealthBoss;                        // the boss health bar
    Ref<GameObject> SmallFire;                           // burning effect on an arrow
    std::vector<std::shared_ptr<AudioClip>> Bossdie;     // boss death sounds
    int TimeIngame = 0;                                  // whole seconds since the match started
    Ref<GameObject> Boxingame;                           // pickup box template
    Ref<GameObject> BoxBoss;                             // boss chest template
    std::vector<Ref<GameObject>> Listbox;                // pickup boxes on screen, oldest first
    float duration = 1;                                  // remaining shake time
    bool shouldShake = false;

    // The stored game mode: 0 normal, anything else challenge.
    static int GameMode();
    static void setGameMode(int mode);
    // The boss bar shows the bosses' health together.
    void ChangeSliderHealthBar();
    void CreateBoxingame(Vec3 position);
    void CreateBoxBoss(Vec3 position);

    // Fills the progress bar from CurrentIndex; a full bar starts the boss phase.
    void ChangeStatusSlider();

    void awake() override;
    void onDestroy() override;
};

} // namespace game
