#pragma once

namespace game {
class GameObject;
}

namespace game::content {

// Build position 0: the logo, the loading bar and the services that keep themselves across loads.
void buildBoot();
// The battlefield backdrop the boot and start screens share.
void buildMeadow(GameObject* canvas);
// The persistent no-connection popup (one per run; later copies go).
void buildInternetPopup();

} // namespace game::content
