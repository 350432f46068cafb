// Rotors and flags move with the time of play alone: the same moment gives the same pose
// however the frames fell, a rotor turns about its own axis only, and a paused game stands still.
#include "platform/core/Engine.h"
#include "platform/core/HeadlessHost.h"
#include "platform/services/StandardEngine.h"

#include "platform/core/Scene.h"
#include "presentation/WindMotion.h"

#include <algorithm>
#include <cmath>
#include <glm/geometric.hpp>
#include <glm/trigonometric.hpp>
#include <gtest/gtest.h>

namespace hr::test {
namespace {

TEST(WindMotionAngle, SpinAdvancesWithTimeAndIsTheSameForTheSameTime) {
    WindMotion m;
    m.degreesPerSecond = 90.0f;
    EXPECT_DOUBLE_EQ(m.angleAt(0.0), 0.0);
    EXPECT_NEAR(m.angleAt(1.0), 90.0, 1e-9);
    EXPECT_NEAR(m.angleAt(3.5), 315.0, 1e-9);
    EXPECT_NEAR(m.angleAt(4.0), 0.0, 1e-9); // kept within a turn
    EXPECT_EQ(m.angleAt(12.25), m.angleAt(12.25));
    // after a day of play the angle is still exact to a small fraction of a degree
    EXPECT_NEAR(m.angleAt(86400.0 + 0.5), 45.0, 1e-6);
}

TEST(WindMotionAngle, SwingStaysWithinItsReachAndComesBack) {
    WindMotion m;
    m.swingDegrees = 12.0f;
    m.swingsPerSecond = 0.5f;
    double lo = 1e9, hi = -1e9;
    for (int i = 0; i <= 400; ++i) {
        const double a = m.angleAt(i * 0.01);
        lo = std::min(lo, a);
        hi = std::max(hi, a);
    }
    EXPECT_NEAR(lo, -12.0, 0.05);
    EXPECT_NEAR(hi, 12.0, 0.05);
    EXPECT_NEAR(m.angleAt(2.0), m.angleAt(0.0), 1e-9); // one swing every 2 s
}

// The axis is a plain field: turning about another one shows at the next call, and an axis
// of any length turns as its unit vector does.
TEST(WindMotionAngle, TheTurnFollowsTheAxisAsItIsNow) {
    WindMotion m;
    m.degreesPerSecond = 90.0f;
    const glm::quat aboutZ = glm::angleAxis(glm::radians(90.0f), glm::vec3(0, 0, 1));
    const glm::quat aboutY = glm::angleAxis(glm::radians(90.0f), glm::vec3(0, 1, 0));
    EXPECT_NEAR(std::abs(glm::dot(m.rotationAt(1.0), aboutZ)), 1.0f, 1e-6f);
    m.axis = {0.0f, 3.0f, 0.0f};
    EXPECT_NEAR(std::abs(glm::dot(m.rotationAt(1.0), aboutY)), 1.0f, 1e-6f);
    m.axis = {0.0f, 0.0f, 1.0f};
    EXPECT_NEAR(std::abs(glm::dot(m.rotationAt(1.0), aboutZ)), 1.0f, 1e-6f);
}

// A headless engine with a turbine turned to face east and its rotor turning.
struct RotorRig {
    StandardEngine engine;
    HeadlessHost host{engine, 0.1f};
    SceneObject* hub = nullptr;

    RotorRig(float frameTime, int frames) {
        engine.scenes().registerScene("Game", [this](Scene& s) {
            SceneObject& tower = s.createObject("Turbine");
            tower.setEulerAngles({0.0f, 90.0f, 0.0f});
            hub = &tower.createChild("Rotor");
            WindMotion& m = hub->addComponent<WindMotion>();
            m.degreesPerSecond = 36.0f;
            m.phaseDegrees = 10.0f;
        });
        engine.scenes().loadNow("Game");
        host.setFrameTime(frameTime);
        host.step(frames);
    }
};

TEST(WindMotionScene, TheSameTimeGivesTheSamePoseHoweverTheFramesFell) {
    RotorRig coarse(0.1f, 10), fine(0.025f, 40);
    const double t = coarse.engine.time().time();
    ASSERT_NEAR(fine.engine.time().time(), t, 1e-6);
    const glm::quat a = coarse.hub->localRotation();
    EXPECT_NEAR(std::abs(glm::dot(a, fine.hub->localRotation())), 1.0f, 1e-6f);
    EXPECT_NEAR(std::abs(glm::dot(a, coarse.hub->getComponent<WindMotion>()->rotationAt(t))), 1.0f,
                1e-6f);
}

TEST(WindMotionScene, ARotorTurnsAboutItsAxleOnly) {
    RotorRig rig(0.1f, 5);
    SceneObject* hub = rig.hub;
    const glm::vec3 axle0 = hub->forward();
    const glm::vec3 up0 = hub->up();
    rig.host.step(10);                                         // 1 s more: 36 degrees
    EXPECT_NEAR(glm::dot(hub->forward(), axle0), 1.0f, 1e-5f); // still facing east
    EXPECT_NEAR(axle0.x, 1.0f, 1e-5f);
    EXPECT_NEAR(glm::degrees(std::acos(std::clamp(glm::dot(hub->up(), up0), -1.0f, 1.0f))), 36.0f,
                0.01f);
}

TEST(WindMotionScene, StandsStillWhileTheGameIsPaused) {
    RotorRig rig(0.1f, 5);
    SceneObject* hub = rig.hub;
    const glm::quat before = hub->localRotation();
    rig.engine.time().setTimeScale(0.0f);
    rig.host.step(10);
    EXPECT_NEAR(std::abs(glm::dot(hub->localRotation(), before)), 1.0f, 1e-7f);
}

} // namespace
} // namespace hr::test
