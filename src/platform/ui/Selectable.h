#pragma once
#include "platform/math/Color.h"
#include "platform/render/Graphic.h"
#include "platform/render/Sprite.h"
#include "platform/ui/EventHandlers.h"

namespace game {

enum class Transition : uint8_t { None, ColorTint, SpriteSwap };
enum class SelectionState : uint8_t { Normal, Highlighted, Pressed, Disabled };

// Tints multiplied into the target graphic's own colour.
struct ColorBlock {
    Color normal = Color::white();
    Color highlighted{0.96f, 0.96f, 0.96f, 1};
    Color pressed{0.8f, 0.8f, 0.8f, 1};
    Color disabled{0.7f, 0.7f, 0.7f, 0.55f};
    float fadeDuration = 0.08f; // seconds of real time
};

// The shared look and feel of every widget a finger can press: normal / highlighted / pressed /
// disabled by colour tint or sprite swap, and a little squash while held. Runs on real time so
// buttons still answer while the game is paused.
class Selectable : public Component,
                   public IPointerDownHandler,
                   public IPointerUpHandler,
                   public IPointerEnterHandler,
                   public IPointerExitHandler {
public:
    bool interactable = true;
    Transition transition = Transition::ColorTint;
    Ref<Graphic> targetGraphic; // default: the graphic on this object
    ColorBlock colors;
    // Sprite swap looks; an invalid handle keeps the normal sprite for that state.
    SpriteHandle highlightedSprite, pressedSprite, disabledSprite;
    float pressedScale = 1; // the target's scale factor while held (1: no squash)
    float scaleDuration = 0.08f;

    // Own flag and every CanvasGroup above.
    bool isInteractable() const;
    SelectionState state() const;
    bool isPressed() const { return pointerDown_ > 0; }
    // The tint and squash applied right now.
    Color currentTint() const { return tint_; }
    float currentScale() const { return scale_; }

    void start() override;
    void onEnable() override;
    void onDisable() override;
    void lateUpdate() override;
    void onPointerDown(PointerEventData& e) override;
    void onPointerUp(PointerEventData& e) override;
    void onPointerEnter(PointerEventData& e) override;
    void onPointerExit(PointerEventData& e) override;

protected:
    void applyLook(bool instant);
    // The graphic the look is applied to: targetGraphic, else the object's own.
    Graphic* graphic() const;
    int pointerDown_ = 0;  // presses held on this widget (two fingers may hold it)
    int pointerInside_ = 0;

private:
    Color tintFor(SelectionState s) const;
    SpriteHandle spriteFor(SelectionState s) const;

    bool lookReady_ = false;
    SelectionState shown_ = SelectionState::Normal;
    Color baseColor_ = Color::white(), lastColor_ = Color::white();
    SpriteHandle baseSprite_, lastSprite_;
    Vec3 baseScale_{1, 1, 1}, lastScale_{1, 1, 1};
    Color tint_ = Color::white(), tintFrom_ = Color::white(), tintTo_ = Color::white();
    float tintT_ = 1;
    float scale_ = 1, scaleFrom_ = 1, scaleTo_ = 1, scaleT_ = 1;
};

} // namespace game
