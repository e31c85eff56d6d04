/*
 * Builds a full-screen advert out of UI pieces and runs its countdown. build() creates the pieces
 * and hooks the card, the close button and the back key to the press methods, which pass on to the
 * owner's callbacks. update() then counts down until finishCountdown() sets done_, the flag that
 * stops the clock, reveals the close button and lets pressClose() through. refresh() rewrites the
 * texts from that same state.
 */
#include "platform/services/AdScreen.h"

#include <cmath>

#include "platform/core/GameObject.h"
#include "platform/core/RectTransform.h"
#include "platform/render/Image.h"
#include "platform/render/Text.h"
#include "platform/services/LocalAdNetwork.h"
#include "platform/time/Time.h"
#include "platform/ui/BackKey.h"
#include "platform/ui/Button.h"

namespace game {

namespace {

GameObject* piece(const std::string& name, GameObject* parent, Vec2 pos, Vec2 size) {
    GameObject* go = GameObject::createRect(name, parent);
    go->rectTransform()->setSizeDelta(size);
    go->rectTransform()->setAnchoredPosition(pos);
    return go;
}

// An empty sprite name leaves the image's own default sprite in place, so the piece shows as the
// plain colour c.
Image* fill(GameObject* go, const std::string& sprite, Color c, bool raycast) {
    auto* img = go->addComponent<Image>();
    if (!sprite.empty()) img->sprite = sprite;
    img->color = c;
    img->raycastTarget = raycast;
    return img;
}

Text* words(GameObject* parent, const std::string& name, const std::string& text, Vec2 pos, Vec2 size, int fontSize,
            Color c = Color::white()) {
    GameObject* go = piece(name, parent, pos, size);
    auto* t = go->addComponent<Text>();
    t->text = text;
    t->fontSize = fontSize;
    t->color = c;
    t->bold = true;
    return t;
}

} // namespace

// The closing refresh() reads remaining and rewarded, so set both before calling this if the first
// text is to be right.
void AdScreen::build(const HouseAd& ad, const LocalAdSettings& look, const std::string& formatLabel) {
    GameObject* root = gameObject();
    // The backdrop takes every press, so nothing under the advert can be touched.
    GameObject* back = piece("Backdrop", root, {}, {});
    back->rectTransform()->stretchToParent();
    fill(back, "", Color::hex(0x0b1220, 235), true);

    GameObject* card = piece("Card", root, {0, -10}, {820, 500});
    fill(card, look.panelSprite, ad.color, true);
    card->addComponent<Button>()->onClick.add([this] { pressAdvert(); });
    words(card, "Tag", formatLabel, {-300, 212}, {180, 40}, 22, Color::hex(0xffe066));
    words(card, "Title", ad.title, {0, 150}, {760, 80}, 54);
    if (!ad.sprite.empty()) fill(piece("Picture", card, {0, 10}, {190, 190}), ad.sprite, Color::white(), false);
    words(card, "Line", ad.line, {0, -120}, {740, 60}, 28);
    GameObject* cta = piece("PlayNow", card, {0, -196}, {280, 76});
    // A supplied sprite is tinted white to keep its own colours; without one, the colour itself
    // has to make the button visible. The close button follows the same rule.
    fill(cta, look.buttonSprite, look.buttonSprite.empty() ? Color::hex(0x46b04a) : Color::white(), true);
    cta->addComponent<Button>()->onClick.add([this] { pressAdvert(); });
    words(cta, "Label", "PLAY NOW", {0, 2}, {280, 70}, 32);

    countdown = words(root, "Countdown", "", {0, 300}, {700, 50}, 30);
    note = words(root, "Note", "", {0, -300}, {700, 44}, 26, Color::hex(0x9be15d));

    GameObject* close = piece("Close", root, {560, 290}, {84, 84});
    fill(close, look.closeSprite, look.closeSprite.empty() ? Color::hex(0xd9534f) : Color::white(), true);
    close->addComponent<Button>()->onClick.add([this] { pressClose(); });
    if (look.closeSprite.empty()) words(close, "X", "X", {0, 2}, {84, 84}, 40);
    close->setActive(false);
    closeButton = close;
    // The back key closes a finished advert, as on phones; during the countdown it does nothing
    // (and quits nothing). Above every screen's own handler.
    auto* backKey = root->addComponent<BackHandler>();
    backKey->order = 1000;
    backKey->onBack.add([this] { pressClose(); });
    refresh();
}

bool AdScreen::closeShown() const {
    GameObject* c = closeButton.get();
    return c && c->activeSelf();
}

void AdScreen::update() {
    // Time spent paused is not counted, so the advert cannot run out while the application is in
    // the background.
    if (done_ || paused_) return;
    // Real time: the advert holds the game's time scale at 0.
    remaining -= Time::unscaledDeltaTime();
    if (remaining <= 0) finishCountdown();
    else refresh();
}

// Can also be called early to cut the countdown short. done_ is set before the callback runs, so
// onCountdownDone fires once even if this is called again from inside it.
void AdScreen::finishCountdown() {
    if (done_) return;
    done_ = true;
    remaining = 0;
    if (GameObject* c = closeButton.get()) c->setActive(true);
    refresh();
    if (onCountdownDone) onCountdownDone();
}

void AdScreen::pressClose() {
    if (!done_) return; // the close button only exists once the countdown ends
    if (onClose) onClose();
}

void AdScreen::pressAdvert() {
    if (onClick) onClick();
}

void AdScreen::refresh() {
    // Rounding up means 4.2 seconds left reads as 5, and the last fraction of a second still reads
    // as 1 rather than 0.
    int secs = static_cast<int>(std::ceil(std::max(0.f, remaining)));
    if (Text* t = countdown.get()) {
        if (done_) t->text = rewarded ? "Reward earned - close the advert" : "You can close the advert";
        else t->text = (rewarded ? "Reward in " : "Close in ") + std::to_string(secs);
    }
    if (Text* n = note.get()) n->text = done_ && rewarded ? "+ REWARD" : "";
}

} // namespace game
