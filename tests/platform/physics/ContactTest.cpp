/*
 * Checks what contact and trigger reports tell their listeners, who receives them, and what
 * happens when a listener changes the world during a report. Recorders attached to the objects log
 * each report while boxes fall or fly into each other, and the tests read those logs afterwards.
 * Two further listeners destroy, freeze, spawn or throw from inside the report, to show that the
 * simulation and the other listeners carry on.
 */
#include "PhysicsTestSupport.h"

using namespace game;
using namespace game::test;

namespace {

class ContactTest : public PhysicsTest {};

TEST_F(ContactTest, CollisionEnterAndExitCarryObjectsPointsNormalAndVelocity) {
    GameObject* g = ground();
    auto* groundLog = g->addComponent<ContactRecorder>();
    GameObject* b = dynamicBox("Box", {0, 0});
    auto* boxLog = b->addComponent<ContactRecorder>();
    // The 180-unit fall takes about 57 steps, which leaves some 30 in contact for the stay reports
    // counted below.
    step(90);
    ASSERT_EQ(boxLog->count("enter"), 1);
    const auto* e = boxLog->first("enter");
    EXPECT_EQ(e->other, "Ground");
    EXPECT_EQ(e->self, "Box");
    EXPECT_FALSE(e->hasOtherBody) << "the ground has no Rigidbody2D";
    EXPECT_NEAR(e->normal.y, 1, 1e-3f) << "from the ground towards the box";
    // The height of the ground's top face, where the box comes to rest.
    EXPECT_NEAR(e->point.y, -200, 2);
    EXPECT_GE(e->contacts, 1);
    // Falling 180 units under 400 units/s^2: about 380 units/s on arrival.
    EXPECT_NEAR(e->relativeVelocity.y, 380, 25) << "the ground's velocity minus the box's";
    const auto* ge = groundLog->first("enter");
    ASSERT_NE(ge, nullptr);
    EXPECT_EQ(ge->other, "Box");
    EXPECT_TRUE(ge->hasOtherBody);
    EXPECT_NEAR(ge->normal.y, -1, 1e-3f);
    // Each side gets its own view of the same hit, so the normal and the relative velocity change
    // sign between the two logs.
    EXPECT_NEAR(ge->relativeVelocity.y, -e->relativeVelocity.y, 1e-3f);
    EXPECT_TRUE(boxLog->contactViewMatches) << "each contact point names the same colliders as its collision";
    EXPECT_GT(boxLog->count("stay"), 10);
    EXPECT_EQ(boxLog->count("exit"), 0);

    // Moving the box by hand breaks the contact without any collision response; the next step
    // notices and tells both sides once.
    b->transform()->setPosition({0, 300, 0});
    step(1);
    EXPECT_EQ(boxLog->count("exit"), 1);
    EXPECT_EQ(groundLog->count("exit"), 1);
    EXPECT_EQ(boxLog->entries.back().kind, "exit");
    EXPECT_EQ(boxLog->entries.back().contacts, 0);
}

TEST_F(ContactTest, AFastArrowReportsItsApproachSpeedAgainstAWall) {
    world().setGravity({0, 0});
    box("Wall", {300, 0}, {20, 400});
    GameObject* arrow = dynamicBox("Arrow", {0, 0}, {100, 6});
    auto* rb = arrow->getComponent<Rigidbody2D>();
    rb->setCollisionDetectionMode(CollisionDetectionMode2D::Continuous);
    rb->setVelocity({600, 0});
    auto* rootLog = arrow->addComponent<ContactRecorder>();
    // The arrow's front starts at 50 and the wall's face is at 290. At 10 units per step the hit
    // comes after about 24 steps, well inside the 40.
    step(40);
    ASSERT_EQ(rootLog->count("enter"), 1);
    const auto* e = rootLog->first("enter");
    EXPECT_NEAR(e->relativeVelocity.x, -600, 5) << "points against the arrow's travel";
    // The length equals the x part only if no sideways velocity crept in.
    EXPECT_NEAR(e->relativeVelocity.length(), 600, 5);
    EXPECT_NEAR(e->normal.x, -1, 1e-3f);
    EXPECT_NEAR(e->point.x, 290, 2);
}

TEST_F(ContactTest, ReportsReachTheColliderObjectAndTheBodyObject) {
    ground();
    GameObject* body = GameObject::create("Limb");
    body->transform()->setPosition({0, 0, 0});
    body->addComponent<Rigidbody2D>();
    auto* bodyLog = body->addComponent<ContactRecorder>();
    GameObject* pic = GameObject::create("TTTTTTTT", body);
    // The collider sits on the child while the body sits on its parent, so a single contact
    // concerns two objects.
    pic->addComponent<BoxCollider2D>()->setSize({20, 40});
    auto* picLog = pic->addComponent<ContactRecorder>();
    step(90);
    // One landing must give each object exactly one report, not one per listener found on the way
    // up.
    EXPECT_EQ(bodyLog->count("enter"), 1);
    EXPECT_EQ(picLog->count("enter"), 1);
    EXPECT_EQ(picLog->first("enter")->self, "TTTTTTTT");
}

TEST_F(ContactTest, TriggersReportEnterAndExitWithTheOtherCollider) {
    world().setGravity({0, 0});
    GameObject* zone = box("Zone", {200, 0}, {100, 100});
    zone->getComponent<Collider2D>()->setIsTrigger(true);
    auto* zoneLog = zone->addComponent<ContactRecorder>();
    GameObject* ball = GameObject::create("Ball");
    auto* rb = ball->addComponent<Rigidbody2D>();
    ball->addComponent<CircleCollider2D>()->setRadius(10);
    auto* ballLog = ball->addComponent<ContactRecorder>();
    // Two seconds at 300 units/s cover 600 units, right through the zone that spans 150 to 250.
    rb->setVelocity({300, 0});
    step(120);
    EXPECT_EQ(zoneLog->count("triggerEnter"), 1);
    EXPECT_EQ(zoneLog->count("triggerExit"), 1);
    // The ball overlaps the zone while its centre goes from 140 to 260, which is about 24 steps of
    // 5 units.
    EXPECT_GT(zoneLog->count("triggerStay"), 3);
    EXPECT_EQ(zoneLog->first("triggerEnter")->other, "Ball");
    EXPECT_EQ(ballLog->first("triggerEnter")->other, "Zone");
    EXPECT_EQ(ballLog->count("enter"), 0) << "a trigger never collides";
    EXPECT_GT(ball->transform()->position().x, 500) << "and never stops what passes";
}

// Reacts to the ground in ways that change the world from inside the report.
class Wrecker : public Component, public ContactListener {
    GAME_COMPONENT(Wrecker)
public:
    int hits = 0;
    void onCollisionEnter2D(const Collision2D& c) override {
        // Counted before anything else, so a report that ends in a throw is counted as well.
        ++hits;
        GameObject* other = c.gameObject();
        if (other->name() == "Destroyed") destroy(other);
        if (other->name() == "DestroyedNow") destroyImmediate(other);
        // The rigidbody and collider in the report are those of the other object, so the ground's
        // listener changes the box that landed and not itself.
        if (other->name() == "Frozen") c.rigidbody->setSimulated(false);
        if (other->name() == "Retyped") c.rigidbody->setBodyType(RigidbodyType2D::Static);
        if (other->name() == "Disabled") c.collider->setEnabled(false);
        if (other->name() == "Spawner") {
            GameObject* spawned = GameObject::create("Spawned");
            spawned->transform()->setPosition({0, 200, 0});
            spawned->addComponent<Rigidbody2D>();
            spawned->addComponent<CircleCollider2D>()->setRadius(5);
        }
        if (other->name() == "Thrower") throw std::runtime_error("handler failed");
        // Throws something that is not a std::exception, so there is no message to log and the
        // report has to be caught by its unknown type.
        if (other->name() == "OddThrower") throw 42;
    }
};

class SelfDestroyer : public Component, public ContactListener {
    GAME_COMPONENT(SelfDestroyer)
public:
    // Removes the object that owns this very listener while its report is still being delivered.
    void onCollisionEnter2D(const Collision2D&) override { destroyImmediate(gameObject()); }
};

TEST_F(ContactTest, CallbacksThatDestroyOrStopSimulationAreSafe) {
    LogCapture logs;
    GameObject* g = ground();
    auto* wrecker = g->addComponent<Wrecker>();
    // Added after the wrecker on the same object, so it shows whether a throw cuts off the
    // listeners behind it.
    auto* afterWrecker = g->addComponent<ContactRecorder>();
    // The name picks the reaction in the wrecker, and the position in this list is the index into
    // the references checked below.
    const char* names[] = {"Destroyed", "DestroyedNow", "Frozen", "Retyped", "Disabled", "Spawner", "Thrower", "OddThrower"};
    std::vector<Ref<GameObject>> refs;
    float x = -600;
    for (const char* n : names) {
        refs.emplace_back(dynamicBox(n, {x, -150}));
        // Spaced 150 apart, so the 40-unit boxes do not touch and each one meets only the ground.
        x += 150;
    }
    GameObject* selfish = dynamicBox("Selfish", {x, -150});
    selfish->addComponent<SelfDestroyer>();
    Ref<GameObject> selfRef(selfish);
    step(120);
    // The eight named boxes each land at least once; the ninth box and the spawned circle may add
    // more.
    EXPECT_GE(wrecker->hits, 8);
    // The references go empty on their own, whether the object was destroyed immediately or queued
    // during the report.
    EXPECT_FALSE(refs[0]);
    EXPECT_FALSE(refs[1]);
    EXPECT_FALSE(selfRef);
    auto* frozen = refs[2]->getComponent<Rigidbody2D>();
    EXPECT_FALSE(frozen->simulated());
    EXPECT_NEAR(refs[2]->transform()->position().y, -180, 3) << "stays where it touched";
    EXPECT_EQ(refs[3]->getComponent<Rigidbody2D>()->bodyType(), RigidbodyType2D::Static);
    EXPECT_LT(refs[4]->transform()->position().y, -250) << "its collider went off, so it fell through";
    GameObject* spawned = GameObject::findByName("Spawned");
    ASSERT_NE(spawned, nullptr);
    // A circle of radius 5 rests at -200 + 5. It comes down at x = 0, where the disabled box has
    // already dropped through and left the place free.
    EXPECT_NEAR(spawned->transform()->position().y, -195, 3) << "made inside a report, it simulates";
    EXPECT_TRUE(logs.contains(LogLevel::Error, "handler failed"));
    EXPECT_TRUE(logs.contains(LogLevel::Error, "Wrecker on 'Ground': contact report threw an exception of unknown type"));
    for (int i : {6, 7}) {
        // Resting at half a box above the ground shows that the contact was still solved after its
        // report threw.
        EXPECT_NEAR(refs[size_t(i)]->transform()->position().y, -180, 3) << "a throwing handler does not stop the physics";
        bool heard = false;
        for (auto& e : afterWrecker->entries) heard = heard || (e.kind == "enter" && e.other == names[i]);
        EXPECT_TRUE(heard) << "the listener after a throwing one still hears " << names[i];
    }
}

TEST_F(ContactTest, ListenersHearFromWhenTheyAreAddedWhileEnabledAndAlive) {
    GameObject* g = ground();
    auto* late = dynamicBox("Late", {-200, 0});
    auto* quiet = dynamicBox("Quiet", {0, 0});
    auto* quietLog = quiet->addComponent<ContactRecorder>();
    quietLog->setEnabled(false);
    auto* gone = dynamicBox("Gone", {200, 0});
    // Destroyed as soon as it is added, so this box lands with no listener of its own, yet the
    // ground must still report it.
    destroy(gone->addComponent<ContactRecorder>());
    // Ten steps drop the boxes only about 6 of the 180 units, so the recorders added next are in
    // place before the first landing.
    step(10);
    auto* lateLog = late->addComponent<ContactRecorder>(); // after its collider, before it lands
    auto* groundLog = g->addComponent<ContactRecorder>();

    Engine::current().beginTemplateBuild();
    GameObject* tmpl = GameObject::create("Copy");
    tmpl->addComponent<Rigidbody2D>();
    tmpl->addComponent<BoxCollider2D>()->setSize({40, 40});
    auto* tmplLog = tmpl->addComponent<ContactRecorder>();
    Engine::current().endTemplateBuild();
    // Starts at the same height as the other boxes did, so 90 steps are enough for it to land as
    // well.
    GameObject* copy = instantiate(tmpl, Vec3{400, 0, 0}, Quat::identity());
    step(90);

    EXPECT_EQ(lateLog->count("enter"), 1);
    EXPECT_EQ(quietLog->entries.size(), 0u) << "a disabled listener hears nothing";
    EXPECT_TRUE(tmplLog->entries.empty()) << "the template's listener is not the copy's";
    ASSERT_NE(copy->getComponent<ContactRecorder>(), nullptr);
    // The copy has a recorder of its own that was registered when the copy was made, with no extra
    // call by the test.
    EXPECT_EQ(copy->getComponent<ContactRecorder>()->count("enter"), 1);
    int groundEnters = groundLog->count("enter");
    // Late, Quiet, Gone and the copy: a disabled or destroyed recorder on the box does not silence
    // the other side of the contact.
    EXPECT_EQ(groundEnters, 4) << "the ground hears all four boxes, whoever else listens";

    quietLog->setEnabled(true);
    quiet->getComponent<Rigidbody2D>()->wakeUp(); // resting contacts of sleeping bodies stay quiet
    step(1);
    EXPECT_GT(quietLog->count("stay"), 0) << "enabled again, it hears the contact it rests in";
}

} // namespace
