/*
 * Runs the match's progress bar, its boss phase and the rewards dropped on the field. MatchState
 * holds the shared progress: ChangeStatusSlider compares it with the level's target and, when
 * full, announces the boss, which DelaySpawnBoss brings in two seconds later. From then on
 * ChangeSliderHealthBar reuses the same progress and target for the bosses' health. MatchState's
 * events drop pickup boxes and the boss chest; BtnClaimBox draws a gift and stores it, and
 * ClaimGift pays out that stored draw after a video.
 */
#include "match/GameControl.h"

#include <algorithm>

#include "combat/HealthController.h"
#include "combat/MatchState.h"
#include "combat/StickmanArcherCharacter.h"
#include "match/Boxingame.h"
#include "match/MatchAds.h"
#include "match/PlayingSceneController.h"
#include "match/ItemNumberCountController.h"
#include "opponents/CoinController.h"
#include "opponents/AutomaticSpawnController.h"
#include "opponents/CollectedCoinController.h"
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
#include "progression/WeaponPref.h"
#include "progression/PlayerLevel.h"
#include "progression/Inventory.h"
#include "progression/Wallet.h"

namespace game {

namespace {
// Drops any fraction and never goes below 1, so it can be used for table lookups and coin sums.
int levelNumber() { return std::max(1, int(PlayerLevel::get())); }
} // namespace

GameControl* GameControl::instance() { return instanceOf<GameControl>(); }

// Level 1 reads the first entry. A level below 1, or one equal to or above the table's size, gets
// 6, which also covers an empty table.
float GameControl::targetFor(const std::vector<float>& table, int level) {
    if (level < 1 || size_t(level) >= table.size()) return 6;
    return table[size_t(level) - 1];
}

// Higher draws pay a larger multiple of the level, each with its own cap: draw 60 on level 40 pays
// 80, and draw 90 on level 200 would pay 600 but stops at 450. Draws above 95 pay no coins.
int GameControl::boxCoins(int draw, int level) {
    if (draw <= 55) return std::min(level, 150);
    if (draw <= 85) return std::min(2 * level, 300);
    if (draw <= 95) return std::min(3 * level, 450);
    return 0;
}

// Same bands as boxCoins with larger sums: draw 70 pays 600 on level 30, and on level 300 the 6000
// is cut to 5000.
int GameControl::giftCoins(int draw, int level) {
    if (draw <= 55) return std::min(10 * level, 2000);
    if (draw <= 85) return std::min(20 * level, 5000);
    if (draw <= 95) return std::min(30 * level, 10000);
    return 0;
}

void GameControl::awake() {
    // Only the instance that wins the claim becomes the match's display and listens for drops, so
    // a second copy can't drop every box twice.
    if (Engine::current().instances().claim(this)) {
        // The match's boxes drop where its deaths were settled.
        MatchState& match = MatchState::current();
        match.setDisplay(this, this);
        Ref<GameControl> self = this;
        // The token is kept for onDestroy, which needs it to remove this listener. The check
        // against instance() also ignores a controller that is no longer the current one.
        bossChestToken_ = match.lastBossDied.add([self](Vec3 at) {
            if (GameControl* gc = self.get(); gc && gc == instance()) gc->CreateBoxBoss(at);
        });
        pickupBoxToken_ = match.pickupBoxEarned.add([self](Vec3 at) {
            if (GameControl* gc = self.get(); gc && gc == instance()) gc->CreateBoxingame(at);
        });
    }
    // Written once and saved at once, so later starts find the key and leave it alone.
    if (!Prefs::hasKey(firstLoginKey)) {
        Prefs::setInt(firstLoginKey, 1);
        Prefs::save();
    }
}

void GameControl::start() {
    MatchState::current().won = MatchState::current().lost = false;
    // A new match starts from an empty field.
    MatchState::current().bosses.clear();
    MatchState::current().regulars.clear();
    MatchState::current().progress = 0;
    MatchState::current().nextBossPhaseSpawnRegular = MatchState::current().nextBossPhaseSpawnBoss = false;
    MatchState::current().clockSeconds = 0;
    // The target must be loaded before the slider is evaluated: with a target of 0, zero progress
    // would already count as full and announce the boss.
    ChangeExp();
    ChangeStatusSlider();
    MatchState::current().spawnBlocked = false;
    MatchState::current().bossPhase = false;
    int level = levelNumber();
    if (Text* t = TextLevel.get()) t->setText(std::to_string(level));
    if (Text* t = TextNextLevel.get()) t->setText(std::to_string(level + 1));
    if (!playingSceneController) playingSceneController = PlayingSceneController::instance();
    MatchState::current().headShots = 0;
}

void GameControl::onDestroy() {
    // Goes through the engine pointer rather than MatchState::current(), because the engine may be
    // gone during shutdown.
    if (Engine* e = Engine::currentOrNull()) {
        e->instances().release(this);
        e->system<MatchState>().release(this);
        e->system<MatchState>().lastBossDied.remove(bossChestToken_);
        e->system<MatchState>().pickupBoxEarned.remove(pickupBoxToken_);
    }
}

void GameControl::ChangeExp() { IndexTarget = targetFor(Arrindextarget, levelNumber()); }

void GameControl::ChangeStatusSlider() {
    // Progress past the target is cut back, so the share never exceeds 1; 3 of 6 gives 0.5.
    if (MatchState::current().progress > IndexTarget) MatchState::current().progress = IndexTarget;
    tiendo = IndexTarget > 0 ? MatchState::current().progress / IndexTarget : 1.f;
    Image* bar = CurrentTiendo.get();
    if (bar && MatchState::current().progress > 0) bar->fillAmount = tiendo;
    if (MatchState::current().progress < IndexTarget) return;
    // The bar is full: announce the boss, empty the bar for its health and bring it in.
    MatchState::current().spawnBlocked = true;
    MatchState::current().bossPhase = true;
    if (GameObject* banner = TextBossComing.get()) {
        banner->setActive(true);
        if (!bosscoming.empty())
            if (auto* src = banner->getComponent<AudioSource>())
                src->playOneShot(bosscoming[size_t(Random::global().range(0, int(bosscoming.size())))]);
    }
    if (bar) bar->fillAmount = 1;
    // One handle serves both bars' fills, so stopping it first keeps two routines from writing at
    // once.
    stopRoutine(fill_);
    fill_ = startRoutine(CoundownFill(1, 0, 0.5f, CurrentTiendo));
    invoke("DelaySpawnBoss", 2, [this] { DelaySpawnBoss(); });
}

// Moves the fill in up to 100 steps, measured by the clock, so a slow frame makes a larger step
// rather than a longer run. From 1 to 0 in 0.5 s, the fill is 0.75 after 0.125 s.
Routine GameControl::CoundownFill(float from, float to, float time, Ref<Image> image) {
    double begin = Time::time();
    float value = from;
    for (int i = 0; i < 100; ++i) {
        double elapsed = Time::time() - begin;
        if (elapsed < time) {
            co_await WaitForSeconds(time / 100);
            // Measured again after the wait, since the wake-up may come late. With ends of 0 and
            // 1, as used here, the clamp then puts a late step exactly on the end.
            elapsed = Time::time() - begin;
            value = mathf::clamp01(mathf::lerp(from, to, float(elapsed / time)));
        }
        if (Image* img = image.get()) img->fillAmount = value;
    }
}

void GameControl::DelaySpawnBoss() {
    // The block is lifted before the spawner is asked for the boss.
    MatchState::current().spawnBlocked = false;
    if (GameObject* banner = TextBossComing.get()) banner->setActive(false);
    if (GameObject* icon = IconBoss.get()) icon->setActive(true);
    stopRoutine(fill_);
    fill_ = startRoutine(CoundownFill(0, 1, 0.5f, CurrentHealthBoss));
    if (AutomaticSpawnController* spawner = AutomaticSpawnController::instance()) {
        spawner->SLQuaithuong = 0;
        spawner->spawnStickarcher();
    }
    // Must follow the spawn, because the name comes from the weapon of the last boss in the list.
    // With no boss or an unknown weapon the old text stays.
    if (Text* name = BossName.get())
        if (!MatchState::current().bosses.empty() && MatchState::current().bosses.back())
            if (const WeaponPref::WeaponProperty* w = WeaponPref::get(MatchState::current().bosses.back()->weaponID)) name->setText(w->name);
}

// Adds up all living bosses into one bar. Two with a maximum of 100 each, at 50 and -10, give 50 /
// 200 = 0.25; the floor at 0 keeps an overkill from eating into the other's health. Bosses that
// are gone drop out of both sums, and with none left the bar is empty.
void GameControl::ChangeSliderHealthBar() {
    IndexTarget = 0;
    MatchState::current().progress = 0;
    int bosses = 0;
    for (auto& b : MatchState::current().bosses)
        if (StickmanArcherCharacter* c = b.get())
            if (HealthController* h = c->health.get()) {
                IndexTarget += h->maximumHealth;
                MatchState::current().progress += std::max(0.f, h->currentHealth);
                ++bosses;
            }
    tiendo = bosses > 0 && IndexTarget > 0 ? MatchState::current().progress / IndexTarget : 0.f;
    if (Image* bar = CurrentHealthBoss.get()) {
        // The arrival fill must not overwrite a hit that lands while it runs.
        stopRoutine(fill_);
        bar->fillAmount = tiendo;
    }
}

// Shared by coins and rubies. The start point is written to the moveFrom marker as a local
// position, so it is read in the space of the marker's parent; without a marker the burst starts
// where it was created.
void GameControl::flight(GameObject* tpl, Transform* to, Vec3 from) {
    GameObject* host = CanvasBtnCoin.get();
    if (!tpl || !to || !host) return;
    GameObject* burst = instantiate(tpl, host, false);
    Transform* start = moveFrom.get();
    if (start) start->setLocalPosition(from);
    auto* fly = burst->getComponent<CollectedCoinController>();
    if (!fly) fly = burst->addComponent<CollectedCoinController>();
    fly->collectedCoinAnimation(burst->transform(), start ? start : burst->transform(), to, 1.2f, 0.4f, 0.4f, true);
}

void GameControl::CreatParticleCoin(Vec3 position) { flight(collectedCoinSimulate.get(), coinIcon.get(), position); }

void GameControl::CreatParticleRuby(Vec3 position) { flight(CollectRuby.get(), RubyIcon.get(), position); }

void GameControl::CreateCoinBox(Vec3 position, int value) {
    GameObject* tpl = TextCoinBox.get();
    GameObject* host = CanvasBtnCoin.get();
    if (!tpl || !host) return;
    GameObject* t = instantiate(tpl, host, false);
    t->transform()->setPosition(position);
    t->transform()->setLocalScale({1, 1, 1});
    t->setActive(true);
    // The search includes inactive children, so a label hidden in the template is still found.
    if (Text* label = t->getComponentInChildren<Text>(true)) label->setText("+ " + std::to_string(value));
    destroy(t, 1);
}

void GameControl::CreateBoxingame(Vec3 position) {
    GameObject* tpl = Boxingame.get();
    GameObject* host = CanvasBtnCoin.get();
    if (!tpl || !host) return;
    GameObject* box = instantiate(tpl, host, false);
    box->transform()->setPosition(position);
    box->setActive(true);
    Listbox.push_back(box);
    // Boxes already claimed or destroyed leave the list first, so the limit counts only those
    // still on the field.
    std::erase_if(Listbox, [](const Ref<GameObject>& b) { return !b; });
    // The list is in order of creation, so the front is the oldest. One box is added per call, so
    // removing one is enough to get back to three.
    if (Listbox.size() > 3) {
        destroy(Listbox.front().get());
        Listbox.erase(Listbox.begin());
    }
    if (auto* rb = box->getComponent<Rigidbody2D>()) {
        // Pushes the box up and toward x = 0: one at x = 3 goes left, one at x = -3 goes right,
        // and one exactly in the middle goes right.
        float side = box->transform()->position().x > 0 ? -100.f : 100.f;
        rb->addForce({side, 150}, ForceMode2D::Impulse);
    }
}

// The chest isn't put in Listbox, so the limit of three and ShowRendererBox leave it alone.
// Without the coin canvas it hangs under the playing scene, or else under this object.
void GameControl::CreateBoxBoss(Vec3 position) {
    GameObject* tpl = BoxBoss.get();
    if (!tpl) return;
    PlayingSceneController* psc = PlayingSceneController::instance();
    GameObject* parent = CanvasBtnCoin ? CanvasBtnCoin.get() : (psc ? psc->gameObject() : gameObject());
    GameObject* chest = instantiate(tpl, parent, false);
    chest->transform()->setPosition(position);
    chest->setActive(true);
}

void GameControl::BtnClaimBox() {
    GameObject* panel = PanelQuaingame.get();
    // Without a panel to close there must be no pause that nothing ends.
    if (!panel) return;
    // The game stands still until ClosePaneQuaIngame sets the time scale back to 1.
    Time::setTimeScale(0);
    {
        panel->setActive(true);
        if (GameObject* inner = panel->child(1))
            for (UiTween* tw : inner->getComponents<UiTween>()) {
                // Rewound before playing, so the opening animation runs again each time the panel
                // is shown.
                tw->resetToBeginning();
                tw->playForward();
            }
    }
    Random& rng = Random::global();
    // The upper bound is exclusive, so draws run from 1 to 100: 95 of them give coins and five an
    // item.
    rdQua = rng.range(1, 101);
    // Clears the icon of the previous gift. IconItem needs at least five entries: 0 to 3 for the
    // items and 4 for the coins.
    for (auto& icon : IconItem)
        if (GameObject* g = icon.get()) g->setActive(false);
    int level = levelNumber();
    if (rdQua <= 95) {
        // The limit of 95 matches the last paying band of giftCoins, so the amount shown here is
        // never 0.
        IndexCoin = giftCoins(rdQua, level);
        if (GameObject* coins = IconItem[4].get()) {
            coins->setActive(true);
            if (GameObject* first = coins->child(0))
                if (Text* t = first->getComponent<Text>()) t->setText(std::to_string(IndexCoin));
        }
    } else {
        IDQua = rng.range(0, 4);
        if (GameObject* g = IconItem[size_t(IDQua)].get()) g->setActive(true);
    }
}

// Pays from rdQua, IndexCoin and IDQua as BtnClaimBox left them, so the player gets the gift that
// was shown. Nothing is drawn again here.
void GameControl::ClaimGift() {
    Ref<GameControl> self = this;
    MatchAds::showRewarded("itemingame_reward", [self] {
        GameControl* gc = self.get();
        if (!gc) return;
        if (gc->rdQua <= 95) {
            Wallet::get().addCoins(gc->IndexCoin);
            gc->CreatParticleCoin({0, 0, 0});
            CoinController::refreshAll(0, 0.6f);
        } else {
            // The cases must stay in the order of the first four icons; the default covers 3, the
            // highest item number drawn.
            switch (gc->IDQua) {
            case 0: Inventory::get().add(ItemKind::Shield, 10); break;
            case 1: Inventory::get().add(ItemKind::Health, 10); break;
            case 2: Inventory::get().add(ItemKind::SuperArrow, 10); break;
            default: Inventory::get().add(ItemKind::Rainbow, 10); break;
            }
        }
        gc->ClosePaneQuaIngame();
        // Runs after the items were added, so the counters on screen show the new stock.
        for (auto* c : GameObject::findObjectsOfType<ItemNumberCountController>()) c->UpdateNumberCount();
    });
}

// Returns true only when a volley was really created. The checks come before useRainbow is set, so
// a refused attempt doesn't start the 0.8 s lock.
bool GameControl::CreateRainBow() {
    if (useRainbow) return false;
    GameObject* tpl = RainBowPrefab.get();
    PlayingSceneController* psc = PlayingSceneController::instance();
    StickmanArcherCharacter* player = psc ? psc->player.get() : nullptr;
    if (!tpl || !player || !player->alive()) return false;
    Canvas* canvas = player->gameObject()->getComponentInParent<Canvas>(true);
    GameObject* volley = instantiate(tpl, canvas ? canvas->gameObject() : nullptr, false);
    volley->transform()->setLocalPosition({0, 0, 0});
    volley->setActive(true);
    useRainbow = true;
    Ref<GameControl> self = this;
    // Holds a Ref so that the delayed call does nothing if this controller has been destroyed
    // meanwhile.
    invoke("rainbowReady", 0.8f, [self] {
        if (self) self->useRainbow = false;
    });
    return true;
}

void GameControl::ClosePaneQuaIngame() {
    Time::setTimeScale(1);
    if (GameObject* panel = PanelQuaingame.get()) panel->setActive(false);
}

// Hides or shows the boxes without removing them; they stay in Listbox and still count toward its
// limit.
void GameControl::ShowRendererBox(bool check) {
    for (auto& b : Listbox)
        if (GameObject* g = b.get()) g->setActive(check);
}

void GameControl::DeleteAll() {
    // Works on a copy, because a death may change the shared list while the loop is running.
    auto bosses = MatchState::current().bosses;
    for (auto& b : bosses)
        if (StickmanArcherCharacter* c = b.get()) c->die(nullptr, {0, 0});
}

// Stores the rest position and the duration that update puts back after a shake, so it belongs
// before the first call to shake.
void GameControl::SetupShake() {
    StartPos = {0, 0, 0};
    initialDuration = duration;
}

// A call during a running shake replaces the time left rather than adding to it.
void GameControl::shake(float seconds) {
    duration = seconds;
    shouldShake = true;
}

void GameControl::developerKeys() {
    Engine* e = Engine::currentOrNull();
    if (!e) return;
    const Input& in = e->input();
    if (in.keyDown(Key::F1)) DeleteAll();
    if (in.keyDown(Key::F2)) {
        auto regulars = MatchState::current().regulars;
        for (auto& r : regulars)
            if (StickmanArcherCharacter* c = r.get()) c->die(nullptr, {0, 0});
    }
    if (in.keyDown(Key::Space))
        if (GameObject* p = PanelPause.get()) {
            p->setActive(!p->activeSelf());
            // Follows the panel's state after the toggle: shown stops time, hidden lets it run.
            Time::setTimeScale(p->activeSelf() ? 0.f : 1.f);
        }
    if (in.keyDown(Key::F12)) e->scenes().loadScene(e->scenes().activeScene().name);
}

void GameControl::update() {
    developerKeys();
    if (!shouldShake) return;
    if (duration > 0) {
        Random& rng = Random::global();
        for (auto& t : ObjectShake)
            if (Transform* tr = t.get()) {
                Vec2 p = rng.insideUnitCircle();
                // Each object gets its own random offset from StartPos, not from where it was last
                // frame, so the offsets never add up and stay within power.
                tr->setLocalPosition(StartPos + Vec3{p.x, p.y, 0} * power);
            }
        // slowDownAmount scales how fast the time is used up: at 2, shake(1) lasts half a second.
        // It must be positive or the shake never ends.
        duration -= Time::deltaTime() * slowDownAmount;
        return;
    }
    shouldShake = false;
    duration = initialDuration;
    // The last offset is still applied at this point, so the objects are put back to rest here.
    for (auto& t : ObjectShake)
        if (Transform* tr = t.get()) tr->setLocalPosition(StartPos);
}

} // namespace game
