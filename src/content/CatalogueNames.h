#pragma once
#include <string>
#include <string_view>

namespace game::content {

// The figures' names (the heroes panel, the Roster, the boss bar) in the language the player
// picks on the menu rather than the device's, rebuilt when the player changes it.
void installCatalogueNames();
// The catalogue text for an identifier in the player's language.
std::string catalogueText(std::string_view id);

} // namespace game::content
