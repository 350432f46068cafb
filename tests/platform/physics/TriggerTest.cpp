// Trigger contacts: enter, stay on every step, leave; for both objects; after the step.
#include "PhysicsFixture.h"

namespace hr::test {
namespace {

// The contacts one object saw, as "enter"/"stay"/"exit" with the other object's name.
std::vector<std::string> squeeze(const std::vector<std::string>& lines) {
    // Only repeated stay lines collapse: enter, stay, stay, exit becomes enter, stay, exit. A
    // doubled enter or exit is kept, so it still fails a comparison.
    std::vector<std::string> out;
    for (const auto& l : lines)
        if (out.empty() || out.back() != l || l.find(" stay ") == std::string::npos)
            out.push_back(l);
    return out;
}

TEST_F(PhysicsTest, BodyPassingThroughAZoneEntersStaysEveryStepAndLeavesOnce) {
    // The zone spans z 8 to 12, so a ball of radius 0.5 overlaps it while its centre is between
    // 7.5 and 12.5, moving 0.2 m a step.
    zone("Zone", {0, 0, 10}, {2, 2, 2});
    SceneObject& b = ball("Ball", {0, 0, 0});
    b.getComponent<RigidBody>()->setVelocity({0, 0, 10});
    host.step(150); // 3 s: 30 m
    const auto z = of("Zone");
    ASSERT_FALSE(z.empty());
    EXPECT_EQ(squeeze(z),
              (std::vector<std::string>{"Zone enter Ball", "Zone stay Ball", "Zone exit Ball"}));
    // The overlap lasts 5 m (4 m zone + the ball's diameter) at 10 m/s: 25 steps.
    EXPECT_NEAR(static_cast<int>(z.size()), 25, 1);
    EXPECT_EQ(squeeze(of("Ball")),
              (std::vector<std::string>{"Ball enter Zone", "Ball stay Zone", "Ball exit Zone"}));
    // Both sides of a contact must get the same number of callbacks.
    EXPECT_EQ(of("Ball").size(), z.size());
    // 150 steps of 0.2 m: the zone must not slow the ball down.
    EXPECT_NEAR(b.position().z, 30.0f, 0.3f);
}

TEST_F(PhysicsTest, BodyThatStopsInsideStaysOnEveryStepAndNeverLeaves) {
    zone("Zone", {0, 0, 5}, {2, 2, 2});
    SceneObject& b = ball("Ball", {0, 0, 0});
    auto& rb = *b.getComponent<RigidBody>();
    rb.setVelocity({0, 0, 10});
    // The ball needs about 0.5 s to get here. By then it has entered, so after the clear below the
    // log can start with a stay.
    ASSERT_TRUE(host.runUntil([&] { return b.position().z > 5.0f; }, 2.0f));
    rb.setVelocity({0, 0, 0});
    log.clear();
    host.step(100);
    EXPECT_EQ(count(of("Zone"), "Zone stay Ball"), 100);
    // The total equals the number of stays, which rules out any enter or exit among them.
    EXPECT_EQ(of("Zone").size(), 100u);
}

TEST_F(PhysicsTest, BodyDestroyedInsideLeavesAtTheEndOfThatFrameAndIsNotToldItself) {
    zone("Zone", {0, 0, 0}, {2, 2, 2});
    SceneObject& b = ball("Ball", {0, 0, 0});
    host.step(3);
    ASSERT_EQ(of("Zone").front(), "Zone enter Ball");
    log.clear();
    b.destroy();
    host.step(1); // this frame's step still sees it; its removal ends the overlap
    EXPECT_EQ(of("Zone"), (std::vector<std::string>{"Zone stay Ball", "Zone exit Ball"}));
    // The zone hears the exit, but the ball, being the destroyed object, gets only its last stay.
    EXPECT_EQ(of("Ball"), (std::vector<std::string>{"Ball stay Zone"}));
    log.clear();
    // Further steps must not repeat the exit or report the removed ball again.
    host.step(5);
    EXPECT_TRUE(log.empty());
}

TEST_F(PhysicsTest, ZoneDestroyedAroundABodyTellsTheBody) {
    SceneObject& z = zone("Zone", {0, 0, 0}, {2, 2, 2});
    ball("Ball", {0, 0, 0});
    // Two steps get the enter out of the way, so the frame of the destruction logs a stay and then
    // the exit.
    host.step(2);
    log.clear();
    z.destroy();
    host.step(1);
    EXPECT_EQ(of("Ball"), (std::vector<std::string>{"Ball stay Zone", "Ball exit Zone"}));
}

TEST_F(PhysicsTest, BodyDeactivatedInsideLeavesAtTheNextStepAndEntersAgainWhenBack) {
    zone("Zone", {0, 0, 0}, {2, 2, 2});
    SceneObject& b = ball("Ball", {0, 0, 0});
    host.step(2);
    log.clear();
    b.setActive(false);
    // Three steps, yet one line is expected: the exit comes once and is not repeated while the
    // ball is inactive.
    host.step(3);
    EXPECT_EQ(of("Zone"), (std::vector<std::string>{"Zone exit Ball"}));
    EXPECT_TRUE(of("Ball").empty()); // an inactive object gets no callbacks
    log.clear();
    b.setActive(true);
    // Coming back counts as a new contact: the first step gives an enter, not a resumed stay.
    host.step(2);
    EXPECT_EQ(of("Zone"), (std::vector<std::string>{"Zone enter Ball", "Zone stay Ball"}));
}

TEST_F(PhysicsTest, OverlappingZonesEachReportTheirOwnEnterAndExit) {
    // With the ball's radius added, A is touched for centre z 7.5 to 12.5 and B for 9.5 to 14.5,
    // which fixes the order checked below: enter A, enter B, exit A, exit B.
    zone("A", {0, 0, 10}, {2, 2, 2});
    zone("B", {0, 0, 12}, {2, 2, 2});
    SceneObject& b = ball("Ball", {0, 0, 0});
    b.getComponent<RigidBody>()->setVelocity({0, 0, 10});
    host.step(150);
    for (const char* name : {"A", "B"}) {
        const std::string n = name;
        EXPECT_EQ(squeeze(of(n)), (std::vector<std::string>{n + " enter Ball", n + " stay Ball",
                                                            n + " exit Ball"}));
    }
    // The zones overlap, so the ball is in B before it has left A.
    const auto ballLog = of("Ball");
    // Gives the index of the first matching line; a line that is not there compares as coming
    // after all the others.
    const auto at = [&](const std::string& l) {
        return std::find(ballLog.begin(), ballLog.end(), l) - ballLog.begin();
    };
    EXPECT_LT(at("Ball enter A"), at("Ball enter B"));
    EXPECT_LT(at("Ball enter B"), at("Ball exit A"));
    EXPECT_LT(at("Ball exit A"), at("Ball exit B"));
}

TEST_F(PhysicsTest, NothingHappensWhileTimeStandsStill) {
    // The zone starts at z 2, so at normal speed the ball would touch it after 1.5 m, well within
    // the 100 frames below. The empty log therefore shows that time stood still.
    zone("Zone", {0, 0, 3}, {1, 1, 1});
    SceneObject& b = ball("Ball", {0, 0, 0});
    b.getComponent<RigidBody>()->setVelocity({0, 0, 10});
    engine.time().setTimeScale(0.0f);
    host.step(100);
    EXPECT_TRUE(log.empty());
    EXPECT_EQ(b.position(), glm::vec3(0, 0, 0));
    // Frames ran but no physics step did, so the ball was not merely stepped by zero time.
    EXPECT_EQ(world().stepCount(), 0);
    engine.time().setTimeScale(1.0f);
    host.step(50);
    EXPECT_EQ(of("Zone").front(), "Zone enter Ball");
}

TEST_F(PhysicsTest, ZoneMovedOntoARestingBodyByCodeFindsIt) {
    SceneObject& z = zone("Zone", {0, 0, 20}, {1, 1, 1});
    ball("Ball", {0, 0, 0});
    host.step(5);
    EXPECT_TRUE(log.empty());
    // The box now spans z -0.5 to 1.5 and covers the ball's centre. One step must be enough to
    // notice a position set by code, and that step gives an enter without a stay.
    z.setPosition({0, 0, 0.5f});
    host.step(1);
    EXPECT_EQ(of("Zone"), (std::vector<std::string>{"Zone enter Ball"}));
    z.setPosition({0, 0, 20});
    host.step(1);
    EXPECT_EQ(of("Zone").back(), "Zone exit Ball");
}

TEST_F(PhysicsTest, StaticZonesIgnoreStaticSolidsAndEachOther) {
    ground();
    // A and B overlap each other and both reach below the ground's surface at y 0, so the silence
    // cannot come from distance.
    zone("A", {0, 0, 0}, {2, 2, 2});
    zone("B", {1, 0, 0}, {2, 2, 2});
    host.step(10);
    EXPECT_TRUE(log.empty());
}

// A truck: a root tagged "Player" with the body and the chassis, and two child markers,
// one a trigger and one a small solid part of the chassis. Sensors must see the markers.
TEST_F(PhysicsTest, SensorsSeeChildMarkersAsTheirOwnObjectsWithTheirTags) {
    SceneObject& truck = scene().createObject("Truck");
    truck.setTag("Player");
    truck.addComponent<Collider>(Shape::box({1, 1, 3}));
    auto& rb = truck.addComponent<RigidBody>(1000.0f);
    // A kinematic body is not moved by gravity or contacts, so the truck stays where the test puts
    // it.
    rb.setKinematic(true);
    SceneObject& front = truck.createChild("FrontMarker");
    front.setTag("Front");
    // The chassis ends at z 3 and the marker spans 3.3 to 3.7, so the sensor placed around it
    // should report the marker's tag and not the root's.
    front.setLocalPosition({0, 0, 3.5f});
    front.addComponent<Collider>(Shape::box({0.2f, 0.2f, 0.2f})).setTrigger(true);
    SceneObject& back = truck.createChild("BackMarker");
    back.setTag("Back");
    back.setLocalPosition({0, 0, -3.5f});
    back.addComponent<Collider>(Shape::box({0.2f, 0.2f, 0.2f}));

    std::vector<std::string> seen;
    // Records the other object's tag, with a minus sign for an exit. Stays are left out, so the
    // number of steps does not change the list.
    struct TagLog final : Component {
        explicit TagLog(std::vector<std::string>* o) : out(o) {}
        void onTriggerEnter(SceneObject& other) override {
            out->push_back(object().name() + ":" + other.tag());
        }
        void onTriggerExit(SceneObject& other) override {
            out->push_back(object().name() + ":-" + other.tag());
        }
        std::vector<std::string>* out;
    };
    auto sensor = [&](const std::string& name, glm::vec3 at) {
        SceneObject& s = scene().createObject(name);
        s.setPosition(at);
        s.addComponent<Collider>(Shape::box({0.5f, 0.5f, 0.5f})).setTrigger(true);
        s.addComponent<TagLog>(&seen);
    };
    sensor("FrontSensor", {0, 0, 3.5f});
    sensor("BackSensor", {0, 0, -3.5f});
    sensor("MiddleSensor", {0, 0, 0});
    host.step(2);
    // Sorted because the order in which different sensors report is not part of what is tested.
    std::sort(seen.begin(), seen.end());
    EXPECT_EQ(seen, (std::vector<std::string>{"BackSensor:Back", "FrontSensor:Front",
                                              "MiddleSensor:Player"}));
    seen.clear();
    // Only the root is moved; the exits from the front and back sensors show that the child
    // colliders followed it.
    truck.setPosition({0, 0, 20}); // the markers leave with their truck
    host.step(2);
    std::sort(seen.begin(), seen.end());
    EXPECT_EQ(seen, (std::vector<std::string>{"BackSensor:-Back", "FrontSensor:-Front",
                                              "MiddleSensor:-Player"}));
}

TEST_F(PhysicsTest, TriggerPadUnderARestingBodyDoesNotLiftIt) {
    ground();
    // The bottom of each box starts at y 0.1, so it drops 0.1 m and comes to rest with its centre
    // near 0.5.
    auto box = [&](const std::string& name, float x) -> SceneObject& {
        SceneObject& o = scene().createObject(name);
        o.setPosition({x, 0.6f, 0});
        o.addComponent<Collider>(Shape::box({0.5f, 0.5f, 0.5f}));
        o.addComponent<RigidBody>(50.0f);
        o.addComponent<ContactLog>(&log);
        return o;
    };
    SceneObject& onPad = box("OnPad", 0.0f);
    // The control: at x 5 it is clear of the pad, which spans x -1 to 1.
    SceneObject& plain = box("Plain", 5.0f);
    // The pad's top is at y 0.15. If it acted as a solid, the box on it would rest at about 0.65
    // instead of 0.5.
    zone("Pad", {0, 0.05f, 0}, {1.0f, 0.1f, 1.0f});
    host.step(100);
    EXPECT_NEAR(onPad.position().y, plain.position().y, 1e-4f);
    EXPECT_NEAR(onPad.position().y, 0.5f, 0.05f);
    EXPECT_EQ(of("Pad").front(), "Pad enter OnPad");
    // Everything but the single enter is a stay, so the contact does not flicker while the box
    // settles.
    EXPECT_EQ(count(of("Pad"), "Pad stay OnPad"), static_cast<int>(of("Pad").size()) - 1);
}

} // namespace
} // namespace hr::test

namespace hr::test {
namespace {

TEST(PhysicsScenes, LeavingASceneWithBodiesInsideZonesTellsNobodyAndFreesEverything) {
    Engine engine(physicsConfig());
    HeadlessHost host(engine, 0.02f);
    std::vector<std::string> log;
    // Runs on each load of "Level", so the second visit gets a new zone and a new ball.
    engine.scenes().registerScene("Level", [&](Scene& s) {
        SceneObject& z = s.createObject("Zone");
        z.addComponent<Collider>(Shape::box({2, 2, 2})).setTrigger(true);
        z.addComponent<ContactLog>(&log);
        SceneObject& b = s.createObject("Ball");
        b.addComponent<Collider>(Shape::sphere(0.5f));
        b.addComponent<RigidBody>(1.0f).setUseGravity(false);
        b.addComponent<ContactLog>(&log);
        // Survives the load, so its collider outlives the world it joined.
        SceneObject& keep = s.createObject("Keep");
        keep.addComponent<Collider>(Shape::box({1, 1, 1}));
        keep.markPersistent();
    });
    engine.scenes().registerScene("Menu", [](Scene&) {});
    engine.scenes().loadNow("Level");
    host.step(3);
    ASSERT_FALSE(log.empty());
    log.clear();
    engine.scenes().loadScene("Menu");
    host.step(1); // that frame still steps; the scene goes at its end
    // Drops what the last frame of "Level" logged, so any line found below would come from the
    // scene already left.
    log.clear();
    host.step(3);
    EXPECT_TRUE(log.empty()) << "no exits from a scene that is gone";
    engine.scenes().loadScene("Level");
    // The load takes effect at the end of this frame; the next step is the first one with the new
    // zone and ball.
    host.step(1);
    host.step(1);
    ASSERT_FALSE(log.empty());
    // The first line must be an enter: a stay would mean that contact state from the first visit
    // had survived.
    EXPECT_EQ(log.front(), "Zone enter Ball");
}

} // namespace
} // namespace hr::test
