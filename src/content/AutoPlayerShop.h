#pragma once
#include "platform/math/Vec.h"

namespace game {
class Engine;
}

namespace game::content {

// The demo bot's spending, as a sensible player spends between levels: upgrade the archer
// with the most room to grow when the next level is affordable, unlock the next archer once
// the upgrades wait on the player level (or are done) and the coins are there, and play the
// strongest archer owned (or the rented hero while its time runs). Once past level 10 it
// watches a video for the dusk background.
namespace botshop {

enum class Want { Nothing, Upgrade, Unlock, Select, Background };
struct Plan {
    Want want = Want::Nothing;
    int archer = -1;
};
// What the bot would do now with the stored wallet, unlocks and levels.
Plan plan();
// On an end screen: true when the bot should go to the menu to spend.
bool wantsToShop();
// On an end screen whose hero-for-hire offer is due but not up yet: a player reads the screen
// for a moment before tapping on, so the offer gets its chance.
bool offerMayCome(Engine& engine);
// On an end screen with the hero-for-hire offer up: rent first, decline if that did not take.
const char* offerAnswer(Engine& engine);
// On the menu, before the bot presses play: where to tap next toward the plan (the Heroes
// button, a card, the action, the close button); false when there is nothing (left) to do.
bool menuTap(Engine& engine, Vec2& screenPoint);
// The archer panel is open: the spending bot is mid-visit and closes it itself.
bool panelOpen();

} // namespace botshop

} // namespace game::content
