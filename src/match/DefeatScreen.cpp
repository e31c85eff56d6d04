/*
 * Presents the result of a lost match: setValue fills in the level, plays the defeat sound and
 * starts countUp, which reveals the figures in turn and then the buttons. Alongside it, start and
 * awake launch delayed extras: a coin burst, the summon offer's check and the promotion. The
 * count-up, the summon check and the promotion are static or take their data as arguments where
 * they can, and figures are found by path, so a layout without one of them simply skips it.
 */
#include "match/DefeatScreen.h"

#include <algorithm>

#include "combat/MatchState.h"
#include "match/MatchHud.h"
#include "platform/core/Engine.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/GameObject.h"
#include "platform/core/Require.h"
#include "platform/core/Transform.h"
#include "platform/log/Log.h"
#include "platform/render/Text.h"
#include "platform/time/Time.h"
#include "progression/TutorialProgress.h"
#include "services/CrossPromotion.h"
#include "services/NoConnectionPopup.h"
#include "services/ScreenTexts.h"
#include "progression/MatchMode.h"
#include "progression/PlayerLevel.h"
#include "progression/ShopPrices.h"

namespace game {

void DefeatScreen::awake() {
    audioSource = gameObject()->addComponent<AudioSource>();
    audioSource->volume = 1;
    lose = AudioClip::get("defeat");
    // A sound assigned beforehand is kept; "coin" is the fallback.
    if (!tick) tick = AudioClip::get("coin");
    coinLabel = param("Param/ValueCoin");
    required(*this, bool(buttonGroup), "button group");
    if (Text* c = coinLabel.get()) startRoutine(coinBurstAt(c->transform()->position()));
}

void DefeatScreen::start() {
    if (Text* t = modeLabel.get()) t->setText(modeName(MatchMode::stored()));
    startRoutine(CheckSummon());
    showPromotion();
    if (NoConnectionPopup* popup = NoConnectionPopup::instance()) popup->CheckInternet();
}

// Any mode other than 0 gets the challenge text.
std::string DefeatScreen::modeName(int gameMode) {
    return ScreenTexts::of(gameMode != 0 ? "ScreensChallengeMode" : "ScreensNormalMode");
}

void DefeatScreen::showPromotion() {
    // The promoted game beside the end screen, after the tutorial (hidden unless it has links).
    if (int(TutorialProgress::step()) <= 9) return;
    if (CrossManager* cross = CrossManager::instance()) {
        cross->ChangeVitriVideo();
        cross->ShowBanner();
        cross->ShowVideoEndgame(0, 400, 500);
    }
}

// Returns null when neither place has the path or the object found has no Text, so callers must
// check.
Text* DefeatScreen::param(const char* path) const {
    // The figures sit on the screen itself or on its panel.
    GameObject* g = gameObject()->find(path);
    if (!g)
        if (GameObject* panel = gameObject()->find("Panel")) g = panel->find(path);
    return g ? g->getComponent<Text>() : nullptr;
}

Routine DefeatScreen::coinBurstAt(Vec3 position) {
    co_await WaitForSeconds(0.5f);
    if (MatchHud* gc = MatchHud::instance()) gc->flyCoins(position);
}

namespace {
// Kept as an engine system, so the hook belongs to the engine and outlives any one screen. It
// starts out empty, meaning no offer is registered.
struct SummonOfferHook : EngineSystem {
    std::function<void()> check;
};
} // namespace

std::function<void()>& DefeatScreen::summonOffer() { return Engine::current().system<SummonOfferHook>().check; }

Routine DefeatScreen::CheckSummon() {
    co_await WaitForSeconds(1);
    // The hook is read after the wait, so an offer registered during that second still counts. The
    // test for an empty function must come before the call.
    if (PlayerLevel::get() >= ShopPrices::get().summonFromLevel && summonOffer()) summonOffer()();
}

void DefeatScreen::setValue(int c, int bonus) {
    coin = c;
    bonusCoin = bonus;
    gameObject()->setActive(true);
    if (Text* t = param("Param/Level/Value")) t->setText(std::to_string(int(PlayerLevel::get())));
    if (AudioSource* a = audioSource.get(); a && lose) a->playOneShot(lose);
    // A repeated call drops the count in progress; otherwise two routines would write to the same
    // labels and button group.
    stopAllRoutines();
    startRoutine(countUp(c, bonus));
}

// Takes about 3.55 s: three pauses of 0.75, counts of 0.3, 0.3 and 0.2, and a last pause of 0.5.
// The buttons stay hidden throughout.
Routine DefeatScreen::countUp(int c, int bonus) {
    struct Row {
        const char* path;
        int to;
        float time;
    };
    buttonGroup->setActive(false);
    const Row rows[] = {{"Param/ValueCoin", c, 0.3f},
                        {"Param/ValueBonus", bonus, 0.3f},
                        {"Param/ValueHeadshot", MatchState::current().headShots, 0.2f}};
    for (const Row& r : rows)
        if (Text* t = param(r.path)) {
            t->setText("0");
            // Scaled to nothing rather than deactivated, so a figure stays active but unseen until
            // its turn.
            t->transform()->setLocalScale({0, 0, 1});
        }
    for (const Row& r : rows) {
        co_await WaitForSeconds(0.75f);
        // Looked up again after the pause instead of keeping a pointer across it. A missing row
        // still costs its pause.
        Text* t = param(r.path);
        if (!t) continue;
        t->transform()->setLocalScale({1, 1, 1});
        // Awaiting the count keeps the rows one after the other.
        co_await countLabel(0, r.to, r.time, t, audioSource, tick);
    }
    co_await WaitForSeconds(0.5f);
    buttonGroup->setActive(true);
}

Routine DefeatScreen::countLabel(int from, int to, float time, Ref<Text> label, Ref<AudioSource> audio,
                                        std::shared_ptr<AudioClip> tick) {
    double started = Time::time();
    // One below the start, so the first value counts as a change and ticks even when the target is
    // 0.
    int shown = from - 1;
    for (int i = 0; i < 100; ++i) {
        float elapsed = float(Time::time() - started);
        float u = time > 0 ? std::clamp(elapsed / time, 0.f, 1.f) : 1.f;
        // The value follows the clock, not the pass number, so slow frames skip numbers instead of
        // making the count longer. From 0 to 50 in 0.3 s, half the time gives 25.
        int value = int(float(from) + float(to - from) * u);
        if (Text* t = label.get()) t->setText(std::to_string(value));
        // A tick for every fifth step of the climb, not for every frame.
        if (value != shown && i % 5 == 0)
            if (AudioSource* a = audio.get(); a && tick) a->playOneShot(tick, 0.35f);
        shown = value;
        // Once the time is up the remaining passes run through without waiting; their value no
        // longer changes, so they make no sound.
        if (elapsed < time) co_await WaitForSeconds(time / 100);
    }
    // Guarantees the exact target, even if the passes ran out before the time did.
    if (Text* t = label.get()) t->setText(std::to_string(to));
}

} // namespace game
