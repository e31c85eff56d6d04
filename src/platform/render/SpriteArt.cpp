// The painting kit's shapes and the drawing basics painted with it.
#include "platform/render/SpriteArt.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <thread>

#include "platform/core/Engine.h"
#include "platform/render/RenderServer.h"

namespace game::art {

// Calls `rows(y0, y1)` over ranges that together cover 0 to h once. On a large picture the calls
// run on several threads at once and in no fixed order, so `rows` may write only to its own rows.
// Returns when all rows are done.
void forRows(int w, int h, const std::function<void(int, int)>& rows) {
    // Below this a thread costs more to start than it saves.
    constexpr long kShared = 32 * 1024;
    constexpr int kBand = 8;
    int threads = 1;
    if (static_cast<long>(w) * h >= kShared)
        if (Engine* e = Engine::currentOrNull()) {
            threads = e->system<RenderServer>().paintThreads;
            // A setting of zero or less picks half the cores, one to four; an unknown core count,
            // reported as 0, gives one.
            if (threads <= 0) threads = std::clamp(static_cast<int>(std::thread::hardware_concurrency()) / 2, 1, 4);
        }
    // No more threads than bands: 20 rows make (20 + 7) / 8 = 3.
    threads = std::min(threads, (h + kBand - 1) / kBand);
    if (threads <= 1) {
        rows(0, h);
        return;
    }
    std::atomic<int> next{0};
    auto work = [&] {
        // The atomic add gives each band to one thread: 20 rows go out as 0-8, 8-16 and 16-20.
        for (int y = next.fetch_add(kBand); y < h; y = next.fetch_add(kBand)) rows(y, std::min(h, y + kBand));
    };
    std::vector<std::thread> helpers;
    helpers.reserve(static_cast<size_t>(threads - 1));
    for (int i = 1; i < threads; ++i) helpers.emplace_back(work);
    work();
    // The helpers use `next` and `rows` by reference, so they must end before this returns.
    for (auto& t : helpers) t.join();
}


Color mix(Color a, Color b, float t) { return Color::lerp(a, b, mathf::clamp01(t)); }
Color lighten(Color c, float t) { return mix(c, Color::white().withAlpha(c.a), t); }
Color darken(Color c, float t) { return mix(c, Color(0.08f, 0.05f, 0.08f, c.a), t); }

// ---- distance shapes (pixels, y up, negative inside) ----
Sdf circle(Vec2 c, float r) {
    return [=](Vec2 p) { return Vec2::distance(p, c) - r; };
}
// Exact on the outline but only approximate elsewhere: with radii 10 and 5, a point 20 along x
// gives (2 - 1) * 5 = 5, though it is 10 away. Neither radius may be zero.
Sdf ellipse(Vec2 c, Vec2 r) {
    return [=](Vec2 p) {
        Vec2 q{(p.x - c.x) / r.x, (p.y - c.y) / r.y};
        float k = q.length();
        return (k - 1.f) * std::min(r.x, r.y);
    };
}
// `half` includes the rounding: the corners are cut back by `radius`, then grown again. With half
// {10, 6} and radius 2, a point 13 to the right gives q.x = 5 and a distance of 3.
Sdf box(Vec2 c, Vec2 half, float radius) {
    return [=](Vec2 p) {
        Vec2 q{std::abs(p.x - c.x) - half.x + radius, std::abs(p.y - c.y) - half.y + radius};
        Vec2 m{std::max(q.x, 0.f), std::max(q.y, 0.f)};
        return m.length() + std::min(std::max(q.x, q.y), 0.f) - radius;
    };
}
Sdf capsule(Vec2 a, Vec2 b, float r) {
    return [=](Vec2 p) {
        Vec2 pa = p - a, ba = b - a;
        // The floor on the divisor lets a and b coincide, which leaves a circle.
        float h = mathf::clamp01(Vec2::dot(pa, ba) / std::max(1e-6f, Vec2::dot(ba, ba)));
        return (pa - ba * h).length() - r;
    };
}
// Needs at least one point; either winding works. Keeps the smallest squared distance to an edge
// and takes the root once at the end.
Sdf polygon(std::vector<Vec2> v) {
    return [v](Vec2 p) {
        float d = Vec2::dot(p - v[0], p - v[0]);
        float s = 1;
        for (size_t i = 0, j = v.size() - 1; i < v.size(); j = i, ++i) {
            Vec2 e = v[j] - v[i], w = p - v[i];
            Vec2 b = w - e * mathf::clamp01(Vec2::dot(w, e) / std::max(1e-6f, Vec2::dot(e, e)));
            d = std::min(d, Vec2::dot(b, b));
            // One end is tested with >= and the other with <, so a corner level with p isn't
            // counted twice. Each crossing flips the sign.
            bool c1 = p.y >= v[i].y, c2 = p.y < v[j].y, c3 = e.x * w.y > e.y * w.x;
            if ((c1 && c2 && c3) || (!c1 && !c2 && !c3)) s = -s;
        }
        return s * std::sqrt(d);
    };
}
// Grows the shape by r, unlike `box`, whose radius stays within its size.
Sdf rounded(Sdf a, float r) {
    return [=](Vec2 p) { return a(p) - r; };
}
Sdf unite(Sdf a, Sdf b) {
    return [=](Vec2 p) { return std::min(a(p), b(p)); };
}
Sdf subtract(Sdf a, Sdf b) {
    return [=](Vec2 p) { return std::max(a(p), -b(p)); };
}
Sdf intersect(Sdf a, Sdf b) {
    return [=](Vec2 p) { return std::max(a(p), b(p)); };
}
Sdf ring(Vec2 c, float r, float halfThickness) {
    return [=](Vec2 p) { return std::abs(Vec2::distance(p, c) - r) - halfThickness; };
}
// Runs counter-clockwise with round ends; toDeg must not be below fromDeg.
Sdf arc(Vec2 c, float r, float halfThickness, float fromDeg, float toDeg) {
    return [=](Vec2 p) {
        Vec2 d = p - c;
        float a = std::atan2(d.y, d.x) * mathf::Rad2Deg;
        float span = toDeg - fromDeg;
        // Measuring from the start lets an arc pass 360: from 300 to 420, a point at 30 degrees
        // gives 90, within the span of 120.
        float rel = mathf::repeat(a - fromDeg, 360.f);
        if (rel <= span) return std::abs(d.length() - r) - halfThickness;
        Vec2 e0 = c + Vec2{std::cos(fromDeg * mathf::Deg2Rad), std::sin(fromDeg * mathf::Deg2Rad)} * r;
        Vec2 e1 = c + Vec2{std::cos(toDeg * mathf::Deg2Rad), std::sin(toDeg * mathf::Deg2Rad)} * r;
        return std::min(Vec2::distance(p, e0), Vec2::distance(p, e1)) - halfThickness;
    };
}
std::vector<Vec2> starPoints(Vec2 c, float ro, float ri, int n, float rotDeg) {
    std::vector<Vec2> v;
    for (int i = 0; i < n * 2; ++i) {
        float a = (rotDeg + i * 180.f / n) * mathf::Deg2Rad;
        float r = i % 2 == 0 ? ro : ri;
        v.push_back(c + Vec2{std::cos(a), std::sin(a)} * r);
    }
    return v;
}
Sdf heart(Vec2 c, float s) {
    // Two lobes and a point, blended into one outline.
    Sdf l = circle(c + Vec2{-0.5f, 0.25f} * s, 0.52f * s);
    Sdf r = circle(c + Vec2{0.5f, 0.25f} * s, 0.52f * s);
    // The upper point at 0.4 fills the dip where the lobes meet.
    Sdf tip = polygon({c + Vec2{-0.98f, 0.12f} * s, c + Vec2{0, -0.95f} * s, c + Vec2{0.98f, 0.12f} * s, c + Vec2{0, 0.4f} * s});
    return unite(unite(l, r), tip);
}


} // namespace game::art

namespace game {

using namespace art;

std::vector<SpriteRecipe> basicSpriteRecipes() {
    std::vector<SpriteRecipe> v;
    auto add = [&](std::string n, std::function<SpriteData()> f) { v.push_back({std::move(n), std::move(f)}); };
    add("White", [] {
        Pix p(4, 4);
        p.fill([](Vec2) { return -10.f; }, Color::white());
        return p.done({0.5f, 0.5f}, 1, 1, 1, 1);
    });
    add("Circle", [] {
        Pix p(64, 64);
        p.fill(circle({32, 32}, 31), Color::white());
        return p.done();
    });
    add("Particle", [] {
        Pix p(32, 32);
        p.fill([](Vec2 q) { return Vec2::distance(q, {16, 16}) - 15; },
               [](Vec2 q) { float k = 1 - Vec2::distance(q, {16, 16}) / 16; return Color::white().withAlpha(k * k * (3 - 2 * k)); });
        return p.done();
    });
    add("Spark", [] {
        Pix p(48, 48);
        p.fill(rounded(polygon(starPoints({24, 24}, 23, 5, 4)), 0.5f), Color::white());
        p.fill(circle({24, 24}, 7), Color::white());
        return p.done();
    });
    add("Ring", [] {
        Pix p(64, 64);
        p.fill(ring({32, 32}, 27, 4), Color::white());
        return p.done();
    });
    add("LineSoft", [] {
        Pix p(4, 16);
        // Depends on y alone, so the strip is the same along its length and can be stretched that
        // way.
        p.fill([](Vec2 q) { return std::abs(q.y - 8) - 6.5f; }, Color::white(), 1.6f);
        return p.done();
    });
    return v;
}

} // namespace game
