#pragma once

namespace game::content {

// The effects a fighter shows, by resource name: "HealthUpAnimation", "freeze", "Recay", "Stun",
// "shield", "CoinTake", "Blood" and "HeadshotTip".
void registerEffectTemplates();

} // namespace game::content
