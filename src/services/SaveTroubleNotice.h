#pragma once
#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace game {

class Engine;
class GameObject;
class Text;

// Tells the player, once per trouble, that progress is not reaching the disk (a save that
// cannot be written at start, or a disk that fills during play): a banner across the top for a
// few seconds, over every screen. The store itself logs the cause once.
class SaveTroubleNotice : public Component {
    GAME_COMPONENT(SaveTroubleNotice)
public:
    float showSeconds = 7;
    Ref<Text> label;

    // Puts the notice on its own object that outlives scene loads (once per engine).
    static void install(Engine& engine);
    void awake() override;
    void update() override;
    void onDestroy() override;
    bool showing() const;

private:
    Ref<GameObject> canvas_, banner_;
    int shownSerial_ = 0;
    float hideAt_ = 0;
};

} // namespace game
