#pragma once
#include "platform/core/Component.h"
#include "platform/math/Color.h"
#include "platform/math/Rect.h"

namespace game {

class Painter;

// Anything the render system draws. It is drawn in hierarchy order inside its canvas
// (later siblings on top); outside canvases, sortingOrder comes first, then hierarchy order.
// What the render system looks for on each object it walks (see Component::systemKinds).
enum RenderKind : uint32_t { kRenderGraphic = 1u << 0, kRenderCanvasGroup = 1u << 1, kRenderMask = 1u << 2, kRenderTrail = 1u << 3 };

class Graphic : public Component {
public:
    Graphic() { addSystemKind(kRenderGraphic); }
    Color color = Color::white();
    bool raycastTarget = true; // pointer hits stop here (false: clicks pass through)
    int sortingOrder = 0;      // world-space drawing only

    // Draws with the painter's current transform (this object's local space).
    virtual void draw(Painter& p) {}
    // Hit test in this object's local space, for the pointer system.
    virtual bool hitLocal(Vec2 local) const;
    void awake() override;
};

// Multiplies the alpha of everything below it; can turn off pointer hits of a whole panel.
class CanvasGroup : public Component {
    GAME_COMPONENT(CanvasGroup)
public:
    CanvasGroup() { addSystemKind(kRenderCanvasGroup); }
    float alpha = 1;
    bool interactable = true;
    bool blocksRaycasts = true;
};

// Clips drawing and pointer hits of its children to its rect (scroll view viewports).
// The clip is the screen-aligned box around the rect, so keep masks unrotated.
class RectMask : public Component {
    GAME_COMPONENT(RectMask)
public:
    RectMask() { addSystemKind(kRenderMask); }
    Vec2 padding{}; // shrinks the clip on each side
};

} // namespace game
