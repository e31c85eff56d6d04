#pragma once
#include <array>
#include <string>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/events/Event.h"

namespace game {

class Button;
class GameObject;
class Text;

// The prize of a cleared stage, after the fourth level of a stage: the stage's beaten bosses,
// then five reward cards that can be refreshed (the first time free, twice more for a video),
// dealt face down; one tap draws the prize, which may be doubled for a video or kept. Then the
// match goes on to the victory screen as after any won level. Scene object "BlacklistPanelMenu".
class StageRewardPanel : public Component {
    GAME_COMPONENT(StageRewardPanel)
public:
    static StageRewardPanel* instance();

    // What a card pays: 0 rubies, 1 and 2 items (the second and third cards), 3 and 4 coins.
    enum Prize { Rubies = 0, FirstItem = 1, SecondItem = 2, Coins = 3, MoreCoins = 4 };
    static constexpr int cardCount = 5;
    static constexpr int tableCount = 4;
    using Amounts = std::array<int, cardCount>;
    // The amount lists, by prize kind: one for the first offer and one after each refresh.
    // From resources/data/stage_rewards.json; a bad entry logs and keeps its default.
    static std::array<Amounts, tableCount> amountTables();
    static std::array<Amounts, tableCount> defaultAmountTables();

    struct Card {
        Ref<GameObject> root, face, back, glow, hint;
        Ref<Text> amountLabel;
        // Prize pictures: rubies, coins, then the four item kinds.
        std::array<Ref<GameObject>, 6> icons;
        int kind = 0;   // a Prize
        int item = 0;   // for item prizes: 0 health, 1 super arrow, 2 shield, 3 rainbow
        int amount = 0;
    };
    std::array<Card, cardCount> cards;
    Card basic, doubled; // the keep-or-double offer
    Ref<Text> levelLabel, stageLabel;
    Ref<GameObject> bossShow, cardGroup, chooseHint, takeButton, refreshButton, refreshVideoMark, offerPanel;
    std::array<Amounts, tableCount> tables = defaultAmountTables();
    int offer = 1;       // which amount list is up: 1, then 2..4 after each refresh
    bool claimed = true; // taps on cards wait until they are dealt
    float bossShowSeconds = 5;
    // Raised once the prize is paid, with its kind, item and amount (the bot and tests hear it).
    Event<int, int, int> prizePaid;

    // The prize kind of a draw r in 0..99: 4 % rubies, 15 % each item card, 30 % and 36 % coins.
    static int prizeOfDraw(int r);
    // The second item card's kind: its own draw, turned away from the first card's.
    static int secondItemKind(int draw, int firstItem);

    void BtnOK();
    void BtnRefresh();
    void ClaimReward(int card);
    void BtnNo();
    void BtnExchange();

    bool canRefresh() const { return offer <= tableCount - 1 && !refreshing_ && !dealt_; }
    bool refreshNeedsVideo() const { return offer > 1; }
    bool cardsTappable() const { return dealt_ && !claimed && chosen_ < 0; }
    bool offerOpen() const;
    bool prizeIsPaid() const { return paid_; }
    int chosenCard() const { return chosen_; }

    void awake() override;
    void onEnable() override;
    void onDestroy() override;

private:
    void layOut();
    void drawCard(Card& c);
    void refreshNow();
    void pay(const Card& c);
    void finish();
    Routine opening();
    Routine dealing();
    Routine reveal();
    bool refreshing_ = false, dealt_ = false, paid_ = false, finished_ = false, videoAsked_ = false;
    int chosen_ = -1;
};

} // namespace game
