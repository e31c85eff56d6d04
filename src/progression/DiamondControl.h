#pragma once
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/render/Text.h"
#include "platform/time/Routine.h"

namespace game {

// The ruby counter and its label. Other screens read IndexDiamond to test a ruby price and
// call AddDiamond to pay or spend.
class DiamondControl : public Component {
    GAME_COMPONENT(DiamondControl)
public:
    static Ref<DiamondControl> Diamond;
    static constexpr const char* diamondKey = "Diamond";

    Ref<Text> LabelDiamond;
    int IndexDiamond = 0;
    int DiamondBandau = 0; // where the label's next count-up starts

    void awake() override;
    void start() override;
    void onDestroy() override;

    // Adds (or with a negative amount spends) rubies and counts the label up to the new total.
    // Callers check IndexDiamond against the price first.
    void AddDiamond(int diamond, float duration);
    Routine CoundownDiamond(int from, int to, float time);

private:
    void show(int value);
    RoutineHandle countUp_;
};

} // namespace game
