#pragma once
#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace game {

class GameObject;
class StickmanArcherCharacter;

// The match controller: owns the living player archer. Scene objects reach it by `instance`.
class PlayingSceneController : public Component {
    GAME_COMPONENT(PlayingSceneController)
public:
    static Ref<PlayingSceneController> instance;
    // Set while the match is being reset for a continue; figures stop walking meanwhile.
    static bool reset;
    // A match is running and accepting score.
    static bool playing;

    Ref<StickmanArcherCharacter> player;
    Ref<GameObject> ParticleBoom; // explosion effect template
    int collectedCoin = 0;        // coins collected in this match
    bool playerAlive = true;

    // The player character died.
    void onPlayerDie();

    void awake() override;
    void onDestroy() override;
};

} // namespace game
