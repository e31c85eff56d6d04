#pragma once
#include <memory>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "platform/core/Ref.h"
#include "platform/math/Color.h"
#include "platform/math/Curve.h"
#include "platform/math/Vec.h"
#include "platform/render/Sprite.h"

namespace game {

class GameObject;

// What a curve drives on the object at its path.
enum class AnimProperty : uint8_t {
    PositionX, PositionY, // local position
    RotationZ,            // local euler z, degrees
    ScaleX, ScaleY,       // local scale
    ColorR, ColorG, ColorB, ColorA, // the object's Graphic (Image, SpriteRenderer, Text...)
    FillAmount,           // the object's Image
};

enum class WrapMode : uint8_t {
    Default,      // the clip's own mode
    Once,         // stops at the end (and rewinds)
    Loop,
    PingPong,
    ClampForever, // holds the last pose and keeps playing
};

struct CurveBinding {
    std::string path; // child path from the animated object, "" = the object itself
    AnimProperty property = AnimProperty::RotationZ;
    Curve curve;
};

struct SpriteKey {
    float time = 0;
    SpriteHandle sprite;
};

struct SpriteBinding {
    std::string path;
    std::vector<SpriteKey> keys; // the sprite of the last key at or before the time
};

// A named hook called on the animated object when the clip passes its time.
struct AnimationEvent {
    float time = 0;
    std::string functionName;
};

// Keyframe curves on named child transforms. Clips are shared (shared_ptr<const>) between
// every figure that plays them.
class AnimationClip {
public:
    std::string name;
    float length = 0; // 0: the last key's time
    WrapMode wrapMode = WrapMode::Once;
    std::vector<CurveBinding> curves;
    std::vector<SpriteBinding> sprites;
    std::vector<AnimationEvent> events;

    AnimationClip() = default;
    explicit AnimationClip(std::string n, WrapMode wrap = WrapMode::Once) : name(std::move(n)), wrapMode(wrap) {}

    float duration() const;

    // Builders. smooth keys ease through the points instead of joining them with straight lines.
    AnimationClip& curve(const std::string& path, AnimProperty p, Curve c);
    AnimationClip& keys(const std::string& path, AnimProperty p, const std::vector<std::pair<float, float>>& points,
                        bool smooth = false);
    AnimationClip& rotation(const std::string& path, const std::vector<std::pair<float, float>>& points, bool smooth = true) {
        return keys(path, AnimProperty::RotationZ, points, smooth);
    }
    AnimationClip& position(const std::string& path, const std::vector<std::pair<float, Vec2>>& points, bool smooth = true);
    AnimationClip& scale(const std::string& path, const std::vector<std::pair<float, Vec2>>& points, bool smooth = true);
    AnimationClip& color(const std::string& path, const std::vector<std::pair<float, Color>>& points);
    AnimationClip& sprite(const std::string& path, std::vector<SpriteKey> keys);
    AnimationClip& event(float time, std::string functionName);

    // Named clips for content builders (shared by every engine of the process).
    static void add(std::shared_ptr<const AnimationClip> clip);
    static std::shared_ptr<const AnimationClip> get(const std::string& name);
};

using ClipPtr = std::shared_ptr<const AnimationClip>;

// Path -> object lookups of one animated root, made once. A copy starts empty so that a copied
// figure binds to its own limbs.
class BindingCache {
public:
    BindingCache() = default;
    BindingCache(const BindingCache&) {}
    BindingCache& operator=(const BindingCache&) {
        clear();
        return *this;
    }
    void clear() {
        clips_.clear();
        map_.clear();
    }

private:
    friend class PoseMixer;
    struct Entry {
        Ref<GameObject> go;
        bool missing = false;
    };
    // Each clip's curves and sprite tracks, bound to their entries once: the same clips play
    // every frame, and hashing every path every frame showed up in profiles. The clip is held
    // so its address cannot be taken by another while it is listed here.
    struct ClipTargets {
        ClipPtr clip;
        size_t curveCount = 0, spriteCount = 0;
        std::vector<Entry*> curves, sprites;
    };
    const ClipTargets& targets(const ClipPtr& clip);
    Entry& entry(const std::string& path) { return map_[path]; } // map entries keep their place
    GameObject* objectOf(GameObject* root, Entry& e, const std::string& path);
    std::unordered_map<std::string, Entry> map_;
    std::vector<ClipTargets> clips_;
};

// Mixes what every playing state asks of each property, then writes the result.
// Per property: layers from the highest down, each taking its share (its total weight, at
// most 1) of what the layers above left; weights blend inside a layer. The shares found are
// normalised, so a lone state of weight 0.1 still poses fully.
// A player keeps one mixer: the channels and their lists stay from frame to frame, so mixing
// allocates nothing and finds each channel where it was last time.
class PoseMixer {
public:
    PoseMixer() = default;
    PoseMixer(const PoseMixer&) {}
    PoseMixer& operator=(const PoseMixer&) {
        channels_.clear();
        spriteChannels_.clear();
        return *this;
    }
    void add(GameObject* root, BindingCache& cache, const ClipPtr& clip, float time, int layer, float weight);
    void apply();

private:
    struct Contribution {
        int layer;
        float weight, value;
    };
    struct Channel {
        GameObject* go;
        AnimProperty prop;
        std::vector<Contribution> parts;
    };
    struct SpriteChannel {
        GameObject* go;
        int layer;
        float weight;
        SpriteHandle sprite;
    };
    std::vector<Channel> channels_;
    size_t next_ = 0; // where the next curve's channel most likely is
    std::vector<SpriteChannel> spriteChannels_;
};

// Calls an animation event's hook on the object; a hook that throws is logged, not passed on.
void sendHook(GameObject* go, const std::string& name);

// Sample time inside [0, length] for a running time under a wrap mode.
float wrapTime(float time, float length, WrapMode mode);

// Events whose time lies in (from, to] of a running time (loops and ping-pong unrolled).
// inclusiveStart also takes events exactly at from (a state's first frame).
void collectEvents(const AnimationClip& clip, float from, float to, float length, WrapMode mode, bool inclusiveStart,
                   std::vector<std::string>& out);

} // namespace game
