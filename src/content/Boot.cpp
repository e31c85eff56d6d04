// "Boot": the game's first scene. The services bring themselves up here while the bar fills;
// then the playing scene with the menu takes over.
#include "content/Boot.h"

#include "content/SceneKit.h"
#include "content/ScreenTextKit.h"
#include "platform/core/GameObject.h"
#include "platform/core/RectTransform.h"
#include "platform/render/Canvas.h"
#include "platform/render/Image.h"
#include "platform/render/Text.h"
#include "platform/ui/Button.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/LayoutCheck.h"
#include "platform/ui/UiTween.h"
#include "services/ConnectivityWatch.h"
#include "services/LoadingManager.h"
#include "services/NoConnectionPopup.h"
#include "services/ServiceObjects.h"

namespace game::content {

using namespace kit;

// Adds the pieces from the farthest to the nearest: sky, sun and clouds, mountains, hills, trees,
// ground. Keep to that order when adding one. The sky and the scenery layer both stretch to the
// canvas, while the pictures inside have fixed positions and sizes.
void buildMeadow(GameObject* canvas) {
    GameObject* sky = rect("Sky", canvas, {}, {});
    sky->rectTransform()->stretchToParent();
    image(sky, "Bg_Sky");
    overlaps(sky);
    GameObject* scenery = rect("Scenery", canvas, {}, {});
    scenery->rectTransform()->stretchToParent();
    scenery->addComponent<LayoutIntent>()->freeform = true;
    overlaps(scenery);
    picture("Sun", scenery, "Bg_Sun", {470, 230}, {150, 150});
    picture("Cloud", scenery, "Bg_Cloud", {-430, 250}, {220, 90}, Color::white().withAlpha(0.95f));
    picture("Cloud2", scenery, "Bg_Cloud", {250, 290}, {170, 70}, Color::white().withAlpha(0.9f));
    bottomBand(scenery, "Mountains", "Bg_Mountains", 150, 260);
    bottomBand(scenery, "HillsFar", "Bg_Hills_Far", 110, 200);
    bottomBand(scenery, "HillsNear", "Bg_Hills_Near", 80, 160);
    // Both trees carry the same name, so a lookup by name cannot tell them apart.
    for (float x : {-580.f, 560.f}) picture("Tree", scenery, "Bg_Tree", {x, -170}, {110, 170});
    bottomBand(scenery, "Ground", "Bg_Ground", 0, 130);
}

namespace {

// The title plate: a ribbon with the name and a drawn bow, the piece that pulses while loading.
Image* buildLogo(GameObject* parent, Vec2 pos) {
    // Returns the ribbon's image alone. The title is its child and follows its transform, but the
    // emblem hangs from the parent, so scaling the ribbon leaves the board and arrow still.
    GameObject* logo = picture("Logo", parent, "Ribbon", pos, {620, 130});
    Text* title = label(logo, "Title", "STICK ARCHERS", {0, 10}, {520, 84}, 56);
    title->shadow = true;
    // A board with an arrow in its gold: one picture above the title.
    GameObject* emblem = picture("Emblem", parent, "Target", {pos.x, pos.y + 130}, {110, 110});
    emblem->addComponent<LayoutIntent>()->freeform = true;
    GameObject* arrow = picture("Arrow", emblem, "Arrow", {-38, 10}, {120, 24});
    arrow->transform()->setLocalEulerZ(-20);
    return logo->getComponent<Image>();
}

} // namespace

void buildInternetPopup() {
    if (NoConnectionPopup::instance()) return;
    GameObject* root = GameObject::createRect("InternetChecking");
    auto* canvas = root->addComponent<Canvas>();
    canvas->sortOrder = 90;
    GameObject* popup = picture("Popup", root, "Panel", {0, 0}, {520, 320});
    GameObject* header = picture("Header", popup, "Panel_Header", {0, 154}, {420, 62});
    // The notice stays up while the network is away; only its button takes presses, so the
    // game under it still plays.
    for (GameObject* go : {popup, header})
        if (Image* img = go->getComponent<Image>()) img->raycastTarget = false;
    overhangs(header);
    label(header, "Title", "NO CONNECTION", {0, 2}, {400, 56}, 30);
    label(popup, "Message", "Check your network and try again.", {0, 30}, {460, 80}, 26, kInk);
    Button* retry = button(popup, "Retry", "Button_Green", {0, -90}, {220, 76}, "RETRY", 32);
    auto* checking = root->addComponent<NoConnectionPopup>();
    checking->popup = popup->transform();
    Ref<NoConnectionPopup> ref = checking;
    retry->onClick.add([ref] {
        if (ref) ref->PressedRetryBtn();
    });
    popup->transform()->setLocalScale({0, 0, 1});
}

void buildBoot() {
    GameObject* canvasGo = GameObject::createRect("BootCanvas");
    canvasGo->addComponent<Canvas>();
    EventSystem::get();
    buildMeadow(canvasGo);

    GameObject* ui = rect("UI", canvasGo, {}, {});
    ui->rectTransform()->stretchToParent();
    Image* logo = buildLogo(ui, {0, 90});

    GameObject* bar = picture("ProgressBar", ui, "ProgressBar_Back", {0, -170}, {640, 46});
    GameObject* fill = picture("Fill", bar, "ProgressBar_Fill", {}, {630, 36});
    auto* fillImg = fill->getComponent<Image>();
    fillImg->type = ImageType::Filled;
    fillImg->fillMethod = FillMethod::Horizontal;
    fillImg->fillAmount = 0;
    Text* percent = label(ui, "Percent", "0%", {0, -228}, {200, 44}, 32);
    screenText(label(ui, "Hint", "", {0, -290}, {400, 36}, 24, Color::white(), false), "ScreensLoading");

    auto* manager = canvasGo->addComponent<LoadingManager>();
    manager->imgLoading = logo;
    manager->imgProgress = fillImg;
    manager->txtPercent = percent;

    // The services start themselves; the app-open adapter makes the connectivity watch once its
    // network is up, and the loading flow waits for both.
    ConnectivityWatch::attachToAdapter();
    services::createServiceObjects();
    buildInternetPopup();
}

} // namespace game::content
