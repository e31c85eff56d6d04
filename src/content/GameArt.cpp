// The game's pictures, painted by code from signed distance shapes. One look for all:
// flat colours with a gentle top-to-bottom gradient, a soft darker outline, a white gloss.
#include "content/GameArt.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "platform/render/SpriteArt.h"

namespace game::content {

namespace {

using namespace game::art;

// ---- the palette ----
const Color kInk = Color::hex(0x2f2430);        // outlines of items and characters
// The alpha of 230 out of 255 leaves the rim slightly see-through, so a little of the button's
// colour tints it. icon() is where this ink is used; the solid kInk serves items and characters.
const Color kIconInk = Color::hex(0x26303c, 230); // outlines of white icons
const Color kGold = Color::hex(0xffc83a), kGoldDark = Color::hex(0xe38b12);
const Color kWood = Color::hex(0xb8743a), kWoodDark = Color::hex(0x7d4621);

// One button colourway as two 0xRRGGBB values. The outline and the lip are not stored here:
// button() darkens both out of bottom, so changing bottom shifts the whole rim as well as the
// lower half of the face.
struct ButtonColors {
    const char* name;
    uint32_t top, bottom;
};
// The loop near the end of gameSpriteRecipes() joins each name here to "Button_" and
// "ButtonRound_", so one row yields two sprites and the seven rows yield fourteen. Renaming a row
// renames both of its sprites.
const ButtonColors kButtons[] = {
    {"Green", 0x8fe35a, 0x45b02a}, {"Blue", 0x6cc8ff, 0x2f86e0},  {"Orange", 0xffc05a, 0xf07d1c},
    {"Red", 0xff8a7a, 0xe0413a},   {"Yellow", 0xffe36a, 0xf2b320}, {"Purple", 0xc79bff, 0x8355de},
    {"Grey", 0xd4d9de, 0x9aa3ad},
};

// Rounded candy button with a darker lip below the face.
SpriteData button(Color top, Color bottom, bool round) {
    // The layers are painted back to front: outline, lip, face, gloss. Swapping them would bury
    // the smaller face under the lip.
    int W = 96, H = 96;
    Pix px(W, H);
    Color outline = darken(bottom, 0.55f);
    Color lip = darken(bottom, 0.28f);
    float r = round ? 44 : 28;
    // The square body spans y 4 to 90 and its face y 14 to 88, so 10 px of lip show below the face
    // but just 2 px above it. That uneven rim is what makes the button look raised. The round one
    // does the same by lifting a smaller circle: body y 5 to 91, face y 13 to 91.
    Sdf body = round ? circle({48, 48}, 43) : box({48, 47}, {44, 43}, r);
    Sdf face = round ? circle({48, 52}, 39) : box({48, 51}, {40, 37}, r - 4);
    // Subtracting from a signed distance grows the shape, so the outline is the body pushed out by
    // 2.5 px. The square body starts 4 px from the left edge, which leaves 1.5 px there for the
    // soft edge.
    px.fill([&](Vec2 p) { return body(p) - 2.5f; }, outline, 1.5f);
    px.fill(body, lip);
    // The gradient runs over the square face's own height: y 14 gives 0, the bottom colour, and y
    // 88 gives 74 / 74 = 1, the top colour. Move the face and these two numbers must move with it.
    px.fill(face, [&](Vec2 p) { return mix(bottom, top, (p.y - 14) / 74.f); });
    px.gloss(face, round ? 62 : 66, 0.28f, 4);
    if (round) return px.done();
    // The square corners end 4 + 28 = 32 px in from the left and right edges, so margins of 34
    // hold the whole curve and leave a plain strip of 96 - 68 = 28 px in the middle. The round
    // button returns earlier without margins, having no straight part to stretch.
    return px.done({0.5f, 0.5f}, 34, 34, 34, 34);
}

// White pictogram with a soft dark rim, drawn over a button.
SpriteData icon(const Sdf& glyph, Color fill = Color::white(), Color fill2 = Color::hex(0xe4ecf3)) {
    // Glyphs are drawn on a 96 px square with y pointing up. The rim grows them by 4 px, so a
    // glyph has to stay a little more than 4 px inside the canvas or its rim is cut off.
    Pix px(96, 96);
    px.fill([&](Vec2 p) { return glyph(p) - 4.f; }, kIconInk, 1.6f);
    // The colours go from fill2 at y 10 to fill at y 86, so with the default arguments an icon is
    // pure white at the top and pale blue-grey at the foot.
    px.fill(glyph, [=](Vec2 p) { return mix(fill2, fill, (p.y - 10) / 76.f); });
    return px.done();
}

// The teeth sit 45 degrees apart, each a capsule from 28 to 36 px out with a radius of 7. The tips
// therefore reach 43 px from the centre, or x = 91, and icon()'s 4 px rim ends at 95, just inside
// the canvas. The hole is cut last so that no tooth can fill it again.
Sdf gearShape() {
    Vec2 c{48, 48};
    Sdf g = circle(c, 28);
    for (int i = 0; i < 8; ++i) {
        float a = i * mathf::Pi / 4;
        Vec2 d{std::cos(a), std::sin(a)};
        g = unite(g, capsule(c + d * 28, c + d * 36, 7));
    }
    return subtract(g, circle(c, 12));
}
// The cone's point at x = 26 lies inside the box, which runs from x 14 to 34. The overlap makes
// the two read as one piece with a single rim around them.
Sdf speakerShape() {
    return unite(box({24, 48}, {10, 13}, 3), polygon({{26, 48}, {50, 74}, {50, 22}}));
}
// Both arcs share the centre (46, 48) and the same 90 degree opening, so they look like one wave
// spreading to the right from the speaker's cone.
Sdf soundWaves() {
    return unite(arc({46, 48}, 16, 4, -45, 45), arc({46, 48}, 30, 4, -45, 45));
}
// s is the reach from the centre along x and along y, and t is the stroke's radius, so the cross
// fills s + t to either side. At (68, 48) with 10 and 4.5 it spans x 53.5 to 82.5, which leaves
// 3.5 px of space after the speaker's edge at x = 50.
Sdf crossShape(Vec2 c, float s, float t) {
    return unite(capsule(c + Vec2{-s, -s}, c + Vec2{s, s}, t), capsule(c + Vec2{-s, s}, c + Vec2{s, -s}, t));
}
// The right head and stem stand 8 px higher than the left ones, and the beam climbs to match. The
// beam's top edge passes just above the stems' round ends, at about y 80.7 over the left stem's
// 80, so the caps don't poke through.
Sdf noteShape() {
    Sdf heads = unite(ellipse({30, 26}, {12, 9}), ellipse({66, 34}, {12, 9}));
    Sdf stems = unite(capsule({40, 28}, {40, 76}, 4), capsule({76, 36}, {76, 84}, 4));
    Sdf beam = polygon({{37, 70}, {79, 80}, {79, 90}, {37, 80}});
    return unite(unite(heads, stems), beam);
}
// The door is cut out after roof and wall are joined. It starts at y 13, one pixel below the
// wall's foot at y 14, so the opening runs right through the bottom and leaves no thin sill.
Sdf homeShape() {
    Sdf roof = rounded(polygon({{14, 50}, {48, 80}, {82, 50}}), 3);
    Sdf body = box({48, 34}, {24, 20}, 3);
    return subtract(unite(roof, body), box({48, 24}, {7, 11}, 2));
}
// Angles are in degrees, counter-clockwise from the right. The arc runs from 20 to 300, leaving an
// 80 degree gap, and the arrow head is centred near (72, 57), close to the arc's 20 degree end at
// about (72, 55). Change the start angle and the head must be moved by hand.
Sdf replayShape() {
    Sdf a = arc({48, 46}, 26, 7, 20, 300);
    Sdf head = rounded(polygon({{60, 60}, {84, 66}, {72, 44}}), 2);
    return unite(a, head);
}
// The legs stand at x 31 and 65, which is 48 minus and plus the shackle's radius of 17, and have
// the same thickness number, 6, so the bend runs into them without a step. They go down to y 46,
// below the body's top edge at 54, which hides their ends. The "Lock" sprite reuses this shape at
// a smaller scale.
Sdf lockShape() {
    Sdf shackle = arc({48, 58}, 17, 6, 0, 180);
    Sdf legs = unite(capsule({31, 58}, {31, 46}, 6), capsule({65, 58}, {65, 46}, 6));
    Sdf body = box({48, 32}, {28, 22}, 7);
    Sdf hole = unite(circle({48, 36}, 6), capsule({48, 34}, {48, 22}, 3));
    return subtract(unite(unite(shackle, legs), body), hole);
}
// The lid spans y 50 to 66 and overlaps the box, whose top is at 54. The two loops of the bow meet
// at x 48, since 36 + 12 and 60 - 12 are equal. The local is called boxS because a variable named
// box would hide the box() helper that the next line calls.
Sdf giftShape() {
    Sdf boxS = box({48, 32}, {30, 22}, 4);
    Sdf lid = box({48, 58}, {34, 8}, 4);
    Sdf bow = unite(ellipse({36, 74}, {12, 8}), ellipse({60, 74}, {12, 8}));
    return unite(unite(boxS, lid), bow);
}
// Stacked parts overlap so that no gap shows: the base reaches y 24, the stem runs from 22 to 38
// and the round of the cup starts at 32. The shape serves both the white icon and, scaled down,
// the golden "Trophy" sprite, so an edit here changes both.
Sdf trophyShape() {
    Sdf cup = unite(box({48, 66}, {22, 14}, 4), circle({48, 54}, 22));
    cup = intersect(cup, [](Vec2 p) { return p.y - 82; });
    Sdf handles = unite(ring({24, 64}, 10, 4), ring({72, 64}, 10, 4));
    Sdf stem = box({48, 30}, {6, 8}, 2);
    Sdf base = box({48, 18}, {20, 6}, 3);
    return unite(unite(cup, handles), unite(stem, base));
}
// The wheels don't touch the basket: their tops are at y 29 and its underside is near 36. In
// icon() the two 4 px rims meet across that gap and tie the parts together.
Sdf cartShape() {
    Sdf basket = rounded(polygon({{22, 66}, {80, 66}, {72, 36}, {30, 36}}), 3);
    Sdf handle = capsule({22, 66}, {12, 78}, 4);
    Sdf wheels = unite(circle({36, 22}, 7), circle({66, 22}, 7));
    return unite(unite(basket, handle), wheels);
}
// The spokes end 28 px from the centre and their round caps reach 32, so the ring of radius 30
// covers the ends.
Sdf spinShape() {
    Sdf outer = ring({48, 48}, 30, 6);
    Sdf spokes = unite(capsule({48, 20}, {48, 76}, 4), capsule({20, 48}, {76, 48}, 4));
    return unite(unite(outer, spokes), circle({48, 48}, 9));
}

// A five-pointed star, gold or grey.
SpriteData star(Color top, Color bottom, int size) {
    // Every measure is a fraction of the canvas, so the star keeps its look at other sizes. With
    // size 64, c is 32, the points reach 27.5 px out, the inner corners 12.8 px, and the outline
    // is 2.9 px wide. The centre sits slightly below the middle, at y 30.7.
    Pix px(size, size);
    float c = size * 0.5f;
    Sdf s = rounded(polygon(starPoints({c, c * 0.96f}, c * 0.86f, c * 0.4f, 5)), size * 0.04f);
    px.shape(s, top, bottom, darken(bottom, 0.55f), size * 0.045f, c * 0.2f, c * 1.8f);
    px.gloss(s, c * 1.1f, 0.3f, size * 0.05f);
    return px.done();
}

// The box's half height and corner radius are the same r, which turns both ends into half circles.
// r is what remains after the outline and one spare pixel: for H 28 and an outline of 2.5 it is 14
// - 2.5 - 1 = 10.5. H must be more than twice outlineW + 1, or nothing is left to paint.
SpriteData pill(int W, int H, Color top, Color bottom, Color outline, float outlineW, bool glossy) {
    Pix px(W, H);
    float r = H * 0.5f - outlineW - 1;
    Sdf s = box({W * 0.5f, H * 0.5f}, {W * 0.5f - outlineW - 1, r}, r);
    px.shape(s, top, bottom, outline, outlineW, outlineW, H - outlineW);
    if (glossy) px.gloss(s, H * 0.62f, 0.32f, 2.5f);
    // Margins of half the height hold a whole round end on each side. A 64 by 28 pill keeps 14 px
    // left and right and has 36 px of straight middle between them, so W has to be larger than H.
    float b = H * 0.5f;
    return px.done({0.5f, 0.5f}, b, b, b, b);
}

// A height that depends on x alone, worked out once per pixel column: the canvas asks at
// column centres, row after row. Any other x is worked out as asked.
template <class F> auto byColumn(int w, F f) {
    // The table pays off because one ridge is asked for at every pixel of a column and by several
    // fills. f must return exactly float, since the returned lambda hands back either a stored
    // float or f's own result and both must have one type. f is copied, but whatever it captures
    // by reference must outlive the returned lambda.
    std::vector<float> at(static_cast<size_t>(w));
    for (int x = 0; x < w; ++x) at[static_cast<size_t>(x)] = f(x + 0.5f);
    return [at = std::move(at), f](float x) {
        int i = static_cast<int>(x);
        // The exact comparison lets only true column centres use the table: 7.5 reads entry 7,
        // while 7.25 is computed. It also covers small negative values, because the cast turns
        // -0.5 into 0, yet -0.5 is not 0.5 and so falls through to f.
        if (i >= 0 && i < static_cast<int>(at.size()) && x == i + 0.5f) return at[static_cast<size_t>(i)];
        return f(x);
    };
}

// Tileable rolling hills: a sum of whole-period sines so the ends meet.
SpriteData hills(int W, int H, Color top, Color bottom, float base, float amp, int p1, int p2, float phase) {
    // p1 and p2 are whole numbers of waves across the width, which is what makes the left and
    // right ends agree; a value such as 2.5 would leave a step at the seam. phase slides the waves
    // sideways without harming that.
    Pix px(W, H);
    auto heightAt = byColumn(W, [=](float x) {
        float t = x / W * 2 * mathf::Pi;
        // The weights 0.6 and 0.4 add up to 1, so the height stays between base - amp and base +
        // amp. For the far hills that is 62 to 130 on a canvas of 160. Keep base + amp below H, or
        // crests could be cut flat.
        return base + amp * (0.6f * std::sin(t * p1 + phase) + 0.4f * std::sin(t * p2 + phase * 2.3f));
    });
    // Dividing by base + amp gives the highest possible crest the full top colour, so lower crests
    // stay a little darker. The rim painted next is a band centred 3 px under the ridge, reaching
    // from 5.5 to 0.5 px below it.
    px.fill([&](Vec2 p) { return p.y - heightAt(p.x); }, [&](Vec2 p) { return mix(bottom, top, p.y / (base + amp)); }, 1.5f);
    // A lighter rim where the light catches the crest.
    px.fill([&](Vec2 p) { return std::abs(p.y - heightAt(p.x) + 3) - 2.5f; }, lighten(top, 0.25f).withAlpha(0.6f), 1.5f);
    return px.done({0.5f, 0.f});
}

// Far peaks with snow caps; the peaks repeat across the edges so the strip tiles.
SpriteData mountainsSprite() {
    // Three layers share one ridge: the body, the shaded flanks and the snow. They all ask
    // heightAt, so a change to the peaks carries through to the flanks and caps.
    const int W = 512, H = 200;
    Pix px(W, H);
    struct Peak {
        // x is the summit's column, h the height of its rounded top in pixels, and slope the drop
        // in pixels for each pixel sideways. Keep h below the canvas height of 200.
        float x, h, slope;
    };
    const Peak peaks[] = {{40, 150, 1.1f}, {150, 188, 1.0f}, {260, 140, 1.2f}, {360, 176, 0.95f}, {460, 130, 1.3f}};
    // For each column the highest of the five peaks wins, starting from 0 so that the ridge can't
    // go below the canvas. Each peak is tried three times, one strip width to the left and to the
    // right as well. At x 0 the peak at 40 gives 111.5, and at x 512 its shifted copy, also 40 px
    // away, gives 111.5 again.
    auto heightAt = byColumn(W, [&](float x) {
        float best = 0;
        for (const Peak& pk : peaks)
            for (float shift : {-static_cast<float>(W), 0.f, static_cast<float>(W)}) {
                // d is the sideways distance to this copy of the summit. The curve below uses d *
                // d / 20 near the top and d - 5 further out. At d = 10 both give 5 and both have a
                // steepness of 1, so the rounded top runs into the straight slope without a kink.
                float d = std::abs(x - pk.x - shift);
                // Rounded tops: a soft blend near the summit.
                float hgt = pk.h - (d < 10 ? d * d / 20 : d - 5) * pk.slope;
                best = std::max(best, hgt);
            }
        return best;
    });
    Color top = Color::hex(0xa9c6e2), bottom = Color::hex(0x8fb0d2);
    // p.y minus the ridge is a vertical gap, which is larger than the real distance to a slanting
    // edge: at a slope of 1 the real one is about 0.71 of it. The factor 0.8 brings the value
    // closer, so the soft edge isn't too hard on the slopes.
    px.fill([&](Vec2 p) { return (p.y - heightAt(p.x)) * 0.8f; }, [&](Vec2 p) { return mix(bottom, top, p.y / H); }, 1.2f);
    // Shaded right flanks give the peaks some volume. Above the ridge the flank is empty
    // whatever the triangle says, so the triangle is only asked below it.
    const float flankFeather = 1.5f;
    // Two pixels off the triangle's box it is empty too.
    for (const Peak& pk : peaks) {
        // The triangle starts 4 px under the summit and has both feet on y 0: one where the slope
        // would reach the ground, the other at 0.3 of the height from the summit's column. For the
        // first peak that is (40, 146), then x of about 176, then x 85.
        std::vector<Vec2> corners{{pk.x, pk.h - 4}, {pk.x + pk.h / pk.slope, 0}, {pk.x + pk.h * 0.3f, 0}};
        // The box starts around the summit and the loop widens it over the other corners. There is
        // no lower bound because the feet stand on y 0, the bottom of the canvas.
        float x0 = corners[0].x - 2, x1 = corners[0].x + 2, y1 = corners[0].y + 2;
        for (Vec2 c : corners) x0 = std::min(x0, c.x - 2), x1 = std::max(x1, c.x + 2), y1 = std::max(y1, c.y + 2);
        Sdf flank = polygon(corners);
        px.fill([&](Vec2 p) {
            // With a feather of 1.5, anything 0.75 px or more outside the ridge gets no paint, so
            // the ridge's own value can be returned without asking the triangle. The later 1e9
            // does the same for points beyond the box. These are speed shortcuts: if the feather
            // grows, the 2 px border must still exceed half of it.
            float ridge = (p.y - heightAt(p.x)) * 0.8f;
            if (0.5f - ridge / flankFeather <= 0) return ridge;
            if (p.x < x0 || p.x > x1 || p.y > y1) return 1e9f;
            // Taking the larger of two distances keeps just the area inside both shapes, so the
            // shade stays on the mountain even where the triangle sticks out past the ridge.
            return std::max(flank(p), ridge);
        }, Color::hex(0x7e9fc4, 110), flankFeather);
    }
    // The snow's depth below the ridge swings between 17 and 27 px, which gives its lower edge a
    // wavy line instead of a copy of the ridge.
    auto capAt = byColumn(W, [](float x) { return 22 + 5 * std::sin(x * 0.15f); });
    px.fill([&](Vec2 p) {
        float h = heightAt(p.x);
        float cap = capAt(p.x);
        // Three limits hold together: below the ridge, no deeper than the cap, and above y 128.
        // The last one keeps snow off the valleys. The peak of height 140 has a cap about 27 px
        // deep, which would reach y 113, so it is cut at 128 and shows 12 px of snow.
        return std::max(p.y - h, std::max(h - cap - p.y, 128 - p.y));
    }, Color::hex(0xf4faff), 1.2f);
    return px.done({0.5f, 0.f});
}

SpriteData treeSprite() {
    // The trunk runs from y 0 to 80 and the crown begins near 60, so painting the crown second
    // hides the trunk's upper end. The circles are joined before shading, which gives the crown
    // one outline rather than four. The pivot is at the bottom centre, where the trunk meets the
    // ground.
    Pix px(128, 192);
    Color leafTop = Color::hex(0x8fdc5a), leafBottom = Color::hex(0x3f9a3a);
    px.shape(box({64, 40}, {9, 40}, 6), Color::hex(0xa8693a), Color::hex(0x7a4424), kInk.withAlpha(0.7f), 3, 0, 80);
    Sdf crown = unite(unite(circle({64, 128}, 44), circle({34, 100}, 30)), unite(circle({94, 100}, 30), circle({64, 92}, 32)));
    px.shape(crown, leafTop, leafBottom, darken(leafBottom, 0.5f), 3, 62, 172);
    px.fill(unite(circle({50, 140}, 14), circle({80, 120}, 9)), Color::white().withAlpha(0.18f), 2);
    return px.done({0.5f, 0.f});
}

SpriteData cloudSprite() {
    // The wide box gives the cloud its level underside at y 18, and the left puff touches the same
    // line. There is no outline, just a wide 2.5 px soft edge. The colour reaches pure white at y
    // 90, so the top of the highest puff has no blue in it.
    Pix px(256, 128);
    Sdf c = unite(unite(circle({80, 56}, 38), circle({130, 72}, 48)), unite(circle({180, 56}, 36), box({128, 40}, {92, 22}, 22)));
    px.fill(c, [](Vec2 p) { return mix(Color::hex(0xd6ecfa), Color::white(), (p.y - 20) / 70.f); }, 2.5f);
    return px.done();
}

SpriteData groundSprite() {
    // From back to front come dirt, clods, grass and a light line along the top. The order
    // matters: the grass has to cover the dirt's upper edge.
    const int W = 256, H = 128;
    Pix px(W, H);
    // 4 and 11 are whole numbers of waves across the width, so the ends of the strip meet. The two
    // waves add up to at most 5 px, which keeps the surface between y 91 and 101.
    auto edge = byColumn(W, [&](float x) {
        float t = x / W * 2 * mathf::Pi;
        return 96 + 3 * std::sin(t * 4) + 2 * std::sin(t * 11 + 1);
    });
    // Dirt, then the grass cap with a scalloped lip.
    px.fill([&](Vec2 p) { return p.y - edge(p.x) + 18; }, [](Vec2 p) { return mix(Color::hex(0x9a6236), Color::hex(0xc08a52), p.y / 90.f); }, 1.f);
    for (int i = 0; i < 14; ++i) {
        // The multiples wrapped by fmod scatter the clods unevenly but identically on every run.
        // For i = 5, x is 268.5 - 256 = 12.5 and y is 14 + 46.5 = 60.5. Their centres stay under y
        // 64, so even the thickest clod ends below the dirt's lowest top edge at 73.
        float x = std::fmod(i * 53.7f, static_cast<float>(W)), y = 14 + std::fmod(i * 29.3f, 50.f);
        px.fill(ellipse({x, y}, {5 + (i % 3) * 2.f, 3 + (i % 2) * 1.5f}), Color::hex(0x7e4d2a, 200), 1.5f);
    }
    // The grass runs from the surface down to 26 px below it, less a scallop of 0 to 4 px. The
    // dirt ends 18 px below the surface, so the two overlap by at least 4 px and no gap opens
    // between them. Sixteen whole scallops fit the width, each 16 px wide, which keeps the seam
    // hidden.
    px.fill([&](Vec2 p) {
        float scallop = 4 * std::abs(std::sin(p.x / W * mathf::Pi * 16));
        return std::max(p.y - edge(p.x), edge(p.x) - 26 + scallop - p.y);
    }, [&](Vec2 p) { return mix(Color::hex(0x57b03a), Color::hex(0x94e05a), (p.y - 70) / 28.f); }, 1.f);
    // The absolute value turns the ridge line into a band: centred 3 px below the surface and
    // reaching 2 px to either side of that.
    px.fill([&](Vec2 p) { return std::abs(p.y - edge(p.x) + 3) - 2; }, Color::hex(0xc2f27e, 200), 1.5f);
    return px.done({0.5f, 0.f});
}

// Cuts a picture down to its painted pixels, keeping the pivot on the same pixel, so a piece
// of gear is no bigger than what it shows.
SpriteData trimmed(SpriteData d) {
    // The bounds start inside out, so the first painted pixel sets all four. If none is found, x1
    // remains -1 and the picture is returned as it came, pivot included, which avoids a size of
    // zero or less.
    int x0 = d.width, y0 = d.height, x1 = -1, y1 = -1;
    for (int y = 0; y < d.height; ++y)
        for (int x = 0; x < d.width; ++x)
            if ((d.pixels[static_cast<size_t>(y) * d.width + x] >> 24) > 4) {
                x0 = std::min(x0, x), x1 = std::max(x1, x);
                y0 = std::min(y0, y), y1 = std::max(y1, y);
            }
    if (x1 < 0) return d;
    // One extra pixel is kept on each side where the canvas allows, because pixels with an alpha
    // of 4 or less were not counted and the faint end of a soft edge would otherwise be cut.
    x0 = std::max(0, x0 - 1), y0 = std::max(0, y0 - 1);
    x1 = std::min(d.width - 1, x1 + 1), y1 = std::min(d.height - 1, y1 + 1);
    // A fresh sprite receives name, size, pivot and pixels and nothing else. Sprites that pass
    // stretch margins to done() are not sent through here, so carry the margins over if that
    // changes.
    SpriteData t;
    t.name = d.name;
    t.width = x1 - x0 + 1;
    t.height = y1 - y0 + 1;
    // Rows run from the top; the pivot is measured from the bottom.
    float px = d.pivot.x * d.width - x0, py = d.pivot.y * d.height - (d.height - 1 - y1);
    // The pivot is turned into pixels, shifted by what was cut from the left and the bottom, and
    // divided by the new size. On a 96 px square cut to columns 8 to 87 and rows 10 to 50, (48,
    // 48) becomes (40, 3), stored as 0.5 and 3 / 41. Gear painted wholly above the head's centre,
    // like the crown, gets a negative y, which must not be clamped.
    t.pivot = {px / t.width, py / t.height};
    t.pixels.resize(static_cast<size_t>(t.width) * t.height);
    // The row and column offsets are added on the reading side, so the copy keeps the top-down row
    // order of the source.
    for (int y = 0; y < t.height; ++y)
        for (int x = 0; x < t.width; ++x)
            t.pixels[static_cast<size_t>(y) * t.width + x] = d.pixels[static_cast<size_t>(y + y0) * d.width + x + x0];
    return t;
}

} // namespace

// Builds a list of names paired with functions that paint them; no pixel is painted while the list
// is made. The functions can run after this one has returned, so they must copy the colours and
// helpers they need. That is why those using locals capture by value.
std::vector<SpriteRecipe> gameSpriteRecipes() {
    std::vector<SpriteRecipe> v;
    // Captures the list by reference, which is fine because add is called only while this function
    // runs and is not stored in a recipe.
    auto add = [&](std::string n, std::function<SpriteData()> f) { v.push_back({std::move(n), std::move(f)}); };

    // ---- markers and shadows ----
    add("Dot", [] {
        // The dark disc is 2.5 px larger in radius than the white one over it, so a thin
        // see-through rim keeps the dot visible on pale ground.
        Pix p(24, 24);
        p.fill(circle({12, 12}, 11), Color::hex(0x26303c, 160));
        p.fill(circle({12, 12}, 8.5f), Color::white());
        return p.done();
    });
    add("Pointer", [] {
        Pix p(64, 64);
        // The dark ring is thicker than the white ring on the same radius, so it shows as an edge
        // both inside and outside.
        p.fill(ring({32, 32}, 24, 6), Color::hex(0x26303c, 150));
        p.fill(ring({32, 32}, 24, 3.5f), Color::white());
        p.fill(circle({32, 32}, 6), Color::white());
        return p.done();
    });
    add("Shadow", [] {
        Pix p(96, 32);
        p.fill(ellipse({48, 16}, {46, 14}), [](Vec2 q) {
            // k falls from 1 at the centre to 0 on the ellipse's edge. Capping the length at 1
            // matters for soft edge pixels just outside, where k would go negative and the square
            // root would fail. Halfway out, the alpha is 0.4 * 0.71, about 0.28, so the shadow
            // stays full and fades late.
            float k = 1 - std::min(1.f, Vec2{(q.x - 48) / 46, (q.y - 16) / 14}.length());
            return Color::black().withAlpha(0.4f * std::sqrt(k));
        });
        return p.done();
    });

    // ---- stick figures and weapons ----
    auto limb = [](Color top, Color bottom, Color outline) {
        // Returns a painter with its own copies of the three colours, so the dark and the white
        // limbs share one shape and line up pixel for pixel. head below works the same way.
        return [=] {
            Pix p(20, 72);
            Sdf s = capsule({10, 10}, {10, 62}, 7);
            p.shape(s, top, bottom, outline, 2, 0, 72);
            p.fill(capsule({8, 14}, {8, 58}, 1.5f), Color::white().withAlpha(0.22f), 1.5f);
            // The pivot is the centre of the limb's upper round end, at y 62 of 72, so turning the
            // sprite leaves that end in place. The other end's centre is 52 px below it. Code that
            // joins limbs depends on these numbers, so change capsule and pivot together.
            return p.done({0.5f, 62.f / 72.f});
        };
    };
    auto head = [](Color top, Color bottom, Color outline) {
        return [=] {
            Pix p(64, 64);
            Sdf s = circle({32, 32}, 28);
            p.shape(s, top, bottom, outline, 3, 4, 60);
            p.fill(ellipse({24, 42}, {9, 6}), Color::white().withAlpha(0.22f), 2);
            return p.done();
        };
    };
    add("Limb", limb(Color::hex(0x4a4556), Color::hex(0x2b2733), Color::hex(0x141118)));
    add("Head", head(Color::hex(0x4a4556), Color::hex(0x2b2733), Color::hex(0x141118)));
    add("Limb_White", limb(Color::white(), Color::hex(0xd8dde3), Color::hex(0x5a6270)));
    add("Head_White", head(Color::white(), Color::hex(0xd8dde3), Color::hex(0x5a6270)));
    add("Bow", [] {
        Pix p(56, 136);
        Sdf limbArc = [](Vec2 q) {
            // A flattened arc: the bow bulges to the left of its string line at x = 44.
            Vec2 c{120, 68};
            // This is a band 5 px to either side of a circle of radius 102 around (120, 68). Its
            // leftmost middle point is x = 120 - 102 = 18, where the grip sits. The next line cuts
            // it to 62 px above and below the middle, leaving a shallow curve from the large
            // circle.
            float d = std::abs(Vec2::distance(q, c) - 102) - 5;
            return std::max(d, std::abs(q.y - 68) - 62);
        };
        p.shape(limbArc, Color::hex(0xd99a52), Color::hex(0x9a5a2a), kInk, 2.5f, 0, 136);
        p.shape(box({19, 68}, {6, 14}, 3), Color::hex(0x8a3b2e), Color::hex(0x5e241c), kInk, 2, 54, 82);
        p.fill(circle({44, 8}, 4), kGold);
        p.fill(circle({44, 128}, 4), kGold);
        // The pivot lies on the grip, at x 19 and half the height, so the bow turns around the
        // place where it is held.
        return p.done({19.f / 56.f, 0.5f});
    });
    add("Arrow", [] {
        Pix p(128, 24);
        // The shaft's round end reaches x 110.5, past the notch in the back of the head at 109, so
        // there is no hole between the two. The head is painted later and covers the rest of the
        // shaft's end.
        p.shape(capsule({18, 12}, {108, 12}, 2.5f), Color::hex(0xe0b07a), Color::hex(0xa8703e), kInk, 1.5f, 8, 16);
        p.shape(rounded(polygon({{104, 4}, {126, 12}, {104, 20}, {109, 12}}), 0.5f), Color::hex(0xe8eef4),
                Color::hex(0x9aa8b5), kInk, 1.5f, 4, 20);
        // The two feathers mirror each other around the shaft at y 12: 22 pairs with 2, and 13
        // with 11. Move one and the other has to follow.
        Sdf fl = unite(polygon({{4, 22}, {26, 13}, {34, 13}, {16, 22}}), polygon({{4, 2}, {26, 11}, {34, 11}, {16, 2}}));
        p.shape(fl, Color::hex(0xff6b5a), Color::hex(0xd6352e), kInk, 1.5f, 2, 22);
        return p.done({0.5f, 0.5f});
    });

    // ---- gear the roster's figures wear ----
    // Head gear is painted on a 96 px square around the head (a circle of radius 30 at the
    // centre) and faces right; plain white and grey parts take the template's tint. Each is
    // trimmed to what it paints, its pivot kept on the same spot (the head's centre).
    const Color kSteel = Color::hex(0xd6dee8), kSteelDark = Color::hex(0x7a8696);
    const Color kBronze = Color::hex(0xf0b85a), kBronzeDark = Color::hex(0xa8661e);
    const Color kPale = Color::hex(0xf4f6f8), kPaleDark = Color::hex(0xaab2bc);
    // above(y) is negative for points higher than y, so intersecting with it keeps the upper part
    // of a shape; below() keeps the lower part. above(52) on a circle of radius 34 around (48, 48)
    // leaves a dome from y 52 to 82, and most helmets here start that way.
    auto above = [](float y) { return [y](Vec2 q) { return y - q.y; }; };
    auto below = [](float y) { return [y](Vec2 q) { return q.y - y; }; };
    add("Gear_Hood", [=] {
        Pix p(96, 96);
        // The hood is a circle plus a tip hanging down at the back, with the face opening cut
        // afterwards. The opening is centred at x 66, right of the head's middle, because the
        // figure looks right.
        Sdf hood = subtract(unite(circle({46, 50}, 36), polygon({{14, 52}, {4, 10}, {40, 18}})), ellipse({66, 42}, {22, 27}));
        p.shape(hood, kPale, kPaleDark, kInk, 2.5f, 10, 86);
        p.gloss(hood, 70, 0.22f, 4);
        return trimmed(p.done());
    });
    add("Gear_Feather", [=] {
        Pix p(32, 96);
        Sdf f = unite(ellipse({16, 54}, {9, 38}), capsule({16, 4}, {16, 30}, 1.5f));
        p.shape(f, Color::hex(0xfff4d6), Color::hex(0xe8c27a), kInk, 1.5f, 10, 92);
        p.fill(capsule({16, 20}, {16, 88}, 1), Color::hex(0xb8864a));
        // The pivot at 0.05 * 96 = 4.8 px is at the foot of the quill, which starts at y 4, so the
        // feather can be planted and tilted from there.
        return trimmed(p.done({0.5f, 0.05f}));
    });
    add("Gear_Goggles", [=] {
        Pix p(96, 96);
        Sdf cap = intersect(circle({48, 48}, 34), above(52));
        p.shape(cap, Color::hex(0xb07a4a), Color::hex(0x7a4a26), kInk, 2.5f, 52, 84);
        p.shape(box({48, 56}, {34, 5}, 3), Color::hex(0x5a3a22), Color::hex(0x3a2414), kInk, 1.5f, 50, 62);
        // Both lenses lie right of the head's centre, as the face is seen from the side. Their
        // centres are 18 px apart and each radius is 9, so the rims just touch.
        for (float x : {58.f, 76.f}) {
            p.shape(circle({x, 60}, 9), kBronze, kBronzeDark, kInk, 2, 50, 70);
            p.fill(circle({x, 60}, 6), Color::hex(0x8fe0ff));
            p.fill(circle({x - 2, 62}, 2), Color::white().withAlpha(0.8f));
        }
        return trimmed(p.done());
    });
    add("Gear_Wing", [=] {
        // Three feathers fanning up and back from the root at the right.
        Pix p(128, 96);
        // The three feathers start from the same point, (112, 38), and the pivot is set to it, so
        // the wing swings at its root. Their radii go from 12 down to 9, making the lowest feather
        // the slimmest.
        Sdf w = unite(unite(capsule({112, 38}, {22, 84}, 12), capsule({112, 38}, {12, 60}, 11)), capsule({112, 38}, {24, 34}, 9));
        p.shape(w, kPale, kPaleDark, kInk, 2.5f, 20, 92);
        p.fill(unite(capsule({104, 44}, {34, 76}, 1.2f), capsule({104, 38}, {26, 54}, 1.2f)), Color::hex(0x8a949e, 150), 1.2f);
        return trimmed(p.done({112.f / 128, 38.f / 96}));
    });
    add("Gear_Kabuto", [=] {
        Pix p(96, 96);
        Sdf dome = intersect(circle({48, 50}, 34), above(50));
        Sdf guard = rounded(polygon({{10, 52}, {6, 30}, {30, 40}, {66, 42}, {88, 50}}), 2);
        p.shape(guard, Color::hex(0x4a4a5a), Color::hex(0x24242e), kInk, 2, 28, 54);
        p.shape(dome, Color::hex(0xd84a3a), Color::hex(0x8a1e1a), kInk, 2.5f, 50, 84);
        p.fill(box({48, 54}, {34, 3}, 1), Color::hex(0xffd65a));
        // Cutting a circle whose centre is 8 px higher out of one of nearly the same size leaves a
        // crescent, 9 px thick at the bottom and thinning upwards to both sides.
        Sdf crest = subtract(circle({54, 92}, 16), circle({54, 100}, 15));
        p.shape(unite(crest, box({54, 82}, {3, 6}, 1)), Color::hex(0xffe27a), kGoldDark, kInk, 1.5f, 76, 96);
        p.gloss(dome, 74, 0.25f, 4);
        return trimmed(p.done());
    });
    add("Gear_Topknot", [=] {
        Pix p(96, 96);
        p.shape(unite(circle({38, 86}, 9), intersect(circle({48, 48}, 32), above(62))), Color::hex(0x3a3036),
                Color::hex(0x1a1418), kInk, 2, 60, 94);
        p.shape(box({48, 60}, {33, 4}, 2), Color::white(), Color::hex(0xd0d6de), kInk, 1.5f, 56, 64);
        p.shape(unite(capsule({16, 60}, {4, 46}, 3), capsule({16, 60}, {8, 40}, 3)), Color::white(), Color::hex(0xd0d6de),
                kInk, 1.5f, 40, 62);
        return trimmed(p.done());
    });
    add("Gear_HornHelm", [=] {
        Pix p(96, 96);
        Sdf helm = intersect(circle({48, 48}, 34), above(50));
        // The horns are painted before the helmet, so its dome covers their roots and they seem to
        // grow out from behind it. The bronze band comes later to hide the dome's straight cut at
        // y 50.
        Sdf horns = unite(rounded(polygon({{22, 64}, {4, 92}, {10, 66}}), 2), rounded(polygon({{72, 66}, {92, 92}, {84, 62}}), 2));
        p.shape(horns, Color::hex(0xfff4e0), Color::hex(0xc8b08a), kInk, 2, 60, 92);
        p.shape(helm, kSteel, kSteelDark, kInk, 2.5f, 50, 84);
        p.shape(box({48, 52}, {35, 4}, 2), kBronze, kBronzeDark, kInk, 1.5f, 48, 56);
        p.fill(box({48, 68}, {3, 15}, 1), kSteelDark);
        p.gloss(helm, 72, 0.3f, 4);
        return trimmed(p.done());
    });
    add("Gear_ElfHat", [=] {
        Pix p(96, 96);
        Sdf hat = rounded(polygon({{14, 58}, {82, 62}, {56, 78}, {4, 90}, {30, 74}}), 2);
        p.shape(hat, kPale, kPaleDark, kInk, 2.5f, 56, 90);
        p.shape(box({48, 60}, {35, 4}, 2), Color::hex(0xffe27a), kGoldDark, kInk, 1.5f, 56, 64);
        return trimmed(p.done());
    });
    add("Gear_Ear", [=] {
        Pix p(48, 48);
        Sdf ear = rounded(polygon({{10, 14}, {44, 40}, {24, 10}}), 2);
        p.shape(ear, kPale, kPaleDark, kInk, 2, 8, 40);
        return trimmed(p.done());
    });
    add("Gear_SpartaHelm", [=] {
        Pix p(96, 96);
        Sdf plume = unite(ellipse({40, 86}, {30, 9}), ellipse({20, 76}, {10, 14}));
        p.shape(plume, Color::hex(0xff5a4a), Color::hex(0xb81e1e), kInk, 2, 64, 96);
        // The steps depend on their order: cut the dome at y 40, add the cheek piece at the back,
        // then take out the face opening on the right. Cutting the opening first would let a later
        // part fill it in.
        Sdf helm = subtract(unite(intersect(circle({48, 48}, 34), above(40)), box({28, 34}, {16, 18}, 6)), box({76, 40}, {14, 10}, 4));
        p.shape(helm, kBronze, kBronzeDark, kInk, 2.5f, 16, 84);
        p.fill(box({72, 52}, {14, 2}, 1), Color::hex(0x6a3a10));
        p.gloss(helm, 70, 0.3f, 4);
        return trimmed(p.done());
    });
    add("Gear_DemonHorns", [=] {
        Pix p(96, 96);
        Sdf horns = unite(rounded(polygon({{30, 70}, {18, 94}, {40, 76}}), 3), rounded(polygon({{58, 74}, {78, 96}, {70, 70}}), 3));
        p.shape(horns, Color::hex(0xfff0d0), Color::hex(0xd8b07a), kInk, 2, 66, 96);
        return trimmed(p.done());
    });
    add("Gear_Tail", [=] {
        Pix p(96, 64);
        // The curve sweeps from straight below (20, 64) round to 350 degrees, ending near (59,
        // 57). The pointed tip is placed over that end, so the radius, the end angle and the tip's
        // corners belong together.
        Sdf t = unite(arc({20, 64}, 40, 3, 270, 350), rounded(polygon({{58, 50}, {76, 62}, {70, 42}}), 2));
        p.shape(t, Color::hex(0xe0413a), Color::hex(0x9a1c1c), kInk, 1.5f, 20, 64);
        return trimmed(p.done({0.15f, 0.9f}));
    });
    add("Gear_GladHelm", [=] {
        Pix p(96, 96);
        Sdf helm = rounded(box({48, 52}, {30, 32}, 14), 1);
        p.shape(intersect(ellipse({40, 88}, {26, 8}), above(84)), Color::hex(0xffd65a), kGoldDark, kInk, 1.5f, 84, 96);
        p.shape(helm, kSteel, kSteelDark, kInk, 2.5f, 20, 84);
        // A dark opening is painted first, and the three level and two upright bars then lie over
        // it, each starting from the opening's own centre line so that the grid stays inside.
        p.fill(box({66, 50}, {12, 16}, 4), Color::hex(0x1a1a22));
        for (float y : {40.f, 48.f, 56.f}) p.fill(box({66, y}, {12, 1.2f}, 0.5f), kSteel);
        for (float x : {60.f, 70.f}) p.fill(box({x, 50}, {1.2f, 16}, 0.5f), kSteel);
        p.shape(box({48, 84}, {6, 10}, 3), kBronze, kBronzeDark, kInk, 1.5f, 76, 94);
        p.gloss(helm, 70, 0.25f, 4);
        return trimmed(p.done());
    });
    add("Gear_Cap", [=] {
        Pix p(96, 96);
        Sdf crown = intersect(circle({48, 50}, 33), above(56));
        // The brim points left, from x 24 down to 2, while heads face right, so the cap is worn
        // backwards.
        Sdf brim = rounded(polygon({{22, 60}, {2, 54}, {4, 48}, {24, 54}}), 2);
        p.shape(brim, kPale, kPaleDark, kInk, 2, 46, 62);
        p.shape(crown, kPale, kPaleDark, kInk, 2.5f, 56, 84);
        p.fill(circle({48, 84}, 3), kPaleDark);
        return trimmed(p.done());
    });
    add("Gear_Shades", [=] {
        Pix p(96, 96);
        Sdf g = unite(unite(box({60, 50}, {9, 6}, 3), box({80, 50}, {7, 6}, 3)), box({50, 54}, {22, 1.5f}, 1));
        p.shape(g, Color::hex(0x3a3a4a), Color::hex(0x101018), Color::hex(0x000000), 1.2f, 44, 56);
        p.fill(capsule({56, 52}, {62, 52}, 1), Color::white().withAlpha(0.6f));
        return trimmed(p.done());
    });
    add("Gear_ScoutCap", [=] {
        Pix p(96, 96);
        Sdf hat = rounded(polygon({{10, 58}, {88, 62}, {70, 76}, {40, 86}, {20, 74}}), 3);
        p.shape(hat, kPale, kPaleDark, kInk, 2.5f, 56, 86);
        p.fill(box({50, 62}, {38, 2}, 1), kPaleDark);
        return trimmed(p.done());
    });
    add("Gear_Headband", [=] {
        Pix p(96, 96);
        p.shape(box({48, 60}, {33, 5}, 2), kPale, kPaleDark, kInk, 1.5f, 54, 66);
        p.shape(unite(capsule({16, 60}, {2, 40}, 4), capsule({16, 60}, {10, 34}, 3.5f)), kPale, kPaleDark, kInk, 1.5f, 30, 64);
        return trimmed(p.done());
    });
    add("Gear_Bandana", [=] {
        Pix p(96, 96);
        Sdf top = intersect(circle({48, 48}, 33), above(56));
        p.shape(unite(top, unite(circle({14, 56}, 6), capsule({14, 56}, {4, 40}, 4))), kPale, kPaleDark, kInk, 2.5f, 36, 84);
        // The dots are 10 px apart and every second one is 6 px higher: i = 0 is at (30, 68) and i
        // = 1 at (40, 74).
        for (int i = 0; i < 5; ++i) p.fill(circle({30.f + i * 10, 68.f + (i % 2) * 6}, 2.5f), Color::white().withAlpha(0.7f));
        return trimmed(p.done());
    });
    add("Gear_Flame", [=] {
        Pix p(96, 112);
        Sdf f = unite(unite(ellipse({48, 62}, {30, 18}), rounded(polygon({{24, 64}, {14, 104}, {38, 76}}), 3)),
                      unite(rounded(polygon({{40, 70}, {50, 110}, {62, 72}}), 3), rounded(polygon({{58, 66}, {80, 98}, {74, 60}}), 3)));
        p.shape(f, Color::hex(0xffe45a), Color::hex(0xff5a1a), Color::hex(0x8a1e0a), 2, 50, 108);
        p.fill(unite(ellipse({48, 64}, {16, 8}), rounded(polygon({{44, 66}, {50, 90}, {56, 66}}), 2)), Color::hex(0xfff6c0, 200), 2);
        // The canvas is 16 px taller than the usual 96 to make room for the flames. 0.43 * 112 is
        // about 48, so the pivot is still the head's centre. Gear_Nemes does the same.
        return trimmed(p.done({0.5f, 0.43f}));
    });
    add("Gear_IceCrown", [=] {
        Pix p(96, 96);
        Sdf c = box({48, 60}, {32, 5}, 2);
        for (int i = 0; i < 5; ++i) {
            // The spikes stand at x 22, 35, 48, 61 and 74 with heights 14, 20, 30, 20 and 14,
            // symmetric around the head's middle. The tallest tip is at y 62 + 30 = 92, which
            // leaves 4 px of canvas above it.
            float x = 22 + i * 13.f, h = (i == 2 ? 30.f : i % 2 ? 20.f : 14.f);
            c = unite(c, rounded(polygon({{x - 6, 62}, {x, 62 + h}, {x + 6, 62}}), 1));
        }
        p.shape(c, Color::hex(0xf0feff), Color::hex(0x7ad0f0), Color::hex(0x2a7aa8), 2, 56, 92);
        p.fill(capsule({44, 66}, {48, 84}, 1.2f), Color::white().withAlpha(0.8f));
        return trimmed(p.done());
    });
    add("Gear_Helmet", [=] {
        Pix p(96, 96);
        Sdf helm = unite(intersect(circle({48, 46}, 34), above(52)), box({48, 52}, {42, 4}, 3));
        p.shape(helm, kSteel, kSteelDark, kInk, 2.5f, 48, 82);
        for (float x : {26.f, 48.f, 70.f}) p.fill(circle({x, 58}, 2), kSteelDark);
        p.gloss(helm, 70, 0.3f, 4);
        return trimmed(p.done());
    });
    add("Gear_TowerShield", [=] {
        Pix p(80, 128);
        Sdf sh = rounded(box({40, 64}, {34, 58}, 10), 1);
        p.shape(sh, Color::hex(0x8a5a32), Color::hex(0x5e3a1e), kInk, 3, 6, 122);
        // Cutting a box 7 px smaller on each side out of the shield leaves a steel rim 7 px wide.
        // The rivets further down are painted last so that they sit on top of it.
        p.fill(subtract(sh, rounded(box({40, 64}, {27, 51}, 6), 1)), kSteel);
        p.fill(box({40, 64}, {4, 50}, 1), kSteelDark);
        p.fill(box({40, 64}, {26, 4}, 1), kSteelDark);
        p.shape(circle({40, 64}, 10), kSteel, kSteelDark, kInk, 2, 54, 74);
        for (float x : {14.f, 66.f})
            for (float y : {14.f, 114.f}) p.fill(circle({x, y}, 2.5f), kSteelDark);
        return trimmed(p.done());
    });
    add("Gear_Sword", [=] {
        Pix p(32, 128);
        p.shape(rounded(polygon({{11, 40}, {16, 126}, {21, 40}}), 1), Color::white(), Color::hex(0xa8b4c0), kInk, 1.5f, 40, 126);
        p.fill(capsule({16, 44}, {16, 116}, 0.8f), Color::hex(0x8a96a4));
        p.shape(box({16, 38}, {14, 3}, 2), kBronze, kBronzeDark, kInk, 1.5f, 34, 42);
        p.shape(box({16, 24}, {3, 12}, 2), Color::hex(0x6a3a1e), Color::hex(0x3a1e0e), kInk, 1.5f, 12, 36);
        p.fill(circle({16, 10}, 4), kBronze);
        // 0.19 * 128 is about 24, the middle of the grip, so the sword turns in the hand rather
        // than around the middle of the blade.
        return trimmed(p.done({0.5f, 0.19f}));
    });
    add("Gear_Cape", [=] {
        Pix p(64, 128);
        Sdf c = rounded(polygon({{22, 124}, {44, 124}, {60, 8}, {30, 2}, {4, 10}}), 4);
        p.shape(c, kPale, kPaleDark, kInk, 2.5f, 4, 124);
        for (float x : {22.f, 38.f}) p.fill(capsule({x + 4, 110}, {x, 14}, 1.2f), Color::hex(0x000000, 40), 2);
        // The pivot is near y 122, just under the cape's top edge at 124, so the cloth hangs from
        // the shoulders when it is turned.
        return trimmed(p.done({0.5f, 0.95f}));
    });
    add("Gear_Quiver", [=] {
        Pix p(40, 112);
        // The arrows come first and the tube afterwards. The tube's top is at y 82, so it hides
        // the shafts' lower ends, which start at 70.
        for (int i = 0; i < 3; ++i) {
            float x = 12 + i * 8.f;
            p.fill(capsule({x, 70}, {x, 100}, 1.2f), Color::hex(0xc89a62));
            p.shape(rounded(polygon({{x - 5, 96}, {x, 110}, {x + 5, 96}}), 1), Color::hex(0xff8a7a), Color::hex(0xd03a34),
                    kInk, 1, 96, 110);
        }
        Sdf q = box({20, 44}, {14, 38}, 6);
        p.shape(q, Color::hex(0xb8743a), Color::hex(0x7d4621), kInk, 2, 6, 82);
        p.fill(box({20, 70}, {14, 3}, 1), kGold);
        return trimmed(p.done());
    });
    add("Gear_Pauldron", [=] {
        Pix p(64, 48);
        Sdf sh = intersect(ellipse({32, 20}, {28, 22}), above(8));
        p.shape(sh, kPale, kPaleDark, kInk, 2.5f, 8, 42);
        p.fill(arc({32, 20}, 16, 1.5f, 20, 160), Color::hex(0x000000, 50));
        p.gloss(sh, 32, 0.3f, 3);
        return trimmed(p.done({0.5f, 0.7f}));
    });
    add("Gear_Chest", [=] {
        Pix p(48, 80);
        Sdf c = rounded(box({24, 44}, {18, 30}, 8), 1);
        p.shape(c, kPale, kPaleDark, kInk, 2.5f, 12, 76);
        p.fill(box({24, 44}, {1.5f, 26}, 1), Color::hex(0x000000, 50));
        p.gloss(c, 58, 0.25f, 3);
        return trimmed(p.done());
    });
    add("Gear_Skirt", [=] {
        Pix p(64, 48);
        Sdf sk = rounded(polygon({{12, 44}, {52, 44}, {60, 6}, {4, 6}}), 2);
        p.shape(sk, kPale, kPaleDark, kInk, 2.5f, 6, 44);
        for (float x : {20.f, 32.f, 44.f}) p.fill(box({x, 20}, {0.8f, 14}, 0.5f), Color::hex(0x000000, 60));
        p.shape(box({32, 42}, {22, 4}, 2), kGold, kGoldDark, kInk, 1.2f, 38, 46);
        // The pivot is at about y 41, inside the belt's span of 38 to 46, so the skirt is fastened
        // at the waist. The belt is painted last and covers the cloth's upper edge.
        return trimmed(p.done({0.5f, 0.85f}));
    });
    add("Gear_Crown", [=] {
        Pix p(96, 96);
        Sdf c = unite(box({48, 66}, {26, 6}, 2), polygon({{22, 70}, {26, 92}, {36, 74}, {48, 96}, {60, 74}, {70, 92}, {74, 70}}));
        p.shape(rounded(c, 1), Color::hex(0xfff07a), kGoldDark, Color::hex(0x6a3c08), 2, 60, 96);
        for (float x : {34.f, 48.f, 62.f}) p.fill(circle({x, 66}, 3), Color::hex(0xe0304a));
        return trimmed(p.done());
    });
    add("Gear_Skull", [=] {
        Pix p(96, 96);
        Sdf sk = unite(circle({50, 52}, 31), box({60, 22}, {16, 10}, 5));
        p.shape(sk, Color::hex(0xfaf6ea), Color::hex(0xc8c0a8), kInk, 2.5f, 12, 84);
        p.fill(unite(ellipse({60, 50}, {7, 8}), ellipse({80, 48}, {5, 7})), Color::hex(0x1a1014));
        p.fill(circle({60, 50}, 2.5f), Color::hex(0xff4a3a));
        p.fill(rounded(polygon({{70, 36}, {74, 30}, {78, 36}}), 1), Color::hex(0x1a1014));
        for (float x : {52.f, 60.f, 68.f}) p.fill(box({x, 20}, {1.2f, 6}, 0.5f), Color::hex(0x5a5040));
        return trimmed(p.done());
    });
    add("Gear_Jackal", [=] {
        Pix p(96, 96);
        Sdf ears = unite(rounded(polygon({{24, 62}, {22, 96}, {40, 70}}), 2), rounded(polygon({{40, 66}, {46, 96}, {56, 68}}), 2));
        Sdf head = unite(circle({44, 50}, 28), rounded(polygon({{56, 62}, {94, 42}, {92, 34}, {56, 30}}), 4));
        // Ears and head are joined before shading, so a single outline runs around them. Painted
        // as separate shapes, they would show a line where they meet.
        Sdf all = unite(ears, head);
        p.shape(all, Color::hex(0x3a3448), Color::hex(0x14101c), Color::hex(0x05040a), 2.5f, 20, 96);
        p.fill(rounded(polygon({{28, 88}, {28, 70}, {36, 72}}), 1), Color::hex(0xffc83a));
        p.fill(ellipse({62, 50}, {6, 3}), Color::hex(0xffd65a));
        p.fill(circle({63, 50}, 1.8f), Color::hex(0x1a0e00));
        p.fill(capsule({60, 45}, {76, 40}, 1.2f), Color::hex(0xffc83a));
        return trimmed(p.done());
    });
    add("Gear_Nemes", [=] {
        Pix p(96, 112);
        Sdf n = rounded(polygon({{14, 64}, {36, 96}, {66, 96}, {80, 70}, {70, 20}, {56, 4}, {24, 4}, {10, 30}}), 4);
        p.fill([&](Vec2 q) { return n(q) - 2.5f; }, kInk, 1.5f);
        // Stripes 8 px high alternate by whether the row's eighth is odd or even: y 20 gives 2,
        // gold, and y 28 gives 3, blue. Because the colour depends on the pixel, the outline is
        // painted by hand in the fill above.
        p.fill(n, [](Vec2 q) { return (static_cast<int>(q.y / 8) % 2) ? Color::hex(0x2a6ad8) : Color::hex(0xffd24a); });
        return trimmed(p.done({0.5f, 0.43f}));
    });
    add("Gear_Falcon", [=] {
        Pix p(96, 96);
        Sdf head = unite(circle({46, 50}, 31), rounded(polygon({{66, 60}, {94, 44}, {80, 30}, {66, 40}}), 3));
        p.shape(head, Color::hex(0xf0b84a), Color::hex(0xb8701e), Color::hex(0x4a2406), 2.5f, 20, 82);
        p.shape(rounded(polygon({{78, 46}, {94, 44}, {86, 32}}), 1), Color::hex(0x4a4a5a), Color::hex(0x1a1a22), kInk, 1.2f, 30, 48);
        p.fill(circle({66, 56}, 5), Color::white());
        p.fill(circle({67, 56}, 2.5f), Color::hex(0x1a0e00));
        p.fill(unite(capsule({58, 48}, {62, 34}, 2), capsule({62, 56}, {74, 56}, 1.2f)), Color::hex(0x2a1a10));
        return trimmed(p.done());
    });
    add("Gear_SunDisc", [=] {
        Pix p(96, 96);
        p.fill(circle({48, 48}, 46), [](Vec2 q) {
            // The glow fades evenly from the middle to radius 46. At the disc's edge, 30 px out,
            // its alpha is 0.7 * 0.35, about 0.24; closer in, the solid disc painted next covers
            // it.
            float k = 1 - Vec2::distance(q, {48, 48}) / 46;
            return Color::hex(0xfff0a0).withAlpha(0.7f * k);
        });
        p.shape(circle({48, 48}, 30), Color::hex(0xfff07a), Color::hex(0xff8a1a), Color::hex(0x8a3a06), 2.5f, 18, 78);
        p.shape(unite(arc({48, 20}, 8, 2.5f, 0, 180), circle({56, 22}, 4)), Color::hex(0x6ad84a), Color::hex(0x2a8a2a), kInk, 1.2f,
                14, 30);
        p.gloss(circle({48, 48}, 30), 62, 0.3f, 5);
        return trimmed(p.done());
    });
    add("Gear_BanditHat", [=] {
        Pix p(128, 96);
        Sdf brim = ellipse({64, 52}, {60, 9});
        Sdf crown = unite(box({62, 66}, {26, 16}, 10), ellipse({62, 58}, {30, 8}));
        p.shape(brim, Color::hex(0x8a5a32), Color::hex(0x4a2e16), kInk, 2.5f, 42, 62);
        p.shape(crown, Color::hex(0x9a6a3a), Color::hex(0x5a3a1e), kInk, 2.5f, 50, 84);
        p.fill(box({62, 56}, {28, 4}, 2), Color::hex(0xc8302e));
        return trimmed(p.done());
    });
    add("Gear_EyePatch", [=] {
        Pix p(96, 96);
        p.fill(capsule({20, 70}, {86, 48}, 1.8f), Color::hex(0x1a1418));
        p.shape(ellipse({70, 52}, {8, 7}), Color::hex(0x2a2228), Color::hex(0x0a0608), kInk, 1, 44, 60);
        return trimmed(p.done());
    });
    add("Gear_Beard", [=] {
        Pix p(96, 96);
        Sdf b = intersect(unite(ellipse({58, 24}, {28, 22}), circle({44, 36}, 24)), below(44));
        b = subtract(b, ellipse({70, 34}, {10, 4}));
        p.shape(b, kPale, kPaleDark, kInk, 2, 2, 44);
        return trimmed(p.done());
    });
    add("Gear_Mask", [=] {
        Pix p(96, 96);
        // Two limits joined by the larger value keep a level band from y 24 to 46, which on the
        // head's circle covers the lower face and leaves the eyes free.
        Sdf m = intersect(circle({48, 48}, 32), [](Vec2 q) { return std::max(q.y - 46, 24 - q.y); });
        p.shape(m, kPale, kPaleDark, kInk, 2, 22, 46);
        return trimmed(p.done());
    });
    add("Gear_Circlet", [=] {
        Pix p(96, 96);
        p.shape(box({48, 62}, {34, 3}, 1.5f), Color::hex(0xfff07a), kGoldDark, Color::hex(0x6a3c08), 1.5f, 58, 66);
        p.shape(rounded(polygon({{72, 62}, {78, 72}, {84, 62}, {78, 54}}), 1), Color::hex(0x8affc8), Color::hex(0x1aa878), kInk, 1,
                54, 72);
        return trimmed(p.done());
    });

    // ---- currency and items ----
    add("Coin", [] {
        Pix p(64, 64);
        Sdf s = circle({32, 32}, 28);
        p.shape(s, Color::hex(0xffe27a), kGoldDark, Color::hex(0x8a4d0a), 2.5f, 4, 60);
        p.fill(ring({32, 32}, 21, 2), Color::hex(0xd48a14, 200));
        Sdf st = rounded(polygon(starPoints({32, 31}, 13, 6, 5)), 1);
        p.fill(st, Color::hex(0xfff3b8));
        p.gloss(s, 40, 0.3f, 4);
        return p.done();
    });
    add("Ruby", [] {
        Pix p(64, 64);
        Sdf s = rounded(polygon({{10, 42}, {22, 56}, {42, 56}, {54, 42}, {32, 8}}), 1);
        p.shape(s, Color::hex(0xff6a86), Color::hex(0xc4143e), Color::hex(0x5e0a22), 2.5f, 8, 56);
        p.fill(polygon({{22, 42}, {42, 42}, {32, 12}}), Color::hex(0xe02a52, 170), 1.2f);
        p.fill(polygon({{14, 42}, {22, 54}, {28, 42}}), Color::white().withAlpha(0.35f), 1.2f);
        p.fill(polygon({{22, 54}, {42, 54}, {38, 46}, {26, 46}}), Color::white().withAlpha(0.25f), 1.2f);
        return p.done();
    });
    add("Chest", [] {
        Pix p(96, 80);
        Sdf base = box({48, 26}, {40, 22}, 5);
        // The lid is a flat box with the upper half of an ellipse on top. Its lower edge at y 42
        // is under the base's top at 48, so painting it second closes the chest without a gap. The
        // gold straps follow, running across both parts.
        Sdf lid = unite(box({48, 52}, {40, 10}, 4), intersect(ellipse({48, 54}, {40, 20}), [](Vec2 q) { return 54 - q.y; }));
        p.shape(base, kWood, kWoodDark, kInk, 3, 4, 48);
        p.shape(lid, lighten(kWood, 0.15f), kWood, kInk, 3, 42, 74);
        for (float x : {22.f, 74.f}) p.shape(box({x, 40}, {5, 34}, 2), kGold, kGoldDark, kInk.withAlpha(0.7f), 1.5f, 6, 74);
        p.shape(box({48, 40}, {9, 10}, 3), Color::hex(0xfff0a0), kGoldDark, kInk, 2, 30, 50);
        p.fill(circle({48, 41}, 2.5f), kInk);
        p.gloss(lid, 62, 0.22f, 3);
        return p.done({0.5f, 0.f});
    });
    add("Chest_Open", [] {
        Pix p(96, 96);
        Sdf base = box({48, 26}, {40, 22}, 5);
        Sdf lid = box({48, 70}, {40, 12}, 5);
        p.fill(ellipse({48, 50}, {38, 14}), Color::hex(0xfff4a8, 220), 6);
        p.shape(lid, lighten(kWood, 0.15f), kWood, kInk, 3, 58, 82);
        p.shape(base, kWood, kWoodDark, kInk, 3, 4, 48);
        for (float x : {22.f, 74.f}) p.shape(box({x, 28}, {5, 20}, 2), kGold, kGoldDark, kInk.withAlpha(0.7f), 1.5f, 8, 48);
        for (int i = 0; i < 5; ++i) p.shape(circle({28.f + i * 10, 50.f + (i % 2) * 4}, 6), Color::hex(0xffe27a), kGoldDark, kInk, 1.5f, 44, 58);
        // The open chest is 16 px taller than the closed one, but the base has the same box and
        // the pivot is at the bottom centre in both. Swapping the sprites therefore leaves the
        // base standing where it was.
        return p.done({0.5f, 0.f});
    });
    add("Heart", [] {
        Pix p(64, 64);
        Sdf s = heart({32, 30}, 26);
        p.shape(s, Color::hex(0xff7b8e), Color::hex(0xe02848), Color::hex(0x6a0e22), 2.5f, 6, 56);
        p.fill(ellipse({20, 42}, {7, 5}), Color::white().withAlpha(0.45f), 2);
        return p.done();
    });
    add("Shield", [] {
        Pix p(64, 72);
        Sdf s = rounded(polygon({{8, 62}, {32, 68}, {56, 62}, {54, 30}, {32, 4}, {10, 30}}), 2);
        p.shape(s, Color::hex(0xd6e2ee), Color::hex(0x8a9cb0), kInk, 2.5f, 4, 68);
        Sdf inner = rounded(polygon({{15, 57}, {32, 61}, {49, 57}, {47, 32}, {32, 12}, {17, 32}}), 1);
        p.shape(inner, Color::hex(0x5ab0ff), Color::hex(0x2a66d0), Color::hex(0x1a3a7a, 160), 1, 12, 61);
        p.fill(rounded(polygon(starPoints({32, 38}, 11, 5, 5)), 0.5f), Color::hex(0xffe27a));
        p.gloss(s, 48, 0.22f, 4);
        return p.done();
    });
    add("Ice", [] {
        Pix p(80, 80);
        Sdf s = rounded(polygon({{8, 20}, {20, 72}, {62, 76}, {74, 40}, {58, 6}, {20, 4}}), 3);
        p.shape(s, Color::hex(0xe6fbff, 235), Color::hex(0x8fd6f2, 220), Color::hex(0x3a8ab8), 2.5f, 4, 76);
        p.fill(unite(capsule({24, 58}, {34, 40}, 1.2f), capsule({52, 30}, {60, 18}, 1.2f)), Color::hex(0x5aaad0, 200), 1.2f);
        p.fill(polygon({{18, 62}, {26, 70}, {44, 70}, {24, 54}}), Color::white().withAlpha(0.6f), 1.5f);
        return p.done();
    });
    add("Gift", [] {
        Pix p(80, 80);
        Sdf boxS = box({40, 28}, {28, 22}, 4), lid = box({40, 54}, {32, 8}, 4);
        p.shape(boxS, Color::hex(0xff6b7a), Color::hex(0xd02a48), kInk, 2.5f, 4, 52);
        p.shape(lid, Color::hex(0xff8a96), Color::hex(0xe0405a), kInk, 2.5f, 46, 62);
        p.fill(box({40, 36}, {6, 30}, 1), Color::hex(0xffd84a));
        p.shape(unite(ellipse({29, 67}, {11, 7}), ellipse({51, 67}, {11, 7})), Color::hex(0xffe27a), kGoldDark, kInk, 2, 60, 74);
        return p.done();
    });
    add("Bomb", [] {
        Pix p(64, 72);
        Sdf s = circle({30, 30}, 24);
        p.shape(s, Color::hex(0x5a5a6a), Color::hex(0x24242e), Color::hex(0x0e0e14), 2.5f, 6, 54);
        p.shape(box({40, 52}, {7, 6}, 2), Color::hex(0x9aa0aa), Color::hex(0x6a707a), kInk, 2, 46, 58);
        p.fill(capsule({44, 58}, {52, 64}, 2), Color::hex(0xc09a60));
        p.fill(circle({54, 66}, 5), Color::hex(0xffcc40));
        p.fill(ellipse({22, 40}, {7, 5}), Color::white().withAlpha(0.3f), 2);
        return p.done();
    });
    add("Crate", [] {
        Pix p(64, 64);
        Sdf s = box({32, 32}, {28, 28}, 4);
        p.shape(s, Color::hex(0xd9a05a), Color::hex(0xa86a32), kInk, 2.5f, 4, 60);
        p.fill(subtract(box({32, 32}, {24, 24}, 2), box({32, 32}, {19, 19}, 1)), Color::hex(0x8a5226, 170));
        p.fill(capsule({14, 14}, {50, 50}, 3), Color::hex(0x8a5226, 170));
        return p.done();
    });
    add("Star", [] { return star(Color::hex(0xfff07a), Color::hex(0xf5a814), 64); });
    add("Star_Empty", [] { return star(Color::hex(0xc8cdd4), Color::hex(0x8a929c), 64); });
    add("Trophy", [] {
        Pix p(80, 80);
        // The shape is drawn for a 96 px square and this canvas is 80, so points are scaled up by
        // 96 / 80 = 1.2 before asking. The answer must be divided by 1.2 to be in this canvas's
        // pixels again; without that, the outline and soft edges would come out thinner than
        // asked. The shape is held by value inside the lambda.
        Sdf t = [cup = trophyShape()](Vec2 q) { return cup(q * 1.2f) / 1.2f; };
        p.shape(t, Color::hex(0xfff07a), Color::hex(0xe59514), Color::hex(0x7a4408), 2.5f, 8, 70);
        p.gloss(t, 56, 0.3f, 3);
        return p.done();
    });
    add("Wheel", [] {
        Pix p(128, 128);
        const uint32_t cols[8] = {0xff6b6b, 0xffd24a, 0x6bd46b, 0x5ab0ff, 0xff9a4a, 0xc88bff, 0x4ad6c8, 0xff7bb8};
        p.fill(circle({64, 64}, 62), Color::hex(0x7a4408));
        p.fill(circle({64, 64}, 58), kGold);
        // Each pass paints one slice of 45 degrees, counter-clockwise from the right, so the order
        // of cols is the order around the wheel.
        for (int i = 0; i < 8; ++i) {
            float a0 = i * 45.f, a1 = a0 + 45.f;
            Color c = Color::hex(cols[i]);
            p.fill(intersect(circle({64, 64}, 50), [=](Vec2 q) {
                // atan2 gives angles from -180 to 180, and repeat brings them to 0 to 360 so that
                // they can be compared with a0 and a1. Without it, the four lower slices would
                // stay empty.
                float a = mathf::repeat(std::atan2(q.y - 64, q.x - 64) * mathf::Rad2Deg, 360.f);
                // Degrees to the nearer side of the slice, negative outside it. In the slice from
                // 45 to 90, an angle of 60 gives 15 and one of 40 gives -5. The sign is then
                // flipped to match the other shapes, and 0.8 turns degrees into rough pixels: one
                // degree is about 0.8 px at 46 px from the centre.
                float inside = std::min(a - a0, a1 - a);
                return -inside * 0.8f;
            }), [=](Vec2 q) { return mix(c, lighten(c, 0.35f), Vec2::distance(q, {64, 64}) / 50); });
        }
        for (int i = 0; i < 16; ++i) {
            float a = i * mathf::Pi / 8;
            // The studs sit 54 px out, halfway between the slices' edge at 50 and the gold's edge
            // at 58. There are 16 of them, 22.5 degrees apart, so every second one marks a border
            // between slices.
            p.fill(circle(Vec2{64, 64} + Vec2{std::cos(a), std::sin(a)} * 54, 2.5f), Color::hex(0xfff6c8));
        }
        p.shape(circle({64, 64}, 10), Color::hex(0xfff07a), kGoldDark, Color::hex(0x7a4408), 2, 54, 74);
        return p.done();
    });

    // ---- buttons ----
    for (const auto& b : kButtons) {
        Color top = Color::hex(b.top), bottom = Color::hex(b.bottom);
        // The lambdas copy the two colours rather than refer to them, since top and bottom vanish
        // at the end of each turn of the loop.
        add(std::string("Button_") + b.name, [=] { return button(top, bottom, false); });
        add(std::string("ButtonRound_") + b.name, [=] { return button(top, bottom, true); });
    }

    // ---- panels ----
    add("Panel", [] {
        Pix p(128, 128);
        Sdf s = box({64, 64}, {60, 60}, 30);
        p.fill([&](Vec2 q) { return s(q) - 3; }, Color::hex(0x6e4326), 1.5f);
        p.fill(s, Color::hex(0xd9b27a));
        // The cream face is 2 px higher than the frame's centre, so the frame shows 8 px at the
        // bottom, 4 at the top and 6 at the sides, the same raised look as the buttons. Its
        // corners end 35 px in, within the margins of 44.
        p.fill(box({64, 66}, {54, 54}, 25), [](Vec2 q) { return mix(Color::hex(0xf6e3bd), Color::hex(0xfff8e8), q.y / 120); });
        return p.done({0.5f, 0.5f}, 44, 44, 44, 44);
    });
    add("Panel_Dark", [] {
        Pix p(96, 96);
        Sdf s = box({48, 48}, {45, 45}, 22);
        p.fill([&](Vec2 q) { return s(q) - 2; }, Color::hex(0x0c1522, 220), 1.5f);
        p.fill(s, [](Vec2 q) { return mix(Color::hex(0x1a2a40, 225), Color::hex(0x2a4262, 225), q.y / 96); });
        // Taking a box 2 px smaller out of another leaves a thin light line. The corner radii also
        // differ by 2, 18 against 16, which keeps the line equally wide around the corners.
        p.fill(subtract(box({48, 48}, {41, 41}, 18), box({48, 48}, {39, 39}, 16)), Color::white().withAlpha(0.12f));
        return p.done({0.5f, 0.5f}, 32, 32, 32, 32);
    });
    add("Panel_Inner", [] {
        Pix p(64, 64);
        Sdf s = box({32, 32}, {30, 30}, 14);
        p.fill(s, Color::hex(0xc99a62, 140));
        // Here the face is 1 px lower than its frame, so the darker edge shows 3 px at the top and
        // 1 px at the bottom. That is the reverse of "Panel" and makes this one look sunk in.
        p.fill(box({32, 31}, {28, 28}, 12), Color::hex(0xe9d0a4));
        return p.done({0.5f, 0.5f}, 22, 22, 22, 22);
    });
    add("Panel_Header", [] {
        Pix p(128, 64);
        Sdf s = box({64, 32}, {60, 26}, 16);
        p.shape(s, Color::hex(0xff9a5a), Color::hex(0xe8532e), Color::hex(0x6a2410), 3, 6, 58);
        p.gloss(s, 40, 0.25f, 4);
        return p.done({0.5f, 0.5f}, 30, 30, 30, 30);
    });
    add("Ribbon", [] {
        Pix p(192, 64);
        Sdf tails = unite(polygon({{4, 14}, {40, 14}, {40, 44}, {4, 44}, {16, 29}}), polygon({{188, 14}, {152, 14}, {152, 44}, {188, 44}, {176, 29}}));
        p.shape(tails, Color::hex(0xc8302e), Color::hex(0x98201e), Color::hex(0x4a0e0e), 2.5f, 14, 44);
        Sdf band = box({96, 36}, {66, 20}, 6);
        p.shape(band, Color::hex(0xff6a5a), Color::hex(0xd83a34), Color::hex(0x4a0e0e), 3, 16, 56);
        p.gloss(band, 42, 0.22f, 3);
        // The 70 px sides take in the tails and the band's ends and leave 52 px of plain band in
        // the middle to stretch. The tails reach 10 px under the band, which is painted over them.
        return p.done({0.5f, 0.5f}, 70, 20, 70, 20);
    });
    add("Tooltip", [] {
        Pix p(64, 48);
        Sdf s = unite(box({32, 28}, {28, 18}, 10), polygon({{24, 12}, {32, 2}, {40, 12}}));
        p.shape(s, Color::white(), Color::hex(0xe8eef4), Color::hex(0x26303c, 200), 2, 4, 46);
        return p.done({0.5f, 0.f}, 20, 20, 20, 20);
    });

    // ---- bars, sliders, toggles ----
    // Tracks are one dark pill and fills one bright pill in two heights; the HUD's bars share them.
    auto track = [](int h, float border) {
        // border is both the outline's width and part of the inset in pill(), so a thicker border
        // also makes the track's inside slimmer.
        return [h, border] { return pill(64, h, Color::hex(0x2a2f3e), Color::hex(0x3c4356), Color::hex(0x11141c), border, false); };
    };
    // The outline is clear, so its width of 4 acts as an inset: the fill spans y 5 to 23, while
    // the 28 px track's inside spans 3.5 to 24.5. That leaves 1.5 px of dark track around a full
    // bar. The 20 px pair use 3 against 2 for a gap of 1 px.
    auto yellowFill = [] { return pill(64, 28, Color::hex(0xfff07a), Color::hex(0xf29a14), Color::clear(), 4, true); };
    add("Bar_Back", track(28, 2.5f));
    add("Bar_Fill_Green", [] { return pill(64, 28, Color::hex(0x9cf06a), Color::hex(0x3fae2a), Color::clear(), 4, true); });
    add("Bar_Fill_Red", [] { return pill(64, 28, Color::hex(0xff8a7a), Color::hex(0xd8302e), Color::clear(), 4, true); });
    add("Bar_Fill_Yellow", yellowFill);
    add("Bar_Fill_Blue", [] { return pill(64, 28, Color::hex(0x8ad8ff), Color::hex(0x2f86e0), Color::clear(), 4, true); });
    add("ProgressBar_Back", track(28, 2.5f));
    add("ProgressBar_Fill", yellowFill);
    add("HealthBar_Back", track(20, 2));
    add("HealthBar_Fill", [] { return pill(64, 20, Color::hex(0x9cf06a), Color::hex(0x3fae2a), Color::clear(), 3, true); });
    add("HealthBar_Fill_Red", [] { return pill(64, 20, Color::hex(0xff8a7a), Color::hex(0xd8302e), Color::clear(), 3, true); });
    add("Slider_Back", track(20, 2));
    add("Slider_Fill", [] { return pill(64, 20, Color::hex(0x8ad8ff), Color::hex(0x2f86e0), Color::clear(), 3, true); });
    add("Slider_Knob", [] {
        Pix p(48, 48);
        Sdf s = circle({24, 25}, 19);
        // The shadow is painted before the knob and mostly covered by it. What remains visible is
        // a soft edge low down on both sides.
        p.fill(ellipse({24, 10}, {16, 5}), Color::black().withAlpha(0.25f), 3);
        p.shape(s, Color::white(), Color::hex(0xcfd8e2), Color::hex(0x26303c), 2.5f, 6, 44);
        p.fill(circle({24, 25}, 7), Color::hex(0x2f86e0));
        return p.done();
    });
    add("Toggle_Back", [] { return pill(96, 48, Color::hex(0x7a828e), Color::hex(0xa4acb8), Color::hex(0x26303c), 2.5f, false); });
    add("Toggle_Knob", [] {
        Pix p(48, 48);
        Sdf s = circle({24, 24}, 19);
        p.shape(s, Color::white(), Color::hex(0xd8dee6), Color::hex(0x26303c), 2, 5, 43);
        return p.done();
    });
    add("Checkbox", [] {
        Pix p(48, 48);
        Sdf s = box({24, 24}, {20, 20}, 7);
        p.shape(s, Color::white(), Color::hex(0xdfe6ee), Color::hex(0x26303c), 2.5f, 4, 44);
        return p.done();
    });
    add("Checkmark", [] {
        Pix p(48, 48);
        Sdf s = unite(capsule({10, 26}, {20, 14}, 4.5f), capsule({20, 14}, {38, 36}, 4.5f));
        p.shape(s, Color::hex(0x8fe35a), Color::hex(0x3fae2a), Color::hex(0x1e5a12), 2, 8, 40);
        return p.done();
    });

    // ---- icons (white, to sit on buttons) ----
    add("Icon_Settings", [] { return icon(gearShape()); });
    add("Icon_Sound", [] { return icon(unite(speakerShape(), soundWaves())); });
    add("Icon_SoundOff", [] { return icon(unite(speakerShape(), crossShape({68, 48}, 10, 4.5f))); });
    add("Icon_Music", [] { return icon(noteShape()); });
    add("Icon_MusicOff", [] { return icon(unite(noteShape(), capsule({16, 16}, {82, 84}, 4.5f))); });
    add("Icon_Play", [] { return icon(rounded(polygon({{32, 20}, {32, 76}, {76, 48}}), 5)); });
    add("Icon_Pause", [] { return icon(unite(box({34, 48}, {8, 26}, 4), box({62, 48}, {8, 26}, 4))); });
    add("Icon_Home", [] { return icon(homeShape()); });
    add("Icon_Replay", [] { return icon(replayShape()); });
    add("Icon_Next", [] {
        // The first triangle's tip at x 52 reaches past the second one's back at 46, so the two
        // form one glyph with a single rim.
        return icon(unite(rounded(polygon({{20, 24}, {20, 72}, {52, 48}}), 3), rounded(polygon({{46, 24}, {46, 72}, {78, 48}}), 3)));
    });
    add("Icon_Chevron", [] { return icon(unite(capsule({38, 24}, {62, 48}, 8), capsule({62, 48}, {38, 72}, 8))); });
    add("Icon_Back", [] {
        return icon(unite(rounded(polygon({{16, 48}, {46, 74}, {46, 22}}), 3), box({60, 48}, {20, 9}, 4)));
    });
    add("Icon_Close", [] { return icon(crossShape({48, 48}, 22, 8)); });
    add("Icon_Check", [] { return icon(unite(capsule({22, 50}, {40, 30}, 7), capsule({40, 30}, {74, 68}, 7))); });
    add("Icon_Plus", [] { return icon(unite(capsule({48, 22}, {48, 74}, 8), capsule({22, 48}, {74, 48}, 8))); });
    add("Icon_Shop", [] { return icon(cartShape()); });
    add("Icon_Lock", [] { return icon(lockShape()); });
    add("Icon_Star", [] { return icon(rounded(polygon(starPoints({48, 46}, 36, 16, 5)), 3)); });
    add("Icon_Gift", [] { return icon(giftShape()); });
    add("Icon_Spin", [] { return icon(spinShape()); });
    add("Icon_Trophy", [] { return icon(trophyShape()); });
    add("Icon_Heart", [] { return icon(heart({48, 46}, 32)); });
    add("Icon_Info", [] { return icon(unite(circle({48, 72}, 7), box({48, 38}, {7, 20}, 4)), Color::white(), Color::hex(0xe4ecf3)); });
    add("Lock", [] {
        Pix p(64, 64);
        // The same scaling as for "Trophy": 64 * 1.5 = 96 maps the canvas onto the icon's square,
        // and dividing by 1.5 keeps the outline at 2.5 px.
        Sdf s = [lock = lockShape()](Vec2 q) { return lock(q * 1.5f) / 1.5f; };
        p.shape(s, Color::hex(0xffe27a), kGoldDark, Color::hex(0x6a3c08), 2.5f, 6, 58);
        return p.done();
    });

    // ---- the battlefield backdrop ----
    add("Bg_Sky", [] {
        Pix p(8, 256);
        // A constant -10 counts as deep inside everywhere, so the whole canvas is filled with no
        // soft border. The colour depends on y alone, which is why 8 px of width are enough.
        p.fill([](Vec2) { return -10.f; }, [](Vec2 q) {
            float t = q.y / 256;
            // Two blends share the middle colour at t = 0.5, so the sky passes from pale at the
            // horizon through light blue to deeper blue without a visible step.
            return t > 0.5f ? mix(Color::hex(0x9ad8f6), Color::hex(0x4aa6e8), (t - 0.5f) * 2) : mix(Color::hex(0xe6f6fc), Color::hex(0x9ad8f6), t * 2);
        });
        return p.done();
    });
    add("Bg_Sun", [] {
        Pix p(160, 160);
        p.fill(circle({80, 80}, 78), [](Vec2 q) {
            float k = 1 - Vec2::distance(q, {80, 80}) / 78;
            // Squaring k makes the glow fall off quickly: halfway out, k is 0.5 and the alpha 0.5
            // * 0.25 = 0.125. Near the rim it is close to zero, so the edge of the canvas doesn't
            // show.
            return Color::hex(0xfff6c0).withAlpha(0.5f * k * k);
        });
        p.fill(circle({80, 80}, 36), [](Vec2 q) { return mix(Color::hex(0xffd84a), Color::hex(0xfff3a0), (q.y - 44) / 72); });
        return p.done();
    });
    add("Bg_Cloud", cloudSprite);
    add("Bg_Mountains", mountainsSprite);
    add("Bg_Hills_Far", [] { return hills(512, 160, Color::hex(0xa8e08a), Color::hex(0x7cc46a), 96, 34, 2, 3, 0.3f); });
    add("Bg_Hills_Near", [] { return hills(512, 160, Color::hex(0x86d45a), Color::hex(0x4fae3a), 80, 30, 1, 3, 1.9f); });
    add("Bg_Ground", groundSprite);
    add("Bg_Tree", treeSprite);
    add("Bg_Bush", [] {
        Pix p(128, 72);
        Sdf s = unite(unite(circle({36, 30}, 26), circle({66, 40}, 32)), unite(circle({96, 30}, 24), box({64, 14}, {54, 12}, 10)));
        s = intersect(s, [](Vec2 q) { return 2 - q.y; });
        p.shape(s, Color::hex(0x8fdc5a), Color::hex(0x3f9a3a), Color::hex(0x1f5a1c), 2.5f, 0, 72);
        p.fill(unite(circle({58, 54}, 8), circle({30, 40}, 5)), Color::white().withAlpha(0.2f), 2);
        return p.done({0.5f, 0.f});
    });
    add("Bg_Rock", [] {
        Pix p(96, 64);
        Sdf s = rounded(polygon({{8, 4}, {14, 34}, {38, 56}, {66, 50}, {88, 24}, {90, 4}}), 3);
        p.shape(s, Color::hex(0xc4ccd6), Color::hex(0x8a94a2), Color::hex(0x3a4250), 2.5f, 4, 56);
        p.fill(polygon({{20, 36}, {38, 52}, {52, 48}, {30, 30}}), Color::white().withAlpha(0.25f), 1.5f);
        return p.done({0.5f, 0.f});
    });
    add("Target", [] {
        Pix p(64, 96);
        p.shape(box({32, 20}, {4, 20}, 2), kWood, kWoodDark, kInk, 2, 0, 40);
        const uint32_t rings[] = {0xffffff, 0xff5a4a, 0xffffff, 0xff5a4a, 0xffd84a};
        // The discs are painted from large to small, with radii 28, 22, 16, 10 and 4. Each covers
        // the middle of the one before and leaves a ring 6 px wide; the other order would end as
        // one white disc.
        for (int i = 0; i < 5; ++i) p.fill(circle({32, 62}, 28.f - i * 6), Color::hex(rings[i]));
        p.fill(ring({32, 62}, 28, 1.5f), kInk);
        return p.done({0.5f, 0.f});
    });

    // ---- effects on the fighters ----
    add("Roots", [] {
        // Two vines curling up from a clod of earth, with a leaf on each.
        Pix p(64, 96);
        const Color vine = Color::hex(0x6fbf3a), vineDark = Color::hex(0x3a7a22), ink = Color::hex(0x1f3a12);
        // Each vine is a chain of capsules sharing their joints, with radii 4.5, 3.8 and 3, so it
        // bends and tapers without gaps. The leaves have a corner on a joint, at (26, 66) and (38,
        // 60), so move them along with the vines.
        Sdf stemA = unite(capsule({22, 8}, {16, 40}, 4.5f), unite(capsule({16, 40}, {26, 66}, 3.8f), capsule({26, 66}, {18, 86}, 3)));
        Sdf stemB = unite(capsule({42, 8}, {48, 36}, 4.5f), unite(capsule({48, 36}, {38, 60}, 3.8f), capsule({38, 60}, {46, 78}, 3)));
        p.shape(unite(stemA, stemB), vine, vineDark, ink, 2, 0, 90);
        Sdf leaves = unite(rounded(polygon({{26, 66}, {40, 74}, {34, 60}}), 2), rounded(polygon({{38, 60}, {22, 52}, {30, 46}}), 2));
        p.shape(leaves, Color::hex(0xa6e86a), Color::hex(0x4a9a2a), ink, 1.5f, 44, 76);
        // The earth is painted last, up to y 16, and hides the vines' round lower ends, which
        // start at y 8.
        p.shape(ellipse({32, 8}, {28, 8}), Color::hex(0x9a6a3a), Color::hex(0x6a4220), ink, 2, 0, 16);
        return p.done({0.5f, 0.f});
    });
    add("Bubble", [] {
        // A see-through sphere: a pale body, a brighter rim and a gloss spot.
        Pix p(96, 96);
        p.fill(circle({48, 48}, 44), [](Vec2 q) {
            float r = (Vec2{q.x - 48, q.y - 48}).length() / 44.f;
            // The cube of r keeps the middle clear and thickens the rim: the alpha is 0.18 at the
            // centre, about 0.24 halfway out and 0.68 at the edge.
            return Color::hex(0x9ee4ff).withAlpha(0.18f + 0.5f * r * r * r);
        });
        p.fill(ring({48, 48}, 43, 1.8f), Color::hex(0xe8fbff, 230));
        p.fill(ellipse({32, 68}, {12, 7}), Color::white().withAlpha(0.7f), 3);
        p.fill(circle({64, 30}, 3), Color::white().withAlpha(0.5f), 1.5f);
        return p.done();
    });
    add("Drop", [] {
        Pix p(24, 24);
        Sdf s = unite(circle({12, 10}, 8), polygon({{6, 14}, {12, 23}, {18, 14}}));
        p.shape(s, Color::hex(0xff5a4a), Color::hex(0xb01e1e), Color::clear(), 0, 2, 22);
        p.fill(circle({9, 11}, 2.5f), Color::white().withAlpha(0.45f), 1.2f);
        return p.done();
    });
    add("Sparkle", [] {
        Pix p(32, 32);
        Sdf s = rounded(polygon(starPoints({16, 16}, 15, 4, 4)), 0.5f);
        // A faint disc with a wide 4 px soft edge goes under the star, so the small shape seems to
        // glow where its four points narrow.
        p.fill(circle({16, 16}, 8), Color::white().withAlpha(0.35f), 4);
        p.fill(s, Color::white());
        return p.done();
    });

    return v;
}

} // namespace game::content
