// How trucks feel to drive: coasting and engine braking, the ground under the wheels, the load
// of the trailer, the spread of the trucks, paced steering, reversing a trailer, walls and
// recovery. Flat ground, one physics step per frame.
#include "VehicleFixture.h"
#include "platform/vehicle/Drivetrain.h"

namespace hr::test {
namespace {

// These tests put built trucks through short manoeuvres and judge the handling by measured times,
// distances and angles. Each one sets up a Drive, feeds it inputs through run or secondsUntil, and
// reads the controller or the truck's pose afterwards. Many of the checks are ratios between two
// rigs or two grounds, so they hold when the vehicle data is retuned as long as the order and the
// rough size of the difference stay. Speed has to be reached before the ground is changed wherever
// only the later phase is being measured.
DriverInput full() {
    return {1.0f, 0.0f, 0.0f, false};
}

// Seconds until `done`, at most `most`.
template <class Done> float secondsUntil(Drive& d, DriverInput in, Done done, float most = 120.0f) {
    // The condition is tested before each step, so one that already holds returns 0 and leaves the
    // rig untouched. Reaching the cap is not reported as a failure: the caller just gets about
    // `most` seconds back and its own comparison has to notice.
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
    // Getting up to 52 leaves a margin above 50, so the timed part starts with the truck already
    // coasting on the new ground and not at the moment the throttle is released.
    secondsUntil(d, full(), [&] { return d.c.speedKmh() >= 52.0f; });
    d.groundOf(ground);
    // This wait is not part of the result; it only brings the speed down to the common starting
    // point.
    secondsUntil(d, {}, [&] { return d.c.speedKmh() <= 50.0f; });
    return secondsUntil(d, {}, [&] { return d.c.speedKmh() <= 30.0f; });
}

float brakingMetres(Drive& d, float fromKmh = 50.0f) {
    // The truck may be slightly above fromKmh when the brakes go on, since the speed is checked
    // once per step.
    secondsUntil(d, full(), [&] { return d.c.speedKmh() >= fromKmh; });
    const glm::vec3 from = d.rig.truck->position();
    // Stopping is taken as under 0.5 km/h and the loop ends there, because a brake held on a
    // standing truck makes it reverse, which the trailer test below relies on.
    secondsUntil(d, {0.0f, 1.0f, 0.0f, false}, [&] { return d.c.speedKmh() < 0.5f; });
    // This is the straight line between two positions, not the path driven, so it equals the
    // braking distance only with the steering left straight.
    return glm::distance(from, d.rig.truck->position());
}

TEST(Handling, ALetGoThrottleSlowsTheTruckOverSeveralSecondsAndGrassSlowsItSooner) {
    // With the wheels drawn too: drawing them must not make the truck forget its ground.
    const float asphalt = coastSeconds(1, std::nullopt, SurfaceKind::Asphalt, true);
    EXPECT_GT(asphalt, 3.0f);
    EXPECT_LT(asphalt, 12.0f);
    const float grass = coastSeconds(1, std::nullopt, SurfaceKind::Grass, true);
    // If the asphalt run takes 10 s, grass has to take less than 7 s and the loaded rig more than
    // 13 s.
    EXPECT_LT(grass, 0.7f * asphalt);
    const float loaded = coastSeconds(1, TrailerKind::Tanker, SurfaceKind::Asphalt);
    EXPECT_GT(loaded, 1.3f * asphalt) << "a heavier rig carries its speed further";
}

TEST(Handling, GrassIsSlowerAndGripsLessThanAsphalt) {
    auto rig = [](SurfaceKind ground) {
        // The rig is held by pointer so that it can leave the lambda without the Drive, its world
        // and its controller reference being moved.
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
    // After the timed start the truck gets another minute of full throttle, so what is compared is
    // close to the speed grass allows and not a stage of the acceleration.
    onGrass->run(60.0f, full);
    EXPECT_LT(onGrass->c.speedKmh(), 0.75f * onGrass->c.data().topSpeedKmh);

    // Full lock at 35 km/h: on asphalt the truck turns, on grass it slides wide.
    auto turned = [](SurfaceKind ground) {
        Drive d(1, std::nullopt);
        secondsUntil(d, full(), [&] { return d.c.speedKmh() >= 35.0f; });
        // Both trucks reach 35 km/h on asphalt first, so they enter the turn alike and only the
        // grip during it differs.
        d.groundOf(ground);
        const float from = headingDegrees(*d.rig.truck);
        // holdSpeed keeps working the pedals during the turn, so speed lost to cornering does not
        // decide the result. The angle is read without its side and folded to at most 180 degrees,
        // so a much longer run could read as a smaller turn.
        d.run(2.0f, [&] { return holdSpeed(d.c, 35.0f, 1.0f); });
        return angleBetween(headingDegrees(*d.rig.truck), from);
    };
    const float asphalt = turned(SurfaceKind::Asphalt), grass = turned(SurfaceKind::Grass);
    // A turn of 50 degrees on asphalt means less than 46 on grass.
    EXPECT_LT(grass, 0.92f * asphalt);
    // And the brakes lock the wheels sooner.
    auto braking = [](SurfaceKind ground) {
        Drive d(1, std::nullopt);
        // Here the ground is set before the run-up, so the truck also accelerates on it; only the
        // distance after the brakes go on is returned.
        d.groundOf(ground);
        return brakingMetres(d, 30.0f);
    };
    EXPECT_GT(braking(SurfaceKind::Grass), 1.25f * braking(SurfaceKind::Asphalt));
}

TEST(Handling, AFullTankerPullsAwayAndStopsPlainlySlowerThanAnEmptyOne) {
    for (int number : {1, 10}) {
        Drive empty(number), full(number);
        full.fill();
        const float fullMass = full.rig.trailer->getComponent<RigidBody>()->mass();
        EXPECT_FLOAT_EQ(fullMass, full.rig.trailerComponent->massKg());
        EXPECT_GT(fullMass, 2.0f * empty.rig.trailer->getComponent<RigidBody>()->mass());
        const auto to30 = [](Drive& d) {
            return secondsUntil(d, {1.0f, 0.0f, 0.0f, false}, [&] { return d.c.speedKmh() >= 30; });
        };
        const float emptyTo30 = to30(empty), fullTo30 = to30(full);
        EXPECT_GT(fullTo30, 1.4f * emptyTo30) << "truck " << number;
        Drive e(number), f(number);
        f.fill();
        EXPECT_GT(brakingMetres(f, 30.0f), 1.4f * brakingMetres(e, 30.0f)) << "truck " << number;
        // Emptied again, it is as light as it was.
        f.rig.trailerComponent->setFilled(false);
        EXPECT_FLOAT_EQ(f.rig.trailer->getComponent<RigidBody>()->mass(),
                        f.rig.trailerComponent->data().massKg);
    }
    Drive alone(1, std::nullopt), loaded(1);
    loaded.fill();
    const float aloneTo50 = secondsUntil(alone, full(), [&] { return alone.c.speedKmh() >= 50; });
    const float loadedTo50 =
        secondsUntil(loaded, full(), [&] { return loaded.c.speedKmh() >= 50; });
    EXPECT_GT(loadedTo50, 2.0f * aloneTo50);
}

// A throttle lift slows every truck, alone or pulling an empty or a full tanker, on asphalt and
// on a yard's gravel, less than its service brake does and never to a stop from 25 km/h within
// 2 s; and the drag fades towards walking pace.
TEST(Handling, EngineBrakingStaysWellBelowTheServiceBrakeForEveryRig) {
    struct Case {
        int truck;
        int load; // 0 alone, 1 empty tanker, 2 full tanker
        SurfaceKind ground;
    };
    std::vector<Case> cases;
    for (int truck : {1, 2, 3, 5, 10})
        for (int load : {0, 1, 2})
            for (SurfaceKind ground : {SurfaceKind::Asphalt, SurfaceKind::Gravel})
                cases.push_back({truck, load, ground});
    for (const Case& k : cases) {
        // From 25 km/h: km/h lost in 2 s of coasting, and seconds to a stop on the brake.
        auto from25 = [&](bool brake) {
            Drive d(k.truck, k.load ? std::optional(TrailerKind::Tanker) : std::nullopt);
            if (k.load == 2) d.fill();
            secondsUntil(d, full(), [&] { return d.c.speedKmh() >= 27.0f; });
            d.groundOf(k.ground);
            secondsUntil(d, {}, [&] { return d.c.speedKmh() <= 25.0f; });
            if (brake)
                return secondsUntil(d, {0.0f, 1.0f, 0.0f, false},
                                    [&] { return d.c.forwardSpeedKmh() < 0.5f; });
            d.run(2.0f, [] { return DriverInput{}; });
            return 25.0f - d.c.forwardSpeedKmh();
        };
        const float coasting = from25(false);              // km/h lost in 2 s
        const float braking = 25.0f / from25(true) * 2.0f; // km/h lost in 2 s, on the brake
        const std::string what = "truck " + std::to_string(k.truck) + " load " +
                                 std::to_string(k.load) +
                                 (k.ground == SurfaceKind::Gravel ? " on gravel" : " on asphalt");
        EXPECT_LT(coasting, 12.0f) << what << ": no stop from 25 km/h in 2 s, nor near it";
        EXPECT_LT(coasting, 0.5f * braking) << what;
        EXPECT_GT(coasting, 0.5f) << what << ": a lift is still felt";
    }
    // Per gear, the drag never passes its share of the service brake, and fades to nothing
    // at walking pace.
    for (int number = 1; number <= 10; ++number) {
        const TruckData& t = *catalogue().truck(number);
        for (float kmh = 1.0f; kmh < t.topSpeedKmh; kmh += 1.0f) {
            Drivetrain d(t);
            for (int i = 0; i < 100; ++i) // settles into the gear for this speed
                d.update(kmh / 3.6f, {}, 0.02f);
            const float drag = d.update(kmh / 3.6f, {}, 0.02f).engineBrake;
            EXPECT_LE(drag, t.engine.engineBrakeMostShare * t.brakeForceN + 1.0f)
                << "truck " << number << " at " << kmh << " km/h, gear " << d.gear();
            if (kmh <= t.engine.engineBrakeNoneKmh) {
                EXPECT_EQ(drag, 0.0f) << "truck " << number << " at " << kmh << " km/h";
            }
        }
    }
}

TEST(Handling, DearerTrucksPullHarder) {
    // A start this large lets the first truck pass whatever its time; the real comparisons are
    // truck 5 against 1 and truck 10 against 5.
    float before = 1e9f;
    for (int number : {1, 5, 10}) {
        Drive d(number, TrailerKind::Tanker);
        const float to50 = secondsUntil(d, full(), [&] { return d.c.speedKmh() >= 50; });
        // Each truck must be more than a tenth quicker than the one before: after 20 s the next
        // needs under 18 s. Two trucks that both ran into the 120 s cap would fail, as 120 is not
        // below 108.
        EXPECT_LT(to50, 0.9f * before) << "truck " << number;
        before = to50;
    }
}

// Holds a speed with a full-lock key from the first step; seconds until the wheels stand at
// the lock left at that speed.
float secondsToLock(Drive& d, float kmh) {
    secondsUntil(d, full(), [&] { return d.c.speedKmh() >= kmh; });
    float t = 0.0f;
    while (d.c.steerDegrees() < 0.98f * d.c.steerLockDegrees() && t < 10.0f) {
        d.run(0.02f, [&] { return holdSpeed(d.c, kmh, 1.0f); });
        t += 0.02f;
    }
    return t;
}

// A keyboard's keys are on or off: the wheel is quick at walking pace, for the yards, and
// slower and narrower at speed, where a held key must not throw the rig about.
TEST(Handling, KeyboardSteeringIsQuickInTheYardAndGentleAtSpeed) {
    for (int number : {1, 10}) {
        Drive slow(number, std::nullopt), fast(number, std::nullopt);
        const float at10 = secondsToLock(slow, 10.0f);
        EXPECT_NEAR(slow.c.steerLockDegrees(), slow.c.data().steering.maxDegrees, 0.1f)
            << "full lock at walking pace";
        EXPECT_GE(at10, 0.6f) << "truck " << number;
        EXPECT_LE(at10, 1.0f) << "truck " << number;
        const float at50 = secondsToLock(fast, 50.0f);
        EXPECT_GE(at50, 1.0f) << "truck " << number;
        EXPECT_LE(at50, 1.6f) << "truck " << number;
        EXPECT_GE(fast.c.steerLockDegrees(), 4.0f) << "truck " << number;
        EXPECT_LE(fast.c.steerLockDegrees(), 9.0f) << "truck " << number;

        // A U-turn at full lock and walking pace, for a yard.
        Drive u(number, std::nullopt);
        secondsUntil(u, full(), [&] { return u.c.speedKmh() >= 10.0f; });
        const float from = headingDegrees(*u.rig.truck);
        float uturn = 0.0f;
        while (angleBetween(headingDegrees(*u.rig.truck), from) < 179.0f && uturn < 20.0f) {
            u.run(0.02f, [&] { return holdSpeed(u.c, 10.0f, 1.0f); });
            uturn += 0.02f;
        }
        EXPECT_LE(uturn, 7.0f) << "truck " << number;
        EXPECT_GE(uturn, 4.0f) << "truck " << number;
    }
    // A tap of the key is not full lock, letting go brings the wheels back, and half a stick
    // is half the lock: a gamepad steers finely.
    Drive d(1, std::nullopt);
    const float lock = d.c.data().steering.maxDegrees;
    d.run(0.3f, [] { return DriverInput{0.0f, 0.0f, 1.0f, false}; });
    EXPECT_LT(d.c.steerDegrees(), 0.5f * lock);
    d.run(1.0f, [] { return DriverInput{0.0f, 0.0f, 1.0f, false}; });
    EXPECT_NEAR(d.c.steerDegrees(), lock, 0.5f);
    d.run(1.0f, [] { return DriverInput{}; });
    EXPECT_NEAR(d.c.steerDegrees(), 0.0f, 0.5f);
    Drive h(1, std::nullopt);
    h.run(2.0f, [] { return DriverInput{0.0f, 0.0f, 0.5f, false}; });
    EXPECT_NEAR(h.c.steerDegrees(), 0.5f * lock, 0.5f);
}

// A full-lock key held at 50 km/h with a full tanker turns the rig; it neither jack-knifes
// nor rolls over, and the hitch holds.
TEST(Handling, AFullLockKeyAtFiftyWithAFullTankerNeitherJackKnifesNorRolls) {
    for (int number : {1, 2, 5, 10}) {
        Drive d(number);
        d.fill();
        secondsUntil(d, full(), [&] { return d.c.speedKmh() >= 50.0f; });
        const float from = headingDegrees(*d.rig.truck);
        float swing = 0.0f;
        d.run(4.0f, [&] {
            swing = std::max(swing, d.trailerAngle());
            return DriverInput{0.0f, 0.0f, 1.0f, false};
        });
        EXPECT_GT(angleBetween(headingDegrees(*d.rig.truck), from), 30.0f)
            << "truck " << number << ": it does turn";
        EXPECT_LT(swing, 30.0f) << "truck " << number << ": the trailer follows the truck";
        EXPECT_LT(d.maxTilt, 10.0f) << "truck " << number;
        EXPECT_LT(d.maxTrailerTilt, 10.0f) << "truck " << number;
        EXPECT_LT(d.maxGap, 0.05f) << "truck " << number;
        EXPECT_TRUE(d.allFinite);
        EXPECT_FALSE(d.c.needsRecovery()) << "truck " << number;
    }
}

TEST(Handling, ReversingATrailerSwingsItOverSecondsAndStopsShortOfTheCab) {
    Drive d(2, TrailerKind::Tanker);
    float at2 = 0.0f, most = 0.0f;
    float t = 0.0f;
    // Backing up with a little steer, as a driver starting a turn into a bay.
    d.run(20.0f, [&] {
        // The policy is called once before each step, so t follows the simulated time.
        t += 0.02f;
        // Adding 0.02 repeatedly does not land exactly on 3, so the sample is taken on the call
        // that falls within half a step of it.
        if (std::abs(t - 3.0f) < 0.01f) at2 = d.trailerAngle(); // 2 s after reverse engaged
        most = std::max(most, d.trailerAngle());
        // There is no reverse input: braking from a standstill is what backs the rig up.
        return DriverInput{0.0f, 1.0f, 0.25f, false};
    });
    EXPECT_LT(at2, 20.0f) << "the hitch angle grows slowly";
    EXPECT_GT(most, 30.0f) << "yet it does grow";
    // Three degrees of overshoot past the yaw limit are allowed, as the rig's weight pushes
    // against the stop.
    EXPECT_LT(most, d.rig.trailerComponent->data().yawLimitDegrees + 3.0f);
    // The widest gap at the hitch over the whole run counts, not the one at the end, so a brief
    // separation fails too.
    EXPECT_LT(d.maxGap, 0.05f);
    EXPECT_TRUE(d.allFinite);
}

TEST(Handling, RecoverLeavesATruckOnItsWheelsAloneAndRightsAStuckOne) {
    Drive d(1, TrailerKind::Tanker);
    d.run(3.0f, full);
    const glm::vec3 where = d.rig.truck->position();
    EXPECT_FALSE(d.c.needsRecovery());
    // A truck that needs no help refuses: the call returns false and must leave speed and position
    // alone.
    EXPECT_FALSE(d.c.recover());
    EXPECT_GT(d.c.speedKmh(), 5.0f) << "nothing happened to it";
    d.run(0.5f, full);
    // More than 1 m in half a second means over 2 m/s on average, about 7 km/h, so the truck is
    // really still driving.
    EXPECT_GT(glm::distance(where, d.rig.truck->position()), 1.0f) << "it drives on";

    // Pressed against a wall with the throttle down, it is stuck after a few seconds.
    Drive w(1, std::nullopt);
    SceneObject& wall = w.road.scene().createObject("Wall");
    // The box is half a metre deep on either side of its centre, so the face towards the truck is
    // at z = 7.5.
    wall.setPosition({0.0f, 2.0f, 8.0f});
    wall.addComponent<Collider>(Shape::box({10.0f, 2.0f, 0.5f}));
    w.run(2.0f, full);
    // Two seconds of throttle, part of it spent reaching the wall, must not yet count as stuck;
    // six in all must.
    EXPECT_FALSE(w.c.needsRecovery());
    w.run(4.0f, full);
    EXPECT_TRUE(w.c.needsRecovery());
    EXPECT_TRUE(w.c.recover());
    // The need is cleared by the recovery itself, with no step run in between.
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
