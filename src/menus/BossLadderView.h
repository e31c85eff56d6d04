#pragma once
#include <array>
#include <string>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "progression/BossLadder.h"

namespace game {

class GameObject;
class Text;

// The menu's boss ladder ("BLACKLIST"): five stage rows of four bosses, the current stage in
// the middle once past the second. Beaten bosses are crossed out, the next one is marked, the
// rest of the current stage wait in shadow, and the stages ahead stay hidden. Each opening
// reads the stored level again.
class BossLadderView : public Component {
    GAME_COMPONENT(BossLadderView)
public:
    struct Slot {
        Ref<GameObject> portrait, shade, hidden, beaten, current;
        Ref<Text> name, caption;
        int slot = 0;
    };
    struct Row {
        Ref<Text> label;
        Ref<GameObject> cleared;
        int stage = 1;
        std::array<Slot, BossLadder::levelsPerStage> slots;
    };
    std::array<Row, BossLadder::shownStageCount> rows;
    int currentStage = 1;

    // "Stage" in the menu's language, a space and the number.
    static std::string stageCaption(int stage);
    // Marks every slot by the stored level.
    void refresh();
    void onEnable() override { refresh(); }
};

} // namespace game
