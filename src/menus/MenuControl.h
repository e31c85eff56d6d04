#pragma once
#include <string>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/ui/UiTween.h"

namespace game {

class GameObject;

// The main menu's controller. So far the player's level number, which many thresholds read,
// the language button and the shared state the scene utilities read; the rest of the menu joins
// this class with the menu screen.
class MenuControl : public Component {
    GAME_COMPONENT(MenuControl)
public:
    static inline const std::string levelKey = "LevelBlackList";
    // Whole numbers stored as a float; 1 at first start.
    static float LevelBlacklist();
    static void setLevelBlacklist(float level);

    // A match is being played (the menu is closed).
    static inline bool isPlay = false;
    // The menu's background slide; panels that stop time play it backwards.
    static inline Ref<TweenPosition> TweenposBG;
    // The in-match interface root: banners such as the head-shot tip go under it.
    static inline Ref<GameObject> UIIngame;

    // The flags of the four menu languages: children named "0" to "3".
    Ref<GameObject> Country;

    // Steps the stored menu language 0 -> 1 -> 2 -> 3 -> 0 and shows its flag. A stored value
    // outside 0..3 is left as it is; the current texts are applied again either way.
    void BtnLanguage();
};

} // namespace game
