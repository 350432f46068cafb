// The finish zone with real physics: a truck body (rigid body, box collider tagged "Player",
// vehicle controller) is moved into the zone, frames are stepped, and the marker, the panels,
// the store and the log are read.
#include "levels/TestGameScene.h"

#include "content/VehicleCatalogue.h"
#include "objectives/FinishLevel.h"
#include "platform/physics/BulletWorld.h"
#include "platform/physics/Collider.h"
#include "platform/physics/RigidBody.h"
#include "platform/services/StandardEngine.h"
#include "platform/vehicle/TruckBuilder.h"
#include "platform/vehicle/VehicleController.h"
#include "state/Keys.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace hr {
namespace {

// Checks when a finish zone counts a truck as delivered and what that delivery pays. The
// FinishZone fixture stores the truck, mode and level, loads the game scene with a body on each
// truck and a zone ahead of the spawn point, then closes the briefing. Tests set the truck's
// position or velocity, and Bullet contacts do the rest: entering turns the marker red, and a
// speed under 2 km/h freezes the body and schedules DropFunc. After two seconds of game time
// DropFunc pays the coins and wins the level. Later tests use other bodies, a truck driven by its
// controller, and a scene without a GameManager.
const VehicleCatalogue& catalogue() {
    // Loaded on first use and kept for the whole run, so the reference handed out stays valid for
    // later tests.
    static const VehicleCatalogueResult loaded =
        loadVehicleCatalogue(std::string(HAULROAD_DATA_DIR) + "/vehicles.json");
    if (!loaded) ADD_FAILURE() << loaded.error;
    return *loaded.catalogue;
}

// Half extents: the box is 2.5 m wide, 3 m high and 6.5 m long.
constexpr glm::vec3 kTruckHalf{1.25f, 1.5f, 3.25f};
const glm::vec3 kStart = testscene::spawnPosition(1, 1);
// The spawn point is at z = -3, so the centre is at z = 9 and the zone spans 4 to 14. The truck's
// front starts at 0.25, which leaves a gap of 3.75 m and no contact at load.
const glm::vec3 kZoneCenter = kStart + glm::vec3(0.0f, 0.0f, 12.0f);

// A truck that floats above the ground and keeps whatever velocity it is given: no gravity,
// no air drag, wheels in the air.
void floatingTruck(SceneObject& o, const char* tag, bool withController = true) {
    o.setTag(tag);
    o.addComponent<Collider>(Shape::box(kTruckHalf));
    o.addComponent<RigidBody>(8000.0f).setUseGravity(false);
    if (!withController) return;
    // A copy, so that clearing the drag does not change the shared catalogue entry.
    TruckData data = *catalogue().truck(1);
    data.dragCoefficient = 0.0f;
    o.addComponent<VehicleController>(data);
}

void finishZone(Scene& s) {
    SceneObject& zone = s.createObject("FinishZone");
    zone.setPosition(kZoneCenter);
    zone.addComponent<Collider>(Shape::box({3.0f, 3.0f, 5.0f})).setTrigger(true);
    // "painted" differs from both looks of the zone, so a marker that nothing has touched can be
    // told from one set back to "normal".
    zone.addComponent<Renderer>().materials[0].setTexture(kMainTexture,
                                                          makeTexture("painted", glm::vec4(1.0f)));
    auto& finish = zone.addComponent<FinishLevel>();
    finish.normalLook = makeTexture("normal", glm::vec4(1.0f));
    finish.insideLook = makeTexture("red", glm::vec4(1.0f, 0.0f, 0.0f, 1.0f));
}

// Holds a loaded level with the briefing closed and truck 1 chosen. The budget applies to every
// level; the default five minutes keeps the countdown from ending a level during a test.
class FinishZone : public ::testing::Test {
  protected:
    explicit FinishZone(glm::vec2 budget = {5.0f, 0.0f}) : t(options(budget), withBulletPhysics()) {
        // The choices go into the store before loadGame, so that they are in place when the
        // manager comes up. Vehicle 1 is trucks[0], the one truck() returns.
        t.store().setInt(keys::kVehicles, 1);
        t.store().setInt(keys::kMode1, 1);
        t.store().setInt(keys::kLevel, 1);
        t.loadGame();
        t.host.step();
        t.manager().okay();
    }
    static testscene::GameSceneOptions options(glm::vec2 budget) {
        testscene::GameSceneOptions o;
        // Captured by value, because the scene builder calls this after options() has returned.
        o.budget = [budget](int, int) { return budget; };
        o.dressTruck = [](SceneObject& truck, int) { floatingTruck(truck, "Player"); };
        o.extra = [](Scene& s, GameManager&) { finishZone(s); };
        return o;
    }

    SceneObject& truck() { return *t.game.trucks[0]; }
    RigidBody& body() { return *truck().getComponent<RigidBody>(); }
    FinishLevel& zone() {
        return *t.engine.scenes().find("FinishZone")->getComponent<FinishLevel>();
    }
    std::string marker() {
        Texture look = t.engine.scenes()
                           .find("FinishZone")
                           ->getComponent<Renderer>()
                           ->materials[0]
                           .mainTexture();
        return look ? look->name : "";
    }
    // Puts the truck in the middle of the zone moving forward at `kmh`, then runs one physics
    // step for the enter and one for the first stay.
    void standInZone(float metresPerSecond) {
        truck().setPosition(kZoneCenter);
        body().setVelocity({0.0f, 0.0f, metresPerSecond});
        t.host.step(2);
    }
    int coins() { return t.store().getInt(keys::kCoins, 0); }
    bool won() { return t.game.levelCompletePanel->activeSelf(); }
    double now() { return t.engine.time().time(); }

    testscene::GameSceneTest t;
};

TEST_F(FinishZone, PassingThroughAt30KmhOnlyTurnsTheMarkerRed) {
    EXPECT_EQ(marker(), "painted");
    // 30 km/h is 8.33 m/s, so the 3.75 m gap closes in about 0.45 s. The truck is clear once its
    // centre is 8.25 m past the zone's (5 + 3.25), and the four seconds that follow cover about 33
    // m.
    body().setVelocity({0.0f, 0.0f, 30.0f / 3.6f});
    ASSERT_TRUE(t.host.runUntil([&] { return marker() == "red"; }, 2.0f));
    t.host.runFor(4.0f);
    EXPECT_GT(truck().position().z, kZoneCenter.z + 8.5f) << "the truck has left the zone";
    EXPECT_EQ(marker(), "red") << "leaving does not change the look";
    EXPECT_TRUE(zone().check);
    EXPECT_FALSE(body().isKinematic());
    EXPECT_FALSE(won());
    // A missing key is a stronger check than zero coins: nothing was written.
    EXPECT_FALSE(t.store().has(keys::kCoins));
}

TEST_F(FinishZone, StoppingBelowTwoKmhDeliversTwoSecondsLater) {
    t.store().setInt(keys::kCoins, 120);
    standInZone(1.9f / 3.6f);
    const double stoppedAt = now();
    EXPECT_TRUE(body().isKinematic()) << "frozen at once";
    EXPECT_EQ(truck().getComponent<VehicleController>()->speedKmh(), 0.0f);
    EXPECT_EQ(marker(), "normal");
    EXPECT_FALSE(zone().check);
    EXPECT_TRUE(zone().isInvoking("DropFunc"));
    const glm::vec3 frozenAt = truck().position();

    // Just short of the two seconds, so a payment made too early would show here.
    t.host.runFor(1.9f);
    EXPECT_EQ(coins(), 120);
    EXPECT_FALSE(won());
    ASSERT_TRUE(t.host.runUntil([&] { return won(); }, 1.0f));
    // The win is seen only at a frame boundary, so the tolerance is one 0.02 s frame and a little
    // for rounding.
    EXPECT_NEAR(now() - stoppedAt, 2.0, 0.021);
    EXPECT_EQ(coins(), 120 + 3500);
    // Winning level 1 stores 2 here.
    EXPECT_EQ(t.store().getInt(keys::kRoboLevelCompleted, 0), 2);
    EXPECT_EQ(t.engine.time().timeScale(), 0.0f);

    // Once only: the truck stays in the zone, time runs again, nothing more is paid.
    t.engine.time().setTimeScale(1.0f);
    t.host.runFor(5.0f);
    EXPECT_EQ(coins(), 120 + 3500);
    EXPECT_EQ(truck().position(), frozenAt);
}

TEST_F(FinishZone, ExactlyTwoKmhIsNotAStop) {
    standInZone(2.0f / 3.6f);
    // The speed must read back as exactly 2, or the test would not be at the limit; the stop needs
    // a speed strictly below it.
    ASSERT_EQ(truck().getComponent<VehicleController>()->speedKmh(), 2.0f);
    t.host.runFor(1.0f);
    EXPECT_TRUE(zone().check);
    EXPECT_FALSE(body().isKinematic());
    EXPECT_EQ(marker(), "red");
    // Four seconds in all at 0.56 m/s move the truck about 2.2 m, so it is still inside the zone,
    // and a delivery started by mistake would have paid by now.
    t.host.runFor(3.0f);
    EXPECT_FALSE(t.store().has(keys::kCoins));

    // The same truck a little slower stops.
    body().setVelocity({0.0f, 0.0f, 1.9f / 3.6f});
    t.host.step();
    EXPECT_TRUE(body().isKinematic());
}

TEST_F(FinishZone, APauseInsideTheWaitHoldsIt) {
    standInZone(0.0f);
    const double stoppedAt = now();
    t.host.runFor(1.0f);
    ASSERT_TRUE(t.host.press("Canvas/GamePlayPanel/PauseButton"));
    // Game time stands still during the pause, so neither now() nor the pending DropFunc advances.
    // One second of the wait is left on resume.
    t.host.runFor(10.0f);
    EXPECT_FALSE(t.store().has(keys::kCoins));
    EXPECT_FALSE(won());
    ASSERT_TRUE(t.host.press("Canvas/PausePanel/ResumeButton"));
    ASSERT_TRUE(t.host.runUntil([&] { return won(); }, 2.0f));
    EXPECT_NEAR(now() - stoppedAt, 2.0, 0.021) << "two seconds of unpaused play";
    EXPECT_EQ(coins(), 3500);
}

class FinishZoneShortClock : public FinishZone {
  protected:
    // 1.5 s on the clock is less than the two second wait, so the level is lost while DropFunc is
    // still pending.
    FinishZoneShortClock() : FinishZone({0.0f, 1.5f}) {}
};

TEST_F(FinishZoneShortClock, TheClockRunningOutInsideTheWaitLosesTheLevel) {
    standInZone(0.0f);
    ASSERT_TRUE(zone().isInvoking("DropFunc"));
    ASSERT_TRUE(t.host.runUntil([&] { return t.game.gameOverPanel->activeSelf(); }, 2.0f));
    EXPECT_EQ(t.engine.time().timeScale(), 0.0f);
    t.host.runFor(10.0f);
    EXPECT_FALSE(won());
    EXPECT_FALSE(t.store().has(keys::kCoins));
    EXPECT_FALSE(t.store().has(keys::kRoboLevelCompleted));
    // Leaving the scene drops the pending payment with the zone.
    t.manager().mainMenu();
    t.host.runFor(5.0f);
    EXPECT_FALSE(t.store().has(keys::kCoins));
}

TEST(FinishZoneOthers, OnlyTheTruckWithItsControllerCounts) {
    testscene::GameSceneOptions options;
    options.extra = [](Scene& s, GameManager&) {
        finishZone(s);
        // No dressTruck is given here, so the scene's own trucks have no bodies and only these two
        // can touch the zone.
        floatingTruck(s.createObject("Tractor"), "Untagged");    // another tag
        floatingTruck(s.createObject("Shell"), "Player", false); // no controller
    };
    testscene::GameSceneTest t(options, withBulletPhysics());
    // A level with a time budget: a clock left at 0:00 would end the level at once.
    t.store().setInt(keys::kMode1, 1);
    t.store().setInt(keys::kLevel, 1);
    t.loadGame();
    t.host.step();
    t.manager().okay();
    SceneObject& zoneObject = *t.engine.scenes().find("FinishZone");
    auto& renderer = *zoneObject.getComponent<Renderer>();

    t.engine.scenes().find("Tractor")->setPosition(kZoneCenter);
    t.host.runFor(1.0f);
    EXPECT_EQ(renderer.materials[0].mainTexture()->name, "painted");

    // Moved away so that the two bodies do not overlap and the marker shows the effect of the
    // shell alone.
    t.engine.scenes().find("Tractor")->setPosition(kZoneCenter + glm::vec3(50.0f, 0.0f, 0.0f));
    t.engine.scenes().find("Shell")->setPosition(kZoneCenter);
    t.host.runFor(3.0f);
    // The tag is enough to turn the marker red, but with no controller to give a speed even a
    // resting body is not delivered.
    EXPECT_EQ(renderer.materials[0].mainTexture()->name, "red") << "tagged as the truck";
    EXPECT_TRUE(zoneObject.getComponent<FinishLevel>()->check);
    EXPECT_FALSE(t.engine.scenes().find("Shell")->getComponent<RigidBody>()->isKinematic());
    EXPECT_FALSE(t.store().has(keys::kCoins));
}

TEST(FinishZoneDriven, ABuiltTruckDrivenInAndBrakedToAStandstillDelivers) {
    testscene::GameSceneOptions options;
    options.extra = [](Scene& s, GameManager& m) {
        SceneObject& ground = s.createObject("Ground");
        // One metre below the spawn height with a half height of 1, so the top surface lies
        // exactly at the spawn height, y = 0.5.
        ground.setPosition(kStart - glm::vec3(0.0f, 1.0f, 0.0f));
        ground.addComponent<Collider>(Shape::box({50.0f, 1.0f, 200.0f}));
        finishZone(s);
        TruckOptions truck;
        truck.name = "Driven";
        truck.visuals = false;
        // The extra hook runs last in the scene builder, so this replaces the SceneTruck set
        // earlier.
        m.selectedVehicle = buildTruck(s, *catalogue().truck(1), nullptr, truck).truck->ref();
    };
    testscene::GameSceneTest t(options, withBulletPhysics());
    t.store().setInt(keys::kMode1, 1);
    t.store().setInt(keys::kLevel, 1);
    t.loadGame();
    t.host.step();
    t.manager().okay();
    SceneObject& driven = *t.engine.scenes().find("Driven");
    auto& controller = *driven.getComponent<VehicleController>();
    auto& zone = *t.engine.scenes().find("FinishZone")->getComponent<FinishLevel>();

    t.host.runFor(1.0f); // settle on the wheels
    controller.setInput({.throttle = 0.6f});
    // Braking starts 2 m past the near edge, so the truck is already in contact and check is true.
    // That makes its return to false a sign of the stop.
    ASSERT_TRUE(t.host.runUntil([&] { return driven.position().z > kZoneCenter.z - 3.0f; }, 20.0f));
    controller.setInput({.brake = 1.0f});
    ASSERT_TRUE(t.host.runUntil([&] { return !zone.check; }, 10.0f));
    // The brake is no longer needed: the kinematic body holds the truck through the wait.
    controller.setInput({});
    EXPECT_TRUE(driven.getComponent<RigidBody>()->isKinematic());
    ASSERT_TRUE(t.host.runUntil([&] { return t.game.levelCompletePanel->activeSelf(); }, 2.5f));
    EXPECT_EQ(t.store().getInt(keys::kCoins, 0), 3500);
}

TEST(FinishZoneAlone, PaysButWinsNothingWithoutALevelController) {
    StandardEngine engine;
    engine.scenes().registerScene(
        "Yard", [](Scene& s) { s.createObject("FinishZone").addComponent<FinishLevel>(); });
    engine.scenes().loadNow("Yard");
    ASSERT_FALSE(GameManager::current(engine));
    // Called directly, without a truck or any frames, to show that the payment does not depend on
    // a GameManager.
    engine.scenes().find("FinishZone")->getComponent<FinishLevel>()->call("DropFunc");
    EXPECT_EQ(SettingsStore::of(engine).getInt(keys::kCoins, 0), 3500);
    EXPECT_TRUE(engine.log().contains(
        "FinishLevel: delivered, but there is no GameManager to end the level"));
}

} // namespace
} // namespace hr
