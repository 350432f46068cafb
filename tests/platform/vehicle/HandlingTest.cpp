// How trucks feel to drive: coasting and engine braking, the ground under the wheels, the load
// of the trailer, the spread of the trucks, paced steering, reversing a trailer, walls and
// recovery. Flat ground, one physics step per frame.
#include "VehicleFixture.h"

namespace hr::test {
namespace {

DriverInput full() {
    return {1.0f, 0.0f, 0.0f, false};
}

// Seconds until `done`, at most `most`.
template <class Done> float secondsUntil(Drive& d, DriverInput in, Done done, float most = 120.0f) {
    float t = 0.0f;
    while (!done() && t < most) {
        d.run(0.02f, [&] { return in; });
        t += 0.02f;
    }
    return t;
}

// Coasting from 50 to 30 km/h on one kind of ground, having got up to speed on asphalt.
float coastSeconds(int truck, std::optional<TrailerKind> trailer, SurfaceKind ground,
                   bool visuals = false) {
    TruckOptions o;
    o.visuals = visuals;
    Drive d(truck, trailer, o);
    secondsUntil(d, full(), [&] { return d.c.speedKmh() >= 52.0f; });
    d.groundOf(ground);
    secondsUntil(d, {}, [&] { return d.c.speedKmh() <= 50.0f; });
    return secondsUntil(d, {}, [&] { return d.c.speedKmh() <= 30.0f; });
}

float brakingMetres(Drive& d, float fromKmh = 50.0f) {
    secondsUntil(d, full(), [&] { return d.c.speedKmh() >= fromKmh; });
    const glm::vec3 from = d.rig.truck->position();
    secondsUntil(d, {0.0f, 1.0f, 0.0f, false}, [&] { return d.c.speedKmh() < 0.5f; });
    return glm::distance(from, d.rig.truck->position());
}

TEST(Handling, ALetGoThrottleSlowsTheTruckOverSeveralSecondsAndGrassSlowsItSooner) {
    // With the wheels drawn too: drawing them must not make the truck forget its ground.
    const float asphalt = coastSeconds(1, std::nullopt, SurfaceKind::Asphalt, true);
    EXPECT_GT(asphalt, 3.0f);
    EXPECT_LT(asphalt, 12.0f);
    const float grass = coastSeconds(1, std::nullopt, SurfaceKind::Grass, true);
    EXPECT_LT(grass, 0.7f * asphalt);
    const float loaded = coastSeconds(1, TrailerKind::Tanker, SurfaceKind::Asphalt);
    EXPECT_GT(loaded, 1.3f * asphalt) << "a heavier rig carries its speed further";
}

TEST(Handling, GrassIsSlowerAndGripsLessThanAsphalt) {
    auto rig = [](SurfaceKind ground) {
        auto d = std::make_unique<Drive>(1, TrailerKind::Tanker);
        d->groundOf(ground);
        return d;
    };
    auto onAsphalt = rig(SurfaceKind::Asphalt);
    auto onGrass = rig(SurfaceKind::Grass);
    const float t30 =
        secondsUntil(*onAsphalt, full(), [&] { return onAsphalt->c.speedKmh() >= 30; });
    const float g30 = secondsUntil(*onGrass, full(), [&] { return onGrass->c.speedKmh() >= 30; });
    EXPECT_GT(g30, 1.5f * t30);
    onGrass->run(60.0f, full);
    EXPECT_LT(onGrass->c.speedKmh(), 0.75f * onGrass->c.data().topSpeedKmh);

    // Full lock at 35 km/h: on asphalt the truck turns, on grass it slides wide.
    auto turned = [](SurfaceKind ground) {
        Drive d(1, std::nullopt);
        secondsUntil(d, full(), [&] { return d.c.speedKmh() >= 35.0f; });
        d.groundOf(ground);
        const float from = headingDegrees(*d.rig.truck);
        d.run(2.0f, [&] { return holdSpeed(d.c, 35.0f, 1.0f); });
        return angleBetween(headingDegrees(*d.rig.truck), from);
    };
    const float asphalt = turned(SurfaceKind::Asphalt), grass = turned(SurfaceKind::Grass);
    EXPECT_LT(grass, 0.92f * asphalt);
    // And the brakes lock the wheels sooner.
    auto braking = [](SurfaceKind ground) {
        Drive d(1, std::nullopt);
        d.groundOf(ground);
        return brakingMetres(d, 30.0f);
    };
    EXPECT_GT(braking(SurfaceKind::Grass), 1.25f * braking(SurfaceKind::Asphalt));
}

TEST(Handling, ALoadedTankerPullsAwayAndStopsWorseThanTheTractorAlone) {
    Drive alone(1, std::nullopt), loaded(1, TrailerKind::Tanker);
    const float aloneTo50 = secondsUntil(alone, full(), [&] { return alone.c.speedKmh() >= 50; });
    const float loadedTo50 =
        secondsUntil(loaded, full(), [&] { return loaded.c.speedKmh() >= 50; });
    EXPECT_GT(loadedTo50, 1.6f * aloneTo50);
    Drive a(1, std::nullopt), l(1, TrailerKind::Tanker);
    EXPECT_GT(brakingMetres(l), 1.15f * brakingMetres(a));
}

TEST(Handling, DearerTrucksPullHarder) {
    float before = 1e9f;
    for (int number : {1, 5, 10}) {
        Drive d(number, TrailerKind::Tanker);
        const float to50 = secondsUntil(d, full(), [&] { return d.c.speedKmh() >= 50; });
        EXPECT_LT(to50, 0.9f * before) << "truck " << number;
        before = to50;
    }
}

TEST(Handling, SteeringTakesAboutASecondToFullLockAndLocksLessAtSpeed) {
    Drive d(1, std::nullopt);
    const float lock = d.c.data().steering.maxDegrees;
    d.run(0.3f, [] { return DriverInput{0.0f, 0.0f, 1.0f, false}; });
    EXPECT_LT(d.c.steerDegrees(), 0.5f * lock) << "a tap of the key is not full lock";
    d.run(0.9f, [] { return DriverInput{0.0f, 0.0f, 1.0f, false}; });
    EXPECT_NEAR(d.c.steerDegrees(), lock, 0.5f);
    d.run(1.0f, [] { return DriverInput{}; });
    EXPECT_NEAR(d.c.steerDegrees(), 0.0f, 0.5f) << "it comes back to straight";
    secondsUntil(d, full(), [&] { return d.c.speedKmh() >= 60; });
    d.run(1.5f, [] { return DriverInput{0.3f, 0.0f, 1.0f, false}; });
    EXPECT_LT(d.c.steerDegrees(), 0.3f * lock);
    EXPECT_GT(d.c.steerDegrees(), 1.0f);
    // Half a stick is half the lock: a gamepad steers finely.
    Drive h(1, std::nullopt);
    h.run(2.0f, [] { return DriverInput{0.0f, 0.0f, 0.5f, false}; });
    EXPECT_NEAR(h.c.steerDegrees(), 0.5f * lock, 0.5f);
}

TEST(Handling, ReversingATrailerSwingsItOverSecondsAndStopsShortOfTheCab) {
    Drive d(2, TrailerKind::Tanker);
    float at2 = 0.0f, most = 0.0f;
    float t = 0.0f;
    // Backing up with a little steer, as a driver starting a turn into a bay.
    d.run(20.0f, [&] {
        t += 0.02f;
        if (std::abs(t - 3.0f) < 0.01f) at2 = d.trailerAngle(); // 2 s after reverse engaged
        most = std::max(most, d.trailerAngle());
        return DriverInput{0.0f, 1.0f, 0.25f, false};
    });
    EXPECT_LT(at2, 20.0f) << "the hitch angle grows slowly";
    EXPECT_GT(most, 30.0f) << "yet it does grow";
    EXPECT_LT(most, d.rig.trailerComponent->data().yawLimitDegrees + 3.0f);
    EXPECT_LT(d.maxGap, 0.05f);
    EXPECT_TRUE(d.allFinite);
}

TEST(Handling, RecoverLeavesATruckOnItsWheelsAloneAndRightsAStuckOne) {
    Drive d(1, TrailerKind::Tanker);
    d.run(3.0f, full);
    const glm::vec3 where = d.rig.truck->position();
    EXPECT_FALSE(d.c.needsRecovery());
    EXPECT_FALSE(d.c.recover());
    EXPECT_GT(d.c.speedKmh(), 5.0f) << "nothing happened to it";
    d.run(0.5f, full);
    EXPECT_GT(glm::distance(where, d.rig.truck->position()), 1.0f) << "it drives on";

    // Pressed against a wall with the throttle down, it is stuck after a few seconds.
    Drive w(1, std::nullopt);
    SceneObject& wall = w.road.scene().createObject("Wall");
    wall.setPosition({0.0f, 2.0f, 8.0f});
    wall.addComponent<Collider>(Shape::box({10.0f, 2.0f, 0.5f}));
    w.run(2.0f, full);
    EXPECT_FALSE(w.c.needsRecovery());
    w.run(4.0f, full);
    EXPECT_TRUE(w.c.needsRecovery());
    EXPECT_TRUE(w.c.recover());
    EXPECT_FALSE(w.c.needsRecovery());
}

TEST(Handling, AWallStopsTheTruckWithASmallReboundAndCountsTheImpact) {
    Drive d(1, std::nullopt);
    SceneObject& wall = d.road.scene().createObject("Wall");
    wall.setPosition({0.0f, 2.0f, 40.0f});
    wall.addComponent<Collider>(Shape::box({10.0f, 2.0f, 0.5f}));
    float hitKmh = 0.0f;
    secondsUntil(d, full(), [&] {
        if (d.c.impactCount() > 0) return true;
        hitKmh = d.c.forwardSpeedKmh();
        return false;
    });
    ASSERT_GT(hitKmh, 25.0f);
    EXPECT_EQ(d.c.impactCount(), 1);
    EXPECT_NEAR(d.c.lastImpactSpeed() * 3.6f, hitKmh, 4.0f);
    // the debug log says what was hit and how hard
    const std::string said =
        "hit Wall at " + std::to_string(std::lround(d.c.lastImpactSpeed() * 3.6f)) + " km/h";
    EXPECT_EQ(d.road.scene().engine().log().count(said), 1u) << said;
    float backwards = 0.0f;
    d.run(2.0f, [&] {
        backwards = std::min(backwards, d.c.forwardSpeedKmh());
        return DriverInput{};
    });
    EXPECT_EQ(d.c.impactCount(), 1) << "one knock, not one for each step against the wall";
    EXPECT_LT(backwards, -1.0f) << "it bounces back a little";
    EXPECT_GT(backwards, -0.3f * hitKmh) << "but only a little";
    EXPECT_LT(d.rig.truck->position().z + d.c.data().size.z * 0.5f, 40.0f) << "not through it";
    EXPECT_LT(tiltDegrees(*d.rig.truck), 10.0f);
}

} // namespace
} // namespace hr::test
