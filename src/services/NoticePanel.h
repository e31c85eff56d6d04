#pragma once
#include <string>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/tween/Tween.h"

namespace game {

class GameObject;
class Text;
class Transform;

// A general notice popup, with an optional no-connection look.
class NoticePanel : public Component {
    GAME_COMPONENT(NoticePanel)
public:
    bool canCache = true;  // keep the object after hiding
    Ref<Transform> popup;
    Ref<Text> contentTxt;
    std::string content;
    Ref<GameObject> noInternetObj, vfxNoInternet;
    bool checkInternet = false;

    void Show();
    void Hide();
    void onDestroy() override { tween_.kill(); }

private:
    // Deactivates the panel at the first once-a-second look that finds the network gone.
    Routine watchConnection();
    RoutineHandle watch_;
    Tween tween_;
};

} // namespace game
