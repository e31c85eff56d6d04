/*
 * Turns the active object tree into a flat list of graphics and plays it back through the engine's
 * render server, and answers pointer queries with a matching walk. sortedGroups lays out the
 * canvases and orders the roots; collect then goes down each root, composing matrices, alpha and
 * mask clips into items. render records the trails, draws the items in list order between
 * beginList and submit, and adds letterbox bars last. raycastAll repeats the walk for raycast
 * targets and reads its list from the back. Ordering and mask rules have to stay the same in both
 * walks, or pointer hits stop agreeing with the picture.
 */
#include "platform/render/RenderSystem.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Engine.h"
#include "platform/core/RectTransform.h"
#include "platform/core/Screen.h"
#include "platform/render/Camera.h"
#include "platform/render/Canvas.h"
#include "platform/render/Graphic.h"
#include "platform/render/LineRenderer.h"
#include "platform/render/RenderDevice.h"
#include "platform/render/RenderServer.h"

namespace game {

// Raw pointers, good only for the frame that collected them. The clip is an index rather than a
// pointer because clips_ may reallocate while the walk is still adding masks.
struct RenderSystem::Item {
    Graphic* g;
    Affine2 world;     // local -> the group's space (canvas units or world)
    Affine2 toDevice;  // the group's space -> device pixels
    float alpha;
    int clip;          // index into clips_, -1: none
    Canvas* canvas;
    int sortingOrder;
    int seq;
};

namespace {

struct Group {
    Canvas* canvas = nullptr; // null: the world
    GameObject* root = nullptr;
    int order = 0;
    int kind = 0;             // 0 world objects / world canvases, 1 overlay canvases
    int seq = 0;
};

Rect intersect(Rect a, Rect b) {
    float x0 = std::max(a.x, b.x), y0 = std::max(a.y, b.y);
    float x1 = std::min(a.x + a.width, b.x + b.width), y1 = std::min(a.y + a.height, b.y + b.height);
    // Rects that do not meet give an empty size, not a negative one: spans 0..10 and 20..30 give
    // x0 = 20, x1 = 10 and a width of 0.
    return {x0, y0, std::max(0.f, x1 - x0), std::max(0.f, y1 - y0)};
}

// Device pixels per screen pixel (a device may differ from the Screen size, e.g. in tests).
Vec2 deviceRatio() {
    Engine* e = Engine::currentOrNull();
    RenderServer* server = e ? e->findSystem<RenderServer>() : nullptr;
    RenderDevice* d = server ? server->target() : nullptr;
    // With no engine, server or target the ratio is 1, so raycasts still work, in plain Screen
    // pixels.
    if (!d) return {1, 1};
    return {d->width() / static_cast<float>(Screen::width()), d->height() / static_cast<float>(Screen::height())};
}

// Maps screen-space (y up, origin bottom-left) into device pixels (y down).
Affine2 screenToDevice() {
    Vec2 k = deviceRatio();
    Affine2 m;
    m.a = k.x;
    // The minus sign flips y and ty moves it back into view: at ratio 1 and height 720, screen y 0
    // lands on 720 and screen y 720 on 0.
    m.d = -k.y;
    m.tx = 0;
    m.ty = Screen::height() * k.y;
    return m;
}

// Scales a group's units to screen pixels and places its origin. An overlay canvas has its origin
// mid-screen; anything else goes through the main camera, or a fixed fit when there is none.
Affine2 groupToScreen(Canvas* c) {
    Affine2 m;
    if (c && c->renderMode == CanvasRenderMode::Overlay) {
        float s = c->scaleFactor();
        m.a = m.d = s;
        m.tx = Screen::width() * 0.5f;
        m.ty = Screen::height() * 0.5f;
        return m;
    }
    if (Camera* cam = Camera::main()) {
        float ppu = cam->pixelsPerUnit();
        Vec2 cen = cam->viewCenter();
        m.a = m.d = ppu;
        // Puts the view centre mid-screen: at 100 pixels per unit, centre x 2 and width 1280, tx
        // is 640 - 200 = 440, so x 2 maps to 200 + 440 = 640.
        m.tx = Screen::width() * 0.5f - cen.x * ppu;
        m.ty = Screen::height() * 0.5f - cen.y * ppu;
        return m;
    }
    // The smaller ratio keeps a 1280x720 area wholly visible: 1920x1080 gives 1.5, while 1280x1440
    // gives min(1, 2) = 1.
    float s = std::min(Screen::width() / 1280.f, Screen::height() / 720.f);
    m.a = m.d = s;
    m.tx = Screen::width() * 0.5f;
    m.ty = Screen::height() * 0.5f;
    return m;
}

// The roots that draw, in drawing order (their canvases laid out). World objects and world
// canvases share the first layer; plain world roots count as order 0, so a world canvas with a
// negative order sits behind them. Overlay canvases follow by their order.
std::vector<Group> sortedGroups() {
    std::vector<Group> groups;
    const auto& roots = Engine::current().roots();
    groups.reserve(roots.size());
    int seq = 0;
    for (GameObject* root : roots) {
        if (!root || root->isTemplate() || !root->activeInHierarchy()) continue; // templates never draw
        Canvas* c = root->getComponent<Canvas>();
        // A disabled canvas does not hide its root; the root is handled as a plain world object
        // instead.
        if (c && !c->isActiveAndEnabled()) c = nullptr;
        Group g;
        g.canvas = c;
        g.root = root;
        g.kind = c && c->renderMode == CanvasRenderMode::Overlay ? 1 : 0;
        g.order = c ? c->sortOrder : 0;
        g.seq = seq++;
        // Has to come before the walks, which read the canvas scale and the rects of its masks.
        if (c) c->refresh();
        groups.push_back(g);
    }
    // Stability matters: groups equal in kind and order keep the order of roots(), as seq is not
    // compared here.
    std::stable_sort(groups.begin(), groups.end(), [](const Group& a, const Group& b) {
        if (a.kind != b.kind) return a.kind < b.kind;
        return a.order < b.order;
    });
    return groups;
}

// Outside canvases, sortingOrder first, then the order met.
template <typename T> void sortWorldRun(std::vector<T>& v, size_t from) {
    // Only the tail from the given index is sorted, so items of earlier groups stay beneath it.
    std::stable_sort(v.begin() + static_cast<long>(from), v.end(), [](const T& a, const T& b) {
        if (a.sortingOrder != b.sortingOrder) return a.sortingOrder < b.sortingOrder;
        return a.seq < b.seq;
    });
}

// A mask's clip in device pixels: the screen-aligned box around its padded rect, inside the
// clip it sits in (outer, if any).
Rect maskBox(const RectMask& m, const RectTransform& rt, const Affine2& toDevice, const Rect* outer) {
    // Clips are upright boxes, so a rotated mask clips to the bounds of its four corners, which is
    // looser than its true outline. Taking min and max over all the corners also copes with the y
    // flip, which swaps top and bottom.
    Rect r = rt.rect();
    Vec2 pad = m.padding;
    Vec2 pts[4] = {{r.x + pad.x, r.y + pad.y}, {r.x + pad.x, r.y + r.height - pad.y},
                   {r.x + r.width - pad.x, r.y + r.height - pad.y}, {r.x + r.width - pad.x, r.y + pad.y}};
    float x0 = 1e30f, y0 = 1e30f, x1 = -1e30f, y1 = -1e30f;
    for (auto& q : pts) {
        Vec2 d = toDevice.apply(q);
        x0 = std::min(x0, d.x), x1 = std::max(x1, d.x), y0 = std::min(y0, d.y), y1 = std::max(y1, d.y);
    }
    Rect box{x0, y0, x1 - x0, y1 - y0};
    return outer ? intersect(box, *outer) : box;
}

} // namespace

RenderSystem::RenderSystem() = default;
RenderSystem::~RenderSystem() = default;

RenderSystem& RenderSystem::get() { return Engine::current().system<RenderSystem>(); }

// Appends the frame's graphics to out, back to front, and refills clips_, which the items index
// into. Both therefore have to be used together, before the next call.
void RenderSystem::collect(std::vector<Item>& out) {
    clips_.clear();
    std::vector<Group> groups = sortedGroups();
    Affine2 s2d = screenToDevice();
    size_t worldStart = out.size();
    bool inWorldRun = false;
    int itemSeq = 0;
    for (const Group& g : groups) {
        bool plainWorld = !g.canvas;
        // Neighbouring plain world roots form one run, sorted together so that sortingOrder works
        // across roots. A canvas ends the run: world, world, canvas, world sorts the first two
        // together and the last one apart, and nothing crosses the canvas.
        if (plainWorld && !inWorldRun) {
            worldStart = out.size();
            inWorldRun = true;
        } else if (!plainWorld && inWorldRun) {
            sortWorldRun(out, worldStart);
            inWorldRun = false;
        }
        Affine2 toDevice = s2d * groupToScreen(g.canvas);
        // Depth-first, parents before children, siblings in order.
        struct Frame {
            GameObject* go;
            Affine2 parent;
            float alpha;
            int clip;
        };
        std::vector<Frame> stack{{g.root, Affine2{}, 1.f, -1}};
        while (!stack.empty()) {
            Frame f = stack.back();
            stack.pop_back();
            GameObject* go = f.go;
            // Skips the children too, as they are pushed only further down.
            if (!go->activeInHierarchy()) continue;
            Affine2 world = f.parent * go->transform()->localMatrix();
            float alpha = f.alpha;
            int clip = f.clip;
            bool drawable = false;
            // A first pass settles alpha and clip before any graphic is added, so a group or mask
            // affects the graphics on its own object whatever the order of the components.
            for (auto& comp : go->components()) {
                Component* cp = comp.get();
                uint32_t kinds = cp->systemKinds();
                if (!kinds || !cp->alive() || !cp->enabled()) continue;
                drawable = drawable || (kinds & kRenderGraphic);
                if (kinds & kRenderCanvasGroup) {
                    // Nested groups multiply: 0.5 inside 0.5 draws at 0.25.
                    alpha *= static_cast<CanvasGroup*>(cp)->alpha;
                } else if (kinds & kRenderMask) {
                    if (auto* rt = go->rectTransform()) {
                        // maskBox returns its box by value before push_back may move the storage,
                        // so the pointer to the outer clip is not used once it could dangle.
                        clips_.push_back(maskBox(*static_cast<RectMask*>(cp), *rt, toDevice * world, clip >= 0 ? &clips_[clip] : nullptr));
                        clip = static_cast<int>(clips_.size()) - 1;
                    }
                }
            }
            // Drops the whole subtree as well, since children would start from this same alpha.
            if (alpha <= 0.001f) continue;
            for (auto& comp : go->components()) {
                if (!drawable) break;
                if (!(comp->systemKinds() & kRenderGraphic)) continue;
                auto* gr = static_cast<Graphic*>(comp.get());
                if (!gr->alive() || !gr->enabled()) continue;
                // Canvas items take sortingOrder 0, because inside a canvas the hierarchy alone
                // decides the order.
                out.push_back({gr, world, toDevice, alpha, clip, g.canvas, g.canvas ? 0 : gr->sortingOrder, itemSeq++});
            }
            const auto& kids = go->children();
            // Pushed last to first, so the first child is popped, and drawn, first.
            for (size_t i = kids.size(); i-- > 0;) stack.push_back({kids[i], world, alpha, clip});
        }
    }
    // A run that reaches the end has no canvas after it to close it.
    if (inWorldRun) sortWorldRun(out, worldStart);
}

void RenderSystem::render() {
    if (!RenderServer::get().target()) {
        // Nothing to draw to: trails still keep their points, and those need no layout.
        auto trails = trails_;
        // Loops over a copy, so a change to trails_ during record() cannot upset the iteration.
        for (auto& t : trails)
            if (TrailRenderer* tr = t.get(); tr && tr->isActiveAndEnabled()) tr->record();
        return;
    }
    std::vector<Item>& items = items_;
    items.clear();
    collect(items);
    // Recorded after the walk and before drawing, so what a trail adds is there for this frame's
    // draw.
    for (auto& it : items)
        if (it.g->systemKinds() & kRenderTrail) static_cast<TrailRenderer*>(it.g)->record();
    RenderServer& server = RenderServer::get();
    // Looked up again after layout and recording; without a target the counters keep the values of
    // the last frame drawn.
    if (!server.target()) return;
    RenderServer* dev = &server;
    Camera* cam = Camera::main();
    Color clear = cam && cam->clearBackground ? cam->backgroundColor : Color::hex(0x1b2a3a);
    dev->beginList(clear);
    // Matches no clip value, not even -1, so the first item sets the clip explicitly.
    int curClip = -2;
    for (auto& it : items) {
        if (it.clip != curClip) {
            curClip = it.clip;
            dev->setClip(curClip >= 0 ? &clips_[curClip] : nullptr);
        }
        Painter p(dev, it.toDevice);
        p.local = it.toDevice * it.world;
        p.alpha = it.alpha;
        // One scale for both axes, the root of the area scale: 2 by 8 gives sqrt(16) = 4. The y
        // flip makes the determinant negative, hence the abs.
        p.deviceScale = std::sqrt(std::abs(p.local.determinant()));
        it.g->draw(p);
    }
    // Without this the last item's mask would cut the bars.
    dev->setClip(nullptr);
    // Letterboxed overlay canvases get bars over whatever lies outside them.
    Affine2 s2d = screenToDevice();
    for (GameObject* root : Engine::current().roots()) {
        if (!root || root->isTemplate() || !root->activeInHierarchy()) continue; // templates never draw
        auto* c = root->getComponent<Canvas>();
        if (!c || !c->isActiveAndEnabled() || c->scaling != CanvasScaling::Letterbox || c->renderMode != CanvasRenderMode::Overlay)
            continue;
        Rect r = c->screenRect();
        float W = static_cast<float>(Screen::width()), H = static_cast<float>(Screen::height());
        Painter p(dev, s2d);
        p.local = s2d;
        // The half pixel ignores rounding. With W 1280, r.x 160 and r.width 960, the bars cover
        // 0..160 and 1120..1280.
        if (r.x > 0.5f) {
            p.rect({0, 0, r.x, H}, c->letterboxColor);
            p.rect({r.x + r.width, 0, W - r.x - r.width, H}, c->letterboxColor);
        }
        if (r.y > 0.5f) {
            p.rect({0, 0, W, r.y}, c->letterboxColor);
            p.rect({0, r.y + r.height, W, H - r.y - r.height}, c->letterboxColor);
        }
    }
    dev->submit();
    // Read after submit, so the counts include the bars.
    lastDrawCount_ = dev->primitives();
    lastDrawCalls_ = dev->drawCalls();
    ++framesDrawn_;
}

// Takes a y-up Screen point and returns the hits top-most first. Alpha plays no part here: a
// faded-out graphic can still be hit unless its group stops blocking.
std::vector<RaycastHit> RenderSystem::raycastAll(Vec2 screenPx) {
    // The same walk and order as the draw list, but it keeps raycast targets only, and works out
    // a world matrix only for them, the masks, and what those hang from: a pointer dragging over
    // a busy field asks every frame, and most of what is on screen is no target.
    std::vector<Group> groups = sortedGroups();
    // Parents are indices because nodes grows during the walk and would invalidate pointers.
    struct Node {
        GameObject* go;
        int parent; // -1: a group's root
        bool known;
        Affine2 world;
    };
    struct Target {
        Graphic* g;
        int node;
        Affine2 toDevice;
        int clip;
        Canvas* canvas;
        int sortingOrder;
        int seq;
    };
    // Kept from call to call for their storage (one pointer asks every frame while it drags).
    thread_local std::vector<Node> nodes;
    thread_local std::vector<Target> targets;
    thread_local std::vector<Rect> clips;
    thread_local std::vector<int> chain;
    // These still hold the last call's entries. They are shared by all calls on the thread, so
    // nothing called from here, hitLocal included, may raycast again.
    nodes.clear();
    targets.clear();
    clips.clear();
    // Climbs to the nearest ancestor already worked out, then fills in downwards. For a grandchild
    // under a known root the chain is {grandchild, child}, run backwards so the child's matrix
    // exists first; siblings then reuse it.
    auto worldOf = [&](int i) {
        chain.clear();
        for (int k = i; k >= 0 && !nodes[k].known; k = nodes[k].parent) chain.push_back(k);
        for (size_t j = chain.size(); j-- > 0;) {
            Node& n = nodes[chain[j]];
            Affine2 local = n.go->transform()->localMatrix();
            n.world = n.parent >= 0 ? nodes[n.parent].world * local : local;
            n.known = true;
        }
        return nodes[i].world;
    };
    Affine2 s2d = screenToDevice();
    size_t worldStart = 0;
    bool inWorldRun = false;
    int targetSeq = 0;
    struct Frame {
        int node;
        int clip;
    };
    thread_local std::vector<Frame> stack;
    stack.clear();
    for (const Group& g : groups) {
        bool plainWorld = !g.canvas;
        if (plainWorld && !inWorldRun) {
            worldStart = targets.size();
            inWorldRun = true;
        } else if (!plainWorld && inWorldRun) {
            sortWorldRun(targets, worldStart);
            inWorldRun = false;
        }
        Affine2 toDevice = s2d * groupToScreen(g.canvas);
        nodes.push_back({g.root, -1, false, {}});
        stack.push_back({static_cast<int>(nodes.size()) - 1, -1});
        while (!stack.empty()) {
            Frame f = stack.back();
            stack.pop_back();
            GameObject* go = nodes[f.node].go;
            if (!go->activeInHierarchy()) continue;
            int clip = f.clip;
            bool blocks = true, targetHere = false;
            for (auto& comp : go->components()) {
                Component* cp = comp.get();
                uint32_t kinds = cp->systemKinds();
                if (!kinds || !cp->alive() || !cp->enabled()) continue;
                // Remembered so that objects without a target skip the second pass over their
                // components.
                if (kinds & kRenderGraphic) targetHere = targetHere || static_cast<Graphic*>(cp)->raycastTarget;
                if (kinds & kRenderCanvasGroup) {
                    if (!static_cast<CanvasGroup*>(cp)->blocksRaycasts) blocks = false;
                } else if ((kinds & kRenderMask) && blocks) {
                    if (auto* rt = go->rectTransform()) {
                        clips.push_back(maskBox(*static_cast<RectMask*>(cp), *rt, toDevice * worldOf(f.node), clip >= 0 ? &clips[clip] : nullptr));
                        clip = static_cast<int>(clips.size()) - 1;
                    }
                }
            }
            // A group that does not block removes its own graphics and everything beneath it.
            if (!blocks) continue;
            if (targetHere)
                for (auto& comp : go->components()) {
                    if (!(comp->systemKinds() & kRenderGraphic)) continue;
                    auto* gr = static_cast<Graphic*>(comp.get());
                    if (!gr->alive() || !gr->enabled() || !gr->raycastTarget) continue;
                    targets.push_back({gr, f.node, toDevice, clip, g.canvas, g.canvas ? 0 : gr->sortingOrder, targetSeq++});
                }
            const auto& kids = go->children();
            for (size_t i = kids.size(); i-- > 0;) {
                nodes.push_back({kids[i], f.node, false, {}});
                stack.push_back({static_cast<int>(nodes.size()) - 1, clip});
            }
        }
    }
    if (inWorldRun) sortWorldRun(targets, worldStart);

    std::vector<RaycastHit> hits;
    Vec2 dev = s2d.apply(screenPx);
    // The last target is drawn on top, so going backwards gives top-most first.
    for (size_t i = targets.size(); i-- > 0;) {
        const Target& t = targets[i];
        // The cheap test comes first, sparing clipped-out targets a matrix and an inverse.
        if (t.clip >= 0 && !clips[t.clip].contains(dev)) continue;
        Affine2 full = t.toDevice * worldOf(t.node);
        // An object scaled to nothing has no inverse and cannot be hit.
        if (std::abs(full.determinant()) < 1e-12f) continue;
        Vec2 local = full.inverse().apply(dev);
        if (!t.g->hitLocal(local)) continue;
        // The depth counts raycast targets only, so it compares hits of one call but is no index
        // into the draw list.
        hits.push_back({t.g, t.canvas, local, static_cast<int>(i)});
    }
    return hits;
}

// Builds the full hit list and takes its front; out is left untouched when nothing is hit.
bool RenderSystem::raycast(Vec2 screenPx, RaycastHit& out) {
    auto hits = raycastAll(screenPx);
    if (hits.empty()) return false;
    out = hits.front();
    return true;
}

} // namespace game
