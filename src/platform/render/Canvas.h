#pragma once
#include "platform/core/Component.h"
#include "platform/math/Color.h"
#include "platform/math/Rect.h"
#include "platform/math/Vec.h"

namespace game {

class RectTransform;

enum class CanvasRenderMode : uint8_t {
    Overlay, // screen space, on top of the world, not moved by the camera
    World,   // drawn through the main camera with the world, shakes with it
};

enum class CanvasScaling : uint8_t {
    Expand,    // the reference area is always visible; extra screen adds canvas room
    Letterbox, // exactly the reference area, bars fill the rest
};

// Root of a UI tree. Put it on a root object with a RectTransform; it keeps that rect sized to
// the canvas, centred on the origin with y up. Canvas units equal world units, so at the
// 1280x720 reference one unit is one screen pixel.
class Canvas : public Component {
    GAME_COMPONENT(Canvas)
public:
    Vec2 referenceResolution{1280, 720};
    CanvasRenderMode renderMode = CanvasRenderMode::Overlay;
    CanvasScaling scaling = CanvasScaling::Expand;
    Color letterboxColor = Color::hex(0x1b2a3a);
    int sortOrder = 0; // higher draws later (on top) among root canvases
    // Sprite pixels that make one canvas unit at the reference density (layout helpers scale
    // pixel thresholds by it).
    float referencePixelsPerUnit = 100;

    // Current size in canvas units and screen pixels per canvas unit.
    Vec2 size() const;
    float scaleFactor() const;
    // Screen pixels (origin bottom-left, y up) <-> canvas units (origin centre, y up).
    Vec2 screenToCanvas(Vec2 screenPx) const;
    Vec2 canvasToScreen(Vec2 canvasPos) const;
    // The screen pixel area the canvas covers (all of it with Expand).
    Rect screenRect() const;
    // Resizes the root rect to the current screen; the render system calls it every frame.
    void refresh();

    // The root canvas an object draws in, or null.
    static Canvas* of(const GameObject* go);
    // A screen point in the local space of a rect (through its canvas or the main camera).
    static bool screenToLocal(const RectTransform* rt, Vec2 screenPx, Vec2& localOut);
    // World position of a screen point for an object (canvas space for overlay canvases).
    static Vec2 screenToWorldFor(const GameObject* go, Vec2 screenPx);
    static Vec2 worldToScreenFor(const GameObject* go, Vec2 world);

    void awake() override;
    void onEnable() override { refresh(); }
};

} // namespace game
