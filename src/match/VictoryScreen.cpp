/*
 * Fills the victory screen and counts its numbers up in turn. Setting the values shows the screen,
 * writes the level, plays the win sound and starts the counting routine, which holds the buttons
 * back until the last row is done. It can be filled again while open, and the count then starts
 * over.
 */
#include "match/VictoryScreen.h"

#include "combat/MatchState.h"
#include "match/DefeatScreen.h"
#include "match/MatchHud.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/render/Text.h"
#include "progression/MatchMode.h"
#include "progression/PlayerLevel.h"
#include "progression/TutorialProgress.h"

namespace game {

void VictoryScreen::awake() {
    audioSource = gameObject()->addComponent<AudioSource>();
    audioSource->volume = 1;
    if (!win) win = AudioClip::get("win");
    if (!tick) tick = AudioClip::get("coin");
    if (Text* t = modeLabel.get()) t->setText(DefeatScreen::modeName(MatchMode::stored()));
}

void VictoryScreen::setValue(int c, int bonus) {
    coin = c;
    bonusCoin = bonus;
    gameObject()->setActive(true);
    // The stored level has already moved on: at most 2 means the first level was just won.
    int stored = int(PlayerLevel::get());
    if (GameObject* b = nextButton.get()) b->setActive(!(TutorialProgress::step() == TutorialStep::FirstShot || stored <= 2));
    // The level just won is one below the stored one: a stored 3 shows "2".
    if (Text* t = levelLabel.get()) t->setText(std::to_string(stored - 1));
    if (AudioSource* a = audioSource.get(); a && win) a->playOneShot(win);
    if (gameObject()->activeInHierarchy()) {
        // Ends a count still running from an earlier fill, or two routines would write to the same
        // labels.
        stopAllRoutines();
        startRoutine(countUp(c, bonus));
        startRoutine(DefeatScreen::CheckSummon());
    }
    if (int(TutorialProgress::step()) >= 10) DefeatScreen::showPromotion();
}

Routine VictoryScreen::countUp(int c, int bonus) {
    struct Row {
        Ref<Text> label;
        int to;
        float time;
    };
    GameObject* buttons = buttonGroup ? buttonGroup->find("Buttons") : nullptr;
    if (buttons) buttons->setActive(false);
    // The total includes the bonus: 100 coins with a bonus of 20 count to 20 and then to 120.
    const Row rows[] = {{chestBonusLabel, bonus, 0.3f}, {totalLabel, c + bonus, 0.3f}, {headShotLabel, MatchState::current().headShots, 0.2f}};
    for (const Row& r : rows)
        if (Text* t = r.label.get()) {
            t->setText("0");
            // Rows wait at zero size and pop to full size when their turn comes.
            t->transform()->setLocalScale({0, 0, 1});
        }
    for (const Row& r : rows) {
        co_await WaitForSeconds(0.75f);
        // The label is looked up again after the pause because it may have been destroyed
        // meanwhile; such a row costs its pause but no count.
        Text* t = r.label.get();
        if (!t) continue;
        t->transform()->setLocalScale({1, 1, 1});
        co_await DefeatScreen::countLabel(0, r.to, r.time, r.label, audioSource, tick);
    }
    co_await WaitForSeconds(0.5f);
    if (buttonGroup)
        if (GameObject* b = buttonGroup->find("Buttons")) b->setActive(true);
}

} // namespace game
