#pragma once
#include <cstdint>

#include "platform/core/Component.h"
#include "platform/math/Color.h"
#include "platform/math/Vec.h"

namespace game {

// Orthographic 2D camera. World units are canvas units: with orthographicSize 360 the view is
// the 1280x720 reference area around the camera's position, expanded to the screen's aspect.
class Camera : public Component {
    GAME_COMPONENT(Camera)
public:
    float orthographicSize = 360; // half the visible height at the reference aspect
    Vec2 referenceResolution{1280, 720};
    Color backgroundColor = Color::hex(0x8fd3f4);
    bool clearBackground = true;
    int depth = 0; // the main camera is the enabled one with the lowest depth (tag MainCamera wins)

    // Screen pixels (origin bottom-left, y up) <-> world.
    Vec2 screenToWorld(Vec2 screenPx) const;
    Vec2 worldToScreen(Vec2 world) const;
    Vec3 screenToWorldPoint(Vec3 screenPx) const { return {screenToWorld(screenPx.xy()), 0}; }
    Vec3 worldToScreenPoint(Vec3 world) const { return {worldToScreen(world.xy()), 0}; }
    float pixelsPerUnit() const;
    // World position of the view centre, with any running shake.
    Vec2 viewCenter() const;
    // Visible world area.
    Vec2 viewSize() const;

    // Jolts the view by up to strength world units, fading out over duration seconds (game time).
    void shake(float duration, float strength);
    bool shaking() const { return shakeLeft_ > 0; }
    Vec2 shakeOffset() const { return shakeOffset_; }

    void lateUpdate() override;
    void awake() override;
    void onEnable() override;
    void onDisable() override;

    static Camera* main();

private:
    float shakeLeft_ = 0, shakeDuration_ = 0, shakeStrength_ = 0;
    Vec2 shakeOffset_{};
    uint32_t shakeRng_ = 0x9e3779b9u;
};

} // namespace game
