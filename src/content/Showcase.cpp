/*
 * Builds a demonstration screen in code: a painted background, a panel of controls, a panel of
 * moving visuals, a shop, a daily bonus panel and a popup. buildShowcase makes the canvas, wallet
 * and popup before the panels, because the panels' callbacks take copies of them. After that,
 * control runs through callbacks: shop cards spend from the shared wallet and report in the popup,
 * and drags on the range change the arc that ShowcaseDriver redraws each frame. Callbacks hold
 * Refs and test them before use, since a widget may be gone when they run.
 */
#include "content/Showcase.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "content/SceneKit.h"

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/RectTransform.h"
#include "platform/math/Mathf.h"
#include "platform/render/Canvas.h"
#include "platform/render/Image.h"
#include "platform/render/LineRenderer.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/Text.h"
#include "platform/time/Time.h"
#include "platform/ui/BackKey.h"
#include "platform/ui/Button.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/LayoutCheck.h"
#include "platform/ui/LayoutGroup.h"
#include "platform/ui/PointerTrigger.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Toggle.h"
#include "platform/ui/UiTween.h"

namespace game::content {

namespace {

using namespace kit;

// ---------------------------------------------------------------- building blocks

GameObject* panel(GameObject* parent, const std::string& name, const char* title, Vec2 pos, Vec2 size,
                  const char* sprite = "Panel") {
    // The header's centre is 6 units below the top edge. On a panel 540 high the edge is at 270
    // and the 62 unit header runs from 233 to 295, so 25 units stick out. A null sprite gives a
    // panel with no back, which then catches no presses.
    GameObject* p = rect(name, parent, pos, size);
    if (sprite) image(p, sprite, Color::white(), true); // panels swallow stray presses
    GameObject* header = picture("Header", p, "Panel_Header", {0, size.y * 0.5f - 6}, {size.x - 90, 62});
    overhangs(header); // the title tab sits over the panel's top edge
    label(header, "Title", title, {0, 2}, {size.x - 100, 56}, 30);
    return p;
}

// A fill that runs along a pill-shaped bar.
Image* bar(GameObject* parent, const std::string& name, const char* back, const char* fill, Vec2 pos, Vec2 size, float amount) {
    // The fill is 3 units smaller on each side so the back shows as a rim. The fill's image is
    // returned, not the bar, because changing its fillAmount is how a caller moves the bar.
    GameObject* b = picture(name, parent, back, pos, size);
    GameObject* f = picture("Fill", b, fill, {}, {size.x - 6, size.y - 6});
    auto* img = f->getComponent<Image>();
    img->type = ImageType::Filled;
    img->fillMethod = FillMethod::Horizontal;
    img->fillAmount = amount;
    return img;
}

// ---------------------------------------------------------------- behaviour of the screen

// A popup that pops and fades in, and plays the same tweens backwards to close.
struct Popup {
    // Callbacks copy this struct freely: the copies are Refs to the same two objects, so any of
    // them opens or closes the one popup.
    Ref<GameObject> root;
    Ref<Text> message;
};
void closePopup(const Popup& p);
// Declared ahead because the gift button in buildTopBar calls it before its definition.
void showDaily(GameObject* panel, bool show);

// Keeps the showcase alive: bars that breathe, a cooldown that sweeps, an arrow that flies
// along its guide into the target with a trail and a burst of sparks.
class ShowcaseDriver : public Component {
    GAME_COMPONENT(ShowcaseDriver)
public:
    // buildVisuals fills these in. update tests each one, so a bar left unset just stays still;
    // without the arrow, though, the whole flight is skipped, trail and sparks included.
    Ref<Image> health, cooldown;
    Ref<Text> healthText;
    Ref<GameObject> arrow;
    Ref<TrailRenderer> trail;
    Ref<ParticleSystem> hitSparks;
    Ref<TweenScale> targetPop;
    // Both points are in the space of the "Range" object. buildVisuals places the arrow, target
    // and sparks from them, so moving an end here moves those too.
    Vec2 from{-150, -205}, to{140, -160};
    // Flight and pause are in seconds and make a cycle of 1.7. The height is how far the arc rises
    // above the straight line at its middle, and aiming changes it.
    float flightTime = 1.1f, pause = 0.6f, height = 150;

    Vec2 flightPoint(float u) const {
        Vec2 p = Vec2::lerp(from, to, u);
        // 4u(1 - u) is 0 at both ends and 1 halfway, so the arc meets `from` and `to` exactly
        // whatever the height. With the starting values, u = 0.5 gives (-5, -182.5) on the line,
        // lifted by 150 to (-5, -32.5).
        p.y += height * 4 * u * (1 - u);
        return p;
    }

    void update() override {
        float t = static_cast<float>(Time::time());
        if (Image* h = health.get()) {
            // The sine keeps the fill between 0.25 and 0.95, inside the 0 to 1 an image can show,
            // and the text is made from the same value so the two agree.
            h->fillAmount = 0.6f + 0.35f * std::sin(t * 0.9f);
            if (Text* ht = healthText.get()) ht->text = std::to_string(static_cast<int>(std::lround(h->fillAmount * 100))) + " / 100";
        }
        // Falls from 1 to 0 over 2.5 seconds and jumps back: at t = 1 it is 0.6.
        if (Image* c = cooldown.get()) c->fillAmount = 1 - std::fmod(t / 2.5f, 1.f);

        // The guide follows the aim; the dots sit on the path the next arrow takes.
        for (size_t i = 0; i < dots.size(); ++i)
            if (GameObject* d = dots[i].get()) d->rectTransform()->setAnchoredPosition(flightPoint((i + 1) / (dots.size() + 1.f)));
        elapsed_ += Time::deltaTime();
        float cycle = flightTime + pause;
        // The place within the current cycle: 2.0 seconds in, the second flight has been going for
        // 0.3.
        float local = std::fmod(elapsed_, cycle);
        bool flying = local < flightTime;
        GameObject* a = arrow.get();
        if (!a) return;
        // True only on the first frame of a flight. The old points go before the arrow jumps back
        // to the bow, or the trail could join the target to the start.
        if (flying && !wasFlying_)
            if (TrailRenderer* tr = trail.get()) tr->clear();
        // True only on the frame a flight ends. Testing just for the pause would fire the burst
        // again on every frame of it.
        if (!flying && wasFlying_) {
            if (ParticleSystem* ps = hitSparks.get()) ps->emit(28);
            if (TweenScale* pop = targetPop.get()) pop->restart();
        }
        // Must come after both tests above, which compare this frame with the one before.
        wasFlying_ = flying;
        // During the pause u stays at 1, which keeps the arrow stuck in the target until the next
        // flight.
        float u = flying ? local / flightTime : 1.f;
        // The heading is the line between two points of the arc just behind and just ahead. At the
        // ends one of them is clamped to the arrow's own place, so u = 1 measures from 0.98 to 1
        // and still has a direction.
        Vec2 p = flightPoint(u), ahead = flightPoint(std::min(1.f, u + 0.02f)) - flightPoint(std::max(0.f, u - 0.02f));
        a->rectTransform()->setAnchoredPosition(p);
        a->transform()->setLocalEulerZ(std::atan2(ahead.y, ahead.x) * mathf::Rad2Deg);
        if (TrailRenderer* tr = trail.get()) tr->emitting = flying;
    }

    // Aiming on the range: dragging up or down lifts or flattens the arc; letting go shoots.
    void aimFrom(float dragY) { height = std::clamp(heightAtPress_ + dragY, 40.f, 190.f); }
    // Stores the height that aimFrom adds the drag to. The drag is the whole distance since the
    // press, so adding it to the live height would pile it up with each event. Pressed at 150, a
    // drag of -60 gives 90, and one of +100 stops at the limit of 190.
    void pressAim() { heightAtPress_ = height; }
    // The next update then starts counting from the bow again, whether the arrow was in flight or
    // resting in the target.
    void shoot() { elapsed_ = 0; }
    // Filled by buildVisuals. update spreads them evenly by their number, so adding or removing
    // dots needs no change there.
    std::vector<Ref<GameObject>> dots;

private:
    float elapsed_ = 0, heightAtPress_ = 150;
    bool wasFlying_ = false;
};

// Sets the text before the root is shown, so the old message doesn't appear. Playing every tween
// below the root runs the fade and the box's pop together.
void openPopup(const Popup& p, const std::string& text) {
    GameObject* root = p.root.get();
    if (!root) return;
    if (Text* m = p.message.get()) m->text = text;
    root->setActive(true);
    for (auto* t : root->getComponentsInChildren<UiTween>()) t->playForward();
}

// Only starts the way back. The popup stays active until its fade has ended, and the handler set
// in buildPopup then hides it.
void closePopup(const Popup& p) {
    if (GameObject* root = p.root.get())
        for (auto* t : root->getComponentsInChildren<UiTween>()) t->playReverse();
}

Popup buildPopup(GameObject* canvas) {
    GameObject* root = rect("Popup", canvas, {}, {});
    root->rectTransform()->stretchToParent();
    image(root, nullptr, Color::black().withAlpha(0.55f), true); // dims and blocks the screen below
    auto* fade = root->addComponent<TweenAlpha>();
    fade->from = 0;
    fade->to = 1;
    fade->duration = 0.2f;
    fade->easing = EaseType::Linear;

    GameObject* box = panel(root, "Box", "NOTICE", {0, 10}, {500, 330});
    auto* pop = box->addComponent<TweenScale>();
    pop->from = {0.6f, 0.6f, 1};
    pop->to = {1, 1, 1};
    pop->duration = 0.3f;
    pop->easing = EaseType::OutBack;
    picture("Star", box, "Icon_Star", {0, 64}, {56, 56});
    // Room for two lines: most messages wrap.
    Text* msg = label(box, "Message", "", {0, -14}, {440, 84}, 30, kInk);
    Button* ok = button(box, "Ok", "Button_Green", {0, -100}, {200, 72}, "OK", 32);

    // Made before the handlers because each of them takes a copy.
    Popup p{root, msg};
    ok->onClick.add([p] { closePopup(p); });
    // While it shows, the back key closes it (it is inactive, so off the route, once faded out).
    root->addComponent<BackHandler>()->onBack.add([p] { closePopup(p); });
    // Gone once it has faded out, so it costs nothing while closed.
    Ref<GameObject> rootRef = root;
    Ref<TweenAlpha> fadeRef = fade;
    // The fade also finishes after opening, so the direction has to be tested, or the popup would
    // vanish as soon as it was fully shown. Closing is timed by this 0.2 second fade, not by the
    // 0.3 second pop of the box.
    fade->onFinished.add([rootRef, fadeRef] {
        if (fadeRef && !fadeRef->forward() && rootRef) rootRef->setActive(false);
    });
    // Starts hidden, so nothing blocks the screen until openPopup turns it on.
    root->setActive(false);
    return p;
}

// ---------------------------------------------------------------- the screen's parts

void buildBackground(GameObject* root) {
    // A painted picture, not a layout: its pieces overlap and run off the edges by design.
    GameObject* canvas = rect("Background", root, {}, {});
    canvas->rectTransform()->stretchToParent();
    canvas->addComponent<LayoutIntent>()->freeform = true;
    GameObject* sky = rect("Sky", canvas, {}, {});
    sky->rectTransform()->stretchToParent();
    image(sky, "Bg_Sky");
    picture("Sun", canvas, "Bg_Sun", {500, 250}, {150, 150});
    struct Cloud {
        Vec2 pos, size;
        float drift, seconds;
    };
    // Drift is the distance to the far end, and its sign gives the direction. The first cloud goes
    // from x = -420 to -300 in 9 seconds and back, while the second goes left. The differing times
    // keep them from moving in step.
    for (Cloud c : {Cloud{{-420, 250}, {220, 100}, 120, 9}, Cloud{{160, 290}, {180, 80}, -90, 11},
                    Cloud{{-80, 200}, {140, 64}, 70, 7}}) {
        GameObject* cl = picture("Cloud", canvas, "Bg_Cloud", c.pos, c.size, Color::white().withAlpha(0.95f));
        auto* drift = cl->addComponent<TweenPosition>();
        drift->from = c.pos;
        drift->to = c.pos + Vec2{c.drift, 0};
        drift->duration = c.seconds;
        drift->easing = EaseType::InOutSine;
        drift->style = TweenStyle::PingPong;
        drift->ignoreTimeScale = false;
        drift->playOnStart = true;
    }
    // Each band starts below the top of the one nearer the viewer, so no gap shows between them:
    // mountains 150 to 410, far hills 110 to 310, near hills 80 to 240, and ground 0 to 130.
    bottomBand(canvas, "Mountains", "Bg_Mountains", 150, 260);
    bottomBand(canvas, "HillsFar", "Bg_Hills_Far", 110, 200);
    bottomBand(canvas, "HillsNear", "Bg_Hills_Near", 80, 160);
    GameObject* trees = rect("Trees", canvas, {}, {});
    trees->rectTransform()->stretchToParent();
    for (float x : {-600.f, -250.f, 250.f, 590.f}) picture("Tree", trees, "Bg_Tree", {x, -170}, {110, 170});
    bottomBand(canvas, "Ground", "Bg_Ground", 0, 130);
    for (float x : {-520.f, -60.f, 380.f}) picture("Bush", trees, "Bg_Bush", {x, -250}, {120, 60});
    picture("Rock", trees, "Bg_Rock", {120, -265}, {80, 46});
}

// The coins the shop cards spend, with the counter that shows them.
// The coins and rubies the shop cards trade, with the counters that show them.
class ShowcaseWallet : public Component {
    GAME_COMPONENT(ShowcaseWallet)
public:
    // The counters in the top bar are first written from these numbers, so the starting amounts
    // are changed here alone.
    int coins = 1250, rubies = 36;
    Ref<Text> label, rubyLabel;
    // Pays `price` in one currency and adds what was bought; false (and nothing changes) when
    // the price cannot be paid.
    bool buy(int price, bool inRubies, int coinsGiven, int rubiesGiven) {
        // A reference, so the payment below changes the real purse. The test comes before any
        // change, and a price equal to the purse can be paid.
        int& purse = inRubies ? rubies : coins;
        if (price > purse) return false;
        purse -= price;
        // Gains are added after the payment and may go to the other purse: 500 coins for 5 rubies
        // turn 1250 and 36 into 1750 and 31. Both labels are then rewritten, as either amount may
        // have changed.
        coins += coinsGiven;
        rubies += rubiesGiven;
        if (label) label->text = mathf::formatN0(coins);
        if (rubyLabel) rubyLabel->text = mathf::formatN0(rubies);
        return true;
    }
};

// Nine tints, taken in turn by buildShop with i % 9; that number has to follow the length of this
// list.
const Color kHeroTints[] = {Color::hex(0xffd0a0), Color::hex(0xa0e8ff), Color::hex(0xffa0c8), Color::hex(0xc0ffa0),
                            Color::hex(0xffe680), Color::hex(0xd0b0ff), Color::hex(0xff9f80), Color::hex(0x90ffe0),
                            Color::hex(0xf0f0f0)};

void buildTopBar(GameObject* canvas, ShowcaseWallet* wallet, const Popup& popup, GameObject* daily) {
    // The counters stay clear of the title ribbon, their icons inside their pills.
    GameObject* coinPill = picture("CoinCounter", canvas, "Panel_Dark", {-530, 318}, {200, 54});
    picture("Coin", coinPill, "Coin", {-73, 0}, {48, 48});
    // The wallet keeps this label, and the ruby one below, so that buy can refresh them without
    // knowing about the top bar.
    wallet->label = label(coinPill, "Amount", mathf::formatN0(wallet->coins), {20, 0}, {136, 50}, 28, Color::hex(0xffe36a));
    GameObject* rubyPill = picture("RubyCounter", canvas, "Panel_Dark", {-327, 318}, {166, 54});
    picture("Ruby", rubyPill, "Ruby", {-60, 0}, {44, 44});
    wallet->rubyLabel = label(rubyPill, "Amount", mathf::formatN0(wallet->rubies), {16, 0}, {104, 50}, 28, Color::hex(0xff9ad0));

    GameObject* ribbon = picture("Title", canvas, "Ribbon", {0, 312}, {440, 86});
    label(ribbon, "Text", "WIDGET SHOWCASE", {0, 6}, {380, 60}, 30);
    auto* pop = ribbon->addComponent<TweenScale>();
    pop->from = {0.85f, 0.85f, 1};
    pop->to = {1, 1, 1};
    pop->duration = 0.45f;
    pop->easing = EaseType::OutElastic;
    pop->playOnStart = true;

    Button* gift = iconButton(canvas, "GiftButton", "ButtonRound_Orange", "Icon_Gift", {470, 316}, 70);
    Ref<GameObject> dailyRef = daily;
    // A tap while the panel is sliding turns it round. At rest the factor tells where it is: 0 is
    // parked, so the tap shows it, and 1 is in view, so the tap hides it.
    gift->onClick.add([dailyRef] {
        if (auto* slide = dailyRef ? dailyRef->getComponent<TweenPosition>() : nullptr) 
            showDaily(dailyRef.get(), slide->isPlaying() ? !slide->forward() : slide->factor() < 0.5f);
    });
    Button* settings = iconButton(canvas, "SettingsButton", "ButtonRound_Blue", "Icon_Settings", {570, 316}, 70);
    settings->onClick.add([popup] { openPopup(popup, "Settings live in the left panel."); });
}

void buildControls(GameObject* canvas, const Popup& popup) {
    GameObject* p = panel(canvas, "Controls", "CONTROLS", {-430, -40}, {390, 540});

    Button* play = button(p, "PlayButton", "Button_Green", {0, 170}, {250, 86}, "PLAY", 38);
    Text* taps = label(p, "TapCount", "Taps: <color=#2f86e0>0</color>", {0, 102}, {300, 36}, 26, kInk);
    Ref<Text> tapsRef = taps;
    // The count sits behind a shared pointer because the lambda can't change what it captured by
    // value, and copies of the callback have to go on counting the same number.
    play->onClick.add([tapsRef, count = std::make_shared<int>(0)] {
        ++*count;
        if (tapsRef) tapsRef->text = "Taps: <color=#2f86e0>" + std::to_string(*count) + "</color>";
    });

    // No text is passed, so button makes no centred label and the one below can sit to the right
    // of the lock.
    Button* locked = button(p, "LockedButton", "Button_Grey", {0, 44}, {250, 70});
    picture("Lock", locked->gameObject(), "Lock", {-82, 2}, {40, 40});
    label(locked->gameObject(), "Label", "LOCKED", {22, 3}, {160, 60}, 28);
    locked->interactable = false;

    // Slider with its value shown beside it.
    label(p, "PowerLabel", "Power", {-95, -12}, {160, 34}, 26, kInk, true, TextAlign::Left);
    Text* powerValue = label(p, "PowerValue", "40%", {115, -12}, {120, 34}, 26, Color::hex(0x2f86e0), true, TextAlign::Right);
    GameObject* track = picture("PowerSlider", p, "Slider_Back", {0, -58}, {300, 26});
    // Pictures ignore the pointer by default; without this a press on the bare track wouldn't
    // reach the slider.
    track->getComponent<Image>()->raycastTarget = true;
    auto* slider = track->addComponent<Slider>();
    slider->transition = Transition::None; // the knob carries the feedback
    // Once the anchors are stretched, the size is relative to the track: -6 leaves 3 units free on
    // each side.
    GameObject* fillArea = rect("FillArea", track, {}, {-6, -6});
    fillArea->rectTransform()->setAnchors({0, 0}, {1, 1});
    GameObject* fill = rect("Fill", fillArea, {}, {});
    fill->rectTransform()->stretchToParent();
    image(fill, "Slider_Fill");
    // The track is 300 wide and this area 280, so the knob's centre stops 10 units before each
    // end. The 48 unit knob then sticks out by 14 instead of half its width.
    GameObject* slide = rect("HandleArea", track, {}, {-20, 0});
    overlaps(slide); // the knob rides over the fill
    slide->rectTransform()->setAnchors({0, 0}, {1, 1});
    GameObject* knob = rect("Knob", slide, {}, {48, 48});
    overhangs(knob); // larger than the track it runs on
    image(knob, "Slider_Knob", Color::white(), true);
    slider->fillRect = fill->rectTransform();
    slider->handleRect = knob->rectTransform();
    slider->wholeNumbers = true;
    slider->minValue = 0;
    slider->maxValue = 100;
    // Set after the limits, so that 40 is placed within 0 to 100. No callback is needed because
    // the label above was created with "40%".
    slider->setValueWithoutNotify(40);
    Ref<Text> valueRef = powerValue;
    // The slider gives whole numbers, so the cast loses nothing.
    slider->onValueChanged.add([valueRef](float v) {
        if (valueRef) valueRef->text = std::to_string(static_cast<int>(v)) + "%";
    });

    // Sliding switch: the knob slides over with a tween played forwards or backwards.
    label(p, "MusicLabel", "Music", {-95, -122}, {160, 34}, 26, kInk, true, TextAlign::Left);
    GameObject* sw = picture("MusicSwitch", p, "Toggle_Back", {110, -122}, {96, 48});
    sw->getComponent<Image>()->raycastTarget = true;
    auto* musicToggle = sw->addComponent<Toggle>();
    musicToggle->transition = Transition::None;
    GameObject* swKnob = picture("Knob", sw, "Toggle_Knob", {-24, 0}, {42, 42});
    auto* knobSlide = swKnob->addComponent<TweenPosition>();
    // At 24 from the centre the 42 unit knob ends at 45, which leaves 3 units to the edge of the
    // 96 unit switch. The knob is created at `from`, the off position.
    knobSlide->from = {-24, 0};
    knobSlide->to = {24, 0};
    knobSlide->duration = 0.15f;
    Ref<TweenPosition> knobRef = knobSlide;
    Ref<Image> swBack = sw->getComponent<Image>();
    // One tween serves both ways: true plays it towards `to`, false back to `from`. The colour
    // changes at once and doesn't wait for the knob.
    musicToggle->onValueChanged.add([knobRef, swBack](bool on) {
        if (knobRef) knobRef->play(on);
        if (swBack) swBack->color = on ? Color::hex(0x7ee05a) : Color::white();
    });

    label(p, "HandLabel", "Left hand", {-75, -176}, {200, 34}, 26, kInk, true, TextAlign::Left);
    GameObject* box = picture("LeftHandCheck", p, "Checkbox", {110, -176}, {48, 48});
    box->getComponent<Image>()->raycastTarget = true;
    auto* check = box->addComponent<Toggle>();
    check->checkmark = picture("Checkmark", box, "Checkmark", {1, 2}, {44, 44});
    check->setIsOn(true, false);

    // A row of round buttons laid out by a horizontal layout group.
    GameObject* row = rect("IconRow", p, {0, -234}, {320, 62});
    // The buttons pass an empty position because the layout places them: three of 62 with gaps of
    // 22 need 230 of the row's 320 units.
    auto* h = row->addComponent<HorizontalLayout>();
    h->spacing = 22;
    h->childAlignment = TextAnchor::MiddleCenter;
    Button* sound = iconButton(row, "Sound", "ButtonRound_Blue", "Icon_Sound", {}, 62);
    // Relies on iconButton naming its picture "Icon"; the result of find is used without a check,
    // so a new name there must be followed here.
    Ref<Image> soundIcon = sound->gameObject()->find("Icon")->getComponent<Image>();
    // The picture itself is the state: each press compares the current sprite and swaps it for the
    // other, with no separate flag to fall out of step.
    sound->onClick.add([soundIcon] {
        if (soundIcon) soundIcon->sprite = soundIcon->sprite == SpriteHandle("Icon_Sound") ? "Icon_SoundOff" : "Icon_Sound";
    });
    Button* trophy = iconButton(row, "Trophy", "ButtonRound_Purple", "Icon_Trophy", {}, 62);
    trophy->onClick.add([popup] { openPopup(popup, "Achievements coming soon!"); });
    Button* info = iconButton(row, "Info", "ButtonRound_Green", "Icon_Info", {}, 62);
    info->onClick.add([popup] { openPopup(popup, "Drag, scroll and tap away."); });
}

ShowcaseDriver* buildVisuals(GameObject* canvas) {
    GameObject* p = panel(canvas, "Visuals", "VISUALS", {0, -40}, {400, 540}, "Panel_Dark");
    p->getComponent<Image>()->color = Color::white().withAlpha(0.6f);
    // The driver sits on the panel, and the parts below hand themselves to it as they are built.
    // They can be created in any order, except that anything placed by the flight's points needs
    // the driver first.
    auto* driver = p->addComponent<ShowcaseDriver>();

    label(p, "Headshot", "<color=#ffd24a>HEADSHOT!</color> <color=#ff7a6a>x2</color>", {0, 188}, {380, 56}, 42);

    GameObject* hp = rect("Health", p, {0, 132}, {360, 40});
    picture("Heart", hp, "Heart", {-160, 0}, {40, 40});
    // The 0.8 here and the "80 / 100" below last only until the driver's first update.
    driver->health = bar(hp, "Bar", "HealthBar_Back", "HealthBar_Fill", {20, 0}, {300, 24}, 0.8f);
    driver->healthText = label(hp, "Value", "80 / 100", {20, 0}, {300, 30}, 20);

    GameObject* lvl = rect("Level", p, {0, 84}, {360, 40});
    picture("Star", lvl, "Icon_Star", {-160, 0}, {40, 40});
    bar(lvl, "Bar", "ProgressBar_Back", "ProgressBar_Fill", {20, 0}, {300, 28}, 0.45f);
    label(lvl, "Value", "Level 7", {20, 0}, {300, 30}, 20);

    // A skill icon with its cooldown sweeping over it, a sparkling chest and a spinning coin.
    GameObject* skill = picture("Skill", p, "Circle", {-120, 10}, {84, 84}, Color::hex(0x2f86e0));
    picture("Icon", skill, "Shield", {0, 0}, {58, 58});
    GameObject* cd = picture("Cooldown", skill, "Circle", {}, {84, 84}, Color::black().withAlpha(0.55f));
    auto* cdImg = cd->getComponent<Image>();
    // Filled from the top round the circle, so the driver's falling fillAmount uncovers the icon
    // like the hand of a clock.
    cdImg->type = ImageType::Filled;
    cdImg->fillMethod = FillMethod::Radial360;
    cdImg->fillOrigin = FillOrigin::RadialTop;
    driver->cooldown = cdImg;

    GameObject* chest = picture("Chest", p, "Chest", {0, 10}, {90, 80});
    GameObject* glitter = rect("Glitter", chest, {0, 10}, {10, 10});
    auto* gl = glitter->addComponent<ParticleSystem>();
    gl->sprite = "Spark";
    gl->emissionRate = 14;
    gl->startLifetime = {0.6f, 1.0f};
    gl->startSpeed = {40, 90};
    gl->startSize = {10, 20};
    gl->coneAngle = 140;
    gl->shapeRadius = 30;
    gl->startColor = Color::hex(0xfff3a0);
    gl->startColor2 = Color::hex(0xffd24a);
    gl->sizeOverLifetime = Curve::linear(0, 1, 1, 0);
    gl->colorOverLifetime = Gradient(Color::white(), Color::white().withAlpha(0));

    GameObject* coin = picture("Coin", p, "Coin", {120, 10}, {64, 64});
    auto* spin = coin->addComponent<TweenScale>();
    spin->from = {1, 1, 1};
    // A width going through 0 to -1 and back looks like a flat coin turning round.
    spin->to = {-1, 1, 1};
    spin->duration = 0.7f;
    spin->easing = EaseType::InOutSine;
    spin->style = TweenStyle::PingPong;
    spin->playOnStart = true;

    // The little range: an archer, its dotted guide, a line marking the ground, the arrow in
    // flight with its trail, and the target that bursts into sparks when hit.
    GameObject* range = rect("Range", p, {0, 0}, {400, 540});
    range->addComponent<LayoutIntent>()->freeform = true; // a little scene, drawn freely
    GameObject* groundLine = rect("GroundLine", range, {}, {10, 10});
    auto* gline = groundLine->addComponent<LineRenderer>();
    gline->points = {{-185, -245}, {185, -245}};
    gline->width = 5;
    gline->color = Color::hex(0xfff8e8, 160);
    // Eleven dots at u = 1/12 to 11/12, leaving the two ends to the bow and the target. The driver
    // uses the same spacing, so the dots don't shift on its first update. They fade along the way,
    // from an alpha of about 0.81 to 0.39.
    for (int i = 1; i < 12; ++i) {
        float u = i / 12.f;
        Vec2 q = driver->flightPoint(u);
        driver->dots.emplace_back(picture("Dot", range, "Dot", q, {10, 10}, Color::white().withAlpha(0.85f - u * 0.5f)));
    }
    // An invisible input surface over the range: press, drag and release aim and shoot.
    GameObject* surface = rect("AimSurface", range, {0, -165}, {380, 200});
    surface->addComponent<RaycastArea>();
    auto* aimTrigger = surface->addComponent<PointerTrigger>();
    Ref<ShowcaseDriver> d = driver;
    aimTrigger->pressed.add([d](const PointerEventData&) {
        if (d) d->pressAim();
    });
    // Passes the distance from the press, not from the last event, which is what aimFrom expects.
    aimTrigger->dragged.add([d](const PointerEventData& e) {
        if (d) d->aimFrom(e.position.y - e.pressPosition.y);
    });
    aimTrigger->released.add([d](const PointerEventData&) {
        if (d) d->shoot();
    });
    GameObject* aimLine = rect("AimLine", range, {}, {10, 10});
    auto* aim = aimLine->addComponent<LineRenderer>();
    // The middle point is the flight's starting point, (-150, -205), written out as numbers; if
    // `from` moves, this has to move with it.
    aim->points = {{-176, -192}, {-150, -205}, {-176, -218}}; // the drawn bow string
    aim->width = 3;
    aim->color = kCream;

    GameObject* archer = rect("Archer", range, {-170, -205}, {10, 10});
    picture("Head", archer, "Head", {0, 44}, {30, 30});
    GameObject* body = picture("Body", archer, "Limb", {0, 10}, {9, 46});
    (void)body;
    // The angle also gives the side: 20 puts a leg at x = 6 and -20 at x = -6, each turned its own
    // way.
    for (float a : {20.f, -20.f}) {
        GameObject* leg = picture("Leg", archer, "Limb", {a * 0.3f, -24}, {9, 40});
        leg->transform()->setLocalEulerZ(a);
    }
    GameObject* arm = picture("Arm", archer, "Limb", {12, 20}, {8, 34});
    arm->transform()->setLocalEulerZ(-75);
    GameObject* bow = picture("Bow", archer, "Bow", {26, 14}, {26, 64});
    (void)bow;

    // The centre is 18 units beyond the end of the flight, so the arrow stops left of the middle.
    GameObject* target = picture("Target", range, "Target", driver->to + Vec2{18, 0}, {70, 90});
    auto* pop = target->addComponent<TweenScale>();
    // Starts large and settles to normal size, so the driver's restart at each hit reads as a
    // bump.
    pop->from = {1.25f, 1.25f, 1};
    pop->to = {1, 1, 1};
    pop->duration = 0.35f;
    pop->easing = EaseType::OutBack;
    driver->targetPop = pop;

    GameObject* arrow = picture("Arrow", range, "Arrow", driver->from, {64, 14});
    auto* trail = arrow->addComponent<TrailRenderer>();
    trail->time = 0.35f;
    trail->width = 8;
    trail->colorGradient = Gradient(Color::hex(0xfff3a0, 220), Color::hex(0xff8a3a, 0));
    driver->arrow = arrow;
    driver->trail = trail;

    GameObject* sparks = rect("HitSparks", range, driver->to, {10, 10});
    auto* ps = sparks->addComponent<ParticleSystem>();
    ps->sprite = "Spark";
    // No looping and no steady rate: the only sparks are those the driver emits when an arrow
    // lands. play is called below, after the setup, as it doesn't start by itself.
    ps->loop = false;
    ps->playOnAwake = false;
    ps->emissionRate = 0;
    ps->startLifetime = {0.35f, 0.7f};
    ps->startSpeed = {120, 260};
    ps->startSize = {12, 22};
    ps->coneAngle = 360;
    ps->gravity = 300;
    ps->startColor = Color::hex(0xffe36a);
    ps->startColor2 = Color::hex(0xff7a3a);
    ps->sizeOverLifetime = Curve::linear(0, 1, 1, 0.2f);
    ps->colorOverLifetime = Gradient(Color::white(), Color::white().withAlpha(0));
    ps->play();
    driver->hitSparks = ps;
    return driver;
}

// The shop lists fill this by position, so the order of the fields matters. {"Coins", "Coin", 5,
// true, 500} costs 5 rubies and gives 500 coins; {"Rubies", "Ruby", 200, false, 0, 10} costs 200
// coins and gives 10 rubies. Items that leave the last fields out cost coins and add to neither
// purse.
struct ShopItem {
    const char* name;
    const char* sprite;
    int price;
    bool inRubies = false; // coins are bought with rubies, everything else with coins
    int coinsGiven = 0, rubiesGiven = 0;
};

void buildShop(GameObject* canvas, ShowcaseWallet* wallet, const Popup& popup) {
    GameObject* p = panel(canvas, "Shop", "SHOP", {430, -40}, {390, 540});

    // Two tabs in a toggle group; each shows its own scroll list.
    GameObject* tabs = rect("Tabs", p, {0, 188}, {330, 58});
    auto* group = tabs->addComponent<ToggleGroup>();
    GameObject* view = picture("List", p, "Panel_Inner", {0, -48}, {350, 410});
    view->getComponent<Image>()->raycastTarget = true; // drags between the cards still scroll
    view->addComponent<RectMask>()->padding = {4, 4};
    auto* sv = view->addComponent<ScrollView>();
    sv->vertical = true;
    sv->horizontal = false;

    // Captures by reference, which holds because it is called only inside this function. The card
    // callbacks outlive it and therefore capture by value.
    auto makeContent = [&](const std::string& name, const std::vector<ShopItem>& items, bool heroes) {
        GameObject* content = GameObject::createRect(name, view);
        auto* rt = content->rectTransform();
        // Hung from the top edge with the pivot there too, so a list that gets taller grows
        // downwards and its first row stays in place.
        rt->setAnchors({0, 1}, {1, 1});
        rt->setPivot({0.5f, 1});
        rt->setSizeDelta({0, 100});
        auto* grid = content->addComponent<GridLayout>();
        grid->cellSize = {100, 124};
        grid->spacing = {10, 10};
        grid->padding = {10, 10, 10, 10};
        grid->constraint = GridConstraint::FixedColumnCount;
        grid->constraintCount = 3;
        grid->childAlignment = TextAnchor::UpperCenter;
        // The height follows the rows. Fifteen items make five rows, 5 * 124 + 4 * 10 + 20 = 680
        // units, more than the 410 of the view, so the list scrolls. Three columns need 340 of its
        // 350 units in width.
        grid->fitHeight = true;
        int i = 0;
        for (const ShopItem& it : items) {
            Button* card = button(content, it.name, heroes ? "Button_Purple" : "Button_Blue", {}, {100, 124});
            GameObject* cg = card->gameObject();
            picture("Icon", cg, it.sprite, {0, 18}, {62, 62}, heroes ? kHeroTints[i % 9] : Color::white());
            // The icon keeps its distance from a four-digit price.
            GameObject* price = rect("Price", cg, {0, -38}, {92, 30});
            picture(it.inRubies ? "Ruby" : "Coin", price, it.inRubies ? "Ruby" : "Coin", {-34, 0}, {22, 22});
            label(price, "Amount", std::to_string(it.price), {15, 0}, {62, 30}, 22, Color::white(), true, TextAlign::Left);
            std::string what = it.name;
            Ref<ShowcaseWallet> w = wallet;
            // The item must be copied: the list it comes from is a temporary that is gone once
            // makeContent has returned, long before a tap.
            card->onClick.add([w, what, it, popup] {
                if (!w) return;
                // buy both tests and pays, so it runs once and its result picks the message. Items
                // that give coins are announced by the amount, the rest by name.
                if (!w->buy(it.price, it.inRubies, it.coinsGiven, it.rubiesGiven))
                    openPopup(popup, std::string("Not enough ") + (it.inRubies ? "rubies" : "coins") + " for " + what + ".");
                else if (it.coinsGiven > 0)
                    openPopup(popup, "<color=#2f86e0>+" + mathf::formatN0(it.coinsGiven) + "</color> coins!");
                else
                    openPopup(popup, "<color=#2f86e0>" + what + "</color> bought!");
            });
            ++i;
        }
        return content;
    };
    GameObject* itemsList = makeContent("Items",
                                        {{"Coins", "Coin", 5, true, 500}, {"Rubies", "Ruby", 200, false, 0, 10},   {"Chest", "Chest", 300},
                                         {"Heart", "Heart", 80}, {"Shield", "Shield", 120}, {"Freeze", "Ice", 150},
                                         {"Bomb", "Bomb", 90},   {"Gift", "Gift", 250},     {"Arrows", "Arrow", 40},
                                         {"Bow", "Bow", 400},    {"Trophy", "Trophy", 900}, {"Star", "Star", 60},
                                         {"Crate", "Crate", 70}, {"Spin", "Wheel", 100},    {"Target", "Target", 30}},
                                        false);
    GameObject* heroList = makeContent("Heroes",
                                       {{"Robin", "Head_White", 500},  {"Ivy", "Head_White", 650},   {"Bolt", "Head_White", 800},
                                        {"Ash", "Head_White", 950},    {"Moss", "Head_White", 1100}, {"Flint", "Head_White", 1300},
                                        {"Wren", "Head_White", 1500},  {"Kite", "Head_White", 1800}, {"Sable", "Head_White", 2200}},
                                       true);
    // Both lists share one view, so just one may be active at a time, and the scroll view must
    // point to that one.
    heroList->setActive(false);
    sv->content = itemsList->rectTransform();

    struct Tab {
        const char* text;
        float x;
        GameObject* list;
    };
    for (Tab t : {Tab{"ITEMS", -82, itemsList}, Tab{"HEROES", 82, heroList}}) {
        GameObject* go = rect(std::string("Tab") + t.text, tabs, {t.x, 0}, {158, 56});
        image(go, "Button_Grey", Color::white(), true);
        auto* tg = go->addComponent<Toggle>();
        tg->onSprite = "Button_Orange";
        tg->offSprite = "Button_Grey";
        tg->group = group;
        label(go, "Label", t.text, {0, 3}, {150, 50}, 26);
        Ref<GameObject> list = t.list;
        Ref<ScrollView> svRef = sv;
        // Runs for the tab switched off as well as the one switched on. The first hides its list;
        // the second shows its own, gives it to the scroll view and resets the scroll, so a
        // position from the other list isn't carried over.
        tg->onValueChanged.add([list, svRef](bool on) {
            if (!list) return;
            list->setActive(on);
            if (on && svRef) {
                svRef->content = list->rectTransform();
                svRef->setVerticalNormalizedPosition(1);
            }
        });
        // The items list is already active and set as the content, so only the tab's own state has
        // to be brought into line.
        if (t.list == itemsList) tg->setIsOn(true, false);
    }
}

// Slides the daily panel in or out; while it is in, the back key slides it out.
void showDaily(GameObject* panel, bool show) {
    if (auto* slide = panel->getComponent<TweenPosition>()) slide->play(show);
    // Switched as the slide begins, not when it ends, so the back key stops belonging to the panel
    // the moment it starts to leave.
    if (auto* back = panel->getComponent<BackHandler>()) back->setEnabled(show);
}

GameObject* buildDailyPanel(GameObject* canvas) {
    // Parked beyond the right edge of even the widest phones; the gift button slides it in
    // over the shop and out again.
    const Vec2 parked{1400, -40};
    GameObject* p = panel(canvas, "DailyBonus", "DAILY BONUS", parked, {390, 540});
    overlaps(p);
    auto* slide = p->addComponent<TweenPosition>();
    slide->from = parked;
    // The shop panel's own position and size, so the daily panel covers it exactly.
    slide->to = {430, -40};
    slide->duration = 0.35f;
    slide->easing = EaseType::OutCubic;

    GameObject* days = rect("Days", p, {0, -10}, {350, 420});
    auto* grid = days->addComponent<GridLayout>();
    grid->cellSize = {100, 118};
    grid->spacing = {12, 12};
    grid->constraint = GridConstraint::FixedColumnCount;
    grid->constraintCount = 3;
    grid->childAlignment = TextAnchor::UpperCenter;
    for (int d = 1; d <= 7; ++d) {
        // Fixed sample days: 1 and 2 are claimed, 3 is today, and 4 to 7 are still to come.
        bool claimed = d <= 2, today = d == 3;
        GameObject* cell = rect("Day" + std::to_string(d), days, {}, {100, 118});
        image(cell, today ? "Button_Yellow" : claimed ? "Button_Grey" : "Button_Green", Color::white(), true);
        label(cell, "Day", "Day " + std::to_string(d), {0, 40}, {96, 30}, 22);
        // Day 7 is tested first and gives the chest; of the others, 3 and 6 divide by three and
        // show a ruby, the rest a coin. The amount follows the day, 400 on day 4, except for the
        // single chest.
        picture("Reward", cell, d == 7 ? "Chest" : d % 3 == 0 ? "Ruby" : "Coin", {0, -2}, {44, 44});
        label(cell, "Amount", d == 7 ? "x1" : std::to_string(d * 100), {0, -42}, {96, 26}, 20);
        if (claimed) overlaps(picture("Claimed", cell, "Icon_Check", {24, -10}, {36, 36})); // stamped over the reward
    }
    Button* close = button(p, "Close", "Button_Red", {0, -220}, {200, 66}, "CLOSE", 28);
    Ref<GameObject> self = p;
    close->onClick.add([self] {
        if (self) showDaily(self.get(), false);
    });
    auto* back = p->addComponent<BackHandler>();
    back->onBack.add([self] {
        if (self) showDaily(self.get(), false);
    });
    // The panel starts parked, so its handler must be off, or it would take the back key while out
    // of sight.
    back->setEnabled(false);
    return p;
}

} // namespace

void buildShowcase() {
    GameObject* canvasGo = GameObject::createRect("ShowcaseCanvas");
    canvasGo->addComponent<Canvas>();
    EventSystem::get();
    auto* wallet = canvasGo->addComponent<ShowcaseWallet>();

    buildBackground(canvasGo);
    GameObject* uiLayer = rect("UI", canvasGo, {}, {});
    uiLayer->rectTransform()->stretchToParent();
    // Created after the UI layer so that the popup inside it lies over every panel and can dim
    // them.
    GameObject* overlay = rect("Overlay", canvasGo, {}, {});
    overlay->rectTransform()->stretchToParent();
    Popup popup = buildPopup(overlay);

    buildControls(uiLayer, popup);
    buildVisuals(uiLayer);
    buildShop(uiLayer, wallet, popup);
    // Comes before the top bar, whose gift button needs the finished panel, and after the shop it
    // has to slide over.
    GameObject* daily = buildDailyPanel(uiLayer);
    buildTopBar(uiLayer, wallet, popup, daily);
    label(uiLayer, "Hint", "Tap the buttons  -  drag the slider  -  scroll the shop  -  drag the range to aim", {0, -338}, {1000, 36}, 22,
          Color::white(), false);
}

} // namespace game::content
