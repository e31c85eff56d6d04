/*
 * Sets a character's starting health, takes damage and healing, and keeps the bar and the
 * low-health sound in step. Computer fighters get their maximum from a level formula, others from
 * the chosen card. Changes go through addHealth, which clamps the value, redraws the bar, picks
 * the sound and, at zero, raises the death event once and switches this object off.
 */
#include "combat/HealthController.h"

#include <algorithm>
#include <cmath>

#include "combat/MatchState.h"
#include "combat/StickmanArcherCharacter.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/GameObject.h"
#include "platform/core/RectTransform.h"
#include "progression/ArcherCard.h"
#include "progression/CardSelection.h"
#include "progression/MatchMode.h"
#include "progression/PlayerLevel.h"
#include "util/GameLayers.h"

namespace game {

void HealthController::awake() {
    AudioSource* src = gameObject()->addComponent<AudioSource>();
    src->loop = true;
    src->volume = 1;
    src->playOnAwake = false;
    audioSource = src;
    if (!lowHealth50) lowHealth50 = AudioClip::get("lowhealth50");
    if (!lowHealth25) lowHealth25 = AudioClip::get("lowhealth25");
}

float HealthController::enemyHealth(float L, int type, bool chiefBoss, bool challengeMode, int secondsInMatch) {
    float h;
    if (type == int(StickmanArcherCharacter::FighterKind::Boss)) {
        // The two boss lines meet at level 100: 99 * 2.5 + 20 = 267.5, and level 101 gives 271.5.
        // Level 1 is raised tenfold, from 20 to 200.
        if (L <= 100) {
            h = (L - 1) * 2.5f + 20;
            if (L == 1) h *= 10;
        } else {
            h = (L - 100) * 4 + 267.5f;
        }
        if (chiefBoss) h *= 2;
        if (!challengeMode) h *= 0.5f;
    } else {
        // 11.1136055 is 1.02^30 * 10 - 7, the curve's own value at level 31, so the straight part
        // takes over close to where the curve stops.
        if (L <= 5)
            h = 1;
        else if (L <= 30)
            h = std::pow(1.02f, L - 1) * 10 - 7;
        else
            h = ((L - 30) * 0.05f + 1) * 11.1136055f;
        if (type == int(StickmanArcherCharacter::FighterKind::Bomber)) h *= 1.5f;
        // Enemies that arrive in the first seconds go down easier.
        if (secondsInMatch <= 5) h *= 0.5f;
    }
    // An ordinary level 1 boss outside challenge mode ends at 200 * 0.5 * 0.425 = 42.5.
    return h * 0.5f * 0.85f;
}

void HealthController::start() {
    character = gameObject()->getComponentInParent<StickmanArcherCharacter>(true);
    StickmanArcherCharacter* c = character.get();
    if (c && c->gameObject()->layer() == GameLayers::StickmanB) {
        // Without a display the clock counts as 0, so a non-boss gets the early-arrival half.
        const bool inMatch = MatchState::current().display() != nullptr;
        maximumHealth = enemyHealth(PlayerLevel::get(), int(c->kind), c->chiefBoss, MatchMode::stored() != 0,
                                    inMatch ? MatchState::current().clockSeconds : 0);
        currentHealth = maximumHealth;
    } else if (c) {
        CardSelection* data = CardSelection::instance();
        ArcherCard* card = data ? data->currentCard.get() : nullptr;
        // Without a chosen card (a practice range) the template's own health stands.
        if (card) maximumHealth = card->Health;
        currentHealth = maximumHealth;
    }
    if (!healthTop)
        if (GameObject* top = gameObject()->find("Top")) healthTop = top->rectTransform();
    updateUI();
}

void HealthController::addHealth(float value) {
    if (died_ || currentHealth <= 0) return;
    // min then max: a template with no maximum must not make the range empty.
    currentHealth = std::max(0.f, std::min(currentHealth + value, maximumHealth));
    if (currentHealth <= 0) {
        // Set before the event, so a handler that calls addHealth returns at once and cannot raise
        // it again.
        died_ = true;
        onDie.raise();
        onDie.removeAll();
        updateUI();
        updateLowHealthSound();
        // An empty bar over a body on the ground reads as a fighter still to beat.
        gameObject()->setActive(false);
        return;
    }
    updateUI();
    updateLowHealthSound();
}

float HealthController::barFill(float r) { return r > 0 && r < 0.1f ? 0.1f : r; }

void HealthController::updateUI() {
    float r = maximumHealth > 0 ? currentHealth / maximumHealth : 0.f;
    // A share of 0.05 is drawn as 0.1, while 0 stays 0.
    if (RectTransform* top = healthTop.get()) top->setLocalScale({barFill(r), 1, 0});
    if (StickmanArcherCharacter* c = character.get())
        if (c->boss || c->kind == StickmanArcherCharacter::FighterKind::Boss)
            if (MatchDisplay* display = MatchState::current().display()) display->bossHealthChanged();
}

void HealthController::updateLowHealthSound() {
    if (!lowHealthAlert) return;
    AudioSource* src = audioSource.get();
    if (!src) return;
    auto silence = [src] {
        src->stop();
        src->clip = nullptr;
    };
    if (currentHealth <= 0) {
        silence();
        return;
    }
    float r = maximumHealth > 0 ? currentHealth / maximumHealth : 0.f;
    // The bounds are strict: a share of exactly 0.25 still takes lowHealth50.
    std::shared_ptr<AudioClip> want = r < 0.25f ? lowHealth25 : r < 0.55f ? lowHealth50 : nullptr;
    if (!want) {
        silence();
        return;
    }
    // addHealth comes here on each hit; a clip already chosen goes on looping instead of starting
    // over.
    if (src->clip == want) return;
    src->stop();
    src->clip = want;
    src->play();
}

} // namespace game
