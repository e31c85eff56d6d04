// The lucky spin: a ring of prize slots, the three ways to spin, and the reward panel.
#include <cmath>
#include <string>

#include "content/DailyPanels.h"
#include "content/SceneKit.h"
#include "menus/LuckySpin.h"
#include "menus/MainMenuController.h"
#include "menus/MenuLanguage.h"
#include "platform/core/GameObject.h"
#include "platform/core/RectTransform.h"
#include "platform/math/Mathf.h"
#include "platform/render/Text.h"
#include "platform/ui/BackKey.h"
#include "platform/ui/Button.h"
#include "platform/ui/LayoutCheck.h"
#include "platform/ui/UiTween.h"
#include "services/ScreenTexts.h"

namespace game::content {

using namespace kit;
using namespace dailykit;

namespace {

// Wraps an action on the spin panel as a click handler. The panel is looked up at the moment of
// the click, so the handler holds no pointer to it and does nothing when there is no instance.
template <typename F> auto spinAction(F&& fn) {
    return [fn = std::forward<F>(fn)] {
        if (LuckySpin* s = LuckySpin::instance()) fn(*s);
    };
}

// The picture of a prize type: 1 rubies, 2 coins, 3 shield, 4 health, 5 super arrow, 6 rainbow.
const char* spriteOf(int type) {
    // Turns a prize type into an index of prizeSprites, whose order differs from that of the
    // types: type 1 reads entry 5, type 2 entry 0 and type 6 entry 4. A type outside 1 to 6 falls
    // back to entry 0, the coin picture.
    static constexpr int byType[] = {0, 5, 0, 1, 2, 3, 4};
    return prizeSprites[type >= 1 && type <= 6 ? byType[type] : 0];
}

std::string amountText(const SpinSlot& s) {
    return s.type == SpinSlot::Coins ? ScreenTexts::get().format("DailyCoins", {std::to_string(s.amount)})
                                     : ScreenTexts::get().format("DailyCount", {std::to_string(s.amount)});
}

// Besides making the caption, stores it in the given field of the menu language, so the fallback
// is just the wording until that field is used to set another.
Text* menuText(GameObject* parent, Ref<Text>& field, const char* fallback, Vec2 pos, Vec2 size, int fontSize) {
    Text* t = label(parent, "Label", fallback, pos, size, fontSize);
    t->shrinkToFit = true;
    field = t;
    return t;
}

} // namespace

// Finds the panel by the name buildSpinPanel gives it, so the two must agree. The search starts
// from the menu root, and a missing controller, menu, panel or component ends it quietly with
// nothing opened.
void openSpinPanel() {
    MainMenuController* m = MainMenuController::instance();
    GameObject* menu = m ? m->MenuRoot.get() : nullptr;
    GameObject* root = menu ? menu->find("PanelSpin") : nullptr;
    if (LuckySpin* spin = root ? root->getComponent<LuckySpin>() : nullptr) spin->open();
}

void buildSpinPanel(GameObject* menu, MainMenuController* mc, MenuLanguage* texts) {
    const Vec2 size{980, 620};
    GameObject* root = nullptr;
    Text* title = nullptr;
    GameObject* p = modal(menu, "PanelSpin", "", size, &root, &title);
    // Comes before the LuckySpin component is added, so its fields are filled in while the panel
    // is still asleep.
    root->setActive(false); // wakes when the menu's spin button opens it
    // The title is the menu language's own word for the wheel.
    title->setText("SPIN");
    texts->SPIN = title;
    auto* spin = root->addComponent<LuckySpin>();
    // Loaded once for the whole build: the ring, the glows and the reward views all follow the
    // order of its slots, so one index means the same prize in the three of them.
    const SpinWheel wheel = SpinWheel::load();

    Button* back = iconButton(p, "BtnSpinBack", "ButtonRound_Red", "Icon_Close", {size.x * 0.5f - 12, size.y * 0.5f - 24}, 64);
    overhangs(back->gameObject());
    back->onClick.add(spinAction([](LuckySpin& s) { s.close(); }));
    spin->BtnBack = back->gameObject();
    root->addComponent<BackHandler>()->onBack.add(spinAction([](LuckySpin& s) { s.close(); }));

    const Vec2 centre{-200, -20};
    const float radius = 196;
    GameObject* ring = rect("Ring", p, centre, {520, 520});
    picture("Wheel", ring, "Wheel", {}, {140, 140});
    const size_t n = wheel.slots.size();
    for (size_t i = 0; i < n; ++i) {
        // Slot 0 sits at the top and the rest follow clockwise. With eight slots, slot 2 is at 0
        // degrees, or {196, 0}, and slot 4 at -90 degrees, or {0, -196}. An empty wheel skips the
        // loop, so there is no division by zero.
        const float a = 90.f - 360.f * static_cast<float>(i) / static_cast<float>(n);
        const Vec2 at{radius * std::cos(a * mathf::Deg2Rad), radius * std::sin(a * mathf::Deg2Rad)};
        GameObject* slot = rect("Slot" + std::to_string(i), ring, at, {108, 108});
        // Larger than the 104 frame set over it, so a rim of 12 shows around the slot when it is
        // lit. Starts unlit.
        GameObject* glow = picture("Equip", slot, "Button_Yellow", {}, {128, 128});
        overhangs(overlaps(glow));
        glow->setActive(false);
        spin->Equip.push_back(glow);
        picture("Frame", slot, "Panel_Inner", {}, {104, 104});
        GameObject* icon = picture("Icon", slot, spriteOf(wheel.slots[i].type), {0, 12}, {54, 54});
        overlaps(icon);
        Text* amount = label(slot, "Amount", amountText(wheel.slots[i]), {0, -34}, {98, 28}, 20, kInk);
        amount->shrinkToFit = true;
        overlaps(amount->gameObject());
    }

    GameObject* group = rect("GroupBtnSpin", p, {250, -20}, {360, 300});
    spin->GroupBtnSpin = group;
    Button* free = button(group, "BtnFreeSpin", "Button_Green", {0, 90}, {330, 86});
    menuText(free->gameObject(), texts->FREESPIN, "FREE SPIN", {-30, 3}, {240, 70}, 28);
    spin->LabelSLTicket = label(free->gameObject(), "Tickets", "x1", {128, 3}, {60, 50}, 28, Color::hex(0xffe36a));
    free->onClick.add(spinAction([](LuckySpin& s) { s.SpinWithTicket(); }));
    spin->BtnFreeSpin = free->gameObject();
    // Shares its place with the free spin button, so the two are meant to take turns; the spin
    // panel is given both objects to switch between.
    Button* video = button(group, "BtnSpinVideo", "Button_Red", {0, 90}, {330, 86});
    overlaps(video->gameObject());
    picture("Icon", video->gameObject(), "Icon_Play", {-130, 2}, {44, 44});
    menuText(video->gameObject(), texts->SPINNOW, "SPIN NOW", {26, 3}, {240, 70}, 28);
    video->onClick.add(spinAction([](LuckySpin& s) { s.WatchVideoToSpin(); }));
    spin->BtnSpinVideo = video->gameObject();
    Button* coins = button(group, "BtnSpinCoin", "Button_Orange", {0, -20}, {330, 86});
    menuText(coins->gameObject(), texts->SPINCOIN, "SPIN WITH COINS", {0, 3}, {300, 70}, 26);
    coins->onClick.add(spinAction([](LuckySpin& s) { s.SpinWithCoin(); }));
    GameObject* price = rect("Price", group, {0, -100}, {240, 50});
    picture("Coin", price, "Coin", {-70, 0}, {40, 40});
    label(price, "Amount", mathf::formatN0(wheel.price), {30, 0}, {150, 46}, 30, kInk);

    // The reward panel over the wheel.
    GameObject* reward = rect("PanelReward", root, {}, {});
    reward->rectTransform()->stretchToParent();
    overlaps(reward);
    image(reward, nullptr, Color::hex(0x10161e).withAlpha(0.45f), true);
    GameObject* frame = rect("Frame", reward, {}, {540, 380});
    image(frame, "Panel", Color::white(), true);
    GameObject* header = overhangs(picture("Header", frame, "Panel_Header", {0, 184}, {420, 62}));
    textLabel(header, "Title", "SpinReward", {0, 2}, {400, 56}, 30);
    // Grows the frame from nothing to full size. The OutBack easing runs a little past the end
    // size before settling; z stays at 1 throughout.
    auto* pop = frame->addComponent<TweenScale>();
    pop->from = {0, 0, 1};
    pop->to = {1, 1, 1};
    pop->duration = 0.35f;
    pop->easing = EaseType::OutBack;
    spin->RewardFrame = frame;
    // One view per slot, stacked in the same place and hidden. Slots with equal prizes still get
    // their own view, which keeps the index in step with the wheel.
    for (size_t i = 0; i < n; ++i) {
        GameObject* view = overlaps(rect("Reward" + std::to_string(i), frame, {0, 30}, {400, 200}));
        picture("Icon", view, spriteOf(wheel.slots[i].type), {0, 30}, {120, 120});
        label(view, "Amount", amountText(wheel.slots[i]), {0, -70}, {380, 50}, 36, kInk)->shrinkToFit = true;
        view->setActive(false);
        spin->ItemPanelTrathuong.push_back(view);
    }
    Button* ok = button(frame, "BtnSpinOK", "Button_Green", {0, -130}, {240, 76});
    textLabel(ok->gameObject(), "Label", "CommonCollect", {0, 3}, {216, 64}, 28);
    ok->onClick.add(spinAction([](LuckySpin& s) { s.ClosePanelItem(); }));
    reward->setActive(false);
    spin->PanelReward = reward;
    (void)mc;
}

} // namespace game::content
