// "Practice": the player's archer with the aiming surface on the left, a target board and a
// posed enemy on the right, open ground between. Arrows stick in the board and the ground; in
// the enemy they hurt it, and it falls when its health runs out.
#include "combat/MatchState.h"
#include "content/CombatContent.h"

#include <cmath>

#include <nlohmann/json.hpp>

#include "combat/DragConsoleController.h"
#include "combat/FigureHolder.h"
#include "combat/HealthController.h"
#include "combat/StickmanArcherCharacter.h"
#include "combat/StickmanArcherController.h"
#include "content/CombatTuning.h"
#include "content/SceneKit.h"
#include "match/MatchController.h"
#include "match/MatchHud.h"
#include "menus/MainMenuController.h"
#include "platform/core/GameObject.h"
#include "platform/core/RectTransform.h"
#include "platform/physics/Collider2D.h"
#include "platform/render/Camera.h"
#include "platform/render/Canvas.h"
#include "platform/render/Image.h"
#include "platform/resources/Resources.h"
#include "platform/time/Time.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/LayoutCheck.h"
#include "platform/ui/PointerTrigger.h"
#include "util/GameLayers.h"

namespace game::content {

namespace {

using kit::picture;
using kit::rect;

constexpr float kGroundTop = -250;
constexpr Vec2 kPlayerAt{-470, -160};
constexpr Vec2 kEnemyAt{430, -160};
constexpr Vec2 kBoardAt{150, -150};
constexpr float kBodyLies = 4; // seconds a fallen body lies before it clears itself

// Keeps the enemy aiming back, breathing a little, while it lives, and brings a new one a
// moment after the last one's body has cleared. The range's enemy is a sparring partner: it
// gets a fixed health instead of the level's, so it takes a few arrows to bring down.
class PracticeDriver : public Component {
    GAME_COMPONENT(PracticeDriver)
public:
    Ref<FigureHolder> player, enemy;
    Ref<GameObject> figures;
    float respawnAt = -1;
    float enemyHealth = 100;
    Ref<HealthController> sparred; // the enemy health already set

    void start() override {
        if (FigureHolder* p = player.get())
            if (MatchController* psc = MatchController::instance()) psc->player = p->stickman;
    }
    void update() override {
        FigureHolder* e = enemy.get();
        StickmanArcherCharacter* c = e ? e->stickman.get() : nullptr;
        StickmanArcherController* a = c ? c->archer.get() : nullptr;
        if (!a && respawnAt < 0) respawnAt = float(Time::time()) + 1.5f;
        if (respawnAt >= 0 && Time::time() >= respawnAt) respawn();
        if (HealthController* h = c ? c->health.get() : nullptr)
            if (h->started() && sparred.get() != h) {
                sparred = h;
                h->maximumHealth = h->currentHealth = enemyHealth;
                h->updateUI();
            }
        if (!a || !a->alive || Time::time() < 0.3) return;
        float t = float(Time::time());
        a->setBow(0.55f + 0.03f * std::sin(t * 1.3f), 0.55f + 0.05f * std::sin(t * 0.9f));
    }

private:
    void respawn();
};

GameObject* groundTile(GameObject* parent, float x, float width) {
    // Narrow tiles: a stuck arrow is kept near its tile's centre.
    GameObject* g = rect("Ground", parent, {x, kGroundTop - 60}, {width, 120});
    kit::image(g, "White", Color::hex(0x6dbb4a));
    g->addComponent<BoxCollider2D>()->setAutoFitRect(true);
    g->setLayer(GameLayers::Ground);
    picture("Grass", g, "White", {0, 54}, {width, 12}, Color::hex(0x8fd860));
    return g;
}

GameObject* targetBoard(GameObject* parent) {
    GameObject* stand = rect("BoardStand", parent, {kBoardAt.x, kGroundTop + 60}, {10, 10});
    for (float dx : {-26.f, 26.f}) {
        GameObject* leg = picture("Leg", stand, "White", {dx, 0}, {10, 140}, Color::hex(0x8a5a32));
        leg->transform()->setLocalEulerZ(dx > 0 ? -10 : 10);
    }
    GameObject* board = rect("Board", parent, kBoardAt, {34, 170});
    board->setTag("Target");
    auto* box = board->addComponent<BoxCollider2D>();
    box->setSize({22, 160});
    // The face turned towards the range: rings seen a little from the side.
    const Color rings[] = {Color::hex(0xf4f0e6), Color::hex(0xe0413a), Color::hex(0xf4f0e6), Color::hex(0xe0413a),
                           Color::hex(0xffd65a)};
    float w = 60, h = 170;
    picture("Rim", board, "Circle", {}, {w + 8, h + 8}, Color::hex(0x5e3b22));
    for (int i = 0; i < 5; ++i) {
        float s = 1.f - i * 0.19f;
        picture("Ring" + std::to_string(i), board, "Circle", {}, {w * s, h * s}, rings[i]);
    }
    return board;
}

FigureHolder* holder(GameObject* parent, const char* name, const char* templ, Vec2 at, bool right, bool normalType) {
    // Built inactive so the fields are in place before the holder wakes and loads its figure.
    GameObject* h = rect(name, parent, at, {0, 0});
    h->setActive(false);
    auto* u = h->addComponent<FigureHolder>();
    u->figureName = templ;
    u->watchRight = right;
    u->normalType = normalType;
    u->onDieDestroyTime = kBodyLies;
    h->setActive(true);
    return u;
}

// The enemy's bar rides on its character, so the character goes with the body: an empty bar
// left hanging over the spot would outlast what it measured.
FigureHolder* sparringEnemy(GameObject* parent) {
    FigureHolder* u = holder(parent, "Enemy", "EnemyBasic", kEnemyAt, false, false);
    if (StickmanArcherCharacter* c = u->stickman.get()) c->destroyDelay = kBodyLies;
    return u;
}

void PracticeDriver::respawn() {
    respawnAt = -1;
    if (GameObject* old = enemy ? enemy->gameObject() : nullptr) destroy(old);
    GameObject* parent = figures.get();
    if (!parent) return;
    enemy = sparringEnemy(parent);
}

} // namespace

DragConsoleController* addAimingConsole(GameObject* surface) {
    GameObject* line = picture("Line", surface, "LineSoft", {}, {10, 8}, Color::white().withAlpha(0.8f));
    line->rectTransform()->setPivot({0, 0.5f});
    picture("Pointer-Start", surface, "Ring", {}, {40, 40}, Color::white().withAlpha(0.9f));
    picture("Pointer-End", surface, "Pointer", {}, {34, 34}, Color::hex(0xffe27a));
    auto* console = surface->addComponent<DragConsoleController>();
    const CombatTuning::Console c = CombatTuning::load().console;
    console->minimumDragDistance = c.minimumDragDistance;
    console->maximumDragDistance = c.maximumDragDistance;
    console->minForce = c.minForce;
    console->maxForce = c.maxForce;
    console->guideVector = c.guideVector;
    console->guideMagnitudeRange = c.guideMagnitudeRange;
    console->guideAngleRange = c.guideAngleRange;
    auto* trigger = surface->addComponent<PointerTrigger>();
    trigger->dragFromFirstPixel = true;
    Ref<DragConsoleController> cref = console;
    trigger->pressed.add([cref](const PointerEventData&) {
        if (cref) cref->startDrag();
    });
    trigger->dragged.add([cref](const PointerEventData&) {
        if (cref) cref->continueDrag();
    });
    trigger->released.add([cref](const PointerEventData&) {
        if (cref) cref->stopDrag();
    });
    return console;
}

void buildPractice() {
    GameObject* camGo = GameObject::create("Main Camera");
    camGo->setTag("MainCamera");
    camGo->addComponent<Camera>()->backgroundColor = Color::hex(0x9fdcf7);

    GameObject* canvasGo = GameObject::createRect("PracticeCanvas");
    canvasGo->addComponent<Canvas>();
    EventSystem::get();
    canvasGo->addComponent<MatchController>();
    canvasGo->addComponent<MatchHud>();

    // The range is a picture of a world, not a screen layout: the layout check stays out of it.
    GameObject* world = rect("World", canvasGo, {}, {});
    world->rectTransform()->stretchToParent();
    auto* intent = world->addComponent<LayoutIntent>();
    intent->freeform = intent->overlaps = intent->overhangs = true;

    // Far hills, then the ground in narrow tiles.
    GameObject* back = rect("Backdrop", world, {}, {});
    back->rectTransform()->stretchToParent();
    for (int i = 0; i < 5; ++i)
        picture("Hill", back, "Circle", {-640.f + i * 330.f, kGroundTop - 40}, {520, 260}, Color::hex(0xb9e6a8));
    for (float x = -900; x <= 900; x += 200) groundTile(world, x, 200);
    targetBoard(world);

    GameObject* figures = rect("Figures", world, {}, {0, 0});
    FigureHolder* player = holder(figures, "Player", "StickmanBasic", kPlayerAt, true, true);
    FigureHolder* enemy = sparringEnemy(figures);

    // The aiming surface covers the player's half; the pointers and the line show the drag.
    GameObject* surface = rect("DragConsole", canvasGo, {-320, 0}, {640, 720});
    surface->addComponent<RaycastArea>();
    DragConsoleController* console = addAimingConsole(surface);
    console->stickman = player;
    console->showGuide = true; // guided play: the dotted path shows while aiming

    auto* driver = canvasGo->addComponent<PracticeDriver>();
    driver->player = player;
    driver->enemy = enemy;
    driver->figures = figures;
    driver->enemyHealth = CombatTuning::load().practiceEnemyHealth;
    kit::label(canvasGo, "Hint", "Press, pull back and let go to shoot", {0, -320}, {900, 40}, 26);

    // Banners of the fight (the head-shot tip) show over everything, and catch no pointer.
    GameObject* ui = rect("UIIngame", canvasGo, {}, {});
    ui->rectTransform()->stretchToParent();
    auto* uiIntent = ui->addComponent<LayoutIntent>();
    uiIntent->freeform = uiIntent->overlaps = true;
    MatchState::current().hudRoot = ui;
}

} // namespace game::content
