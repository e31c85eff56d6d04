// The arena's pickups (heart, shield, super arrow, freeze, rainbow), the falling bomb with its
// blast, the carried bomb's explosion and the rainbow volley. Pickups float down slowly in a
// soap bubble so the player has time to shoot them; the bomb sinks through the enemies, rests
// at their feet with its fuse fizzing and bursts when the player's arrow hits it.
#include "content/Pickups.h"
#include "content/SceneKit.h"

#include <cmath>
#include <memory>

#include "opponents/ArenaBomb.h"
#include "opponents/ArenaPickup.h"
#include "opponents/HealthPickup.h"
#include "opponents/RainbowVolley.h"
#include "opponents/SuperArrowPickup.h"
#include "platform/anim/Animation.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/GameObject.h"
#include "platform/core/RectTransform.h"
#include "platform/core/Scene.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/render/Graphic.h"
#include "platform/render/Image.h"
#include "platform/render/ParticleSystem.h"
#include "util/GameLayers.h"

namespace game::content {

namespace {

using kit::node;
using kit::particles;
using kit::pic;
using kit::playing;

struct Look {
    const char* sprite;
    Color tint;
};

// A pickup: a bubble with the item's icon, bobbing while it sinks.
GameObject* pickup(const char* name, Look look, ArenaPickup* (*attach)(GameObject*)) {
    GameObject* root = node(name, nullptr, {}, {64, 64}, GameLayers::Item);
    root->setActive(false);
    auto* rb = root->addComponent<Rigidbody2D>();
    rb->setGravityScale(0.2f);
    rb->setDrag(1.2f);
    rb->setFreezeRotation(true);
    auto* c = root->addComponent<CircleCollider2D>();
    c->setRadius(30);
    c->setIsTrigger(true);
    GameObject* bob = node("Bob", root, {}, {64, 64}, root->layer());
    pic("Glow", bob, "Particle", {}, {96, 96}, look.tint.withAlpha(0.55f));
    pic("Bubble", bob, "Bubble", {}, {70, 70}, Color::white().withAlpha(0.9f));
    pic("Icon", bob, look.sprite, {0, 0}, {38, 38});
    pic("Shine", bob, "Sparkle", {-16, 18}, {16, 16}, Color::white().withAlpha(0.9f));
    auto clip = std::make_shared<AnimationClip>("Bob", WrapMode::Loop);
    clip->keys("Bob", AnimProperty::PositionY, {{0, 0}, {0.7f, 6}, {1.4f, 0}})
        .scale("Bob/Bubble", {{0, {1, 1}}, {0.35f, {1.06f, 0.95f}}, {0.7f, {1, 1}}, {1.05f, {0.95f, 1.05f}}, {1.4f, {1, 1}}})
        .keys("Bob/Glow", AnimProperty::ColorA, {{0, 0.55f}, {0.7f, 0.25f}, {1.4f, 0.55f}})
        .rotation("Bob/Shine", {{0, 0}, {1.4f, 180}}, false);
    playing(root, clip);
    auto* src = root->addComponent<AudioSource>();
    src->playOnAwake = false;
    attach(root);
    return root;
}

template <typename T> ArenaPickup* with(GameObject* g) { return g->addComponent<T>(); }
template <const char* Kind> ArenaPickup* kinded(GameObject* g) {
    auto* i = g->addComponent<ArenaPickup>();
    i->kind = Kind;
    return i;
}
constexpr char kShield[] = "shield";
constexpr char kFreeze[] = "freeze";
constexpr char kRainbow[] = "rainbow";

// The orange flash of an explosion, its smoke ring and sparks; plays by itself.
GameObject* blast(const char* name, GameObject* parent, float radius) {
    int layer = GameLayers::Effect;
    GameObject* root = node(name, parent, {}, {radius * 2, radius * 2}, layer);
    pic("Smoke", root, "Particle", {}, {radius * 2.2f, radius * 2.2f}, Color::hex(0x5a4a44, 200));
    pic("Fire", root, "Particle", {}, {radius * 1.8f, radius * 1.8f}, Color::hex(0xff8a1c));
    pic("Core", root, "Particle", {}, {radius, radius}, Color::hex(0xfff2a0));
    pic("Ring", root, "Ring", {}, {radius * 2, radius * 2}, Color::hex(0xffd04a));
    GameObject* s = node("Sparks", root, {}, {10, 10}, layer);
    auto* ps = particles(s, "Sparkle", Color::hex(0xffe27a), Color::hex(0xff6a1c));
    ps->loop = false;
    ps->duration = 0.15f;
    ps->emissionRate = 160;
    ps->startSpeed = {radius * 1.5f, radius * 3.5f};
    ps->startSize = {8, 18};
    ps->startLifetime = {0.35f, 0.7f};
    ps->coneAngle = 360;
    ps->drag = 2;
    ps->colorOverLifetime = Gradient{Color::white(), Color::white().withAlpha(0)};
    auto c = std::make_shared<AnimationClip>("Blast", WrapMode::ClampForever);
    c->scale("Core", {{0, {0.2f, 0.2f}}, {0.08f, {1.3f, 1.3f}}, {0.3f, {0.6f, 0.6f}}})
        .keys("Core", AnimProperty::ColorA, {{0, 1}, {0.25f, 0.8f}, {0.4f, 0}})
        .scale("Fire", {{0, {0.3f, 0.3f}}, {0.12f, {1.05f, 1.05f}}, {0.5f, {1.15f, 1.15f}}})
        .keys("Fire", AnimProperty::ColorA, {{0, 1}, {0.3f, 0.7f}, {0.6f, 0}})
        .scale("Smoke", {{0, {0.4f, 0.4f}}, {0.3f, {1, 1}}, {0.9f, {1.25f, 1.25f}}})
        .keys("Smoke", AnimProperty::ColorA, {{0, 0}, {0.15f, 0.8f}, {0.9f, 0}})
        .scale("Ring", {{0, {0.2f, 0.2f}}, {0.25f, {1.2f, 1.2f}}})
        .keys("Ring", AnimProperty::ColorA, {{0, 1}, {0.25f, 0}});
    playing(root, c);
    return root;
}

constexpr float kBlastRadius = 120; // one regular enemy's width either side, a group at most

GameObject* bomb() {
    GameObject* root = node("ItemBomb", nullptr, {}, {56, 56}, GameLayers::Bomb);
    root->setActive(false);
    auto* rb = root->addComponent<Rigidbody2D>();
    rb->setGravityScale(0.25f);
    rb->setDrag(0.8f);
    rb->setAngularVelocity(40);
    // A trigger, so an arrow that meets it is not stopped in it first: the blast takes the arrow.
    auto* c = root->addComponent<CircleCollider2D>();
    c->setRadius(26);
    c->setIsTrigger(true);
    GameObject* g = pic("Graphic", root, "Bomb", {}, {56, 56});
    pic("Spark", g, "Sparkle", {16, 26}, {18, 18}, Color::hex(0xffd04a));
    auto clip = std::make_shared<AnimationClip>("Fuse", WrapMode::Loop);
    clip->scale("Graphic/Spark", {{0, {0.7f, 0.7f}}, {0.1f, {1.3f, 1.3f}}, {0.2f, {0.7f, 0.7f}}})
        .keys("Graphic", AnimProperty::ColorR, {{0, 1}, {0.4f, 1}, {0.5f, 0.6f}, {0.6f, 1}});
    playing(root, clip);
    // The blast circle: a trigger on a layer that touches nothing, read by an overlap query.
    GameObject* area = node("Area", root, {}, {kBlastRadius * 2, kBlastRadius * 2}, GameLayers::Effect);
    auto* ac = area->addComponent<CircleCollider2D>();
    ac->setRadius(kBlastRadius);
    ac->setIsTrigger(true);
    // Sets off carried bombs caught in the blast.
    GameObject* ex = node("Exploder", root, {}, {kBlastRadius * 2, kBlastRadius * 2}, GameLayers::Trigger);
    auto* ec = ex->addComponent<CircleCollider2D>();
    ec->setRadius(kBlastRadius);
    ec->setIsTrigger(true);
    ex->setActive(false);
    blast("Blast", root, kBlastRadius)->setActive(false);
    auto* b = root->addComponent<ArenaBomb>();
    b->affectArea = ac;
    b->lifeTime = 16; // long enough to wait for a crowd to gather round it
    return root;
}

GameObject* particleBoom() {
    GameObject* root = blast("ParticleBoom", nullptr, 90);
    auto* src = root->addComponent<AudioSource>();
    src->clip = AudioClip::get("BombFree");
    src->playOnAwake = true;
    return root;
}

// Seven arrows high over the field, slanting down into the enemies' side.
GameObject* rainbowVolley() {
    GameObject* root = node("RainBow", nullptr, {}, {0, 0}, GameLayers::ArrowA);
    root->setActive(false);
    auto* r = root->addComponent<RainbowVolley>();
    for (int i = 0; i < 7; ++i) {
        float x = -60 + 80 * float(i);
        float y = 360 + 25 * float(i % 2);
        GameObject* slot = node("Arrow" + std::to_string(i), root, {x, y}, {10, 10}, GameLayers::ArrowA);
        slot->transform()->setLocalEulerZ(-62 - 3 * float(i));
        r->arrowTemplates.push_back(slot);
    }
    // The rainbow itself: three soft bands arching over the field, fading as the arrows fall.
    GameObject* arc = node("Arc", root, {180, -40}, {10, 10}, GameLayers::Effect);
    const Color bands[] = {Color::hex(0xff5a6a), Color::hex(0xffd04a), Color::hex(0x5ab0ff)};
    for (int b = 0; b < 3; ++b) {
        float radius = 300 - 30 * float(b);
        for (int i = 0; i <= 30; ++i) {
            float a = (20 + 140 * float(i) / 30) * 3.14159265f / 180;
            pic("Band" + std::to_string(b) + "_" + std::to_string(i), arc, "Particle",
                {radius * std::cos(a), radius * std::sin(a)}, {44, 44}, bands[b].withAlpha(0.6f));
        }
    }
    auto c = std::make_shared<AnimationClip>("Arc", WrapMode::ClampForever);
    c->scale("Arc", {{0, {0.6f, 0.2f}}, {0.3f, {1, 1}}})
        .keys("Arc", AnimProperty::PositionY, {{0, -100}, {0.3f, -40}});
    playing(root, c);
    arc->addComponent<CanvasGroup>(); // the volley fades the bands together
    auto* src = root->addComponent<AudioSource>();
    src->clip = AudioClip::get("ArrowRelease");
    src->playOnAwake = true;
    return root;
}

} // namespace

const std::vector<std::string>& pickupNames() {
    static const std::vector<std::string> names{"ItemHealth", "ItemBarrier", "ItemSuperArrow", "ItemFreeze", "ItemRainbow"};
    return names;
}

void registerPickupTemplates() {
    Templates::add("ItemHealth", [] { return pickup("ItemHealth", {"Heart", Color::hex(0xff5a6a)}, with<HealthPickup>); });
    Templates::add("ItemBarrier", [] { return pickup("ItemBarrier", {"Shield", Color::hex(0x5ab0ff)}, kinded<kShield>); });
    Templates::add("ItemSuperArrow",
                   [] { return pickup("ItemSuperArrow", {"Arrow", Color::hex(0xffb21c)}, with<SuperArrowPickup>); });
    Templates::add("ItemFreeze", [] { return pickup("ItemFreeze", {"Ice", Color::hex(0x9fe8ff)}, kinded<kFreeze>); });
    Templates::add("ItemRainbow", [] { return pickup("ItemRainbow", {"Star", Color::hex(0xff7ad0)}, kinded<kRainbow>); });
    Templates::add("ItemBomb", [] { return bomb(); });
    Templates::add("ParticleBoom", [] { return particleBoom(); });
    Templates::add("RainBow", [] { return rainbowVolley(); });
}

} // namespace game::content
