#include "content/TutorialPanel.h"

#include <cmath>

#include <nlohmann/json.hpp>

#include "combat/DragConsoleController.h"
#include "content/SceneKit.h"
#include "match/GuideControllers.h"
#include "match/ItemPanelButton.h"
#include "match/SelfRemovingEffect.h"
#include "match/Tutorial.h"
#include "platform/anim/AnimationClip.h"
#include "platform/anim/Animator.h"
#include "platform/core/GameObject.h"
#include "platform/core/RectTransform.h"
#include "platform/log/Log.h"
#include "platform/render/Text.h"
#include "platform/resources/Resources.h"
#include "platform/ui/Button.h"
#include "platform/ui/LayoutCheck.h"
#include "platform/ui/UiTween.h"
#include "services/ScreenTexts.h"

namespace game::content {

namespace {

using kit::label;
using kit::picture;
using kit::rect;

const Color kSkin = Color::hex(0xf6c9a0);
const Color kHintInk = Color::hex(0xfff3c4);

// A pointing hand whose fingertip is the object's origin.
GameObject* hand(GameObject* parent) {
    GameObject* h = rect("Hand", parent, {300, 100}, {0, 0});
    picture("Touch", h, "Pointer", {0, 0}, {46, 46}, Color::white().withAlpha(0.8f));
    picture("FingerShade", h, "Circle", {3, -28}, {22, 54}, Color::hex(0x8a5a3a));
    picture("Finger", h, "Circle", {2, -27}, {18, 50}, kSkin);
    picture("PalmShade", h, "Circle", {14, -66}, {56, 56}, Color::hex(0x8a5a3a));
    picture("Palm", h, "Circle", {14, -66}, {52, 52}, kSkin);
    return h;
}

// From where the press starts to where the drag asks for: the hand pulls, holds, lets go.
// With the press at (260, 150) the drag vector is (260, 150) - (hand + (-40, 50)).
std::shared_ptr<AnimationClip> pull(const char* name, Vec2 guide, float pullTime, float hold) {
    const Vec2 rest{300, 100};
    const Vec2 end = Vec2{260, 150} - guide - Vec2{-40, 50};
    auto c = std::make_shared<AnimationClip>(name, WrapMode::Loop);
    c->position("Hand", {{0, rest}, {0.3f, rest}, {0.3f + pullTime, end}, {0.3f + pullTime + hold, end}}, true);
    c->scale("Hand", {{0, {1, 1}}, {0.25f, {0.85f, 0.85f}}, {0.3f + pullTime + hold, {0.85f, 0.85f}}}, true);
    return c;
}

std::shared_ptr<AnimatorController> demonstrations(Vec2 first, Vec2 head, Vec2 bomber) {
    auto idle = std::make_shared<AnimationClip>("HandIdle", WrapMode::Loop);
    idle->position("Hand", {{0, {300, 100}}, {1, {300, 100}}}, false);
    auto ctl = std::make_shared<AnimatorController>();
    ctl->state("Idle", idle)
        .state("AnimTut", pull("AnimTut", first, 1.2f, 0.8f))
        .state("AnimTut2", pull("AnimTut2", first, 1.2f, 0.8f))
        .state("AnimTut3", pull("AnimTut3", head, 1.2f, 0.8f))
        .state("AnimTut4", pull("AnimTut4", bomber, 1.2f, 0.8f))
        .state("AnimBannhanh", pull("AnimBannhanh", first, 0.35f, 0.15f));
    return ctl;
}

// A line of guide text at the top of the field, growing in as it appears.
Text* hintLine(GameObject* parent, const std::string& name, float y, const std::string& key) {
    GameObject* holder = rect(name + "Holder", parent, {0, 0}, {960, 64});
    holder->rectTransform()->setAnchors({0.5f, 1}, {0.5f, 1});
    holder->rectTransform()->setAnchoredPosition({0, y});
    kit::passThrough(holder);
    Text* t = label(holder, name, key.empty() ? "" : ScreenTexts::of(key), {0, 0}, {940, 60}, 30, kHintInk);
    if (!key.empty()) t->gameObject()->addComponent<ScreenTextLabel>(key);
    auto* grow = t->gameObject()->addComponent<TweenScale>();
    grow->from = {0.6f, 0.6f, 1};
    grow->to = {1, 1, 1};
    grow->duration = 0.3f;
    auto* slide = t->gameObject()->addComponent<TweenPosition>();
    slide->from = {0, -24};
    slide->to = {0, 0};
    slide->duration = 0.3f;
    return t;
}

} // namespace

void applyLessonDrags(DragConsoleController& console, const nlohmann::json& rows) {
    if (!rows.is_object()) {
        Log::error("Tutorial rows: not an object; the console's own drags stay");
        return;
    }
    auto read = [&](const char* key, Vec2& into) {
        if (!rows.contains(key)) return;
        const nlohmann::json& v = rows[key];
        if (v.is_array() && v.size() == 2 && v[0].is_number() && v[1].is_number()) {
            const Vec2 d{v[0].get<float>(), v[1].get<float>()};
            if (std::isfinite(d.x) && std::isfinite(d.y) && d.length() >= console.minimumDragDistance &&
                d.length() <= console.maximumDragDistance) {
                into = d;
                return;
            }
        }
        Log::error("Tutorial rows: {} is not a drag within {}..{}; keeping {} {}", key, console.minimumDragDistance,
                   console.maximumDragDistance, into.x, into.y);
    };
    read("guideVector", console.guideVector);
    read("headShotGuide", console.headShotGuide);
    read("bomberGuide", console.bomberGuide);
}

void buildTutorial(GameObject* hudCanvas, GameObject* aimingSurface) {
    DragConsoleController* console = aimingSurface->getComponent<DragConsoleController>();
    if (console)
        if (auto j = Resources::loadJson("data/levels"); j && j->contains("tutorial")) applyLessonDrags(*console, (*j)["tutorial"]);
    GameObject* root = rect("Tutorial", hudCanvas, {}, {});
    root->rectTransform()->stretchToParent();
    kit::passThrough(root);
    auto* intent = root->addComponent<LayoutIntent>();
    intent->overlaps = true;
    auto* tut = root->addComponent<Tutorial>();

    Text* hint = hintLine(root, "Texthuongdan", -180, "");
    hint->gameObject()->setActive(false);
    tut->hintText = hint;

    GameObject* badge = picture("PanelTutorial", root, "Ribbon", {0, 0}, {220, 46}, Color::hex(0x2f86e0));
    badge->rectTransform()->setAnchors({0.5f, 1}, {0.5f, 1});
    badge->rectTransform()->setAnchoredPosition({0, -118});
    Text* badgeText = label(badge, "Text", ScreenTexts::of("TutorialBadge"), {0, 3}, {190, 36}, 24);
    badgeText->gameObject()->addComponent<ScreenTextLabel>("TutorialBadge");
    badge->setActive(false);
    tut->PanelTutorial = badge;

    // The demonstration draws the drag's line from its press ring, as a finger's drag does.
    for (const char* piece : {"Line", "Pointer-Start", "Pointer-End"})
        if (GameObject* g = aimingSurface->find(piece)) kit::overlaps(g);
    // The demonstration lives on the aiming surface, in its coordinates: the console reads the
    // hand's position as a finger's.
    GameObject* demo = rect("Tutcanvas", aimingSurface, {}, {});
    demo->rectTransform()->stretchToParent();
    kit::passThrough(demo);
    kit::overlaps(demo);
    auto* demoIntent = demo->getComponent<LayoutIntent>() ? demo->getComponent<LayoutIntent>() : demo->addComponent<LayoutIntent>();
    demoIntent->freeform = demoIntent->overhangs = true;
    tut->Hand = hand(demo);
    auto* animator = demo->addComponent<Animator>();
    animator->controller = console ? demonstrations(console->guideVector, console->headShotGuide, console->bomberGuide)
                                   : demonstrations({200, 30}, {200, 37}, {200, 40});
    animator->ignoreTimeScale = true;
    demo->setActive(false);
    tut->demoCanvas = demo;
}

void buildGameplayGuide(GameObject* hudCanvas) {
    GameObject* guideGo = rect("GamePlayGuide", hudCanvas, {}, {});
    guideGo->rectTransform()->stretchToParent();
    kit::overlaps(guideGo);
    guideGo->setActive(false); // its lessons begin when a match is under way, not at build
    auto* guide = guideGo->addComponent<GamePlayGuideController>();

    auto lessonObject = [&](const char* name) {
        GameObject* g = rect(name, guideGo, {}, {});
        g->rectTransform()->stretchToParent();
        g->setActive(false);
        return g;
    };
    GameObject* aimGo = lessonObject("AimingGuide");
    auto* aim = aimGo->addComponent<AimingGuideController>();
    aim->view = hintLine(aimGo, "AimingGuideView", -180, "TutorialGuideAim")->gameObject();
    guide->aimGuide = aim;

    GameObject* boomGo = lessonObject("BoomGuide");
    auto* boom = boomGo->addComponent<BoomGuideController>();
    boom->view = hintLine(boomGo, "BoomGuideView", -180, "TutorialGuideBoom")->gameObject();
    boom->boomPrefab = Resources::load("ItemBomb");
    guide->boomGuide = boom;

    GameObject* itemGo = lessonObject("SuperDamageGuide");
    auto* item = itemGo->addComponent<SuperDamageGuideController>();
    Button* card = kit::button(itemGo, "SuperDamageGuideView", "Panel", {0, 40}, {600, 170});
    label(card->gameObject(), "Text", ScreenTexts::of("TutorialGuideItem"), {0, 0}, {540, 130}, 28, kit::kInk)
        ->gameObject()
        ->addComponent<ScreenTextLabel>("TutorialGuideItem");
    item->view = card->gameObject();
    item->closeTouch = card;
    guide->superDamageGuide = item;
    guide->itemPanelButton = hudCanvas->getComponentInChildren<ItemPanelButton>(true);

    GameObject* well = picture("CongratulationView", hudCanvas, "Ribbon", {0, 120}, {460, 90}, Color::hex(0x3fae2a));
    label(well, "Text", ScreenTexts::of("TutorialGuideDone"), {0, 6}, {400, 60}, 36)
        ->gameObject()
        ->addComponent<ScreenTextLabel>("TutorialGuideDone");
    auto* pop = well->addComponent<TweenScale>();
    pop->from = {0.5f, 0.5f, 1};
    pop->to = {1, 1, 1};
    pop->duration = 0.3f;
    pop->playOnStart = true;
    well->addComponent<SelfRemovingEffect>();
    well->setActive(false);
    guide->congratulationView = well;
    guideGo->setActive(false);

    GameObject* starterGo = rect("GamePlayGuideStarter", hudCanvas, {}, {0, 0});
    starterGo->addComponent<GamePlayGuideStarter>()->guide = guideGo;
}

void buildStartMenuGuide(GameObject* menuBar, Button* play) {
    GameObject* guideGo = rect("StartMenuGuide", menuBar, {}, {0, 0});
    kit::passThrough(guideGo);
    kit::overlaps(guideGo);
    auto* guide = guideGo->addComponent<StartMenuGuideController>();
    GameObject* lessonGo = rect("PlayButtonGuide", guideGo, {}, {0, 0});
    kit::overlaps(lessonGo);
    auto* lesson = lessonGo->addComponent<PlayButtonGuideController>();
    lesson->playTouchGuideButton = play;
    const Vec3 at = play ? play->transform()->localPosition() : Vec3{};
    GameObject* view = rect("PlayTouchGuideView", lessonGo, {at.x, at.y}, {0, 0});
    kit::overlaps(view);
    GameObject* h = hand(view);
    h->transform()->setLocalPosition({70, 25, 0});
    auto* bob = h->addComponent<TweenPosition>();
    bob->from = {70, 25};
    bob->to = {55, 40};
    bob->duration = 0.6f;
    bob->style = TweenStyle::PingPong;
    bob->playOnStart = true;
    Text* tip = label(view, "Text", ScreenTexts::of("TutorialGuidePlay"), {0, 82}, {360, 40}, 28, kHintInk);
    tip->gameObject()->addComponent<ScreenTextLabel>("TutorialGuidePlay");
    view->setActive(false);
    lesson->view = view;
    lessonGo->setActive(false);
    guide->playButtonGuide = lesson;
}

Button* buildGuideReplayButton(GameObject* parent, float x, float y) {
    Button* b = kit::iconButton(parent, "BtnGuide", "ButtonRound_Blue", "Icon_Info", {x, y}, 76);
    b->onClick.add([] { GuideButton::startGuide(); });
    return b;
}

} // namespace game::content
