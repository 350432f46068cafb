// Engine, clutch and gearbox without physics: speeds in, force and gear out.
#include "VehicleFixture.h"

#include "platform/vehicle/Drivetrain.h"

namespace hr::test {
namespace {

// Feeds the drivetrain made-up road speeds in m/s, pedal input and a time step of 0.02 s, then
// checks the gear, the revs and the forces it asks for. The drivetrain keeps its gear between
// updates, so the tests sweep the speed in small steps or repeat one speed until the gear has
// settled. The input braces hold throttle, brake, steer and handbrake, in that order. Limits come
// from the catalogue's truck data, whose km/h are divided by 3.6.
TEST(Drivetrain, ShiftsUpOneGearAtATimeAsTheTruckGathersSpeedAndDownAgain) {
    const TruckData& t = *catalogue().truck(1);
    Drivetrain d(t);
    std::vector<int> gears{d.gear()};
    // 0.05 m/s per 0.02 s step is a steady 2.5 m/s², gentle enough for each gear to have its turn.
    for (float v = 0.0f; v < t.topSpeedKmh / 3.6f; v += 0.05f) {
        d.update(v, {1.0f, 0.0f, 0.0f, false}, 0.02f);
        if (d.gear() != gears.back()) gears.push_back(d.gear());
        EXPECT_LE(d.rpm(), t.engine.redlineRpm);
    }
    std::vector<int> expected;
    for (int g = 1; g <= static_cast<int>(t.engine.gears.size()); ++g)
        expected.push_back(g);
    // Comparing the whole list catches a skipped gear as well as a shift back and forth, which
    // would add entries.
    EXPECT_EQ(gears, expected);
    for (float v = t.topSpeedKmh / 3.6f; v > 0.0f; v -= 0.05f)
        d.update(v, {}, 0.02f);
    EXPECT_EQ(d.gear(), 1);
}

TEST(Drivetrain, GearsSpreadOverTheWholeSpeedRangeAndShiftAtSensibleRevs) {
    for (int number : {1, 5, 10}) {
        const TruckData& t = *catalogue().truck(number);
        Drivetrain d(t);
        float lastShiftKmh = 0.0f;
        int gear = d.gear();
        const float top = t.topSpeedKmh / 3.6f;
        for (float v = 0.0f; v < top; v += 0.02f) {
            d.update(v, {1.0f, 0.0f, 0.0f, false}, 0.02f);
            // The check on the revs below is meant for the first step in a new gear, so steps
            // without a shift are passed over.
            if (d.gear() == gear) continue;
            gear = d.gear();
            lastShiftKmh = v * 3.6f;
            // After an upshift the engine still pulls well, above the downshift point.
            EXPECT_GT(d.rpm(), t.engine.downshiftRpm) << "truck " << number << " gear " << gear;
        }
        EXPECT_EQ(gear, static_cast<int>(t.engine.gears.size()));
        // Overwritten at each shift, so it ends as the speed of the last one. With a top speed of
        // 90 km/h, that shift would have to come above 49.5 km/h.
        EXPECT_GT(lastShiftKmh, 0.55f * t.topSpeedKmh)
            << "truck " << number << ": the top gear is for the top of the range";
        EXPECT_LE(d.rpm(), t.engine.upshiftRpm + 1.0f) << "at top speed the engine is not racing";
    }
}

TEST(Drivetrain, AShutThrottleBrakesThroughTheGearsHarderInALowGear) {
    const TruckData& t = *catalogue().truck(1);
    auto coastingAt = [&](float kmh) {
        Drivetrain d(t);
        // 200 steps of 0.02 s are 4 s at constant speed. A new drivetrain for each speed keeps one
        // measurement's gear out of the next.
        for (int i = 0; i < 200; ++i) // settles into the gear for this speed
            d.update(kmh / 3.6f, {}, 0.02f);
        return std::pair{d.gear(), d.update(kmh / 3.6f, {}, 0.02f).engineBrake};
    };
    const auto [lowGear, low] = coastingAt(15.0f);
    const auto [highGear, high] = coastingAt(70.0f);
    EXPECT_LT(lowGear, highGear);
    // 3 % of the truck's weight: for 10000 kg that is 0.03 * 10000 * 9.81, about 2943 N.
    EXPECT_GT(high, 0.03f * t.massKg * 9.81f) << "noticeable even in top gear";
    EXPECT_GT(low, 1.5f * high);
    Drivetrain d(t);
    EXPECT_EQ(d.update(50.0f / 3.6f, {0.5f, 0.0f, 0.0f, false}, 0.02f).engineBrake, 0.0f)
        << "not while the throttle is open";
    EXPECT_EQ(d.update(0.2f, {}, 0.02f).engineBrake, 0.0f) << "not below idle: the clutch is out";
}

TEST(Drivetrain, FullThrottlePullsAwayAndTheGovernorHoldsTopSpeed) {
    const TruckData& t = *catalogue().truck(3);
    Drivetrain d(t);
    const DriveDemand start = d.update(0.0f, {1.0f, 0.0f, 0.0f, false}, 0.02f);
    EXPECT_GT(start.wheelForce, t.massKg * 2.0f); // above 2 m/s^2 for the truck alone
    EXPECT_EQ(start.brake, 0.0f);
    Drivetrain fast(t);
    for (int i = 0; i < 500; ++i)
        fast.update(t.topSpeedKmh / 3.6f, {1.0f, 0.0f, 0.0f, false}, 0.02f);
    EXPECT_EQ(fast.update(t.topSpeedKmh / 3.6f, {1.0f, 0.0f, 0.0f, false}, 0.02f).wheelForce, 0.0f);
    // The same drivetrain 1 m/s (3.6 km/h) slower pulls again, so the zero above comes from the
    // speed limit and not from a drivetrain that gives no force at all.
    EXPECT_GT(fast.update(t.topSpeedKmh / 3.6f - 1.0f, {1.0f, 0.0f, 0.0f, false}, 0.02f).wheelForce,
              0.0f);
}

TEST(Drivetrain, BrakeHeldAtAStandstillSelectsReverseAndThrottleSelectsDriveAgain) {
    Drivetrain d(*catalogue().truck(1));
    // Moving: the brake pedal brakes and never selects reverse.
    for (int i = 0; i < 50; ++i) {
        const DriveDemand m = d.update(5.0f, {0.0f, 1.0f, 0.0f, false}, 0.02f);
        EXPECT_EQ(m.brake, 1.0f);
        EXPECT_EQ(m.wheelForce, 0.0f);
    }
    EXPECT_GT(d.gear(), 0);
    DriveDemand r;
    // Held for 20 steps, 0.4 s in all, so the change to reverse need not happen on the first
    // update at a standstill.
    for (int i = 0; i < 20; ++i)
        r = d.update(0.0f, {0.0f, 1.0f, 0.0f, false}, 0.02f);
    EXPECT_EQ(d.gear(), -1);
    EXPECT_LT(r.wheelForce, 0.0f);
    // In reverse the brake pedal acts as the throttle: the force turns negative and no braking is
    // asked for, which would work against it.
    EXPECT_EQ(r.brake, 0.0f);
    // Rolling backwards, the throttle brakes; stopped, it selects drive.
    const DriveDemand back = d.update(-3.0f, {1.0f, 0.0f, 0.0f, false}, 0.02f);
    EXPECT_EQ(back.brake, 1.0f);
    EXPECT_EQ(d.gear(), -1);
    const DriveDemand ahead = d.update(0.0f, {1.0f, 0.0f, 0.0f, false}, 0.02f);
    EXPECT_EQ(d.gear(), 1);
    EXPECT_GT(ahead.wheelForce, 0.0f);
}

TEST(Drivetrain, TorqueFollowsTheCurveAndThePowerLimit) {
    const TruckData& t = *catalogue().truck(1);
    Drivetrain d(t);
    // Power is torque times angular speed, and rpm * pi / 30 turns revs into rad/s. At 1500 rpm,
    // 300 kW allows about 1910 Nm; the smaller of that and the engine's maximum torque counts.
    EXPECT_FLOAT_EQ(d.torqueAt(t.engine.peakTorqueRpm),
                    std::min(t.engine.maxTorqueNm,
                             t.engine.powerKw * 1000.0f /
                                 (t.engine.peakTorqueRpm * std::numbers::pi_v<float> / 30.0f)));
    const float top = t.engine.redlineRpm;
    // Turns torque back into watts at the redline, with 0.1 % of slack for float rounding.
    EXPECT_LE(d.torqueAt(top) * top * std::numbers::pi_v<float> / 30.0f,
              t.engine.powerKw * 1000.0f * 1.001f);
    EXPECT_LT(d.torqueAt(t.engine.idleRpm), d.torqueAt(t.engine.peakTorqueRpm));
}

TEST(DriverInput, OutOfRangeAndNonNumbersAreTamed) {
    // 2 is cut to 1 and -7 to -1. NAN fails every ordered comparison, so a clamp made of
    // comparisons alone can let it through; here it has to become 0, a released pedal.
    const DriverInput in = sanitized({2.0f, NAN, -7.0f, true});
    EXPECT_EQ(in.throttle, 1.0f);
    EXPECT_EQ(in.brake, 0.0f);
    EXPECT_EQ(in.steer, -1.0f);
    EXPECT_TRUE(in.handbrake);
}

} // namespace
} // namespace hr::test
