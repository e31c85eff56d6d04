// The bow controller on the real player figure: shot requests, bow positions, one-shot effects.
#include <gtest/gtest.h>

#include <cmath>

#include "combat/ArrowController.h"
#include "combat/MatchState.h"
#include "combat/StickmanArcherCharacter.h"
#include "combat/StickmanArcherController.h"
#include "combat/FigureHolder.h"
#include "combat/ArrowSlot.h"
#include "match/MatchHud.h"
#include "match/MatchController.h"
#include "match/Tutorial.h"
#include "platform/render/Text.h"
#include "combat/ComputerControl.h"
#include "platform/core/RectTransform.h"
#include "platform/anim/Animation.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/GameObject.h"
#include "combat/LimbImpactBlood.h"
#include "combat/FigureRig.h"
#include "platform/math/Mathf.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/HingeJoint2D.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/render/Canvas.h"
#include "platform/render/Image.h"
#include "platform/render/ParticleSystem.h"
#include "platform/resources/Resources.h"
#include "support/ContentFixture.h"
#include "util/ColliderCallbackInterface.h"
#include "util/ColliderSharpness.h"
#include "progression/PlayerLevel.h"
#include "progression/TutorialProgress.h"

using namespace game;

namespace {

// Drives the bow of a real player figure frame by frame and checks what each request leaves
// behind: arrows in the scene, clips playing, flags used up. The fixture builds a canvas with a
// match controller and one figure, and most tests first call settle(), so that the bow is chosen,
// and then shot() followed by release(), because an arrow leaves only after a delay. arrows() then
// reads the result from the scene. Later tests use the same figure for its limbs, rig and blood,
// and add enemy figures to the same canvas for the level bar, the lesson hints and the foot
// soldier.
class BowControllerTest : public test::ContentTest {
protected:
    // The holder stays inactive until figureName is set, since activating it is what builds the
    // figure from that name. Only after setActive(true) can stickman and its archer be read, so
    // the order of these lines matters.
    BowControllerTest() {
        GameObject* canvas = GameObject::createRect("Canvas");
        canvas->addComponent<Canvas>();
        canvas->addComponent<MatchController>();
        GameObject* h = GameObject::createRect("Player", canvas);
        h->setActive(false);
        holder = h->addComponent<FigureHolder>();
        holder->figureName = "StickmanBasic";
        h->setActive(true);
        character = holder->stickman.get();
        archer = character->archer.get();
        MatchController::instance()->player = character;
    }
    // 20 frames at 60 a second are 0.33 s, comfortably past the 0.2 s.
    void settle() { step(20); } // the bow is chosen 0.2 s after the figure wakes
    // Searches the scene afresh on each call, so arrows from earlier shots in the same test are
    // counted too. Templates and arrows still in the idle status are left out, which makes an
    // empty list mean that nothing has been released.
    std::vector<ArrowController*> arrows() {
        std::vector<ArrowController*> out;
        for (auto* a : GameObject::findObjectsOfType<ArrowController>())
            if (!a->gameObject()->isTemplate() && a->status != ArrowController::ArrowStatus::idle) out.push_back(a);
        return out;
    }
    // Long enough for the release delay (the shot clip's length).
    void release() { step(40); }
    FigureHolder* holder = nullptr;
    StickmanArcherCharacter* character = nullptr;
    StickmanArcherController* archer = nullptr;
};

// A negative force and a NaN must both be refused. The other tests fire with the same NaN position
// and do get their arrows, so here it is the force alone that stops the shot.
TEST_F(BowControllerTest, BadForcesReturnToIdleAndMakeNoArrow) {
    settle();
    for (float force : {-1.f, NAN}) {
        // Each round draws the bow again, so the refused shot has a pulling clip to end and the
        // second force does not pass on the state left by the first.
        archer->drawBow(0.5f, 0.5f);
        ASSERT_TRUE(archer->anim->isPlaying("Pulling"));
        archer->shot(force, 0, {NAN, NAN, 0});
        EXPECT_FALSE(archer->anim->isPlaying("Pulling")) << force;
        EXPECT_TRUE(archer->anim->isPlaying("Idle")) << force;
        // The full delay has to pass before counting, or an arrow still on its way would be
        // missed.
        release();
        EXPECT_TRUE(arrows().empty()) << force;
    }
}

// One shot at 10 degrees from three slots gives 4, 10 and 16 degrees: the outer arrows are turned
// 6 degrees to either side. All three keep the full speed of 400 and the full damage, and the shot
// uses up superArrow.
TEST_F(BowControllerTest, ThreePositionsReleaseThreeArrowsAtTheirOffsets) {
    archer->superArrow = 1; // picks the three-arrow bow
    settle();
    ASSERT_EQ(archer->arrowSlots.size(), 3u);
    archer->shot(400, 10, {NAN, NAN, 0});
    // Read the angles on the frame they leave, before the flight turns them.
    for (int f = 0; f < 60 && arrows().empty(); ++f) step();
    auto out = arrows();
    ASSERT_EQ(out.size(), 3u);
    std::vector<float> angles, speeds;
    for (auto* a : out) {
        EXPECT_FLOAT_EQ(a->damage, character->shotDamage);
        angles.push_back(std::round(a->transform()->eulerZ()));
        speeds.push_back(std::round(a->rigidBody->velocity().length()));
    }
    EXPECT_EQ(speeds, (std::vector<float>{400, 400, 400}));
    // The scene search promises no order among the arrows, so the angles are sorted before they
    // are compared with the list.
    std::sort(angles.begin(), angles.end());
    EXPECT_EQ(angles, (std::vector<float>{4, 10, 16}));
    EXPECT_EQ(archer->superArrow, 0);
}

// The second request comes 2 frames after the first, well inside the delay that release() waits
// out. It has to be dropped, neither queued nor fired beside the first.
TEST_F(BowControllerTest, ASecondRequestDuringTheReleaseDelayMakesNoSecondArrow) {
    settle();
    archer->shot(400, 0, {NAN, NAN, 0});
    step(2);
    archer->shot(400, 0, {NAN, NAN, 0});
    release();
    EXPECT_EQ(arrows().size(), 1u);
}

TEST_F(BowControllerTest, AShotWithNoBowPositionShowingStillLetsTheNextOneGo) {
    settle();
    // With its slots switched off the bow has nowhere to release from, so the request runs its
    // course without making an arrow.
    for (auto& g : archer->arrowSlots) g->gameObject()->setActive(false);
    archer->shot(400, 0, {NAN, NAN, 0});
    release();
    EXPECT_TRUE(arrows().empty());
    for (auto& g : archer->arrowSlots) g->gameObject()->setActive(true);
    archer->shot(400, 0, {NAN, NAN, 0});
    release();
    EXPECT_EQ(arrows().size(), 1u) << "the empty shot must not leave the bow marked as shooting";
}

// The first arrow takes the flag with it and the character's own flag is cleared, so a second shot
// without a new pickup is an ordinary one.
TEST_F(BowControllerTest, ArmourPiercingLastsOneShot) {
    settle();
    ASSERT_TRUE(character->addArmourPiercing());
    archer->shot(400, 0, {NAN, NAN, 0});
    release();
    auto first = arrows();
    ASSERT_EQ(first.size(), 1u);
    EXPECT_TRUE(first[0]->breaksShields);
    EXPECT_FALSE(character->armourPiercing);
    archer->shot(400, 0, {NAN, NAN, 0});
    release();
    auto both = arrows();
    ASSERT_EQ(both.size(), 2u);
    // The first arrow is still in the scene, and the order of the list is not relied on, so the
    // test counts piercing arrows instead of looking at the second entry.
    int piercing = 0;
    for (auto* a : both) piercing += a->breaksShields;
    EXPECT_EQ(piercing, 1);
}

// The two effects multiply: half damage times the giant arrow's 5 gives 2.5 times shotDamage, so
// 30 would become 75. The arrow is also drawn at 2.5 times its size, and the giant arrow is gone
// after one shot.
TEST_F(BowControllerTest, HalvedDamageAndGiantArrowMultiply) {
    PlayerLevel::set(2); // the giant arrow is cleared on level 1
    settle();
    archer->damageHalved = true;
    character->giantArrow = true;
    archer->shot(400, 0, {NAN, NAN, 0});
    release();
    auto out = arrows();
    ASSERT_EQ(out.size(), 1u);
    EXPECT_FLOAT_EQ(out[0]->damage, character->shotDamage * 0.5f * 5);
    EXPECT_FLOAT_EQ(out[0]->transform()->localScale().x, 2.5f);
    EXPECT_FALSE(character->giantArrow);
}

// Aiming, drawing and shooting are all tried after death. None may start the pulling clip or lead
// to an arrow, even once the release delay has passed.
TEST_F(BowControllerTest, ADeadArcherIgnoresEveryRequest) {
    settle();
    character->die();
    ASSERT_FALSE(archer->alive);
    archer->setBow(0.5f, 0.5f);
    archer->drawBow(0.5f, 0.5f);
    archer->shot(400, 0, {NAN, NAN, 0});
    release();
    EXPECT_TRUE(arrows().empty());
    EXPECT_FALSE(archer->anim->isPlaying("Pulling"));
}

TEST_F(BowControllerTest, LimbsOfOneFigureNeverCollide) {
    settle();
    auto cols = character->gameObject()->getComponentsInChildren<Collider2D>(false);
    // Guards the loop below: with an empty or nearly empty list there would be few pairs to check
    // and the test would pass without proving anything. Ten colliders already make 45 pairs.
    ASSERT_GE(cols.size(), 10u);
    for (size_t i = 0; i < cols.size(); ++i)
        for (size_t k = i + 1; k < cols.size(); ++k)
            EXPECT_TRUE(Physics2D::getIgnoreCollision(cols[i], cols[k])) << cols[i]->name() << "/" << cols[k]->name();
}

// Applies the named set of joint settings and reads one joint back, to show that the values reach
// the physics and are not just loaded. The body joint must then swing between -20 and 20 degrees.
TEST_F(BowControllerTest, TheFigureCarriesItsRagdollAspectFromTheDataFile) {
    settle();
    auto* gen = archer->rig.get();
    ASSERT_NE(gen, nullptr);
    ASSERT_EQ(gen->aspects.count("Ragdoll"), 1u);
    EXPECT_EQ(gen->aspects["Ragdoll"].size(), 8u);
    ASSERT_TRUE(gen->applyAspect("Ragdoll"));
    auto* body = archer->gameObject()->find("Hip/Body")->getComponent<HingeJoint2D>();
    EXPECT_FLOAT_EQ(body->limits().min, -20);
    EXPECT_FLOAT_EQ(body->limits().max, 20);
    // A joint that cannot break may be held either as infinity or as a number close to the largest
    // float, so both are accepted.
    EXPECT_TRUE(std::isinf(body->breakForce()) || body->breakForce() >= 3.4e38f);
    ASSERT_TRUE(gen->applyAspect("normal"));
}

// The limit itself is silent: 20 makes no sound and 21 does. Each speed gets a fresh arrow, so a
// sound from one round cannot be taken for the next.
TEST_F(BowControllerTest, OnlyAShotFasterThanTwentyIsHeard) {
    settle();
    for (float speed : {20.f, 21.f}) {
        GameObject* a = instantiate(Resources::load("ArrowBasic"), nullptr, false);
        auto* arrow = a->getComponent<ArrowController>();
        step();
        arrow->shot(speed);
        EXPECT_EQ(arrow->audioSource->isPlaying(), speed > 20) << speed;
    }
}

// Follows the relay from the arrow to the bow. A callback component on the flying arrow passes its
// triggers on to the bow's listeners, and a hit is passed on once, after which the arrow must
// carry no such callbacks.
TEST_F(BowControllerTest, ArrowTriggersReachTheBowUntilTheArrowSticks) {
    settle();
    std::vector<std::pair<GameObject*, Collider2D*>> triggers;
    archer->onArrowTriggerEnter.add([&](GameObject* a, Collider2D* c) { triggers.emplace_back(a, c); });
    int relayed = 0;
    archer->onArrowHit.add([&](float, ArrowController*, const Collision2D&) { ++relayed; });
    archer->shot(400, 0, {NAN, NAN, 0});
    release();
    ASSERT_EQ(arrows().size(), 1u);
    ArrowController* arrow = arrows()[0];
    auto* cb = arrow->gameObject()->getComponent<TriggerEnterExitCallback2D>();
    ASSERT_NE(cb, nullptr);

    GameObject* pickup = GameObject::createRect("Pickup");
    auto* box = pickup->addComponent<BoxCollider2D>();
    box->setIsTrigger(true);
    // The callback is called directly, so the pickup need not lie in the arrow's path.
    cb->onTriggerEnter2D(box);
    ASSERT_EQ(triggers.size(), 1u);
    EXPECT_EQ(triggers[0].first, arrow->gameObject());
    EXPECT_EQ(triggers[0].second, box);

    Collision2D hit;
    hit.collider = box;
    arrow->onHit.raise(10, arrow, hit);
    // The removal is checked a frame after the hit, which leaves room for components that go only
    // at the end of a frame.
    step();
    EXPECT_EQ(relayed, 1);
    EXPECT_TRUE(arrow->gameObject()->getComponents<ColliderCallbackInterface>().empty());
}

TEST_F(BowControllerTest, TheLayerTypePicksTheLimbPictures) {
    settle();
    GameObject* body = archer->gameObject()->find("Hip/Body/TTTTTTTT");
    GameObject* head = archer->gameObject()->find("Hip/Body/Head/TTTTTTTT");
    ASSERT_TRUE(body && head);
    // Both directions are tried, so whichever pictures the figure started with, at least one round
    // has to change them.
    for (bool normal : {false, true}) {
        holder->updateType(normal);
        EXPECT_EQ(body->getComponent<Image>()->sprite.name(), normal ? "Limb" : "Limb_White");
        EXPECT_EQ(head->getComponent<Image>()->sprite.name(), normal ? "Head" : "Head_White");
    }
}

// The same contact at the same speed is sent twice, and only the spike's sharpness differs. Blunt,
// it stays under the limb's threshold; with a sharpness of 3 it makes exactly one splash.
TEST_F(BowControllerTest, ASharpObjectDrawsBloodFromASofterImpact) {
    settle();
    auto* limb = archer->gameObject()->find("Hip/Body/TTTTTTTT")->getComponent<LimbImpactBlood>();
    ASSERT_NE(limb, nullptr);
    GameObject* spike = GameObject::createRect("Spike");
    auto* box = spike->addComponent<BoxCollider2D>();
    auto splashes = [] {
        int n = 0;
        for (auto* p : GameObject::findObjectsOfType<ParticleSystem>())
            if (!p->gameObject()->isTemplate()) ++n;
        return n;
    };
    Collision2D c;
    c.collider = box;
    c.contactCount = 1;
    c.contacts[0].collider = box;
    c.relativeVelocity = {limb->minimumDamage * 0.5f, 0}; // half the threshold for a blunt object
    limb->onCollisionEnter2D(c);
    EXPECT_EQ(splashes(), 0);
    spike->addComponent<ColliderSharpness>()->setSharpness(3);
    limb->onCollisionEnter2D(c);
    EXPECT_EQ(splashes(), 1);
}

// A plain average of 350 and 10 degrees would be 180, straight the wrong way. The spray has to
// take the short way round through zero.
TEST_F(BowControllerTest, BloodSpraysBetweenTheTwoDirectionsEvenAcrossZeroDegrees) {
    settle();
    auto* limb = archer->gameObject()->find("Hip/Body/TTTTTTTT")->getComponent<LimbImpactBlood>();
    ASSERT_NE(limb, nullptr);
    GameObject* spike = GameObject::createRect("Spike");
    auto* box = spike->addComponent<BoxCollider2D>();
    // Makes sure that the hit counts as hard enough, so that only the direction is in question.
    spike->addComponent<ColliderSharpness>()->setSharpness(1000);
    Collision2D c;
    c.collider = box;
    c.contactCount = 1;
    c.contacts[0].collider = box;
    // Negated, the velocity points at 350 degrees and the normal at 10: the spray goes along 0.
    float r = 10 * mathf::Deg2Rad;
    c.relativeVelocity = Vec2{-std::cos(r), std::sin(r)} * 500.f;
    c.contacts[0].normal = {-std::cos(r), -std::sin(r)};
    limb->onCollisionEnter2D(c);
    ParticleSystem* spray = nullptr;
    for (auto* p : GameObject::findObjectsOfType<ParticleSystem>())
        if (!p->gameObject()->isTemplate()) spray = p;
    ASSERT_NE(spray, nullptr);
    float a = spray->transform()->localEulerZ();
    // An angle just under a full turn is as good as one just above zero: 359.5 and 0.5 are both
    // half a degree off.
    EXPECT_LT(std::min(a, 360 - a), 1.f) << a;
}

// Each enemy that starts adds one to the progress: 1 of 2 gives 0.5, 2 of 2 fills the bar, begins
// the boss phase and blocks further spawning. A third enemy still raises progress to 3 but no
// longer refills the bar.
TEST_F(BowControllerTest, EnemiesThatStartFillTheLevelBarUntilTheBossComes) {
    GameObject* canvas = holder->gameObject()->parent();
    auto* gc = canvas->addComponent<MatchHud>();
    gc->targetsByLevel = {2, 2}; // level 1 needs 2
    auto* bar = GameObject::createRect("Bar", canvas)->addComponent<Image>();
    bar->fillAmount = 0;
    gc->progressBar = bar;
    auto enemy = [&] {
        GameObject* h = GameObject::createRect("Enemy", canvas);
        h->setActive(false);
        auto* u = h->addComponent<FigureHolder>();
        u->figureName = "EnemyBasic";
        u->normalType = false;
        h->setActive(true);
        // The enemy is counted when it starts, so a frame has to run before the bar is read.
        step();
    };
    enemy();
    EXPECT_FLOAT_EQ(bar->fillAmount, 0.5f);
    EXPECT_FALSE(MatchState::current().bossPhase);
    enemy();
    EXPECT_FLOAT_EQ(bar->fillAmount, 1);
    EXPECT_TRUE(MatchState::current().bossPhase && MatchState::current().spawnBlocked);
    enemy(); // in the boss phase the bar is not refilled: it is emptying for the boss's health
    EXPECT_FLOAT_EQ(MatchState::current().progress, 3);
    EXPECT_LT(bar->fillAmount, 1);
}

TEST_F(BowControllerTest, AWalkerStopsASecondInAndTheLessonShowsItsHint) {
    GameObject* canvas = holder->gameObject()->parent();
    auto* tut = GameObject::createRect("Tutorial", canvas)->addComponent<Tutorial>();
    GameObject* hintGo = GameObject::createRect("Hint", canvas);
    auto* hint = hintGo->addComponent<Text>();
    hintGo->setActive(false);
    tut->hintText = hint;
    struct Case {
        int step;
        const char* starts;
    };
    // Two lesson steps with different hints share one walk. The hint is hidden again at the top of
    // each round, so the second round cannot pass on the text shown by the first.
    for (const Case& c : {Case{3, "This is a guardian"}, Case{4, "Be careful"}}) {
        TutorialProgress::setStep(TutorialStep(c.step));
        hintGo->setActive(false);
        GameObject* h = GameObject::createRect("Walker", canvas);
        h->setActive(false);
        auto* u = h->addComponent<FigureHolder>();
        u->figureName = "EnemyBasic";
        u->normalType = false;
        u->walksToRival = true;
        h->setActive(true);
        // 50 frames are 0.83 s, still walking; 20 more make 1.17 s, by when the walker must have
        // stopped.
        step(50);
        EXPECT_TRUE(u->walksToRival) << c.step;
        step(20);
        EXPECT_FALSE(u->walksToRival) << c.step;
        EXPECT_TRUE(hintGo->activeSelf()) << c.step;
        // rfind from position 0 can match only at the very start, so this tests for a prefix and
        // leaves the rest of the wording free.
        EXPECT_EQ(hint->text.rfind(c.starts, 0), 0u) << hint->text;
    }
}

TEST_F(BowControllerTest, AFootSoldierThatReachesThePlayerKillsBoth) {
    settle();
    GameObject* canvas = holder->gameObject()->parent();
    GameObject* h = GameObject::createRect("Walker", canvas);
    h->setActive(false);
    h->rectTransform()->setAnchoredPosition({200, 0});
    auto* walker = h->addComponent<FigureHolder>();
    walker->figureName = "EnemyBasic";
    walker->normalType = false;
    walker->watchRight = false;
    walker->walksToRival = true;
    h->setActive(true);
    GameObject* ai = GameObject::createRect("AI", h);
    auto* control = ai->addComponent<ComputerControl>();
    control->rival = character;
    walker->computerControl = control;
    StickmanArcherCharacter* soldier = walker->stickman.get();
    ASSERT_NE(soldier, nullptr);
    // The kind can be set only now, as the character does not exist before its holder is
    // activated.
    soldier->kind = StickmanArcherCharacter::FighterKind::Bomber;
    int frames = 0;
    // The cap of 120 frames ends the test if the two never meet. From 200 units away to within 60
    // is about 140 units, or some 42 frames at 200 a second.
    while (archer->alive && frames < 120) {
        step();
        ++frames;
    }
    EXPECT_FALSE(archer->alive);
    EXPECT_FALSE(soldier->archer->alive);
    EXPECT_FALSE(walker->walksToRival);
    EXPECT_LE(walker->distance, 60.f);
    EXPECT_GT(frames, 10); // it walked there at 200 units a second
}

} // namespace
