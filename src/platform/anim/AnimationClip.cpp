/*
 * Builds clips from keyed curves, sprite tracks and timed events, and turns them into writes on
 * live objects. Each clip is added to a PoseMixer at an already wrapped time; the mixer asks a
 * BindingCache which object a path means and gathers values per object and property. Objects stay
 * unchanged until apply blends those values, writes them and empties the lists, so a frame's adds
 * must precede its apply. Events take another route: collectEvents works on the unwrapped running
 * time, and sendHook delivers a name. Named clips sit in one registry behind a mutex.
 */
#include "platform/anim/AnimationClip.h"

#include <algorithm>
#include <cmath>
#include <exception>
#include <mutex>

#include "platform/core/GameObject.h"
#include "platform/core/Guard.h"
#include "platform/core/Transform.h"
#include "platform/log/Log.h"
#include "platform/math/Mathf.h"
#include "platform/render/Graphic.h"
#include "platform/render/Image.h"

namespace game {

namespace {

// Function-local statics are built on first use, so clips can be registered even from static
// initialisers elsewhere.
std::mutex& registryMutex() {
    static std::mutex m;
    return m;
}
// Hold registryMutex for as long as the returned map is being used.
std::unordered_map<std::string, ClipPtr>& registry() {
    static std::unordered_map<std::string, ClipPtr> r;
    return r;
}

// Keys through the points; smooth ones take the slope of their neighbours (flat at the ends),
// which reads as a natural swing rather than a robot's.
Curve makeCurve(const std::vector<std::pair<float, float>>& pts, bool smooth) {
    if (!smooth || pts.size() < 2) return Curve::linearKeys(pts);
    std::vector<Keyframe> keys;
    for (size_t i = 0; i < pts.size(); ++i) {
        float slope = 0;
        if (i > 0 && i + 1 < pts.size()) {
            // The slope spans both neighbours: for (0,0), (1,10), (3,30) the middle key gets 30 /
            // 3 = 10. Neighbours at the same time would divide by zero, so they give a flat key.
            float dt = pts[i + 1].first - pts[i - 1].first;
            slope = dt > 0 ? (pts[i + 1].second - pts[i - 1].second) / dt : 0;
        }
        keys.push_back({pts[i].first, pts[i].second, slope, slope});
    }
    return Curve(std::move(keys));
}

} // namespace

float AnimationClip::duration() const {
    // An explicit length wins even when keys or events lie beyond it. Otherwise the end is the
    // latest key or event, and a clip with none of them lasts 0.
    if (length > 0) return length;
    float end = 0;
    for (const auto& c : curves)
        if (!c.curve.keys().empty()) end = std::max(end, c.curve.keys().back().time);
    for (const auto& s : sprites)
        if (!s.keys.empty()) end = std::max(end, s.keys.back().time);
    for (const auto& e : events) end = std::max(end, e.time);
    return end;
}

AnimationClip& AnimationClip::curve(const std::string& path, AnimProperty p, Curve c) {
    // Nothing is replaced here: a second curve for the same path and property joins the first, and
    // the mixer then averages the two.
    curves.push_back({path, p, std::move(c)});
    return *this;
}

AnimationClip& AnimationClip::keys(const std::string& path, AnimProperty p, const std::vector<std::pair<float, float>>& points,
                                   bool smooth) {
    return curve(path, p, makeCurve(points, smooth));
}

namespace {
// A 2D key track is two float tracks, one per axis.
void splitKeys(const std::vector<std::pair<float, Vec2>>& points, std::vector<std::pair<float, float>>& xs,
               std::vector<std::pair<float, float>>& ys) {
    for (const auto& [t, v] : points) {
        xs.push_back({t, v.x});
        ys.push_back({t, v.y});
    }
}
} // namespace

AnimationClip& AnimationClip::position(const std::string& path, const std::vector<std::pair<float, Vec2>>& points, bool smooth) {
    std::vector<std::pair<float, float>> xs, ys;
    splitKeys(points, xs, ys);
    // Both axes get the same key times, but from here on they are independent curves and
    // independent mixer channels.
    keys(path, AnimProperty::PositionX, xs, smooth);
    return keys(path, AnimProperty::PositionY, ys, smooth);
}

AnimationClip& AnimationClip::scale(const std::string& path, const std::vector<std::pair<float, Vec2>>& points, bool smooth) {
    std::vector<std::pair<float, float>> xs, ys;
    splitKeys(points, xs, ys);
    keys(path, AnimProperty::ScaleX, xs, smooth);
    return keys(path, AnimProperty::ScaleY, ys, smooth);
}

AnimationClip& AnimationClip::color(const std::string& path, const std::vector<std::pair<float, Color>>& points) {
    std::vector<std::pair<float, float>> r, g, b, a;
    for (const auto& [t, c] : points) {
        r.push_back({t, c.r});
        g.push_back({t, c.g});
        b.push_back({t, c.b});
        a.push_back({t, c.a});
    }
    // Colours are always joined by straight lines, since keys is called without smooth.
    keys(path, AnimProperty::ColorR, r);
    keys(path, AnimProperty::ColorG, g);
    keys(path, AnimProperty::ColorB, b);
    return keys(path, AnimProperty::ColorA, a);
}

AnimationClip& AnimationClip::sprite(const std::string& path, std::vector<SpriteKey> k) {
    // Sampling takes the last key in list order that is not after the time, so the list must be
    // sorted. The stable sort lets the later given of two keys at one time win.
    std::stable_sort(k.begin(), k.end(), [](const SpriteKey& a, const SpriteKey& b) { return a.time < b.time; });
    sprites.push_back({path, std::move(k)});
    return *this;
}

AnimationClip& AnimationClip::event(float time, std::string functionName) {
    events.push_back({time, std::move(functionName)});
    // Kept sorted after each insertion because collectEvents walks the list forwards or backwards
    // to fire events in playing order. Events at the same time keep the order they were added in.
    std::stable_sort(events.begin(), events.end(), [](const AnimationEvent& a, const AnimationEvent& b) { return a.time < b.time; });
    return *this;
}

void AnimationClip::add(std::shared_ptr<const AnimationClip> clip) {
    if (!clip || clip->name.empty()) {
        Log::warning("An animation clip without a name cannot be registered");
        return;
    }
    std::lock_guard lock(registryMutex());
    // A clip of the same name is replaced in the registry only; players holding the old one keep
    // it alive through their own pointer.
    registry()[clip->name] = std::move(clip);
}

std::shared_ptr<const AnimationClip> AnimationClip::get(const std::string& name) {
    std::lock_guard lock(registryMutex());
    auto it = registry().find(name);
    if (it == registry().end()) {
        Log::warning("Unknown animation clip '{}'", name);
        return nullptr;
    }
    return it->second;
}

// ---------------------------------------------------------------- bindings

GameObject* BindingCache::objectOf(GameObject* root, Entry& e, const std::string& path) {
    // The empty path bypasses the cache entry, so it follows whatever root is passed in.
    if (path.empty()) return root;
    if (e.missing) return nullptr;
    // A bound object is reused without checking its path again. Once the reference no longer
    // yields an object, the path is searched afresh.
    if (GameObject* go = e.go.get()) return go;
    GameObject* go = root->find(path);
    if (!go) {
        // Once per path: a clip made for another figure should not flood the log.
        Log::warning("Animation on '{}' has no child '{}'; that part stays put", root->name(), path);
        // The miss is remembered until the cache is cleared, so a child added later under this
        // path is not picked up before then.
        e = {{}, true};
        return nullptr;
    }
    e = {Ref<GameObject>(go), false};
    return go;
}

// Finds or makes the list of entries matching the clip's curves and sprites index by index. The
// returned reference holds only until the next call, which may erase from or append to clips_.
const BindingCache::ClipTargets& BindingCache::targets(const ClipPtr& clip) {
    const AnimationClip* c = clip.get();
    for (auto& t : clips_)
        if (t.clip.get() == c) {
            // Clips are shared as const, but their builder may still hold a writable pointer and
            // append tracks. Without this check the mixer would index past the end of the bound
            // lists.
            if (t.curveCount == c->curves.size() && t.spriteCount == c->sprites.size()) return t;
            t.clip = nullptr; // built up further since it was bound: bind it again
        }
    clips_.erase(std::remove_if(clips_.begin(), clips_.end(), [](const ClipTargets& t) { return !t.clip; }), clips_.end());
    ClipTargets t;
    t.clip = clip;
    t.curveCount = c->curves.size();
    t.spriteCount = c->sprites.size();
    // Entry pointers survive later insertions because an unordered_map never moves its elements.
    // Clearing the map would leave them dangling, which is why clear empties clips_ too.
    for (const auto& b : c->curves) t.curves.push_back(&entry(b.path));
    for (const auto& s : c->sprites) t.sprites.push_back(&entry(s.path));
    clips_.push_back(std::move(t));
    return clips_.back();
}

// ---------------------------------------------------------------- mixing

void PoseMixer::add(GameObject* root, BindingCache& cache, const ClipPtr& clipPtr, float time, int layer, float weight) {
    // Written as a negation so that a NaN weight is turned away along with zero and negative ones.
    if (!(weight > 0) || !clipPtr || !root) return;
    const AnimationClip& clip = *clipPtr;
    const BindingCache::ClipTargets& bound = cache.targets(clipPtr);
    for (size_t i = 0; i < clip.curves.size(); ++i) {
        const CurveBinding& b = clip.curves[i];
        GameObject* go = cache.objectOf(root, *bound.curves[i], b.path);
        if (!go) continue;
        float v = b.curve.evaluate(time);
        // Players tend to add the same curves in the same order each frame, so the channel after
        // the last one used is tried first. The linear search runs only when that guess fails, and
        // a new channel is appended when the search finds none.
        auto same = [&](const Channel& c) { return c.go == go && c.prop == b.property; };
        size_t at = next_;
        if (at >= channels_.size() || !same(channels_[at])) {
            at = static_cast<size_t>(std::find_if(channels_.begin(), channels_.end(), same) - channels_.begin());
            if (at == channels_.size()) channels_.push_back({go, b.property, {}});
        }
        channels_[at].parts.push_back({layer, weight, v});
        next_ = at + 1;
    }
    for (size_t i = 0; i < clip.sprites.size(); ++i) {
        const SpriteBinding& s = clip.sprites[i];
        if (s.keys.empty()) continue;
        GameObject* go = cache.objectOf(root, *bound.sprites[i], s.path);
        if (!go) continue;
        // Before the first key's time the first sprite already shows. The small tolerance below
        // keeps rounding from delaying a key by a frame.
        const SpriteKey* key = &s.keys.front();
        for (const auto& k : s.keys)
            if (k.time <= time + 1e-6f) key = &k;
        // Sprites cannot blend: the strongest (highest layer, then heaviest) wins.
        auto it = std::find_if(spriteChannels_.begin(), spriteChannels_.end(), [&](const SpriteChannel& c) { return c.go == go; });
        if (it == spriteChannels_.end()) spriteChannels_.push_back({go, layer, weight, key->sprite});
        else if (layer > it->layer || (layer == it->layer && weight > it->weight)) *it = {go, layer, weight, key->sprite};
    }
}

void PoseMixer::apply() {
    // The next frame's adds start again at the first channel, in step with the order they were
    // created in.
    next_ = 0;
    // Channels nobody asked for this time go (their objects may be gone); the rest stay, emptied.
    channels_.erase(std::remove_if(channels_.begin(), channels_.end(), [](const Channel& c) { return c.parts.empty(); }),
                    channels_.end());
    for (auto& ch : channels_) {
        auto& parts = ch.parts;
        // Highest layer first, in the order they came inside a layer; a handful each, so an
        // insertion sort, which needs no buffer.
        for (size_t i = 1; i < parts.size(); ++i)
            for (size_t j = i; j > 0 && parts[j - 1].layer < parts[j].layer; --j) std::swap(parts[j - 1], parts[j]);
        // Worked through: layer 1 asks for 40 at weight 0.25 and layer 0 for 20 at weight 1. Layer
        // 1 takes a share of 0.25 and leaves 0.75 for layer 0, so acc is 10 + 15 = 25, total is 1
        // and the result is 25.
        float remaining = 1, acc = 0, total = 0;
        for (size_t i = 0; i < parts.size() && remaining > 1e-6f;) {
            size_t j = i;
            float sum = 0;
            while (j < parts.size() && parts[j].layer == parts[i].layer) sum += parts[j++].weight;
            // Weights adding up to more than 1 are scaled down to share the layer: two of weight 1
            // get 0.5 each. Smaller sums are left alone, so the layers below receive the rest.
            float norm = sum > 1 ? 1 / sum : 1;
            for (size_t k = i; k < j; ++k) {
                float w = parts[k].weight * norm * remaining;
                acc += w * parts[k].value;
                total += w;
            }
            // A layer whose weights reach 1 leaves nothing, which ends the loop and hides every
            // layer below it.
            remaining *= 1 - std::min(sum, 1.f);
            i = j;
        }
        // Clearing keeps the allocated memory. It also marks the channel as unused, so if no add
        // refills it, the next apply drops it before touching its object pointer.
        parts.clear();
        if (total <= 0 || !ch.go->alive()) continue;
        float v = acc / total;
        Transform* t = ch.go->transform();
        switch (ch.prop) {
        // A pose that holds writes nothing: an untouched transform is one physics and the
        // layout need not look at again.
        case AnimProperty::PositionX: {
            // The position is read back for each channel, so the X and Y channels of one object
            // keep each other's writes.
            Vec3 p = t->localPosition();
            if (p.x != v) t->setLocalPosition({v, p.y, p.z});
            break;
        }
        case AnimProperty::PositionY: {
            Vec3 p = t->localPosition();
            if (p.y != v) t->setLocalPosition({p.x, v, p.z});
            break;
        }
        case AnimProperty::RotationZ: {
            // Angles are mixed as plain degrees before this point. The whole local rotation is
            // replaced, unlike position and scale, which keep their other axes.
            Quat q = Quat::euler(v);
            if (!(q == t->localRotation())) t->setLocalRotation(q);
            break;
        }
        case AnimProperty::ScaleX: {
            Vec3 sc = t->localScale();
            if (sc.x != v) t->setLocalScale({v, sc.y, sc.z});
            break;
        }
        case AnimProperty::ScaleY: {
            Vec3 sc = t->localScale();
            if (sc.y != v) t->setLocalScale({sc.x, v, sc.z});
            break;
        }
        case AnimProperty::ColorR:
        case AnimProperty::ColorG:
        case AnimProperty::ColorB:
        case AnimProperty::ColorA: {
            Graphic* g = ch.go->getComponent<Graphic>();
            if (!g) break;
            // Blended or keyed values may leave the 0 to 1 range, so they are clamped before being
            // stored.
            float c = mathf::clamp01(v);
            if (ch.prop == AnimProperty::ColorR) g->color.r = c;
            else if (ch.prop == AnimProperty::ColorG) g->color.g = c;
            else if (ch.prop == AnimProperty::ColorB) g->color.b = c;
            else g->color.a = c;
            break;
        }
        case AnimProperty::FillAmount:
            if (Image* img = ch.go->getComponent<Image>()) img->fillAmount = mathf::clamp01(v);
            break;
        }
    }
    for (auto& s : spriteChannels_) {
        if (!s.go->alive()) continue;
        // An Image takes precedence; the SpriteRenderer is tried only on objects without one.
        if (Image* img = s.go->getComponent<Image>()) img->sprite = s.sprite;
        else if (SpriteRenderer* sr = s.go->getComponent<SpriteRenderer>()) sr->sprite = s.sprite;
    }
    spriteChannels_.clear();
}

void sendHook(GameObject* go, const std::string& name) {
    guardCall(go, "animation event '" + name + "'", [&] { go->sendMessage(name); });
}

// ---------------------------------------------------------------- time

float wrapTime(float time, float length, WrapMode mode) {
    // For a length of 2 and a time of 3.5, Loop gives 1.5, PingPong 0.5 and the other modes 2.
    // Default is clamped like Once, so callers resolve it to the clip's own mode first.
    if (length <= 0) return 0;
    switch (mode) {
    case WrapMode::Loop: return mathf::repeat(time, length);
    case WrapMode::PingPong: return mathf::pingPong(time, length);
    default: return mathf::clamp(time, 0.f, length);
    }
}

void collectEvents(const AnimationClip& clip, float from, float to, float length, WrapMode mode, bool inclusiveStart,
                   std::vector<std::string>& out) {
    // Clocks that run backwards fire nothing, and the length check also protects the divisions
    // below.
    if (clip.events.empty() || to < from || length <= 0) return;
    bool repeats = mode == WrapMode::Loop || mode == WrapMode::PingPong;
    if (!repeats) {
        // The start is excluded and the end included, so an event exactly on the border of two
        // frames fires once, in the earlier one.
        for (const auto& e : clip.events)
            if ((e.time > from || (inclusiveStart && e.time >= from)) && e.time <= to) out.push_back(e.functionName);
        return;
    }
    // A huge frame never fires more than a few rounds of events.
    int first = static_cast<int>(std::floor(from / length));
    // At most five rounds are visited, however far the clock jumped; events of later rounds are
    // dropped.
    int last = std::min(static_cast<int>(std::floor(to / length)), first + 4);
    for (int k = first; k <= last; ++k) {
        // Odd rounds of a ping-pong run from the end to the start. Comparing with != 0 also works
        // for negative rounds, where the remainder is -1.
        bool backwards = mode == WrapMode::PingPong && (k % 2 != 0);
        for (size_t i = 0; i < clip.events.size(); ++i) {
            const auto& e = backwards ? clip.events[clip.events.size() - 1 - i] : clip.events[i];
            // With a length of 2 and an event at 0.5, round 0 meets it at 0.5 and a backwards
            // round 1 at 2 * 2 - 0.5 = 3.5.
            float at = backwards ? (k + 1) * length - e.time : k * length + e.time;
            if ((at > from || (inclusiveStart && at >= from)) && at <= to) out.push_back(e.functionName);
        }
    }
}

} // namespace game
