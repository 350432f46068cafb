// Trucks and trailers on flat ground: top speed, brakes, turns, lane changes, long mixed drives,
// the kinematic switch, recovery and repeatability. No rendering; one physics step per frame.
#include "VehicleFixture.h"

#include "platform/vehicle/VehicleController.h"

#include <cstring>

namespace hr::test {
namespace {

// Drives whole trucks, with and without a trailer, through physics and checks where they end up
// and how well they stay upright and joined. A Drive builds the rig; its run() takes a duration
// and asks a callback for the driver's input as it steps, so a callback can also steer by the
// current state or sample it. Runs on the same Drive continue from where the last one stopped, and
// its recorded extremes such as maxTilt and maxGap are read at the end. Most tests first bring the
// truck to a known state, then perform the manoeuvre and compare the outcome with tolerances.
TEST(Truck, FullThrottleOnTheFlatReachesASteadyTopSpeedWithoutTipping) {
    for (auto trailer : {std::optional<TrailerKind>{}, std::optional(TrailerKind::Tanker)}) {
        Drive d(1, trailer);
        const float top = d.c.data().topSpeedKmh;
        d.run(50.0f, [] { return DriverInput{1.0f, 0.0f, 0.0f, false}; });
        // The starting values lie outside the real range, so the first sample replaces both.
        // Sampling begins only after the 50 s run-up, which keeps the acceleration out of the
        // steadiness check.
        float low = 1e9f, high = 0.0f;
        d.run(10.0f, [&] {
            low = std::min(low, d.c.speedKmh());
            high = std::max(high, d.c.speedKmh());
            return DriverInput{1.0f, 0.0f, 0.0f, false};
        });
        EXPECT_NEAR(d.c.speedKmh(), top, 2.0f);
        EXPECT_LT(high - low, 0.5f) << "steady";
        EXPECT_EQ(d.c.gear(), static_cast<int>(d.c.data().engine.gears.size()));
        EXPECT_TRUE(d.allFinite);
        EXPECT_LT(d.maxTilt, 2.0f);
        EXPECT_EQ(d.c.wheelsOnGround(), wheelCount(d.c));
        if (trailer) {
            EXPECT_EQ(d.rig.trailerComponent->wheelsOnGround(), 4);
            EXPECT_LT(d.maxGap, 0.01f);
        }
    }
}

TEST(Truck, SpeedIsTheChassisSpeedInKilometresPerHour) {
    Drive d(4, std::nullopt);
    // The steering makes the truck move across the world axes, so the comparison needs the length
    // of the whole velocity vector and not one component.
    d.run(3.0f, [] { return DriverInput{1.0f, 0.0f, 0.3f, false}; });
    const glm::vec3 v = d.rig.truck->getComponent<RigidBody>()->velocity();
    EXPECT_FLOAT_EQ(d.c.speedKmh(), glm::length(v) * 3.6f);
    EXPECT_GT(d.c.speedKmh(), 10.0f);
    while (d.c.speedKmh() > 1.0f)
        d.run(0.02f, [] { return DriverInput{0.0f, 1.0f, 0.0f, false}; });
    // The pedals are released for the last creep because a brake held at a standstill selects
    // reverse, and the truck would set off backwards.
    d.run(5.0f, [] { return DriverInput{}; }); // rolling resistance stops the last creep
    EXPECT_LT(d.c.speedKmh(), 0.05f) << "a truck at rest reads no speed";
}

TEST(Truck, BrakesFromFiftyToBelowTwoInAShortStraightLine) {
    Drive d(1);
    d.run(30.0f, [&] { return holdSpeed(d.c, 50.0f); });
    ASSERT_NEAR(d.c.speedKmh(), 50.0f, 1.0f);
    const glm::vec3 from = d.rig.truck->position();
    const float heading = headingDegrees(*d.rig.truck);
    float seconds = 0.0f;
    // Stopping the loop at 2 km/h ends the braking before the held pedal can select reverse. The
    // 20 s cap lets the test fail instead of hanging if the brakes do nothing.
    while (d.c.speedKmh() >= 2.0f && seconds < 20.0f) {
        d.run(0.02f, [] { return DriverInput{0.0f, 1.0f, 0.0f, false}; });
        seconds += 0.02f;
    }
    EXPECT_LT(d.c.speedKmh(), 2.0f);
    // 50 km/h is 13.9 m/s, so stopping within 30 m takes a mean deceleration of about 13.9² / (2 *
    // 30) = 3.2 m/s².
    EXPECT_LT(glm::distance(from, d.rig.truck->position()), 30.0f);
    EXPECT_LT(angleBetween(heading, headingDegrees(*d.rig.truck)), 2.0f);
    EXPECT_LT(d.trailerAngle(), 2.0f) << "the trailer's brakes follow the truck's";
    EXPECT_LT(d.maxGap, 0.05f);
    EXPECT_TRUE(d.allFinite);
}

TEST(Truck, BrakeHeldAtAStandstillReversesUpToReverseTopSpeed) {
    Drive d(2, std::nullopt);
    d.run(10.0f, [] { return DriverInput{0.0f, 1.0f, 0.0f, false}; });
    EXPECT_EQ(d.c.gear(), -1);
    EXPECT_NEAR(d.c.forwardSpeedKmh(), -d.c.data().reverseTopSpeedKmh, 1.5f);
    // The truck is still rolling backwards here, so the throttle first brakes it and only then
    // selects a forward gear; the 5 s have to cover both.
    d.run(5.0f, [] { return DriverInput{1.0f, 0.0f, 0.0f, false}; });
    EXPECT_GE(d.c.gear(), 1);
    EXPECT_GT(d.c.forwardSpeedKmh(), 5.0f);
}

TEST(Truck, KinematicTruckStaysExactlyPutWhateverTheInput) {
    Drive d(6);
    // The truck is frozen while moving and turning, so leftover velocity would show up as drift.
    d.run(3.0f, [] { return DriverInput{1.0f, 0.0f, 0.5f, false}; });
    auto& body = *d.rig.truck->getComponent<RigidBody>();
    body.setKinematic(true);
    const glm::vec3 at = d.rig.truck->position();
    const glm::quat facing = d.rig.truck->rotation();
    for (const DriverInput& in :
         {DriverInput{1.0f, 0.0f, 1.0f, false}, DriverInput{0.0f, 1.0f, -1.0f, true},
          DriverInput{1.0f, 1.0f, 0.0f, false}})
        d.run(2.0f, [&] { return in; });
    // Exact equality is intended: a kinematic body must not be moved by even a rounding error,
    // whichever pedals are pressed.
    EXPECT_EQ(d.rig.truck->position(), at);
    EXPECT_EQ(d.rig.truck->rotation(), facing);
    EXPECT_EQ(d.c.speedKmh(), 0.0f);
    EXPECT_LT(d.maxGap, 0.05f) << "the trailer stays on a frozen truck";
    body.setKinematic(false);
    d.run(3.0f, [] { return DriverInput{1.0f, 0.0f, 0.0f, false}; });
    EXPECT_GT(d.c.speedKmh(), 5.0f);
}

TEST(Truck, NinetyDegreeTurnAtThirtyKeepsTruckAndTrailerUprightAndJoined) {
    for (int truck : {2, 3}) { // a two-axle tractor and a three-axle one
        SCOPED_TRACE("truck " + std::to_string(truck));
        Drive d(truck);
        d.run(20.0f, [&] { return holdSpeed(d.c, 30.0f); });
        ASSERT_NEAR(d.c.speedKmh(), 30.0f, 1.0f);
        const float start = headingDegrees(*d.rig.truck);
        float seconds = 0.0f;
        // Each pass advances 0.02 s, so the turn is timed to one step. The cap of 20 s exceeds the
        // 10 s allowed below, so a truck that never turns ends the loop and fails there.
        while (angleBetween(headingDegrees(*d.rig.truck), start) < 90.0f && seconds < 20.0f) {
            d.run(0.02f, [&] { return holdSpeed(d.c, 30.0f, 1.0f); });
            seconds += 0.02f;
        }
        // 90 degrees in 10 s at 30 km/h (8.3 m/s) means an average turning radius below about 53
        // m.
        EXPECT_LT(seconds, 10.0f) << "the truck turned";
        // 8 s straight ahead is roughly 67 m, the distance the trailer gets to swing in behind the
        // truck before its angle is checked.
        d.run(8.0f, [&] { return holdSpeed(d.c, 30.0f); });
        EXPECT_LT(d.trailerAngle(), 3.0f) << "the trailer follows into the new direction";
        EXPECT_LT(d.maxTilt, 8.0f);
        EXPECT_LT(d.maxTrailerTilt, 10.0f);
        EXPECT_LT(d.maxGap, 0.05f);
        EXPECT_TRUE(d.allFinite);
        EXPECT_EQ(d.c.wheelsOnGround(), wheelCount(d.c));
    }
}

TEST(Truck, LaneChangeAtSixtyKeepsTruckAndTrailerUprightAndJoined) {
    for (int truck : {1, 5}) { // a two-axle tractor and a three-axle one
        SCOPED_TRACE("truck " + std::to_string(truck));
        Drive d(truck);
        d.run(35.0f, [&] { return holdSpeed(d.c, 60.0f); });
        ASSERT_NEAR(d.c.speedKmh(), 60.0f, 1.0f);
        const glm::vec3 from = d.rig.truck->position();
        const glm::vec3 ahead = d.rig.truck->forward();
        const float start = headingDegrees(*d.rig.truck);
        float widest = 0.0f; // between truck and trailer
        // The angle is sampled within each manoeuvre, since the widest swing happens during the
        // steering and is gone by the end.
        auto steer = [&](float seconds, float s) {
            d.run(seconds, [&] {
                widest = std::max(widest, d.trailerAngle());
                return holdSpeed(d.c, 60.0f, s);
            });
        };
        // One second each way, then six seconds straight, so that any sway of the trailer has time
        // to die out before the final angle check.
        steer(1.0f, 1.0f);
        steer(1.0f, -1.0f);
        steer(6.0f, 0.0f);
        const glm::vec3 moved = d.rig.truck->position() - from;
        // The horizontal cross product with the old heading keeps only the sideways part of the
        // move. With ahead = (0, 0, 1) and moved = (3, 0, 100) it gives |3 * 1 - 100 * 0| = 3 m.
        const float sideways = std::abs(moved.x * ahead.z - moved.z * ahead.x);
        EXPECT_GT(sideways, 2.0f) << "the truck changed lanes";
        // Near its old heading: the same right-then-left swings a nimble two-axle tractor
        // further round than a three-axle one, whose tandem scrubs.
        EXPECT_LT(angleBetween(headingDegrees(*d.rig.truck), start), 15.0f);
        EXPECT_LT(widest, 10.0f) << "the trailer swings out no further than it has to";
        EXPECT_LT(d.trailerAngle(), 0.5f) << "and lines up again without swaying";
        EXPECT_LT(d.maxTilt, 8.0f);
        EXPECT_LT(d.maxTrailerTilt, 10.0f);
        EXPECT_LT(d.maxGap, 0.05f);
        EXPECT_TRUE(d.allFinite);
    }
}

// Accelerating, cruising, weaving, turning, stopping, reversing and the handbrake, over and over.
DriverInput mixed(const VehicleController& c, float t) {
    // The programme repeats every 60 s: t = 75 gives phase 15, the 45 km/h cruise. The weave uses
    // t itself, and 60 s is not a whole number of its periods, so the steering differs from one
    // round to the next.
    const float phase = std::fmod(t, 60.0f);
    const float weave = std::sin(t * 0.9f);
    if (phase < 12.0f) return {1.0f, 0.0f, 0.2f * weave, false};
    if (phase < 20.0f) return holdSpeed(c, 45.0f, 0.6f * weave);
    if (phase < 28.0f) return holdSpeed(c, 30.0f, 1.0f);
    if (phase < 34.0f) return {1.0f, 0.0f, -0.5f, false};
    if (phase < 38.0f) return {0.0f, 1.0f, 0.0f, false};
    // The same full brake as in the phase before. The split at 38 s only adds steering once the
    // truck has had 4 s to stop and the pedal can mean reverse.
    if (phase < 45.0f) return {0.0f, 1.0f, 0.3f * weave, false}; // stopped: reverse
    if (phase < 47.0f) return {0.0f, 0.0f, 0.0f, true};
    if (phase < 55.0f) return {0.7f, 0.0f, weave, false};
    // Half brake to the end of the minute, with the handbrake added for the last two seconds.
    return {0.0f, 0.5f, 0.0f, phase > 58.0f};
}

TEST(Truck, TenMinutesOfMixedDrivingKeepTheHitchGapUnderFiveCentimetres) {
    Drive d(8, TrailerKind::Flatbed);
    float t = 0.0f;
    d.run(600.0f, [&] {
        // Time is counted in the callback by the 0.02 s frame. 600 s make about 30000 steps, or
        // ten rounds of the programme.
        t += 0.02f;
        return mixed(d.c, t);
    });
    EXPECT_LT(d.maxGap, 0.05f);
    EXPECT_LT(d.maxTilt, 20.0f);
    EXPECT_LT(d.maxTrailerTilt, 20.0f);
    EXPECT_TRUE(d.allFinite);
}

TEST(Truck, IdenticalInputsGiveBitIdenticalTrajectories) {
    // Each call builds its own Drive, so nothing carries over from the first run except state
    // shared outside it, which this test would reveal.
    auto run = [] {
        Drive d(7, TrailerKind::GasTanker);
        std::vector<float> trace;
        float t = 0.0f;
        d.run(25.0f, [&] {
            t += 0.02f;
            for (const SceneObject* o : {d.rig.truck, d.rig.trailer}) {
                const glm::vec3 p = o->position();
                const glm::quat q = o->rotation();
                // Seven floats per object, fourteen per step for truck and trailer: about 17500
                // over 25 s.
                trace.insert(trace.end(), {p.x, p.y, p.z, q.w, q.x, q.y, q.z});
            }
            // Starting 5 s into the programme makes the 25 s cover acceleration, cruising, a
            // full-lock turn and the start of the opposite one.
            return mixed(d.c, t + 5.0f);
        });
        return trace;
    };
    const auto a = run();
    const auto b = run();
    // The sizes must match before memcmp, which reads a.size() floats from both buffers.
    ASSERT_EQ(a.size(), b.size());
    // Comparing bytes is stricter than comparing floats: 0.0 and -0.0 would count as different.
    EXPECT_EQ(0, std::memcmp(a.data(), b.data(), a.size() * sizeof(float)));
}

TEST(Truck, RecoverRightsAFlippedTruckAndTrailerWhereTheyStand) {
    for (auto trailer : {std::optional<TrailerKind>{}, std::optional(TrailerKind::Tanker)}) {
        Drive d(2, trailer);
        SceneObject& truck = *d.rig.truck;
        truck.setPosition({20.0f, 4.0f, 30.0f});
        // The right-hand factor applies first: a 170 degree roll about z, then a 40 degree yaw, so
        // recovery is also tried on a heading off the world axes.
        truck.setRotation(glm::angleAxis(glm::radians(40.0f), glm::vec3(0, 1, 0)) *
                          glm::angleAxis(glm::radians(170.0f), glm::vec3(0, 0, 1)));
        d.run(4.0f, [] { return DriverInput{}; });
        // Guards the premise: a truck that had rolled back onto its wheels by itself would make
        // the recovery checks pass without meaning anything.
        ASSERT_GT(tiltDegrees(truck), 90.0f) << "it lies on its roof";
        const glm::vec3 where = truck.position();
        d.c.recover();
        d.run(3.0f, [] { return DriverInput{}; });
        EXPECT_LT(tiltDegrees(truck), 2.0f);
        EXPECT_EQ(d.c.wheelsOnGround(), wheelCount(d.c));
        // Only x and z are compared, because righting the truck has to change its height.
        EXPECT_LT(glm::distance(glm::vec2(where.x, where.z),
                                glm::vec2(truck.position().x, truck.position().z)),
                  1.0f);
        if (trailer) {
            EXPECT_LT(tiltDegrees(*d.rig.trailer), 2.0f);
            // The present gap is what counts here, not the worst of the drive, which would include
            // the tumble before recover().
            EXPECT_LT(d.c.hitchGap(), 0.05f);
            EXPECT_LT(d.trailerAngle(), 1.0f);
        }
        d.run(5.0f, [] { return DriverInput{1.0f, 0.0f, 0.0f, false}; });
        EXPECT_GT(d.c.speedKmh(), 10.0f) << "and it drives on";
    }
}

} // namespace
} // namespace hr::test
