#include "content/AutoPlayerLadder.h"

#include <string>

#include "match/MatchAds.h"
#include "match/StageRewardPanel.h"
#include "platform/core/GameObject.h"

namespace game::content {

bool StageRewardBot::turn(const std::function<bool(const char*)>& tapButton) {
    StageRewardPanel* panel = StageRewardPanel::instance();
    if (!panel || !panel->gameObject()->activeInHierarchy()) {
        doublingAsked = false;
        return false;
    }
    if (panel->offerOpen()) {
        // The video once; refused or not there, the prize is kept.
        if (!doublingAsked && tapButton("BtnExchange")) {
            doublingAsked = true;
            return true;
        }
        return tapButton("BtnNo");
    }
    if (panel->cardsTappable()) {
        const std::string card = "Card" + std::to_string(nextCard);
        nextCard = (nextCard + 2) % StageRewardPanel::cardCount;
        return tapButton(card.c_str());
    }
    // A refresh that needs a video waits for one to be loaded; without it the bot deals.
    const bool refreshFree = !panel->refreshNeedsVideo() || MatchAds::rewardedReady();
    if (panel->canRefresh() && refreshFree && tapButton("BtnRefresh")) return true;
    return tapButton("BtnOK");
}

} // namespace game::content
