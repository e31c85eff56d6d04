/*
 * Checks a UI tree for layout faults in one depth-first walk, comparing axis-aligned world boxes.
 * On the way down each object receives the clip, the panel it is drawn on and whether it may
 * overhang. On the way up it returns the box it draws and the union of that box with its visible
 * descendants, and the parent compares those unions pair by pair. Findings go into one shared
 * list, so an object's own issues come before those of its children, and the sibling pairs come
 * last.
 */
#include "platform/ui/LayoutCheck.h"

#include <fmt/format.h>

#include <algorithm>
#include <optional>

#include "platform/core/GameObject.h"
#include "platform/core/RectTransform.h"
#include "platform/render/Canvas.h"
#include "platform/render/Graphic.h"
#include "platform/render/Image.h"
#include "platform/render/Text.h"

namespace game {

namespace {

using Box = std::optional<Rect>;

// Takes the minimum and maximum over all four corners, so a mirrored rect still gets a positive
// size and a rotated one gets its enclosing box.
Rect worldBox(const RectTransform* rt) {
    Vec2 c[4];
    rt->worldCorners(c);
    Vec2 mn = c[0], mx = c[0];
    for (Vec2 p : c) {
        mn = {std::min(mn.x, p.x), std::min(mn.y, p.y)};
        mx = {std::max(mx.x, p.x), std::max(mx.y, p.y)};
    }
    return Rect::fromMinMax(mn, mx);
}

Box intersect(const Rect& a, const Rect& b) {
    Vec2 mn{std::max(a.x, b.x), std::max(a.y, b.y)};
    Vec2 mx{std::min(a.max().x, b.max().x), std::min(a.max().y, b.max().y)};
    // Boxes that only touch do not intersect: 0..10 and 10..20 give mn.x = mx.x = 10. A returned
    // box therefore has a positive area.
    if (mx.x <= mn.x || mx.y <= mn.y) return std::nullopt;
    return Rect::fromMinMax(mn, mx);
}

Rect unite(const Rect& a, const Rect& b) {
    return Rect::fromMinMax({std::min(a.x, b.x), std::min(a.y, b.y)}, {std::max(a.max().x, b.max().x), std::max(a.max().y, b.max().y)});
}

// The tolerance loosens every edge: with 0.5, an inner box of -0.4..100.4 is still held by 0..100.
// Two nearly equal boxes hold each other.
bool holds(const Rect& outer, const Rect& inner, float tol) {
    return inner.x >= outer.x - tol && inner.y >= outer.y - tol && inner.max().x <= outer.max().x + tol &&
           inner.max().y <= outer.max().y + tol;
}

// Crossing by more than the tolerance on both axes.
bool crosses(const Rect& a, const Rect& b, float tol) {
    Box i = intersect(a, b);
    return i && i->width > tol && i->height > tol;
}

// Gap between two boxes that do not cross (0 when they touch or cross).
float gap(const Rect& a, const Rect& b) {
    float dx = std::max({0.f, b.x - a.max().x, a.x - b.max().x});
    float dy = std::max({0.f, b.y - a.max().y, a.y - b.max().y});
    // The larger axis distance counts, not the diagonal: boxes 3 apart in x and 4 apart in y have
    // a gap of 4.
    return std::max(dx, dy);
}

std::string pathOf(const GameObject* go) {
    std::string p = go->name();
    for (const GameObject* g = go->parent(); g; g = g->parent()) p = g->name() + "/" + p;
    return p;
}

std::string boxText(const Rect& r) {
    return fmt::format("[{:.0f},{:.0f} .. {:.0f},{:.0f}]", r.x, r.y, r.max().x, r.max().y);
}

// A nearly transparent image counts as drawing nothing, so it is neither a piece to check nor a
// panel for its children.
bool drawsImage(const GameObject* go) {
    const Image* img = go->getComponent<Image>();
    return img && img->enabled() && img->color.a > 0.001f;
}

const Text* drawnText(const GameObject* go) {
    const Text* t = go->getComponent<Text>();
    return t && t->enabled() && t->color.a > 0.001f && !t->plainText().empty() && t->fontSize > 0 ? t : nullptr;
}

// Boxes here are already clipped. An empty extent means nothing is visible, and the parent then
// drops the object from its sibling checks.
struct Visited {
    GameObject* go = nullptr;
    Box own;           // what this object draws itself (the ink of a text)
    Box extent;        // own plus every visible descendant
    bool isText = false, layer = false;
    const LayoutIntent* intent = nullptr;
};

// Holds references to the options and the issue list, so both must outlive it.
class Walker {
public:
    Walker(const LayoutCheckOptions& o, std::vector<LayoutIssue>& out) : opts_(o), out_(out) {}

    void run(GameObject* root) {
        Box screen;
        if (const Canvas* c = Canvas::of(root))
            if (const RectTransform* crt = c->gameObject()->rectTransform()) screen = worldBox(crt);
        // Stays empty when no canvas rect is found, which turns the off-screen test off.
        screen_ = screen;
        visit(root, std::nullopt, std::nullopt, "", false);
    }

private:
    void add(LayoutIssue::Kind k, const GameObject* go, std::string other, std::string detail) {
        out_.push_back({k, pathOf(go), std::move(other), std::move(detail)});
    }

    // The ink of a text in world units, and an overflow report when it does not fit its rect.
    Box textInk(const Text& t, const RectTransform* rt, const Rect& world) {
        Rect r = rt->rect();
        // Also protects the divisions by the rect's width and height below.
        if (r.width <= 0 || r.height <= 0) return std::nullopt;
        Text::Layout L = t.layout(std::min(t.fontSize, 400), t.wrap ? r.width : 0);
        float w = L.width, h = L.height;
        if (!t.shrinkToFit && (w > r.width + opts_.tolerance || h > r.height + opts_.tolerance))
            add(LayoutIssue::Kind::TextOverflow, t.gameObject(), "",
                fmt::format("'{}' needs {:.0f}x{:.0f}, its rect is {:.0f}x{:.0f}", t.plainText(), w, h, r.width, r.height));
        // Cut to the rect once the overflow is reported, so the same excess does not show up again
        // as an overhang or overlap.
        w = std::min(w, r.width);
        h = std::min(h, r.height);
        float x0 = t.alignment == TextAlign::Left ? 0 : t.alignment == TextAlign::Right ? r.width - w : (r.width - w) * 0.5f;
        float y0 = t.verticalAlignment == TextVAlign::Bottom ? 0
                 : t.verticalAlignment == TextVAlign::Top    ? r.height - h
                                                             : (r.height - h) * 0.5f;
        // Local rect -> world box, axis by axis (UI rects are not rotated).
        float sx = world.width / r.width, sy = world.height / r.height;
        // For example, 120 units of centred ink in a 200 wide rect start at x0 = 40; at a world
        // scale of 0.5 that is 20 from the box's left edge and 60 wide.
        return Rect{world.x + x0 * sx, world.y + y0 * sy, w * sx, h * sy};
    }

    Visited visit(GameObject* go, Box clip, Box panel, const std::string& panelName, bool mayOverhang) {
        Visited v;
        v.go = go;
        const RectTransform* rt = go->rectTransform();
        // Returning here skips the whole subtree, so children below an object without a rect
        // transform are not checked either.
        if (!go->activeInHierarchy() || !rt) return v;
        if (const CanvasGroup* g = go->getComponent<CanvasGroup>(); g && g->enabled() && g->alpha <= 0.001f) return v;
        v.intent = go->getComponent<LayoutIntent>();
        if (v.intent && !v.intent->enabled()) v.intent = nullptr;
        const bool overhangOk = mayOverhang || (v.intent && v.intent->overhangs);
        Rect box = worldBox(rt);
        // Covering the parent's rect makes this a layer, which is exempt from the overhang,
        // off-screen and sibling tests.
        if (const GameObject* parent = go->parent())
            if (const RectTransform* prt = parent->rectTransform()) v.layer = holds(box, worldBox(prt), opts_.tolerance);

        Box drawn;
        if (const Text* t = drawnText(go)) {
            drawn = textInk(*t, rt, box);
            v.isText = true;
        } else if (drawsImage(go)) {
            drawn = box;
        }
        // Clipping can leave nothing, and the object then counts as drawing nothing itself.
        if (drawn && clip) drawn = intersect(*drawn, *clip);
        v.own = drawn;

        if (drawn && !v.layer) {
            if (panel && !overhangOk && !holds(*panel, *drawn, opts_.tolerance))
                add(LayoutIssue::Kind::Overhang, go, panelName,
                    fmt::format("{} leaves {}", boxText(*drawn), boxText(*panel)));
            // Only pieces straddling the edge are reported: on a screen of 0..1080 a piece at
            // 1060..1160 is, while one parked at 1200..1300 is not.
            if (screen_ && !overhangOk && crosses(*drawn, *screen_, opts_.tolerance) && !holds(*screen_, *drawn, opts_.tolerance))
                add(LayoutIssue::Kind::OffScreen, go, "screen", fmt::format("{} is cut by {}", boxText(*drawn), boxText(*screen_)));
        }
        v.extent = drawn;
        // The extent is just what the object draws itself, so a freeform object that draws nothing
        // is ignored by its siblings too.
        if (v.intent && v.intent->freeform) return v;

        Box childClip = clip;
        if (const RectMask* m = go->getComponent<RectMask>(); m && m->enabled()) {
            Rect inner{box.x + m->padding.x, box.y + m->padding.y, box.width - 2 * m->padding.x, box.height - 2 * m->padding.y};
            childClip = clip ? intersect(*clip, inner) : Box(inner);
            // An empty clip passed on would mean "not clipped", so a mask that leaves no area has
            // to stop the walk here.
            if (!childClip) return v; // nothing inside can show
        }
        // Pieces are held by the nearest picture they are drawn on.
        Box childPanel = panel;
        std::string childPanelName = panelName;
        // A layer image does not become the panel; its children are still measured against the
        // panel further out.
        if (drawsImage(go) && !v.layer) {
            childPanel = childClip ? intersect(box, *childClip) : Box(box);
            childPanelName = pathOf(go);
        }
        std::vector<Visited> kids;
        for (GameObject* c : go->children()) {
            // Permission to overhang passes down through objects without a picture and ends at one
            // that draws an image.
            Visited k = visit(c, childClip, childPanel, childPanelName, overhangOk && !drawsImage(go));
            if (k.extent) kids.push_back(k);
        }
        for (const Visited& k : kids) v.extent = v.extent ? unite(*v.extent, *k.extent) : *k.extent;
        checkSiblings(kids);
        return v;
    }

    // Looks at each pair once. Every entry must have an extent, as it is dereferenced unchecked;
    // visit keeps only such children.
    void checkSiblings(const std::vector<Visited>& kids) {
        for (size_t i = 0; i < kids.size(); ++i) {
            for (size_t j = i + 1; j < kids.size(); ++j) {
                const Visited& a = kids[i];
                const Visited& b = kids[j];
                if (a.layer || b.layer || (a.intent && a.intent->overlaps) || (b.intent && b.intent->overlaps)) continue;
                const Rect& ea = *a.extent;
                const Rect& eb = *b.extent;
                // A text beside a picture keeps its distance; on a picture that holds it, it is a caption.
                if (a.isText != b.isText) {
                    const Visited& text = a.isText ? a : b;
                    const Visited& pic = a.isText ? b : a;
                    const Rect& ink = *text.extent;
                    const Rect& picBox = *pic.extent;
                    if (holds(picBox, ink, opts_.tolerance)) continue;
                    // With the default clearance of 4, ink ending at 100 beside a box starting at
                    // 103 is reported, and one starting at 104 is not.
                    if (crosses(ink, picBox, opts_.tolerance) || gap(ink, picBox) < opts_.textClearance) {
                        add(LayoutIssue::Kind::TextTouches, text.go, pathOf(pic.go),
                            fmt::format("text {} is {:.1f} from {}", boxText(ink), gap(ink, picBox), boxText(picBox)));
                        // Keeps the pair from being reported a second time as an overlap.
                        continue;
                    }
                }
                if (!crosses(ea, eb, opts_.tolerance) || holds(ea, eb, opts_.tolerance) || holds(eb, ea, opts_.tolerance)) continue;
                add(LayoutIssue::Kind::Overlap, a.go, pathOf(b.go), fmt::format("{} crosses {}", boxText(ea), boxText(eb)));
            }
        }
    }

    const LayoutCheckOptions& opts_;
    std::vector<LayoutIssue>& out_;
    Box screen_;
};

} // namespace

// There is no default case, so compilers that warn about unhandled enumerators can point out a new
// kind without a name.
const char* kindName(LayoutIssue::Kind k) {
    switch (k) {
    case LayoutIssue::Kind::Overlap: return "overlap";
    case LayoutIssue::Kind::Overhang: return "overhang";
    case LayoutIssue::Kind::OffScreen: return "off screen";
    case LayoutIssue::Kind::TextOverflow: return "text overflow";
    case LayoutIssue::Kind::TextTouches: return "text touches";
    }
    return "?";
}

// A null root gives an empty list, the same result as a layout without issues.
std::vector<LayoutIssue> checkLayout(GameObject* root, const LayoutCheckOptions& opts) {
    std::vector<LayoutIssue> out;
    if (root) Walker(opts, out).run(root);
    return out;
}

std::string describe(const std::vector<LayoutIssue>& issues) {
    std::string s;
    for (const LayoutIssue& i : issues)
        s += fmt::format("{}: {}{}{} ({})\n", kindName(i.kind), i.path, i.other.empty() ? "" : " / ", i.other, i.detail);
    return s;
}

} // namespace game
