#pragma once
#include <vector>

#include "platform/math/Curve.h"
#include "platform/render/Gradient.h"
#include "platform/render/Graphic.h"

namespace game {

// A polyline with round joins. Points are in this object's local space unless useWorldSpace.
class LineRenderer : public Graphic {
    GAME_COMPONENT(LineRenderer)
public:
    LineRenderer() { raycastTarget = false; }
    std::vector<Vec2> points;
    bool useWorldSpace = false;
    bool loop = false;
    float width = 6;       // multiplied by widthCurve over 0..1 along the line (if it has keys)
    Curve widthCurve;
    Gradient gradient;     // along the line, multiplied by color
    bool roundCaps = true;

    void setPositions(std::vector<Vec2> pts) { points = std::move(pts); }
    void draw(Painter& p) override;
};

// A fading ribbon behind a moving object, recorded in world space.
class TrailRenderer : public Graphic {
    GAME_COMPONENT(TrailRenderer)
public:
    TrailRenderer() {
        raycastTarget = false;
        addSystemKind(kRenderTrail);
    }
    float time = 0.4f;             // seconds a point lives
    float width = 10;              // multiplied by widthCurve over age 0 (head) .. 1 (tail)
    Curve widthCurve = Curve::linear(0, 1, 1, 0);
    Gradient colorGradient{Color::white(), Color::white().withAlpha(0)};
    float minVertexDistance = 4;   // world units between recorded points
    bool emitting = true;
    bool ignoreTimeScale = false;

    void clear() { points_.clear(); }
    int pointCount() const { return static_cast<int>(points_.size()); }
    // Records the current position (the render system calls this every frame).
    void record();
    void draw(Painter& p) override;
    void onEnable() override;
    void onDisable() override;

private:
    struct Pt {
        Vec2 pos;
        double born;
    };
    std::vector<Pt> points_;
    double now() const;
};

} // namespace game
