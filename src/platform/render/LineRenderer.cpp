/*
 * Turns lists of points into textured triangle strips for lines and trails. Both draw methods work
 * out one half width and one colour per point, from the distance along the line or from the age of
 * the point, and hand the three arrays to ribbon, which builds the mesh in the painter's current
 * local space. So p.local has to be right before ribbon runs. A trail joins the render system's
 * list when enabled and leaves it when disabled; record adds and expires its points.
 */
#include "platform/render/LineRenderer.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Transform.h"
#include "platform/math/Mathf.h"
#include "platform/render/RenderDevice.h"
#include "platform/render/RenderSystem.h"
#include "platform/render/Sprite.h"
#include "platform/time/Time.h"

namespace game {

// Keys have to be sorted by position, since the scan takes the first key at or beyond t. With keys
// at 0 and 0.5, t = 0.125 gives k = 0.25.
Color Gradient::evaluate(float t) const {
    if (keys.empty()) return Color::white();
    if (t <= keys.front().first) return keys.front().second;
    for (size_t i = 1; i < keys.size(); ++i) {
        if (t <= keys[i].first) {
            float span = keys[i].first - keys[i - 1].first;
            // Keys closer than 1e-6 act as a hard step: k = 1 takes the later colour rather than
            // dividing by a tiny span.
            float k = span > 1e-6f ? (t - keys[i - 1].first) / span : 1.f;
            return Color::lerp(keys[i - 1].second, keys[i].second, k);
        }
    }
    return keys.back().second;
}

namespace {

int softLine() { return Sprites::find("LineSoft"); }
int dotSprite() { return Sprites::find("Circle"); }

// A ribbon through pts with per-point half widths and colours; soft edges from the sprite.
void ribbon(Painter& p, const std::vector<Vec2>& pts, const std::vector<float>& half, const std::vector<Color>& cols) {
    size_t n = pts.size();
    if (n < 2) return;
    static thread_local std::vector<Vec2> v, uv;
    static thread_local std::vector<Color> c;
    static thread_local std::vector<int> idx;
    v.clear(), uv.clear(), c.clear(), idx.clear();
    for (size_t i = 0; i < n; ++i) {
        Vec2 dir;
        // End points take the direction of their single segment; inner ones sum two unit
        // directions, which bisects the turn whatever the segment lengths.
        if (i == 0) dir = pts[1] - pts[0];
        else if (i == n - 1) dir = pts[n - 1] - pts[n - 2];
        else dir = (pts[i] - pts[i - 1]).normalized() + (pts[i + 1] - pts[i]).normalized();
        dir = dir.normalized();
        // Coincident points or an exact reversal can leave a zero direction; the x axis stands in
        // so the two edge vertices still separate.
        if (dir == Vec2{}) dir = {1, 0};
        Vec2 nrm{-dir.y, dir.x};
        // Keep sharp turns from shooting spikes: limit the miter.
        float miter = 1;
        if (i > 0 && i < n - 1) {
            // segN holds the segment's direction, turned into a normal inside the dot, so d is the
            // cosine of half the turn. A 90 degree turn has d = 0.707 and miter 1.41; from 120
            // degrees on the factor stays at 2.
            Vec2 segN = (pts[i] - pts[i - 1]).normalized();
            float d = Vec2::dot(nrm, Vec2{-segN.y, segN.x});
            miter = d > 0.5f ? 1.f / d : 2.f;
        }
        v.push_back(pts[i] + nrm * (half[i] * miter));
        v.push_back(pts[i] - nrm * (half[i] * miter));
        uv.push_back({0.5f, 1});
        uv.push_back({0.5f, 0});
        c.push_back(cols[i]);
        c.push_back(cols[i]);
        if (i + 1 < n) {
            // Point i owns vertices 2i and 2i + 1. For i = 1, b = 2 and the triangles are 2 3 5
            // and 2 5 4.
            int b = static_cast<int>(i * 2);
            idx.insert(idx.end(), {b, b + 1, b + 3, b, b + 3, b + 2});
        }
    }
    p.mesh(softLine(), v, uv, c, idx);
}

void roundCap(Painter& p, Vec2 at, float half, Color c) {
    if (half <= 0.25f) return;
    p.spriteRect(dotSprite(), Rect{at.x - half, at.y - half, half * 2, half * 2}, c);
}

} // namespace

void LineRenderer::draw(Painter& p) {
    size_t n = points.size();
    if (n < 2 || width <= 0) return;
    // World points need the plain world transform, or the object's own would be applied on top.
    if (useWorldSpace) p.local = p.worldToDevice();
    std::vector<Vec2> pts = points;
    if (loop) pts.push_back(points.front());
    n = pts.size();
    std::vector<float> half(n);
    std::vector<Color> cols(n);
    float total = 0;
    std::vector<float> along(n, 0);
    for (size_t i = 1; i < n; ++i) along[i] = total += Vec2::distance(pts[i], pts[i - 1]);
    for (size_t i = 0; i < n; ++i) {
        // t follows length, not point count: points at 0, 10 and 40 get 0, 0.25 and 1. If all
        // points coincide, t is 0 rather than NaN.
        float t = total > 0 ? along[i] / total : 0;
        float w = width * (widthCurve.keys().empty() ? 1.f : widthCurve.evaluate(t));
        half[i] = std::max(0.f, w * 0.5f);
        cols[i] = gradient.evaluate(t) * color;
    }
    ribbon(p, pts, half, cols);
    if (roundCaps && !loop) {
        roundCap(p, pts.front(), half.front(), cols.front());
        roundCap(p, pts.back(), half.back(), cols.back());
    }
}

double TrailRenderer::now() const { return ignoreTimeScale ? Time::unscaledTime() : Time::time(); }

void TrailRenderer::onEnable() {
    // A trail enabled again starts empty, so it is not joined to where the object was before.
    points_.clear();
    RenderSystem::get().trails().emplace_back(this);
}

void TrailRenderer::onDisable() {
    std::erase_if(RenderSystem::get().trails(), [this](const Ref<TrailRenderer>& r) { return !r || r.get() == this; });
}

void TrailRenderer::record() {
    double t = now();
    // Oldest first, so the expired points are one run at the front: drop them in one go.
    auto alive = std::find_if(points_.begin(), points_.end(), [&](const Pt& q) { return !(t - q.born > time); });
    points_.erase(points_.begin(), alive);
    if (!emitting || !transform()) return;
    Vec2 pos = transform()->position().xy();
    if (points_.empty() || Vec2::distance(points_.back().pos, pos) >= minVertexDistance) {
        points_.push_back({pos, t});
    } else if (points_.size() >= 2) {
        // The head follows the object between recorded points.
        points_.back().pos = pos;
    }
    // However long time is, the count stays at 512 and the oldest points go first.
    if (points_.size() > 512) points_.erase(points_.begin(), points_.begin() + (points_.size() - 512));
}

void TrailRenderer::draw(Painter& p) {
    if (points_.size() < 2 || time <= 0) return;
    p.local = p.worldToDevice();
    double t = now();
    size_t n = points_.size();
    static thread_local std::vector<Vec2> pts;
    static thread_local std::vector<float> half;
    static thread_local std::vector<Color> cols;
    pts.resize(n), half.resize(n), cols.resize(n);
    // Head (newest) is the last point; age 0 at the head, 1 at the tail.
    for (size_t i = 0; i < n; ++i) {
        // With time 0.4, a point born 0.1 seconds ago has age 0.25. The clamp holds points that
        // are past their life but not yet expired by record at 1.
        float age = mathf::clamp01(static_cast<float>((t - points_[i].born) / time));
        pts[i] = points_[i].pos;
        float w = width * (widthCurve.keys().empty() ? 1.f : widthCurve.evaluate(age));
        half[i] = std::max(0.f, w * 0.5f);
        cols[i] = colorGradient.evaluate(age) * color;
    }
    ribbon(p, pts, half, cols);
}

} // namespace game
