// The hero-for-hire offer over the end screens and the rental badge, on a canvas of their own
// above the match's screens and below the loading overlay.
#include "content/HeroPanel.h"
#include "content/SceneKit.h"
#include "match/SummonOffer.h"
#include "menus/MainMenuController.h"
#include "platform/core/GameObject.h"
#include "platform/core/RectTransform.h"
#include "platform/render/Canvas.h"
#include "platform/render/Text.h"
#include "platform/ui/BackKey.h"
#include "platform/ui/Button.h"
#include "platform/ui/LayoutCheck.h"
#include "services/ScreenTexts.h"
#include "util/MatchPhase.h"

namespace game::content {

using namespace kit;

// Puts two separate things on one canvas, the offer with its shade and the rental badge. Both
// start hidden and are handed to the SummonOffer to show.
void buildSummonOffer() {
    GameObject* root = GameObject::createRect("SummonCanvas");
    root->addComponent<Canvas>()->sortOrder = 20;

    GameObject* shade = rect("PanelSumonHeroes", root, {}, {});
    shade->rectTransform()->stretchToParent();
    overlaps(shade);
    image(shade, nullptr, Color::hex(0x10161e).withAlpha(0.55f), true);
    const Vec2 size{600, 400};
    Text* title = nullptr;
    GameObject* p = menuPanel(shade, "Panel", {}, size, ScreenTexts::of("ShopSummonTitle"), &title);
    title->gameObject()->addComponent<ScreenTextLabel>("ShopSummonTitle");

    // Sits on the canvas root and not on the shade, so hiding the offer does not put the component
    // to sleep and the badge can be shown without it.
    auto* offer = root->addComponent<SummonOffer>(); // it lives as long as the scene
    Ref<SummonOffer> ref = offer;
    GameObject* hero = rect("Hero", p, {0, 70}, {420, 110});
    picture("Head", hero, "Head_White", {-150, 0}, {80, 80}, Color::hex(0xffd36a));
    Text* name = label(hero, "Name", "", {50, 0}, {300, 100}, 30, kInk);
    name->shrinkToFit = true;
    offer->nameLabel = name;

    Button* rent = shopkit::textButton(p, "BtnSummonNow", "Button_Green", {-130, -70}, {230, 76}, "ShopSummonRent", 26);
    Button* unlock = button(p, "BtnSummonUnlock", "Button_Orange", {130, -70}, {230, 76});
    GameObject* priceRow = rect("Price", unlock->gameObject(), {0, 3}, {200, 60});
    // Coin and ruby share one place beside the amount, as a price is in one currency. Both are
    // still active here, and the offer holds them to pick between.
    GameObject* coin = picture("Coin", priceRow, "Coin", {-60, 0}, {36, 36});
    GameObject* ruby = picture("Ruby", priceRow, "Ruby", {-60, 0}, {36, 36});
    overlaps(coin);
    overlaps(ruby);
    offer->priceLabel = label(priceRow, "Amount", "0", {20, 0}, {120, 50}, 30);
    offer->coinIcon = coin;
    offer->rubyIcon = ruby;
    offer->unlockButton = unlock->gameObject();
    Button* later = shopkit::textButton(p, "BtnSummonLater", "Button_Grey", {0, -152}, {240, 56}, "ShopSummonLater", 22);
    rent->onClick.add([ref] {
        if (SummonOffer* s = ref.get()) s->SummonNow();
    });
    unlock->onClick.add([ref] {
        if (SummonOffer* s = ref.get()) s->Unlock();
    });
    // Shared by the later button and the back key, so both ways out do the same.
    auto back = [ref] {
        if (SummonOffer* s = ref.get()) s->BtnBackSummon();
    };
    later->onClick.add(back);
    shade->addComponent<BackHandler>()->onBack.add(back);
    offer->panel = shade;

    GameObject* badge = picture("GroupThuenhanvat", root, "Panel_Dark", {0, 200}, {230, 44});
    label(badge, "Rented", ScreenTexts::of("ShopRented"), {-40, 0}, {130, 40}, 22)
        ->gameObject()->addComponent<ScreenTextLabel>("ShopRented");
    offer->rentalClock = label(badge, "Clock", "05:00", {70, 0}, {90, 40}, 24, Color::hex(0xffe36a));
    offer->rentalBadge = badge;
    // Tells whether something lies over the menu. It is false without a controller or button bar,
    // and while a match is being played. Otherwise a bar that is inactive, or shrunk below half
    // its width, counts as covered: a scale of 0.3 gives true and 0.8 gives false. The scale is
    // tested because a shrunken bar can still be active.
    offer->covered = [] {
        MainMenuController* m = MainMenuController::instance();
        const GameObject* bar = m ? m->PanelBtnMenu.get() : nullptr;
        if (!bar || MatchPhase::current().playing) return false;
        return !bar->activeInHierarchy() || bar->transform()->localScale().x < 0.5f;
    };
    badge->setActive(false);
    shade->setActive(false);
}

} // namespace game::content
