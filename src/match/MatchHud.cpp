/*
 * Runs the in-match display and its rewards around the shared MatchState. start empties that
 * state; after that a progress change leads to updateProgressBar, which at a full bar blocks
 * spawning, shows the banner and two seconds later lets bringBoss call the spawner. From then on
 * updateBossHealthBar uses progress and progressTarget for health sums, so the two numbers change
 * meaning within a match. Events from MatchState drop boxes and chests, while the gift panel stops
 * the clock, draws a prize and leaves ClaimGift to pay it after a rewarded video.
 */
#include "match/MatchHud.h"

#include <algorithm>

#include "combat/HealthController.h"
#include "combat/MatchState.h"
#include "combat/StickmanArcherCharacter.h"
#include "combat/StickmanArcherController.h"
#include "match/RewardBox.h"
#include "match/MatchAds.h"
#include "util/DeveloperKeys.h"
#include "match/MatchController.h"
#include "match/ItemCountLabel.h"
#include "opponents/CoinCounterLabel.h"
#include "opponents/WaveSpawner.h"
#include "opponents/CoinBurst.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Engine.h"
#include "platform/core/Scene.h"
#include "platform/input/Input.h"
#include "platform/core/EngineStatics.h"
#include "platform/core/GameObject.h"
#include "platform/core/RectTransform.h"
#include "platform/math/Mathf.h"
#include "platform/math/Random.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/render/Canvas.h"
#include "platform/render/Image.h"
#include "platform/render/Text.h"
#include "platform/storage/PreferenceStore.h"
#include "platform/time/Time.h"
#include "platform/ui/UiTween.h"
#include "progression/FigureCatalogue.h"
#include "progression/PlayerLevel.h"
#include "progression/Inventory.h"
#include "progression/Wallet.h"

namespace game {

namespace {
int levelNumber() { return std::max(1, int(PlayerLevel::get())); }
} // namespace

MatchHud* MatchHud::instance() { return instanceOf<MatchHud>(); }

float MatchHud::targetFor(const std::vector<float>& table, int level) {
    // The level < 1 test comes first, so a zero or negative level cannot wrap to a huge index in
    // the cast. An empty table gives 6 for every level.
    if (level < 1 || size_t(level) >= table.size()) return 6;
    return table[size_t(level) - 1];
}

// Draws of 1..55, 56..85 and 86..95 pay one, two or three times the level, with a cap for each
// band. Level 40 with draw 70 gives 80 coins; level 200 with the same draw stops at 300.
int MatchHud::boxCoins(int draw, int level) {
    if (draw <= 55) return std::min(level, 150);
    if (draw <= 85) return std::min(2 * level, 300);
    if (draw <= 95) return std::min(3 * level, 450);
    return 0;
}

// Same bands as boxCoins, at ten times the rate before the caps: level 12 with draw 60 gives 240,
// and level 250 with draw 50 gives 2000 instead of 2500.
int MatchHud::giftCoins(int draw, int level) {
    if (draw <= 55) return std::min(10 * level, 2000);
    if (draw <= 85) return std::min(20 * level, 5000);
    if (draw <= 95) return std::min(30 * level, 10000);
    return 0;
}

void MatchHud::awake() {
    // A hud that fails to claim the slot neither becomes the display nor subscribes, so one boss
    // death does not drop two chests.
    if (Engine::current().instances().claim(this)) {
        // The match's boxes drop where its deaths were settled.
        MatchState& match = MatchState::current();
        match.setDisplay(this, this);
        Ref<MatchHud> self = this;
        bossChestToken_ = match.lastBossDied.add([self](Vec3 at) {
            if (MatchHud* gc = self.get(); gc && gc == instance()) gc->dropBossChest(at);
        });
        pickupBoxToken_ = match.pickupBoxEarned.add([self](Vec3 at) {
            if (MatchHud* gc = self.get(); gc && gc == instance()) gc->dropRewardBox(at);
        });
    }
    if (!Prefs::hasKey(firstLoginKey)) {
        Prefs::setInt(firstLoginKey, 1);
        Prefs::save();
    }
}

void MatchHud::start() {
    MatchState::current().won = MatchState::current().lost = false;
    // A new match starts from an empty field.
    MatchState::current().bosses.clear();
    MatchState::current().regulars.clear();
    // Must be zero before updateProgressBar runs below: a value left over from a full bar would be
    // cut to the new target and announce the boss as the match begins.
    MatchState::current().progress = 0;
    MatchState::current().nextBossPhaseSpawnRegular = MatchState::current().nextBossPhaseSpawnBoss = false;
    MatchState::current().clockSeconds = 0;
    loadProgressTarget();
    updateProgressBar();
    MatchState::current().spawnBlocked = false;
    MatchState::current().bossPhase = false;
    int level = levelNumber();
    if (Text* t = levelText.get()) t->setText(std::to_string(level));
    if (Text* t = nextLevelText.get()) t->setText(std::to_string(level + 1));
    if (!matchController) matchController = MatchController::instance();
    MatchState::current().headShots = 0;
    MatchAds::markGameLoaded();
}

void MatchHud::onDestroy() {
    if (Engine* e = Engine::currentOrNull()) {
        e->instances().release(this);
        e->system<MatchState>().release(this);
        e->system<MatchState>().lastBossDied.remove(bossChestToken_);
        e->system<MatchState>().pickupBoxEarned.remove(pickupBoxToken_);
    }
}

void MatchHud::loadProgressTarget() { progressTarget = targetFor(targetsByLevel, levelNumber()); }

void MatchHud::updateProgressBar() {
    // Progress past the target is cut back, so 7 of 6 becomes 6 and the share stays at 1. A target
    // of zero counts as full instead of dividing by zero.
    if (MatchState::current().progress > progressTarget) MatchState::current().progress = progressTarget;
    progressShare = progressTarget > 0 ? MatchState::current().progress / progressTarget : 1.f;
    Image* bar = progressBar.get();
    if (bar && MatchState::current().progress > 0) bar->fillAmount = progressShare;
    if (MatchState::current().progress < progressTarget) return;
    // The bar is full: announce the boss, empty the bar for its health and bring it in.
    MatchState::current().spawnBlocked = true;
    MatchState::current().bossPhase = true;
    if (GameObject* banner = bossBanner.get()) {
        banner->setActive(true);
        if (!bossComingSounds.empty())
            if (auto* src = banner->getComponent<AudioSource>())
                src->playOneShot(
                    bossComingSounds[size_t(Random::global().range(0, int(bossComingSounds.size())))]);
    }
    if (bar) bar->fillAmount = 1;
    // fill_ holds the running fill of either bar. The old one is stopped first, since two at once
    // on a bar would overwrite each other's fillAmount. Emptying takes 0.5 s of the 2 s before
    // bringBoss.
    stopRoutine(fill_);
    fill_ = startRoutine(animateFill(1, 0, 0.5f, progressBar));
    invoke("DelaySpawnBoss", 2, [this] { bringBoss(); });
}

// While time remains, a round waits a hundredth of it and then takes the value from the clock, not
// from the round number, so long frames do not stretch the animation. Once the time has passed,
// the remaining rounds run without waiting and write the same end value. time must be above 0, or
// the fill stays at from.
Routine MatchHud::animateFill(float from, float to, float time, Ref<Image> image) {
    double begin = Time::time();
    float value = from;
    for (int i = 0; i < 100; ++i) {
        double elapsed = Time::time() - begin;
        if (elapsed < time) {
            co_await WaitForSeconds(time / 100);
            elapsed = Time::time() - begin;
            // The last wait can overshoot: 0.51 s of 0.5 s is a factor of 1.02, and clamp01 keeps
            // the result within 0..1.
            value = mathf::clamp01(mathf::lerp(from, to, float(elapsed / time)));
        }
        if (Image* img = image.get()) img->fillAmount = value;
    }
}

void MatchHud::bringBoss() {
    MatchState::current().spawnBlocked = false;
    if (GameObject* banner = bossBanner.get()) banner->setActive(false);
    if (GameObject* icon = bossMarker.get()) icon->setActive(true);
    stopRoutine(fill_);
    fill_ = startRoutine(animateFill(0, 1, 0.5f, bossHealthBar));
    if (WaveSpawner* spawner = WaveSpawner::instance()) {
        spawner->groupSpawned = 0;
        spawner->spawnStickarcher();
    }
    // Read after the spawn call, because the name comes from the last entry in bosses, through the
    // catalogue entry of its weapon. Without either, the label keeps its text.
    if (Text* name = bossNameLabel.get())
        if (!MatchState::current().bosses.empty() && MatchState::current().bosses.back())
            if (const FigureCatalogue::CatalogueEntry* w = FigureCatalogue::get(MatchState::current().bosses.back()->weaponID)) name->setText(w->name);
}

// Adds up maximum and current health over the bosses and shows the quotient. Two bosses of 100
// each with 30 and -5 left give 30 of 200, a fill of 0.15. The sums overwrite the level's own
// progress and target.
void MatchHud::updateBossHealthBar() {
    progressTarget = 0;
    MatchState::current().progress = 0;
    int bosses = 0;
    for (auto& b : MatchState::current().bosses)
        if (StickmanArcherCharacter* c = b.get())
            if (HealthController* h = c->health.get()) {
                progressTarget += h->maximumHealth;
                // An overkilled boss counts as zero, so its negative health does not eat into what
                // another boss has left.
                MatchState::current().progress += std::max(0.f, h->currentHealth);
                ++bosses;
            }
    progressShare = bosses > 0 && progressTarget > 0 ? MatchState::current().progress / progressTarget : 0.f;
    if (Image* bar = bossHealthBar.get()) {
        // The arrival fill must not overwrite a hit that lands while it runs.
        stopRoutine(fill_);
        bar->fillAmount = progressShare;
    }
}

// Copies the burst template and sends it to the icon. The start is the shared moveFrom marker,
// moved to the given local position; without a marker the burst starts at its own place and from
// has no effect.
void MatchHud::flight(GameObject* tpl, Transform* to, Vec3 from) {
    GameObject* host = rewardLayer.get();
    if (!tpl || !to || !host) return;
    GameObject* burst = instantiate(tpl, host, false);
    Transform* start = moveFrom.get();
    if (start) start->setLocalPosition(from);
    auto* fly = burst->getComponent<CoinBurst>();
    if (!fly) fly = burst->addComponent<CoinBurst>();
    fly->flyTo(burst->transform(), start ? start : burst->transform(), to, 1.2f, 0.4f, 0.4f, true);
}

void MatchHud::flyCoins(Vec3 position) { flight(coinBurstTemplate.get(), coinIcon.get(), position); }

void MatchHud::flyRubies(Vec3 position) { flight(rubyBurstTemplate.get(), RubyIcon.get(), position); }

void MatchHud::showPlusAmount(Vec3 position, int value) {
    GameObject* tpl = plusAmountTemplate.get();
    GameObject* host = rewardLayer.get();
    if (!tpl || !host) return;
    GameObject* t = instantiate(tpl, host, false);
    t->transform()->setPosition(position);
    t->transform()->setLocalScale({1, 1, 1});
    t->setActive(true);
    if (Text* label = t->getComponentInChildren<Text>(true)) label->setText("+ " + std::to_string(value));
    destroy(t, 1);
}

void MatchHud::dropRewardBox(Vec3 position) {
    GameObject* tpl = rewardBoxTemplate.get();
    GameObject* host = rewardLayer.get();
    if (!tpl || !host) return;
    GameObject* box = instantiate(tpl, host, false);
    box->transform()->setPosition(position);
    box->setActive(true);
    droppedBoxes.push_back(box);
    // Destroyed boxes are dropped from the list before counting, so they do not use up the limit.
    // With three boxes still live the new one makes four, and the oldest, at the front, is
    // removed.
    std::erase_if(droppedBoxes, [](const Ref<GameObject>& b) { return !b; });
    if (droppedBoxes.size() > 3) {
        destroy(droppedBoxes.front().get());
        droppedBoxes.erase(droppedBoxes.begin());
    }
    if (auto* rb = box->getComponent<Rigidbody2D>()) {
        // The push goes towards the middle: a box at x = 2 gets -100, one at x = -2 gets 100.
        float side = box->transform()->position().x > 0 ? -100.f : 100.f;
        rb->addForce({side, 150}, ForceMode2D::Impulse);
    }
}

void MatchHud::dropBossChest(Vec3 position) {
    GameObject* tpl = bossChestTemplate.get();
    if (!tpl) return;
    MatchController* psc = MatchController::instance();
    GameObject* parent = rewardLayer ? rewardLayer.get() : (psc ? psc->gameObject() : gameObject());
    GameObject* chest = instantiate(tpl, parent, false);
    chest->transform()->setPosition(position);
    chest->setActive(true);
}

void MatchHud::openGiftPanel() {
    GameObject* panel = giftPanel.get();
    // Without a panel to close there must be no pause that nothing ends.
    if (!panel) return;
    Time::setTimeScale(0);
    {
        panel->setActive(true);
        if (GameObject* inner = panel->child(1))
            for (UiTween* tw : inner->getComponents<UiTween>()) {
                tw->resetToBeginning();
                tw->playForward();
            }
    }
    Random& rng = Random::global();
    // Draws 1..100, as range leaves out its upper end; 96..100 give an item instead of coins. The
    // draw stays in giftDraw, so that ClaimGift pays the prize shown here.
    giftDraw = rng.range(1, 101);
    for (auto& icon : giftItemIcons)
        if (GameObject* g = icon.get()) g->setActive(false);
    int level = levelNumber();
    if (giftDraw <= 95) {
        giftCoinAmount = giftCoins(giftDraw, level);
        if (GameObject* coins = giftItemIcons[4].get()) {
            coins->setActive(true);
            if (GameObject* first = coins->child(0))
                if (Text* t = first->getComponent<Text>()) t->setText(std::to_string(giftCoinAmount));
        }
    } else {
        giftItem = rng.range(0, 4);
        if (GameObject* g = giftItemIcons[size_t(giftItem)].get()) g->setActive(true);
    }
}

// Pays inside the video's callback, so nothing is given before that runs. The wallet is credited
// first; the flight and the counter refresh merely show it.
void MatchHud::ClaimGift() {
    Ref<MatchHud> self = this;
    MatchAds::showRewarded("itemingame_reward", [self] {
        MatchHud* gc = self.get();
        if (!gc) return;
        if (gc->giftDraw <= 95) {
            Wallet::get().addCoins(gc->giftCoinAmount);
            gc->flyCoins({0, 0, 0});
            CoinCounterLabel::refreshAll(0, 0.6f);
        } else {
            // The cases follow the icon order used by openGiftPanel, so the two must change
            // together.
            switch (gc->giftItem) {
            case 0: Inventory::get().add(ItemKind::Shield, 10); break;
            case 1: Inventory::get().add(ItemKind::Health, 10); break;
            case 2: Inventory::get().add(ItemKind::SuperArrow, 10); break;
            default: Inventory::get().add(ItemKind::Rainbow, 10); break;
            }
        }
        gc->closeGiftPanel();
        for (auto* c : GameObject::findObjectsOfType<ItemCountLabel>()) c->UpdateNumberCount();
    });
}

bool MatchHud::startRainbowVolley() {
    if (rainbowPreparing) return false;
    MatchController* psc = MatchController::instance();
    StickmanArcherCharacter* player = psc ? psc->player.get() : nullptr;
    if (!rainbowTemplate || !player || !player->alive()) return false;
    // The archer raises the bow to the sky first; the arrows rain once the gesture has played.
    if (StickmanArcherController* bow = player->archer.get()) bow->playRainbow();
    // Stays set until releaseRainbowVolley, so a second request within the 0.8 s is refused.
    rainbowPreparing = true;
    Ref<MatchHud> self = this;
    Ref<StickmanArcherCharacter> shooter = player;
    invoke("rainbowReady", 0.8f, [self, shooter] {
        if (MatchHud* gc = self.get()) gc->releaseRainbowVolley(shooter.get());
    });
    return true;
}

void MatchHud::releaseRainbowVolley(StickmanArcherCharacter* shooter) {
    // Cleared before the template check, so an early return does not block later volleys.
    rainbowPreparing = false;
    GameObject* tpl = rainbowTemplate.get();
    if (!tpl) return;
    // The volley flies in the player's canvas; a player gone in the meantime leaves the field's.
    Canvas* canvas = shooter ? shooter->gameObject()->getComponentInParent<Canvas>(true) : nullptr;
    MatchController* psc = MatchController::instance();
    GameObject* host = canvas ? canvas->gameObject() : (psc ? psc->gameObject() : nullptr);
    GameObject* volley = instantiate(tpl, host, false);
    volley->transform()->setLocalPosition({0, 0, 0});
    volley->setActive(true);
}

void MatchHud::closeGiftPanel() {
    // The clock restarts before the panel is looked up, so a panel destroyed meanwhile does not
    // leave the match paused.
    Time::setTimeScale(1);
    if (GameObject* panel = giftPanel.get()) panel->setActive(false);
}

void MatchHud::showDroppedBoxes(bool check) {
    for (auto& b : droppedBoxes)
        if (GameObject* g = b.get()) g->setActive(check);
}

void MatchHud::killBosses() {
    // Works on a copy, because a death may change the live list and invalidate a loop running over
    // it.
    auto bosses = MatchState::current().bosses;
    for (auto& b : bosses)
        if (StickmanArcherCharacter* c = b.get()) c->die(nullptr, {0, 0});
}

void MatchHud::resetShake() {
    shakeOrigin = {0, 0, 0};
    initialDuration = duration;
}

void MatchHud::shake(float seconds) {
    duration = seconds;
    shouldShake = true;
}

void MatchHud::developerKeys() {
    Engine* e = Engine::currentOrNull();
    if (!e) return;
    const Input& in = e->input();
    // Space pauses for everyone; the rest only with the launcher's --dev-keys.
    if (in.keyDown(Key::Space))
        if (GameObject* p = PanelPause.get()) {
            p->setActive(!p->activeSelf());
            Time::setTimeScale(p->activeSelf() ? 0.f : 1.f);
        }
    if (!DeveloperKeys::enabled()) return;
    if (in.keyDown(Key::F1)) killBosses();
    if (in.keyDown(Key::F2)) {
        auto regulars = MatchState::current().regulars;
        for (auto& r : regulars)
            if (StickmanArcherCharacter* c = r.get()) c->die(nullptr, {0, 0});
    }
    if (in.keyDown(Key::F12)) e->scenes().loadScene(e->scenes().activeScene().name);
}

void MatchHud::update() {
    developerKeys();
    if (!shouldShake) return;
    if (duration > 0) {
        Random& rng = Random::global();
        for (auto& t : shakenObjects)
            if (Transform* tr = t.get()) {
                // Each object gets its own random point in a disc of radius shakePower. The centre
                // is the one shakeOrigin, so the shaken objects need the same resting local
                // position.
                Vec2 p = rng.insideUnitCircle();
                tr->setLocalPosition(shakeOrigin + Vec3{p.x, p.y, 0} * shakePower);
            }
        // A larger slowDownAmount ends the shake sooner: at 2, a shake of 0.1 s lasts 0.05 s.
        duration -= Time::deltaTime() * slowDownAmount;
        return;
    }
    shouldShake = false;
    // Brings back the length last stored by resetShake. The objects then return to shakeOrigin, or
    // they would rest at their last random offset.
    duration = initialDuration;
    for (auto& t : shakenObjects)
        if (Transform* tr = t.get()) tr->setLocalPosition(shakeOrigin);
}

} // namespace game
