#pragma once
#include <functional>
#include <string>

#include "platform/core/Component.h"
#include "platform/core/Engine.h"
#include "platform/core/Ref.h"
#include "platform/tween/Tween.h"

namespace game {

class Transform;

// The no-connection popup some screens raise while the network is unreachable, when the
// stored "InternetStatus" switches the check on. One instance keeps itself across scenes.
class NoConnectionPopup : public Component {
    GAME_COMPONENT(NoConnectionPopup)
public:
    static NoConnectionPopup* instance() { return instanceOf<NoConnectionPopup>(); }
    static inline const std::string statusKey = "InternetStatus";

    Ref<Transform> popup;       // shown by scale
    bool checkInternet = true;  // the ad settings copy "InternetStatus" here

    // Whether the network is unreachable; the ad bridge answers when it is up, else the
    // connectivity watch's flag. Tests replace the answer for their engine.
    static std::function<bool()>& hasNoInternet();

    void awake() override;
    void start() override;
    void onDestroy() override;

    void CheckInternet();
    void PressedRetryBtn();
    void Hide();
    bool shown() const;

private:
    Routine watchForNetwork();
    RoutineHandle watch_;
    Tween tween_;
};

} // namespace game
