// The garage orbit camera: limits, zoom arithmetic, finger orbits and its start sequence.
#include "PresentationTestSupport.h"

#include "platform/core/Camera.h"
#include "platform/core/SceneObject.h"
#include "platform/physics/RigidBody.h"
#include "platform/services/StandardEngine.h"
#include "presentation/ClampAngle.h"
#include "presentation/GarageOrbitCamera.h"
#include "presentation/PointerOrbitCamera.h"

#include <glm/geometric.hpp>

namespace hr::test {
namespace {

TEST(ClampAngle, FoldsOneTurnThenClamps) {
    struct Case {
        float angle, min, max, expected;
    };
    for (const Case& c : {
             Case{45.0f, 10.0f, 80.0f, 45.0f}, Case{5.0f, 10.0f, 80.0f, 10.0f},
             Case{95.0f, 10.0f, 80.0f, 80.0f}, Case{-370.0f, -1000.0f, 1000.0f, -10.0f},
             Case{370.0f, -1000.0f, 1000.0f, 10.0f},
             Case{-360.0f, -1000.0f, 1000.0f, -360.0f}, // exactly one turn is not folded
             Case{-800.0f, -1000.0f, 1000.0f, -440.0f}, // only one turn is folded
             Case{350.0f, 10.0f, 80.0f, 80.0f},         // no wrap to -10 below 360
             Case{50.0f, 80.0f, 10.0f, 80.0f},          // limits the wrong way round: min wins
         }) {
        SCOPED_TRACE(c.angle);
        EXPECT_EQ(clampAngle(c.angle, c.min, c.max), c.expected); // both orbit cameras' limiter
    }
}

TEST(GarageOrbitCameraDefaults, AreTheDocumentedOnes) {
    const GarageOrbitCamera c;
    EXPECT_FALSE(c.target);
    EXPECT_EQ(c.distance, 1.5f);
    EXPECT_EQ(c.cameraSpeed, 5);
    EXPECT_EQ(c.xSpeed, 175.0f);
    EXPECT_EQ(c.ySpeed, 75.0f);
    EXPECT_EQ(c.pinchSpeed, 0.0f);
    EXPECT_EQ(c.lastDist, 0.0f);
    EXPECT_EQ(c.curDist, 0.0f);
    EXPECT_EQ(c.yMinLimit, 10);
    EXPECT_EQ(c.yMaxLimit, 80);
    EXPECT_EQ(c.minDistance, 0.5f);
    EXPECT_EQ(c.maxDistance, 1.5f);
    EXPECT_EQ(c.x, 0.0f);
    EXPECT_EQ(c.y, 0.0f);
    EXPECT_FALSE(c.canDrag);
    EXPECT_FALSE(c.isGarage);
    EXPECT_EQ(c.newXValue, -15.0f);
    EXPECT_EQ(c.yOffset, 0.0f);
}

Touch touchAt(glm::vec2 position, glm::vec2 delta, TouchPhase phase = TouchPhase::Moved) {
    Touch t;
    t.phase = phase;
    t.position = position;
    t.deltaPosition = delta;
    return t;
}

// A garage: the truck on show at (2, 0, 3), the camera looking at it from 30 degrees up.
class GarageOrbitCameraTest : public SceneTest {
  protected:
    void SetUp() override {
        load("Garage", [&](Scene& s) {
            truck_ = &s.createObject("Truck");
            truck_->setPosition({2.0f, 0.0f, 3.0f});
            cam_ = &s.createObject("Main Camera");
            cam_->setPosition({0.0f, 5.0f, 0.0f});
            cam_->setEulerAngles({30.0f, 0.0f, 0.0f});
            cam_->addComponent<Camera>();
            orbit_ = &cam_->addComponent<GarageOrbitCamera>();
            orbit_->target = truck_->ref();
            orbit_->isGarage = true;
            orbit_->canDrag = true;
        });
    }
    // Past the start sequence (x is then newXValue).
    void settle() { host().runFor(0.4f); }
    void frameWith(std::vector<Touch> touches, float mouseX = 0.0f, float mouseY = 0.0f,
                   float wheel = 0.0f) {
        auto& in = host().nextInput();
        in.touches = std::move(touches);
        in.axes["Mouse X"] = mouseX;
        in.axes["Mouse Y"] = mouseY;
        in.axes["Mouse ScrollWheel"] = wheel;
        host().step();
    }
    float cameraDistance() const { return glm::distance(cam_->position(), truck_->position()); }

    SceneObject* truck_ = nullptr;
    SceneObject* cam_ = nullptr;
    GarageOrbitCamera* orbit_ = nullptr;
};

TEST_F(GarageOrbitCameraTest, StartsAtTheFarEndLookingAtTheTarget) {
    host().step();
    EXPECT_EQ(orbit_->x, 0.0f); // the camera's own yaw until the start sequence ends
    EXPECT_NEAR(orbit_->y, 30.0f, 1e-3f);
    EXPECT_NEAR(cameraDistance(), 1.5f, 1e-4f);
    settle();
    EXPECT_EQ(orbit_->x, -15.0f);
    EXPECT_EQ(orbit_->target.get(), truck_); // the garage keeps its target
    // Placed on the orbit at once with the default speed, facing the target.
    const glm::vec3 toTarget = glm::normalize(truck_->position() - cam_->position());
    EXPECT_NEAR(glm::dot(cam_->forward(), toTarget), 1.0f, 1e-4f);
    EXPECT_NEAR(cam_->eulerAngles().y, 345.0f, 1e-2f);
}

TEST_F(GarageOrbitCameraTest, DoesNothingWithoutDragOrTarget) {
    for (bool dragOff : {true, false}) {
        SCOPED_TRACE(dragOff ? "canDrag off" : "no target");
        engine_ = std::make_unique<StandardEngine>();
        host_ = std::make_unique<HeadlessHost>(*engine_, 0.1f);
        SetUp();
        if (dragOff)
            orbit_->canDrag = false;
        else
            orbit_->target.reset();
        frameWith({touchAt({10, 10}, {50, 50})}, 0.0f, 0.0f, -0.5f);
        settle();
        EXPECT_EQ(cam_->position(), glm::vec3(0.0f, 5.0f, 0.0f));
        EXPECT_EQ(orbit_->distance, 1.5f);
        EXPECT_NEAR(orbit_->y, 30.0f, 1e-3f);
    }
}

TEST_F(GarageOrbitCameraTest, NoCameraComponentNoMovement) {
    engine_ = std::make_unique<StandardEngine>();
    host_ = std::make_unique<HeadlessHost>(*engine_, 0.1f);
    load("Bare", [&](Scene& s) {
        SceneObject& truck = s.createObject("Truck");
        cam_ = &s.createObject("Cam");
        cam_->setPosition({0.0f, 5.0f, 0.0f});
        orbit_ = &cam_->addComponent<GarageOrbitCamera>();
        orbit_->target = truck.ref();
        orbit_->canDrag = true;
        orbit_->isGarage = true;
    });
    frameWith({}, 0.0f, 0.0f, -0.5f);
    settle();
    EXPECT_EQ(cam_->position(), glm::vec3(0.0f, 5.0f, 0.0f));
    EXPECT_EQ(orbit_->distance, 1.5f);
}

TEST_F(GarageOrbitCameraTest, WheelZoomsInProportionWithinTheRange) {
    struct Case {
        float start, wheel, expected;
    };
    for (const Case& c : {Case{1.0f, 0.1f, 1.1f}, Case{1.5f, 0.1f, 1.5f}, Case{1.0f, -0.1f, 0.9f},
                          Case{0.6f, -0.5f, 0.5f}}) {
        SCOPED_TRACE(c.start);
        orbit_->distance = c.start;
        frameWith({}, 0.0f, 0.0f, c.wheel);
        EXPECT_NEAR(orbit_->distance, c.expected, 1e-5f);
        EXPECT_NEAR(cameraDistance(), c.expected, 1e-4f);
    }
}

TEST_F(GarageOrbitCameraTest, OneFingerOrbitPitchIsLimitedYawIsNot) {
    settle();
    // 1.5 degrees of pitch a pixel: upwards on the screen (negative rows) lowers the camera,
    // as an upward "Mouse Y" does.
    frameWith({touchAt({100, 100}, {0, 100})});
    EXPECT_EQ(orbit_->y, 80.0f);
    EXPECT_NEAR(cam_->eulerAngles().x, 80.0f, 1e-2f);
    frameWith({touchAt({100, 100}, {0, -100})});
    EXPECT_EQ(orbit_->y, 10.0f);
    EXPECT_NEAR(cam_->eulerAngles().x, 10.0f, 1e-2f);
    // 3.5 degrees of yaw a pixel, never wrapped.
    frameWith({touchAt({100, 100}, {100, 0})});
    frameWith({touchAt({100, 100}, {100, 0})});
    EXPECT_NEAR(orbit_->x, -15.0f + 700.0f, 1e-3f);
    // A finger that rests does not orbit.
    frameWith({touchAt({100, 100}, {100, 100}, TouchPhase::Stationary)});
    EXPECT_NEAR(orbit_->x, 685.0f, 1e-3f);
    EXPECT_EQ(orbit_->y, 10.0f);
}

TEST_F(GarageOrbitCameraTest, DraggingRightTurnsTheTruckOnShowWithTheFinger) {
    // The side of the truck facing the camera follows the finger to the right of the screen:
    // the camera swings round to its own left (its right is its +x, as in the world's frame).
    settle();
    frameWith({}); // placed for the yaw the start sequence set
    const glm::vec3 before = cam_->position();
    const glm::vec3 right = cam_->rotation() * glm::vec3(1, 0, 0);
    frameWith({touchAt({100, 100}, {4, 0})});
    const glm::vec3 moved = cam_->position() - before;
    EXPECT_LT(glm::dot(moved, right), -0.1f);
    const glm::vec3 toTarget = glm::normalize(truck_->position() - cam_->position());
    EXPECT_NEAR(glm::dot(cam_->forward(), toTarget), 1.0f, 1e-4f);
}

TEST_F(GarageOrbitCameraTest, TwoFingersOrbitByTheAxesAndPinch) {
    settle();
    orbit_->distance = 1.0f;
    // Two resting fingers: no pinch, but the axes orbit (3.5 and 1.5 degrees per unit).
    const float y0 = orbit_->y;
    frameWith({touchAt({0, 0}, {0, 0}, TouchPhase::Stationary),
               touchAt({300, 400}, {0, 0}, TouchPhase::Stationary)},
              2.0f, -4.0f);
    EXPECT_NEAR(orbit_->x, -15.0f + 7.0f, 1e-4f);
    EXPECT_NEAR(orbit_->y, y0 + 6.0f, 1e-4f);
    EXPECT_EQ(orbit_->curDist, 0.0f);
    EXPECT_EQ(orbit_->distance, 1.0f);

    // pinchSpeed 0: a pinch only measures the spread (its first step starts from it).
    frameWith({touchAt({0, 0}, {-5, 0}), touchAt({300, 400}, {5, 0}, TouchPhase::Stationary)});
    EXPECT_EQ(orbit_->curDist, 500.0f);
    EXPECT_EQ(orbit_->lastDist, 500.0f);
    EXPECT_EQ(orbit_->distance, 1.0f);

    // As on phones, spreading brings the camera in by |delta0 - delta1| x pinchSpeed / 10;
    // closing moves it away.
    orbit_->pinchSpeed = 0.1f;
    frameWith({touchAt({0, 0}, {-6, 0}), touchAt({0, 600}, {0, 8})});
    EXPECT_NEAR(orbit_->distance, 0.9f, 1e-5f);
    frameWith({touchAt({0, 0}, {6, 0}), touchAt({0, 500}, {0, -8})});
    EXPECT_NEAR(orbit_->distance, 1.0f, 1e-5f);
    EXPECT_EQ(orbit_->lastDist, 500.0f);
}

// A fast pinch, straight after a drag or an earlier pinch, never puts the camera nearer than
// the minimum (inside the truck or facing the wall behind it), not even for one frame.
TEST_F(GarageOrbitCameraTest, AFastPinchAfterADragStaysInsideTheLimits) {
    settle();
    orbit_->pinchSpeed = 0.1f;
    orbit_->distance = 0.6f;
    orbit_->lastDist = 1000.0f;                // the end of an earlier, wider pinch
    frameWith({touchAt({400, 300}, {30, 0})}); // a drag
    // The second finger lands far from the first while the first jumps: the spread is new, so
    // this frame takes no step whichever way the old spread lay.
    frameWith({touchAt({0, 0}, {-400, -300}), touchAt({100, 0}, {0, 0}, TouchPhase::Began)});
    EXPECT_NEAR(orbit_->distance, 0.6f, 1e-5f);
    EXPECT_EQ(orbit_->lastDist, 100.0f);
    // A fast spread: the step (2.0) would go far past the minimum; the camera stops there.
    frameWith({touchAt({-100, 0}, {-100, 0}), touchAt({200, 0}, {100, 0})});
    EXPECT_EQ(orbit_->distance, 0.5f);
    EXPECT_NEAR(cameraDistance(), 0.5f, 1e-4f);
    // And a fast close stops at the maximum.
    frameWith({touchAt({0, 0}, {100, 0}), touchAt({10, 0}, {-190, 0})});
    EXPECT_EQ(orbit_->distance, orbit_->maxDistance);
    EXPECT_NEAR(cameraDistance(), orbit_->maxDistance, 1e-4f);
}

TEST_F(GarageOrbitCameraTest, ThreeTouchesPinchFromTheFirstTwoOnly) {
    settle();
    orbit_->pinchSpeed = 0.1f;
    orbit_->distance = 1.0f;
    const float x0 = orbit_->x;
    const float y0 = orbit_->y;
    frameWith({touchAt({0, 0}, {0, -10}), touchAt({0, 30}, {0, 0}, TouchPhase::Stationary),
               touchAt({0, 900}, {50, 50})},
              3.0f, 3.0f);
    EXPECT_EQ(orbit_->x, x0);
    EXPECT_EQ(orbit_->y, y0);
    EXPECT_EQ(orbit_->curDist, 30.0f);
    EXPECT_EQ(orbit_->distance, 1.0f); // a new pinch: its first frame only measures
    frameWith({touchAt({0, 0}, {0, -10}), touchAt({0, 40}, {0, 0}, TouchPhase::Stationary),
               touchAt({0, 900}, {50, 50})});
    EXPECT_NEAR(orbit_->distance, 0.9f, 1e-5f); // spread from 30 to 40: in by 10 x 0.1 / 10
}

TEST_F(GarageOrbitCameraTest, FreezesTheRotationOfItsOwnRigidBodyAtStart) {
    engine_ = std::make_unique<StandardEngine>();
    host_ = std::make_unique<HeadlessHost>(*engine_, 0.1f);
    RigidBody* body = nullptr;
    load("Garage", [&](Scene& s) {
        SceneObject& cam = s.createObject("Main Camera");
        body = &cam.addComponent<RigidBody>();
        cam.addComponent<GarageOrbitCamera>();
    });
    EXPECT_FALSE(body->freezeRotation());
    host().step();
    EXPECT_TRUE(body->freezeRotation());
}

TEST_F(GarageOrbitCameraTest, SlowCameraSpeedsAreClampedAndZeroHoldsTheCamera) {
    settle();
    orbit_->cameraSpeed = 0;
    const glm::vec3 before = cam_->position();
    frameWith({}, 0.0f, 0.0f, -0.2f);
    EXPECT_EQ(cam_->position(), before);
    orbit_->cameraSpeed = -3;
    frameWith({});
    EXPECT_EQ(cam_->position(), before);
}

// A level scene: no target of its own; the truck tagged "Player" is found after 0.3 s of play.
class LevelCameraTest : public SceneTest {
  protected:
    void build(bool withPlayer, float timeScale) {
        load("Game", [&, withPlayer](Scene& s) {
            SceneObject& parked = s.createObject("Parked"); // inactive trucks do not count
            parked.setTag("Player");
            parked.setActive(false);
            if (withPlayer) {
                SceneObject& truck = s.createObject("Truck");
                truck.setTag("Player");
                truck.setPosition({10.0f, 0.0f, 10.0f});
            }
            cam_ = &s.createObject("Main Camera");
            cam_->setPosition({0.0f, 5.0f, 0.0f});
            cam_->addComponent<Camera>();
            orbit_ = &cam_->addComponent<GarageOrbitCamera>();
            orbit_->canDrag = true;
        });
        engine().time().setTimeScale(timeScale);
    }
    SceneObject* cam_ = nullptr;
    GarageOrbitCamera* orbit_ = nullptr;
};

TEST_F(LevelCameraTest, FindsThePlayerOnlyOncePlayHasRunForThreeTenths) {
    build(true, 0.0f);
    host().runFor(5.0f); // briefing: time stands still
    EXPECT_FALSE(orbit_->target);
    EXPECT_EQ(cam_->position(), glm::vec3(0.0f, 5.0f, 0.0f));
    engine().time().setTimeScale(1.0f);
    host().step(2);
    EXPECT_FALSE(orbit_->target);
    host().step(2);
    ASSERT_TRUE(orbit_->target);
    EXPECT_EQ(orbit_->target->name(), "Truck");
    EXPECT_EQ(orbit_->x, -15.0f);
    host().step();
    EXPECT_NEAR(glm::distance(cam_->position(), glm::vec3(10.0f, 0.0f, 10.0f)), 1.5f, 1e-4f);
}

TEST_F(LevelCameraTest, WithoutAPlayerTheCameraNeverMoves) {
    build(false, 1.0f);
    host().runFor(3.0f);
    EXPECT_FALSE(orbit_->target);
    EXPECT_EQ(cam_->position(), glm::vec3(0.0f, 5.0f, 0.0f));
    EXPECT_EQ(orbit_->x, -15.0f);
}

} // namespace
} // namespace hr::test
