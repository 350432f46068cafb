// The level's trigger zones with real physics: bodies driven into zones, frames stepped, the
// panels, the store and the log read.
#include "levels/TestGameScene.h"

#include "objectives/CheckPoint.h"
#include "objectives/HazardZone.h"
#include "objectives/PickupRemover.h"
#include "platform/physics/BulletWorld.h"
#include "platform/physics/Collider.h"
#include "platform/physics/RigidBody.h"
#include "platform/services/StandardEngine.h"
#include "state/Keys.h"

#include <gtest/gtest.h>

#include <tuple>

namespace hr {
namespace {

// A body that floats where code puts it and moves only by its velocity.
RigidBody& makeBody(SceneObject& o, const char* tag, glm::vec3 halfExtents = {1.0f, 1.0f, 2.0f}) {
    o.setTag(tag);
    o.addComponent<Collider>(Shape::box(halfExtents));
    auto& body = o.addComponent<RigidBody>(8000.0f);
    // Without gravity a body keeps its height and travels in a straight line, so the distances
    // alone decide when it meets a zone.
    body.setUseGravity(false);
    return body;
}

void makeZone(SceneObject& o, glm::vec3 position, glm::vec3 halfExtents = {3.0f, 3.0f, 3.0f}) {
    o.setPosition(position);
    // The sizes are half extents: the default zone reaches 3 m to each side of its position. As a
    // trigger it reports bodies without stopping them.
    o.addComponent<Collider>(Shape::box(halfExtents)).setTrigger(true);
}

TEST(HazardWithPhysics, DrivingIntoTheHazardLosesTheLevel) {
    const glm::vec3 start = testscene::spawnPosition(1, 1);
    testscene::GameSceneOptions options;
    options.dressTruck = [](SceneObject& truck, int) { makeBody(truck, "Player"); };
    options.extra = [start](Scene& s, GameManager&) {
        SceneObject& hazard = s.createObject("Hazard");
        // The zone begins 12 m ahead of the truck's origin and the truck's nose is 2 m ahead of
        // it, so at 10 m/s they meet after about 1 s.
        makeZone(hazard, start + glm::vec3(0.0f, 0.0f, 15.0f));
        hazard.addComponent<HazardZone>();
        // A stray body that crosses the zone first changes nothing.
        SceneObject& log = s.createObject("Log");
        makeBody(log, "Untagged", {0.3f, 0.3f, 0.3f}).setVelocity({0.0f, 0.0f, 20.0f});
        log.setPosition(start + glm::vec3(0.0f, 0.0f, 8.0f));
    };
    testscene::GameSceneTest t(options, withBulletPhysics());
    // The stored vehicle number counts from 1, so 3 picks trucks[2].
    t.store().setInt(keys::kVehicles, 3);
    t.store().setInt(keys::kMode1, 1);
    t.store().setInt(keys::kLevel, 1);
    t.loadGame();
    SceneObject& truck = *t.game.trucks[2];
    ASSERT_EQ(truck.position(), start);

    t.host.runFor(2.0f);
    EXPECT_EQ(truck.position(), start) << "frozen behind the briefing: no physics step";
    t.manager().okay();
    truck.getComponent<RigidBody>()->setVelocity({0.0f, 0.0f, 10.0f});
    // After 0.5 s the stray body has gone from 8 m to about 18 m, at the zone's far edge, while
    // the truck's nose is only at 7 m.
    t.host.runFor(0.5f);
    EXPECT_FALSE(t.game.gameOverPanel->activeSelf()) << "the stray body is inside the zone by now";

    ASSERT_TRUE(t.host.runUntil([&] { return t.game.gameOverPanel->activeSelf(); }, 3.0f));
    EXPECT_EQ(t.engine.time().timeScale(), 0.0f);
    EXPECT_FALSE(t.game.gamePlayPanel->activeSelf());
    EXPECT_EQ(t.engine.log().count(HazardZone::kLogLine), 1u);
    const glm::vec3 stoppedAt = truck.position();
    t.host.runFor(2.0f);
    EXPECT_EQ(truck.position(), stoppedAt) << "nothing moves once the level is lost";
    EXPECT_EQ(t.engine.log().count(HazardZone::kLogLine), 1u);
    EXPECT_FALSE(t.store().has(keys::kCoins));
}

class PhysicsYard : public ::testing::Test {
  protected:
    // The yard is loaded empty and tests add objects to the live scene. With no briefing to freeze
    // time, bodies move from the first step.
    PhysicsYard() : engine(withBulletPhysics()), host(engine, 0.02f) {
        engine.scenes().registerScene("Yard", [](Scene&) {});
        engine.scenes().loadNow("Yard");
    }
    Scene& scene() { return *engine.scenes().active(); }
    StandardEngine engine;
    HeadlessHost host;
};

TEST_F(PhysicsYard, PickupsRollingIntoTheRemoverGoTheOthersStay) {
    SceneObject& zone = scene().createObject("Remover");
    makeZone(zone, {0.0f, 0.0f, 10.0f});
    zone.addComponent<PickupRemover>();
    for (auto [name, tag, x] :
         {std::tuple{"Crate", "pickup", -4.0f}, std::tuple{"Truck", "Player", 0.0f},
          std::tuple{"Barrel", "Pickup", 4.0f}}) {
        SceneObject& o = scene().createObject(name);
        // The halved offsets put the bodies at x = -2, 0 and 2, all within the zone's 3 m half
        // width and 1.2 m apart, so they do not touch.
        o.setPosition({x * 0.5f, 0.0f, 0.0f});
        makeBody(o, tag, {0.4f, 0.4f, 0.4f}).setVelocity({0.0f, 0.0f, 10.0f});
    }
    // A Ref becomes empty when its object is destroyed, where a plain pointer would be left
    // dangling.
    Ref<SceneObject> crate = scene().find("Crate")->ref();
    // At 10 m/s the bodies cover 15 m, which takes them right through the zone from z = 7 to 13.
    host.runFor(1.5f);
    EXPECT_FALSE(crate);
    EXPECT_NE(scene().find("Truck"), nullptr);
    EXPECT_NE(scene().find("Barrel"), nullptr) << "tags are case-sensitive";
}

TEST_F(PhysicsYard, AnythingPassingACheckpointRecordsItsPose) {
    SceneObject& marker = scene().createObject("CP7");
    makeZone(marker, {0.0f, 0.0f, 10.0f});
    // The turn makes the marker's rotation differ from the wheel's, so the check below can tell
    // whose pose was recorded.
    marker.setEulerAngles({0.0f, 45.0f, 0.0f});
    auto& checkpoint = marker.addComponent<CheckPoint>();
    SceneObject& stray = scene().createObject("Wheel");
    makeBody(stray, "Untagged", {0.4f, 0.4f, 0.4f}).setVelocity({0.0f, 0.0f, 10.0f});
    host.step();
    EXPECT_EQ(CheckPoint::current(engine), &checkpoint);
    ASSERT_TRUE(host.runUntil([&] { return bool(checkpoint.recordedObject); }, 2.0f));
    // The run stops at first contact, when the wheel is still well short of z = 10; the recorded
    // position is therefore the marker's own.
    EXPECT_EQ(checkpoint.recordedPosition, glm::vec3(0.0f, 0.0f, 10.0f));
    EXPECT_EQ(checkpoint.recordedRotation, marker.rotation());
    EXPECT_EQ(engine.log().count("CheckPoint: CP7"), 1u);
}

} // namespace
} // namespace hr
