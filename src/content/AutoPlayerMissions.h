#pragma once

namespace game {
class Button;
}

namespace game::content {

// The demo bot's claims on the menu: achievement tiers, the day's missions and seasonal chests.

// A reward waits on the menu's lists (the bot goes home for it, the menu's start waits for it).
bool claimsWaiting();
// The next button to press on the way to a claim or back from one; null when there is none now
// (not on the menu, nothing waiting, or a panel still moving).
Button* nextClaimPress();

} // namespace game::content
