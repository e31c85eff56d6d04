#include "platform/render/Rasteriser.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace game {

namespace {

// dst = src + dst * (1 - a), src premultiplied (rgb only, alpha given apart).
inline uint32_t blendOver(uint32_t d, uint32_t s, uint32_t a) {
    uint32_t inv = 255 - a;
    uint32_t rb = (((d & 0x00ff00ffu) * inv + 0x00800080u) >> 8) & 0x00ff00ffu;
    uint32_t g = (((d & 0x0000ff00u) * inv + 0x00008000u) >> 8) & 0x0000ff00u;
    return 0xff000000u | (s + rb + g);
}

inline void put(uint32_t& d, uint32_t s) {
    uint32_t a = s >> 24;
    if (a == 255) d = s;
    else if (a) d = blendOver(d, s & 0x00ffffffu, a);
}

// Linear mix of two premultiplied texels, f in 0..256.
inline uint32_t lerpPx(uint32_t a, uint32_t b, uint32_t f) {
    uint32_t g = 256 - f;
    uint32_t rb = (((a & 0x00ff00ffu) * g + (b & 0x00ff00ffu) * f) >> 8) & 0x00ff00ffu;
    uint32_t ag = ((((a >> 8) & 0x00ff00ffu) * g + ((b >> 8) & 0x00ff00ffu) * f)) & 0xff00ff00u;
    return rb | ag;
}

// One bilinear sample at fixed-point texel coordinates (16.16, texel centres at whole numbers).
inline uint32_t sample(const RasterTexture& t, int32_t iu, int32_t iv) {
    int x0 = iu >> 16, y0 = iv >> 16;
    uint32_t fx = (static_cast<uint32_t>(iu) >> 8) & 255, fy = (static_cast<uint32_t>(iv) >> 8) & 255;
    int x1 = x0 + 1, y1 = y0 + 1;
    x0 = std::clamp(x0, 0, t.w - 1), x1 = std::clamp(x1, 0, t.w - 1);
    y0 = std::clamp(y0, 0, t.h - 1), y1 = std::clamp(y1, 0, t.h - 1);
    const uint32_t* r0 = t.px.data() + static_cast<size_t>(y0) * t.w;
    const uint32_t* r1 = t.px.data() + static_cast<size_t>(y1) * t.w;
    uint32_t top = fx ? lerpPx(r0[x0], r0[x1], fx) : r0[x0];
    if (!fy) return top;
    uint32_t bot = fx ? lerpPx(r1[x0], r1[x1], fx) : r1[x0];
    return lerpPx(top, bot, fy);
}

// Premultiplied texel times a premultiplied tint (channels 0..256).
inline uint32_t tint(uint32_t t, uint32_t mr, uint32_t mg, uint32_t mb, uint32_t ma) {
    uint32_t a = ((t >> 24) * ma) >> 8;
    uint32_t r = std::min((((t >> 16) & 255) * mr) >> 8, a);
    uint32_t g = std::min((((t >> 8) & 255) * mg) >> 8, a);
    uint32_t b = std::min(((t & 255) * mb) >> 8, a);
    return (a << 24) | (r << 16) | (g << 8) | b;
}

inline uint32_t mul256(uint32_t c) { return c + (c >> 7); }

// floor and ceil for values well inside the int range (callers reject far-off vertices); the
// library calls cost more than a row of pixels.
inline int floorInt(float f) {
    int i = static_cast<int>(f);
    return i - (static_cast<float>(i) > f);
}
inline int ceilInt(float f) {
    int i = static_cast<int>(f);
    return i + (static_cast<float>(i) < f);
}

#if defined(__SSE2__)
// The same sums as lerpPx, tint and put above, channel by channel in 16-bit lanes, so the
// pixels come out bit for bit the same: one bilinear sample of texels a b (top) c d (bottom),
// tinted (White: not) and laid over the pixel.
template <bool White>
inline void bilinearPut(uint32_t& dst, uint32_t a, uint32_t b, uint32_t c, uint32_t d, uint32_t fx, uint32_t fy,
                        __m128i tintLanes) {
    const __m128i zero = _mm_setzero_si128();
    __m128i ac = _mm_unpacklo_epi8(_mm_unpacklo_epi32(_mm_cvtsi32_si128(int(a)), _mm_cvtsi32_si128(int(c))), zero);
    __m128i bd = _mm_unpacklo_epi8(_mm_unpacklo_epi32(_mm_cvtsi32_si128(int(b)), _mm_cvtsi32_si128(int(d))), zero);
    __m128i f = _mm_set1_epi16(short(fx)), g = _mm_set1_epi16(short(256 - fx));
    // Each sum stays under 2^16 (255 * 256), so 16-bit lanes hold it whole.
    __m128i tb = _mm_srli_epi16(_mm_add_epi16(_mm_mullo_epi16(ac, g), _mm_mullo_epi16(bd, f)), 8);
    __m128i bot = _mm_unpackhi_epi64(tb, tb);
    f = _mm_set1_epi16(short(fy)), g = _mm_set1_epi16(short(256 - fy));
    __m128i px = _mm_srli_epi16(_mm_add_epi16(_mm_mullo_epi16(tb, g), _mm_mullo_epi16(bot, f)), 8);
    if (!White) {
        px = _mm_srli_epi16(_mm_mullo_epi16(px, tintLanes), 8);
        px = _mm_min_epi16(px, _mm_shufflelo_epi16(px, 0xff)); // no channel above alpha
    }
    const uint32_t alpha = static_cast<uint32_t>(_mm_extract_epi16(px, 3));
    if (alpha == 0) return;
    if (alpha != 255) {
        __m128i dl = _mm_unpacklo_epi8(_mm_cvtsi32_si128(int(dst)), zero);
        dl = _mm_srli_epi16(_mm_add_epi16(_mm_mullo_epi16(dl, _mm_set1_epi16(short(255 - alpha))), _mm_set1_epi16(0x80)), 8);
        px = _mm_add_epi16(px, dl);
    }
    dst = static_cast<uint32_t>(_mm_cvtsi128_si32(_mm_packus_epi16(px, zero))) | 0xff000000u;
}
#endif

// A span of bilinear samples with one tint (White: none). Spans that stay inside the texture
// read without clamping; clear texels cost four reads and nothing else.
template <bool White>
void bilinearSpan(uint32_t* row, int xs, int xe, int32_t iu, int32_t iv, int32_t du, int32_t dv, const RasterTexture& t,
                  uint32_t mr, uint32_t mg, uint32_t mb, uint32_t ma) {
    const int n = xe - xs;
    const int64_t lastU = iu + int64_t(du) * (n - 1), lastV = iv + int64_t(dv) * (n - 1);
    const bool inside = std::min<int64_t>(iu, lastU) >= 0 && std::min<int64_t>(iv, lastV) >= 0 &&
                        (std::max<int64_t>(iu, lastU) >> 16) < t.w - 1 && (std::max<int64_t>(iv, lastV) >> 16) < t.h - 1;
    if (!inside) {
        for (int x = xs; x < xe; ++x, iu += du, iv += dv) {
            uint32_t s = sample(t, iu, iv);
            put(row[x], White ? s : tint(s, mr, mg, mb, ma));
        }
        return;
    }
    const uint32_t* base = t.px.data();
    const int w = t.w;
#if defined(__SSE2__)
    const __m128i tintLanes = _mm_setr_epi16(short(mb), short(mg), short(mr), short(ma), 0, 0, 0, 0);
#endif
    for (int x = xs; x < xe; ++x, iu += du, iv += dv) {
        const uint32_t* p = base + static_cast<size_t>(iv >> 16) * w + (iu >> 16);
        uint32_t a = p[0], b = p[1], c = p[w], d = p[w + 1];
        if ((a | b | c | d) == 0) continue;
        uint32_t s;
        if (a == b && a == c && a == d) {
            s = a;
        } else {
#if defined(__SSE2__)
            bilinearPut<White>(row[x], a, b, c, d, (static_cast<uint32_t>(iu) >> 8) & 255, (static_cast<uint32_t>(iv) >> 8) & 255,
                               tintLanes);
            continue;
#endif
            uint32_t fx = (static_cast<uint32_t>(iu) >> 8) & 255, fy = (static_cast<uint32_t>(iv) >> 8) & 255;
            s = lerpPx(lerpPx(a, b, fx), lerpPx(c, d, fx), fy);
        }
        put(row[x], White ? s : tint(s, mr, mg, mb, ma));
    }
}

// A span whose texture rows do not change along it (no rotation): the two rows and the
// vertical weight are fixed, so each texel column is blended once and reused by every pixel
// that falls between the same two columns, which is most of them on a stretched picture.
template <bool White>
void rowSpan(uint32_t* row, int xs, int xe, int32_t iu, int32_t du, int32_t iv, const RasterTexture& t, uint32_t mr,
             uint32_t mg, uint32_t mb, uint32_t ma) {
    int ty = iv >> 16;
    const uint32_t fy = (static_cast<uint32_t>(iv) >> 8) & 255;
    const int y0 = std::clamp(ty, 0, t.h - 1), y1 = std::clamp(ty + 1, 0, t.h - 1);
    const uint32_t* r0 = t.px.data() + static_cast<size_t>(y0) * t.w;
    const uint32_t* r1 = t.px.data() + static_cast<size_t>(y1) * t.w;
    const int last = t.w - 1;
    auto column = [&](int x) {
        x = std::clamp(x, 0, last);
        uint32_t a = r0[x], b = r1[x];
        return (fy == 0 || a == b) ? a : lerpPx(a, b, fy);
    };
    int cx = (iu >> 16) - 2; // no column cached yet
    uint32_t L = 0, R = 0;
    for (int x = xs; x < xe; ++x, iu += du) {
        int tx = iu >> 16;
        if (tx != cx) {
            if (tx == cx + 1) L = R;
            else L = column(tx);
            R = column(tx + 1);
            cx = tx;
        }
        if ((L | R) == 0) continue; // clear texels
        uint32_t fx = (static_cast<uint32_t>(iu) >> 8) & 255;
        uint32_t s = (fx == 0 || L == R) ? L : lerpPx(L, R, fx);
        put(row[x], White ? s : tint(s, mr, mg, mb, ma));
    }
}

struct Rgba {
    uint8_t r, g, b, a;
};
inline Rgba colourOf(const Vertex& v) {
    Rgba c;
    std::memcpy(&c, &v.rgba, 4);
    return c;
}

void triangle(uint32_t* fb, int pitch, int x0, int x1, int y0, int y1, const Vertex& A, const Vertex& B, const Vertex& C,
              const RasterTexture& tex) {
    // Objects thrown to infinity (or NaN) by game code draw nothing rather than overflow.
    constexpr float kFar = 1e6f;
    for (const Vertex* v : {&A, &B, &C})
        if (!(std::abs(v->x) < kFar && std::abs(v->y) < kFar && std::abs(v->u) < kFar && std::abs(v->v) < kFar)) return;
    float minY = std::min({A.y, B.y, C.y}), maxY = std::max({A.y, B.y, C.y});
    int ys = std::max(y0, static_cast<int>(std::ceil(minY - 0.5f)));
    int ye = std::min(y1, static_cast<int>(std::ceil(maxY - 0.5f)));
    if (ys >= ye) return;
    float e1x = B.x - A.x, e1y = B.y - A.y, e2x = C.x - A.x, e2y = C.y - A.y;
    float area = e1x * e2y - e2x * e1y;
    if (std::abs(area) < 1e-6f) return;
    auto grad = [&](float fa, float fb, float fc, float& ddx, float& ddy) {
        ddx = ((fb - fa) * e2y - (fc - fa) * e1y) / area;
        ddy = ((fc - fa) * e1x - (fb - fa) * e2x) / area;
    };
    const float tw = static_cast<float>(tex.w), th = static_cast<float>(tex.h);
    float dudx, dudy, dvdx, dvdy;
    grad(A.u * tw, B.u * tw, C.u * tw, dudx, dudy);
    grad(A.v * th, B.v * th, C.v * th, dvdx, dvdy);
    Rgba ca = colourOf(A), cb = colourOf(B), cc = colourOf(C);
    bool uniform = A.rgba == B.rgba && A.rgba == C.rgba;
    float dc[4][2] = {};
    float c0[4] = {float(ca.r), float(ca.g), float(ca.b), float(ca.a)};
    if (!uniform) {
        grad(ca.r, cb.r, cc.r, dc[0][0], dc[0][1]);
        grad(ca.g, cb.g, cc.g, dc[1][0], dc[1][1]);
        grad(ca.b, cb.b, cc.b, dc[2][0], dc[2][1]);
        grad(ca.a, cb.a, cc.a, dc[3][0], dc[3][1]);
    }
    const uint32_t mr = mul256(ca.r), mg = mul256(ca.g), mb = mul256(ca.b), ma = mul256(ca.a);
    const bool white = uniform && A.rgba == 0xffffffffu;
    // The whole triangle reads one texel (flat fills on the white texel): sample it once.
    constexpr float kFlat = 1e-5f;
    bool flat = std::abs(dudx) < kFlat && std::abs(dudy) < kFlat && std::abs(dvdx) < kFlat && std::abs(dvdy) < kFlat;
    uint32_t flatTexel = 0;
    if (flat) {
        float u = (A.u + B.u + C.u) / 3 * tw - 0.5f, v = (A.v + B.v + C.v) / 3 * th - 0.5f;
        flatTexel = sample(tex, static_cast<int32_t>(u * 65536.f), static_cast<int32_t>(v * 65536.f));
        if (uniform && !white) flatTexel = tint(flatTexel, mr, mg, mb, ma);
        if (uniform && (flatTexel >> 24) == 0) return;
    }
    struct Edge {
        float lo, hi, x0, y0, slope;
    } edges[3];
    int ne = 0;
    const Vertex* P[3] = {&A, &B, &C};
    for (int i = 0; i < 3; ++i) {
        const Vertex& p = *P[i];
        const Vertex& q = *P[(i + 1) % 3];
        if (p.y == q.y) continue;
        edges[ne++] = {std::min(p.y, q.y), std::max(p.y, q.y), p.x, p.y, (q.x - p.x) / (q.y - p.y)};
    }
    const int32_t du = static_cast<int32_t>(dudx * 65536.f), dv = static_cast<int32_t>(dvdx * 65536.f);
    for (int y = ys; y < ye; ++y) {
        float yc = y + 0.5f;
        float xl = 1e30f, xr = -1e30f;
        for (int i = 0; i < ne; ++i) {
            const Edge& e = edges[i];
            if (yc < e.lo || yc >= e.hi) continue;
            float x = e.x0 + (yc - e.y0) * e.slope;
            xl = std::min(xl, x);
            xr = std::max(xr, x);
        }
        if (xl > xr) continue;
        int xs = std::max(x0, ceilInt(std::max(xl, -1e6f) - 0.5f));
        int xe = std::min(x1, ceilInt(std::min(xr, 1e6f) - 0.5f));
        if (xs >= xe) continue;
        uint32_t* row = fb + static_cast<size_t>(y) * pitch;
        float fx = xs + 0.5f - A.x, fy = yc - A.y;
        if (flat && uniform) {
            uint32_t s = flatTexel;
            if (s >> 24 == 255) std::fill(row + xs, row + xe, s);
            else for (int x = xs; x < xe; ++x) row[x] = blendOver(row[x], s & 0x00ffffffu, s >> 24);
            continue;
        }
        float u = A.u * tw + dudx * fx + dudy * fy - 0.5f;
        float v = A.v * th + dvdx * fx + dvdy * fy - 0.5f;
        int32_t iu = floorInt(std::clamp(u * 65536.f, -2e9f, 2e9f)), iv = floorInt(std::clamp(v * 65536.f, -2e9f, 2e9f));
        if (uniform) {
            // Unscaled, unrotated and on texel centres (text, pixel-exact sprites): bilinear
            // reads one texel, so read it directly.
            bool exact = du == 65536 && dv == 0 && ((iu + 0x100) & 0xffff) < 0x200 && ((iv + 0x100) & 0xffff) < 0x200;
            if (exact) {
                int tx = (iu + 0x8000) >> 16, ty = (iv + 0x8000) >> 16;
                if (ty >= 0 && ty < tex.h && tx >= 0 && tx + (xe - xs) <= tex.w) {
                    const uint32_t* src = tex.px.data() + static_cast<size_t>(ty) * tex.w + tx;
                    if (white) for (int x = xs; x < xe; ++x) put(row[x], *src++);
                    else for (int x = xs; x < xe; ++x) put(row[x], tint(*src++, mr, mg, mb, ma));
                    continue;
                }
            }
            if (dv == 0) {
                if (white) rowSpan<true>(row, xs, xe, iu, du, iv, tex, mr, mg, mb, ma);
                else rowSpan<false>(row, xs, xe, iu, du, iv, tex, mr, mg, mb, ma);
                continue;
            }
            if (white) bilinearSpan<true>(row, xs, xe, iu, iv, du, dv, tex, mr, mg, mb, ma);
            else bilinearSpan<false>(row, xs, xe, iu, iv, du, dv, tex, mr, mg, mb, ma);
            continue;
        }
        float cr = c0[0] + dc[0][0] * fx + dc[0][1] * fy, cg = c0[1] + dc[1][0] * fx + dc[1][1] * fy;
        float cbl = c0[2] + dc[2][0] * fx + dc[2][1] * fy, cA = c0[3] + dc[3][0] * fx + dc[3][1] * fy;
        for (int x = xs; x < xe; ++x, iu += du, iv += dv, cr += dc[0][0], cg += dc[1][0], cbl += dc[2][0], cA += dc[3][0]) {
            uint32_t t = flat ? flatTexel : sample(tex, iu, iv);
            if ((t >> 24) == 0) continue;
            auto q = [](float c) { return mul256(static_cast<uint32_t>(std::clamp(c, 0.f, 255.f) + 0.5f)); };
            put(row[x], tint(t, q(cr), q(cg), q(cbl), q(cA)));
        }
    }
}

} // namespace

void rasteriseTriangle(uint32_t* fb, int pitch, int x0, int x1, int y0, int y1, const Vertex& a, const Vertex& b,
                       const Vertex& c, const RasterTexture& tex) {
    if (tex.w > 0 && tex.h > 0) triangle(fb, pitch, x0, x1, y0, y1, a, b, c, tex);
}

} // namespace game
