// The menu overlay of the playing scenes: the top bar, the button bar and every panel the
// buttons open.
#include "content/MainMenu.h"

#include <cmath>
#include <string>

#include "content/AutoPlayerMissions.h"
#include "content/Boot.h"
#include "content/BossLadderPanel.h"
#include "content/MissionPanels.h"
#include "content/DailyPanels.h"
#include "content/AutoPlayerShop.h"
#include "content/Boot.h"
#include "content/HeroPanel.h"
#include "content/SceneKit.h"
#include "content/ScreenTextKit.h"
#include "content/TutorialPanel.h"
#include "match/MatchHud.h"
#include "menus/PanelShade.h"
#include "menus/DataReset.h"
#include "menus/MainMenuController.h"
#include "menus/MenuLanguage.h"
#include "menus/HandSwitch.h"
#include "menus/MusicToggle.h"
#include "menus/SoundButtonController.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/RectTransform.h"
#include "platform/math/Mathf.h"
#include "platform/render/Canvas.h"
#include "platform/render/Image.h"
#include "platform/render/Text.h"
#include "platform/storage/PreferenceStore.h"
#include "platform/time/Time.h"
#include "platform/ui/BackKey.h"
#include "platform/ui/Button.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/LayoutCheck.h"
#include "platform/ui/UiTween.h"
#include "services/LoadingOverlay.h"
#include "services/SceneSwitcher.h"
#include "services/ScreenTexts.h"
#include "progression/Wallet.h"
#include "services/WalletLabels.h"
#include "util/MatchPhase.h"

namespace game::content {

using namespace kit;

namespace {

// The coin and ruby amounts in the top bar take these two colours.
const Color kGold = Color::hex(0xffe36a);
const Color kPink = Color::hex(0xff9ad0);

// Adds to the button's listeners and replaces none, so a button can carry several handlers, for
// example one from here and one from the code it is handed to. The button is used unchecked and
// must not be null.
template <typename F> void onClick(Button* b, F&& fn) { b->onClick.add(std::forward<F>(fn)); }

// A menu action on the live menu; a press after the menu went does nothing.
template <typename F> auto menuAction(F&& fn) {
    // The controller is looked up when the press comes, not when the button is built. The closure
    // therefore holds no pointer to it and can sit in a button or a back handler for longer than
    // the controller lives. The action itself gets a plain reference and needs no null check.
    return [fn = std::forward<F>(fn)] {
        if (MainMenuController* m = MainMenuController::instance()) fn(*m);
    };
}

// Two ways lead to a translated title. A caller that passes titleRef hands the title's Text to
// MenuLanguage, as the settings panel does with SETTING. A caller that leaves it null either binds
// the text itself, finding it under "Header/Title", or keeps the words given here.
GameObject* panel(GameObject* parent, const std::string& name, const std::string& title, Vec2 size,
                  Ref<Text>* titleRef = nullptr, Vec2 pos = {}) {
    Text* t = nullptr;
    GameObject* p = menuPanel(parent, name, pos, size, title, &t);
    if (titleRef) *titleRef = t;
    return p;
}

// A live button of the bar that opens one of the menu's panels (the archers, the shop).
void openPanelButton(GameObject* parent, const std::string& name, const char* sprite, const std::string& text, Vec2 pos,
                     Ref<Text>* textRef, const char* panelName) {
    // The caption goes into textRef so that MenuLanguage can reword it. That pointer is written
    // without a test, so a caller must pass a real one.
    Button* b = button(parent, name, sprite, pos, {190, 72});
    Text* t = label(b->gameObject(), "Label", text, {0, 3}, {170, 60}, 26);
    t->shrinkToFit = true;
    *textRef = t;
    // The closure owns its copy of the panel name, so it does not depend on how long the caller's
    // character pointer stays good.
    std::string target = panelName;
    onClick(b, menuAction([target](MainMenuController& m) { openMenuPanel(m, target); }));
}

// Fills the controller's top bar fields. The pills come first because the icons, the amounts and
// the CoinBarButtons list refer to them.
void buildTopBar(GameObject* menu, MainMenuController* mc) {
    GameObject* levelPill = picture("LevelCounter", menu, "Panel_Dark", {-560, 318}, {136, 54});
    mc->LabelPlayerLevel = label(levelPill, "Level", "Lv: 1", {0, 0}, {120, 50}, 28, Color::white());
    GameObject* coinPill = picture("CoinCounter", menu, "Panel_Dark", {-387, 318}, {190, 54});
    mc->CoinIcon = picture("Coin", coinPill, "Coin", {-68, 0}, {46, 46})->transform();
    Text* coins = label(coinPill, "Amount", mathf::formatN0(Wallet::get().coins()), {20, 0}, {130, 50}, 28, kGold);
    // The menu's counts follow the wallet while the menu lives.
    auto* coinCount = coinPill->addComponent<CoinLabel>();
    // The amount was first written from the wallet with formatN0. The component is told to
    // separate thousands as well, so the number keeps its look when the component takes over the
    // text.
    coinCount->label = coins;
    coinCount->thousandsSeparators = true;

    GameObject* rubyPill = picture("RubyCounter", menu, "Panel_Dark", {-213, 318}, {146, 54});
    mc->RubyIcon = picture("Ruby", rubyPill, "Ruby", {-50, 0}, {42, 42})->transform();
    mc->CoinBarButtons = {coinPill, rubyPill};
    Text* rubies = label(rubyPill, "Amount", mathf::formatN0(Wallet::get().rubies()), {14, 0}, {90, 50}, 28, kPink);
    auto* rubyCount = rubyPill->addComponent<RubyLabel>();
    rubyCount->label = rubies;
    rubyCount->thousandsSeparators = true;
    mc->RubyPill = rubyPill;

    GameObject* ribbon = picture("Title", menu, "Ribbon", {90, 312}, {380, 86});
    label(ribbon, "Text", "STICK ARCHERS", {0, 6}, {330, 60}, 30);
    // Clear of the tallest panel's left edge, whatever the language's word for "level".
    Text* levelLine = label(menu, "LevelLine", "Level : 1", {-556, 262}, {148, 40}, 26, Color::white(), true, TextAlign::Left);
    levelLine->shrinkToFit = true;
    // Without wrapping, a long word for "level" has to shrink inside the 148 wide line; it cannot
    // break onto a second line below.
    levelLine->wrap = false;
    mc->LabelLevel = levelLine;
}

// Builds the settings panel and, beside it, the question asked before a data reset. The rows sit
// 90 apart, at y 150, 60, -30 and -120, with the captions in a left column and the controls in a
// right one. The MusicToggle must already be on the controller's object, since it is fetched from
// there and used without a test.
void buildSettings(GameObject* menu, MainMenuController* mc, MenuLanguage* texts) {
    GameObject* p = panel(menu, "PanelSetting", "SETTINGS", {620, 500}, &texts->SETTING, {0, -22});
    mc->PanelSetting = p;
    p->addComponent<BackHandler>()->onBack.add(menuAction([](MainMenuController& m) { m.backToHome("backtohome"); }));
    // The centre is the panel's corner moved in by 12 and 24: half of 620 by 500 is 310 and 250,
    // which gives 298 and 226. The button is 64 wide, so it reaches x 330 and y 258, past the
    // panel's edge, and has to be marked as an intended overhang.
    Button* close = iconButton(p, "Close", "ButtonRound_Red", "Icon_Close", {298, 226}, 64);
    overhangs(close->gameObject());
    onClick(close, menuAction([](MainMenuController& m) { m.backToHome("backtohome"); }));

    const float labelX = -150, controlX = 160;
    // A row with a ref gives its caption to MenuLanguage. A row with null leaves the caption to
    // the caller, who finds the label by its name and binds it with screenText. The music and hand
    // rows take the second way.
    auto row = [&](const char* name, const char* text, float y, Ref<Text>* ref) {
        Text* t = label(p, name, text, {labelX, y}, {240, 50}, 30, kInk, true, TextAlign::Left);
        t->shrinkToFit = true;
        if (ref) *ref = t;
    };

    // Music: two faces, each the way to the other.
    row("MusicLabel", "Music", 150, nullptr);
    screenText(p->find("MusicLabel")->getComponent<Text>(), "MenuMusic");
    GameObject* music = rect("Music", p, {controlX, 150}, {76, 76});
    auto* player = mc->gameObject()->getComponent<MusicToggle>();
    Button* on = iconButton(music, "MusicOn", "ButtonRound_Green", "Icon_Music", {}, 76);
    Button* off = iconButton(music, "MusicOff", "ButtonRound_Grey", "Icon_MusicOff", {}, 76);
    overlaps(on->gameObject());
    overlaps(off->gameObject());
    Ref<MusicToggle> playerRef = player;
    onClick(on, [playerRef] {
        if (playerRef) {
            playerRef->MusicOff();
            playerRef->PlaySoundButton();
        }
    });
    onClick(off, [playerRef] {
        if (playerRef) {
            playerRef->MusicOn();
            playerRef->PlaySoundButton();
        }
    });
    // Both faces must be set before the saved state is applied just below, because MusicOff and
    // MusicOn are called at once on this same component.
    player->musicOnButton = on->gameObject();
    player->musicOffButton = off->gameObject();
    // A stored 1 means the music is off. A missing key reads as 0, so a player with no saved
    // choice starts with music.
    if (Prefs::getInt(MusicToggle::musicKey, 0) == 1) player->MusicOff();
    else player->MusicOn();

    row("SoundLabel", "Sound", 60, &texts->Sound);
    Button* sound = button(p, "Sound", "ButtonRound_Blue", {controlX, 60}, {76, 76});
    GameObject* soundIcon = picture("Icon", sound->gameObject(), "Icon_Sound", {0, 2}, {48, 48});
    sound->gameObject()->setActive(false); // wakes once its icon is wired
    sound->gameObject()->addComponent<SoundButtonController>()->buttonImage = soundIcon->getComponent<Image>();
    sound->gameObject()->setActive(true);

    row("LanguageLabel", "Language", -30, &texts->Language);
    Button* language = button(p, "Language", "Button_Orange", {controlX, -30}, {150, 70});
    GameObject* flags = rect("Country", language->gameObject(), {0, 3}, {130, 56});
    // The position in this list is the language number kept in the preferences, and it is also the
    // name of the child object. A stored 2 shows the child "2" with "DE" and hides the other
    // three. With nothing stored the number is 0 and "EN" shows. A new language needs the same
    // index here as in the stored value, and the loop's count of four must grow with it.
    const char* names[] = {"EN", "FR", "DE", "RU"};
    for (int i = 0; i < 4; ++i) {
        GameObject* flag = rect(std::to_string(i), flags, {}, {130, 56});
        overlaps(flag);
        label(flag, "Code", names[i], {}, {120, 50}, 30);
        flag->setActive(i == Prefs::getInt(MenuLanguage::languageKey, 0));
    }
    mc->LanguageFlags = flags;
    onClick(language, menuAction([](MainMenuController& m) { m.BtnLanguage(); }));

    row("HandLabel", "Hand", -120, nullptr);
    screenText(p->find("HandLabel")->getComponent<Text>(), "MenuHand");
    // The two hand buttons made below fill this same rectangle, one on top of the other, which is
    // why both are marked as intended overlaps.
    GameObject* hand = rect("Hand", p, {controlX, -120}, {150, 70});
    auto* handCtl = hand->addComponent<HandSwitch>();
    handCtl->resetScene = true;
    for (auto [name, text] : {std::pair{"HandLeft", "MenuLeft"}, std::pair{"HandRight", "MenuRight"}}) {
        Button* b = screenText(button(hand, name, "Button_Blue", {}, {150, 70}, " ", 28), text);
        overlaps(b->gameObject());
    }

    Button* reset = screenText(button(p, "ResetData", "Button_Red", {0, -195}, {260, 66}, "RESET DATA", 26), "MenuResetData");
    // The question is a child of the menu and not of the settings panel. Opening it hides the
    // settings panel, and a child would vanish along with its parent.
    GameObject* confirm = panel(menu, "PanelReset", "RESET DATA", {560, 320});
    screenText(confirm->find("Header/Title")->getComponent<Text>(), "MenuResetTitle");
    overlaps(confirm);
    screenText(label(confirm, "Question", "", {0, 40}, {480, 80}, 28, kInk), "MenuResetQuestion")->shrinkToFit = true;
    Button* yes = screenText(button(confirm, "Yes", "Button_Red", {-120, -80}, {200, 70}, "ERASE", 28), "MenuErase");
    Button* no = screenText(button(confirm, "No", "Button_Green", {120, -80}, {200, 70}, "KEEP", 28), "MenuKeep");
    auto* clear = confirm->addComponent<DataReset>();
    Ref<DataReset> clearRef = clear;
    Ref<GameObject> confirmRef = confirm;
    // The question stands alone: the settings panel steps aside until it is answered.
    Ref<GameObject> settingsRef = p;
    // The closures hold Refs and test them, because the buttons keep these handlers while the
    // panels they point to could already be gone.
    onClick(reset, [confirmRef, settingsRef] {
        if (confirmRef) confirmRef->setActive(true);
        if (settingsRef) settingsRef->setActive(false);
        if (auto* s = MusicToggle::instance()) s->PlaySoundButton();
    });
    onClick(yes, [clearRef] {
        if (clearRef) clearRef->clearAllData();
    });
    // Undoes what the reset button did: the question goes and the settings panel returns. The KEEP
    // button and the back key share it, so backing out of the question erases nothing and lands
    // the player where they came from.
    auto keep = [confirmRef, settingsRef] {
        if (confirmRef) confirmRef->setActive(false);
        if (settingsRef) settingsRef->setActive(true);
    };
    onClick(no, keep);
    confirm->addComponent<BackHandler>()->onBack.add(keep);
    PanelShade::under(confirm);
    PanelShade::under(p);
    confirm->setActive(false);
    p->setActive(false);
}

// Offers the normal and the challenge mode as two buttons with a note under each. The choice
// itself is left to the controller; this code only wires the presses. The close button and the
// back key do the same thing, a return to the home view.
void buildGameMode(GameObject* menu, MainMenuController* mc) {
    GameObject* p = panel(menu, "PanelGameMode", "GAME MODE", {640, 380});
    screenText(p->find("Header/Title")->getComponent<Text>(), "MenuGameMode");
    mc->PanelGameMode = p;
    p->addComponent<BackHandler>()->onBack.add(menuAction([](MainMenuController& m) { m.backToHome("backtohome"); }));
    Button* close = iconButton(p, "Close", "ButtonRound_Red", "Icon_Close", {308, 168}, 64);
    overhangs(close->gameObject());
    onClick(close, menuAction([](MainMenuController& m) { m.backToHome("backtohome"); }));
    Button* normal = screenText(button(p, "BtnNormalMode", "Button_Green", {-140, 10}, {240, 110}, "NORMAL", 34), "MenuNormal");
    Button* challenge =
        screenText(button(p, "BtnChallengeMode", "Button_Orange", {140, 10}, {240, 110}, "CHALLENGE", 30), "MenuChallenge");
    onClick(normal, menuAction([](MainMenuController& m) { m.BtnNormalMode(); }));
    onClick(challenge, menuAction([](MainMenuController& m) { m.BtnChallengeMode(); }));
    // The note is created empty and gets its words from the text key. Shrinking keeps a longer
    // translation inside the 240 wide space under its button.
    screenText(label(p, "NormalNote", "", {-140, -90}, {240, 40}, 22, kInk, false), "MenuNormalNote")->shrinkToFit = true;
    screenText(label(p, "ChallengeNote", "", {140, -90}, {260, 40}, 22, kInk, false), "MenuChallengeNote")->shrinkToFit = true;
    p->setActive(false);
}

// Here the controller opens and closes the panel through its PanelQuit field, unlike the reset
// question, whose own closures switch the panels. The back key takes the same path as STAY, so
// pressing it on the question does not quit.
void buildQuit(GameObject* menu, MainMenuController* mc) {
    GameObject* p = panel(menu, "PanelQuit", "QUIT", {560, 320});
    screenText(p->find("Header/Title")->getComponent<Text>(), "MenuQuitTitle");
    overlaps(p);
    mc->PanelQuit = p;
    screenText(label(p, "Question", "", {0, 40}, {480, 80}, 28, kInk), "MenuQuitQuestion")->shrinkToFit = true;
    Button* yes = screenText(button(p, "Yes", "Button_Red", {-120, -80}, {200, 70}, "QUIT", 30), "MenuQuit");
    Button* no = screenText(button(p, "No", "Button_Green", {120, -80}, {200, 70}, "STAY", 30), "MenuStay");
    onClick(yes, menuAction([](MainMenuController& m) { m.BtnQuitYes(); }));
    onClick(no, menuAction([](MainMenuController& m) { m.BtnQuitNo(); }));
    p->addComponent<BackHandler>()->onBack.add(menuAction([](MainMenuController& m) { m.BtnQuitNo(); }));
    PanelShade::under(p);
    p->setActive(false);
}

// Lays out the home view's buttons on a 1280 by 720 rectangle, with positions counted from its
// centre. The right column at x 580 holds buttons 76 wide, so they end at 618, inside the edge at
// 640. The top row at y 316 ends at 354, under the limit of 360. Keep new buttons within those
// bounds.
void buildButtonBar(GameObject* menu, MainMenuController* mc, MenuLanguage* texts) {
    GameObject* bar = rect("PanelBtnMenu", menu, {}, {1280, 720});
    bar->addComponent<LayoutIntent>()->freeform = true; // buttons spread over the whole screen
    overlaps(bar);
    mc->PanelBtnMenu = bar;

    Button* start = screenText(button(bar, "BtnStartGame", "Button_Green", {0, -282}, {280, 100}, "PLAY", 46), "MenuPlay");
    mc->BoxBtnStart = start;
    onClick(start, menuAction([](MainMenuController& m) { m.BtnStartGame(); }));
    // The play button swells and shrinks without end to draw the eye. At its largest, 1.06, the
    // 280 by 100 button measures about 297 by 106, so neighbours need a little more room than its
    // plain size suggests.
    auto* breathe = start->gameObject()->addComponent<TweenScale>();
    breathe->from = {1, 1, 1};
    breathe->to = {1.06f, 1.06f, 1};
    breathe->duration = 0.8f;
    breathe->style = TweenStyle::PingPong;
    breathe->playOnStart = true;

    button(bar, "BtnBlackList", "Button_Purple", {250, -290}, {190, 72});
    openPanelButton(bar, "BtnCharacter", "Button_Purple", "Heroes", {-460, -290}, &texts->Heroes, "PanelCharacter");
    openPanelButton(bar, "BtnShop", "Button_Orange", "Shop", {-250, -290}, &texts->Shop, "PanelShop");
    // The duel leaves for another scene and needs nothing from the menu controller, so its handler
    // goes without menuAction.
    onClick(button(bar, "BtnDuel", "Button_Orange", {460, -290}, {190, 72}, ScreenTexts::of("DuelMenuButton"), 26),
            [] { SceneSwitcher::twoPlayer(); });

    Button* settings = iconButton(bar, "BtnSetting", "ButtonRound_Blue", "Icon_Settings", {580, 316}, 76);
    // At x 380 the replay button continues the top row of round buttons, which stand 100 apart at
    // 380, 480 and 580.
    buildGuideReplayButton(bar, 380, 316);
    // The guide is handed the play button, so that button has to be built before this call.
    buildStartMenuGuide(bar, start);
    mc->GroupSetting = settings->gameObject();
    onClick(settings, menuAction([](MainMenuController& m) { m.BtnSetting(); }));
    onClick(iconButton(bar, "BtnDailyBonus", "ButtonRound_Orange", "Icon_Gift", {480, 316}, 76), openDailyStrip);
    Button* spin = iconButton(bar, "BtnSpin", "ButtonRound_Purple", "Icon_Spin", {580, 170}, 76);
    onClick(spin, openSpinPanel);
    // The badge sits on the button's upper right: its centre is 26 out and its half width 16, so
    // it ends at 42 while the button ends at 38. Those 4 units are the overhang declared below.
    // The controller gets the badge as SpinTicketBadge.
    GameObject* badge = picture("NotiSpin", spin->gameObject(), "ButtonRound_Red", {26, 26}, {32, 32});
    overhangs(badge);
    label(badge, "Mark", "!", {0, 1}, {28, 28}, 22);
    mc->SpinTicketBadge = badge;
    iconButton(bar, "BtnAchievement", "ButtonRound_Yellow", "Icon_Trophy", {580, 70}, 76);
    iconButton(bar, "BtnNhiemvu", "ButtonRound_Yellow", "Icon_Star", {580, -30}, 76);

    GameObject* plate = picture("ArcherName", bar, "Panel_Dark", {-470, 30}, {240, 54});
    mc->LabelArcherName = label(plate, "Name", "First Man", {}, {220, 50}, 28);
    Button* skills = iconButton(bar, "BtnSkillInfo", "ButtonRound_Yellow", "Icon_Info", {-316, 30}, 56);
    onClick(skills, menuAction([](MainMenuController& m) { m.ShowSkillBoard(); }));

    Button* video = iconButton(bar, "BtnYT", "ButtonRound_Red", "Icon_Play", {580, -130}, 76);
    onClick(video, menuAction([](MainMenuController& m) { m.BtnYT(); }));

    // Community pages: the page button once visited, before that its reward tag.
    auto community = [&](const char* name, const char* text, const char* key, float x, Ref<GameObject>* page, Ref<GameObject>* reward,
                         void (MainMenuController::*press)()) {
        // Both faces are built at the same place and size inside one slot, and the two out
        // parameters hand them to the controller. The amount on the reward face comes from the
        // controller's communityReward constant, so changing the reward there changes the tag too.
        GameObject* slot = rect(name, bar, {x, 200}, {124, 56});
        Button* plain = screenText(button(slot, "Page", "Button_Blue", {}, {124, 56}, text, 24), key);
        overlaps(plain->gameObject());
        Button* tagged = button(slot, "Reward", "Button_Yellow", {}, {124, 56});
        overlaps(tagged->gameObject());
        Text* tagName = screenText(label(tagged->gameObject(), "Name", text, {0, 9}, {110, 28}, 20, kInk), key);
        tagName->wrap = false;
        tagName->shrinkToFit = true;
        GameObject* gain = rect("Gain", tagged->gameObject(), {0, -13}, {110, 24});
        picture("Coin", gain, "Coin", {-30, 0}, {22, 22});
        label(gain, "Amount", "+" + std::to_string(MainMenuController::communityReward), {12, 0}, {70, 24}, 20, kInk);
        *page = plain->gameObject();
        *reward = tagged->gameObject();
        // Both faces call the same controller method, so it makes no difference here which one the
        // player sees. The method pointer is captured by value because it is a parameter of this
        // lambda and is gone when the press comes.
        for (Button* b : {plain, tagged})
            onClick(b, menuAction([press](MainMenuController& m) { (m.*press)(); }));
    };
    // The three buttons of this row are 124 wide and stand 134 apart, at -560, -426 and -292,
    // which leaves a gap of 10 between them.
    community("BtnFB", "PAGE", "MenuPage", -560, &mc->ButtonFB, &mc->RewardFB, &MainMenuController::BtnFB);
    community("BtnInsta", "PHOTOS", "MenuPhotos", -426, &mc->ButtonInsta, &mc->RewardInsta, &MainMenuController::BtnInsta);
    Button* share = screenText(button(bar, "BtnShare", "Button_Green", {-292, 200}, {124, 56}, "SHARE", 24), "MenuShare");
    onClick(share, menuAction([](MainMenuController& m) { m.BtnShare(); }));
}

// A popup over everything else on the menu: a dimmed full-screen catch for presses, the panel on it.
GameObject* modal(GameObject* menu, const std::string& name, const std::string& title, Vec2 size, GameObject** root) {
    // The given name goes to the full-screen shade, while the panel on it is just called "Panel".
    // Callers get the shade through root and must hide, show and store that one: switching the
    // inner panel alone would leave the dimmed catch over the menu.
    GameObject* shade = rect(name, menu, {}, {});
    shade->rectTransform()->stretchToParent();
    overlaps(shade);
    image(shade, nullptr, Color::hex(0x10161e).withAlpha(0.45f), true);
    *root = shade;
    return panel(shade, "Panel", title, size);
}

GameObject* closeButton(GameObject* p, Vec2 size, void (MainMenuController::*press)()) {
    // The place follows from the panel's size. For 600 by 360 it is 288 and 156, so the 64 wide
    // button reaches 320 and 188 and sticks out by 20 on the right and 8 at the top. The size
    // passed in must be the one the panel was built with.
    Button* close = iconButton(p, "Close", "ButtonRound_Red", "Icon_Close", {size.x * 0.5f - 12, size.y * 0.5f - 24}, 64);
    overhangs(close->gameObject());
    onClick(close, menuAction([press](MainMenuController& m) { (m.*press)(); }));
    return close->gameObject();
}

// Builds two versions of the rating popup in one loop. Index 0 promises coins and has a reward
// line; index 1 just asks. They differ in the question, its height and the method behind RATE, and
// share the rest.
void buildRate(GameObject* menu, MainMenuController* mc) {
    const Vec2 size{600, 360};
    for (int i = 0; i < 2; ++i) {
        GameObject* root = nullptr;
        GameObject* p = modal(menu, "PanelRate" + std::to_string(i), "RATE US", size, &root);
        closeButton(p, size, &MainMenuController::CloseRateUs);
        const bool pays = i == 0;
        // With the reward line at y 20 the question moves up to 80; without it the question sits
        // at 40, nearer the middle.
        label(p, "Question", pays ? "Enjoying the game? Rate it and take" : "Enjoying the game? Tell us with a rating!",
              {0, pays ? 80.f : 40.f}, {520, 50}, 26, kInk)->shrinkToFit = true;
        if (pays) {
            GameObject* gain = rect("Gain", p, {0, 20}, {340, 56});
            picture("Coin", gain, "Coin", {-125, 0}, {50, 50});
            // Only the paying version has an amount label, so slot 0 is the one that gets filled
            // here.
            mc->RateRewards[0] = label(gain, "Amount", "500 Coins", {45, 0}, {240, 52}, 34, kInk);
        }
        Button* rate = button(p, "Rate", "Button_Green", {-120, -100}, {210, 72}, "RATE", 30);
        Button* later = button(p, "Later", "Button_Grey", {120, -100}, {210, 72}, "LATER", 30);
        // The flag is captured by value, so each popup's button remembers its own version after
        // the loop has ended. LATER, the close button and the back key share CloseRateUs in both.
        onClick(rate, menuAction([pays](MainMenuController& m) {
            if (pays) m.HidePanelRateWithCoin();
            else m.HidePanelRate();
        }));
        onClick(later, menuAction([](MainMenuController& m) { m.CloseRateUs(); }));
        root->addComponent<BackHandler>()->onBack.add(
            menuAction([](MainMenuController& m) { m.CloseRateUs(); }));
        root->setActive(false);
        mc->PanelsRate[static_cast<size_t>(i)] = root;
    }
    // The version without coins is the starting choice. This has to follow the loop, which fills
    // the array.
    mc->PanelRate = mc->PanelsRate[1];
}

// The popup offers coins for a visit to the video channel. The amount shown is built from the
// controller's videoChannelReward constant, so the promise follows that value. The close button
// and the back key both end in ClosePanelYoutube.
void buildVideoChannel(GameObject* menu, MainMenuController* mc) {
    const Vec2 size{600, 360};
    GameObject* root = nullptr;
    GameObject* p = modal(menu, "PanelYoutube", "OUR VIDEOS", size, &root);
    closeButton(p, size, &MainMenuController::ClosePanelYoutube);
    label(p, "Offer", "Visit our video channel and take", {0, 80}, {520, 50}, 26, kInk)->shrinkToFit = true;
    GameObject* gain = rect("Gain", p, {0, 20}, {340, 56});
    picture("Coin", gain, "Coin", {-125, 0}, {50, 50});
    label(gain, "Amount", std::to_string(MainMenuController::videoChannelReward) + " Coins", {45, 0}, {240, 52}, 34, kInk);
    Button* open = button(p, "Open", "Button_Red", {0, -100}, {260, 72}, "WATCH", 30);
    onClick(open, menuAction([](MainMenuController& m) { m.SubscribeYoutubeReward(); }));
    root->addComponent<BackHandler>()->onBack.add(
        menuAction([](MainMenuController& m) { m.ClosePanelYoutube(); }));
    root->setActive(false);
    mc->PanelYoutube = root;
}

// Builds a row of four tabs over four text pages that share one place. The pages start hidden, and
// a tab's press goes to the controller, which holds them in SkillPages.
void buildSkillBoard(GameObject* menu, MainMenuController* mc) {
    const Vec2 size{660, 420};
    GameObject* root = nullptr;
    GameObject* p = modal(menu, "BangSkill", "SKILLS", size, &root);
    closeButton(p, size, &MainMenuController::HideSkillBoard);
    root->addComponent<BackHandler>()->onBack.add(
        menuAction([](MainMenuController& m) { m.HideSkillBoard(); }));
    struct Skill {
        const char* name;
        const char* sprite;
        const char* text;
        void (MainMenuController::*show)();
    };
    // The order matters: an entry's index is also its index in SkillPages, so stun is 0, bind 1,
    // fire 2 and freeze 3. Moving a row moves its page to another index. The loop's count of four
    // must match the table.
    const Skill skills[] = {
        {"STUN", "Button_Orange", "A hit may stun the enemy: it stands dazed for a moment.", &MainMenuController::ShowStun},
        {"BIND", "Button_Purple", "A hit may bind the enemy in roots where it stands.", &MainMenuController::ShowBind},
        {"FIRE", "Button_Red", "A hit may set the enemy burning for two more seconds.", &MainMenuController::ShowFire},
        {"FREEZE", "Button_Blue", "A hit may freeze the enemy in ice until it melts.", &MainMenuController::ShowFreeze},
    };
    // The hint stands where the pages go: they span y -135 to 15 and it spans -70 to -10. It can
    // be read while the pages are hidden, and an opened page, built later, lies over it.
    label(p, "Hint", "Pick a skill to read about it", {0, -40}, {560, 60}, 26, kInk, false);
    for (size_t i = 0; i < 4; ++i) {
        const Skill& s = skills[i];
        // The tabs' centres fall at -228, -76, 76 and 228. At 140 wide they leave 12 between
        // neighbours, and the row ends at 298, inside the panel's half width of 330.
        Button* tab = button(p, s.name, s.sprite, {-228 + 152.f * static_cast<float>(i), 90}, {140, 64}, s.name, 24);
        // The method pointer is copied into the closure because the table is a local array; a
        // reference to its entry would be dead by the time of a press.
        onClick(tab, menuAction([show = s.show](MainMenuController& m) { (m.*show)(); }));
        GameObject* page = picture("Page" + std::to_string(i), p, "Panel_Inner", {0, -60}, {580, 150});
        overlaps(page);
        label(page, "Text", s.text, {}, {540, 120}, 28, kInk)->shrinkToFit = true;
        page->setActive(false);
        mc->SkillPages[i] = page;
    }
    root->setActive(false);
    mc->SkillBoard = root;
}

// The background looks the menu can show over the arena's sky; the first is the sky itself.
void buildBackgrounds(MainMenuController* mc) {
    // The arena's own sky: the loading overlay kept from an earlier load has one too.
    GameObject* back = GameObject::findByName("Backdrop");
    // With no backdrop, or none that contains a sky, the function stops and Backgrounds stays
    // empty, so code that indexes the list must allow for that.
    GameObject* sky = back ? back->find("Sky") : nullptr;
    if (!sky) return;
    const Color tints[] = {Color::hex(0xffb27a), Color::hex(0x5a6aa8)};
    mc->Backgrounds.push_back(sky);
    // The looks go directly after the sky among its siblings. With the sky at 2, BG1 lands at 3
    // and BG2 at 4: above the sky, but still below whatever followed it in the backdrop. The
    // number in the name equals the index in Backgrounds.
    int index = sky->siblingIndex() + 1;
    for (size_t i = 0; i < std::size(tints); ++i) {
        GameObject* look = rect("BG" + std::to_string(i + 1), back, {}, {});
        look->rectTransform()->stretchToParent();
        image(look, "Bg_Sky", tints[i]);
        look->setSiblingIndex(index++);
        mc->Backgrounds.push_back(look);
    }
}

} // namespace

// Creates the menu's canvas, then its components, then the panels, and last the links to objects
// outside the menu. The builders write into the controller and the language component, so both
// must exist first. The Hud must exist before this runs, since it is looked up by name near the
// end.
void buildMainMenu() {
    GameObject* root = GameObject::createRect("MenuCanvas");
    auto* canvas = root->addComponent<Canvas>();
    // Lower than the loading overlay's 80, so the overlay covers the menu.
    canvas->sortOrder = 10;
    EventSystem::get();
    auto* texts = root->addComponent<MenuLanguage>();
    // Has to be added before buildSettings runs, which fetches it from this same object.
    root->addComponent<MusicToggle>();
    auto* mc = root->addComponent<MainMenuController>();

    // Presses on the menu's open space stop here instead of reaching the arena below.
    GameObject* blocker = rect("MenuBG", root, {}, {});
    // The blocker is fully clear but still takes presses. It is created before the menu object and
    // so lies beneath it, which leaves the menu's own buttons reachable.
    blocker->rectTransform()->stretchToParent();
    image(blocker, nullptr, Color::clear(), true);
    overlaps(blocker);
    mc->MenuBG = blocker;

    GameObject* menu = rect("Menu", root, {}, {});
    menu->rectTransform()->stretchToParent();
    overlaps(menu);
    mc->MenuRoot = menu;
    menu->addComponent<BackHandler>()->onBack.add(menuAction([](MainMenuController& m) { m.AskQuit(); }));

    buildTopBar(menu, mc);
    buildButtonBar(menu, mc, texts);
    buildGameMode(menu, mc);
    buildSettings(menu, mc, texts);
    buildBossLadderPanel(menu, mc, texts);
    buildQuit(menu, mc);
    buildRate(menu, mc);
    buildVideoChannel(menu, mc);
    buildSkillBoard(menu, mc);
    buildMissionScreens(menu, mc, texts);
    buildGiftPanel(menu, mc);
    buildSpinPanel(menu, mc, texts);
    buildDailyBonusPanel(menu, mc);
    buildHeroPanel(menu, mc, texts);
    buildShopPanel(menu, mc, texts);
    buildSummonOffer();
    buildBackgrounds(mc);
    mc->BurstHost = menu;
    // An empty rectangle at the menu's centre; just its transform is kept, as a position.
    mc->BurstFrom = rect("BurstFrom", menu, {}, {0, 0})->transform();

    mc->InMatchUI = GameObject::findByName("Hud");
    // Without a match HUD the controller's pauseMenu is left as it was.
    if (MatchHud* hud = MatchHud::instance()) mc->pauseMenu = hud->PanelPause;
    // Under the boss bar and above the boss banner.
    Text* tip = label(root, "Tip", "", {0, 190}, {900, 40}, 26);
    tip->shrinkToFit = true;
    tip->gameObject()->setActive(false);
    // The tip hangs on the canvas root, beside the menu object and not inside it, so it can still
    // be shown while MenuRoot is hidden.
    mc->TipText = tip;
}

// Plays the menu by feeding mouse input, one step per call. A press takes two calls: one pushes
// the button down and notes the point, the next lets it go there and starts a pause of 30 frames.
// Pressed at frame 100 and released at 101, it looks for the next target from frame 131 on.
void MenuPlayer::afterFrame(Engine& engine, int frame) {
    if (pressed_) {
        // The release comes before the checks below, so a press that has begun is finished even if
        // it started a match or took the menu away. Skipping it would leave the mouse button held
        // down.
        engine.input().pushMouseButton(0, false, {x_, y_});
        pressed_ = false;
        next_ = frame + 30;
        return;
    }
    LoadingOverlay* overlay = LoadingOverlay::instance();
    // Nothing is pressed during the pause, during a match, without a menu, or until a loading
    // overlay exists and has been dismissed.
    if (frame < next_ || MatchPhase::current().playing || !MainMenuController::instance() || !overlay || !overlay->dismissed) return;
    // The player's bot claims first, once a visit to the archer panel has closed it again.
    if (claimsWaiting() && !botshop::panelOpen()) return;
    // With shops off, menuTap is not called at all. When it returns true, p holds the point to
    // press, and the menu buttons below wait for a later call.
    if (Vec2 p; shops && botshop::menuTap(engine, p)) {
        engine.input().pushMouseMove(p);
        engine.input().pushMouseButton(0, true, p);
        x_ = p.x;
        y_ = p.y;
        pressed_ = true;
        return;
    }
    // The order is a priority: if both names lead to a usable button, the mode choice wins over
    // PLAY. A name is passed over when its object is missing, is not a button, is not interactable
    // or has no canvas. If neither will do, no pause is set and the next call tries again.
    for (const char* name : {"BtnNormalMode", "BtnStartGame"}) {
        GameObject* go = GameObject::findByName(name);
        Button* b = go ? go->getComponent<Button>() : nullptr;
        Canvas* canvas = go ? Canvas::of(go) : nullptr;
        if (!b || !b->interactable || !canvas) continue;
        RectTransform* rt = go->rectTransform();
        // Input is given in screen coordinates, so the button's centre goes from its own space to
        // the canvas and from there to the screen. Using the rectangle's centre keeps the point
        // right whatever the pivot is.
        Vec2 p = canvas->canvasToScreen(rt->transformPoint({rt->rect().center(), 0}).xy());
        // The pointer is moved first, so it is already over the button when the press arrives.
        engine.input().pushMouseMove(p);
        engine.input().pushMouseButton(0, true, p);
        x_ = p.x;
        y_ = p.y;
        pressed_ = true;
        return;
    }
}

// Builds the overlay as two layers: the title view with its tap button, and above it a dark
// full-screen mask used for transitions. A second call changes nothing, so a caller may run this
// on each scene load.
void buildLoadingOverlay() {
    if (LoadingOverlay::instance()) return; // the first one stays
    GameObject* root = GameObject::createRect("DontDestroy");
    root->setActive(false); // wakes once its pieces are wired
    auto* canvas = root->addComponent<Canvas>();
    canvas->sortOrder = 80;
    EventSystem::get();

    GameObject* panelLoading = rect("PanelLoading", root, {}, {});
    panelLoading->rectTransform()->stretchToParent();
    buildMeadow(panelLoading);
    GameObject* logo = picture("Logo", panelLoading, "Ribbon", {0, 90}, {620, 130});
    label(logo, "Title", "STICK ARCHERS", {0, 10}, {520, 84}, 56)->shadow = true;
    Button* tap = screenText(button(panelLoading, "ButtonTaptoPlay", "Button_Green", {0, -170}, {360, 100}, "TAP TO PLAY", 38),
                             "ScreensTapToPlay");

    GameObject* mark = rect("Mark", root, {}, {});
    mark->rectTransform()->stretchToParent();
    overlaps(mark);
    // The mask takes presses as well as darkening the screen, so what lies under it cannot be
    // tapped while it is active. It starts inactive for the same reason: otherwise it would cover
    // the tap button.
    image(mark, nullptr, Color::hex(0x10161e), true);
    auto* fade = mark->addComponent<TweenAlpha>();
    fade->from = 0;
    fade->to = 1;
    fade->duration = 0.4f;
    mark->setActive(false);

    // Added while the root is still inactive, so the three fields below are filled before the
    // object is switched on.
    auto* overlay = root->addComponent<LoadingOverlay>();
    overlay->PanelLoading = panelLoading;
    overlay->ButtonTapToPlay = tap;
    overlay->transitionMask = fade;
    root->setActive(true);
}

} // namespace game::content
