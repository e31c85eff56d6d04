/*
 * Turns a press, drag and release into a shot. Pointer, key and demonstration input meet in
 * startDragAt(), lineUpdate() and stopDragAt(), which work in the console's local space and share
 * inDrag and startPosition. Dragging raises onDragging with normalized values, releasing raises
 * onShoot with a force and an angle in degrees, and the handlers added in start() pass both to the
 * current archer. In some tutorial steps a drag close to the guide is replaced by the guide
 * itself, and a miss starts the demonstration again.
 */
#include "combat/DragConsoleController.h"

#include <algorithm>
#include <cmath>

#include "combat/ArrowController.h"
#include "combat/BowGuideController.h"
#include "combat/HealthController.h"
#include "combat/MatchState.h"
#include "combat/StickmanArcherCharacter.h"
#include "combat/StickmanArcherController.h"
#include "combat/FigureHolder.h"
#include "combat/ArrowSlot.h"
#include "platform/anim/Animator.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/RectTransform.h"
#include "platform/input/Input.h"
#include "platform/math/Color.h"
#include "platform/math/Mathf.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/render/Camera.h"
#include "platform/render/Canvas.h"
#include "util/Helpers.h"
#include "progression/TutorialProgress.h"

namespace game {

namespace {

Vec2 clampLength(Vec2 v, float maxLength) {
    float l = v.length();
    return l > maxLength && l > 0 ? v * (maxLength / l) : v;
}

// The arrow the archer's first bow position shoots, for the preview's gravity.
ArrowController* firstArrowTemplate(StickmanArcherController* archer) {
    if (!archer) return nullptr;
    // The search ends at the first slot with a live prefab. If that yields no ArrowController,
    // lineUpdate() uses a gravity scale of 1 and draws no preview.
    for (auto& g : archer->arrowSlots)
        if (ArrowSlot* w = g.get())
            if (RectTransform* p = w->arrowPrefab.get()) return p->gameObject()->getComponent<ArrowController>();
    return nullptr;
}

} // namespace

void DragConsoleController::awake() {
    rectTransform = gameObject()->rectTransform();
    if (!pointerStart)
        if (GameObject* g = gameObject()->find("Pointer-Start")) pointerStart = g->rectTransform();
    if (!pointerEnd)
        if (GameObject* g = gameObject()->find("Pointer-End")) pointerEnd = g->rectTransform();
    if (!line)
        if (GameObject* g = gameObject()->find("Line")) line = g->rectTransform();
    anim = gameObject()->getComponent<Animator>();
    if (!aiming) aiming = AudioClip::get("aiming");
    AudioSource* src = gameObject()->addComponent<AudioSource>();
    src->playOnAwake = false;
    src->volume = 1;
    src->clip = aiming;
    audioSource = src;
}

void DragConsoleController::start() {
    if (!archerCharacter)
        if (FigureHolder* u = stickman.get()) archerCharacter = u->stickman;
    // Both handlers look the archer up when the event is raised, so follow() can switch characters
    // without registering them again.
    Ref<DragConsoleController> self = this;
    onShoot.add([self](float force, float angle, Vec3 dest) {
        if (!self) return;
        if (StickmanArcherCharacter* c = self->archerCharacter.get())
            if (StickmanArcherController* a = c->archer.get()) a->shot(force, angle, dest);
    });
    onDragging.add([self](float force01, float angle01) {
        if (!self) return;
        if (StickmanArcherCharacter* c = self->archerCharacter.get())
            if (StickmanArcherController* a = c->archer.get()) a->drawBow(force01, angle01);
    });
    follow(archerCharacter.get());
    setPointersVisible(false);
    if (TutorialProgress::step() == TutorialStep::FirstShot) startRoutine(demonstrate("AnimTut"));
}

void DragConsoleController::follow(StickmanArcherCharacter* c) {
    // Following the same character twice would otherwise remove and add its handlers for nothing.
    // Null passes through, so follow(nullptr) detaches.
    if (c && c == followed_.get()) return;
    unfollow();
    archerCharacter = c;
    if (!c) return;
    followed_ = c;
    Ref<DragConsoleController> self = this;
    if (HealthController* h = c->health.get()) {
        // Remembered apart from the character, so unfollow() removes the handler from the very
        // object it was added to.
        followedHealth_ = h;
        dieToken_ = h->onDie.add([self] {
            if (self) self->onCharacterDie();
        });
    }
    freezeToken_ = c->onFreeze.add([self] {
        if (self) self->setPointersVisible(false);
    });
    unfreezeToken_ = c->onUnfreeze.add([self] {
        // A drag survives a freeze with its pointers hidden; they come back only if it is still
        // held at the thaw.
        if (self && self->inDrag) self->setPointersVisible(true);
    });
}

void DragConsoleController::unfollow() {
    if (HealthController* h = followedHealth_.get()) h->onDie.remove(dieToken_);
    if (StickmanArcherCharacter* c = followed_.get()) {
        c->onFreeze.remove(freezeToken_);
        c->onUnfreeze.remove(unfreezeToken_);
    }
    followed_ = nullptr;
    followedHealth_ = nullptr;
    dieToken_ = freezeToken_ = unfreezeToken_ = 0;
}

void DragConsoleController::onCharacterDie() {
    onDie.raise();
    if (!outlivesCharacter) {
        destroy(gameObject());
        return;
    }
    // The surface waits for the next archer; a drag under way dies with this one.
    inDrag = false;
    fingerID = -1;
    setPointersVisible(false);
}

bool DragConsoleController::frozen() const {
    StickmanArcherCharacter* c = archerCharacter.get();
    return c && c->freeze();
}

void DragConsoleController::setPointersVisible(bool on) {
    for (RectTransform* r : {pointerStart.get(), pointerEnd.get(), line.get()})
        if (r) r->gameObject()->setActive(on);
}

Vec2 DragConsoleController::screenToLocal(Vec2 screen) const {
    Vec2 world = Camera::main() ? Camera::main()->screenToWorldPoint({screen, 0}).xy() : Canvas::screenToWorldFor(gameObject(), screen);
    return transform()->inverseTransformPoint({world, 0}).xy();
}

Vec2 DragConsoleController::pointerLocal() const {
    const Input& in = Engine::current().input();
    // Without a tracked finger, or once that touch can no longer be found, the mouse position
    // stands in.
    const Touch* t = fingerID >= 0 ? in.findTouch(fingerID) : nullptr;
    return screenToLocal(t ? t->position : in.mousePosition());
}

void DragConsoleController::startDrag() {
    StickmanArcherCharacter* c = archerCharacter.get();
    if (c && c->gameObject()->name().find("Stickman") != std::string::npos)
        if (AudioSource* src = audioSource.get()) src->play();
    const Input& in = Engine::current().input();
    RectTransform* rt = rectTransform.get();
    // Searches from the last touch down and adopts the first one inside the surface, so a finger
    // resting elsewhere on the screen does not steer the aim.
    for (int k = in.touchCount() - 1; k >= 0 && rt; --k) {
        const Touch& t = in.touch(k);
        if (rt->rect().contains(screenToLocal(t.position))) {
            fingerID = t.fingerId;
            break;
        }
    }
    startDragAt(pointerLocal());
}

void DragConsoleController::pressAt(Vec2 local) {
    if (AudioSource* src = audioSource.get()) src->play();
    startDragAt(local);
}

void DragConsoleController::dragAt(Vec2 local) {
    if (inDrag) lineUpdate(startPosition, local);
}

void DragConsoleController::releaseAt(Vec2 local) { stopDragAt(local); }

void DragConsoleController::startDragAt(Vec2 position) {
    inDrag = true;
    // A press while frozen still opens the drag; the unfreeze handler shows the pointers later.
    if (!frozen()) setPointersVisible(true);
    startPosition = position;
}

void DragConsoleController::continueDrag() {
    Vec2 p = pointerLocal();
    if (inDrag) lineUpdate(startPosition, p);
    // A real drag takes over from the demonstration: clearing the flag stops update() from moving
    // the line to the demo point.
    if (TutorialProgress::step() < TutorialStep::Finished)
        if (TutorialGuide* tut = MatchState::current().tutorial()) {
            tut->setDemonstrating(false);
            if (GameObject* canvas = tut->hintCanvas()) canvas->setActive(false);
        }
}

void DragConsoleController::stopDrag() {
    // The position has to be read before fingerID is cleared, because pointerLocal() uses it to
    // find the touch.
    stopDragAt(pointerLocal());
    fingerID = -1;
}

std::pair<float, float> DragConsoleController::angleLimits() const {
    StickmanArcherCharacter* c = archerCharacter.get();
    StickmanArcherController* a = c ? c->archer.get() : nullptr;
    // Mirroring -50.1 and 49.9 gives 230.1 and 130.1, so the first value is the larger one here.
    // Callers must keep the sign of hi - lo and not assume ascending limits.
    if (a && a->transform()->lossyScale().x < 0) return {180.f - minimumAngle, 180.f - maximumAngle};
    return {minimumAngle, maximumAngle};
}

std::pair<float, float> DragConsoleController::forceAndAngle(Vec2 d) const {
    // With the default distances of 50 and 300, a drag of 175 gives 0.5; shorter than 50 gives 0
    // and longer than 300 gives 1.
    float force01 = std::clamp((d.length() - minimumDragDistance) / (maximumDragDistance - minimumDragDistance), 0.f, 1.f);
    float theta = Helpers::vector2ToAngle(d);
    auto [lo, hi] = angleLimits();
    float off = Helpers::offsetOfAngle(theta, (lo + hi) / 2.f);
    // An angle midway between the limits has offset 0 and gives 0.5. For mirrored limits both hi -
    // lo and its half are negative, so the same formula holds: -50 / -100 is again 0.5.
    float angle01 = std::clamp((off + (hi - lo) / 2.f) / (hi - lo), 0.f, 1.f);
    return {force01, angle01};
}

// Returns guideVector itself when the drag is near enough, so callers can detect a hit with an
// exact comparison. The head-shot and bomber steps overwrite the member, and that value stays for
// later comparisons.
Vec2 DragConsoleController::dragVectorToGuideVector(Vec2 d) {
    using enum TutorialStep;
    const TutorialStep step = TutorialProgress::step();
    if (step != FirstShot && step != SecondTarget && step != HeadShot && step != Bomber) return d;
    if (step == HeadShot) guideVector = headShotGuide;
    if (step == Bomber) guideVector = bomberGuide;
    float lens = d.length() * guideVector.length();
    float angle = 0;
    // The length check avoids dividing by zero, and the clamp keeps rounding from pushing the
    // cosine outside the range acos accepts.
    if (lens >= 1e-15f) angle = std::acos(std::clamp(Vec2::dot(d, guideVector) / lens, -1.f, 1.f)) * mathf::Rad2Deg;
    // With the defaults, the length may differ by less than 25 and the angle by less than 10
    // degrees. Against a guide of (200, 30), a drag of (210, 30) is about 10 longer and half a
    // degree off, so it snaps.
    if (std::fabs(d.length() - guideVector.length()) < guideMagnitudeRange + 5 && angle < guideAngleRange + 5) return guideVector;
    return d;
}

void DragConsoleController::lineUpdate(Vec2 start, Vec2 stop) {
    Vec2 d = start - stop;
    if (showGuide) d = dragVectorToGuideVector(clampLength(d, maximumDragDistance));
    StickmanArcherCharacter* c = archerCharacter.get();
    StickmanArcherController* archer = c ? c->archer.get() : nullptr;
    // The turn comes before forceAndAngle(), since the angle limits depend on the sign of the
    // archer's scale.
    if (flipStickman && archer)
        if (FigureHolder* u = stickman.get()) {
            float sx = archer->transform()->lossyScale().x;
            if (d.x >= 0 && sx < 0) u->setWatchRight(true);
            if (d.x < 0 && sx >= 0) u->setWatchRight(false);
        }
    bool fits = d == guideVector;
    // The line is drawn from the unsnapped, unclamped drag, so its end stays under the finger
    // while the aim uses d.
    Vec2 raw = start - stop;
    if (RectTransform* p = pointerStart.get()) p->setLocalPosition({start, 0});
    if (RectTransform* p = pointerEnd.get()) p->setLocalPosition({stop, 0});
    if (RectTransform* l = line.get()) {
        l->setLocalPosition({start, 0});
        l->setLocalEulerZ(Helpers::vector2ToAngle(raw));
        l->setSize({raw.length(), l->rect().height});
    }
    if (Animator* a = anim.get()) a->SetBool("shootable", d.length() >= minimumDragDistance);
    auto [force01, angle01] = forceAndAngle(d);
    // The pointers and line have already moved by now; only the bow and the guides stay still
    // while frozen or when the drag has almost no length.
    if (frozen() || d.length() < 0.1f) return;

    BowGuideController* archerGuide = archer ? archer->guide() : nullptr;
    ArrowController* arrowTpl = firstArrowTemplate(archer);
    Vec2 gravity = Physics2D::gravity() * (arrowTpl ? arrowTpl->realGravityScale() : 1.f);
    // Places the second guide, which shows the wanted shot, while it is not yet on view. The bow
    // is first drawn to the guide's aim and the archer's guide position copied in that pose; the
    // raise after this block puts the bow back to the player's aim.
    if (showGuide && archerGuide && archerGuide->gameObject()->parent() &&
        archerGuide->gameObject()->parent()->activeInHierarchy() &&
        (!guideView || !guideView->gameObject()->activeInHierarchy())) {
        auto [gf, ga] = forceAndAngle(guideVector);
        onDragging.raise(gf, ga);
        // The copy is made once and kept in guideView for later drags.
        if (!guideView) {
            GameObject* copy = instantiate(archerGuide->gameObject(), gameObject(), false);
            copy->setActive(false);
            guideView = copy->getComponent<BowGuideController>();
        }
        if (BowGuideController* gv = guideView.get()) {
            const TutorialStep step = TutorialProgress::step();
            // In the other steps the copy is scaled to zero but still activated, and while it is
            // active this block is skipped.
            float s = (step < TutorialStep::ShieldEnemy || step == TutorialStep::Bomber) ? 0.5f : 0.f;
            gv->transform()->setLocalScale({s, s, 0});
            gv->transform()->setPosition(archerGuide->transform()->position());
            gv->gameObject()->setActive(true);
            if (arrowTpl) gv->preview(guideVector.normalized() * (minForce + gf * maxForce), gravity, Helpers::parseColor("FFFFFF8F"));
        }
    }
    onDragging.raise(force01, angle01);
    if (showGuide) {
        // A drag this short would be released with force -1, so no flight path is shown for it.
        if (d.length() < minimumDragDistance) {
            if (archer) archer->hideGuide();
        } else if (arrowTpl) {
            // The launch speed uses the same formula as the release in stopDragAt(); change both
            // together or the preview will not match the shot.
            startRoutine(showGuideAtEndOfFrame(d.normalized() * (minForce + force01 * maxForce), gravity, fits));
        }
    }
}

Routine DragConsoleController::showGuideAtEndOfFrame(Vec2 v, Vec2 a, bool fits) {
    co_await WaitForEndOfFrame{};
    // The archer is looked up again because it may have changed or gone during the wait.
    StickmanArcherCharacter* c = archerCharacter.get();
    if (StickmanArcherController* archer = c ? c->archer.get() : nullptr)
        archer->showGuide(v, a, Helpers::parseColor(fits ? "FF0000FF" : "fffff"));
}

void DragConsoleController::stopDragAt(Vec2 position) {
    // Without a drag under way there is nothing to shoot, so a second release raises no events.
    if (!inDrag) return;
    inDrag = false;
    setPointersVisible(false);
    Vec2 d = startPosition - position;
    if (showGuide) d = dragVectorToGuideVector(clampLength(d, maximumDragDistance));
    auto [force01, angle01] = forceAndAngle(d);
    auto [lo, hi] = angleLimits();
    float angle = lo + (hi - lo) * angle01;
    if (!frozen()) {
        // A drag under the minimum is still reported, with force -1. Otherwise, with the defaults,
        // a normalized 0.5 becomes 200 + 0.5 * 400 = 400, and a full drag gives 600.
        float force = d.length() < minimumDragDistance ? -1.f : minForce + force01 * maxForce;
        onShoot.raise(force, angle, {NAN, NAN, 0});
    }
    // A release that missed the guide replays the lesson of the current step; steps without one
    // leave demo null.
    if (!(d == guideVector)) {
        using enum TutorialStep;
        const TutorialStep step = TutorialProgress::step();
        const char* demo = step == FirstShot      ? "AnimTut"
                           : step == SecondTarget ? "AnimTut2"
                           : step == HeadShot     ? "AnimTut3"
                           : step == Bomber       ? "AnimTut4"
                                                  : nullptr;
        if (demo) startRoutine(demonstrate(demo));
    }
    // Raised on each completed release, with false for a miss, so listeners must check the value.
    onPerfectGuideShot.raise(showGuide && d == guideVector);
    StickmanArcherCharacter* c = archerCharacter.get();
    if (StickmanArcherController* archer = c ? c->archer.get() : nullptr) archer->hideGuide();
    if (BowGuideController* gv = guideView.get()) gv->hide();
}

// The name is taken by value because the routine outlives the call and uses it after the wait.
Routine DragConsoleController::demonstrate(std::string animName) {
    co_await WaitForSecondsRealtime(1);
    // The player may have pressed during the wait; their drag goes first and the demonstration is
    // dropped.
    if (inDrag) co_return;
    TutorialGuide* tut = MatchState::current().tutorial();
    if (!tut) co_return;
    if (GameObject* canvas = tut->hintCanvas()) {
        canvas->setActive(true);
        if (Animator* a = canvas->getComponent<Animator>()) {
            a->Play(animName, 0);
        }
    }
    demoPointer = {260, 150};
    // Opens an ordinary drag without a pointer. It must be open before update() can draw it, as
    // update() moves the line only while inDrag is set.
    startDragAt(demoPointer);
    tut->setDemonstrating(true);
}

void DragConsoleController::update() {
    TutorialGuide* tut = MatchState::current().tutorial();
    if (!tut || !tut->demonstrating()) return;
    // The drag point follows the animated hand at a fixed offset; without a hand the last
    // demoPointer is kept.
    if (GameObject* hand = tut->hand())
        if (RectTransform* rt = hand->rectTransform()) demoPointer = rt->anchoredPosition();
    demoDragPoint = demoPointer + Vec2{-40, 50};
    if (inDrag) lineUpdate(startPosition, demoDragPoint);
}

} // namespace game
