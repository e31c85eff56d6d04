#include "content/AutoPlayer.h"
#include "content/AutoPlayerMissions.h"
#include "content/AutoPlayerRating.h"

#include <cmath>
#include <limits>
#include <string_view>
#include <vector>

#include <fmt/format.h>

#include "combat/ArrowController.h"
#include "content/AutoPlayerShop.h"
#include "combat/DragConsoleController.h"
#include "combat/HealthController.h"
#include "combat/MatchState.h"
#include "combat/StickmanArcherCharacter.h"
#include "combat/StickmanArcherController.h"
#include "match/MatchHud.h"
#include "match/ItemPanelController.h"
#include "match/MatchController.h"
#include "match/ContinueOffer.h"
#include "services/NoConnectionPopup.h"
#include "opponents/WaveSpawner.h"
#include "opponents/ArenaBomb.h"
#include "combat/ShieldController.h"
#include "platform/render/Canvas.h"
#include "platform/services/AdScreen.h"
#include "platform/ui/Button.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/RectTransform.h"
#include "platform/input/Input.h"
#include "platform/math/Mathf.h"
#include "platform/math/Random.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/render/Camera.h"
#include "platform/storage/PreferenceStore.h"
#include "progression/ArcherCard.h"
#include "progression/CardSelection.h"
#include "progression/PlayerLevel.h"
#include "progression/TutorialProgress.h"
#include "progression/Wallet.h"
#include "util/GameLayers.h"

namespace game::content {

namespace {

// With no main camera the world point passes through unchanged, so callers get a usable value
// either way.
Vec2 toScreen(Vec2 world) { return Camera::main() ? Camera::main()->worldToScreen(world) : world; }

// A bomb lying among the enemies, worth an arrow: the boss or a pair of them within its blast.
bool bombWorthShooting(Vec2& out) {
    auto bombs = GameObject::findObjectsOfType<ArenaBomb>();
    if (bombs.empty()) return false;
    std::vector<StickmanArcherCharacter*> enemies;
    for (auto* c : GameObject::findObjectsOfType<StickmanArcherCharacter>())
        if (c->gameObject()->layer() == GameLayers::StickmanB && c->alive()) enemies.push_back(c);
    for (ArenaBomb* b : bombs) {
        Rigidbody2D* rb = b->gameObject()->getComponent<Rigidbody2D>();
        if (b->exploded || !rb || !rb->isKinematic()) continue; // still falling, or spent
        const Vec2 at = b->blastCentre();
        const float reach = b->blastRadius();
        int near = 0;
        bool boss = false;
        for (auto* c : enemies) {
            if (Vec2::distance(c->transform()->position().xy(), at) > reach) continue;
            ++near;
            boss = boss || c->kind == StickmanArcherCharacter::FighterKind::Boss;
        }
        if (boss || near >= 2) {
            out = at;
            return true;
        }
    }
    return false;
}

// What to shoot at: a living boss first, else the nearest living figure of the other side,
// else a target board.
bool nearestTarget(Vec2 from, Vec2& out) {
    float best = std::numeric_limits<float>::max();
    bool found = false, boss = false;
    auto consider = [&](Vec2 p, bool isBoss) {
        float d = Vec2::distance(from, p);
        if ((isBoss && !boss) || ((isBoss == boss) && d < best)) {
            best = d;
            out = p;
            found = true;
            boss = isBoss;
        }
    };
    for (auto* c : GameObject::findObjectsOfType<StickmanArcherCharacter>())
        if (c->gameObject()->layer() == GameLayers::StickmanB && c->alive())
            consider(c->transform()->position().xy() + Vec2{0, 20},
                     c->kind == StickmanArcherCharacter::FighterKind::Boss);
    if (!found)
        for (GameObject* t : GameObject::findAllWithTag("Target")) consider(t->transform()->position().xy(), false);
    return found;
}

} // namespace

std::string AutoPlayer::resultLine() const {
    if (std::string duel = duel_.resultLine(); !duel.empty()) return duel;
    if (!sawMatch_) return {};
    std::string line =
        fmt::format("Result: level {}, {}, score {}, kills {}, head shots {}, coins {}, {:.1f} simulated seconds",
                    report_.level, report_.result, report_.score, report_.kills, report_.headShots, report_.coins,
                    report_.seconds);
    if (playOn) line += fmt::format("; levels won {}, lost {}", report_.levelsWon, report_.levelsLost);
    line += fmt::format("; archer {} upgrade level {}", report_.archer, report_.archerLevel);
    return line;
}

void AutoPlayer::track(Engine& engine) {
    MatchController* psc = MatchController::instance();
    if (!psc) return;
    double now = engine.time().unscaledTime;
    if (match_.get() != psc) {
        // A new match (the scene loaded or reloaded).
        if (sawMatch_ && !playOn && decided_) return; // keep the first match's outcome
        match_ = psc;
        decided_ = false;
        sawMatch_ = true;
        report_.level = int(PlayerLevel::get());
        report_.result = "running";
        start_ = now;
        tally_ = {};
    }
    if (decided_) return;
    // The archer as it played: a shop visit after the result must not change the report.
    report_.archer = Prefs::getInt(CardSelection::changePlayerKey, 0);
    report_.archerLevel = ArcherCard::storedLevel(report_.archer);
    // Until the new match state has started, the flags still tell of the last match.
    MatchHud* gc = MatchHud::instance();
    if (!gc || !gc->started()) return;
    report_.seconds = now - start_;
    report_.score = psc->score;
    if (WaveSpawner* s = WaveSpawner::instance()) report_.kills = s->score;
    report_.headShots = MatchState::current().headShots;
    report_.coins = psc->collectedCoin;
    tally_.observe(psc->player.get(), report_);
    if (MatchState::current().won || MatchState::current().lost) {
        decided_ = true;
        report_.result = MatchState::current().won ? "won" : "lost";
        (MatchState::current().won ? report_.levelsWon : report_.levelsLost) += 1;
    }
}

const char* AutoPlayer::itemToUse(int frame) const {
    if (frame < itemReady_ || !ItemPanelController::instance()) return nullptr;
    MatchController* psc = MatchController::instance();
    StickmanArcherCharacter* me = psc ? psc->player.get() : nullptr;
    if (!me || !me->alive() || MatchState::current().won || MatchState::current().lost) return nullptr;
    if (HealthController* h = me->health.get(); h && h->currentHealth < h->maximumHealth / 3) return "health";
    int regulars = 0;
    bool boss = false, armoured = false;
    using T = StickmanArcherCharacter::FighterKind;
    for (auto* c : GameObject::findObjectsOfType<StickmanArcherCharacter>()) {
        if (c->gameObject()->layer() != GameLayers::StickmanB || !c->alive()) continue;
        if (c->boss || c->kind == T::Boss) boss = true;
        else ++regulars;
        if (c->kind == T::Armoured) armoured = true;
    }
    if (boss && !me->gameObject()->getComponentInChildren<ShieldController>(false)) return "shield";
    if (armoured && !me->armourPiercing) return "superArrow";
    MatchHud* gc = MatchHud::instance();
    if (regulars >= 3 && frame >= rainbowReady_ && gc && !gc->rainbowPreparing) return "Rainbow";
    return nullptr;
}

// Sends only the press. A caller that gets true must enter Phase::Tap, where the next afterFrame
// releases the button at the point remembered here.
bool AutoPlayer::tap(Engine& engine, Button* b) {
    if (!b || !b->isActiveAndEnabled() || !b->interactable) return false;
    Canvas* canvas = Canvas::of(b->gameObject());
    RectTransform* rt = b->gameObject()->rectTransform();
    if (!canvas || !rt) return false;
    Vec2 p = canvas->canvasToScreen(rt->transformPoint({rt->rect().center(), 0}).xy());
    engine.input().pushMouseMove(p);
    engine.input().pushMouseButton(0, true, p);
    pressX_ = p.x;
    pressY_ = p.y;
    return true;
}

// Goes on past a button of the right name that cannot be tapped, since another object may carry
// the same name.
bool AutoPlayer::tapButton(Engine& engine, const char* name) {
    for (Button* b : GameObject::findObjectsOfType<Button>())
        if (b->gameObject()->name() == name && tap(engine, b)) return true;
    return false;
}

bool AutoPlayer::endScreens(Engine& engine) {
    // An advert on screen first, from whichever network: its close button comes once its
    // countdown has run.
    for (AdScreen* ad : GameObject::findObjectsOfType<AdScreen>()) {
        GameObject* close = ad->closeButton.get();
        return ad->closeShown() && close && tap(engine, close->getComponent<Button>());
    }
    // The no-connection notice: dismissed, as a player without a network would.
    if (NoConnectionPopup* notice = NoConnectionPopup::instance(); notice && notice->shown())
        return tapButton(engine, "Retry");
    if (Button* later = ratingLaterPress()) return tap(engine, later);
    if (Button* claim = nextClaimPress()) return tap(engine, claim);
    // The continue offer: bought when the wallet holds the price, refused otherwise.
    if (ContinueOffer* offer = ContinueOffer::instance(); offer && offer->offerOpen()) {
        if (offer->requestingAdvert) return false;
        return tapButton(engine, Wallet::get().coins() >= offer->coinCost ? "BtnBuy" : "BtnNoThanks");
    }
    if (stageReward_.turn([&](const char* name) { return tapButton(engine, name); })) return true;
    // The hero for hire: rented, as a player who likes a free hero would.
    if (const char* answer = botshop::offerAnswer(engine); answer && tapButton(engine, answer)) return true;
    // The chest: its video multiplier when an advert is there, else the plain take. Both buttons
    // come together, so the video button's state is known when the take button shows.
    if (tapButton(engine, "BtnX2Video") || tapButton(engine, "BtnTake")) return true;
    // With playOn the bot goes on: the next level, or the same one again after a defeat.
    // Home first when the menu holds a reward to claim, something worth buying or its play lesson;
    // a hero offer that may still come is waited for.
    if (playOn && botshop::offerMayCome(engine)) return false;
    return playOn && (((claimsWaiting() || botshop::wantsToShop() || AutoPlayerTutorial::wantsMenu()) &&
                       tapButton(engine, "BtnHome")) ||
                      tapButton(engine, "BtnNext") || tapButton(engine, "BtnReplay"));
}

void AutoPlayer::afterFrame(Engine& engine, int frame) {
    Input& in = engine.input();
    Random& rng = engine.random();
    if (watchOnly) return track(engine);
    if (duel_.afterFrame(engine, frame)) return;
    track(engine);
    switch (phase_) {
    case Phase::Tap:
        in.pushMouseButton(0, false, {pressX_, pressY_});
        phase_ = Phase::Wait;
        next_ = frame + 30;
        return;
    case Phase::Wait: {
        if (frame < next_) return;
        if (daily.act(engine)) {
            next_ = frame + 30;
            return;
        }
        if (endScreens(engine)) {
            phase_ = Phase::Tap;
            return;
        }
        if (holdFire) {
            next_ = frame + 30;
            return;
        }
        const char* item = itemToUse(frame);
        // A person does not always think of the item that would help.
        if (item && skill.itemUse < 1.f && !rng.chance(skill.itemUse)) {
            itemReady_ = frame + 120;
            item = nullptr;
        }
        if (item && tapButton(engine, item)) {
            static const char* const slots[] = {"shield", "health", "superArrow", "Rainbow"};
            for (int i = 0; i < 4; ++i)
                if (std::string_view(slots[i]) == item) ++itemsTapped[i];
            itemReady_ = frame + 120;
            if (std::string_view(item) == "Rainbow") rainbowReady_ = frame + 900;
            phase_ = Phase::Tap;
            return;
        }
        DragConsoleController* console = GameObject::findObjectOfType<DragConsoleController>();
        StickmanArcherCharacter* me = console ? console->archerCharacter.get() : nullptr;
        StickmanArcherController* bow = me ? me->archer.get() : nullptr;
        Vec2 target;
        if (!console || !bow || !bow->alive) {
            next_ = frame + 60;
            return;
        }
        if (const char* card = AutoPlayerTutorial::cardToClose(); card && tapButton(engine, card)) {
            phase_ = Phase::Tap;
            return;
        }
        const AutoPlayerTutorial::Move lesson = tutorial_.next(engine, *console, frame);
        if (lesson.kind == AutoPlayerTutorial::Move::Kind::Wait) {
            next_ = frame + lesson.frames;
            return;
        }
        if (lesson.kind == AutoPlayerTutorial::Move::Kind::Pull) {
            pressX_ = lesson.press.x;
            pressY_ = lesson.press.y;
            dragX_ = lesson.drag.x;
            dragY_ = lesson.drag.y;
            pullFrames_ = rng.range(24, 36);
            pullDone_ = 0;
            in.pushMouseMove(lesson.press);
            in.pushMouseButton(0, true, lesson.press);
            phase_ = Phase::Pull;
            return;
        }
        // A bomb among a crowd first; else a figure, and now and then a try for the head, as a
        // player chasing the double damage would.
        if (lesson.kind == AutoPlayerTutorial::Move::Kind::Aim) {
            target = lesson.target;
        } else if (!bombWorthShooting(target)) {
            if (!nearestTarget(bow->transform()->position().xy(), target)) {
                next_ = frame + 60;
                return;
            }
            if (rng.chance(0.3f)) target.y += 55;
        }
        // Launch speed for a chosen angle, by the same ballistics the bows use.
        Vec2 from = bow->transform()->position().xy() + Vec2{20, 40};
        Vec2 d = target - from;
        float angle = (lesson.steep ? rng.range(38.f, 44.f) : rng.range(18.f, 34.f)) * mathf::Deg2Rad;
        Vec2 aim{d.x >= 0 ? std::cos(angle) : -std::cos(angle), std::sin(angle)};
        float speed = ArrowController::getForceByVector(aim, d, Physics2D::gravity()).length();
        using enum TutorialStep;
        const TutorialStep step = TutorialProgress::step();
        const bool snaps = console->showGuide && (step == FirstShot || step == SecondTarget || step == HeadShot || step == Bomber);
        if (!(speed <= console->minForce + console->maxForce) && !snaps) {
            // Out of reach that flat: a player lobs a far one (not where the guide would take the drag).
            angle = rng.range(40.f, 45.f) * mathf::Deg2Rad;
            aim = {d.x >= 0 ? std::cos(angle) : -std::cos(angle), std::sin(angle)};
            speed = ArrowController::getForceByVector(aim, d, Physics2D::gravity()).length();
        }
        if (!std::isfinite(speed)) speed = console->minForce + console->maxForce;
        // A person is never exact: a few percent of force, a couple of degrees.
        speed *= rng.range(skill.forceLow, skill.forceHigh);
        angle += rng.range(-skill.aimError, skill.aimError) * mathf::Deg2Rad;
        float force01 = mathf::clamp01((speed - console->minForce) / console->maxForce);
        float len = console->minimumDragDistance + force01 * (console->maximumDragDistance - console->minimumDragDistance);
        float dir = d.x >= 0 ? 1.f : -1.f;
        Vec2 drag{-dir * std::cos(angle) * len, -std::sin(angle) * len};
        RectTransform* surface = console->gameObject()->rectTransform();
        Vec2 press = surface ? surface->transformPoint({0, 60, 0}).xy() : Vec2{};
        Vec2 ps = toScreen(press);
        pressX_ = ps.x;
        pressY_ = ps.y;
        Vec2 ds = toScreen(press + drag) - ps;
        dragX_ = ds.x;
        dragY_ = ds.y;
        pullFrames_ = rng.range(18, 30);
        pullDone_ = 0;
        in.pushMouseMove(ps);
        in.pushMouseButton(0, true, ps);
        phase_ = Phase::Pull;
        return;
    }
    case Phase::Pull: {
        ++pullDone_;
        float t = float(pullDone_) / float(pullFrames_);
        Vec2 p{pressX_ + dragX_ * t, pressY_ + dragY_ * t};
        in.pushMouseMove(p);
        if (pullDone_ >= pullFrames_) {
            phase_ = Phase::Hold;
            next_ = frame + rng.range(6, 14);
        }
        return;
    }
    case Phase::Hold:
        if (frame < next_) return;
        in.pushMouseButton(0, false, {pressX_ + dragX_, pressY_ + dragY_});
        ++report_.shots;
        phase_ = Phase::Wait;
        next_ = frame + rng.range(skill.gapMin(), skill.gapMax());
        return;
    }
}

} // namespace game::content
