/*
 * Turns sprites into painter calls. Image covers its RectTransform's rect, whole, sliced or partly
 * filled, while SpriteRenderer needs no rect and places the sprite around its pivot.
 * SpriteAnimation draws nothing itself: it swaps the sprite of the Image or SpriteRenderer beside
 * it as time passes.
 */
#include "platform/render/Image.h"

#include <algorithm>
#include <cmath>

#include "platform/core/GameObject.h"
#include "platform/core/RectTransform.h"
#include "platform/log/Log.h"
#include "platform/math/Mathf.h"
#include "platform/render/RenderDevice.h"
#include "platform/time/Time.h"

namespace game {

namespace {

// The largest rect of the sprite's shape, centred in r: a square sprite in 200x100 gets 100x100,
// moved in by 50. Empty sizes return r unchanged, which avoids dividing by zero.
Rect fitAspect(Rect r, Vec2 spriteSize) {
    if (spriteSize.x <= 0 || spriteSize.y <= 0 || r.width <= 0 || r.height <= 0) return r;
    float sa = spriteSize.x / spriteSize.y, ra = r.width / r.height;
    if (ra > sa) {
        float w = r.height * sa;
        return {r.x + (r.width - w) * 0.5f, r.y, w, r.height};
    }
    float h = r.width / sa;
    return {r.x, r.y + (r.height - h) * 0.5f, r.width, h};
}

// Where a ray from the rect's centre at this angle leaves the rect.
Vec2 rimPoint(Rect r, float deg) {
    Vec2 c = r.center();
    float a = deg * mathf::Deg2Rad;
    Vec2 d{std::cos(a), std::sin(a)};
    float hx = r.width * 0.5f, hy = r.height * 0.5f;
    // Distance along the ray to the left or right side, then to the top or bottom; the nearer one
    // is the exit. A ray parallel to a side never meets it, so it gets a huge distance. In a
    // 200x100 rect, 0 degrees gives 100 and 1e30, so the exit is the middle of the right side.
    float tx = std::abs(d.x) > 1e-6f ? hx / std::abs(d.x) : 1e30f;
    float ty = std::abs(d.y) > 1e-6f ? hy / std::abs(d.y) : 1e30f;
    float t = std::min(tx, ty);
    return c + d * t;
}

void drawRadial(Painter& p, int sprite, Rect r, float fill, FillOrigin origin, bool clockwise, Color c) {
    static const float starts[4] = {-90, 0, 90, 180};
    float start = starts[static_cast<int>(origin) & 3];
    float sweep = 360.f * fill * (clockwise ? -1.f : 1.f);
    // Sample the rim often enough to catch the corners: corners lie on the rim exactly when
    // an angle hits them, so add them where the sweep passes one.
    std::vector<float> angles;
    int steps = std::max(2, static_cast<int>(std::ceil(std::abs(sweep) / 6.f)));
    for (int i = 0; i <= steps; ++i) angles.push_back(start + sweep * i / steps);
    float ca = std::atan2(r.height, r.width) * mathf::Rad2Deg;
    for (float corner : {ca, 180 - ca, 180 + ca, 360 - ca}) {
        // Depending on start and direction the sweep runs anywhere from -450 to 540 degrees, so
        // each corner is tried at several whole turns. The ends are left out because the steps
        // already contain them.
        for (float k = -720; k <= 720; k += 360) {
            float a = corner + k;
            float t = (a - start) / sweep;
            if (t > 0 && t < 1) angles.push_back(a);
        }
    }
    // Sorting by progress along the sweep, not by angle, puts the added corners in rim order for
    // clockwise sweeps too; the fan needs its points in that order.
    std::sort(angles.begin(), angles.end(), [&](float x, float y) { return (x - start) / sweep < (y - start) / sweep; });
    std::vector<Vec2> pts{r.center()}, uvs{{0.5f, 0.5f}};
    for (float a : angles) {
        Vec2 q = rimPoint(r, a);
        pts.push_back(q);
        uvs.push_back({(q.x - r.x) / r.width, (q.y - r.y) / r.height});
    }
    p.spriteFan(sprite, pts, uvs, c);
}

} // namespace

void Image::setNativeSize() {
    RectTransform* rt = rectTransform();
    if (!rt || !sprite.valid()) return;
    rt->setSize(sprite.size());
}

void Image::draw(Painter& p) {
    RectTransform* rt = rectTransform();
    if (!rt) return;
    Rect r = rt->rect();
    if (r.width <= 0 || r.height <= 0) return;
    int id = sprite.id();
    if (!sprite.valid() && !sprite.name().empty()) return; // a bad name draws nothing, not a white box
    if (preserveAspect && sprite.valid()) r = fitAspect(r, sprite.size());
    const SpriteData* d = sprite.data();
    bool slice = useSlicing && d && d->hasBorder();
    if (type == ImageType::Filled) {
        float f = mathf::clamp01(fillAmount);
        if (f <= 0) return;
        if (fillMethod == FillMethod::Radial360) {
            // A full circle is just the whole rect, so no fan is needed.
            if (f >= 1) {
                p.spriteRect(id, r, color);
            } else {
                drawRadial(p, id, r, f, fillOrigin, fillClockwise, color);
            }
            return;
        }
        Rect clip = r;
        // Origin value 1 fills from the end with the larger coordinate. With width 200 and fill
        // 0.25 the clip is 50 wide and starts at 150, and the uv below runs from 0.75 to 1.
        bool fromEnd = static_cast<int>(fillOrigin) == 1;
        if (fillMethod == FillMethod::Horizontal) {
            clip.width = r.width * f;
            if (fromEnd) clip.x = r.x + r.width - clip.width;
        } else {
            clip.height = r.height * f;
            if (fromEnd) clip.y = r.y + r.height - clip.height;
        }
        if (slice) {
            // The full rect goes in with a separate clip, so the slices are not laid out anew for
            // a smaller rect as the fill changes.
            p.sliced(id, r, color, &clip);
        } else {
            // Cut the sprite's uv with the rect so the picture does not squash.
            float u0 = (clip.x - r.x) / r.width, u1 = (clip.x + clip.width - r.x) / r.width;
            float v0 = (clip.y - r.y) / r.height, v1 = (clip.y + clip.height - r.y) / r.height;
            Vec2 corners[4] = {{clip.x, clip.y}, {clip.x, clip.y + clip.height}, {clip.x + clip.width, clip.y + clip.height}, {clip.x + clip.width, clip.y}};
            Vec2 uv[4] = {{u0, v0}, {u0, v1}, {u1, v1}, {u1, v0}};
            p.spriteQuad(id, corners, uv, color);
        }
        return;
    }
    if (slice) {
        p.sliced(id, r, color);
    } else {
        p.spriteRect(id, r, color);
    }
}

// An explicit size counts only when both sides are positive; {100, 0} still gives the sprite's own
// size.
Vec2 SpriteRenderer::drawSize() const {
    if (size.x > 0 && size.y > 0) return size;
    return sprite.size();
}

// Puts the pivot at the local origin. A flip mirrors the pivot as well, so the picture turns over
// about the object's position: pivot 0.25 on width 100 starts at -25, flipped at -75.
Rect SpriteRenderer::localRect() const {
    Vec2 s = drawSize();
    const SpriteData* d = sprite.data();
    Vec2 pv = d ? d->pivot : Vec2{0.5f, 0.5f};
    if (flipX) pv.x = 1 - pv.x;
    if (flipY) pv.y = 1 - pv.y;
    return {-pv.x * s.x, -pv.y * s.y, s.x, s.y};
}

void SpriteRenderer::draw(Painter& p) {
    if (!sprite.valid()) return;
    Rect r = localRect();
    const SpriteData* d = sprite.data();
    // Slicing is used only when the size differs from the sprite's own and nothing is flipped, as
    // the sliced call takes no flip.
    if (d && d->hasBorder() && !flipX && !flipY && r.size() != sprite.size()) {
        p.sliced(sprite.id(), r, color);
    } else {
        p.spriteRect(sprite.id(), r, color, flipX, flipY);
    }
}

bool SpriteRenderer::hitLocal(Vec2 local) const { return localRect().contains(local); }

void SpriteAnimation::update() {
    if (!playing || frames.empty() || framesPerSecond <= 0) return;
    time_ += ignoreTimeScale ? Time::unscaledDeltaTime() : Time::deltaTime();
    int n = static_cast<int>(frames.size());
    // The frame follows from total time, so a slow update skips frames instead of lagging. At 10
    // frames per second, 0.75 s gives 7; with 4 frames a loop shows 7 % 4 = 3, while a single run
    // stops on the last frame, 3, and still assigns it below.
    int f = static_cast<int>(std::floor(time_ * framesPerSecond));
    if (loop) {
        f %= n;
    } else if (f >= n) {
        f = n - 1;
        playing = false;
    }
    frame_ = f;
    // With both components on the object, only the Image is animated.
    if (auto* img = getComponent<Image>()) img->sprite = frames[f];
    else if (auto* sr = getComponent<SpriteRenderer>()) sr->sprite = frames[f];
}

} // namespace game
