#pragma once
#include <vector>

#include "platform/core/EngineSystem.h"
#include "platform/core/Ref.h"
#include "platform/core/Transform.h"
#include "platform/math/Color.h"
#include "platform/math/Rect.h"
#include "platform/math/Vec.h"

namespace game {

class Camera;
class Canvas;
class Graphic;
class RenderDevice;
class TrailRenderer;

// A pointer hit, top-most first.
struct RaycastHit {
    Graphic* graphic = nullptr;
    Canvas* canvas = nullptr; // null for world objects
    Vec2 local;               // the point in the graphic's local space
    int depth = 0;            // draw position (higher is on top)
};

// Walks the world and the canvases each frame and draws them through the engine's render server
// onto its target (none in plain tests: then nothing is drawn, but layout, trails and raycasts still work).
// Draw order: world objects (by sortingOrder, then hierarchy), world canvases among them by
// sortOrder, then overlay canvases by sortOrder; inside a canvas, hierarchy order.
class RenderSystem : public EngineSystem {
public:
    RenderSystem();
    ~RenderSystem() override;
    int order() const override { return 100; }
    void render() override;

    // Every raycast target under a screen point, top-most first. Inactive objects, disabled
    // graphics, groups that do not block and clipped-out parts are skipped.
    std::vector<RaycastHit> raycastAll(Vec2 screenPx);
    // The top-most hit, if any.
    bool raycast(Vec2 screenPx, RaycastHit& out);

    // Frames drawn and primitives issued in the last frame (for tests and the benchmark).
    int framesDrawn() const { return framesDrawn_; }
    int lastDrawCount() const { return lastDrawCount_; }
    // Batches (texture or clip changes) the last frame needed.
    int lastDrawCalls() const { return lastDrawCalls_; }

    // The enabled cameras, in the order they were enabled.
    std::vector<Ref<Camera>>& cameras() { return cameras_; }
    // The enabled trails, which record their points every frame even when nothing is drawn.
    std::vector<Ref<TrailRenderer>>& trails() { return trails_; }

    // Finds or creates the current engine's render system.
    static RenderSystem& get();

private:
    struct Item;
    void collect(std::vector<Item>& out); // the frame's draw list
    int framesDrawn_ = 0;
    int lastDrawCount_ = 0;
    int lastDrawCalls_ = 0;
    std::vector<Ref<Camera>> cameras_;
    std::vector<Ref<TrailRenderer>> trails_;
    std::vector<Rect> clips_; // the frame's mask rects in device pixels
    std::vector<Item> items_;  // the frame's draw list, kept for its storage
};

} // namespace game
