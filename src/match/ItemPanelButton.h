#pragma once
#include <string>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace game {

class Animator;
class ItemPanelController;
class Transform;

// The tab that slides the item panel in and out; the choice is remembered.
class ItemPanelButton : public Component {
    GAME_COMPONENT(ItemPanelButton)
public:
    static constexpr float shownX = -346.2f, hiddenX = 126.4f;
    Ref<ItemPanelController> panel;
    Ref<Animator> anim;
    Ref<Transform> slider; // what slides; the panel's own object when unset
    std::string panelKey = "panel";

    void switchPanel();
    void showPanel();
    void hidePanel();
    void initShowPanel();
    void initHidePanel();
    bool isShow() const;
    void setShow(bool show);
    // Whether the panel is (or is sliding) in.
    bool shown() const { return shown_; }
    void start() override;

private:
    Transform* sliding() const;
    void slideTo(float x, float duration);
    bool shown_ = false;
};

} // namespace game
