/*
 * Turns a label's string into measured lines and draws them. parseRuns() turns tags into runs of
 * one colour and weight, layout() breaks the runs into lines and pieces measured in device pixels,
 * and cachedLayout() keeps the latest result until an input changes. draw() picks the pixel size
 * from the device scale, shrinks it if asked, and converts positions back to local units while
 * painting. Sizes handed to layout() are therefore in device pixels, while the rect and offsets in
 * draw() are in local units.
 */
#include "platform/render/Text.h"

#include <algorithm>
#include <cmath>

#include "platform/core/RectTransform.h"
#include "platform/log/Log.h"
#include "platform/render/RenderDevice.h"
#include "platform/render/RenderServer.h"

namespace game {

namespace {

// Text between two style changes; it may still hold spaces and newlines, which layout() splits.
struct Run {
    std::string text;
    Color color;
    bool bold;
};

int hexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// Writes out only on success. Names match in lower case only, while hex digits may be in either
// case.
bool parseColor(std::string_view v, Color& out) {
    static const std::pair<const char*, uint32_t> named[] = {
        {"white", 0xffffff}, {"black", 0x000000}, {"red", 0xff4040}, {"green", 0x5be15b}, {"blue", 0x4aa3ff},
        {"yellow", 0xffd83a}, {"orange", 0xff9a2e}, {"purple", 0xb86cff}, {"grey", 0x9aa4ad}, {"gray", 0x9aa4ad}};
    for (auto& [n, rgb] : named)
        if (v == n) {
            out = Color::hex(rgb);
            return true;
        }
    if (v.empty() || v[0] != '#') return false;
    v.remove_prefix(1);
    if (v.size() != 6 && v.size() != 8) return false;
    // Alpha starts at 255, so six digits give an opaque colour: #ff8000 fills b with 255, 128, 0
    // and leaves the 255.
    uint8_t b[4] = {0, 0, 0, 255};
    for (size_t i = 0; i < v.size(); i += 2) {
        int hi = hexDigit(v[i]), lo = hexDigit(v[i + 1]);
        if (hi < 0 || lo < 0) return false;
        b[i / 2] = static_cast<uint8_t>(hi * 16 + lo);
    }
    out = Color::rgba8(b[0], b[1], b[2], b[3]);
    return true;
}

// Splits rich text into styled runs. A tag that does not parse stays as literal text.
std::vector<Run> parseRuns(const std::string& s, bool rich, Color base, bool bold) {
    std::vector<Run> runs;
    // A stack, so that </color> returns to the enclosing colour. The base colour at the bottom is
    // never popped, which makes a surplus closing tag harmless.
    std::vector<Color> colors{base};
    // A count rather than a switch, so nested <b> tags close one by one. A bold label starts at 1,
    // and a lone </b> turns its bold off.
    int boldDepth = bold ? 1 : 0;
    std::string cur;
    // Has to run before a style changes, since it stamps the collected text with the style in
    // force at that moment.
    auto flush = [&] {
        if (!cur.empty()) runs.push_back({cur, colors.back(), boldDepth > 0});
        cur.clear();
    };
    for (size_t i = 0; i < s.size(); ++i) {
        if (rich && s[i] == '<') {
            size_t close = s.find('>', i);
            if (close != std::string::npos) {
                std::string_view tag(s.data() + i + 1, close - i - 1);
                bool handled = true;
                if (tag.substr(0, 6) == "color=") {
                    Color c;
                    std::string_view v = tag.substr(6);
                    if (v.size() >= 2 && (v.front() == '"' || v.front() == '\'')) v = v.substr(1, v.size() - 2);
                    if (parseColor(v, c)) {
                        flush();
                        // The tag's alpha is multiplied by the label's, so fading the label fades
                        // its coloured words too.
                        colors.push_back(c.withAlpha(c.a * base.a));
                    } else {
                        handled = false;
                    }
                } else if (tag == "/color") {
                    flush();
                    if (colors.size() > 1) colors.pop_back();
                } else if (tag == "b") {
                    flush();
                    ++boldDepth;
                } else if (tag == "/b") {
                    flush();
                    if (boldDepth > 0) --boldDepth;
                } else {
                    handled = false;
                }
                if (handled) {
                    // Lands on the '>' and the loop's own step moves past it. An unhandled tag
                    // falls through instead: only its '<' is added, and scanning goes on from the
                    // next character.
                    i = close;
                    continue;
                }
            }
        }
        cur += s[i];
    }
    flush();
    return runs;
}

} // namespace

std::string Text::plainText() const {
    std::string out;
    for (auto& r : parseRuns(text, richText, color, bold)) out += r.text;
    return out;
}

// Fills lines greedily, word by word. There is at least one line from the start, so an empty text
// is still one line high. Line height and ascent come from the label's own weight, even where tags
// switch to bold.
Text::Layout Text::layout(int px, float maxWidth) const {
    Layout L;
    FontCache& fonts = RenderServer::get().fonts();
    L.pixelSize = px;
    L.lineHeight = static_cast<float>(fonts.lineHeight(px, bold)) * lineSpacing;
    L.ascent = static_cast<float>(fonts.ascent(px, bold));
    L.lines.emplace_back();
    auto runs = parseRuns(text, richText, color, bold);
    float spaceW[2] = {static_cast<float>(fonts.advance(" ", px, false)),
                       static_cast<float>(fonts.advance(" ", px, true))};

    // Appends a word (no spaces, no newlines) with the spaces before it to the current line.
    auto place = [&](const Run& r, const std::string& word, int spacesBefore) {
        Line* line = &L.lines.back();
        // Spaces are measured in the weight of the word that follows them.
        float sp = spacesBefore * spaceW[r.bold ? 1 : 0];
        float ww = word.empty() ? 0.f : static_cast<float>(fonts.advance(word, px, r.bold));
        // With a limit of 100, a line at 70, a space of 5 and a word of 30, the sum of 105 starts
        // a new line and the spaces are dropped. An empty line takes its word whatever the width,
        // so an overlong word sticks out rather than looping or vanishing.
        if (maxWidth > 0 && !line->pieces.empty() && line->width + sp + ww > maxWidth) {
            L.lines.emplace_back();
            // Fetched again because adding a line may move the others in memory.
            line = &L.lines.back();
            sp = 0;
        }
        // An empty word with spaces goes on, so spaces before a newline still count towards the
        // width.
        if (word.empty() && sp == 0) return;
        Piece* last = line->pieces.empty() ? nullptr : &line->pieces.back();
        if (last && last->bold == r.bold && last->color == r.color) {
            // Grow the piece and re-measure it whole so kerning across words stays right.
            last->text.append(static_cast<size_t>(sp > 0 ? spacesBefore : 0), ' ');
            last->text += word;
            last->width = static_cast<float>(fonts.advance(last->text, px, r.bold));
            line->width = last->x + last->width;
        } else {
            // A change of colour or weight needs its own piece, which starts where the line ends
            // so far.
            Piece pc;
            pc.text = std::string(static_cast<size_t>(sp > 0 ? spacesBefore : 0), ' ') + word;
            pc.color = r.color;
            pc.bold = r.bold;
            pc.x = line->width;
            pc.width = static_cast<float>(fonts.advance(pc.text, px, r.bold));
            line->pieces.push_back(pc);
            line->width = pc.x + pc.width;
        }
    };

    // Lives across runs, so a space just before a tag is placed with the next run's word. In "a
    // b" the a is placed with 0 spaces and the b with 2, growing one piece. Spaces at the very end
    // of the text are never placed.
    int pendingSpaces = 0;
    for (const Run& r : runs) {
        std::string word;
        for (char ch : r.text) {
            if (ch == '\n') {
                // Called even when word is empty, to account for pending spaces before the line
                // closes.
                place(r, word, pendingSpaces);
                word.clear();
                pendingSpaces = 0;
                L.lines.emplace_back();
            } else if (ch == ' ') {
                if (!word.empty()) {
                    place(r, word, pendingSpaces);
                    word.clear();
                    pendingSpaces = 0;
                }
                ++pendingSpaces;
            } else {
                word += ch;
            }
        }
        if (!word.empty()) {
            place(r, word, pendingSpaces);
            pendingSpaces = 0;
        }
    }
    for (auto& l : L.lines) L.width = std::max(L.width, l.width);
    L.height = L.lineHeight * static_cast<float>(L.lines.size());
    return L;
}

// There is one cache slot, so the reference shows new content after a call with other values;
// draw() takes it again after each size change. The initial pixelSize of -1 matches no size draw()
// uses, so the first call lays out.
const Text::Layout& Text::cachedLayout(int px, float maxWidth) const {
    Cache& c = cache_;
    // Everything layout() reads; fontSize only matters through px.
    if (c.pixelSize != px || c.maxWidth != maxWidth || c.text != text || c.bold != bold || c.richText != richText ||
        c.color != color || c.lineSpacing != lineSpacing) {
        c.text = text;
        c.pixelSize = px;
        c.maxWidth = maxWidth;
        c.bold = bold;
        c.richText = richText;
        c.color = color;
        c.lineSpacing = lineSpacing;
        c.layout = layout(px, maxWidth);
    }
    return c.layout;
}

// Lays out at scale 1, where pixels equal local units, and bypasses the cache so draw()'s layout
// stays in it. A maximum width of 0 turns wrapping off.
Vec2 Text::preferredSize() const {
    const RectTransform* rt = rectTransform();
    float maxW = (wrap && rt) ? rt->rect().width : 0;
    Layout L = layout(std::max(1, fontSize), maxW);
    return {L.width, L.height};
}

void Text::draw(Painter& p) {
    const RectTransform* rt = rectTransform();
    if (!rt || text.empty() || fontSize <= 0) return;
    Rect r = rt->rect();
    // A zero, negative, huge or NaN scale fails this test and becomes 1, which keeps the division
    // for upp below sound.
    float scale = p.deviceScale > 1e-4f && p.deviceScale < 1e3f ? p.deviceScale : 1.f;
    int size = std::min(fontSize, 1000);
    // Glyphs are made at device size to stay sharp: size 28 at scale 1.5 gives 42 pixels.
    int px = std::clamp(static_cast<int>(std::lround(size * scale)), 1, 400);
    float maxW = wrap ? r.width * scale : 0;
    const Layout* L = &cachedLayout(px, maxW);
    if (shrinkToFit) {
        // A word longer than the rect cannot wrap: the width counts when wrapping too.
        while (size > 8 && (L->height > r.height * scale + 0.5f || L->width > r.width * scale + 0.5f)) {
            // Steps down by a tenth with integer division: 28, 25, 22, 19 and so on to 8. Each
            // step above 8 is strictly lower, so the loop ends, though text that is still too big
            // at 8 overflows.
            size = std::max(8, size * 9 / 10);
            px = std::clamp(static_cast<int>(std::lround(size * scale)), 1, 400);
            L = &cachedLayout(px, maxW);
        }
    }
    float upp = 1.f / scale; // local units per device pixel
    float blockH = L->height * upp;
    // Y points up, so the block hangs down from top. Centred in a rect 100 high, a block of 40
    // starts at r.y + 50 + 20 = r.y + 70.
    float top = verticalAlignment == TextVAlign::Top      ? r.y + r.height
              : verticalAlignment == TextVAlign::Bottom   ? r.y + blockH
                                                          : r.y + r.height * 0.5f + blockH * 0.5f;
    RenderServer* server = p.server();
    // ring > 0 draws the baked outline ring, which is larger by that many pixels each side.
    auto drawAll = [&](Vec2 offset, bool tint, Color tintColor, int ring) {
        float y = top;
        for (const Line& line : L->lines) {
            float lw = line.width * upp;
            float x0 = alignment == TextAlign::Left    ? r.x
                     : alignment == TextAlign::Right   ? r.x + r.width - lw
                                                       : r.x + (r.width - lw) * 0.5f;
            for (const Piece& pc : line.pieces) {
                TextImage img = server->text(pc.text, px, pc.bold, ring);
                if (!img.valid()) continue;
                // A tint replaces the colour but keeps the piece's alpha, so a half-transparent
                // word casts a half-strength shadow or outline.
                Color c = tint ? tintColor.withAlpha(tintColor.a * pc.color.a) : pc.color;
                // The ring image has a margin of ring pixels, so it moves left and up by that much
                // to keep its glyphs under the plain ones. A ring of 3 at scale 1.5 moves by 2
                // units.
                Vec2 tl{x0 + pc.x * upp + offset.x - ring * upp, y + offset.y + ring * upp};
                p.text(img, tl, upp, c);
            }
            y -= L->lineHeight * upp;
        }
    };
    // Painted from back to front: shadow, outline, then the text itself on top.
    if (shadow) drawAll(shadowOffset, true, shadowColor, 0);
    if (outline && outlineWidth > 0) {
        // At least 1 pixel, so a thin outline at a small scale does not round away; ring 0 would
        // draw the plain glyphs.
        int ring = std::max(1, static_cast<int>(std::lround(outlineWidth * scale)));
        drawAll({}, true, outlineColor, ring);
    }
    drawAll({}, false, Color::white(), 0);
}

} // namespace game
