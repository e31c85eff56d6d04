#pragma once
#include "platform/core/RectTransform.h"
#include "platform/events/Event.h"
#include "platform/ui/Selectable.h"

namespace game {

enum class SliderDirection : uint8_t { LeftToRight, RightToLeft, BottomToTop, TopToBottom };

// A value between min and max set by pressing or dragging along the slider. The fill rect
// stretches from the start to the value; the handle sits at the value. Both are laid out by
// their anchors inside their parents (the "fill area" and the "handle slide area").
class Slider : public Selectable, public IInitializePotentialDragHandler, public IDragHandler {
    GAME_COMPONENT(Slider)
public:
    Ref<RectTransform> fillRect;
    Ref<RectTransform> handleRect;
    SliderDirection direction = SliderDirection::LeftToRight;
    float minValue = 0, maxValue = 1;
    bool wholeNumbers = false;
    Event<float> onValueChanged;

    float value() const { return value_; }
    // Clamped into [min, max] (and rounded for whole numbers); raises onValueChanged on change.
    void setValue(float v) { set(v, true); }
    void setValueWithoutNotify(float v) { set(v, false); }
    float normalizedValue() const;
    void setNormalizedValue(float n);

    void start() override;
    void onRectTransformDimensionsChange() override { updateVisuals(); }
    void onPointerDown(PointerEventData& e) override;
    void onInitializePotentialDrag(PointerEventData& e) override;
    void onDrag(PointerEventData& e) override;

private:
    void set(float v, bool notify);
    float clampValue(float v) const;
    void updateVisuals();
    void updateDrag(const PointerEventData& e);
    RectTransform* dragArea() const;
    bool horizontal() const { return direction == SliderDirection::LeftToRight || direction == SliderDirection::RightToLeft; }
    bool reversed() const { return direction == SliderDirection::RightToLeft || direction == SliderDirection::TopToBottom; }
    float value_ = 0;
    Vec2 grabOffset_{}; // where on the handle the press landed, so the handle does not jump
};

} // namespace game
