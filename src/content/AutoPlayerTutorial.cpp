#include "content/AutoPlayerTutorial.h"

#include "combat/DragConsoleController.h"
#include "combat/StickmanArcherCharacter.h"
#include "match/GuideControllers.h"
#include "match/Tutorial.h"
#include "opponents/ArenaBomb.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/RectTransform.h"
#include "platform/math/Random.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/render/Camera.h"
#include "platform/render/Text.h"
#include "progression/GuidePref.h"
#include "progression/TutorialProgress.h"
#include "util/GameLayers.h"

namespace game::content {

namespace {

Vec2 toScreen(Vec2 world) { return Camera::main() ? Camera::main()->worldToScreen(world) : world; }

// The drag the hand shows at a step, or none where the player aims alone.
bool guidedDrag(TutorialStep step, const DragConsoleController& console, Vec2& out) {
    using enum TutorialStep;
    switch (step) {
    case FirstShot:
    case SecondTarget: out = console.guideVector; return true;
    case HeadShot: out = console.headShotGuide; return true;
    case Bomber: out = console.bomberGuide; return true;
    default: return false;
    }
}

bool shown(GameObject* g) { return g && g->activeInHierarchy(); }

} // namespace

bool AutoPlayerTutorial::wantsMenu() {
    if (GuidePref::isStartGuided.getValue()) return false;
    GameObject* next = GameObject::findByName("BtnNext");
    return !shown(next);
}

const char* AutoPlayerTutorial::cardToClose() {
    GameObject* card = GameObject::findByName("SuperDamageGuideView");
    return shown(card) ? "SuperDamageGuideView" : nullptr;
}

AutoPlayerTutorial::Move AutoPlayerTutorial::next(Engine& engine, DragConsoleController& console, int frame) {
    Move m;
    // The barrel lesson: the barrel once it lies still, whatever stands near it.
    if (BoomGuideController* boom = GameObject::findObjectOfType<BoomGuideController>(); boom && boom->isActiveAndEnabled()) {
        for (ArenaBomb* b : GameObject::findObjectsOfType<ArenaBomb>()) {
            Rigidbody2D* rb = b->gameObject()->getComponent<Rigidbody2D>();
            if (b->exploded || !rb || !rb->isKinematic()) continue;
            m.kind = Move::Kind::Aim;
            m.target = b->blastCentre();
            return m;
        }
        m.kind = Move::Kind::Wait;
        m.frames = 20;
        return m;
    }

    if (TutorialProgress::finished()) return m;
    Tutorial* tut = Tutorial::instance();
    if (!tut) return m;
    // A new hint is read before the next shot; a step change brings its hint a second later.
    Text* hint = tut->hintText.get();
    const std::string shownText = hint && hint->gameObject()->activeInHierarchy() ? hint->text : std::string();
    if (!shownText.empty() && shownText != hintSeen_) hintSeenAt_ = frame;
    hintSeen_ = shownText;
    const TutorialStep step = TutorialProgress::step();
    if (stepSeen_ != step) {
        stepSeen_ = step;
        stepSeenAt_ = frame;
        guidedTries_ = 0;
    }
    if (frame < stepSeenAt_ + 90 || (hintSeenAt_ >= 0 && frame < hintSeenAt_ + 100)) {
        m.kind = Move::Kind::Wait;
        m.frames = 10;
        return m;
    }

    Vec2 d;
    if (!guidedDrag(step, console, d)) return m;
    // The bomber stops where it likes; after two misses along the guide a player tries a lob.
    if (step == TutorialStep::Bomber && guidedTries_ >= 2) {
        for (StickmanArcherCharacter* c : GameObject::findObjectsOfType<StickmanArcherCharacter>())
            if (c->gameObject()->layer() == GameLayers::StickmanB && c->alive()) {
                m.kind = Move::Kind::Aim;
                m.target = c->transform()->position().xy();
                m.steep = true;
                return m;
            }
    }
    ++guidedTries_;
    // A hand is never exact, but stays within what the guide forgives.
    Random& rng = engine.random();
    d += Vec2{rng.range(-4.f, 4.f), rng.range(-2.f, 2.f)};
    RectTransform* surface = console.gameObject()->rectTransform();
    if (!surface) return m;
    const Vec2 pressLocal{0, 60};
    const Vec2 press = toScreen(surface->transformPoint({pressLocal, 0}).xy());
    const Vec2 stop = toScreen(surface->transformPoint({pressLocal - d, 0}).xy());
    m.kind = Move::Kind::Pull;
    m.press = press;
    m.drag = stop - press;
    return m;
}

} // namespace game::content
