// "TwoPlayer": two people on one screen, each archer with the aiming surface of its own half.
// Fingers, the mouse (the half where the press starts owns the drag), the keys or a game
// controller aim; a kill scores for the other side, and the fallen player comes back as the
// next owned archer.
#include "content/TwoPlayerScene.h"

#include "combat/DragConsoleController.h"
#include "combat/FigureHolder.h"
#include "combat/KeyAimController.h"
#include "content/CombatContent.h"
#include "content/SceneKit.h"
#include "content/ScreenTextKit.h"
#include "match/TwoPlayerAutomaticRespawn.h"
#include "match/TwoPlayerController.h"
#include "match/TwoPlayerRules.h"
#include "menus/GameLanguage.h"
#include "platform/core/GameObject.h"
#include "platform/core/RectTransform.h"
#include "platform/physics/Collider2D.h"
#include "platform/render/Camera.h"
#include "platform/render/Canvas.h"
#include "platform/render/Image.h"
#include "platform/ui/BackKey.h"
#include "platform/ui/Button.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/LayoutCheck.h"
#include "platform/ui/LayoutGroup.h"
#include "platform/ui/PointerTrigger.h"
#include "services/ScreenTexts.h"
#include "services/SceneSwitcher.h"
#include "util/GameLayers.h"

namespace game::content {

namespace {

using kit::image;
using kit::label;
using kit::picture;
using kit::rect;

constexpr float kGroundTop = -250;
constexpr float kStandX = 470; // each side's spawn area is centred this far from the middle

// A copy of a player's template drives its own console: the surface's press, drag and release
// are bound when the copy wakes (the template's bindings would reach the template's console).
class DuelSurfaceBinding : public Component {
    GAME_COMPONENT(DuelSurfaceBinding)
public:
    void awake() override {
        auto* trigger = gameObject()->getComponent<PointerTrigger>();
        Ref<DragConsoleController> c = gameObject()->getComponent<DragConsoleController>();
        if (!trigger || !c) return;
        trigger->pressed.removeAll();
        trigger->dragged.removeAll();
        trigger->released.removeAll();
        trigger->pressed.add([c](const PointerEventData&) {
            if (c) c->startDrag();
        });
        trigger->dragged.add([c](const PointerEventData&) {
            if (c) c->continueDrag();
        });
        trigger->released.add([c](const PointerEventData&) {
            if (c) c->stopDrag();
        });
    }
};

GameObject* freeform(GameObject* go) {
    auto* intent = go->addComponent<LayoutIntent>();
    intent->freeform = intent->overlaps = intent->overhangs = true;
    return go;
}

void field(GameObject* world) {
    GameObject* back = rect("Backdrop", world, {}, {});
    back->rectTransform()->stretchToParent();
    kit::passThrough(back);
    GameObject* sky = rect("Sky", back, {}, {});
    sky->rectTransform()->stretchToParent();
    image(sky, "Bg_Sky");
    picture("Sun", back, "Bg_Sun", {0, 200}, {120, 120});
    for (Vec2 at : {Vec2{-420, 230}, Vec2{320, 250}, Vec2{760, 180}, Vec2{-820, 200}})
        picture("Cloud", back, "Bg_Cloud", at, {190, 84}, Color::white().withAlpha(0.9f));
    constexpr float kStrip = 500;
    for (float x = -1000; x <= 1000; x += kStrip) {
        picture("Mountains", back, "Bg_Mountains", {x, kGroundTop + 120}, {kStrip, 260});
        picture("HillsFar", back, "Bg_Hills_Far", {x + 120, kGroundTop + 70}, {kStrip, 170});
    }
    for (float x : {-700.f, -180.f, 180.f, 700.f}) picture("Tree", back, "Bg_Tree", {x, kGroundTop + 80}, {100, 160});
    // Narrow tiles: a stuck arrow is kept near its tile's centre. Deep enough for a 4:3 screen.
    for (float x = -1000; x <= 1000; x += 200) {
        GameObject* g = rect("Ground", world, {x, kGroundTop - 200}, {200, 400});
        image(g, "White", Color::hex(0x6dbb4a));
        kit::passThrough(g);
        g->addComponent<BoxCollider2D>()->setAutoFitRect(true);
        g->setLayer(GameLayers::Ground);
        picture("Grass", g, "White", {0, 194}, {200, 12}, Color::hex(0x8fd860));
        picture("Soil", g, "White", {0, 60}, {200, 200}, Color::hex(0x5aa33c));
    }
}

// One player's template: where the figure may stand, the figure's holder and the aiming
// surface over that player's half of the screen. Built inactive: the duel copies it.
void playerTemplate(GameObject* players, bool left) {
    GameObject* t = rect(left ? "PlayerLeft" : "PlayerRight", players, {}, {});
    t->rectTransform()->stretchToParent();
    t->setActive(false);
    const float x = left ? -kStandX : kStandX;
    // As tall as the figure, standing on the grass: the figure's feet land on the ground line.
    rect("GenerateArea", t, {x, kGroundTop + 100}, {300, 200});
    GameObject* h = rect("Figure", t, {x, kGroundTop + 100}, {90, 200});
    auto* holder = h->addComponent<FigureHolder>();
    holder->figureName = "StickmanBasic";
    holder->watchRight = left;
    holder->normalType = left; // the left player fights on side A, the right on side B
    holder->onDieDestroyTime = 3;
    picture("Shadow", h, "Shadow", {0, -95}, {90, 18}, Color::black().withAlpha(0.25f));

    GameObject* surface = rect("DragConsole", t, {}, {});
    RectTransform* srt = surface->rectTransform();
    srt->setAnchors(left ? Vec2{0, 0} : Vec2{0.5f, 0}, left ? Vec2{0.5f, 1} : Vec2{1, 1});
    srt->setSizeDelta({0, -140}); // clear of the scores along the top
    srt->setAnchoredPosition({0, -70});
    surface->addComponent<RaycastArea>();
    DragConsoleController* console = addAimingConsole(surface);
    console->stickman = holder;
    surface->addComponent<DuelSurfaceBinding>();
    auto* keys = surface->addComponent<KeyAimController>();
    keys->console = console;
    if (left) keys->keys = {{Key::W, Key::S, Key::A, Key::D, Key::Space}};
    else keys->keys = {{Key::Up, Key::Down, Key::Left, Key::Right, Key::Enter}};
    keys->padSlot = left ? 0 : 1;
}

GameObject* scorePlate(GameObject* hud, const char* name, const char* captionKey, bool left) {
    GameObject* plate = picture(name, hud, "Panel_Dark", {}, {240, 64});
    RectTransform* rt = plate->rectTransform();
    rt->setAnchors(left ? Vec2{0, 1} : Vec2{1, 1}, left ? Vec2{0, 1} : Vec2{1, 1});
    rt->setPivot(left ? Vec2{0, 1} : Vec2{1, 1});
    rt->setAnchoredPosition({left ? 20.f : -20.f, -16});
    const Color side = left ? Color::hex(0x7fd3ff) : Color::hex(0xffa27a);
    screenLabel(plate, "Caption", captionKey, {-40, 0}, {140, 44}, 26, side);
    Text* value = label(plate, "Value", "0", {72, 0}, {70, 48}, 34, Color::hex(0xffe27a));
    value->shrinkToFit = true;
    plate->addComponent<ScoreBarController>()->text = value;
    return plate;
}

Text* hint(GameObject* hud, const char* key, bool left) {
    GameObject* box = rect(left ? "LeftKeys" : "RightKeys", hud, {}, {400, 44});
    RectTransform* rt = box->rectTransform();
    rt->setAnchors(left ? Vec2{0, 0} : Vec2{1, 0}, left ? Vec2{0, 0} : Vec2{1, 0});
    rt->setPivot(left ? Vec2{0, 0} : Vec2{1, 0});
    rt->setAnchoredPosition({left ? 16.f : -16.f, 14});
    image(box, "Panel_Dark", Color::white().withAlpha(0.7f));
    return screenLabel(box, "Text", key, {}, {384, 38}, 20);
}

void resultRow(GameObject* param, const char* name, const char* captionKey) {
    GameObject* row = picture(name, param, "Panel_Inner", {}, {440, 62});
    screenLabel(row, "Name", captionKey, {-70, 0}, {260, 44}, 28, kit::kInk);
    Text* v = label(row, "value", "0", {150, 0}, {90, 48}, 36, Color::hex(0x3b7d1e));
    v->shrinkToFit = true;
}

// "Canvas2/Content/GameOverMenu": who won, both scores (the winner first), home and replay.
void resultScreen(TwoPlayerController* ctl) {
    GameObject* canvas = GameObject::createRect("Canvas2");
    canvas->addComponent<Canvas>()->sortOrder = 2;
    GameObject* content = rect("Content", canvas, {}, {});
    content->rectTransform()->stretchToParent();
    GameObject* menu = rect("GameOverMenu", content, {}, {});
    menu->rectTransform()->stretchToParent();
    image(menu, "White", Color::black().withAlpha(0.55f), true);
    GameObject* panel = picture("Panel", menu, "Panel", {0, -10}, {560, 420});
    GameObject* header = picture("Header", panel, "Panel_Header", {0, 210}, {430, 76}, Color::hex(0xf5a814));
    kit::overhangs(header);
    Text* title = label(header, "Title", "", {0, 3}, {380, 60}, 36);
    title->shrinkToFit = true;
    GameObject* param = rect("Param", panel, {0, 40}, {440, 140});
    auto* column = param->addComponent<VerticalLayout>();
    column->spacing = 14;
    column->childAlignment = TextAnchor::MiddleCenter;
    // The right player's row first: a left win moves it to the end.
    resultRow(param, "RightPlayer", "DuelRightPlayer");
    resultRow(param, "LeftPlayer", "DuelLeftPlayer");
    GameObject* buttons = rect("Buttons", panel, {0, -130}, {260, 90});
    auto* row = buttons->addComponent<HorizontalLayout>();
    row->spacing = 40;
    row->childAlignment = TextAnchor::MiddleCenter;
    Ref<TwoPlayerController> ref = ctl;
    kit::iconButton(buttons, "BtnHome", "ButtonRound_Blue", "Icon_Home", {}, 84)->onClick.add([ref] {
        if (ref) ref->toStartMenu();
    });
    kit::iconButton(buttons, "BtnReplay", "ButtonRound_Green", "Icon_Replay", {}, 84)->onClick.add([ref] {
        if (ref) ref->resetGame();
    });
    menu->setActive(false);
}

} // namespace

void buildTwoPlayer() {
    const TwoPlayerRules rules = TwoPlayerRules::load();
    GameObject* camGo = GameObject::create("Main Camera");
    camGo->setTag("MainCamera");
    camGo->addComponent<Camera>()->backgroundColor = Color::hex(0x9fdcf7);

    GameObject* root = GameObject::createRect("DuelCanvas");
    root->addComponent<Canvas>();
    EventSystem::get();
    GameObject* world = freeform(rect("World", root, {}, {}));
    world->rectTransform()->stretchToParent();
    field(world);

    // The players' copies overlap by nature: each has a whole-screen frame.
    GameObject* players = freeform(rect("Players", root, {}, {}));
    players->rectTransform()->stretchToParent();
    playerTemplate(players, true);
    playerTemplate(players, false);
    auto* respawn = players->addComponent<TwoPlayerAutomaticRespawn>();
    respawn->health = rules.health;
    respawn->damage = rules.damage;
    respawn->respawnShieldTime = rules.respawnShieldTime;

    GameObject* hudCanvas = GameObject::createRect("HudCanvas");
    hudCanvas->addComponent<Canvas>()->sortOrder = 1;
    GameObject* hud = rect("Hud", hudCanvas, {}, {});
    hud->rectTransform()->stretchToParent();
    scorePlate(hud, "ScoreA", "DuelLeftName", true);
    scorePlate(hud, "ScoreB", "DuelRightName", false);
    GameObject* clockPlate = picture("Clock", hud, "Panel_Dark", {0, -44}, {150, 56});
    clockPlate->rectTransform()->setAnchors({0.5f, 1}, {0.5f, 1});
    Text* clock = label(clockPlate, "Value", "", {}, {130, 46}, 32);
    GameObject* goal = rect("Goal", hud, {0, -94}, {300, 30});
    goal->rectTransform()->setAnchors({0.5f, 1}, {0.5f, 1});
    Text* goalText = label(goal, "Text", ScreenTexts::get().format("DuelFirstTo", {std::to_string(rules.winScore)}), {},
                           {300, 30}, 22);
    goalText->shrinkToFit = true;
    goalText->shadow = true;
    hint(hud, "DuelLeftKeys", true);
    hint(hud, "DuelRightKeys", false);
    Button* home = kit::iconButton(hud, "Home", "ButtonRound_Blue", "Icon_Home", {0, 50}, 70);
    home->gameObject()->rectTransform()->setAnchors({0.5f, 0}, {0.5f, 0});

    GameObject* controllers = rect("Controllers", root, {}, {0, 0});
    auto* ctl = controllers->addComponent<TwoPlayerController>();
    ctl->winScore = rules.winScore;
    ctl->timeLimit = rules.timeLimit;
    ctl->clock = clock;
    // The result titles keep their language identifiers, in the language picked on the menu like
    // the rest of the screen; the device-language table stands in for one the screen lacks.
    ctl->textOf = [](std::string_view id) {
        return ScreenTexts::get().table().contains(id) ? ScreenTexts::of(id) : GameLanguage::getText(id);
    };
    Ref<TwoPlayerController> ref = ctl;
    // A kill scores for the other side.
    respawn->onPlayerDown.add([ref](int fallen) {
        if (TwoPlayerController* c = ref.get()) fallen == 0 ? c->addScoreB(1) : c->addScoreA(1);
    });
    home->onClick.add([ref] {
        if (ref) ref->toStartMenu();
    });
    resultScreen(ctl);
    root->addComponent<BackHandler>()->onBack.add([] { SceneSwitcher::startMenu(); });
}

} // namespace game::content
