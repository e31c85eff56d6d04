/*
 * Turns the stored boss level into what each ladder row and slot shows. refresh reads the level
 * once and judges the rows by stage and the slots by BossLadder::slotState, so the whole view
 * agrees on one level.
 */
#include "menus/BossLadderView.h"

#include "menus/MenuLanguage.h"
#include "platform/core/GameObject.h"
#include "platform/render/Text.h"
#include "services/ScreenTexts.h"

namespace game {

namespace {
void show(const Ref<GameObject>& g, bool on) {
    if (GameObject* o = g.get()) o->setActive(on);
}
} // namespace

std::string BossLadderView::stageCaption(int stage) {
    MenuLanguage* texts = MenuLanguage::instance();
    // Falls back to the English word when there is no MenuLanguage or its Stage text is empty, so
    // stage 3 then reads "Stage 3".
    const std::string word = texts && !texts->Stage.empty() ? texts->Stage : "Stage";
    return word + " " + std::to_string(stage);
}

void BossLadderView::refresh() {
    const int level = BossLadder::currentLevel();
    currentStage = BossLadder::stageOfLevel(level);
    using S = BossLadder::SlotState;
    for (Row& row : rows) {
        if (Text* t = row.label.get()) t->setText(stageCaption(row.stage));
        show(row.cleared, row.stage < currentStage);
        for (Slot& s : row.slots) {
            const S state = BossLadder::slotState(s.slot, level);
            show(s.portrait, state != S::Hidden);
            show(s.shade, state == S::Coming);
            show(s.hidden, state == S::Hidden);
            show(s.beaten, state == S::Beaten);
            show(s.current, state == S::Current);
            // Slots count from 0 but captions from 1: slot 4 gets "LadderLevel" with 5, unless it
            // is the current one.
            if (Text* t = s.caption.get())
                t->setText(state == S::Current ? ScreenTexts::of("LadderCurrent")
                                               : ScreenTexts::get().format("LadderLevel", {std::to_string(s.slot + 1)}));
            if (GameObject* n = s.name ? s.name->gameObject() : nullptr) n->setActive(state != S::Hidden);
        }
    }
}

} // namespace game
