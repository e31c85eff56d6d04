/*
 * Builds a canvas that shows clip, skeleton, trigger and tween animation side by side and then
 * plays it all in loops without input. The builder creates the objects, gives them clips whose
 * keys address children by name path, and hands references to a driver component placed on the
 * figure. When it starts, the driver launches separate coroutines for the figure, the chest and
 * the panel, and these issue the play, track and tween calls; its per-frame update only reads
 * state back into text. Object names and clip paths must change together, and the coroutine waits
 * must stay longer than the clips and tweens they cover.
 */
#include "content/AnimShowcase.h"

#include "content/SceneKit.h"

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include <fmt/format.h>

#include "platform/anim/Animation.h"
#include "platform/anim/Animator.h"
#include "platform/anim/SkeletonAnimation.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/GameObject.h"
#include "platform/core/RectTransform.h"
#include "platform/math/Mathf.h"
#include "platform/render/Canvas.h"
#include "platform/render/Image.h"
#include "platform/render/Text.h"
#include "platform/time/Time.h"
#include "platform/tween/Tween.h"
#include "platform/ui/LayoutCheck.h"

namespace game::content {

namespace {

const Color kInk = kit::kInk;
const Color kGlow = Color::hex(0xffe27a);
// Beyond the right edge of even the widest phones.
const Vec2 kPanelParked{1300, 10};
const Vec2 kLimbPivot{0.5f, 62.f / 72.f}; // the joint end of the limb sprite

// ---------------------------------------------------------------- building blocks

using kit::label;
using kit::rect;

// Returns the Image component instead of the object so that callers can set pivot, fill or colour
// directly; they go back through gameObject() when they need a parent for children.
Image* picture(const std::string& name, GameObject* parent, const char* sprite, Vec2 pos, Vec2 size, Color c = Color::white()) {
    return kit::picture(name, parent, sprite, pos, size, c)->getComponent<Image>();
}

// A joint is an empty point; a zero-sized rect makes its children's anchors sit on it, so
// every offset below is measured from the joint itself.
GameObject* joint(const std::string& name, GameObject* parent, Vec2 pos, float rotation = 0) {
    GameObject* j = rect(name, parent, pos, {0, 0});
    j->transform()->setLocalEulerZ(rotation);
    return j;
}

// A limb picture hanging from its joint.
Image* limb(GameObject* j, const char* sprite, Vec2 size, const char* name = "Pic") {
    // The picture sits at offset zero and only its pivot moves, so the joint end of the sprite
    // lands on the joint. An 80-high limb reaches 80 * 62 / 72, about 69, below the joint and 11
    // above it. The next joint is placed 62 below, so the two pictures overlap at the knee and no
    // gap opens when it bends.
    Image* img = picture(name, j, sprite, {0, 0}, size);
    img->rectTransform()->setPivot(kLimbPivot);
    return img;
}

std::shared_ptr<AnimationClip> newClip(const char* name, WrapMode wrap) { return std::make_shared<AnimationClip>(name, wrap); }

// ---------------------------------------------------------------- the figure's clips

// Rotations are degrees from hanging straight down; 90 points an arm at the target.
void addFigureClips(Animation* anim) {
    // Looping clips repeat their first value in their last key, as in 24, 28, 24 for the front
    // arm, so the wrap shows no jump. Idle keys the body and arms but no legs, which leaves the
    // legs to the walk clips.
    auto idle = newClip("Idle", WrapMode::Loop);
    idle->rotation("Body", {{0, 0}, {1, 2.5f}, {2, 0}})
        .rotation("Body/Head", {{0, 0}, {1, -4}, {2, 0}})
        .rotation("Body/ArmFront", {{0, 24}, {1, 28}, {2, 24}})
        .rotation("Body/ArmFront/Forearm", {{0, 34}, {1, 30}, {2, 34}})
        .rotation("Body/ArmBack", {{0, -16}, {1, -12}, {2, -16}})
        .rotation("Body/ArmBack/Forearm", {{0, 22}, {1, 26}, {2, 22}});

    // Posed by time, never played forwards: 0 aims low, 1 aims high.
    auto bowing = newClip("Bowing", WrapMode::ClampForever);
    // The bow arm stays straight at 90 to the body, so the aim comes from tilting the whole body.
    // At 0 the arm points at -22 + 90 = 68 degrees from hanging, below level; at 1 it points at 30
    // + 90 = 120, above level.
    bowing->rotation("Body", {{0, -22}, {1, 30}}, false)
        .rotation("Body/Head", {{0, -10}, {1, 12}}, false)
        .rotation("Body/ArmFront", {{0, 90}, {1, 90}}, false)
        .rotation("Body/ArmFront/Forearm", {{0, 0}, {1, 0}}, false);
    // 0 = hand on the bow, 1 = string at the chin; the elbow rises and swings back.
    auto pulling = newClip("Pulling", WrapMode::ClampForever);
    // A forearm angle adds to that of its upper arm. At 0 the sum is 90, a straight arm reaching
    // for the bow. At 1 it is 262 - 172 = 90 again, but now the upper arm points backwards and the
    // forearm folds forwards over it, which brings the hand back near the shoulder.
    pulling->rotation("Body/ArmBack", {{0, 90}, {0.5f, 146}, {1, 262}}, false)
        .rotation("Body/ArmBack/Forearm", {{0, 0}, {0.5f, -120}, {1, -172}}, false);

    auto shot = newClip("Shot", WrapMode::Once);
    // The arms start on the full-draw values of Pulling and Bowing (262, -172, 90, 0) and end on
    // the first keys of Idle (-16, 22, 24, 34). Keep these equal, or the figure snaps at the
    // release or when the queued Idle takes over.
    shot->rotation("Body", {{0, 4}, {0.12f, -6}, {0.45f, 0}})
        .rotation("Body/ArmBack", {{0, 262}, {0.1f, 200}, {0.45f, -16}})
        .rotation("Body/ArmBack/Forearm", {{0, -172}, {0.1f, -60}, {0.45f, 22}})
        .rotation("Body/ArmFront", {{0, 90}, {0.15f, 96}, {0.45f, 24}})
        .rotation("Body/ArmFront/Forearm", {{0, 0}, {0.45f, 34}});

    auto hit = newClip("beHit", WrapMode::Once);
    // Only the torso and the head picture are tinted, and the last keys return them to white.
    // "Body/Head/Pic" is the picture below the head joint; the joint itself has no image to
    // colour.
    hit->rotation("Body", {{0, -14}, {0.12f, -18}, {0.4f, 0}})
        .rotation("Body/Head", {{0, -22}, {0.4f, 0}})
        .color("Body/Torso", {{0, Color(1, 0.35f, 0.3f)}, {0.4f, Color::white()}})
        .color("Body/Head/Pic", {{0, Color(1, 0.35f, 0.3f)}, {0.4f, Color::white()}});

    auto walk = newClip("WalkToWard", WrapMode::Loop);
    // The legs swing half a cycle apart: the front one is at 28 at time 0, the back one at 0.35 of
    // the 0.7 s loop. Each shin bends to -40 while its own leg swings forwards, which lifts the
    // foot. Only leg paths are keyed, so the walk can run together with an upper-body clip.
    walk->rotation("LegFront", {{0, 28}, {0.35f, -24}, {0.7f, 28}})
        .rotation("LegFront/Shin", {{0, -8}, {0.18f, -40}, {0.35f, -4}, {0.7f, -8}})
        .rotation("LegBack", {{0, -24}, {0.35f, 28}, {0.7f, -24}})
        .rotation("LegBack/Shin", {{0, -4}, {0.35f, -8}, {0.53f, -40}, {0.7f, -4}});
    auto back = newClip("WalkBackWard", WrapMode::Loop);
    back->rotation("LegFront", {{0, -24}, {0.4f, 28}, {0.8f, -24}})
        .rotation("LegFront/Shin", {{0, -4}, {0.4f, -8}, {0.6f, -36}, {0.8f, -4}})
        .rotation("LegBack", {{0, 28}, {0.4f, -24}, {0.8f, 28}})
        .rotation("LegBack/Shin", {{0, -8}, {0.2f, -36}, {0.4f, -4}, {0.8f, -8}});
    auto stand = newClip("WalkStop", WrapMode::Loop);
    // A constant pose written as two equal keys. It matches the leg angles of 9 and -9 given to
    // the joints in buildFigure.
    stand->rotation("LegFront", {{0, 9}, {1, 9}}).rotation("LegFront/Shin", {{0, -3}, {1, -3}})
        .rotation("LegBack", {{0, -9}, {1, -9}}).rotation("LegBack/Shin", {{0, -2}, {1, -2}});

    // The slash: the bow arm comes over the top; the hook lands the blow mid-swing.
    auto chem = newClip("Chem", WrapMode::Loop);
    // The event at 0.45 s falls just before the body reaches its forward extreme at 0.5 s. Its
    // name must equal the string that onMessage compares against. The clip is one second long and
    // loops, so the hook is reached once in each pass.
    chem->rotation("Body", {{0, 0}, {0.3f, 14}, {0.5f, -16}, {1, 0}})
        .rotation("Body/ArmFront", {{0, 40}, {0.3f, 200}, {0.5f, 60}, {1, 40}})
        .rotation("Body/ArmFront/Forearm", {{0, 30}, {0.3f, 10}, {0.5f, 40}, {1, 30}})
        .rotation("Body/ArmBack", {{0, -16}, {0.5f, -40}, {1, -16}})
        .event(0.45f, "ConStickmanShieldGaydame");

    // The states are spread over layers so that they can be enabled together: the draw and the aim
    // each have their own, the hit reaction another, and the three leg clips share layer 4. Shot
    // and Chem keep the default layer, like Idle.
    anim->addClip(idle)->weight = 0.1f;
    anim->addClip(bowing)->layer = 2;
    anim->addClip(pulling)->layer = 1;
    anim->addClip(shot);
    anim->addClip(hit)->layer = 3;
    for (auto& w : {walk, back, stand}) {
        AnimationState* s = anim->addClip(w);
        s->layer = 4;
        s->weight = 0.2f;
    }
    anim->addClip(chem);
    // With speed 0 these two states stay enabled but do not advance, so their time comes only from
    // setBow. They also never finish by themselves and have to be stopped explicitly. The read-out
    // uses the same zero speed to print "held".
    for (const char* n : {"Bowing", "Pulling"}) anim->state(n)->speed = 0;
}

// A stick figure facing right, hips at the root; drawn legs first, then the back arm, torso,
// head and the front arm with the bow.
GameObject* buildFigure(GameObject* parent, Vec2 hip) {
    // The joint names form the paths used by the clips and by the driver's lookup of the hand,
    // such as "Body/ArmFront/Forearm/Hand". Renaming or re-parenting a joint means changing those
    // strings too.
    GameObject* root = joint("Stickman", parent, hip);
    root->addComponent<LayoutIntent>()->freeform = true; // limbs cross each other as the figure moves
    GameObject* legBack = joint("LegBack", root, {0, 0}, -9);
    limb(legBack, "Limb", {22, 80});
    limb(joint("Shin", legBack, {0, -62}), "Limb", {20, 76});
    GameObject* legFront = joint("LegFront", root, {0, 0}, 9);
    limb(legFront, "Limb", {22, 80});
    limb(joint("Shin", legFront, {0, -62}), "Limb", {20, 76});
    GameObject* body = joint("Body", root, {0, 0});
    GameObject* armBack = joint("ArmBack", body, {0, 78}, -16);
    limb(armBack, "Limb", {19, 64});
    limb(joint("Forearm", armBack, {0, -50}), "Limb", {18, 62});
    // With the limb pivot, this 100-high picture reaches about 86 below its anchor at 84, so its
    // lower end sits at about -2, right on the hips.
    Image* torso = picture("Torso", body, "Limb", {0, 84}, {30, 100});
    torso->rectTransform()->setPivot(kLimbPivot);
    GameObject* head = joint("Head", body, {0, 112});
    picture("Pic", head, "Head", {0, 0}, {58, 58});
    GameObject* armFront = joint("ArmFront", body, {0, 78}, 24);
    limb(armFront, "Limb", {19, 64});
    GameObject* fore = joint("Forearm", armFront, {0, -50}, 34);
    limb(fore, "Limb", {18, 62});
    // The hand is an empty joint at the end of the forearm. It carries the bow and also gives
    // fireArrow the point where the arrow starts.
    GameObject* hand = joint("Hand", fore, {0, -50});
    Image* bow = picture("Bow", hand, "Bow", {0, 0}, {50, 122});
    bow->rectTransform()->setPivot({19.f / 56.f, 0.5f});
    bow->transform()->setLocalEulerZ(90); // belly towards the target
    return root;
}

// ---------------------------------------------------------------- the chest's skeleton

std::shared_ptr<SkeletonData> chestSkeleton() {
    auto idle = newClip("chest_idle", WrapMode::Loop);
    // Idle also keys values it does not animate: rotation 0, glow alpha 0 and the closed sprite.
    // The loop comes back here from the open chest, and without those keys the open sprite and the
    // glow would have nothing to reset them.
    idle->scale("Box", {{0, {1, 1}}, {0.8f, {0.985f, 1.035f}}, {1.6f, {1, 1}}})
        .rotation("Box", {{0, 0}, {1.6f, 0}})
        .color("Glow", {{0, kGlow.withAlpha(0)}, {1.6f, kGlow.withAlpha(0)}})
        .sprite("Box", {{0, "Chest"}});
    auto open = newClip("chest_open", WrapMode::Once);
    // The box rattles until 0.4 s, is squashed to 1.12 by 0.84 at that moment, and swaps to the
    // open sprite at 0.45 s on its way up to the stretch at 0.55 s, so the swap is hidden in the
    // fastest movement. The glow stays at alpha 0 until the lid is open.
    open->rotation("Box", {{0, 0}, {0.08f, -7}, {0.16f, 7}, {0.24f, -6}, {0.32f, 5}, {0.4f, 0}}, false)
        .scale("Box", {{0, {1, 1}}, {0.4f, {1.12f, 0.84f}}, {0.55f, {0.94f, 1.14f}}, {0.7f, {1, 1}}})
        .sprite("Box", {{0, "Chest"}, {0.45f, "Chest_Open"}})
        .color("Glow", {{0, kGlow.withAlpha(0)}, {0.45f, kGlow.withAlpha(0)}, {0.6f, kGlow.withAlpha(0.95f)}})
        .scale("Glow", {{0.45f, {0.3f, 0.3f}}, {0.7f, {1.25f, 1.25f}}});
    auto openIdle = newClip("chest_open_idle", WrapMode::Loop);
    openIdle->sprite("Box", {{0, "Chest_Open"}})
        .scale("Box", {{0, {1, 1}}, {0.6f, {1.02f, 0.98f}}, {1.2f, {1, 1}}})
        .rotation("Box", {{0, 0}, {1.2f, 0}})
        .scale("Glow", {{0, {1.1f, 1.1f}}, {0.6f, {1.35f, 1.35f}}, {1.2f, {1.1f, 1.1f}}})
        .color("Glow", {{0, kGlow.withAlpha(0.75f)}, {0.6f, kGlow.withAlpha(0.95f)}, {1.2f, kGlow.withAlpha(0.75f)}});
    auto data = std::make_shared<SkeletonData>();
    // The lengths given here equal the last key times of the clips. The 0.7 of the opening is
    // repeated in chestLoop as the delay of the queued animation, so change all three together.
    data->add("idle", 1.6f, idle).add("in-time_open", 0.7f, open).add("open_idle", 1.2f, openIdle);
    return data;
}

std::shared_ptr<AnimatorController> coinFlashController() {
    auto hidden = newClip("flash_hidden", WrapMode::Loop);
    hidden->color("", {{0, Color::white().withAlpha(0)}, {1, Color::white().withAlpha(0)}});
    auto plus = newClip("flash_plus", WrapMode::Once);
    // The +1 stays opaque until 0.35 s and fades out by 0.6 s while it moves from y -20 to -62.
    // Only Y is keyed, so the x offset set when the label is built is kept.
    plus->color("", {{0, Color::hex(0xfff07a)}, {0.35f, Color::hex(0xfff07a)}, {0.6f, Color::hex(0xfff07a, 0)}})
        .keys("", AnimProperty::PositionY, {{0, -20}, {0.6f, -62}})
        .scale("", {{0, {1.5f, 1.5f}}, {0.15f, {1, 1}}, {0.6f, {1, 1}}});
    auto ctl = std::make_shared<AnimatorController>();
    ctl->state("Hidden", hidden).state("AnimCoinPlus", plus);
    // The "plus" trigger leads into the flash, and the end of the flash leads back to Hidden,
    // whose zero alpha keeps the label invisible between coins.
    ctl->onTrigger("", "AnimCoinPlus", "plus", 0).afterEnd("AnimCoinPlus", "Hidden", 0);
    return ctl;
}

// ---------------------------------------------------------------- behaviour of the screen

// Runs the three demonstrations in loops and keeps the read-outs current.
class AnimShowcaseDriver : public Component {
    GAME_COMPONENT(AnimShowcaseDriver)
public:
    // The builder fills these references after the component is created. They are tested before
    // use because coroutines and tween callbacks run later, when an object may already be gone.
    Ref<Animation> anim;
    Ref<SkeletonAnimation> chest;
    Ref<Animator> coinFlash;
    Ref<Text> figureReadout, chestReadout, coinText, slashText;
    Ref<GameObject> figure, hand, arrow, target, coinIcon, coinLayer, chestBox, panel, logo;
    std::vector<Ref<GameObject>> buttons;
    Ref<AudioSource> audio;
    int coins = 0;

    void start() override {
        // The three routines do not wait for each other, so their cycles drift apart. The pulse
        // needs no routine, since each of its tweens starts the next one on completion.
        startRoutine(figureLoop());
        startRoutine(chestLoop());
        startRoutine(panelLoop());
        pulse(0.9f);
    }

    void update() override {
        Animation* a = anim.get();
        Text* r = figureReadout.get();
        if (a && r) {
            // The line is rebuilt every frame from the enabled states in the order they were
            // added. Halfway through a draw it contains "Bowing 0.44 held" followed by "Pulling
            // 0.50 held"; with nothing enabled it shows a dash.
            std::string s;
            for (const auto& st : a->states()) {
                if (!st.enabled()) continue;
                if (!s.empty()) s += "   ";
                s += fmt::format("{} <color=#fff07a>{:.2f}</color>", st.name, st.normalizedTime());
                if (st.speed == 0) s += " <color=#9ad8f6>held</color>";
            }
            r->text = "playing: " + (s.empty() ? std::string("-") : s);
        }
        // When track 0 has no entry the previous text is left standing.
        if (SkeletonAnimation* sk = chest.get())
            if (Text* t = chestReadout.get())
                if (auto e = sk->current(0))
                    t->text = fmt::format("track 0: <color=#fff07a>{}</color>{}  {:.1f}s", e->animation, e->loop ? " (loop)" : "",
                                          e->trackTime);
    }

    // Named hook of the slash clip.
    bool onMessage(std::string_view name) override {
        if (name != "ConStickmanShieldGaydame") return false;
        sound("ShieldHit");
        if (Text* t = slashText.get()) {
            t->color = Color::hex(0xff8a7a);
            // Ends the tweens of an earlier hit first, so an old fade cannot pull down the alpha
            // that was just set. The fade below is a plain value tween, and its setTarget call is
            // what ties it to this object for that kill.
            Tweens::kill(t->gameObject());
            t->transform()->setLocalScale({0.6f, 0.6f, 1});
            Tweens::scale(t->transform(), 1.f, 0.25f).setEase(EaseType::OutBack);
            Ref<Text> tr = t;
            Tweens::value(1.f, 0.f, 0.5f, [tr](float a) {
                if (tr) tr->color.a = a;
            }).setDelay(0.3f).setTarget(t->gameObject());
        }
        if (GameObject* tg = target.get()) Tweens::shakeRotation(tg->transform(), 0.3f, 10);
        return true;
    }

private:
    void sound(const char* name, float volume = 1) {
        if (AudioSource* s = audio.get())
            if (auto clip = AudioClip::get(name)) s->playOneShot(clip, volume);
    }

    // The bow pose the way the bow controller sets it: start both held states, then pose.
    void setBow(float bowing, float pulling) {
        Animation* a = anim.get();
        if (!a) return;
        // Runs on the first call of a draw only. Pulling stands for both held states, since the
        // two are started and stopped together; later calls just move their times.
        if (!a->isPlaying("Pulling")) {
            a->play("Pulling");
            a->play("Bowing");
            a->stop("Idle");
        }
        // A negative argument leaves that half of the pose as it is. Other values are clamped to
        // 0..1.
        if (bowing >= 0) a->state("Bowing")->setNormalizedTime(mathf::clamp01(bowing));
        if (pulling >= 0) a->state("Pulling")->setNormalizedTime(mathf::clamp01(pulling));
        // Applies the new times to the joints at once instead of leaving them for a later
        // animation update.
        a->sample();
    }

    void idle() {
        Animation* a = anim.get();
        if (!a) return;
        a->stop("Bowing");
        a->stop("Pulling");
        // The rewind makes Idle begin at its first key even if it was already running, and the
        // sample below shows that pose immediately.
        a->rewind("Idle");
        a->play("Idle");
        a->sample();
    }

    void shotAnim() {
        Animation* a = anim.get();
        if (!a) return;
        // The held states must go first: at speed 0 they would keep the arms in the draw pose next
        // to Shot. Idle is queued, not played, so that it follows when Shot ends.
        a->stop("Bowing");
        a->stop("Pulling");
        a->play("Shot");
        a->playQueued("Idle");
    }

    void walk(const char* state, float toX, float seconds) {
        Animation* a = anim.get();
        GameObject* f = figure.get();
        if (!a || !f) return;
        a->play(state);
        Ref<Animation> ar = a;
        // Only x changes: the current height is kept, so the figure slides along the ground. The
        // leg clip loops until the move completes, then WalkStop takes over, which means the
        // caller's wait should be longer than the given seconds.
        Vec3 p = f->transform()->localPosition();
        Tweens::moveLocal(f->transform(), {toX, p.y, 0}, seconds).setEase(EaseType::Linear).onComplete([ar] {
            if (ar) ar->play("WalkStop");
        });
    }

    void fireArrow() {
        GameObject* a = arrow.get();
        GameObject* h = hand.get();
        GameObject* tg = target.get();
        if (!a || !h || !tg) return;
        // Stops whatever still runs on the arrow from the last shot, including a fade that would
        // hide it in flight. Activation and the reset to white undo the end of that fade, which
        // leaves the arrow inactive with alpha 0.
        Tweens::kill(a);
        a->setActive(true);
        a->getComponent<Image>()->color = Color::white();
        Vec3 from = h->transform()->position();
        // The target's pivot is at its foot, so 92 up lies in the upper part of the 120-high
        // picture, slightly left of centre. The flight curves through the midpoint raised by 70.
        Vec3 hitAt = tg->transform()->position() + Vec3{-10, 92, 0};
        Vec3 apex = Vec3::lerp(from, hitAt, 0.5f) + Vec3{0, 70, 0};
        a->transform()->setPosition(from);
        Ref<GameObject> ar = a, tr = tg;
        Tweens::path(a->transform(), {apex, hitAt}, 0.55f, PathType::CatmullRom, false, true)
            .setEase(EaseType::Linear)
            .onComplete([this, ar, tr] {
                sound("ArrowHit");
                if (tr) Tweens::shakePosition(tr->transform(), 0.35f, {8, 3, 0}, 24);
                if (!ar) return;
                Ref<Image> img = ar->getComponent<Image>();
                Tweens::value(1.f, 0.f, 0.4f, [img](float v) {
                    if (img) img->color.a = v;
                }).setDelay(1.2f).setTarget(ar).onComplete([ar] {
                    if (ar) ar->setActive(false);
                });
            });
    }

    Routine figureLoop() {
        for (;;) {
            idle();
            walk("WalkToWard", -470, 1.6f);
            // Covers the 1.6 s walk and leaves half a second of standing before the draw.
            co_await WaitForSeconds(2.1f);

            // Draw: the pull eases in while the aim drifts with a slow sine.
            sound("BowPull", 0.7f);
            // The aim swings between 0.36 and 0.52 around 0.44. The draw lasts 1.1 s and the wait
            // 1.45 s, so the full draw is held for 0.35 s. The tween has to end before shotAnim: a
            // later setBow call would find Pulling stopped, start the held states again and stop
            // Idle.
            Tweens::value(0.f, 1.f, 1.1f, [this](float p) {
                float aim = 0.44f + 0.08f * std::sin(static_cast<float>(Time::time()) * 3.f);
                setBow(aim, p);
            }).setEase(EaseType::InOutQuad).setTarget(gameObject());
            co_await WaitForSeconds(1.45f);

            shotAnim();
            sound("ArrowRelease");
            fireArrow();
            co_await WaitForSeconds(1.5f);

            if (Animation* a = anim.get()) a->play("beHit");
            sound("Hit");
            co_await WaitForSeconds(0.9f);

            if (Animation* a = anim.get()) {
                a->stop("Idle");
                a->play("Chem");
            }
            // At normal speed, 2.05 s of the one-second slash loop passes its event at 0.45 and
            // 1.45 s, so the blow lands twice before the clip is stopped.
            co_await WaitForSeconds(2.05f);
            if (Animation* a = anim.get()) a->stop("Chem");
            idle();
            co_await WaitForSeconds(0.8f);
            // Returns to x -720, where the figure was built, so every round starts its forward
            // walk from the same place.
            walk("WalkBackWard", -720, 1.6f);
            co_await WaitForSeconds(1.7f);
        }
    }

    void flyCoin(int i) {
        GameObject* layer = coinLayer.get();
        GameObject* box = chestBox.get();
        GameObject* icon = coinIcon.get();
        if (!layer || !box || !icon) return;
        Image* c = picture("FlyingCoin", layer, "Coin", {}, {44, 44});
        GameObject* go = c->gameObject();
        Vec3 from = box->transform()->position() + Vec3{0, 70, 0};
        Vec3 to = icon->transform()->position();
        go->transform()->setPosition(from);
        // Scale zero keeps a coin invisible while it waits for its delay; the scale and the path
        // tween share that delay so that it appears as it starts to move.
        go->transform()->setLocalScale({0, 0, 1});
        // For i from 0 to 4 the spread runs -110, -55, 0, 55, 110, and odd coins rise 170 instead
        // of 150. Starts are 0.1 s apart, so the last coin lands 0.4 + 0.9 = 1.3 s after the
        // burst.
        float spread = (static_cast<float>(i) - 2.f) * 55.f;
        Vec3 up = from + Vec3{spread, 150 + 20.f * (i % 2), 0};
        Vec3 mid = Vec3::lerp(up, to, 0.55f) + Vec3{0, 60, 0};
        float delay = 0.1f * static_cast<float>(i);
        // Coin flights run on real time, so they finish even while the game is paused.
        Tweens::scale(go->transform(), 1.f, 0.15f).setDelay(delay).setIgnoreTimeScale();
        Ref<GameObject> ref = go;
        Tweens::path(go->transform(), {up, mid, to}, 0.9f, PathType::CatmullRom)
            .setEase(EaseType::InOutSine)
            .setDelay(delay)
            .setIgnoreTimeScale()
            .onComplete([this, ref] {
                if (ref) destroy(ref.get());
                // The count rises on landing, not on launch, so the number changes together with
                // the icon's punch, the flash and the sound.
                ++coins;
                if (Text* t = coinText.get()) t->text = std::to_string(coins);
                if (GameObject* ic = coinIcon.get()) {
                    // Coins land 0.1 s apart but a punch lasts 0.3 s, so the running one is ended
                    // before the next begins; otherwise several would act on the same scale.
                    Tweens::kill(ic, true);
                    Tweens::punchScale(ic->transform(), {0.35f, 0.35f, 0}, 0.3f, 8);
                }
                if (Animator* f = coinFlash.get()) f->SetTrigger("plus");
                sound("Coin", 0.6f);
            });
    }

    Routine chestLoop() {
        for (;;) {
            if (SkeletonAnimation* sk = chest.get()) sk->setAnimation(0, "idle", true);
            co_await WaitForSeconds(2.4f);
            if (SkeletonAnimation* sk = chest.get()) {
                sk->setAnimation(0, "in-time_open", false);
                sk->addAnimation(0, "open_idle", true, 0.7f);
            }
            sound("ChestOpen");
            // The open sprite appears at 0.45 s of the clip, so the coins leave 0.1 s after the
            // lid is up.
            co_await WaitForSeconds(0.55f);
            for (int i = 0; i < 5; ++i) flyCoin(i);
            co_await WaitForSeconds(3.2f);
        }
    }

    // The boot logo's pulse: down to 0.9, then up to 1.1, each after half a second, for as
    // long as the logo is enabled.
    void pulse(float to) {
        GameObject* l = logo.get();
        if (!l) return;
        Tweens::scale(l->transform(), Vec3{to, to, 1}, 1.f)
            .setEase(EaseType::InOutQuad)
            .setDelay(0.5f)
            .setTarget(l, true)
            .onComplete([this, to] { pulse(to < 1 ? 1.1f : 0.9f); });
    }

    Routine panelLoop() {
        for (;;) {
            // The panel is looked up again on each pass and tested again after the long wait,
            // because it can disappear while the routine is suspended. In that case the routine
            // ends.
            RectTransform* p = panel ? panel->rectTransform() : nullptr;
            if (!p) co_return;
            p->setAnchoredPosition(kPanelParked);
            for (auto& b : buttons)
                if (b) b->transform()->setLocalScale({0, 0, 1});
            Tweens::anchorPos(p, {440, 10}, 0.6f).setEase(EaseType::OutBack);
            // Shorter than the 0.6 s slide, so the buttons start to pop while the panel is still
            // settling. With delays of 0, 0.12 and 0.24 s the last one is full size about 1.04 s
            // into the pass.
            co_await WaitForSeconds(0.45f);
            for (size_t i = 0; i < buttons.size(); ++i)
                if (GameObject* b = buttons[i].get())
                    Tweens::scale(b->transform(), Vec3{1, 1, 1}, 0.35f).setEase(EaseType::OutBack).setDelay(0.12f * i);
            sound("Click", 0.5f);
            co_await WaitForSeconds(5.2f);
            if (!panel) co_return;
            Tweens::anchorPos(panel->rectTransform(), kPanelParked, 0.45f).setEase(EaseType::InBack);
            // Leaves the 0.45 s slide-out time to finish before the next pass parks the panel and
            // shrinks the buttons to zero.
            co_await WaitForSeconds(1.1f);
        }
    }
};

// ---------------------------------------------------------------- scene parts

void buildBackdrop(GameObject* root) {
    // A painted picture, not a layout: the layout check leaves it alone.
    GameObject* canvas = rect("Backdrop", root, {}, {});
    canvas->rectTransform()->stretchToParent();
    canvas->addComponent<LayoutIntent>()->freeform = true;
    GameObject* sky = rect("Sky", canvas, {}, {});
    sky->rectTransform()->stretchToParent();
    kit::image(sky, "Bg_Sky");
    picture("Sun", canvas, "Bg_Sun", {-40, 250}, {150, 150});
    for (auto [pos, drift] : {std::pair<Vec2, float>{{-430, 215}, 110}, {{250, 280}, -80}}) {
        Image* cloud = picture("Cloud", canvas, "Bg_Cloud", pos, {200, 90}, Color::white().withAlpha(0.95f));
        // Each cloud swings without end between its start and start plus drift, 8 s each way: the
        // first from x -430 to -320, the second from 250 to 170.
        Tweens::moveLocal(cloud->transform(), Vec3{pos.x + drift, pos.y, 0}, 8)
            .setEase(EaseType::InOutSine)
            .setLoops(-1, LoopType::Yoyo)
            .setTarget(cloud->gameObject());
    }
    kit::bottomBand(canvas, "HillsFar", "Bg_Hills_Far", 90, 170);
    kit::bottomBand(canvas, "HillsNear", "Bg_Hills_Near", 60, 150);
    kit::bottomBand(canvas, "Ground", "Bg_Ground", 0, 110);
}

// A section caption on a dark ribbon.
void caption(GameObject* parent, const std::string& text, Vec2 pos, float width) {
    Image* bg = picture("Caption", parent, "Panel_Dark", pos, {width, 44}, Color::white().withAlpha(0.85f));
    label(bg->gameObject(), "Text", text, {0, 1}, {width - 20, 40}, 20);
}

Image* button(GameObject* parent, const std::string& name, const char* sprite, const std::string& text, Vec2 pos, Vec2 size) {
    Image* img = picture(name, parent, sprite, pos, size);
    label(img->gameObject(), "Label", text, {0, 3}, size, 26);
    return img;
}

} // namespace

void buildAnimShowcase() {
    GameObject* canvas = GameObject::createRect("AnimShowcaseCanvas");
    canvas->addComponent<Canvas>();
    buildBackdrop(canvas);

    label(canvas, "Title", "ANIMATION  &  TWEENS", {0, 318}, {900, 60}, 40);

    // ---- the clip player
    caption(canvas, "CLIP PLAYER   walk  aim (held by time)  shot  hit  slash", {-300, 258}, 640);
    Text* readout = label(canvas, "States", "", {-300, 214}, {640, 40}, 20, Color::white(), false);
    GameObject* targetGo = picture("Target", canvas, "Target", {-150, -280}, {80, 120})->gameObject();
    // A pivot at the bottom centre makes the target rock about its foot when the slash shakes its
    // rotation, and it is the origin for the arrow's hit height.
    targetGo->rectTransform()->setPivot({0.5f, 0});
    // With the hips at -148, the knee 62 lower and about 65 of shin below that, the feet come to
    // about -275, close to the target's foot at -280.
    GameObject* figure = buildFigure(canvas, {-720, -148});
    auto* anim = figure->addComponent<Animation>();
    addFigureClips(anim);
    anim->defaultClip = "Idle";
    Image* arrowImg = picture("Arrow", canvas, "Arrow", {}, {96, 18});
    arrowImg->gameObject()->setActive(false);
    Text* slash = label(canvas, "Slash", "SLASH!", {-300, 40}, {240, 50}, 34, Color::hex(0xff8a7a).withAlpha(0));

    // ---- the skeletal stand-in
    caption(canvas, "SKELETON  idle > in-time_open > open_idle", {0, -40}, 520);
    GameObject* chestRoot = joint("ChestRig", canvas, {20, -262});
    picture("Glow", chestRoot, "Particle", {0, 70}, {230, 230}, kGlow.withAlpha(0)); // the skeleton's tracks drive it by name
    Image* box = picture("Box", chestRoot, "Chest", {0, 0}, {170, 142});
    // The bottom pivot keeps the chest on the ground while the skeleton clips squash and stretch
    // it.
    box->rectTransform()->setPivot({0.5f, 0});
    auto* sk = chestRoot->addComponent<SkeletonAnimation>();
    sk->skeleton = chestSkeleton();
    Text* chestText = label(canvas, "ChestState", "", {20, -80}, {470, 34}, 20, Color::white(), false);

    // ---- tweened widgets
    // Tall enough that the last button sits inside it.
    GameObject* panelGo = picture("Panel", canvas, "Panel", kPanelParked, {330, 460})->gameObject();
    Image* header = picture("Header", panelGo, "Panel_Header", {0, 220}, {250, 58});
    kit::overhangs(header->gameObject()); // the title tab sits over the top edge
    label(header->gameObject(), "Title", "TWEENS", {0, 2}, {240, 52}, 28);
    // Spaced so the pulsing star and the turning gear keep clear of each other at their largest.
    Image* logoImg = picture("Logo", panelGo, "Star", {-80, 124}, {84, 84});
    label(panelGo, "LogoText", "pulse: in-out quad", {66, 124}, {190, 40}, 17, kInk, true, TextAlign::Left);
    // The star at 1.1 scale reaches down to 124 - 46.2 = 77.8. The corner of the turning gear
    // reaches up to 34 + 42.4 = 76.4, which leaves little more than one unit between them.
    Image* gear = picture("Gear", panelGo, "Icon_Settings", {-80, 34}, {60, 60}, Color::hex(0x8a929c));
    // The turn ends at the angle where it began, so with linear easing the restart of the loop
    // cannot be seen.
    Tweens::rotate(gear->transform(), -360, 3.f, RotateMode::Beyond360).setEase(EaseType::Linear).setLoops(-1).setTarget(gear->gameObject());
    label(panelGo, "GearText", "rotate: linear loop", {66, 34}, {190, 40}, 17, kInk, true, TextAlign::Left);
    Image* barBack = picture("Bar", panelGo, "Bar_Back", {0, -24}, {260, 28});
    label(panelGo, "BarText", "value: in-out cubic, yoyo", {0, -52}, {260, 24}, 15, kInk, true);
    Image* fill = picture("Fill", barBack->gameObject(), "Bar_Fill_Green", {0, 0}, {254, 22});
    // Filled mode is what lets fillAmount crop the bar; the tween below changes only that value
    // and leaves the size alone.
    fill->type = ImageType::Filled;
    Ref<Image> fillRef = fill;
    Tweens::value(0.f, 1.f, 1.6f, [fillRef](float v) {
        if (fillRef) fillRef->fillAmount = v;
    }).setEase(EaseType::InOutCubic).setLoops(-1, LoopType::Yoyo).setTarget(fill->gameObject());
    std::vector<Ref<GameObject>> buttons;
    const char* sprites[] = {"Button_Green", "Button_Blue", "Button_Orange"};
    const char* texts[] = {"PLAY", "SHOP", "GIFT"};
    // The last button is centred at -90 - 104 = -194 and reaches down to -218, while the panel's
    // lower edge is at -230. Another button at this spacing would need a taller panel.
    for (int i = 0; i < 3; ++i)
        buttons.push_back(button(panelGo, texts[i], sprites[i], texts[i], {0, -90.f - 52.f * i}, {200, 48})->gameObject());

    // ---- coin counter and its animator flash
    Image* counter = picture("CoinCounter", canvas, "Panel_Dark", {520, 300}, {170, 56}, Color::white().withAlpha(0.9f));
    Image* coinIcon = picture("CoinIcon", counter->gameObject(), "Coin", {-55, 0}, {46, 46});
    Text* coinText = label(counter->gameObject(), "Count", "0", {20, 1}, {100, 48}, 30);
    Text* flash = label(counter->gameObject(), "CoinPlus", "+1", {50, 0}, {80, 40}, 30, Color::hex(0xfff07a, 0));
    auto* animator = flash->gameObject()->addComponent<Animator>();
    animator->controller = coinFlashController();
    // Created after the counter and the panel, so flying coins are drawn over both on their way to
    // the icon.
    GameObject* coinLayer = rect("Coins", canvas, {}, {});
    coinLayer->rectTransform()->stretchToParent();

    label(canvas, "Hint", "figure: Animation clips   chest: skeleton tracks   +1: Animator trigger   panel: tweens", {0, -338},
          {1200, 30}, 20, Color::white(), false);

    // The driver sits on the same object as the Animation, whose slash clip names the hook that
    // onMessage answers. It is added last, when everything it refers to exists.
    auto* driver = figure->addComponent<AnimShowcaseDriver>();
    driver->anim = anim;
    driver->chest = sk;
    driver->coinFlash = animator;
    driver->figureReadout = readout;
    driver->chestReadout = chestText;
    driver->coinText = coinText;
    driver->slashText = slash;
    driver->figure = figure;
    driver->hand = figure->find("Body/ArmFront/Forearm/Hand");
    driver->arrow = arrowImg->gameObject();
    driver->target = targetGo;
    driver->coinIcon = coinIcon->gameObject();
    driver->coinLayer = coinLayer;
    driver->chestBox = box->gameObject();
    driver->panel = panelGo;
    driver->logo = logoImg->gameObject();
    driver->buttons = buttons;
    driver->audio = figure->addComponent<AudioSource>();
}

} // namespace game::content
