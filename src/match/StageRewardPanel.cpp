/*
 * Takes a cleared stage's prize from the boss show to its payment. onEnable resets the state,
 * loads the amount tables and lays out five cards; each refresh moves offer on to the next table
 * until BtnOK deals the cards face down. One tap in ClaimReward draws the prize by fixed odds,
 * reveal copies it into basic and doubled, and BtnNo or BtnExchange pays one of the two and moves
 * on to the victory screen. The flags refreshing_, dealt_, claimed and paid_ gate these steps, so
 * a button pressed out of turn does nothing.
 */
#include "match/StageRewardPanel.h"

#include <cmath>
#include <nlohmann/json.hpp>

#include "match/ItemCountLabel.h"
#include "match/MatchAds.h"
#include "match/MatchController.h"
#include "match/MatchHud.h"
#include "opponents/CoinCounterLabel.h"
#include "opponents/WaveSpawner.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/log/Log.h"
#include "platform/math/Random.h"
#include "platform/render/Text.h"
#include "platform/resources/Resources.h"
#include "progression/BossLadder.h"
#include "progression/Counters.h"
#include "progression/Inventory.h"
#include "progression/TutorialProgress.h"
#include "progression/Wallet.h"
#include "services/ScreenTexts.h"

namespace game {

namespace {

// Both lists are indexed by a card's item, 0 to 3, and must keep the same order as each other and
// as the item pictures in Card::icons.
constexpr ItemKind kItemKinds[4] = {ItemKind::Health, ItemKind::SuperArrow, ItemKind::Shield, ItemKind::Rainbow};
constexpr const char* kItemNames[4] = {"health", "super arrow", "shield", "rainbow"};
constexpr int kMaxAmount = 100000;

void show(const Ref<GameObject>& g, bool on) {
    if (GameObject* o = g.get()) o->setActive(on);
}

} // namespace

StageRewardPanel* StageRewardPanel::instance() { return instanceOf<StageRewardPanel>(); }

// One row for each offer, with columns in the order of Prize: the first row is 2 rubies, 1 of
// either item, then 100 or 150 coins.
std::array<StageRewardPanel::Amounts, StageRewardPanel::tableCount> StageRewardPanel::defaultAmountTables() {
    return {{{2, 1, 1, 100, 150}, {3, 1, 1, 150, 200}, {4, 2, 2, 200, 300}, {5, 2, 2, 400, 500}}};
}

std::array<StageRewardPanel::Amounts, StageRewardPanel::tableCount> StageRewardPanel::amountTables() {
    // Starts from the defaults and overwrites only entries that pass the checks, so one bad number
    // costs that number alone and a bad row leaves the other rows loaded.
    auto tables = defaultAmountTables();
    auto j = Resources::loadJson("data/stage_rewards");
    const nlohmann::json* offers = j && j->is_object() && j->contains("offers") ? &(*j)["offers"] : nullptr;
    if (!offers || !offers->is_array()) {
        Log::error("data/stage_rewards: no \"offers\" list; the built-in amounts are used");
        return tables;
    }
    for (int t = 0; t < tableCount; ++t) {
        if (size_t(t) >= offers->size() || !(*offers)[size_t(t)].is_array()) {
            Log::error("data/stage_rewards: offer {} is missing or not a list; its defaults are kept", t + 1);
            continue;
        }
        const nlohmann::json& row = (*offers)[size_t(t)];
        for (int k = 0; k < cardCount; ++k) {
            const nlohmann::json* v = size_t(k) < row.size() ? &row[size_t(k)] : nullptr;
            // A missing or non-numeric entry becomes NAN and so fails the same test as a bad
            // number. 150.0 is accepted as 150, while 2.5, -1 and 100001 keep the default.
            double d = v && v->is_number() ? v->get<double>() : NAN;
            if (!std::isfinite(d) || d < 0 || d > kMaxAmount || d != std::floor(d)) {
                Log::error("data/stage_rewards: offer {} amount {} is not a whole number in 0..{}; {} kept", t + 1,
                           k, kMaxAmount, tables[size_t(t)][size_t(k)]);
                continue;
            }
            tables[size_t(t)][size_t(k)] = int(d);
        }
    }
    return tables;
}

// The bounds are inclusive: 0 to 3 are rubies, 4 to 18 the first item, 19 to 33 the second, 34 to
// 63 coins and 64 to 99 the larger coins. Moving one bound changes the odds of both its
// neighbours.
int StageRewardPanel::prizeOfDraw(int r) {
    if (r <= 3) return Rubies;
    if (r <= 18) return FirstItem;
    if (r <= 33) return SecondItem;
    if (r <= 63) return Coins;
    return MoreCoins;
}

int StageRewardPanel::secondItemKind(int draw, int firstItem) {
    if (draw != firstItem) return draw;
    // Indexed by the shared draw, and no entry equals its own index, so the two item cards differ:
    // 0 becomes 1, 1 and 2 become 0, 3 becomes 2.
    constexpr int away[4] = {1, 0, 0, 2};
    return draw >= 0 && draw < 4 ? away[draw] : 0;
}

void StageRewardPanel::awake() {
    // The newest panel is the one the match talks to.
    Engine::current().instances().set(this);
}

void StageRewardPanel::onDestroy() {
    if (Engine* e = Engine::currentOrNull()) e->instances().release(this);
}

void StageRewardPanel::onEnable() {
    offer = 1;
    // True here means that taps are blocked; dealing lifts it once the cards lie face down.
    claimed = true;
    refreshing_ = dealt_ = paid_ = finished_ = videoAsked_ = false;
    chosen_ = -1;
    tables = amountTables();
    // The level counter has moved on already: the one just won is one below.
    const int won = std::max(1, BossLadder::currentLevel() - 1);
    // With the counter at 5 this reads Lv.4; with the counter at 1 it is held at Lv.1.
    if (Text* t = levelLabel.get()) t->setText("Lv." + std::to_string(won));
    const int stage = BossLadder::stageOfLevel(won);
    if (Text* t = stageLabel.get()) t->setText(ScreenTexts::get().format("LadderStageCleared", {std::to_string(stage)}));
    Log::info("Stage reward of stage {} opens", stage);
    layOut();
    show(bossShow, true);
    show(cardGroup, false);
    show(chooseHint, false);
    show(takeButton, false);
    show(refreshButton, false);
    show(offerPanel, false);
    // Stops an opening left from an earlier showing, so that two do not switch the same objects.
    stopAllRoutines();
    startRoutine(opening());
}

Routine StageRewardPanel::opening() {
    co_await WaitForSeconds(bossShowSeconds);
    show(bossShow, false);
    show(cardGroup, true);
    show(chooseHint, true);
    co_await WaitForSeconds(1);
    // BtnOK refuses while this button is inactive, so the cards cannot be dealt before this point.
    show(takeButton, true);
    show(refreshButton, canRefresh());
}

void StageRewardPanel::layOut() {
    const Amounts& list = tables[size_t(std::clamp(offer, 1, tableCount) - 1)];
    Random& rng = Random::global();
    int firstItem = 0;
    for (int i = 0; i < cardCount; ++i) {
        Card& c = cards[size_t(i)];
        // The kind is set back to the card's position each time, because ClaimReward overwrites it
        // on the tapped card.
        c.kind = i;
        c.amount = list[size_t(i)];
        // Card 1 is filled before card 2, so firstItem is already known when the second item is
        // turned away from it.
        if (c.kind == FirstItem) firstItem = c.item = rng.range(0, 4);
        if (c.kind == SecondItem) c.item = secondItemKind(rng.range(0, 4), firstItem);
        drawCard(c);
        show(c.face, true);
        show(c.back, false);
        show(c.glow, false);
    }
    show(refreshVideoMark, refreshNeedsVideo());
}

// Switches on the one icon that fits and all others off. Both coin kinds share picture 1, and an
// item card shows picture 2 + item, so a shield, item 2, shows picture 4.
void StageRewardPanel::drawCard(Card& c) {
    if (Text* t = c.amountLabel.get()) t->setText("x" + std::to_string(c.amount));
    // Pictures: rubies, coins, then the four item kinds.
    int picture = c.kind == Rubies ? 0 : (c.kind == Coins || c.kind == MoreCoins) ? 1 : 2 + std::clamp(c.item, 0, 3);
    for (size_t i = 0; i < c.icons.size(); ++i) show(c.icons[i], int(i) == picture);
}

void StageRewardPanel::BtnRefresh() {
    if (!canRefresh() || videoAsked_) return;
    if (!refreshNeedsVideo()) {
        refreshNow();
        return;
    }
    videoAsked_ = true;
    Ref<StageRewardPanel> self = this;
    MatchAds::showRewarded(
        "refresh_reward",
        [self] {
            StageRewardPanel* p = self.get();
            if (!p) return;
            p->videoAsked_ = false;
            if (TutorialProgress::finished()) {
                Counters::raise(Counter::DailyVideosWatched);
                Counters::raise(Counter::AchievementVideosWatched);
            }
            // Asked again because BtnOK is not blocked while the video is pending: the cards may
            // have been dealt since, and then there is nothing left to refresh.
            if (p->canRefresh()) p->refreshNow();
        },
        [self] {
            if (StageRewardPanel* p = self.get()) p->videoAsked_ = false;
        });
}

void StageRewardPanel::refreshNow() {
    // Blocks both another refresh and BtnOK for the whole second; the new offer is laid out 0.3
    // seconds in, and the take button comes back at the end.
    refreshing_ = true;
    show(takeButton, false);
    invoke("NewOffer", 0.3f, [this] {
        offer = std::min(offer + 1, tableCount);
        layOut();
        // offer goes 1, 2, 3, 4; at 4 the last table is up and the button stays hidden.
        show(refreshButton, offer <= tableCount - 1);
    });
    invoke("TakeAgain", 1, [this] {
        refreshing_ = false;
        show(takeButton, true);
    });
}

void StageRewardPanel::BtnOK() {
    GameObject* take = takeButton.get();
    if (dealt_ || refreshing_ || !take || !take->activeSelf()) return;
    dealt_ = true;
    show(takeButton, false);
    show(refreshButton, false);
    startRoutine(dealing());
}

Routine StageRewardPanel::dealing() {
    // Gathered, shuffled and dealt face down: no card says what it holds any more.
    claimed = true;
    for (Card& c : cards) {
        show(c.face, false);
        show(c.back, true);
        show(c.hint, false);
    }
    co_await WaitForSeconds(1);
    // Cards can be tapped from here on, a second before the hints appear.
    claimed = false;
    co_await WaitForSeconds(1);
    // A card tapped during that second has already hidden the hints, so they must not come back.
    if (chosen_ < 0)
        for (Card& c : cards) show(c.hint, true);
}

// The tapped position decides only which card is turned over; the prize comes from a new draw. A
// second tap is refused because chosen_ is set.
void StageRewardPanel::ClaimReward(int index) {
    if (!cardsTappable() || index < 0 || index >= cardCount) return;
    claimed = true;
    chosen_ = index;
    const int kind = prizeOfDraw(Random::global().range(0, 100));
    // Read before the tapped card is overwritten below, since that card may itself be card 1 or 2.
    const int item = kind == FirstItem ? cards[1].item : kind == SecondItem ? cards[2].item : 0;
    Card& c = cards[size_t(index)];
    c.kind = kind;
    c.item = item;
    // The prize is twice the amount laid out: coins in the first built-in table are 100, so the
    // card shows 200.
    c.amount = 2 * tables[size_t(offer - 1)][size_t(kind)];
    drawCard(c);
    for (Card& other : cards) show(other.hint, false);
    show(c.back, false);
    show(c.face, true);
    show(c.glow, true);
    startRoutine(reveal());
}

Routine StageRewardPanel::reveal() {
    co_await WaitForSeconds(1);
    const Card& c = cards[size_t(chosen_)];
    // Only the prize is copied, field by field; assigning the whole Card would replace the labels
    // and icons that belong to the two offer cards.
    for (Card* o : {&basic, &doubled}) {
        o->kind = c.kind;
        o->item = c.item;
        o->amount = c.amount;
    }
    // Twice the drawn card, so 200 coins to keep become 400 for the video.
    doubled.amount = c.amount * 2;
    drawCard(basic);
    drawCard(doubled);
    show(offerPanel, true);
}

bool StageRewardPanel::offerOpen() const {
    GameObject* o = offerPanel.get();
    return o && o->activeInHierarchy() && chosen_ >= 0;
}

void StageRewardPanel::BtnNo() {
    // A pending video does not block this button, so the player can still keep the basic prize.
    if (!offerOpen() || paid_) return;
    pay(basic);
    finish();
}

void StageRewardPanel::BtnExchange() {
    if (!offerOpen() || paid_ || videoAsked_) return;
    videoAsked_ = true;
    Ref<StageRewardPanel> self = this;
    MatchAds::showRewarded(
        "xboxboss_reward",
        [self] {
            StageRewardPanel* p = self.get();
            // The basic prize may have been taken while the video was pending; the reward then
            // adds nothing.
            if (!p || p->paid_) return;
            p->pay(p->doubled);
            p->finish();
        },
        [self] {
            // No video: the doubling is off, keeping the prize still is not.
            if (StageRewardPanel* p = self.get()) p->videoAsked_ = false;
        });
}

void StageRewardPanel::pay(const Card& c) {
    if (paid_) return;
    // Set before anything is credited, so a repeated call pays nothing.
    paid_ = true;
    const int amount = std::max(0, c.amount);
    Vec3 from = c.root ? c.root->transform()->localPosition() : Vec3{};
    switch (c.kind) {
    case Rubies:
        Wallet::get().addRubies(amount);
        Log::info("Stage reward paid: {} rubies", amount);
        break;
    case FirstItem:
    case SecondItem: {
        const int item = std::clamp(c.item, 0, 3);
        Inventory::get().add(kItemKinds[item], amount);
        for (ItemCountLabel* l : GameObject::findObjectsOfType<ItemCountLabel>()) l->UpdateNumberCount();
        Log::info("Stage reward paid: {} {}", amount, kItemNames[item]);
        break;
    }
    // Takes both coin kinds, and would also pay any unexpected kind as coins.
    default:
        Wallet::get().addCoins(amount);
        CoinCounterLabel::refreshAll(0, 0.6f);
        if (MatchHud* hud = MatchHud::instance()) hud->flyCoins(from);
        Log::info("Stage reward paid: {} coins", amount);
        break;
    }
    // Raised after the wallet or inventory has been credited, and before finish switches the panel
    // off.
    prizePaid.raise(c.kind, c.item, amount);
}

void StageRewardPanel::finish() {
    if (finished_) return;
    finished_ = true;
    // On as after any won level: the victory screen counts the match up and raises its counts.
    if (WaveSpawner* spawner = WaveSpawner::instance())
        spawner->ShowVictory(0);
    else if (MatchController* match = MatchController::instance())
        match->showVictoryScreen();
    // Comes last; the next activation goes through onEnable, which clears the flags set here.
    gameObject()->setActive(false);
}

} // namespace game
