// Rigid bodies (kinematic switch, rotation freeze, moved by code), static colliders that follow
// their object, the line test, and shapes that make no sense.
#include "PhysicsFixture.h"

#include "platform/physics/Shape.h"

#include <cstring>
#include <functional>

namespace hr::test {
namespace {

// Builds small scenes in code, steps the engine a set number of times and compares positions,
// velocities, line test hits and log lines with values that can be worked out by hand. An object
// with a collider and a rigid body is simulated, while one with a collider alone stands still as
// an obstacle until code moves it. A step is 0.02 s, so 50 steps make one second. Settled
// positions are compared with a tolerance, but the kinematic and repeatability tests demand exact
// equality.
SceneObject& crate(Scene& s, const std::string& name, glm::vec3 at, float mass = 20.0f) {
    SceneObject& o = s.createObject(name);
    o.setPosition(at);
    // Half extents of 0.5 make a cube of side 1, so a crate resting on a surface at y = 0 has its
    // centre at 0.5.
    o.addComponent<Collider>(Shape::box({0.5f, 0.5f, 0.5f}));
    o.addComponent<RigidBody>(mass);
    return o;
}

TEST_F(PhysicsTest, BodyFallsAndComesToRestOnTheGround) {
    ground();
    SceneObject& c = crate(scene(), "Crate", {0, 5, 0});
    host.step(10); // 0.2 s of free fall
    // Gravity of 9.81 over 0.2 s gives 1.962 downwards. The crate has dropped only about 0.2 of
    // the 4.5 units below it, so no contact has changed its speed yet.
    EXPECT_NEAR(c.getComponent<RigidBody>()->velocity().y, -1.962f, 1e-3f);
    host.step(200);
    EXPECT_NEAR(c.position().y, 0.5f, 0.05f);
    EXPECT_NEAR(glm::length(c.getComponent<RigidBody>()->velocity()), 0.0f, 0.05f);
}

TEST_F(PhysicsTest, KinematicBodyStaysExactlyWhereItWasWhateverHappens) {
    ground();
    SceneObject& c = crate(scene(), "Crate", {0, 5, 0});
    auto& rb = *c.getComponent<RigidBody>();
    rb.setVelocity({3, 0, 0});
    // Lets the crate gather speed both sideways and downwards, so that the switch to kinematic has
    // real motion to stop.
    host.step(20);
    const glm::vec3 at = c.position();
    const glm::quat turned = c.rotation();
    rb.setKinematic(true);
    EXPECT_TRUE(rb.isKinematic());
    EXPECT_EQ(rb.velocity(), glm::vec3(0.0f));
    // Neither a force nor a velocity may move a kinematic body, nor may they be stored up to act
    // later.
    rb.addForce({0, 1e6f, 0});
    rb.setVelocity({10, 10, 10});
    crate(scene(), "Falling", at + glm::vec3(0, 3, 0)); // lands on it and cannot push it
    host.step(100);
    // Exact comparison is meant: a kinematic body's position must not be touched at all, not even
    // by rounding on its way through the physics world.
    EXPECT_EQ(c.position(), at);
    EXPECT_EQ(c.rotation(), turned);
    // Released, the body must obey gravity again, so the switch works in both directions.
    rb.setKinematic(false);
    host.step(100);
    EXPECT_LT(c.position().y, at.y - 1.0f);
}

TEST_F(PhysicsTest, FrozenRotationNeverTurnsTheBody) {
    ground();
    SceneObject& c = crate(scene(), "Crate", {0, 3, 0});
    auto& rb = *c.getComponent<RigidBody>();
    rb.setFreezeRotation(true);
    rb.setAngularVelocity({5, 5, 5});
    for (int i = 0; i < 50; ++i) {
        // The push is off centre on purpose: the offset (0, 0.5, 0.5) with a force of 500 along x
        // gives a torque of (0, 250, -250), which would spin a free crate about two axes. The
        // force is given again before each step.
        rb.addForceAtPosition({500, 0, 0}, c.position() + glm::vec3(0, 0.5f, 0.5f));
        host.step(1);
    }
    EXPECT_NEAR(glm::angle(c.rotation()), 0.0f, 1e-5f);
    EXPECT_GT(c.position().x, 1.0f); // the push still moved it
}

TEST_F(PhysicsTest, BodyMovedByCodeIsPutThereAndKeepsItsVelocity) {
    SceneObject& c = crate(scene(), "Crate", {0, 0, 0});
    auto& rb = *c.getComponent<RigidBody>();
    // With no gravity and nothing to touch, the velocity set below is the only thing that moves
    // the crate.
    rb.setUseGravity(false);
    host.step(1);
    // The body has already been stepped at the origin, so the new position must replace the
    // simulated one instead of being overwritten by it. One second at speed 5 then leads to z = 5
    // with x still at 100.
    c.setPosition({100, 0, 0});
    rb.setVelocity({0, 0, 5});
    host.step(50);
    EXPECT_NEAR(c.position().x, 100.0f, 1e-3f);
    EXPECT_NEAR(c.position().z, 5.0f, 0.05f);
}

TEST_F(PhysicsTest, ChildCollidersAreOneBodyWithTheirParent) {
    ground();
    SceneObject& dumbbell = crate(scene(), "Dumbbell", {0, 2, 0});
    SceneObject& end = dumbbell.createChild("End");
    end.setLocalPosition({3, 0, 0});
    // The child gets a collider but no rigid body, so its shape joins the parent's body. Were it
    // left out, nothing would hold up that end and the level rest checked below would not prove
    // both shapes carry.
    end.addComponent<Collider>(Shape::box({0.5f, 0.5f, 0.5f}));
    host.step(200);
    // Resting on both ends, level, with the child kept at its place on the body.
    EXPECT_NEAR(dumbbell.position().y, 0.5f, 0.05f);
    EXPECT_NEAR(end.position().y, 0.5f, 0.05f);
    EXPECT_NEAR(glm::distance(dumbbell.position(), end.position()), 3.0f, 1e-3f);
}

TEST_F(PhysicsTest, StaticColliderFollowsItsObjectWhenCodeMovesIt) {
    SceneObject& wall = scene().createObject("Wall");
    wall.addComponent<Collider>(Shape::box({1, 1, 1}));
    auto hit = world().lineTest({0, 0, -10}, {0, 0, 10});
    ASSERT_TRUE(hit);
    // The box reaches 1 to each side of its centre, so its near face is at z = -1, which is 9 from
    // the start at z = -10. Moved to z = 5, the face is at 4 and the distance 14.
    EXPECT_NEAR(hit->distance, 9.0f, 1e-3f);
    wall.setPosition({0, 0, 5});
    host.step(1);
    hit = world().lineTest({0, 0, -10}, {0, 0, 10});
    ASSERT_TRUE(hit);
    EXPECT_NEAR(hit->distance, 14.0f, 1e-3f);
    wall.setActive(false);
    // No step comes between the switch and this test: deactivating must take the collider out of
    // line tests at once.
    EXPECT_FALSE(world().lineTest({0, 0, -10}, {0, 0, 10}));
}

// The world looks again at a collider only when something could have changed it: each of
// these between two steps must show in the next line test.
TEST_F(PhysicsTest, AStaticColliderComesGoesAndMovesWithWhateverChangesIt) {
    SceneObject& post = scene().createObject("Post");
    SceneObject& wall = post.createChild("Wall");
    Collider& collider = wall.addComponent<Collider>(Shape::box({1, 1, 1}));
    SceneObject& spare = scene().createObject("Spare");
    // Inactive before it gets its collider, so the first rows must not see it although it stands
    // at the origin, right on the line.
    spare.setActive(false);
    Collider& late = spare.addComponent<Collider>(Shape::box({1, 1, 1}));
    // Minus one can stand for no hit because a real distance is not negative.
    const auto distance = [&]() -> float {
        const auto hit = world().lineTest({0, 0, -10}, {0, 0, 10});
        return hit ? hit->distance : -1.0f;
    };
    struct Case {
        const char* what;
        std::function<void()> change;
        float distance; // -1: nothing in the way
    };
    // The rows build on one another, so their order matters. With the post at z = 3 the wall's
    // near face is at 2, distance 12; the wall's own offset of 1 makes it 13; turning the post by
    // 180 degrees puts that offset on the other side, so the wall is at z = 2, its face at 1 and
    // the distance 11. The spare at the origin then gives 9 while the post is off.
    const Case cases[] = {
        {"as built", [] {}, 9.0f},
        {"collider disabled", [&] { collider.setEnabled(false); }, -1.0f},
        {"collider enabled", [&] { collider.setEnabled(true); }, 9.0f},
        {"parent moved",
         [&] {
             post.setPosition({0, 0, 3});
         },
         12.0f},
        {"object moved within its parent",
         [&] {
             wall.setLocalPosition({0, 0, 1});
         },
         13.0f},
        {"parent turned about",
         [&] {
             post.setEulerAngles({0, 180, 0});
         },
         11.0f},
        {"parent deactivated", [&] { post.setActive(false); }, -1.0f},
        {"another object activated in the way", [&] { spare.setActive(true); }, 9.0f},
        {"that one's collider disabled, the parent back",
         [&] {
             late.setEnabled(false);
             post.setActive(true);
         },
         11.0f},
    };
    for (const Case& c : cases) {
        c.change();
        host.step(1);
        EXPECT_NEAR(distance(), c.distance, 1e-3f) << c.what;
        // A second step with no change catches a collider that is updated once and then dropped or
        // put back to an old place.
        host.step(1); // and it stays so
        EXPECT_NEAR(distance(), c.distance, 1e-3f) << c.what << ", a step later";
    }
}

TEST_F(PhysicsTest, LineTestReportsTheFirstSolidHitAndPassesThroughTriggers) {
    SceneObject& near = zone("Mist", {0, 0, 2}, {1, 1, 1});
    SceneObject& wall = scene().createObject("Wall");
    wall.setPosition({0, 0, 6});
    wall.addComponent<Collider>(Shape::box({1, 1, 1}));
    SceneObject& far = scene().createObject("Far");
    far.setPosition({0, 0, 12});
    far.addComponent<Collider>(Shape::sphere(1));
    auto hit = world().lineTest({0, 0, 0}, {0, 0, 20});
    ASSERT_TRUE(hit);
    // The wall's near face is at 6 - 1 = 5. The trigger lies nearer and the sphere farther, so a
    // distance of 5 shows both that triggers are passed and that the nearest solid wins.
    EXPECT_NEAR(hit->distance, 5.0f, 1e-3f);
    EXPECT_NEAR(hit->point.z, 5.0f, 1e-3f);
    EXPECT_EQ(hit->object.get(), &wall);
    EXPECT_NE(hit->object.get(), &near);
    EXPECT_FALSE(world().lineTest({0, 0, 0}, {0, 0, 4})); // only the trigger on the way
    // A line at x = 5 runs beside everything, and a line of no length has no direction and reports
    // no hit.
    EXPECT_FALSE(world().lineTest({5, 0, 0}, {5, 0, 20}));
    EXPECT_FALSE(world().lineTest({0, 0, 0}, {0, 0, 0}));
}

TEST_F(PhysicsTest, LineTestNamesTheChildWhoseColliderWasHit) {
    SceneObject& body = crate(scene(), "Body", {0, 0, 0});
    // Kinematic keeps the body at the origin through the step, so the lines can be aimed at known
    // places.
    body.getComponent<RigidBody>()->setKinematic(true);
    SceneObject& arm = body.createChild("Arm");
    arm.setLocalPosition({0, 0, 3});
    arm.addComponent<Collider>(Shape::box({0.5f, 0.5f, 0.5f}));
    host.step(1);
    // From z = 10 the arm, whose far face is at 3.5, comes before the body. Both shapes belong to
    // one rigid body, so the hit must be traced back to the object that owns the collider, not
    // just to the body.
    auto hit = world().lineTest({0, 0, 10}, {0, 0, -10});
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->object.get(), &arm);
    // This line runs down at z = 0, clear of the arm, which begins at z = 2.5.
    hit = world().lineTest({0, 10, 0}, {0, -10, 0});
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->object.get(), &body);
}

TEST_F(PhysicsTest, AViewOnlyColliderStopsACamerasLineAndNothingElse) {
    // a sign's board over the road: a camera's line stops at it, a crate falls through it and
    // a plain line test (a wheel's) does not see it
    SceneObject& board = scene().createObject("Board");
    board.setPosition({0, 3, 0});
    board.addComponent<Collider>(Shape::box({2, 0.5f, 0.2f})).setViewOnly(true);
    SceneObject& c = crate(scene(), "Crate", {0, 5, 0});
    host.step(1);
    LineFilter camera;
    // View-only colliders are left out of a line test unless the filter asks for them; the same
    // line without a filter finds nothing below.
    camera.views = true;
    const auto seen = world().lineTest({0, 3, -10}, {0, 3, 10}, camera);
    ASSERT_TRUE(seen);
    // The board is 0.2 deep on each side of z = 0, so its near face is 9.8 from the start.
    EXPECT_NEAR(seen->distance, 9.8f, 1e-3f);
    EXPECT_EQ(seen->object.get(), &board);
    EXPECT_FALSE(world().lineTest({0, 3, -10}, {0, 3, 10}));
    // There is no ground here, so 2.4 s of free fall take the crate far below zero unless the
    // board holds it.
    host.step(120);
    EXPECT_LT(c.position().y, 0.0f) << "it fell through the board";
}

TEST_F(PhysicsTest, ALineTestPassesOverTheObjectsItIsToldToSkip) {
    // a camera's own truck (a body with a part) in front of a wall: the line goes past both of
    // the truck's shapes and stops at the wall
    SceneObject& truck = crate(scene(), "Truck", {0, 0, 2});
    truck.getComponent<RigidBody>()->setKinematic(true);
    SceneObject& cab = truck.createChild("Cab");
    cab.setLocalPosition({0, 0, 2});
    cab.addComponent<Collider>(Shape::box({0.5f, 0.5f, 0.5f}));
    SceneObject& wall = scene().createObject("Wall");
    wall.setPosition({0, 0, 8});
    wall.addComponent<Collider>(Shape::box({3, 3, 0.5f}));
    host.step(1);
    LineFilter filter;
    // The filter is asked about the object that owns each collider, so the cab must be named as
    // well as the truck; here it is found through its parent.
    filter.skip = [&truck](const SceneObject& o) { return &o == &truck || o.parent() == &truck; };
    const auto hit = world().lineTest({0, 0, -5}, {0, 0, 20}, filter);
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->object.get(), &wall);
    // The wall's near face is at 8 - 0.5 = 7.5, which is 12.5 from z = -5.
    EXPECT_NEAR(hit->distance, 12.5f, 1e-3f);
    // The same line without the filter stops at the truck, which proves that it was really in the
    // way.
    EXPECT_EQ(world().lineTest({0, 0, -5}, {0, 0, 20})->object.get(), &truck);
}

TEST_F(PhysicsTest, StaticMeshHoldsABody) {
    auto mesh = std::make_shared<TriangleMesh>();
    mesh->vertices = {{-10, 0, -10}, {10, 0, -10}, {10, 0, 10}, {-10, 0, 10}};
    // Two triangles share the diagonal from corner 0 to corner 2. Both are wound so that their
    // normals point up, towards the falling crate.
    mesh->indices = {0, 2, 1, 0, 3, 2};
    scene().createObject("Road").addComponent<Collider>(Shape::triangles(mesh));
    SceneObject& c = crate(scene(), "Crate", {0, 2, 0});
    host.step(150);
    EXPECT_NEAR(c.position().y, 0.5f, 0.05f);
}

TEST_F(PhysicsTest, CapsuleAndCompoundShapesCollide) {
    ground();
    SceneObject& pill = scene().createObject("Pill");
    pill.setPosition({0, 3, 0});
    // The second number is the whole height with the round ends included: a height of 3 puts the
    // centre at 1.5 when the pill stands.
    pill.addComponent<Collider>(Shape::capsule(0.5f, 3.0f));
    // Without frozen rotation the pill could topple from its round end, and its height would no
    // longer tell whether the shape is right.
    pill.addComponent<RigidBody>(5.0f).setFreezeRotation(true);
    SceneObject& table = scene().createObject("Table");
    table.setPosition({5, 3, 0});
    // Each box has its own offset from the object. The leg is centred at 0.5 and reaches 0.5 down,
    // so its foot is at the object's origin and the table stands with y = 0.
    table.addComponent<Collider>(std::vector<Shape>{Shape::box({1, 0.1f, 1}, {0, 1, 0}),
                                                    Shape::box({0.1f, 0.5f, 0.1f}, {0, 0.5f, 0})});
    table.addComponent<RigidBody>(5.0f).setFreezeRotation(true);
    host.step(200);
    EXPECT_NEAR(pill.position().y, 1.5f, 0.05f);  // stands on its round end
    EXPECT_NEAR(table.position().y, 0.0f, 0.05f); // on its leg
}

TEST_F(PhysicsTest, ShapesThatMakeNoSenseAreLeftOutWithAClearError) {
    // Three vertices allow the indices 0 to 2, so 7 points past the end.
    auto broken = std::make_shared<TriangleMesh>();
    broken->vertices = {{0, 0, 0}, {1, 0, 0}, {0, 0, 1}};
    broken->indices = {0, 1, 7};
    SceneObject& o = scene().createObject("Odd");
    // One shape for each kind of fault, in the order of the messages below, which count from 1. A
    // bad shape must not stop the later ones from being checked.
    o.addComponent<Collider>(std::vector<Shape>{Shape::box({-1, 1, 1}), Shape::sphere(NAN),
                                                Shape::triangles(broken),
                                                Shape::triangles(nullptr)});
    host.step(2);
    EXPECT_TRUE(engine.log().contains(
        "Collider on 'Odd': shape 1 is left out: a box needs positive half extents"));
    EXPECT_TRUE(engine.log().contains(
        "Collider on 'Odd': shape 2 is left out: a sphere needs a positive radius"));
    EXPECT_TRUE(engine.log().contains(
        "Collider on 'Odd': shape 3 is left out: a mesh index points past the last vertex"));
    EXPECT_TRUE(engine.log().contains(
        "Collider on 'Odd': shape 4 is left out: a mesh shape has no triangles"));
    // With all four shapes left out, the object has nothing for a line to hit.
    EXPECT_FALSE(world().lineTest({0, 5, 0}, {0, -5, 0}));
}

TEST_F(PhysicsTest, SameStartsGiveBitIdenticalTrajectories) {
    // Each run has an engine, host and scene of its own, so nothing carries over from the first to
    // the second.
    auto run = [] {
        Engine e(physicsConfig());
        HeadlessHost h(e, 0.02f);
        e.scenes().registerScene("S", [](Scene&) {});
        e.scenes().loadNow("S");
        Scene& s = *e.scenes().active();
        SceneObject& g = s.createObject("Ground");
        g.setPosition({0, -0.5f, 0});
        g.addComponent<Collider>(Shape::box({50, 0.5f, 50}));
        std::vector<SceneObject*> crates;
        // The crates start 1.1 apart in height, leaving gaps of 0.1, and every other one is
        // shifted by 0.3. The uneven stack makes many contacts, where a difference in solving
        // order would soon show.
        for (int i = 0; i < 6; ++i)
            crates.push_back(&crate(s, "C" + std::to_string(i),
                                    {0.3f * static_cast<float>(i % 2), 1.0f + 1.1f * i, 0}));
        std::vector<float> trace;
        // Recording every step, not just the end, catches runs that part and come to rest alike:
        // 150 steps of 6 crates with 7 numbers each make 6300 floats.
        for (int f = 0; f < 150; ++f) {
            h.step(1);
            for (auto* c : crates) {
                const glm::vec3 p = c->position();
                const glm::quat q = c->rotation();
                trace.insert(trace.end(), {p.x, p.y, p.z, q.x, q.y, q.z, q.w});
            }
        }
        return trace;
    };
    const auto a = run();
    const auto b = run();
    ASSERT_EQ(a.size(), b.size());
    // Comparing the bytes is stricter than comparing floats, since 0 and -0 count as different.
    EXPECT_EQ(0, std::memcmp(a.data(), b.data(), a.size() * sizeof(float)));
}

TEST(PhysicsWithoutBullet, CollidersInAnEngineWithoutPhysicsSaySo) {
    // A default engine has no physics world. Adding a collider must then leave a message in the
    // log while the scene still loads.
    Engine e;
    e.scenes().registerScene("S", [](Scene& s) {
        s.createObject("Box").addComponent<Collider>(Shape::box({1, 1, 1}));
    });
    e.scenes().loadNow("S");
    EXPECT_TRUE(e.log().contains(
        "Collider on 'Box' has no physics world: the engine was set up without physics"));
}

} // namespace
} // namespace hr::test
