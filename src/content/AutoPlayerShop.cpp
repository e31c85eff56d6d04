#include "content/AutoPlayerShop.h"

#include <string>

#include "match/DefeatScreen.h"
#include "match/SummonOffer.h"
#include "match/VictoryScreen.h"
#include "menus/ArcherPanel.h"
#include "menus/MainMenuController.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/RectTransform.h"
#include "platform/render/Canvas.h"
#include "platform/ui/Button.h"
#include "progression/ArcherCard.h"
#include "progression/ArcherUpgrades.h"
#include "progression/CardSelection.h"
#include "progression/CardValues.h"
#include "progression/HeroRental.h"
#include "progression/PlayerLevel.h"
#include "progression/ShopPrices.h"
#include "platform/services/AdScreen.h"
#include "platform/time/Time.h"
#include "platform/storage/PreferenceStore.h"
#include "progression/Wallet.h"

namespace game::content::botshop {

namespace {

// What an archer brings to a fight now: both stats count.
float power(int id) {
    const ArcherCard::Stats st = ArcherCard::statsFor(id);
    return st.health * st.shotDamage;
}

// Archers bought with coins, in the order the bot buys them: cheapest first.
int nextToUnlock() {
    int best = -1;
    float bestPrice = 0;
    for (int id = 1; id < ArcherUpgrades::cardCount; ++id) {
        if (id == ArcherUpgrades::videoArcher || id == ArcherUpgrades::conditionArcher || ArcherUpgrades::owned(id))
            continue;
        const CardValues& v = CardTable::get(id);
        if (v.unlockByRuby || v.priceCoin <= 0) continue;
        if (best < 0 || v.priceCoin < bestPrice) {
            best = id;
            bestPrice = v.priceCoin;
        }
    }
    return best;
}

// The menu visit the bot is shopping in, and how many taps it has spent there: a plan the
// panel cannot carry out must not keep the bot from playing.
struct BotShopping : EngineSystem {
    Ref<MainMenuController> menu;
    int taps = 0;
    bool backgroundTried = false; // once per menu visit: the video may not come
    bool offerTried = false;
    Ref<GameObject> endScreen; // the end screen being read, since `readSince` (game time)
    double readSince = 0;
};
constexpr int kTapBudget = 24;

GameObject* findUnder(GameObject* under, const std::string& name) {
    if (!under) return GameObject::findByName(name);
    for (GameObject* g : under->descendantsBreadthFirst(false))
        if (g->name() == name) return g;
    return nullptr;
}

bool pointOf(const std::string& name, GameObject* under, Vec2& out) {
    GameObject* go = findUnder(under, name);
    Button* b = go ? go->getComponent<Button>() : nullptr;
    Canvas* canvas = go ? Canvas::of(go) : nullptr;
    if (!b || !b->isActiveAndEnabled() || !b->interactable || !canvas) return false;
    RectTransform* rt = go->rectTransform();
    out = canvas->canvasToScreen(rt->transformPoint({rt->rect().center(), 0}).xy());
    return true;
}

} // namespace

Plan plan() {
    // Upgrades first, into the owned archer with the most room to grow.
    int target = -1;
    float reach = 0;
    for (int id : CardSelection::unlockedIds()) {
        const UpgradeResult r = ArcherUpgrades::canUpgrade(id);
        if (r != UpgradeResult::Upgraded && r != UpgradeResult::ShortCoins) continue;
        const float base = CardTable::get(id).baseDamage;
        if (target < 0 || base > reach) {
            target = id;
            reach = base;
        }
    }
    if (target >= 0) {
        if (ArcherUpgrades::canUpgrade(target) == UpgradeResult::Upgraded) return {Want::Upgrade, target};
    } else if (int next = nextToUnlock(); next >= 0 && Wallet::get().coins() >= CardTable::get(next).priceCoin) {
        return {Want::Unlock, next};
    }
    // Then fight with the rented hero while its time runs, else the strongest one owned.
    const int played = Prefs::getInt(CardSelection::changePlayerKey, 0);
    if (const int rented = HeroRental::rented(); rented >= 0)
        return rented == played ? Plan{} : Plan{Want::Select, rented};
    int strongest = 0;
    for (int id : CardSelection::unlockedIds())
        if (id < ArcherUpgrades::cardCount && power(id) > power(strongest)) strongest = id;
    if (strongest != played) return {Want::Select, strongest};
    if (Backgrounds::chosen() == 0 && PlayerLevel::get() > 10) return {Want::Background, 1};
    return {};
}

bool wantsToShop() { return plan().want != Want::Nothing; }

bool offerMayCome(Engine& engine) {
    SummonOffer* offer = GameObject::findObjectOfType<SummonOffer>();
    if (!offer || PlayerLevel::get() < static_cast<float>(ShopPrices::get().summonFromLevel) ||
        !HeroRental::offerDue(offer->countedSeconds()))
        return false;
    GameObject* screen = nullptr;
    if (auto* v = GameObject::findObjectOfType<VictoryScreen>()) screen = v->gameObject();
    else if (auto* d = GameObject::findObjectOfType<DefeatScreen>()) screen = d->gameObject();
    if (!screen) return false;
    BotShopping& s = engine.system<BotShopping>();
    if (s.endScreen.get() != screen) {
        s.endScreen = screen;
        s.readSince = Time::time();
    }
    return Time::time() - s.readSince < 1.5; // the offer comes a second after the screen
}

const char* offerAnswer(Engine& engine) {
    BotShopping& s = engine.system<BotShopping>();
    SummonOffer* offer = GameObject::findObjectOfType<SummonOffer>();
    if (!offer || !offer->panel || !offer->panel->activeInHierarchy()) {
        s.offerTried = false;
        return nullptr;
    }
    if (!s.offerTried) {
        s.offerTried = true;
        return "BtnSummonNow";
    }
    return "BtnSummonLater";
}

bool panelOpen() {
    MainMenuController* mc = MainMenuController::instance();
    GameObject* panel = mc ? mc->PanelCharacter.get() : nullptr;
    return panel && panel->activeInHierarchy();
}

bool menuTap(Engine& engine, Vec2& p) {
    MainMenuController* mc = MainMenuController::instance();
    if (!mc) return false;
    BotShopping& s = engine.system<BotShopping>();
    if (s.menu.get() != mc) {
        s.menu = mc;
        s.taps = 0;
        s.backgroundTried = false;
    }
    // An advert on screen is the other bot's to close; nothing here is tapped under it.
    if (!GameObject::findObjectsOfType<AdScreen>().empty()) return false;
    GameObject* panel = mc->PanelCharacter.get();
    ArcherPanel* archers = panel ? panel->getComponent<ArcherPanel>() : nullptr;
    if (!archers) return false;
    const bool open = panel->activeInHierarchy();
    Plan want = s.taps < kTapBudget ? plan() : Plan{};
    if (want.want == Want::Background && s.backgroundTried) want = {};
    bool tapped = false;
    if (want.want == Want::Nothing) {
        tapped = open && pointOf("Close", panel, p);
    } else if (!open) {
        tapped = pointOf("BtnCharacter", nullptr, p);
    } else if (want.want == Want::Background) {
        tapped = pointOf("BG" + std::to_string(want.archer), panel, p);
        s.backgroundTried = tapped;
    } else if (archers->shownId() != want.archer) {
        tapped = pointOf("Card" + std::to_string(want.archer), panel, p);
    } else if (want.want == Want::Upgrade) {
        tapped = pointOf("BtnUpgrade", panel, p);
    } else if (want.want == Want::Unlock) {
        tapped = pointOf("BtnUnlock", panel, p);
    }
    if (tapped) ++s.taps;
    else if (want.want != Want::Nothing) s.taps = kTapBudget; // nothing to tap: give up this visit
    return tapped;
}

} // namespace game::content::botshop
