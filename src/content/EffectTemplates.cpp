// The effects around a fighter: heal, ice, roots, stun, the shield bubble, the dropped coin,
// blood and the head-shot banner. Each plays by itself once copied: an Animation with its clip
// as default, a sound on an audio source that plays on waking.
#include "content/EffectTemplates.h"
#include "content/SceneKit.h"
#include "content/ScreenTextKit.h"

#include <cmath>
#include <memory>
#include <vector>
#include <string>

#include "combat/BloodController.h"
#include "opponents/DroppedCoin.h"
#include "combat/FreezeElement.h"
#include "combat/ShieldController.h"
#include "platform/anim/Animation.h"
#include "platform/anim/Animator.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/GameObject.h"
#include "platform/core/RectTransform.h"
#include "platform/core/Scene.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/render/Image.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/Text.h"
#include "util/GameLayers.h"

namespace game::content {

namespace {

using kit::node;
using kit::particles;
using kit::pic;
using kit::playing;

// Playing on waking means each copy of a template sounds by itself, with no call from the code
// that spawns it.
void sound(GameObject* g, const char* name, float volume = 1) {
    auto* src = g->addComponent<AudioSource>();
    src->clip = AudioClip::get(name);
    src->volume = volume;
    src->playOnAwake = true;
}

// ---------------------------------------------------------------- heal

GameObject* buildHealthUp() {
    GameObject* root = node("HealthUpAnimation", nullptr, {}, {120, 120});
    // The copy is placed by its root; the clip moves what is inside.
    GameObject* rise = node("Rise", root, {}, {120, 120});
    pic("Glow", rise, "Particle", {0, 0}, {150, 150}, Color::hex(0x9cf06a, 170));
    GameObject* heart = pic("Heart", rise, "Heart", {0, 0}, {64, 64});
    pic("Plus", heart, "Icon_Plus", {26, 22}, {34, 34}, Color::hex(0x6fe04a));
    // The sparks hang from the root and not from Rise, so their source stays put while the heart
    // climbs away.
    GameObject* sparks = node("Sparks", root, {0, -20}, {10, 10});
    auto* ps = particles(sparks, "Sparkle", Color::hex(0xd8ffb0), Color::hex(0x7fe05a));
    // One burst of about 18 sparkles, 30 a second for 0.6 s. The last can live until 1.6 s, longer
    // than the 1.2 s clip, so a copy removed when the clip ends would cut them off.
    ps->loop = false;
    ps->duration = 0.6f;
    ps->emissionRate = 30;
    ps->startSpeed = {60, 130};
    ps->startSize = {10, 20};
    ps->startLifetime = {0.6f, 1.0f};
    ps->coneAngle = 120;
    ps->shapeRadius = 30;
    ps->drag = 1.5f;
    ps->colorOverLifetime = Gradient{Color::white(), Color::white().withAlpha(0)};
    // Clip paths are node names joined from the root down, so renaming a node above breaks its
    // track. ClampForever holds the last keys, which keeps the faded pictures invisible instead of
    // snapping back. The heart and its plus have separate alpha tracks with the same times so that
    // they vanish together.
    auto c = std::make_shared<AnimationClip>("HealthUp", WrapMode::ClampForever);
    c->keys("Rise", AnimProperty::PositionY, {{0, 0}, {1.2f, 80}})
        .scale("Rise/Heart", {{0, {0.3f, 0.3f}}, {0.18f, {1.3f, 1.3f}}, {0.32f, {1, 1}}, {1.2f, {1.05f, 1.05f}}})
        .scale("Rise/Glow", {{0, {0.2f, 0.2f}}, {0.3f, {1.1f, 1.1f}}, {1.2f, {1.3f, 1.3f}}})
        .keys("Rise/Heart", AnimProperty::ColorA, {{0, 1}, {0.85f, 1}, {1.2f, 0}})
        .keys("Rise/Heart/Plus", AnimProperty::ColorA, {{0, 1}, {0.85f, 1}, {1.2f, 0}})
        .keys("Rise/Glow", AnimProperty::ColorA, {{0, 0.7f}, {0.3f, 0.6f}, {1.1f, 0}});
    playing(root, c);
    sound(root, "hoimau");
    return root;
}

// ---------------------------------------------------------------- freeze, roots, stun

// The shared part of the three holds: the effect object and its 2 s of freezing.
GameObject* holdRoot(const char* name) {
    // The hold effects differ in their pictures and clips but share this component, so a change to
    // how a hold behaves belongs there and not in the builders.
    GameObject* root = node(name, nullptr, {}, {120, 240});
    root->addComponent<FreezeElement>();
    return root;
}

GameObject* buildIce() {
    GameObject* root = holdRoot("freeze");
    GameObject* block = pic("Ice", root, "Ice", {0, 10}, {150, 250}, Color::white().withAlpha(0.85f));
    // The shards are children of the block, so they grow and swell with it and need tracks for
    // alpha alone.
    pic("Shard", block, "Ice", {-58, -96}, {50, 50}, Color::white().withAlpha(0.9f), 20);
    pic("Shard2", block, "Ice", {60, -100}, {44, 44}, Color::white().withAlpha(0.9f), -30);
    GameObject* snow = node("Snow", root, {0, 120}, {10, 10});
    auto* ps = particles(snow, "Sparkle", Color::white(), Color::hex(0xbfeaff));
    // About 14 flakes a second fall from above the head over the 2 s of the hold.
    ps->duration = 2;
    ps->emissionRate = 14;
    ps->startSpeed = {20, 50};
    ps->startSize = {8, 16};
    ps->startLifetime = {0.8f, 1.4f};
    ps->coneAngle = 160;
    ps->shapeRadius = 60;
    ps->gravity = 60;
    ps->colorOverLifetime = Gradient{Color::white(), Color::white().withAlpha(0)};
    auto c = std::make_shared<AnimationClip>("Freeze", WrapMode::ClampForever);
    // The block springs up past full size at 0.12 s, settles at 0.22 s and holds until 1.75 s. It
    // then swells slightly while fading out, reaching zero at 2 s to match the length of the hold.
    // Changing that length means moving these last keys as well.
    c->scale("Ice", {{0, {0.4f, 0.2f}}, {0.12f, {1.1f, 1.08f}}, {0.22f, {1, 1}}, {1.75f, {1, 1}}, {2, {1.1f, 1.1f}}})
        .keys("Ice", AnimProperty::ColorA, {{0, 0.3f}, {0.12f, 0.9f}, {1.7f, 0.85f}, {2, 0}})
        .keys("Ice/Shard", AnimProperty::ColorA, {{0, 1}, {1.7f, 1}, {2, 0}})
        .keys("Ice/Shard2", AnimProperty::ColorA, {{0, 1}, {1.7f, 1}, {2, 0}});
    playing(root, c);
    sound(root, "dongbang");
    return root;
}

GameObject* buildRoots() {
    GameObject* root = holdRoot("Recay");
    struct Vine {
        const char* name;
        float x, rot, h;
    } vines[] = {{"VineBack", -30, 14, 110}, {"VineMid", 2, -4, 140}, {"VineFront", 32, -16, 120}, {"VineLow", -6, 30, 80}};
    auto c = std::make_shared<AnimationClip>("Roots", WrapMode::ClampForever);
    float delay = 0;
    for (const Vine& v : vines) {
        // The width follows the height at 0.62, so the 140 tall middle vine is about 87 wide and
        // all four keep the same proportions.
        GameObject* g = pic(v.name, root, "Roots", {v.x, -112}, {v.h * 0.62f, v.h}, Color::white(), v.rot);
        // The pivot is at the bottom edge, so scaling the height from 0 makes the vine grow out of
        // the ground. With a centred pivot it would spread both up and down.
        g->rectTransform()->setPivot({0.5f, 0});
        // Each vine shoots up a little after the one before, then sways.
        c->scale(v.name, {{0, {0.6f, 0}}, {delay + 0.15f, {1.1f, 1.12f}}, {delay + 0.26f, {1, 1}}, {1.8f, {1, 1}}, {2, {0.8f, 0}}});
        // Rotation keys replace the angle the vine was built with, so each is an offset from
        // v.rot. VineBack, built at 14 degrees, goes through 14, 18, 11 and 16. Bare offsets would
        // stand every vine upright and lose its lean.
        c->rotation(v.name, {{0, v.rot}, {0.6f, v.rot + 4}, {1.2f, v.rot - 3}, {1.8f, v.rot + 2}});
        c->keys(v.name, AnimProperty::ColorA, {{0, 1}, {1.75f, 1}, {1.95f, 0}});
        // The delay adds up over the loop: the first vine is at full height at 0.26 s and the
        // fourth, delayed by 0.15 s, at 0.41 s. It moves just the arrival keys. The shrinking at
        // the end is shared, so all four leave together.
        delay += 0.05f;
    }
    GameObject* dust = node("Dust", root, {0, -110}, {10, 10});
    auto* ps = particles(dust, "Particle", Color::hex(0xb98a56, 220), Color::hex(0x7d5a32, 220));
    // A single puff of about 22 specks as the vines break through, 90 a second for a quarter of a
    // second. Strong gravity pulls them back down.
    ps->loop = false;
    ps->duration = 0.25f;
    ps->emissionRate = 90;
    ps->startSpeed = {60, 140};
    ps->startSize = {10, 22};
    ps->startLifetime = {0.4f, 0.7f};
    ps->coneAngle = 140;
    ps->shapeRadius = 40;
    ps->gravity = 300;
    playing(root, c);
    sound(root, "quanre");
    return root;
}

GameObject* buildStun() {
    GameObject* root = holdRoot("Stun");
    // This clip loops and so has no end of its own, unlike the ice and the roots. The stars circle
    // until something else removes the effect.
    auto c = std::make_shared<AnimationClip>("Stun", WrapMode::Loop);
    // Seconds for one full turn. The swirl's keys below are written out for 0.9 s, so they have to
    // change with it.
    constexpr float kTurn = 0.9f;
    for (int i = 0; i < 3; ++i) {
        std::string n = "Star" + std::to_string(i);
        pic(n, root, "Star", {0, 98}, {30, 30});
        // Round a flat ring over the head; the stars stay upright and shrink at the back.
        std::vector<std::pair<float, Vec2>> path, size;
        // Thirteen keys cover twelve steps, and the last repeats the first point, so the loop
        // closes without a jump. The i / 3 term sets the stars 120 degrees apart. For star 0, k =
        // 3 is a quarter turn at 0.225 s: the star is at (0, 110), the far side, at scale 0.55. At
        // k = 9 it is at (0, 86), the near side, at scale 1.05.
        for (int k = 0; k <= 12; ++k) {
            float a = 6.2832f * (float(k) / 12.f + float(i) / 3.f);
            float t = kTurn * float(k) / 12.f;
            path.push_back({t, {44 * std::cos(a), 98 + 12 * std::sin(a)}});
            float depth = 0.8f - 0.25f * std::sin(a);
            size.push_back({t, {depth, depth}});
        }
        c->position(n, path, false).scale(n, size, false);
    }
    pic("Swirl", root, "Ring", {0, 98}, {96, 28}, Color::hex(0xfff07a, 150));
    // The swirl dims and returns to its first value at 0.9 s, in step with the stars' turn.
    c->keys("Swirl", AnimProperty::ColorA, {{0, 0.6f}, {0.45f, 0.25f}, {0.9f, 0.6f}});
    playing(root, c);
    sound(root, "stun");
    return root;
}

// ---------------------------------------------------------------- boss blink

// Where a boss teleports from: a violet flash that folds in, a ring and a puff of sparkles.
GameObject* buildBlink() {
    GameObject* root = node("EfxBlink", nullptr, {}, {200, 260});
    pic("Flash", root, "Particle", {0, 20}, {220, 280}, Color::hex(0xb46bff, 200));
    pic("Core", root, "Particle", {0, 20}, {90, 140}, Color::hex(0xf2e0ff));
    pic("Ring", root, "Ring", {0, 20}, {180, 180}, Color::hex(0xd9a6ff));
    GameObject* sparks = node("Sparks", root, {0, 20}, {10, 10});
    auto* ps = particles(sparks, "Sparkle", Color::hex(0xf0d8ff), Color::hex(0x9b5de5));
    // About 24 sparkles leave within 0.2 s in all directions. They live up to 0.8 s, so the last
    // can outlast the half-second flash and be seen until about 1 s.
    ps->loop = false;
    ps->duration = 0.2f;
    ps->emissionRate = 120;
    ps->startSpeed = {80, 220};
    ps->startSize = {8, 18};
    ps->startLifetime = {0.4f, 0.8f};
    ps->coneAngle = 360;
    ps->shapeRadius = 40;
    ps->drag = 2;
    ps->colorOverLifetime = Gradient{Color::white(), Color::white().withAlpha(0)};
    auto c = std::make_shared<AnimationClip>("Blink", WrapMode::ClampForever);
    // The flash and the core both narrow to a sliver while getting taller, which reads as the
    // figure folding away, and the ring spreads the other way. The core is gone at 0.35 s, the
    // ring at 0.4 s and the flash at 0.5 s. Each fades to zero alpha, so the clamped last pose
    // shows nothing.
    c->scale("Flash", {{0, {0.6f, 1.2f}}, {0.12f, {1.1f, 1.1f}}, {0.45f, {0.1f, 1.4f}}})
        .keys("Flash", AnimProperty::ColorA, {{0, 0.9f}, {0.3f, 0.6f}, {0.5f, 0}})
        .scale("Core", {{0, {1.2f, 1.2f}}, {0.35f, {0.05f, 1.3f}}})
        .keys("Core", AnimProperty::ColorA, {{0, 1}, {0.35f, 0}})
        .scale("Ring", {{0, {0.2f, 0.2f}}, {0.4f, {1.4f, 1.4f}}})
        .keys("Ring", AnimProperty::ColorA, {{0, 1}, {0.4f, 0}});
    playing(root, c);
    sound(root, "Blink");
    return root;
}

// ---------------------------------------------------------------- shield bubble

GameObject* buildShield() {
    // The layer and the tag are set on the root, the object that also carries the collider, so
    // whatever touches the shield finds all three together.
    GameObject* root = node("shield", nullptr, {}, {190, 270}, GameLayers::ShieldA);
    root->setTag("Shield");
    auto* cap = root->addComponent<CapsuleCollider2D>();
    // The capsule is 30 units smaller than the bubble picture in each direction, so something has
    // to get 15 units inside the drawn edge before it touches.
    cap->setSize({170, 250});
    pic("Bubble", root, "Bubble", {}, {200, 280});
    GameObject* shine = pic("Shine", root, "Sparkle", {-58, 84}, {36, 36}, Color::white().withAlpha(0.9f));
    (void)shine;
    root->addComponent<ShieldController>();

    // The resting state: a slow breath of 1.2 s whose first and last bubble keys match, so it
    // repeats smoothly. The bubble widens a little as it flattens, and the reverse.
    auto show = std::make_shared<AnimationClip>("Show", WrapMode::Loop);
    show->scale("Bubble", {{0, {1, 1}}, {0.6f, {1.03f, 0.98f}}, {1.2f, {1, 1}}})
        .keys("Bubble", AnimProperty::ColorA, {{0, 1}, {0.6f, 0.85f}, {1.2f, 1}})
        .rotation("Shine", {{0, 0}, {1.2f, 90}}, false);
    auto appear = std::make_shared<AnimationClip>("Appear", WrapMode::Once);
    appear->scale("Bubble", {{0, {0.2f, 0.2f}}, {0.15f, {1.12f, 1.12f}}, {0.25f, {1, 1}}});
    auto hide = std::make_shared<AnimationClip>("Hide", WrapMode::ClampForever);
    // The bubble flickers for a second as a warning before it is gone, its alpha going 1, 0.3,
    // 0.9, 0.2 and 0. ClampForever keeps it invisible afterwards.
    hide->keys("Bubble", AnimProperty::ColorA, {{0, 1}, {0.25f, 0.3f}, {0.5f, 0.9f}, {0.75f, 0.2f}, {1, 0}})
        .keys("Shine", AnimProperty::ColorA, {{0, 1}, {1, 0}});
    // A new shield pops in through Appear and blends into Show once that clip ends. Setting the
    // "show" parameter to false sends it to Hide over 0.1 s.
    auto ctl = std::make_shared<AnimatorController>();
    ctl->state("Appear", appear).state("Show", show).state("Hide", hide);
    ctl->param("show", AnimatorParamType::Bool);
    // This has to follow the param call directly, since it changes the parameter added last. Hide
    // is entered when "show" is false, so without a true start a new shield would begin hiding
    // straight away.
    ctl->parameters.back().b = true;
    ctl->defaultState = "Appear";
    ctl->afterEnd("Appear", "Show", 0.05f);
    ctl->onBool("", "Hide", "show", false, 0.1f);
    root->addComponent<Animator>()->controller = ctl;
    sound(root, "khien");
    return root;
}

// ---------------------------------------------------------------- coin drop

GameObject* buildCoinTake() {
    GameObject* root = node("CoinTake", nullptr, {}, {40, 40}, GameLayers::Coin);
    root->setTag("Coin");
    auto* rb = root->addComponent<Rigidbody2D>();
    rb->setMass(1);
    // The coin falls and bounces as a body but can't tip over. The turning seen on screen comes
    // from the clip alone.
    rb->setConstraints(RigidbodyConstraints2D::FreezeRotation);
    // The radius is 3 units less than that of the 40 unit picture, so a resting coin sinks
    // slightly into the ground it lies on.
    root->addComponent<CircleCollider2D>()->setRadius(17);
    GameObject* face = pic("Image", root, "Coin", {}, {40, 40});
    pic("Glint", face, "Sparkle", {10, 10}, {18, 18});
    auto spin = std::make_shared<AnimationClip>("Spin", WrapMode::Loop);
    // Squeezing the width to 0.15 and back looks like a coin turning edge-on, and the glint goes
    // out at the narrowest point. The clip scales the Image child and not the root, so the
    // collider keeps its size during the spin.
    spin->scale("Image", {{0, {1, 1}}, {0.3f, {0.15f, 1}}, {0.6f, {1, 1}}})
        .keys("Image/Glint", AnimProperty::ColorA, {{0, 1}, {0.3f, 0}, {0.6f, 1}});
    playing(root, spin);
    root->addComponent<DroppedCoin>();
    return root;
}

// ---------------------------------------------------------------- blood and the banner

GameObject* buildBlood() {
    GameObject* root = node("Blood", nullptr, {}, {10, 10});
    auto* b = root->addComponent<BloodController>();
    b->angle = 90; // the spray leaves along the splash's own +x
    b->duration = 0.12f;
    b->lifeTime = 0.7f;
    b->rateOverTimeScale = 0.15f; // a landing; a hit sets its own from the damage
    GameObject* sys = node("BloodParticleSystem", root, {}, {10, 10});
    auto* ps = particles(sys, "Drop", Color::hex(0xe0302a), Color::hex(0x8a1414));
    // The particle system neither loops nor starts on waking, so the spray waits for the
    // controller on the root, which can set the angle and amount first. Starting it on waking
    // would spray with the template's values.
    ps->loop = false;
    ps->playOnAwake = false;
    ps->emissionRate = 1500;
    // Six drops leave at the very start in addition to the steady rate, so even a very short spray
    // shows something.
    ps->bursts = {{0, 6}};
    ps->startSpeed = {120, 340};
    ps->startSize = {7, 14};
    ps->angularVelocity = {-180, 180};
    ps->startRotation = {0, 360};
    ps->gravity = 700;
    ps->coneAngle = 50;
    // Drops shrink to half size and fade out over their lives, so they don't blink out at full
    // strength.
    ps->sizeOverLifetime = Curve({{0, 1}, {1, 0.5f}});
    ps->colorOverLifetime = Gradient{Color::white(), Color::white().withAlpha(0)};
    return root;
}

GameObject* buildHeadshotTip() {
    GameObject* root = node("HeadshotTip", nullptr, {}, {440, 100}, GameLayers::UI);
    // Placed by the character; the ribbon hangs below that point.
    GameObject* banner = node("Banner", root, {0, -45}, {440, 100}, GameLayers::UI);
    // The ribbon and the stars hang from the banner, and the label from the ribbon, so one scale
    // or rotation track on the banner moves them all.
    GameObject* ribbon = pic("Ribbon", banner, "Ribbon", {}, {440, 100});
    GameObject* label = node("Label", ribbon, {0, 6}, {300, 60}, GameLayers::UI);
    auto* t = label->addComponent<Text>();
    t->text = "HEADSHOT!";
    // The word's length changes with the language, so the text may shrink to stay inside its 300
    // by 60 box on the ribbon.
    t->shrinkToFit = true;
    screenText(t, "ScreensHeadshot");
    t->fontSize = 44;
    t->bold = true;
    t->color = Color::hex(0xfff07a);
    t->outlineColor = Color::hex(0x4a0e0e);
    t->outlineWidth = 3;
    // The banner is just for show, so its text must not take presses meant for what lies under it.
    t->raycastTarget = false;
    for (int i = 0; i < 2; ++i)
        pic("Star" + std::to_string(i), banner, "Star", {i == 0 ? -200.f : 200.f, 34}, {44, 44}, Color::white(), i == 0 ? -15.f : 15.f);
    auto c = std::make_shared<AnimationClip>("Headshot", WrapMode::ClampForever);
    // The banner pops in by 0.3 s, stays readable until 0.75 s and fades by 1 s while drifting up
    // 17 units. The position and rotation tracks start from the values the nodes were built with,
    // -45 for the height and 15 degrees either way for the stars, so nothing jumps on the first
    // frame. Alpha is keyed for each picture and for the label, and a new piece needs its own
    // track or it would stay visible after the rest has faded.
    c->scale("Banner", {{0, {0.2f, 0.2f}}, {0.12f, {1.25f, 1.25f}}, {0.22f, {0.95f, 0.95f}}, {0.3f, {1, 1}}})
        .rotation("Banner", {{0, -8}, {0.12f, 3}, {0.3f, 0}})
        .keys("Banner", AnimProperty::PositionY, {{0, -45}, {0.75f, -40}, {1, -28}}, true)
        .keys("Banner/Ribbon", AnimProperty::ColorA, {{0, 1}, {0.75f, 1}, {1, 0}})
        .keys("Banner/Ribbon/Label", AnimProperty::ColorA, {{0, 1}, {0.75f, 1}, {1, 0}})
        .rotation("Banner/Star0", {{0, -15}, {1, -120}})
        .rotation("Banner/Star1", {{0, 15}, {1, 120}})
        .keys("Banner/Star0", AnimProperty::ColorA, {{0, 1}, {0.75f, 1}, {1, 0}})
        .keys("Banner/Star1", AnimProperty::ColorA, {{0, 1}, {0.75f, 1}, {1, 0}});
    playing(root, c);
    sound(root, "headshot");
    return root;
}

} // namespace

// Each name is also the name of the root node its builder creates, so the two should change
// together. Code that spawns an effect asks for it by this string, and the spelling and case
// matter: "freeze" and "shield" are lower case while "Stun" is not.
void registerEffectTemplates() {
    Templates::add("HealthUpAnimation", [] { return buildHealthUp(); });
    Templates::add("freeze", [] { return buildIce(); });
    Templates::add("Recay", [] { return buildRoots(); });
    Templates::add("Stun", [] { return buildStun(); });
    Templates::add("shield", [] { return buildShield(); });
    Templates::add("CoinTake", [] { return buildCoinTake(); });
    Templates::add("Blood", [] { return buildBlood(); });
    Templates::add("HeadshotTip", [] { return buildHeadshotTip(); });
    Templates::add("EfxBlink", [] { return buildBlink(); });
}

} // namespace game::content
