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

// Each half's lanes at one weight: f0 for the first pixel, f1 for the second.
inline __m128i pairLanes(uint32_t f0, uint32_t f1) {
    __m128i v = _mm_cvtsi32_si128(static_cast<int>(f0 | f1 << 16));
    v = _mm_unpacklo_epi16(v, v);
    return _mm_unpacklo_epi32(v, v);
}

// bilinearPut for two neighbouring pixels at once, with the same sums lane for lane: ab and
// cd hold each pixel's top and bottom texel pairs. A pixel whose sample is clear keeps its
// colour; a solid one (alpha 255) blends with weight 0, which gives the sample itself.
// ColumnsFirst mixes top with bottom first and then left with right, as rowSpan does.
template <bool White, bool ColumnsFirst = false>
inline void bilinearPut2(uint32_t* dst, __m128i ab0, __m128i cd0, __m128i ab1, __m128i cd1, uint32_t fx0, uint32_t fx1,
                         uint32_t fy0, uint32_t fy1, __m128i tintLanes) {
    const __m128i zero = _mm_setzero_si128(), k256 = _mm_set1_epi16(256);
    __m128i top = _mm_unpacklo_epi32(ab0, ab1), bot = _mm_unpacklo_epi32(cd0, cd1); // a0 a1 b0 b1, c0 c1 d0 d1
    __m128i a = _mm_unpacklo_epi8(top, zero), b = _mm_unpackhi_epi8(top, zero);
    __m128i c = _mm_unpacklo_epi8(bot, zero), d = _mm_unpackhi_epi8(bot, zero);
    auto mix = [](__m128i p, __m128i q, __m128i f, __m128i g) {
        return _mm_srli_epi16(_mm_add_epi16(_mm_mullo_epi16(p, g), _mm_mullo_epi16(q, f)), 8);
    };
    __m128i fx = pairLanes(fx0, fx1), gx = _mm_sub_epi16(k256, fx);
    __m128i fy = pairLanes(fy0, fy1), gy = _mm_sub_epi16(k256, fy);
    __m128i px = ColumnsFirst ? mix(mix(a, c, fy, gy), mix(b, d, fy, gy), fx, gx) : mix(mix(a, b, fx, gx), mix(c, d, fx, gx), fy, gy);
    if (!White) px = _mm_srli_epi16(_mm_mullo_epi16(px, tintLanes), 8);
    __m128i alpha = _mm_shufflehi_epi16(_mm_shufflelo_epi16(px, 0xff), 0xff);
    if (!White) px = _mm_min_epi16(px, alpha); // no channel above alpha
    __m128i dl = _mm_unpacklo_epi8(_mm_loadl_epi64(reinterpret_cast<const __m128i*>(dst)), zero);
    __m128i under = _mm_srli_epi16(_mm_add_epi16(_mm_mullo_epi16(dl, _mm_sub_epi16(_mm_set1_epi16(255), alpha)), _mm_set1_epi16(0x80)), 8);
    __m128i clear = _mm_cmpeq_epi16(alpha, zero);
    __m128i out = _mm_or_si128(_mm_and_si128(clear, dl), _mm_andnot_si128(clear, _mm_add_epi16(px, under)));
    out = _mm_or_si128(_mm_packus_epi16(out, zero), _mm_set1_epi32(static_cast<int>(0xff000000u)));
    _mm_storel_epi64(reinterpret_cast<__m128i*>(dst), out);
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
    int x = xs;
#if defined(__SSE2__)
    const __m128i tintLanes = _mm_setr_epi16(short(mb), short(mg), short(mr), short(ma), 0, 0, 0, 0);
    const __m128i tint2 = _mm_unpacklo_epi64(tintLanes, tintLanes);
    for (; x + 1 < xe; x += 2, iu += 2 * du, iv += 2 * dv) {
        const int32_t iu1 = iu + du, iv1 = iv + dv;
        const uint32_t* p0 = base + static_cast<size_t>(iv >> 16) * w + (iu >> 16);
        const uint32_t* p1 = base + static_cast<size_t>(iv1 >> 16) * w + (iu1 >> 16);
        __m128i ab0 = _mm_loadl_epi64(reinterpret_cast<const __m128i*>(p0));
        __m128i cd0 = _mm_loadl_epi64(reinterpret_cast<const __m128i*>(p0 + w));
        __m128i ab1 = _mm_loadl_epi64(reinterpret_cast<const __m128i*>(p1));
        __m128i cd1 = _mm_loadl_epi64(reinterpret_cast<const __m128i*>(p1 + w));
        __m128i any = _mm_or_si128(_mm_or_si128(ab0, cd0), _mm_or_si128(ab1, cd1));
        if (_mm_movemask_epi8(_mm_cmpeq_epi32(any, _mm_setzero_si128())) == 0xffff) continue; // clear texels
        bilinearPut2<White>(row + x, ab0, cd0, ab1, cd1, (static_cast<uint32_t>(iu) >> 8) & 255, (static_cast<uint32_t>(iu1) >> 8) & 255,
                            (static_cast<uint32_t>(iv) >> 8) & 255, (static_cast<uint32_t>(iv1) >> 8) & 255, tint2);
    }
#endif
    for (; x < xe; ++x, iu += du, iv += dv) {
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
    int x = xs;
#if defined(__SSE2__)
    const int64_t lastU = iu + int64_t(du) * (xe - xs - 1);
    if (std::min<int64_t>(iu, lastU) >= 0 && (std::max<int64_t>(iu, lastU) >> 16) < last) {
        const __m128i tintLanes = _mm_setr_epi16(short(mb), short(mg), short(mr), short(ma), short(mb), short(mg), short(mr), short(ma));
        for (; x + 1 < xe; x += 2, iu += 2 * du) {
            const int32_t iu1 = iu + du;
            const int c0 = iu >> 16, c1 = iu1 >> 16;
            __m128i ab0 = _mm_loadl_epi64(reinterpret_cast<const __m128i*>(r0 + c0));
            __m128i cd0 = _mm_loadl_epi64(reinterpret_cast<const __m128i*>(r1 + c0));
            __m128i ab1 = _mm_loadl_epi64(reinterpret_cast<const __m128i*>(r0 + c1));
            __m128i cd1 = _mm_loadl_epi64(reinterpret_cast<const __m128i*>(r1 + c1));
            __m128i any = _mm_or_si128(_mm_or_si128(ab0, cd0), _mm_or_si128(ab1, cd1));
            if (_mm_movemask_epi8(_mm_cmpeq_epi32(any, _mm_setzero_si128())) == 0xffff) continue; // clear texels
            bilinearPut2<White, true>(row + x, ab0, cd0, ab1, cd1, (static_cast<uint32_t>(iu) >> 8) & 255,
                                      (static_cast<uint32_t>(iu1) >> 8) & 255, fy, fy, tintLanes);
        }
    }
#endif
    int cx = (iu >> 16) - 2; // no column cached yet
    uint32_t L = 0, R = 0;
    for (; x < xe; ++x, iu += du) {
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

} // namespace

bool prepareTriangle(const Vertex& A, const Vertex& B, const Vertex& C, const RasterTexture& tex, RasterTriangle& t) {
    if (tex.w <= 0 || tex.h <= 0) return false;
    // Objects thrown to infinity (or NaN) by game code draw nothing rather than overflow.
    constexpr float kFar = 1e6f;
    for (const Vertex* v : {&A, &B, &C})
        if (!(std::abs(v->x) < kFar && std::abs(v->y) < kFar && std::abs(v->u) < kFar && std::abs(v->v) < kFar)) return false;
    float minY = std::min({A.y, B.y, C.y}), maxY = std::max({A.y, B.y, C.y});
    t.ys = static_cast<int>(std::ceil(minY - 0.5f));
    t.ye = static_cast<int>(std::ceil(maxY - 0.5f));
    if (t.ys >= t.ye) return false;
    float e1x = B.x - A.x, e1y = B.y - A.y, e2x = C.x - A.x, e2y = C.y - A.y;
    float area = e1x * e2y - e2x * e1y;
    if (std::abs(area) < 1e-6f) return false;
    auto grad = [&](float fa, float fb, float fc, float& ddx, float& ddy) {
        ddx = ((fb - fa) * e2y - (fc - fa) * e1y) / area;
        ddy = ((fc - fa) * e1x - (fb - fa) * e2x) / area;
    };
    t.tex = &tex;
    t.px[0] = A.x, t.px[1] = B.x, t.px[2] = C.x, t.py[0] = A.y, t.py[1] = B.y, t.py[2] = C.y;
    t.minX = std::min({A.x, B.x, C.x}), t.maxX = std::max({A.x, B.x, C.x});
    t.ax = A.x, t.ay = A.y;
    const float tw = static_cast<float>(tex.w), th = static_cast<float>(tex.h);
    t.au = A.u * tw, t.av = A.v * th;
    grad(A.u * tw, B.u * tw, C.u * tw, t.dudx, t.dudy);
    grad(A.v * th, B.v * th, C.v * th, t.dvdx, t.dvdy);
    Rgba ca = colourOf(A), cb = colourOf(B), cc = colourOf(C);
    t.uniform = A.rgba == B.rgba && A.rgba == C.rgba;
    t.c0[0] = float(ca.r), t.c0[1] = float(ca.g), t.c0[2] = float(ca.b), t.c0[3] = float(ca.a);
    if (!t.uniform) {
        grad(ca.r, cb.r, cc.r, t.dc[0][0], t.dc[0][1]);
        grad(ca.g, cb.g, cc.g, t.dc[1][0], t.dc[1][1]);
        grad(ca.b, cb.b, cc.b, t.dc[2][0], t.dc[2][1]);
        grad(ca.a, cb.a, cc.a, t.dc[3][0], t.dc[3][1]);
    }
    t.mr = mul256(ca.r), t.mg = mul256(ca.g), t.mb = mul256(ca.b), t.ma = mul256(ca.a);
    t.white = t.uniform && A.rgba == 0xffffffffu;
    // The whole triangle reads one texel (flat fills on the white texel): sample it once.
    constexpr float kFlat = 1e-5f;
    t.flat = std::abs(t.dudx) < kFlat && std::abs(t.dudy) < kFlat && std::abs(t.dvdx) < kFlat && std::abs(t.dvdy) < kFlat;
    t.flatTexel = 0;
    if (t.flat) {
        float u = (A.u + B.u + C.u) / 3 * tw - 0.5f, v = (A.v + B.v + C.v) / 3 * th - 0.5f;
        t.flatTexel = sample(tex, static_cast<int32_t>(u * 65536.f), static_cast<int32_t>(v * 65536.f));
        if (t.uniform && !t.white) t.flatTexel = tint(t.flatTexel, t.mr, t.mg, t.mb, t.ma);
        if (t.uniform && (t.flatTexel >> 24) == 0) return false;
    }
    // A row crosses the edge that runs from top to bottom and one of the other two: the
    // upper one above the middle vertex, the lower one from it down.
    RasterTriangle::Edge edges[3];
    int ne = 0;
    const Vertex* P[3] = {&A, &B, &C};
    for (int i = 0; i < 3; ++i) {
        const Vertex& p = *P[i];
        const Vertex& q = *P[(i + 1) % 3];
        if (p.y == q.y) continue;
        edges[ne++] = {std::min(p.y, q.y), std::max(p.y, q.y), p.x, p.y, (q.x - p.x) / (q.y - p.y)};
    }
    if (ne < 2) return false;
    int full = 0;
    while (full < ne && !(edges[full].lo == minY && edges[full].hi == maxY)) ++full;
    if (full == ne) return false;
    t.full = edges[full];
    RasterTriangle::Edge rest[2];
    int nr = 0;
    for (int i = 0; i < ne; ++i)
        if (i != full) rest[nr++] = edges[i];
    if (nr == 1) {
        t.upper = t.lower = rest[0];
        t.midY = maxY;
    } else {
        if (rest[0].lo > rest[1].lo) std::swap(rest[0], rest[1]);
        t.upper = rest[0], t.lower = rest[1];
        t.midY = rest[0].hi;
    }
    t.du = static_cast<int32_t>(t.dudx * 65536.f), t.dv = static_cast<int32_t>(t.dvdx * 65536.f);
    return true;
}

namespace {
// The rows of a triangle that reach into columns [x0, x1): the corners of its part between
// x0 - 1 and x1 + 1, a row to spare on each side. A thin slanted triangle crosses a tile in a
// few of the tile's rows, and the others would each cost an empty span.
void rowsInColumns(const RasterTriangle& t, float x0, float x1, int& ys, int& ye) {
    float lo = 1e30f, hi = -1e30f;
    for (int i = 0; i < 3; ++i) {
        float ax = t.px[i], ay = t.py[i], bx = t.px[(i + 1) % 3], by = t.py[(i + 1) % 3];
        if (ax >= x0 && ax <= x1) lo = std::min(lo, ay), hi = std::max(hi, ay);
        // Where the edge crosses either side.
        for (float x : {x0, x1})
            if ((ax < x) != (bx < x)) {
                float y = ay + (by - ay) * ((x - ax) / (bx - ax));
                lo = std::min(lo, y), hi = std::max(hi, y);
            }
    }
    if (lo > hi) {
        ye = ys; // misses the columns
        return;
    }
    ys = std::max(ys, static_cast<int>(std::floor(lo)) - 1);
    ye = std::min(ye, static_cast<int>(std::ceil(hi)) + 1);
}
} // namespace

void rasteriseTriangle(uint32_t* fb, int pitch, int x0, int x1, int y0, int y1, const RasterTriangle& t) {
    int ys = std::max(y0, t.ys), ye = std::min(y1, t.ye);
    if (ye - ys > 2 && (t.minX < x0 - 1 || t.maxX > x1 + 1)) rowsInColumns(t, x0 - 1.f, x1 + 1.f, ys, ye);
    const RasterTexture& tex = *t.tex;
    const int32_t du = t.du, dv = t.dv;
    const uint32_t mr = t.mr, mg = t.mg, mb = t.mb, ma = t.ma;
    for (int y = ys; y < ye; ++y) {
        float yc = y + 0.5f;
        const RasterTriangle::Edge& s = yc < t.midY ? t.upper : t.lower;
        float xa = t.full.x0 + (yc - t.full.y0) * t.full.slope, xb = s.x0 + (yc - s.y0) * s.slope;
        float xl = std::min(xa, xb), xr = std::max(xa, xb);
        int xs = std::max(x0, ceilInt(std::max(xl, -1e6f) - 0.5f));
        int xe = std::min(x1, ceilInt(std::min(xr, 1e6f) - 0.5f));
        if (xs >= xe) continue;
        uint32_t* row = fb + static_cast<size_t>(y) * pitch;
        float fx = xs + 0.5f - t.ax, fy = yc - t.ay;
        if (t.flat && t.uniform) {
            uint32_t px = t.flatTexel;
            if (px >> 24 == 255) std::fill(row + xs, row + xe, px);
            else for (int x = xs; x < xe; ++x) row[x] = blendOver(row[x], px & 0x00ffffffu, px >> 24);
            continue;
        }
        float u = t.au + t.dudx * fx + t.dudy * fy - 0.5f;
        float v = t.av + t.dvdx * fx + t.dvdy * fy - 0.5f;
        int32_t iu = floorInt(std::clamp(u * 65536.f, -2e9f, 2e9f)), iv = floorInt(std::clamp(v * 65536.f, -2e9f, 2e9f));
        if (t.uniform) {
            // Unscaled, unrotated and on texel centres (text, pixel-exact sprites): bilinear
            // reads one texel, so read it directly.
            bool exact = du == 65536 && dv == 0 && ((iu + 0x100) & 0xffff) < 0x200 && ((iv + 0x100) & 0xffff) < 0x200;
            if (exact) {
                int tx = (iu + 0x8000) >> 16, ty = (iv + 0x8000) >> 16;
                if (ty >= 0 && ty < tex.h && tx >= 0 && tx + (xe - xs) <= tex.w) {
                    const uint32_t* src = tex.px.data() + static_cast<size_t>(ty) * tex.w + tx;
                    if (t.white) for (int x = xs; x < xe; ++x) put(row[x], *src++);
                    else for (int x = xs; x < xe; ++x) put(row[x], tint(*src++, mr, mg, mb, ma));
                    continue;
                }
            }
            if (dv == 0) {
                if (t.white) rowSpan<true>(row, xs, xe, iu, du, iv, tex, mr, mg, mb, ma);
                else rowSpan<false>(row, xs, xe, iu, du, iv, tex, mr, mg, mb, ma);
                continue;
            }
            if (t.white) bilinearSpan<true>(row, xs, xe, iu, iv, du, dv, tex, mr, mg, mb, ma);
            else bilinearSpan<false>(row, xs, xe, iu, iv, du, dv, tex, mr, mg, mb, ma);
            continue;
        }
        const float(&dc)[4][2] = t.dc;
        float cr = t.c0[0] + dc[0][0] * fx + dc[0][1] * fy, cg = t.c0[1] + dc[1][0] * fx + dc[1][1] * fy;
        float cbl = t.c0[2] + dc[2][0] * fx + dc[2][1] * fy, cA = t.c0[3] + dc[3][0] * fx + dc[3][1] * fy;
#if defined(__SSE2__)
        // The four channel sums step in lanes, with the same float adds one by one.
        __m128 cv = _mm_setr_ps(cbl, cg, cr, cA);
        const __m128 step = _mm_setr_ps(dc[2][0], dc[1][0], dc[0][0], dc[3][0]);
        const __m128 lo = _mm_setzero_ps(), hi = _mm_set1_ps(255.f), half = _mm_set1_ps(0.5f);
        for (int x = xs; x < xe; ++x, iu += du, iv += dv, cv = _mm_add_ps(cv, step)) {
            uint32_t a, b, c, d, fx = 0, fy = 0;
            if (t.flat) {
                a = b = c = d = t.flatTexel;
            } else {
                int sx0 = iu >> 16, sy0 = iv >> 16;
                fx = (static_cast<uint32_t>(iu) >> 8) & 255, fy = (static_cast<uint32_t>(iv) >> 8) & 255;
                int sx1 = std::clamp(sx0 + 1, 0, tex.w - 1), sy1 = std::clamp(sy0 + 1, 0, tex.h - 1);
                sx0 = std::clamp(sx0, 0, tex.w - 1), sy0 = std::clamp(sy0, 0, tex.h - 1);
                const uint32_t* q0 = tex.px.data() + static_cast<size_t>(sy0) * tex.w;
                const uint32_t* q1 = tex.px.data() + static_cast<size_t>(sy1) * tex.w;
                a = q0[sx0], b = q0[sx1], c = q1[sx0], d = q1[sx1];
            }
            if ((a | b | c | d) == 0) continue;
            __m128i m = _mm_cvttps_epi32(_mm_add_ps(_mm_min_ps(_mm_max_ps(cv, lo), hi), half));
            m = _mm_add_epi32(m, _mm_srli_epi32(m, 7));
            bilinearPut<false>(row[x], a, b, c, d, fx, fy, _mm_packs_epi32(m, m));
        }
        continue;
#endif
        for (int x = xs; x < xe; ++x, iu += du, iv += dv, cr += dc[0][0], cg += dc[1][0], cbl += dc[2][0], cA += dc[3][0]) {
            uint32_t tx = t.flat ? t.flatTexel : sample(tex, iu, iv);
            if ((tx >> 24) == 0) continue;
            auto q = [](float c) { return mul256(static_cast<uint32_t>(std::clamp(c, 0.f, 255.f) + 0.5f)); };
            put(row[x], tint(tx, q(cr), q(cg), q(cbl), q(cA)));
        }
    }
}

void rasteriseTriangle(uint32_t* fb, int pitch, int x0, int x1, int y0, int y1, const Vertex& a, const Vertex& b,
                       const Vertex& c, const RasterTexture& tex) {
    RasterTriangle t;
    if (prepareTriangle(a, b, c, tex, t)) rasteriseTriangle(fb, pitch, x0, x1, y0, y1, t);
}

} // namespace game
