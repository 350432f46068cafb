// The parking bay on real trigger contacts: a truck body carrying "Front" and "Back" marker
// colliders is put into and out of the bay's two sensor zones.
#include "objectives/ParkingManager.h"
#include "objectives/ParkingSensor.h"
#include "objectives/ParkingTrigger.h"
#include "platform/core/HeadlessHost.h"
#include "platform/core/SceneObject.h"
#include "platform/physics/BulletWorld.h"
#include "platform/physics/Collider.h"
#include "platform/physics/RigidBody.h"
#include "platform/services/StandardEngine.h"

#include <gtest/gtest.h>
#include <memory>

namespace hr {
namespace {

// The bay's sensors sit 6 m apart along z; the truck's markers are 3 m ahead of and behind
// its origin, so a truck at z = 7 facing +z is parked.
constexpr float kParkedZ = 7.0f;
constexpr int kFramesPerSecond = 50; // one physics step per frame
constexpr int kHoldFrames = 4 * kFramesPerSecond;

EngineConfig bulletConfig() {
    EngineConfig config;
    useBulletPhysics(config);
    return config;
}

class ParkingBayTest : public ::testing::Test {
  protected:
    ParkingBayTest() : engine_(bulletConfig()), host_(engine_, 1.0f / kFramesPerSecond) {}

    void SetUp() override { build("Player"); }

    void build(const char* truckTag) {
        engine_.scenes().registerScene("Parking", [this, truckTag](Scene& s) {
            SceneObject& bay = s.createObject("Bay");
            bay.setTag("Manager");
            bay_ = &bay.addComponent<ParkingManager>();
            bay_->successClip = makeAudioClip("success", "success");
            sensor(s, "FrontSensor", 10.0f, TriggerType::Front);
            sensor(s, "BackSensor", 4.0f, TriggerType::Back);

            truck_ = &s.createObject("Truck");
            truck_->setTag(truckTag);
            truck_->setPosition({0.0f, 1.0f, -30.0f});
            truck_->addComponent<Collider>(Shape::box({1.0f, 0.5f, 2.0f}));
            body_ = &truck_->addComponent<RigidBody>(1000.0f);
            body_->setUseGravity(false);
            marker(*truck_, "FrontMarker", "Front", 3.0f);
            marker(*truck_, "BackMarker", "Back", -3.0f);
        });
        ASSERT_TRUE(engine_.scenes().loadNow("Parking"));
        host_.step();
    }

    void sensor(Scene& s, const char* name, float z, TriggerType type) {
        SceneObject& zone = s.createObject(name);
        zone.setPosition({0.0f, 1.5f, z});
        zone.addComponent<Collider>(Shape::box({1.5f, 1.5f, 1.0f})).setTrigger(true);
        auto& trigger = zone.addComponent<ParkingSensor>();
        trigger.manager = bay_->ref<ParkingManager>();
        trigger.triggerType = type;
        zone.addComponent<ParkingTrigger>().number = static_cast<int>(type) + 1;
    }

    static void marker(SceneObject& truck, const char* name, const char* tag, float z) {
        SceneObject& m = truck.createChild(name);
        m.setTag(tag);
        m.setLocalPosition({0.0f, 0.0f, z});
        m.addComponent<Collider>(Shape::sphere(0.2f)).setTrigger(true);
    }

    // Puts the truck's origin at (x, 1, z) with the given yaw (0 faces +z, 90 faces +x).
    void placeTruck(float z, float yaw = 0.0f, float x = 0.0f) {
        truck_->setPosition({x, 1.0f, z});
        truck_->setEulerAngles({0.0f, yaw, 0.0f});
    }

  public:
    // Swung round a quarter turn about one marker, which stays in its sensor.
    void onlyFrontIn() { placeTruck(10.0f, 90.0f, -3.0f); }
    void onlyBackIn() { placeTruck(4.0f, 90.0f, 3.0f); }
    // Each marker in the other kind of sensor.
    void turnedRound() { placeTruck(kParkedZ, 180.0f); }

  protected:
    void park() { placeTruck(kParkedZ); }
    void leave() { placeTruck(-30.0f); }

    int sounds() const { return bay_->audioSource ? bay_->audioSource->playCount() : -1; }
    int completedChecks() const { return bay_->completedChecks(); }

    StandardEngine engine_;
    HeadlessHost host_;
    ParkingManager* bay_ = nullptr;
    SceneObject* truck_ = nullptr;
    RigidBody* body_ = nullptr;
};

TEST_F(ParkingBayTest, BothMarkersForFourSecondsCompleteTheParkingOnce) {
    ASSERT_TRUE(bay_->audioSource);
    EXPECT_FALSE(bay_->audioSource->playOnCreate);
    EXPECT_FALSE(bay_->audioSource->loop);
    park();
    host_.step();
    EXPECT_TRUE(bay_->frontInPlace);
    EXPECT_TRUE(bay_->backInPlace);
    EXPECT_TRUE(bay_->bothInPlace);
    EXPECT_TRUE(bay_->checkPending());
    host_.step(kHoldFrames - 1);
    EXPECT_FALSE(bay_->finished);
    EXPECT_EQ(sounds(), 0);
    host_.step();
    EXPECT_TRUE(bay_->finished);
    EXPECT_EQ(bay_->audioSource->clip, bay_->successClip);
    EXPECT_EQ(sounds(), 1);
    EXPECT_TRUE(body_->isKinematic());
    EXPECT_EQ(completedChecks(), 1);
    // Finished is final: staying put changes nothing more.
    host_.step(5 * kFramesPerSecond);
    EXPECT_EQ(sounds(), 1);
    EXPECT_EQ(completedChecks(), 1);
}

TEST_F(ParkingBayTest, LeavingInTheLastFrameCancelsAndTheFourSecondsStartAgain) {
    park();
    host_.step(kHoldFrames); // 3.98 s held; the next frame would complete the check
    leave();
    host_.step(); // the exit contact comes before the bay's step, the bay's before the check
    EXPECT_FALSE(bay_->frontInPlace);
    EXPECT_FALSE(bay_->bothInPlace);
    EXPECT_FALSE(bay_->checkPending());
    EXPECT_FALSE(bay_->finished);
    EXPECT_EQ(completedChecks(), 0);
    park();
    host_.step(kHoldFrames);
    EXPECT_FALSE(bay_->finished);
    host_.step();
    EXPECT_TRUE(bay_->finished);
    EXPECT_EQ(sounds(), 1);
}

TEST_F(ParkingBayTest, OneMarkerOutAfterThreePointNineSecondsRestartsFromTheReturn) {
    park();
    host_.step(195); // 3.9 s
    onlyFrontIn();   // the back marker leaves its sensor, the front one stays
    host_.step();
    EXPECT_TRUE(bay_->frontInPlace);
    EXPECT_FALSE(bay_->backInPlace);
    park();
    host_.step(kHoldFrames);
    EXPECT_FALSE(bay_->finished);
    host_.step();
    EXPECT_TRUE(bay_->finished);
}

TEST_F(ParkingBayTest, PausedTimeDoesNotCount) {
    park();
    host_.step(100); // 2 s of play
    engine_.time().setTimeScale(0.0f);
    host_.step(10 * kFramesPerSecond);
    EXPECT_FALSE(bay_->finished);
    EXPECT_TRUE(bay_->checkPending());
    engine_.time().setTimeScale(1.0f);
    host_.step(100); // 3.98 s of play since the check began
    EXPECT_FALSE(bay_->finished);
    host_.step();
    EXPECT_TRUE(bay_->finished);
}

TEST_F(ParkingBayTest, OneMarkerOrMarkersInTheWrongSensorsNeverComplete) {
    struct Case {
        const char* what;
        void (ParkingBayTest::*place)();
        bool front, back;
    };
    for (const Case& c : {Case{"front marker only", &ParkingBayTest::onlyFrontIn, true, false},
                          Case{"back marker only", &ParkingBayTest::onlyBackIn, false, true},
                          Case{"turned round", &ParkingBayTest::turnedRound, false, false}}) {
        SCOPED_TRACE(c.what);
        leave();
        host_.step();
        (this->*c.place)();
        host_.step(20 * kFramesPerSecond);
        EXPECT_EQ(bay_->frontInPlace, c.front);
        EXPECT_EQ(bay_->backInPlace, c.back);
        EXPECT_FALSE(bay_->finished);
        EXPECT_FALSE(body_->isKinematic());
        EXPECT_EQ(sounds(), 0);
        EXPECT_EQ(completedChecks(), 0);
    }
}

TEST_F(ParkingBayTest, AfterCompletionSensorsStillReportButNothingElseHappens) {
    park();
    host_.runUntil([&] { return bay_->finished; }, 5.0f);
    ASSERT_TRUE(bay_->finished);
    leave();
    host_.step();
    EXPECT_FALSE(bay_->frontInPlace);
    EXPECT_FALSE(bay_->backInPlace);
    EXPECT_TRUE(bay_->bothInPlace); // the bay's step no longer runs
    park();
    host_.step(kHoldFrames * 2);
    EXPECT_TRUE(bay_->frontInPlace);
    EXPECT_FALSE(bay_->checkPending());
    EXPECT_EQ(sounds(), 1);
    EXPECT_EQ(completedChecks(), 1);
    EXPECT_TRUE(body_->isKinematic()); // never released
}

class ParkingWithoutPlayerTest : public ParkingBayTest {
  protected:
    void SetUp() override { build("Untagged"); }
};

TEST_F(ParkingWithoutPlayerTest, CompletesAndPlaysButFreezesNothing) {
    park();
    host_.step(kHoldFrames + 1);
    EXPECT_TRUE(bay_->finished);
    EXPECT_EQ(sounds(), 1);
    EXPECT_EQ(completedChecks(), 1);
    EXPECT_FALSE(body_->isKinematic());
}

// The sensor's rules on their own, with contacts handed over directly.
TEST(ParkingSensor, ReactsOnlyToItsOwnMarkerAndKeepsNoCount) {
    StandardEngine engine;
    engine.scenes().registerScene("S", [](Scene&) {});
    ASSERT_TRUE(engine.scenes().loadNow("S"));
    Scene& s = *engine.scenes().active();
    auto& bay = s.createObject("Bay").addComponent<ParkingManager>();
    auto& backSensor = s.createObject("Back").addComponent<ParkingSensor>();
    backSensor.manager = bay.ref<ParkingManager>();
    backSensor.triggerType = TriggerType::Back;
    SceneObject& front = s.createObject("F");
    front.setTag("Front");
    SceneObject& back1 = s.createObject("B1");
    back1.setTag("Back");
    SceneObject& back2 = s.createObject("B2");
    back2.setTag("Back");
    SceneObject& other = s.createObject("Cone");
    other.setTag("Player");

    backSensor.onTriggerEnter(front);
    backSensor.onTriggerEnter(other);
    EXPECT_FALSE(bay.frontInPlace);
    EXPECT_FALSE(bay.backInPlace);
    backSensor.onTriggerEnter(back1);
    backSensor.onTriggerEnter(back2);
    EXPECT_TRUE(bay.backInPlace);
    backSensor.onTriggerExit(front); // not its marker: no change
    EXPECT_TRUE(bay.backInPlace);
    backSensor.onTriggerExit(back1); // one of two leaves: cleared all the same
    EXPECT_FALSE(bay.backInPlace);

    EXPECT_EQ(static_cast<int>(TriggerType::Front), 0);
    EXPECT_EQ(static_cast<int>(TriggerType::Back), 1);
    auto& orphan = s.createObject("Orphan").addComponent<ParkingSensor>();
    EXPECT_EQ(orphan.triggerType, TriggerType::Front);
    orphan.onTriggerEnter(front); // no bay: nothing to tell
}

} // namespace
} // namespace hr
