#pragma once

namespace game::content {

// "AdsLab": a button for each kind of advert, the bridge's gate decisions with the reason, the
// state of every ad unit and the last analytics lines.
void buildAdsLab();

} // namespace game::content
