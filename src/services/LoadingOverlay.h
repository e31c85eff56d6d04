#pragma once
#include "platform/core/Component.h"
#include "platform/core/Engine.h"
#include "platform/core/Ref.h"

namespace game {

class Button;
class GameObject;
class TweenAlpha;

// The loading overlay over the menu. It keeps itself across scene loads, so once dismissed
// (HideLoading) it stays away when the playing scene is reloaded; its transition mask is the
// fade other screens play between matches.
class LoadingOverlay : public Component {
    GAME_COMPONENT(LoadingOverlay)
public:
    static LoadingOverlay* instance() { return instanceOf<LoadingOverlay>(); }
    Ref<GameObject> PanelLoading;
    bool dismissed = false;
    Ref<TweenAlpha> transitionMask;
    Ref<Button> ButtonTapToPlay;
    float autoTapDelay = 1;

    void awake() override;
    void start() override;
    void onDestroy() override;

    void BtnTapToPlay();

private:
    Routine autoTap();
};

} // namespace game
