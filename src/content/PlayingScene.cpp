// "PlayingScene" / "PlayingSceneRight": the arena of a match. The player's archer stands on the
// left, the computer's spawn area is on the right, and the HUD runs along the top: coins and
// rubies, the level progress bar that turns into the boss's health bar, score, time, pause.
#include "content/PlayingScene.h"

#include <nlohmann/json.hpp>

#include "combat/DragConsoleController.h"
#include "combat/KeyAimController.h"
#include "combat/MatchState.h"
#include "combat/StickmanArcherCharacter.h"
#include "combat/FigureHolder.h"
#include "content/Pickups.h"
#include "content/CombatContent.h"
#include "content/EndScreens.h"
#include "content/SceneKit.h"
#include "content/StageRewardScreen.h"
#include "content/ScreenTextKit.h"
#include "content/TutorialPanel.h"
#include "services/ScreenTexts.h"
#include "match/RewardBox.h"
#include "match/CountupController.h"
#include "match/MatchHud.h"
#include "match/DefeatScreen.h"
#include "match/GuideControllers.h"
#include "match/MatchController.h"
#include "match/RewardPopup.h"
#include "match/ContinueOffer.h"
#include "match/VictoryScreen.h"
#include "match/MatchAds.h"
#include "menus/MainMenuController.h"
#include "progression/PlayerLevel.h"
#include "opponents/WaveSpawner.h"
#include "opponents/ComputerBrain.h"
#include "opponents/CoinCounterLabel.h"
#include "opponents/DroppedCoin.h"
#include "opponents/CoinBurst.h"
#include "opponents/PickupDropper.h"
#include "opponents/LevelTuning.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/RectTransform.h"
#include "platform/core/Scene.h"
#include "platform/input/Input.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/render/Camera.h"
#include "platform/render/Canvas.h"
#include "platform/render/Image.h"
#include "platform/resources/Resources.h"
#include "platform/storage/PreferenceStore.h"
#include "platform/time/Time.h"
#include "platform/ui/Button.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/LayoutCheck.h"
#include "platform/ui/PointerTrigger.h"
#include "platform/ui/UiTween.h"
#include "progression/ArcherCard.h"
#include "progression/CardSelection.h"
#include "progression/FigureCatalogue.h"
#include "progression/TutorialProgress.h"
#include "services/WalletLabels.h"
#include "util/GameLayers.h"
#include "util/MatchPhase.h"

namespace game::content {

namespace {

using kit::image;
using kit::label;
using kit::picture;
using kit::rect;

constexpr float kGroundTop = -250;
constexpr Vec2 kPlayerAt{-470, -160};
// The spawn area: its origin sits where the spawner's fixed placements expect the standing line.
constexpr Vec2 kSpawnerAt{240, -90};
constexpr Vec2 kSpawnSize{460, 200};
constexpr Vec2 kSpawnPivot{0.39f, 0.85f};

// Plays the main menu's part until the menu exists: starts the match at once at the stored
// level, keeps the aiming surface on the current archer, counts the seconds and scores kills.
class MatchStarter : public Component {
    GAME_COMPONENT(MatchStarter)
public:
    Ref<DragConsoleController> console;
    Ref<Text> scoreLabel;
    int shownScore = -1;

    void start() override {
        MatchController* psc = MatchController::instance();
        WaveSpawner* spawner = WaveSpawner::instance();
        if (spawner) {
            Ref<MatchController> pscRef = psc;
            spawner->dieEvent.add([pscRef](StickmanArcherCharacter* c) {
                MatchController* p = pscRef.get();
                if (!p || !c) return;
                p->addScore(c->kind == StickmanArcherCharacter::FighterKind::Boss ? 5 : 1);
            });
        }
        // With the menu over the field, its start button (or the next-level request) starts the match.
        if (MainMenuController::instance()) return;
        MatchState::current().startNextAtOnce = false;
        MatchPhase::current().playing = true;
        if (psc) psc->generatePlayer();
        AimingGuideController::enablePlayerGuide();
        if (spawner) {
            if (TutorialProgress::step() >= TutorialStep::Finished)
                spawner->startWaves();
            else
                spawner->spawnStickarcher();
        }
        MatchAds::logLevelStart(int(PlayerLevel::get()));
        if (TutorialProgress::step() >= TutorialStep::Finished)
            invokeRepeating("TimeIngame", 1, 1, [] {
                if (!MatchState::current().won && !MatchState::current().lost) ++MatchState::current().clockSeconds;
            });
    }

    void update() override {
        MatchController* psc = MatchController::instance();
        DragConsoleController* c = console.get();
        if (psc && c && psc->player && c->archerCharacter != psc->player) {
            c->follow(psc->player.get());
            if (GameObject* holder = psc->playerHolder.get()) c->stickman = holder->getComponent<FigureHolder>();
        }
        if (psc && psc->score != shownScore) {
            shownScore = psc->score;
            if (Text* t = scoreLabel.get()) t->setText(std::to_string(shownScore));
        }
    }
};

GameObject* groundTile(GameObject* parent, float x, float width) {
    // Narrow tiles: a stuck arrow is kept near its tile's centre. Deep enough for a 4:3 screen.
    GameObject* g = rect("Ground", parent, {x, kGroundTop - 200}, {width, 400});
    image(g, "White", Color::hex(0x6dbb4a));
    kit::passThrough(g);
    g->addComponent<BoxCollider2D>()->setAutoFitRect(true);
    g->setLayer(GameLayers::Ground);
    picture("Grass", g, "White", {0, 194}, {width, 12}, Color::hex(0x8fd860));
    picture("Soil", g, "White", {0, 60}, {width, 200}, Color::hex(0x5aa33c));
    return g;
}

void backdrop(GameObject* world) {
    GameObject* back = rect("Backdrop", world, {}, {});
    back->rectTransform()->stretchToParent();
    kit::passThrough(back);
    GameObject* sky = rect("Sky", back, {}, {});
    sky->rectTransform()->stretchToParent();
    image(sky, "Bg_Sky");
    picture("Sun", back, "Bg_Sun", {-120, 230}, {130, 130});
    for (Vec2 at : {Vec2{-380, 190}, Vec2{300, 240}, Vec2{640, 170}, Vec2{-800, 230}})
        picture("Cloud", back, "Bg_Cloud", at, {190, 84}, Color::white().withAlpha(0.9f));
    // The strips tile only when each copy is exactly one step wide.
    constexpr float kStrip = 500;
    for (float x = -1000; x <= 1000; x += kStrip) {
        picture("Mountains", back, "Bg_Mountains", {x, kGroundTop + 120}, {kStrip, 260});
        picture("HillsFar", back, "Bg_Hills_Far", {x + 120, kGroundTop + 70}, {kStrip, 170});
    }
    for (float x : {-700.f, -260.f, 60.f, 620.f}) picture("Tree", back, "Bg_Tree", {x, kGroundTop + 80}, {100, 160});
}

GameObject* holderTemplate(GameObject* parent, const char* name, Vec2 at, bool right, bool enemy) {
    // Built inactive; the match copies it and names the figure before the copy wakes.
    GameObject* h = rect(name, parent, at, {90, 200});
    h->setActive(false);
    auto* u = h->addComponent<FigureHolder>();
    u->figureName = enemy ? "EnemyBasic" : "StickmanBasic";
    u->watchRight = right;
    u->normalType = !enemy;
    u->dropsCoin = enemy;
    u->lowHealthAlert = !enemy;
    u->onDieDestroyTime = 3; // the body lies a while, then clears itself
    picture("Shadow", h, "Shadow", {0, -95}, {90, 18}, Color::black().withAlpha(0.25f));
    if (enemy) {
        // The character looks for its brain on the holder's second child.
        GameObject* brainGo = rect("Brain", h, {}, {0, 0});
        auto* brain = brainGo->addComponent<ComputerBrain>();
        brain->figureHolder = u;
        u->computerControl = brain;
    }
    return h;
}

// A plate with an icon and a number, for the HUD's counters.
Text* counterPlate(GameObject* parent, const std::string& name, const char* icon, Vec2 at) {
    GameObject* plate = picture(name, parent, "Panel_Dark", at, {150, 48});
    picture("Icon", plate, icon, {-50, 0}, {36, 36});
    return label(plate, "Value", "0", {26, 0}, {84, 40}, 24, Color::white(), true, TextAlign::Left);
}

Button* panelButton(GameObject* parent, const std::string& name, const char* sprite, Vec2 at, const char* key) {
    return screenText(kit::button(parent, name, sprite, at, {200, 64}, ScreenTexts::of(key), 26), key);
}

GameObject* endPanel(GameObject* hud, const std::string& name, const char* titleKey, Color tint) {
    GameObject* cover = rect(name, hud, {}, {});
    cover->rectTransform()->stretchToParent();
    image(cover, "White", Color::black().withAlpha(0.45f), true);
    GameObject* panel = picture("Panel", cover, "Panel", {0, 0}, {520, 380});
    GameObject* header = picture("Header", panel, "Panel_Header", {0, 150}, {400, 70}, tint);
    screenText(label(header, "Title", ScreenTexts::of(titleKey), {0, 2}, {380, 60}, 34), titleKey)->shrinkToFit = true;
    cover->setActive(false);
    return cover;
}

struct Hud {
    GameObject* root = nullptr;
    GameObject* boxes = nullptr;
    Text* score = nullptr;
    GameObject* pause = nullptr;
};

Hud buildHud(GameObject* canvas, MatchHud* gc, MatchController* psc) {
    Hud hud;
    GameObject* root = rect("Hud", canvas, {}, {});
    root->rectTransform()->stretchToParent();
    hud.root = root;

    // The boxes, flights and floating texts fly over everything and may leave their host.
    GameObject* boxes = rect("CanvasBtnCoin", canvas, {}, {});
    boxes->rectTransform()->stretchToParent();
    auto* intent = boxes->addComponent<LayoutIntent>();
    intent->freeform = intent->overlaps = intent->overhangs = true;
    gc->rewardLayer = boxes;
    hud.boxes = boxes;
    GameObject* from = rect("MoveFrom", boxes, {}, {0, 0});
    gc->moveFrom = from->transform();
    // The pause, gift and end-of-match screens cover the boxes as well as the HUD.
    GameObject* screens = rect("Screens", canvas, {}, {});
    screens->rectTransform()->stretchToParent();

    // Wallet, top left.
    GameObject* wallet = rect("Wallet", root, {0, 0}, {320, 60});
    wallet->rectTransform()->setAnchors({0, 1}, {0, 1});
    wallet->rectTransform()->setPivot({0, 1});
    wallet->rectTransform()->setAnchoredPosition({20, -16});
    Text* coins = counterPlate(wallet, "Coins", "Coin", {-82, 0});
    auto* counter = coins->gameObject()->parent()->addComponent<CoinCounterLabel>();
    counter->countLabel = coins;
    Text* flash = label(wallet, "CoinBonus", "+ 0", {-82, -44}, {150, 34}, 26, Color::hex(0xffe27a));
    kit::overhangs(flash->gameObject());
    flash->gameObject()->setActive(false);
    counter->bonusLabel = flash;
    gc->coinIcon = coins->gameObject()->parent()->find("Icon")->transform();
    Text* rubies = counterPlate(wallet, "Rubies", "Ruby", {82, 0});
    rubies->gameObject()->parent()->addComponent<RubyLabel>()->label = rubies;
    gc->RubyIcon = rubies->gameObject()->parent()->find("Icon")->transform();

    // Level progress, top centre: current level, the bar, the next level; the boss bar under it.
    GameObject* progress = rect("Progress", root, {0, -40}, {460, 60});
    progress->rectTransform()->setAnchors({0.5f, 1}, {0.5f, 1});
    GameObject* lv = picture("Level", progress, "Circle", {-205, 0}, {50, 50}, Color::hex(0x3fae2a));
    gc->levelText = label(lv, "Value", "1", {0, 1}, {46, 40}, 24);
    GameObject* track = picture("Track", progress, "ProgressBar_Back", {0, 0}, {330, 28});
    GameObject* fillGo = picture("Fill", track, "ProgressBar_Fill", {0, 0}, {322, 20});
    auto* fill = fillGo->getComponent<Image>();
    fill->type = ImageType::Filled;
    fill->fillMethod = FillMethod::Horizontal;
    fill->fillAmount = 0;
    gc->progressBar = fill;
    GameObject* next = picture("NextLevel", progress, "Circle", {205, 0}, {50, 50}, Color::hex(0xf5a814));
    gc->nextLevelText = label(next, "Value", "2", {0, 1}, {46, 40}, 24);

    GameObject* bossBar = rect("BossBar", root, {0, -110}, {460, 64});
    bossBar->rectTransform()->setAnchors({0.5f, 1}, {0.5f, 1});
    GameObject* skull = picture("BossIcon", bossBar, "Circle", {-205, 0}, {46, 46}, Color::hex(0xd8302e));
    label(skull, "Mark", "!", {0, 1}, {40, 40}, 28);
    GameObject* btrack = picture("Track", bossBar, "HealthBar_Back", {0, -12}, {330, 20});
    GameObject* bfillGo = picture("Fill", btrack, "HealthBar_Fill_Red", {0, 0}, {322, 14});
    auto* bfill = bfillGo->getComponent<Image>();
    bfill->type = ImageType::Filled;
    bfill->fillAmount = 0;
    gc->bossHealthBar = bfill;
    gc->bossNameLabel = label(bossBar, "Name", "BOSS", {0, 18}, {330, 24}, 18);
    bossBar->setActive(false);
    gc->bossMarker = bossBar;

    // Score, time and pause, top right.
    GameObject* info = rect("Info", root, {0, 0}, {350, 60});
    info->rectTransform()->setAnchors({1, 1}, {1, 1});
    info->rectTransform()->setPivot({1, 1});
    info->rectTransform()->setAnchoredPosition({-20, -16});
    GameObject* scorePlate = picture("Score", info, "Panel_Dark", {-105, 0}, {140, 48});
    picture("Icon", scorePlate, "Star", {-46, 0}, {34, 34});
    hud.score = label(scorePlate, "Value", "0", {22, 0}, {80, 40}, 24, Color::white(), true, TextAlign::Left);
    GameObject* timePlate = picture("Time", info, "Panel_Dark", {40, 0}, {120, 48});
    Text* clock = label(timePlate, "Value", "00:00", {0, 0}, {108, 40}, 24);
    clock->gameObject()->addComponent<CountupController>()->label = clock;
    Button* pause = kit::iconButton(info, "PauseButton", "Button_Blue", "Icon_Pause", {147, 0}, 56);

    // The boss banner, centre.
    GameObject* banner = rect("TextBossComing", root, {0, 120}, {560, 90});
    picture("Ribbon", banner, "Ribbon", {}, {560, 90}, Color::hex(0xd8302e));
    screenText(label(banner, "Text", "BOSS IS COMING!", {0, 6}, {480, 60}, 36), "MatchBossComing")->shrinkToFit = true;
    banner->addComponent<AudioSource>()->playOnAwake = false;
    banner->setActive(false);
    gc->bossBanner = banner;

    // Pause screen.
    GameObject* paused = endPanel(screens, "PauseMenu", "ScreensPaused", Color::hex(0x2f86e0));
    paused->addComponent<PauseMenuController>();
    GameObject* pp = paused->find("Panel");
    Button* resume = panelButton(pp, "BtnResume", "Button_Green", {0, 20}, "ScreensResume");
    Button* home = panelButton(pp, "BtnHome", "Button_Orange", {0, -80}, "ScreensHome");
    Ref<GameObject> pausedRef = paused;
    pause->onClick.add([pausedRef] {
        if (!pausedRef) return;
        pausedRef->setActive(true);
        Time::setTimeScale(0);
    });
    resume->onClick.add([pausedRef] {
        if (pausedRef) pausedRef->setActive(false);
        Time::setTimeScale(1);
    });
    Ref<MatchController> pscRef = psc;
    home->onClick.add([pscRef] {
        Time::setTimeScale(1);
        if (pscRef) pscRef->Home();
    });
    hud.pause = paused;

    buildEndScreens(screens, gc, psc);

    // The prize of a cleared stage, every fourth level.
    buildStageRewardScreen(screens, psc);

    // The gift a pickup box now and then holds: coins or ten of an item, for a video.
    GameObject* gift = endPanel(screens, "PanelQuaingame", "ScreensGift", Color::hex(0x9b5de5));
    GameObject* gp = gift->find("Panel");
    const char* giftIcons[] = {"Shield", "Heart", "Arrow", "Star", "Coin"};
    for (int i = 0; i < 5; ++i) {
        GameObject* icon = picture("Gift" + std::to_string(i), gp, giftIcons[i], {0, 40}, {110, 110});
        icon->setActive(false);
        gc->giftItemIcons[size_t(i)] = icon;
    }
    GameObject* coinIcon = gc->giftItemIcons[4].get();
    label(coinIcon, "Amount", "0", {0, -75}, {220, 40}, 30, kit::kInk)->gameObject()->setSiblingIndex(0);
    kit::overhangs(coinIcon->child(0));
    Button* claim = panelButton(gp, "BtnClaimGift", "Button_Green", {-110, -110}, "ScreensClaim");
    Button* closeGift = panelButton(gp, "BtnCloseGift", "Button_Red", {110, -110}, "ScreensClose");
    Ref<MatchHud> gcRef = gc;
    claim->onClick.add([gcRef] {
        if (gcRef) gcRef->ClaimGift();
    });
    closeGift->onClick.add([gcRef] {
        if (gcRef) gcRef->closeGiftPanel();
    });
    gc->giftPanel = gift;

    // The cover shown while the scene reloads.
    GameObject* cover = rect("TransitionCover", canvas, {}, {});
    cover->rectTransform()->stretchToParent();
    image(cover, "White", Color::hex(0x1b2a3a), true);
    cover->setActive(false);
    psc->transitionCover = cover;
    return hud;
}

// Pickups float down over the middle of the field for the player to shoot; bombs sink among
// the enemies and wait at their feet for an arrow. A score milestone drops a pickup at once.
void buildArenaDroppers(GameObject* world, MatchController* psc) {
    GameObject* floor = rect("PickupFloor", world, {0, kGroundTop + 6}, {0, 0});
    // They appear under the boss bar and the tips, not behind them where no finger finds them.
    GameObject* items = rect("ItemSpawner", world, {-120, 60}, {420, 60});
    items->setLayer(GameLayers::Item);
    auto* drop = items->addComponent<PickupDropper>();
    for (const std::string& n : pickupNames())
        if (GameObject* t = Resources::load(n)) drop->items.push_back(t);
    drop->delayFirst = 6;
    drop->delayRangeMin = 9;
    drop->delayRangeMax = 15;
    drop->floor = floor->transform();
    Ref<PickupDropper> dref = drop;
    psc->rewardDrop.add([dref](int) {
        if (dref) dref->dropRandom();
    });
    GameObject* bombs = rect("BombSpawner", world, {330, 80}, {420, 60});
    auto* bdrop = bombs->addComponent<PickupDropper>();
    if (GameObject* t = Resources::load("ItemBomb")) bdrop->items.push_back(t);
    bdrop->delayFirst = 12;
    bdrop->delayRangeMin = 14;
    bdrop->delayRangeMax = 22;
    bdrop->floor = floor->transform();
}

void buildMatch(bool rightHand) {
    // The card chosen last, first in the scene so it is current before the player's archer
    // stands up: the archer fights with the card's health and damage.
    GameObject* data = GameObject::create("DataManager");
    data->addComponent<CardSelection>();
    data->addComponent<ArcherCard>(Prefs::getInt(CardSelection::changePlayerKey, 0));

    GameObject* camGo = GameObject::create("Main Camera");
    camGo->setTag("MainCamera");
    camGo->addComponent<Camera>()->backgroundColor = Color::hex(0x9fdcf7);

    GameObject* canvasGo = GameObject::createRect("PlayingCanvas");
    canvasGo->addComponent<Canvas>();
    EventSystem::get();
    GameObject* controllers = rect("Controllers", canvasGo, {}, {0, 0});
    auto* psc = controllers->addComponent<MatchController>();
    auto* gc = controllers->addComponent<MatchHud>();
    gc->targetsByLevel = LevelTuning::get().progressTargets;
    gc->shakePower = 6;

    // The field is a picture of a world, not a screen layout: the layout check stays out of it.
    GameObject* world = rect("World", canvasGo, {}, {});
    world->rectTransform()->stretchToParent();
    auto* intent = world->addComponent<LayoutIntent>();
    intent->freeform = intent->overlaps = intent->overhangs = true;
    gc->shakenObjects.push_back(world->transform());
    backdrop(world);
    for (float x = -1000; x <= 1000; x += 200) groundTile(world, x, 200);

    GameObject* figures = rect("Figures", world, {}, {0, 0});
    psc->playerTemplate = holderTemplate(figures, "PlayerTemplate", kPlayerAt, true, false);

    GameObject* spawnGo = GameObject::createRect("StickmanSpawner", world);
    RectTransform* area = spawnGo->rectTransform();
    area->setSizeDelta(kSpawnSize);
    area->setPivot(kSpawnPivot);
    area->setAnchoredPosition(kSpawnerAt);
    holderTemplate(spawnGo, "AutomaticStickman", {0, 0}, false, true);
    spawnGo->addComponent<WaveSpawner>();

    // The aiming surface covers the hand's half of the screen.
    GameObject* surface = rect("DragConsole", canvasGo, {}, {});
    RectTransform* srt = surface->rectTransform();
    srt->setAnchors(rightHand ? Vec2{0.5f, 0} : Vec2{0, 0}, rightHand ? Vec2{1, 1} : Vec2{0.5f, 1});
    srt->setSizeDelta({0, -140}); // clear of the HUD strip along the top
    srt->setAnchoredPosition({0, -70});
    surface->addComponent<RaycastArea>();
    kit::overlaps(surface);
    DragConsoleController* console = addAimingConsole(surface);
    console->outlivesCharacter = true; // each new archer (a continue, a respawn) takes the same surface
    // On a desk: W/S or up/down aim, A/D or left/right pull, Enter shoots (Space pauses).
    auto* keys = surface->addComponent<KeyAimController>();
    keys->console = console;
    keys->keys = {{Key::W, Key::S, Key::A, Key::D, Key::Enter}, {Key::Up, Key::Down, Key::Left, Key::Right, Key::Enter}};
    keys->padSlot = KeyAimController::anyPad;

    buildArenaDroppers(world, psc);
    // The HUD and the screens have a canvas of their own above the field, so arrows, effects
    // and figures spawned into the field later never draw over them.
    GameObject* hudCanvas = GameObject::createRect("HudCanvas");
    hudCanvas->addComponent<Canvas>()->sortOrder = 1;
    buildItemPanel(hudCanvas, rightHand);
    Hud hud = buildHud(hudCanvas, gc, psc);
    buildTutorial(hudCanvas, surface);
    buildGameplayGuide(hudCanvas);
    gc->rewardBoxTemplate = Resources::load("Boxingame");
    gc->bossChestTemplate = Resources::load("BoxBoss");
    gc->plusAmountTemplate = Resources::load("TextCoinBox");
    gc->coinBurstTemplate = Resources::load("CollectedCoin");
    gc->rubyBurstTemplate = Resources::load("CollectedRuby");
    gc->rainbowTemplate = Resources::load("RainBow");
    gc->teleportFlash = Resources::load("EfxBlink");
    psc->explosionTemplate = Resources::load("ParticleBoom");

    auto* starter = controllers->addComponent<MatchStarter>();
    starter->console = console;
    gc->PanelPause = hud.pause;
    starter->scoreLabel = hud.score;
}

GameObject* boxTemplate(const char* name, bool boss) {
    GameObject* box = GameObject::createRect(name);
    box->rectTransform()->setSizeDelta(boss ? Vec2{96, 80} : Vec2{56, 56});
    image(box, "White", Color::clear(), true); // the tap area
    picture("Graphic", box, boss ? "Chest" : "Crate", {}, boss ? Vec2{96, 80} : Vec2{56, 56});
    box->setLayer(GameLayers::Coin);
    auto* rb = box->addComponent<Rigidbody2D>();
    rb->setMass(1);
    box->addComponent<BoxCollider2D>()->setAutoFitRect(true);
    auto* b = box->addComponent<RewardBox>();
    b->bossChest = boss;
    auto* button = box->addComponent<Button>();
    Ref<RewardBox> self = b;
    button->onClick.add([self] {
        if (self) self->claim();
    });
    return box;
}

GameObject* burstTemplate(const char* name, const char* sprite) {
    GameObject* burst = GameObject::createRect(name);
    burst->rectTransform()->setSizeDelta({0, 0});
    const Vec2 spots[] = {{-22, 10}, {18, 18}, {0, -16}, {26, -8}, {-14, -24}};
    for (Vec2 p : spots) picture("Piece", burst, sprite, p, {28, 28});
    burst->addComponent<CoinBurst>();
    return burst;
}

} // namespace

void registerMatchTemplates() {
    registerEndScreenTemplates();
    Templates::add("Boxingame", [] { return boxTemplate("Boxingame", false); });
    Templates::add("BoxBoss", [] { return boxTemplate("BoxBoss", true); });
    Templates::add("TextCoinBox", [] {
        GameObject* t = GameObject::createRect("TextCoinBox");
        t->rectTransform()->setSizeDelta({160, 44});
        label(t, "Text", "+ 0", {}, {160, 44}, 30, Color::hex(0xffe27a));
        return t;
    });
    Templates::add("CollectedCoin", [] { return burstTemplate("CollectedCoin", "Coin"); });
    Templates::add("CollectedRuby", [] { return burstTemplate("CollectedRuby", "Ruby"); });
}

void buildPlayingScene() { buildMatch(false); }

void buildPlayingSceneRight() { buildMatch(true); }

} // namespace game::content
