/*
 * Builds the prize screen of a cleared stage as a sleeping tree of pictures and buttons, and fills
 * a StageRewardPanel with the parts it works on. Small helpers make a card, a captioned button and
 * a click handler that checks the panel is still there. The main function lays out three groups on
 * one board: the beaten bosses, the cards to choose from and the offer that follows. Taps go to
 * the StageRewardPanel, while the match controller is given the covering object to show. The
 * bosses are read at build time, so the screen belongs to the stage current at that moment.
 */
#include "content/StageRewardScreen.h"

#include <string>

#include "content/BossPortrait.h"
#include "content/SceneKit.h"
#include "content/ScreenTextKit.h"
#include "match/MatchController.h"
#include "match/StageRewardPanel.h"
#include "platform/core/GameObject.h"
#include "platform/core/RectTransform.h"
#include "platform/math/Random.h"
#include "platform/render/Text.h"
#include "platform/ui/Button.h"
#include "platform/ui/EventSystem.h"
#include "progression/BossLadder.h"
#include "progression/FigureCatalogue.h"
#include "services/ScreenTexts.h"

namespace game::content {

namespace {

using kit::kInk;
using kit::label;
using kit::overlaps;
using kit::picture;
using kit::rect;

const Color kPurple = Color::hex(0x9b5de5);

// A card's face: its prize picture (one of six) and its amount.
void cardFace(GameObject* face, StageRewardPanel::Card& card, Vec2 size) {
    // Rows pair an object name with a sprite, and row i becomes card.icons[i], so their order is
    // the order in which the panel must number its prizes. The card may have no more than six
    // icons.
    const char* icons[6][2] = {{"Rubies", "Ruby"},    {"Coins", "Coin"},           {"Health", "Heart"},
                               {"SuperArrow", "Arrow"}, {"Shield", "Shield"}, {"Rainbow", "Star"}};
    for (size_t i = 0; i < card.icons.size(); ++i) {
        // Sizes follow the card: on one of 140 by 220 the icon is 84 square and 26.4 above the
        // centre, with the amount 70.4 below it.
        GameObject* icon = picture(icons[i][0], face, icons[i][1], {0, size.y * 0.12f}, {size.x * 0.6f, size.x * 0.6f});
        overlaps(icon); // one shows at a time
        card.icons[i] = icon;
    }
    Text* amount = label(face, "Amount", "x0", {0, -size.y * 0.32f}, {size.x - 16, 40}, 30, kInk);
    amount->shrinkToFit = true;
    card.amountLabel = amount;
}

// Makes the card's objects and records them in the given Card. A dealt card also gets a back with
// a tap hint; without one, card.back and card.hint are left as they were.
GameObject* rewardCard(GameObject* parent, const std::string& name, StageRewardPanel::Card& card, Vec2 at, Vec2 size,
                       bool dealt) {
    GameObject* root = rect(name, parent, at, size);
    card.root = root;
    // A quarter larger than the card, so on 140 by 220 it measures 175 by 275 and stands out 17.5
    // at the sides.
    GameObject* glow = picture("Glow", root, "Sparkle", {}, size * 1.25f, Color::hex(0xfff2a8));
    kit::overhangs(glow);
    overlaps(glow);
    glow->setActive(false);
    card.glow = glow;
    GameObject* face = picture("Face", root, "Panel_Inner", {}, size);
    overlaps(face);
    cardFace(face, card, size);
    card.face = face;
    if (!dealt) return root;
    GameObject* back = picture("Back", root, "Button_Purple", {}, size);
    overlaps(back);
    picture("Mark", back, "Star", {0, size.y * 0.1f}, {size.x * 0.5f, size.x * 0.5f});
    card.hint = screenLabel(back, "Hint", "LadderTapCard", {0, -size.y * 0.32f}, {size.x - 16, 36}, 24)->gameObject();
    // The card is built face up: the back stays hidden until it is dealt face down.
    back->setActive(false);
    card.back = back;
    return root;
}

template <typename F> void onClick(Button* b, Ref<StageRewardPanel> panel, F fn) {
    b->onClick.add([panel, fn] {
        if (StageRewardPanel* p = panel.get()) fn(*p);
    });
}

// A button whose caption is a screen text.
Button* textButton(GameObject* parent, const std::string& name, const char* sprite, Vec2 at, Vec2 size, const char* key,
                   bool video = false) {
    Button* b = kit::button(parent, name, sprite, at, size);
    // Moves the caption aside for the video icon. On a button 220 wide the icon ends at -65, and
    // the caption, 158 wide and centred at 17, begins at -62, so they don't touch. Without the
    // icon the caption is 192 wide and centred.
    const float iconRoom = video ? 34 : 0;
    if (video) picture("Video", b->gameObject(), "Icon_Play", {-size.x * 0.5f + 30, 3}, {30, 30});
    screenLabel(b->gameObject(), "Label", key, {iconRoom * 0.5f, 3}, {size.x - 28 - iconRoom, size.y - 20}, 26);
    return b;
}

} // namespace

void buildStageRewardScreen(GameObject* screens, MatchController* psc) {
    GameObject* cover = rect("BlacklistPanelMenu", screens, {}, {});
    // Asleep from the start: the panel wakes only when a stage is cleared.
    cover->setActive(false);
    cover->rectTransform()->stretchToParent();
    kit::image(cover, "White", Color::black().withAlpha(0.45f), true);
    GameObject* p = picture("Panel", cover, "Panel", {0, -10}, {900, 560});
    GameObject* header = picture("Header", p, "Panel_Header", {0, 274}, {520, 70}, kPurple);
    kit::overhangs(header);
    screenLabel(header, "Title", "LadderRewardTitle", {0, 2}, {480, 60}, 34);
    auto* panel = cover->addComponent<StageRewardPanel>();
    panel->levelLabel = label(p, "Level", "Lv.1", {0, 205}, {300, 40}, 30, kInk);

    // The stage just beaten: its four bosses, crossed out. The scene is built for the level
    // about to be played, which is the stage the panel will show.
    GameObject* bosses = rect("Showboss", p, {0, -20}, {840, 360});
    panel->bossShow = bosses;
    panel->stageLabel = label(bosses, "Stage", "", {0, 150}, {700, 50}, 34, kPurple);
    panel->stageLabel->shrinkToFit = true;
    // Read while the scene is being built, so a change of stage afterwards does not alter these
    // portraits.
    const int stage = BossLadder::currentStage();
    // Has to come before the loop, which asks for the bosses of this stage's slots and so needs
    // them drawn.
    BossLadder::drawUpTo(stage, Random::global());
    for (int i = 0; i < BossLadder::levelsPerStage; ++i) {
        // Slots are numbered across the whole ladder, so the stage's first slot is added here. The
        // isGreatSlot call below takes the place within the stage instead.
        const int id = BossLadder::bossOfSlot(BossLadder::firstSlotOf(stage) + i);
        GameObject* slot = picture("Boss" + std::to_string(i), bosses, "Panel_Inner", {-315.f + 210 * float(i), -20},
                                   {190, 250}, BossLadder::isGreatSlot(i) ? Color::hex(0xffe8a8) : Color::white());
        bossPortrait(slot, id, {0, 30}, 150);
        // A boss with no catalogue entry gets an empty name, so the null entry is not read.
        const FigureCatalogue::CatalogueEntry* entry = FigureCatalogue::get(id);
        label(slot, "Name", entry ? entry->name : "", {0, -90}, {176, 36}, 22, kInk)->shrinkToFit = true;
        GameObject* cross = picture("Beaten", slot, "Icon_Close", {58, 88}, {48, 48}, Color::hex(0xd8302e));
        overlaps(cross);
    }

    // The reward cards.
    GameObject* cards = rect("Showqua", p, {0, -30}, {840, 280});
    panel->cardGroup = cards;
    panel->chooseHint = screenLabel(p, "ChooseYourReward", "LadderChoose", {0, 150}, {600, 44}, 30, kInk)->gameObject();
    Ref<StageRewardPanel> ref = panel;
    // The index ties card, handler and panel->cards[i] together. With five cards the centres run
    // from -320 to 320 in steps of 160, leaving 20 between them.
    for (int i = 0; i < StageRewardPanel::cardCount; ++i) {
        GameObject* card = rewardCard(cards, "Card" + std::to_string(i), panel->cards[size_t(i)],
                                      {-320.f + 160 * float(i), 0}, {140, 220}, true);
        // The card's root is a bare rect with no picture, so it needs an area of its own to take
        // touches. The button sits there so that a tap counts whichever side is showing.
        card->addComponent<RaycastArea>();
        Button* tap = card->addComponent<Button>();
        onClick(tap, ref, [i](StageRewardPanel& s) { s.ClaimReward(i); });
    }
    Button* refresh = textButton(p, "BtnRefresh", "Button_Blue", {-120, -230}, {220, 70}, "LadderRefresh", true);
    // Found by the name textButton gives the icon, so the two names must stay the same.
    panel->refreshVideoMark = refresh->gameObject()->find("Video");
    Button* take = textButton(p, "BtnOK", "Button_Green", {120, -230}, {220, 70}, "LadderTake");
    panel->refreshButton = refresh->gameObject();
    panel->takeButton = take->gameObject();
    onClick(refresh, ref, [](StageRewardPanel& s) { s.BtnRefresh(); });
    onClick(take, ref, [](StageRewardPanel& s) { s.BtnOK(); });

    // Keep the prize, or double it for a video.
    GameObject* offer = rect("ExchangeRewardPanel", p, {}, {});
    offer->rectTransform()->stretchToParent();
    kit::image(offer, "White", Color::black().withAlpha(0.35f), true);
    GameObject* op = picture("Panel", offer, "Panel", {0, -10}, {560, 420});
    screenLabel(op, "Title", "LadderYourPrize", {0, 160}, {400, 44}, 32, kInk);
    // Both prizes lie face up from the start, so they are made without a back and take no taps;
    // the two buttons below do the choosing.
    rewardCard(op, "TreasureBasic", panel->basic, {-130, 15}, {150, 200}, false);
    rewardCard(op, "TreasureExchange", panel->doubled, {130, 15}, {150, 200}, false);
    Button* keep = textButton(op, "BtnNo", "Button_Orange", {-130, -150}, {220, 70}, "LadderKeep");
    Button* twice = textButton(op, "BtnExchange", "Button_Blue", {130, -150}, {220, 70}, "LadderDouble", true);
    onClick(keep, ref, [](StageRewardPanel& s) { s.BtnNo(); });
    onClick(twice, ref, [](StageRewardPanel& s) { s.BtnExchange(); });
    panel->offerPanel = offer;
    offer->setActive(false);

    cover->setActive(false);
    psc->stageClearedPanel = cover;
}

} // namespace game::content
