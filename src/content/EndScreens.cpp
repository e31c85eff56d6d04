// The end of a match: the continue offer with its countdown ring, the defeat and victory
// screens that count their figures up, the boss chest with its reveal and video offer, and the
// notice that pays it. Texts are screen texts and follow the menu's language.
#include "content/EndScreens.h"

#include <cmath>

#include "content/SceneKit.h"
#include "content/ScreenTextKit.h"
#include "match/BossChestNotice.h"
#include "match/ButtonLurchController.h"
#include "match/ContinueOffer.h"
#include "match/DefeatScreen.h"
#include "match/MatchController.h"
#include "match/MatchHud.h"
#include "match/RewardPopup.h"
#include "match/SelfRemovingEffect.h"
#include "match/VictoryScreen.h"
#include "menus/MainMenuController.h"
#include "platform/anim/Animation.h"
#include "platform/anim/AnimationClip.h"
#include "platform/anim/Animator.h"
#include "platform/anim/SkeletonAnimation.h"
#include "platform/core/GameObject.h"
#include "platform/core/RectTransform.h"
#include "platform/core/Scene.h"
#include "platform/core/Transform.h"
#include "platform/render/Image.h"
#include "platform/resources/Resources.h"
#include "platform/tween/Tween.h"
#include "platform/ui/Button.h"
#include "platform/ui/LayoutCheck.h"
#include "platform/ui/LayoutGroup.h"
#include "services/ScreenTexts.h"

namespace game::content {

namespace {

using kit::image;
using kit::kInk;
using kit::label;
using kit::picture;
using kit::rect;

const Color kGold = Color::hex(0xffd65a);
// Used both for the glow pictures and for the alpha keys in chestSkeleton. The clips write the
// full colour, so a tint changed in one place alone would jump as soon as the chest starts to
// animate.
const Color kGlow = Color::hex(0xfff2a8);

// A label that shrinks to its rect: the long German and Russian words must fit.
Text* fitLabel(GameObject* parent, const std::string& name, const std::string& text, Vec2 pos, Vec2 size, int fontSize,
               Color c = Color::white(), TextAlign align = TextAlign::Center, bool bold = true) {
    Text* t = label(parent, name, text, pos, size, fontSize, c, bold, align);
    t->shrinkToFit = true;
    return t;
}

// The same for a screen text: it follows the language the player picks on the menu.
Text* keyLabel(GameObject* parent, const std::string& name, const char* key, Vec2 pos, Vec2 size, int fontSize,
               Color c = Color::white(), TextAlign align = TextAlign::Center, bool bold = true) {
    return screenText(fitLabel(parent, name, ScreenTexts::of(key), pos, size, fontSize, c, align, bold), key);
}

void lurch(Button* b) {
    auto* l = b->gameObject()->addComponent<ButtonLurchController>();
    l->animateonEventTrigger = true;
}

// The label is inset from the button by 28 x 20 and raised 3 to sit on the face of the sprite: a
// 220 x 76 button leaves its text 192 x 56, and a longer translation shrinks to fit that.
Button* textButton(GameObject* parent, const std::string& name, const char* sprite, Vec2 at, Vec2 size,
                   const char* key, int fontSize = 28) {
    Button* b = kit::button(parent, name, sprite, at, size);
    keyLabel(b->gameObject(), "Label", key, {0, 3}, size - Vec2{28, 20}, fontSize);
    lurch(b);
    return b;
}

// The layout places the children itself, so the x positions the builders give to buttons in such a
// row are just starting values. A hidden child gives up its place and the rest stay centred.
void centredRow(GameObject* row, float spacing) {
    auto* h = row->addComponent<HorizontalLayout>();
    h->childAlignment = TextAnchor::MiddleCenter;
    h->spacing = spacing;
}

Button* roundButton(GameObject* parent, const std::string& name, const char* sprite, const char* icon, Vec2 at) {
    Button* b = kit::iconButton(parent, name, sprite, icon, at, 72);
    lurch(b);
    return b;
}

// The menu's in-match tips would talk over a screen that ends the match.
class HideMatchTip : public Component {
    GAME_COMPONENT(HideMatchTip)
public:
    // Runs each update and not just on opening, because the menu may switch a tip on while the
    // screen is already up. Both the menu controller and its label may be absent, and then nothing
    // happens.
    void update() override {
        if (MainMenuController* mc = MainMenuController::instance())
            if (Text* tip = mc->TipText.get(); tip && tip->gameObject()->activeSelf()) tip->gameObject()->setActive(false);
    }
};

// Once the boss is beaten its bar has nothing left to say, and its name would show through
// the chest's header under the dimmed cover.
class HideBossBar : public Component {
    GAME_COMPONENT(HideBossBar)
public:
    // Once per opening is enough here, unlike the tip above. It hides the bar and does not bring
    // it back when the screen closes.
    void onEnable() override {
        if (MatchHud* hud = MatchHud::instance())
            if (GameObject* bar = hud->bossMarker.get()) bar->setActive(false);
    }
};

// The dimmed cover, the cream panel and its header tab.
GameObject* screen(GameObject* hud, const std::string& name, const char* titleKey, Color tint, Vec2 size) {
    // Returns the cover, not the panel, and leaves it inactive, so the builders add their parts
    // while nothing shows. They fetch the panel with find("Panel"), and the clips in
    // showController address it by the same name, so that name must stay.
    GameObject* cover = rect(name, hud, {}, {});
    cover->rectTransform()->stretchToParent();
    image(cover, "White", Color::black().withAlpha(0.55f), true);
    cover->addComponent<HideMatchTip>();
    GameObject* panel = picture("Panel", cover, "Panel", {0, -10}, size);
    // Centred on the panel's top edge, so half of the tab sticks out, which is why it is marked as
    // overhanging. For a 560 x 470 panel the tab is 410 x 76 at y 235 and its title gets 360 x 60.
    GameObject* header = picture("Header", panel, "Panel_Header", {0, size.y / 2}, {size.x - 150, 76}, tint);
    kit::overhangs(header);
    keyLabel(header, "Title", titleKey, {0, 3}, {size.x - 200, 60}, 38);
    cover->setActive(false);
    return cover;
}

// One figure of a result screen: caption on the left, icon, the counted value on the right.
// The value is a direct child of `param`, named as the screen looks it up.
Text* figureRow(GameObject* param, const std::string& valueName, const char* captionKey, const char* icon, float y) {
    // Everything is measured from the middle of a 460 wide plate: the caption covers -210 to 20,
    // the icon 43 to 77 and the value 85 to 215. The value belongs to `param`, not to the plate,
    // so it needs the row's y again and must be created after the plate to be drawn over it.
    GameObject* back = picture("Row" + valueName, param, "Panel_Inner", {0, y}, {460, 50});
    keyLabel(back, "Caption", captionKey, {-95, 0}, {230, 40}, 24, kInk, TextAlign::Left);
    picture("Icon", back, icon, {60, 0}, {34, 34});
    Text* value = fitLabel(param, valueName, "0", {150, y}, {130, 40}, 30, Color::hex(0x3b7d1e), TextAlign::Left);
    kit::overlaps(value->gameObject()); // drawn on its row's plate
    return value;
}

// A rotating fan of light behind a reward.
GameObject* rays(GameObject* parent, Vec2 at, float size) {
    GameObject* r = picture("Rays", parent, "Sparkle", at, {size, size}, kGlow.withAlpha(0.55f));
    kit::overlaps(r);
    kit::overhangs(r);
    // A full turn ends at the angle it began with, so it needs Beyond360; a shortest-way rotation
    // would not move at all. Linear easing hides the seam between loops, and ignoring the time
    // scale keeps the fan turning while the match is paused.
    Tweens::rotate(r->transform(), -360, 8, RotateMode::Beyond360)
        .setLoops(-1)
        .setEase(EaseType::Linear)
        .setTarget(r)
        .setIgnoreTimeScale();
    return r;
}

// Throws a sparkle copy's pieces outwards; they shrink away before the copy removes itself.
void burst(GameObject* b) {
    // Spreads the pieces evenly on a circle of radius 110. With the eight pieces of "Bingo" the
    // step is 45 degrees, so piece 0 flies to (110, 0) and piece 2 to (0, 110). Shrinking starts
    // at 0.6 s, just before the flight ends at 0.7 s, and is over at 1.1 s; the copy has to live
    // at least that long. Without children the loop is skipped and nothing is divided by zero.
    std::vector<GameObject*> pieces = b->children();
    for (size_t i = 0; i < pieces.size(); ++i) {
        float a = float(i) * 6.2831853f / float(pieces.size());
        Transform* t = pieces[i]->transform();
        Tweens::moveLocal(t, {std::cos(a) * 110, std::sin(a) * 110, 0}, 0.7f).setEase(EaseType::OutCubic).setTarget(pieces[i]);
        Tweens::rotate(t, 180, 0.9f).setTarget(pieces[i]);
        Tweens::scale(t, 0.f, 0.5f).setDelay(0.6f).setTarget(pieces[i]);
    }
}

// Shows the victory sparkle each time the screen opens and keeps its stars lively.
class VictoryFlourish : public Component {
    GAME_COMPONENT(VictoryFlourish)
public:
    // Filled by buildVictory from left to right; the order in the list is the order in which the
    // stars pop up.
    std::vector<Ref<GameObject>> stars;
    void onEnable() override {
        for (size_t i = 0; i < stars.size(); ++i)
            if (GameObject* s = stars[i].get()) {
                // The screen can open again while an earlier pop is still running. Killing by
                // target works because each tween below names the star as its target; otherwise
                // the old and new tweens would fight over the scale.
                Tweens::kill(s);
                s->transform()->setLocalScale({0, 0, 1});
                // Each star starts 0.18 s after the one before: at 0.25, 0.43 and 0.61 s, the last
                // one settling at 0.96 s. OutBack carries it a little past full size first.
                Tweens::scale(s->transform(), 1.f, 0.35f)
                    .setDelay(0.25f + 0.18f * float(i))
                    .setEase(EaseType::OutBack)
                    .setTarget(s);
            }
        // The template comes from registerEndScreenTemplates. If it was not registered, the stars
        // still pop and just the sparkles are left out.
        if (GameObject* tpl = Resources::load("Bingo"))
            for (Vec2 at : {Vec2{-220, 150}, Vec2{220, 150}}) {
                GameObject* b = instantiate(tpl, gameObject(), false);
                b->transform()->setLocalPosition({at, 0});
                b->setActive(true);
                // Must follow the instantiation, since it animates the children of this copy and
                // not those of the template.
                burst(b);
            }
    }
};

// Keeps the countdown ring's number beating once a second.
class CountdownBeat : public Component {
    GAME_COMPONENT(CountdownBeat)
public:
    Ref<Text> value;
    // The text last reacted to. The beat follows changes of the label and has no timer of its own,
    // so it stays in step with whatever writes the seconds.
    std::string last;
    void update() override {
        Text* t = value.get();
        if (!t || t->text == last) return;
        last = t->text;
        Tweens::kill(t->gameObject());
        // A punch cut off midway leaves the label at an odd scale, and the next one would swing
        // around that. Resetting after the kill makes each beat start from full size, so errors
        // cannot add up.
        t->transform()->setLocalScale({1, 1, 1});
        Tweens::punchScale(t->transform(), {0.35f, 0.35f, 0}, 0.35f, 6).setTarget(t->gameObject());
    }
};

// Drives the panel from the single bool "show". The clip paths are relative to the object that
// carries the Animator, so it belongs on the cover, the parent of "Panel".
std::shared_ptr<AnimatorController> showController() {
    auto hidden = std::make_shared<AnimationClip>("savemenu_hidden", WrapMode::Loop);
    // Holds the panel at full size and does not shrink it, so the Hidden state by itself does not
    // take the screen out of view.
    hidden->scale("Panel", {{0, {1, 1}}, {1, {1, 1}}});
    auto shown = std::make_shared<AnimationClip>("savemenu_show", WrapMode::ClampForever);
    // Pops from 0.55 past full size to 1.07, dips to 0.98 and settles at 1 after 0.42 s.
    // ClampForever then holds the last key for as long as the offer is open.
    shown->scale("Panel", {{0, {0.55f, 0.55f}}, {0.22f, {1.07f, 1.07f}}, {0.34f, {0.98f, 0.98f}}, {0.42f, {1, 1}}});
    auto ctl = std::make_shared<AnimatorController>();
    ctl->state("Hidden", hidden).state("Shown", shown).param("show", AnimatorParamType::Bool);
    ctl->onBool("Hidden", "Shown", "show", true, 0).onBool("Shown", "Hidden", "show", false, 0.1f);
    return ctl;
}

// The chest's three animations over the children "Box" and "Glow" of the object that carries the
// skeleton; renaming either child in buildChest would leave its keys without a target. Animations
// are played by the names given to add(), such as "in-time", not by the clip names.
std::shared_ptr<SkeletonData> chestSkeleton() {
    auto shake = std::make_shared<AnimationClip>("chest_in_time", WrapMode::Loop);
    // The rattle takes the first 0.24 s and the chest then rests until 0.5 s, so the loop gives
    // two short shakes a second. The glow is keyed fully transparent here to keep the closed chest
    // dark.
    shake->rotation("Box", {{0, 0}, {0.06f, -5}, {0.12f, 5}, {0.18f, -4}, {0.24f, 0}, {0.5f, 0}}, false)
        .scale("Box", {{0, {1, 1}}, {0.12f, {1.06f, 0.94f}}, {0.24f, {1, 1}}, {0.5f, {1, 1}}})
        .sprite("Box", {{0, "Chest"}})
        .color("Glow", {{0, kGlow.withAlpha(0)}, {0.5f, kGlow.withAlpha(0)}});
    auto open = std::make_shared<AnimationClip>("chest_open", WrapMode::Once);
    // The chest squashes until 0.3 s, changes to the open picture at 0.4 s on its way into the
    // stretch at 0.45 s, and settles at 0.7 s. The swap is hidden in the fast movement, and the
    // glow starts at that same moment, reaching full strength by 0.55 s.
    open->rotation("Box", {{0, 0}, {0.08f, -8}, {0.16f, 8}, {0.24f, -6}, {0.32f, 0}}, false)
        .scale("Box", {{0, {1, 1}}, {0.3f, {1.14f, 0.82f}}, {0.45f, {0.92f, 1.16f}}, {0.7f, {1, 1}}})
        .sprite("Box", {{0, "Chest"}, {0.4f, "Chest_Open"}})
        .color("Glow", {{0, kGlow.withAlpha(0)}, {0.4f, kGlow.withAlpha(0)}, {0.55f, kGlow.withAlpha(1)}})
        .scale("Glow", {{0.4f, {0.3f, 0.3f}}, {0.7f, {1.2f, 1.2f}}});
    auto idle = std::make_shared<AnimationClip>("chest_open_idle", WrapMode::Loop);
    // Starts with the open picture, upright and at scale 1, exactly where the opening clip leaves
    // the box, so the change to this loop shows no jump in the chest.
    idle->sprite("Box", {{0, "Chest_Open"}})
        .rotation("Box", {{0, 0}, {1.2f, 0}})
        .scale("Box", {{0, {1, 1}}, {0.6f, {1.03f, 0.97f}}, {1.2f, {1, 1}}})
        .scale("Glow", {{0, {1.1f, 1.1f}}, {0.6f, {1.3f, 1.3f}}, {1.2f, {1.1f, 1.1f}}})
        .color("Glow", {{0, kGlow.withAlpha(0.8f)}, {0.6f, kGlow.withAlpha(1)}, {1.2f, kGlow.withAlpha(0.8f)}});
    auto data = std::make_shared<SkeletonData>();
    // The lengths repeat the last key times of the clips: 0.5, 0.7 and 1.2 s. Change them
    // together, or an animation is cut short or pauses at its end.
    data->add("in-time", 0.5f, shake).add("in-time_open", 0.7f, open).add("open_idle", 1.2f, idle);
    return data;
}

// A result-screen button runs one of the match controller's actions while the controller lives.
void callOnClick(Button* b, Ref<MatchController> m, void (MatchController::*action)()) {
    // The handler keeps its own copy of the Ref and tests it at the moment of the click, so a
    // button that outlives the controller does nothing. The action itself is not checked and must
    // not be null.
    b->onClick.add([m, action] {
        if (m) (m.get()->*action)();
    });
}

// Builds the offer hidden, hands ContinueOffer the widgets it works with and at the end gives the
// offer to the match controller. The buttons call the offer, not the controller.
void buildSaveMe(GameObject* hud, MatchController* psc) {
    GameObject* cover = screen(hud, "SaveMeMenu", "ScreensContinueTitle", Color::hex(0xf5a814), {560, 470});
    GameObject* p = cover->find("Panel");
    auto* sm = cover->addComponent<ContinueOffer>();
    keyLabel(p, "Text", "ScreensContinueText", {0, 150}, {470, 44}, 26, kInk);

    // The ring: a dark dish, the gold fill running out, the seconds inside.
    GameObject* time = picture("Time", p, "Circle", {0, 40}, {150, 150}, Color::hex(0x5b3a22));
    // A full disc, not a ring picture: the 104 wide dish laid over its middle leaves a gold band
    // 16 wide, and the 150 wide disc behind shows as a dark rim of 7.
    GameObject* ring = picture("Ring", time, "Circle", {}, {136, 136}, kGold);
    auto* fill = ring->getComponent<Image>();
    fill->type = ImageType::Filled;
    fill->fillMethod = FillMethod::Radial360;
    sm->countdownRing = fill;
    GameObject* dish = picture("Dish", ring, "Circle", {}, {104, 104}, Color::hex(0xfff8e8));
    // Parented to the dark disc and created after the ring, so it is drawn above the dish and is
    // not cut by the radial fill. The offer and CountdownBeat share this one label.
    Text* value = label(time, "Value", "10", {0, 2}, {96, 64}, 50, kInk);
    kit::overlaps(value->gameObject());
    kit::overlaps(dish);
    cover->addComponent<CountdownBeat>()->value = value;
    sm->countdownValue = value;

    Button* video = kit::button(p, "VideoButton", "Button_Blue", {-130, -115}, {230, 76});
    sm->videoButton = video;
    picture("Icon", video->gameObject(), "Icon_Play", {-86, 3}, {30, 30});
    keyLabel(video->gameObject(), "Label", "ScreensFree", {16, 3}, {150, 50}, 26);
    lurch(video);
    Button* buy = kit::button(p, "BtnBuy", "Button_Green", {130, -115}, {230, 76});
    picture("Coin", buy->gameObject(), "Coin", {-65, 3}, {38, 38});
    sm->priceLabel = fitLabel(buy->gameObject(), "Amount", "480", {25, 3}, {130, 50}, 30);
    lurch(buy);
    Button* no = kit::button(p, "BtnNoThanks", "White", {0, -190}, {260, 40});
    // The plate is made transparent and not removed, so the button keeps its 260 x 40 area while
    // just the words are seen.
    no->getComponent<Image>()->color = Color::clear();
    keyLabel(no->gameObject(), "Label", "ScreensNoThanks", {}, {250, 36}, 22, kInk, TextAlign::Center, false);

    auto* anim = cover->addComponent<Animator>();
    anim->controller = showController();
    sm->anim = anim;
    // The three handlers capture this reference instead of the raw pointer, so a click after the
    // offer has been destroyed is ignored.
    Ref<ContinueOffer> ref = sm;
    buy->onClick.add([ref] {
        if (ref) ref->buyWithCoins();
    });
    video->onClick.add([ref] {
        if (ref) ref->buyWithVideo();
    });
    no->onClick.add([ref] {
        if (ref) ref->closeMenu();
    });
    psc->continueOffer = sm;
}

// The values made by figureRow are not handed to DefeatScreen as pointers, unlike in buildVictory.
// They can be reached just through the names "Param", "ValueCoin", "ValueBonus" and
// "ValueHeadshot", so treat those as fixed.
void buildDefeat(GameObject* hud, MatchController* psc) {
    GameObject* cover = screen(hud, "GameOverMenu", "ScreensDefeatTitle", Color::hex(0xd8302e), {620, 500});
    GameObject* p = cover->find("Panel");
    auto* gom = cover->addComponent<DefeatScreen>();
    gom->modeLabel = fitLabel(p, "Mode", "", {0, 168}, {400, 34}, 22, kInk, TextAlign::Center, false);
    GameObject* param = rect("Param", p, {0, 45}, {500, 210});
    // Looks like a figureRow, but its "Value" hangs under the "Level" plate and not directly under
    // `param`, so it is found by a different path. The four rows step down by 54, leaving 4
    // between plates 50 high.
    GameObject* level = picture("Level", param, "Panel_Inner", {0, 78}, {460, 50});
    keyLabel(level, "Caption", "ScreensLevel", {-95, 0}, {230, 40}, 24, kInk, TextAlign::Left);
    picture("Icon", level, "Icon_Star", {60, 0}, {34, 34});
    fitLabel(level, "Value", "1", {150, 0}, {130, 40}, 30, Color::hex(0x3b7d1e), TextAlign::Left);
    figureRow(param, "ValueCoin", "ScreensCoins", "Coin", 24);
    figureRow(param, "ValueBonus", "ScreensBonus", "Chest", -30);
    figureRow(param, "ValueHeadshot", "ScreensHeadShots", "Target", -84);

    GameObject* buttons = rect("Buttons", p, {0, -160}, {580, 90});
    // All four buttons need 200 + 200 + 72 + 72 and three gaps of 8, that is 568 of the 580
    // available. There is no room for a wider button; without the video one the row is 360 wide.
    centredRow(buttons, 8); // with no video offer the others close up in the middle
    Button* x2 = kit::button(buttons, "BtnX2", "Button_Blue", {-175, 0}, {200, 76});
    picture("Icon", x2->gameObject(), "Icon_Play", {-60, 3}, {36, 36});
    psc->defeatVideoLabel = fitLabel(x2->gameObject(), "Label", "x2", {22, 3}, {110, 50}, 32);
    lurch(x2);
    psc->defeatVideoButton = x2->gameObject();
    Button* replay = textButton(buttons, "BtnReplay", "Button_Green", {35, 0}, {200, 76}, "ScreensReplay");
    Button* home = roundButton(buttons, "BtnHome", "Button_Orange", "Icon_Home", {180, 0});
    Button* share = roundButton(buttons, "BtnShare", "Button_Purple", "Icon_Heart", {258, 0});
    gom->buttonGroup = buttons;
    psc->defeatScreen = gom;

    Ref<MatchController> m = psc;
    callOnClick(replay, m, &MatchController::BtnReplay);
    callOnClick(home, m, &MatchController::Home);
    callOnClick(x2, m, &MatchController::claimVideoBonus);
    callOnClick(share, m, &MatchController::BtnShare);
}

// Hands the result labels straight to VictoryScreen and the video button with its label to the
// match controller, while the stars go to VictoryFlourish, which replays them at each opening.
void buildVictory(GameObject* hud, MatchController* psc) {
    GameObject* cover = screen(hud, "VictoryMenu", "ScreensVictoryTitle", Color::hex(0x3fae2a), {620, 520});
    cover->addComponent<HideBossBar>();
    GameObject* p = cover->find("Panel");
    auto* vm = cover->addComponent<VictoryScreen>();
    auto* flourish = cover->addComponent<VictoryFlourish>();
    GameObject* starRow = rect("Stars", p, {0, 188}, {300, 84});
    kit::overlaps(starRow); // the stars hang under the header tab
    for (int i = 0; i < 3; ++i) {
        // Gives x of -92, 0 and 92. The middle star is larger and stands 14 higher, which makes
        // the row an arch.
        float x = float(i - 1) * 92;
        GameObject* s = picture("Star" + std::to_string(i), starRow, "Star", {x, i == 1 ? 4.f : -10.f},
                                i == 1 ? Vec2{80, 80} : Vec2{62, 62});
        flourish->stars.push_back(s);
    }
    GameObject* lvl = rect("LevelLine", p, {0, 126}, {420, 36});
    keyLabel(lvl, "Caption", "ScreensLevel", {-60, 0}, {200, 34}, 26, kInk, TextAlign::Right);
    vm->levelLabel =
        fitLabel(lvl, "Value", "1", {90, 0}, {90, 34}, 30, Color::hex(0x3b7d1e), TextAlign::Left);
    vm->modeLabel = fitLabel(p, "Mode", "", {0, 92}, {400, 24}, 19, kInk, TextAlign::Center, false);
    GameObject* param = rect("Param", p, {0, 0}, {500, 150});
    vm->chestBonusLabel = figureRow(param, "ValueBonus", "ScreensChestBonus", "Chest", 50);
    vm->totalLabel = figureRow(param, "ValueTotal", "ScreensTotal", "Coin", 0);
    vm->headShotLabel = figureRow(param, "ValueHeadshot", "ScreensHeadShots", "Target", -50);

    GameObject* group = rect("Group", p, {0, -163}, {580, 170});
    // Inside the 170 high group the top row covers y -2 to 78 and the round buttons -80 to -8, so
    // the two rows stay 6 apart. Making either taller means moving the other.
    GameObject* buttons = rect("Buttons", group, {}, {580, 170});
    // The video and next buttons share a centred row: either may be hidden.
    GameObject* top = rect("TopRow", buttons, {0, 38}, {580, 80});
    centredRow(top, 20);
    Button* x2 = kit::button(top, "BtnX2", "Button_Blue", {-120, 0}, {220, 76});
    picture("Icon", x2->gameObject(), "Icon_Play", {-68, 3}, {36, 36});
    psc->victoryVideoLabel = fitLabel(x2->gameObject(), "Label", "x2", {22, 3}, {130, 50}, 32);
    lurch(x2);
    psc->victoryVideoButton = x2->gameObject();
    Button* next = textButton(top, "BtnNext", "Button_Green", {120, 0}, {220, 76}, "ScreensNext", 30);
    Button* replay = roundButton(buttons, "BtnReplay", "Button_Orange", "Icon_Replay", {-90, -44});
    Button* home = roundButton(buttons, "BtnHome", "Button_Orange", "Icon_Home", {0, -44});
    Button* share = roundButton(buttons, "BtnShare", "Button_Purple", "Icon_Heart", {90, -44});
    // The next button is handed over by itself as well as inside the group, so it can be hidden
    // alone; the centred row then closes the gap.
    vm->nextButton = next->gameObject();
    vm->buttonGroup = group;
    psc->ButtonShare = share->gameObject();
    psc->victoryScreen = vm;

    Ref<MatchController> m = psc;
    callOnClick(next, m, &MatchController::BtnNext);
    callOnClick(replay, m, &MatchController::BtnReplay);
    callOnClick(home, m, &MatchController::Home);
    callOnClick(x2, m, &MatchController::claimVideoBonus);
    callOnClick(share, m, &MatchController::BtnShare);
}

// Builds the chest screen and its notice as two separate children of the HUD and ties both to one
// RewardPopup, which the match controller receives at the end.
void buildChest(GameObject* hud, MatchController* psc) {
    GameObject* cover = screen(hud, "PanelQuaBoss", "ScreensChestTitle", Color::hex(0xf5a814), {560, 480});
    cover->addComponent<HideBossBar>();
    GameObject* p = cover->find("Panel");
    auto* popup = cover->addComponent<RewardPopup>();
    popup->frame = p;

    GameObject* stage = rect("Stage", p, {0, 70}, {300, 200});
    kit::overlaps(stage); // the light behind the chest spreads under the header and the amount
    rays(stage, {0, 10}, 260);
    // An empty point at the chest's foot. The glow sits 80 above it, close to the middle of the
    // 158 high box, and is created first so that it stays behind.
    GameObject* rig = rect("ChestRig", stage, {0, -80}, {0, 0});
    kit::overlaps(rig);
    kit::overhangs(picture("Glow", rig, "Particle", {0, 80}, {250, 250}, kGlow.withAlpha(0)));
    GameObject* box = picture("Box", rig, "Chest", {0, 0}, {190, 158});
    // With the pivot at the bottom centre the squash, stretch and tilt keys act from the ground;
    // around the middle the chest would lift off and sink while it moves.
    box->rectTransform()->setPivot({0.5f, 0});
    kit::overhangs(box);
    auto* sk = rig->addComponent<SkeletonAnimation>();
    sk->skeleton = chestSkeleton();
    sk->startingAnimation = "in-time";
    popup->anim = sk;

    // One coin pile per chest size: a handful, a heap, a hoard.
    const int piles[] = {1, 3, 5};
    // Creates one hidden row per chest size, smallest first, so the index in rewardIcons is the
    // size. The "Amount" label on each plate is not handed over and has to be found by name.
    for (int i = 0; i < 3; ++i) {
        GameObject* icon = rect("Chest" + std::to_string(i), p, {0, -70}, {420, 60});
        GameObject* coins = rect("Coins", icon, {-150, 0}, {110, 56});
        // Centres the pile on its rect with coins 16 apart and each second one raised by 6. Three
        // coins stand at x -16, 0 and 16, five at -32 to 32; being 40 wide they overlap on
        // purpose.
        for (int c = 0; c < piles[i]; ++c)
            kit::overlaps(picture("Coin", coins, "Coin", {float(c - (piles[i] - 1) / 2.f) * 16.f, float(c % 2) * 6.f},
                                  {40, 40}));
        GameObject* plate = picture("Plate", icon, "Panel_Inner", {50, 0}, {280, 54});
        fitLabel(plate, "Amount", "", {0, 0}, {260, 44}, 30, Color::hex(0x3b7d1e));
        icon->setActive(false);
        popup->rewardIcons.push_back(icon);
    }

    Button* take = textButton(p, "BtnTake", "Button_Green", {-125, -170}, {220, 76}, "ScreensTake", 30);
    Button* video = kit::button(p, "BtnX2Video", "Button_Blue", {125, -170}, {230, 76});
    picture("Icon", video->gameObject(), "Icon_Play", {-80, 3}, {32, 32});
    popup->multiplierLabel = fitLabel(video->gameObject(), "Mult", "x2", {-36, 3}, {52, 44}, 30, kGold);
    picture("Coin", video->gameObject(), "Coin", {2, 3}, {28, 28});
    popup->multipliedLabel = fitLabel(video->gameObject(), "Amount", "+0", {64, 3}, {76, 44}, 26);
    lurch(video);
    // Both buttons start hidden, while the chest is still closed, and go to the popup as a list to
    // be shown later.
    take->gameObject()->setActive(false);
    video->gameObject()->setActive(false);
    popup->chestButtons = {take->gameObject(), video->gameObject()};
    popup->chestVideoButton = video;

    // The notice stands beside the chest, not in it: the chest hides when it is taken.
    GameObject* noticeCover = rect("ThongbaoTienboxboss", hud, {}, {});
    noticeCover->rectTransform()->stretchToParent();
    image(noticeCover, "White", Color::black().withAlpha(0.35f), true);
    noticeCover->addComponent<HideMatchTip>();
    GameObject* notice = picture("Notice", noticeCover, "Ribbon", {0, 40}, {520, 130}, Color::hex(0xf5a814));
    keyLabel(notice, "Caption", "ScreensChestPaid", {0, 28}, {400, 38}, 26);
    picture("Coin", notice, "Coin", {-110, -18}, {44, 44});
    popup->chestNoticeAmount = fitLabel(notice, "Amount", "", {40, -18}, {240, 48}, 36, kGold);
    // Sits on the full-screen cover and not on the ribbon, so a tap anywhere dismisses the notice.
    auto* tap = noticeCover->addComponent<Button>();
    auto* noticeComponent = noticeCover->addComponent<BossChestNotice>();
    // The link runs both ways: the notice knows the popup it belongs to, and the popup holds the
    // notice's cover and amount label.
    noticeComponent->chestPopup = popup;
    noticeCover->setActive(false);
    popup->chestNotice = noticeCover;
    Ref<BossChestNotice> noticeComponentRef = noticeComponent;
    tap->onClick.add([noticeComponentRef] {
        if (noticeComponentRef) noticeComponentRef->dismissChestNotice();
    });

    Ref<RewardPopup> ref = popup;
    take->onClick.add([ref] {
        if (ref) ref->takeChest();
    });
    video->onClick.add([ref] {
        if (ref) ref->multiplyChestByVideo();
    });
    psc->bossChest = popup;
}

} // namespace

// The HUD and the controller must both exist, as the builders write into the controller without a
// check. Later children are drawn over earlier ones, so the chest and its notice, built last, lie
// above the result screens.
void buildEndScreens(GameObject* hud, MatchHud*, MatchController* psc) {
    buildSaveMe(hud, psc);
    buildDefeat(hud, psc);
    buildVictory(hud, psc);
    buildChest(hud, psc);
}

void registerEndScreenTemplates() {
    auto lurchClip = std::make_shared<AnimationClip>("Lurch", WrapMode::Once);
    // The empty path means the animated object itself. Scale and rotation both end at rest after
    // 0.36 s, so a button is not left squashed or tilted when the clip has played once.
    lurchClip->scale("", {{0, {1, 1}}, {0.07f, {0.88f, 0.9f}}, {0.18f, {1.08f, 1.06f}}, {0.28f, {0.97f, 0.98f}}, {0.36f, {1, 1}}})
        .rotation("", {{0, 0}, {0.07f, -3}, {0.18f, 3}, {0.28f, -1.5f}, {0.36f, 0}});
    AnimationClip::add(lurchClip);

    Templates::add("Bingo", [] {
        // A burst of sparkles that flies out, fades and removes itself.
        GameObject* root = GameObject::createRect("Bingo");
        root->rectTransform()->setSizeDelta({0, 0});
        auto* l = root->addComponent<LayoutIntent>();
        // The pieces start on top of each other in a root of zero size and fly far outside it, so
        // the copy declares all of this as intended for the layout check.
        l->freeform = l->overlaps = l->overhangs = true;
        // Even pieces are pale sparkles and odd ones golden stars, so the two kinds alternate
        // around the circle that burst() spreads them on.
        for (int i = 0; i < 8; ++i)
            picture("Sparkle", root, i % 2 ? "Star" : "Sparkle", {}, {30, 30}, i % 2 ? kGold : kGlow);
        root->addComponent<SelfRemovingEffect>();
        return root;
    });
}

} // namespace game::content
