#pragma once
#include <vector>

#include "platform/events/Event.h"
#include "platform/ui/Selectable.h"

namespace game {

class ToggleGroup;

// An on/off switch. The checkmark object shows while on; the target image may also swap
// between an off and an on sprite (a sliding switch, a tab).
class Toggle : public Selectable, public IPointerClickHandler {
    GAME_COMPONENT(Toggle)
public:
    Event<bool> onValueChanged;
    Ref<GameObject> checkmark;
    SpriteHandle onSprite, offSprite; // on the target image, when valid
    Ref<ToggleGroup> group;

    bool isOn() const { return isOn_; }
    void setIsOn(bool on, bool notify = true);
    void setGroup(ToggleGroup* g);

    void start() override;
    void onDestroy() override;
    void onPointerClick(PointerEventData& e) override;

private:
    void refreshLook();
    bool isOn_ = false;
};

// Keeps at most one of its toggles on (exactly one unless allowSwitchOff).
class ToggleGroup : public Component {
    GAME_COMPONENT(ToggleGroup)
public:
    bool allowSwitchOff = false;
    Toggle* activeToggle() const;
    const std::vector<Ref<Toggle>>& toggles() const { return toggles_; }

private:
    friend class Toggle;
    void add(Toggle* t);
    void remove(Toggle* t);
    void turnedOn(Toggle* t);
    std::vector<Ref<Toggle>> toggles_;
};

} // namespace game
