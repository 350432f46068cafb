// The pointer orbit camera and the view blocked between camera and target.
#include "PresentationTestSupport.h"

#include "platform/core/SceneObject.h"
#include "platform/physics/BulletWorld.h"
#include "platform/physics/Collider.h"
#include "platform/physics/RigidBody.h"
#include "platform/services/StandardEngine.h"
#include "presentation/PointerOrbitCamera.h"

#include <glm/geometric.hpp>

namespace hr::test {
namespace {

// Stands in for the physics world: the line test reports what the test scripts.
class ScriptedLineTest final : public PhysicsWorld {
  public:
    std::optional<float> hitAt; // distance from the line's start
    glm::vec3 lastFrom{0.0f}, lastTo{0.0f};
    int tests = 0;
    void step(float) override {}
    void deliverContacts() override {}
    std::optional<LineHit> lineTest(glm::vec3 from, glm::vec3 to, const LineFilter& = {}) override {
        lastFrom = from;
        lastTo = to;
        ++tests;
        if (!hitAt) return std::nullopt;
        LineHit hit;
        hit.distance = *hitAt;
        hit.point = from + glm::normalize(to - from) * *hitAt;
        return hit;
    }
};

// Moves its object in the per-frame step, before any late step.
struct Mover final : Component {
    glm::vec3 velocityPerFrame{0.0f};
    void onUpdate() override { object().setPosition(object().position() + velocityPerFrame); }
};

EngineConfig withScriptedPhysics(ScriptedLineTest** world) {
    EngineConfig config;
    config.physicsFactory = [world](Scene&) {
        auto w = std::make_unique<ScriptedLineTest>();
        *world = w.get();
        return w;
    };
    return config;
}

class MouseOrbitTest : public SceneTest {
  protected:
    MouseOrbitTest() : SceneTest(withScriptedPhysics(&world_)) {}
    void SetUp() override {
        load("Yard", [&](Scene& s) {
            target_ = &s.createObject("Truck");
            target_->setPosition({1.0f, 0.0f, 1.0f});
            cam_ = &s.createObject("Cam");
            cam_->setPosition({1.0f, 0.0f, -4.0f}); // 5 behind, level
            orbit_ = &cam_->addComponent<PointerOrbitCamera>();
            orbit_->target = target_->ref();
        });
    }
    void frameWith(float mouseX, float mouseY, float wheel) {
        auto& in = host().nextInput();
        in.axes["Mouse X"] = mouseX;
        in.axes["Mouse Y"] = mouseY;
        in.axes["Mouse ScrollWheel"] = wheel;
        host().step();
    }
    float cameraDistance() const { return glm::distance(cam_->position(), target_->position()); }

    ScriptedLineTest* world_ = nullptr;
    SceneObject* target_ = nullptr;
    SceneObject* cam_ = nullptr;
    PointerOrbitCamera* orbit_ = nullptr;
};

TEST_F(MouseOrbitTest, DefaultsAreTheDocumentedOnes) {
    const PointerOrbitCamera m;
    EXPECT_EQ(m.distance, 5.0f);
    EXPECT_EQ(m.xSpeed, 120.0f);
    EXPECT_EQ(m.ySpeed, 120.0f);
    EXPECT_EQ(m.yMinLimit, -20.0f);
    EXPECT_EQ(m.yMaxLimit, 80.0f);
    EXPECT_EQ(m.distanceMin, 0.5f);
    EXPECT_EQ(m.distanceMax, 15.0f);
}

TEST_F(MouseOrbitTest, AxesOrbitWithDistanceScaledYawAndLimitedPitch) {
    frameWith(1.0f, 0.0f, 0.0f);
    EXPECT_NEAR(orbit_->x, 12.0f, 1e-4f); // 1 x 120 x distance 5 x 0.02
    orbit_->distance = 10.0f;
    frameWith(1.0f, 0.0f, 0.0f);
    EXPECT_NEAR(orbit_->x, 36.0f, 1e-4f);
    frameWith(0.0f, -100.0f, 0.0f);
    EXPECT_EQ(orbit_->y, 80.0f);
    frameWith(0.0f, 100.0f, 0.0f);
    EXPECT_EQ(orbit_->y, -20.0f);
    EXPECT_NEAR(cameraDistance(), 10.0f, 1e-4f);
    // The wheel: 5 units a unit of axis, inside 0.5..15.
    frameWith(0.0f, 0.0f, 0.4f);
    EXPECT_NEAR(orbit_->distance, 8.0f, 1e-4f);
    frameWith(0.0f, 0.0f, -10.0f);
    EXPECT_EQ(orbit_->distance, 15.0f);
    frameWith(0.0f, 0.0f, 10.0f);
    EXPECT_EQ(orbit_->distance, 0.5f);
}

TEST_F(MouseOrbitTest, BlockedViewPullsInByTheObstacleDistanceAndStays) {
    host().step();
    EXPECT_NEAR(cameraDistance(), 5.0f, 1e-4f);
    world_->hitAt = 2.0f;
    host().step();
    // The line runs from the target to where the camera was.
    EXPECT_EQ(world_->lastFrom, target_->position());
    EXPECT_NEAR(glm::distance(world_->lastTo, glm::vec3(1.0f, 0.0f, -4.0f)), 0.0f, 1e-4f);
    EXPECT_NEAR(orbit_->distance, 3.0f, 1e-4f);
    EXPECT_NEAR(cameraDistance(), 3.0f, 1e-4f);
    world_->hitAt.reset();
    host().step(5);
    EXPECT_NEAR(orbit_->distance, 3.0f, 1e-4f);
    frameWith(0.0f, 0.0f, -0.2f);
    EXPECT_NEAR(orbit_->distance, 4.0f, 1e-4f);
}

TEST_F(MouseOrbitTest, PullInGoesBelowTheMinimumButNeverPastTheTarget) {
    host().step();
    world_->hitAt = 4.8f;
    host().step();
    EXPECT_NEAR(orbit_->distance, 0.2f, 1e-4f); // below distanceMin: not clamped
    // Zoomed right in while the obstacle is still reported farther out than the new distance.
    world_->hitAt = 3.0f;
    frameWith(0.0f, 0.0f, 1.0f);
    EXPECT_EQ(orbit_->distance, 0.0f);
    EXPECT_NEAR(cameraDistance(), 0.0f, 1e-4f);
}

TEST_F(MouseOrbitTest, FollowsATargetMovedInThisFramesUpdates) {
    target_->addComponent<Mover>().velocityPerFrame = {0.0f, 0.0f, 1.0f};
    host().step(3);
    EXPECT_NEAR(cameraDistance(), 5.0f, 1e-4f);
    EXPECT_NEAR(cam_->position().z, target_->position().z - 5.0f, 1e-4f);
}

TEST_F(MouseOrbitTest, WithoutATargetNothingMoves) {
    orbit_->target.reset();
    frameWith(5.0f, 5.0f, 1.0f);
    EXPECT_EQ(cam_->position(), glm::vec3(1.0f, 0.0f, -4.0f));
    EXPECT_EQ(world_->tests, 0);
}

// On the real physics world: a wall between the target and the camera.
TEST(MouseOrbitOnPhysics, WallPullsTheCameraInFrontOfItAndBodyRotationIsFrozen) {
    EngineConfig config;
    useBulletPhysics(config);
    StandardEngine engine(config);
    HeadlessHost host(engine, 0.02f);
    SceneObject* cam = nullptr;
    PointerOrbitCamera* orbit = nullptr;
    RigidBody* body = nullptr;
    engine.scenes().registerScene("Yard", [&](Scene& s) {
        SceneObject& target = s.createObject("Truck");
        cam = &s.createObject("Cam");
        cam->setPosition({0.0f, 0.0f, -5.0f});
        body = &cam->addComponent<RigidBody>(1.0f);
        body->setKinematic(true);
        orbit = &cam->addComponent<PointerOrbitCamera>();
        orbit->target = target.ref();
        SceneObject& wall = s.createObject("Wall");
        wall.setPosition({0.0f, 0.0f, -2.0f});
        wall.addComponent<Collider>(Shape::box({3.0f, 3.0f, 0.1f}));
        SceneObject& zone = s.createObject("Zone"); // triggers never block the view
        zone.setPosition({0.0f, 0.0f, -1.0f});
        zone.addComponent<Collider>(Shape::box({3.0f, 3.0f, 0.1f})).setTrigger(true);
    });
    ASSERT_TRUE(engine.scenes().loadNow("Yard"));
    host.step();
    EXPECT_TRUE(body->freezeRotation());
    // The wall's near face is 1.9 from the target: 5 - 1.9, then 3.1 - 1.9; then the view is
    // clear and the camera stays.
    EXPECT_NEAR(orbit->distance, 3.1f, 1e-3f);
    host.step();
    EXPECT_NEAR(orbit->distance, 1.2f, 1e-3f);
    host.step(10);
    EXPECT_NEAR(orbit->distance, 1.2f, 1e-3f);
    EXPECT_NEAR(cam->position().z, -1.2f, 1e-3f);
}

} // namespace
} // namespace hr::test
