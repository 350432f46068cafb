// The on-screen controls and the package-wide choice between them.
#include "VehicleFixture.h"

#include "platform/vehicle/OnScreenControls.h"

namespace hr::test {
namespace {

// Steering depends on the device angle less the neutral one. With neutral at 10, a reading of 12
// is only 2 degrees off and gives nothing, 25 and -5 lie 15 degrees to either side and steer
// opposite ways, and 80 is held at 1.
TEST(OnScreenControls, TiltSteersOutsideTheDeadZoneUpToFullLock) {
    DrivingControls c;
    c.tiltNeutralDegrees = 10.0f;
    EXPECT_FLOAT_EQ(c.steerFromTilt(12.0f), 0.0f) << "inside the dead zone";
    EXPECT_GT(c.steerFromTilt(25.0f), 0.0f);
    EXPECT_LT(c.steerFromTilt(-5.0f), 0.0f);
    EXPECT_FLOAT_EQ(c.steerFromTilt(80.0f), 1.0f);
}

// The second engine is never touched, so it must still report Buttons, the choice an engine starts
// with. A choice shared between engines would show up here as Tilt.
TEST(OnScreenControls, EachEngineHasItsOwnChoice) {
    Engine one;
    Engine two;
    DrivingControls::of(one).select(OnScreenControl::Tilt);
    EXPECT_EQ(DrivingControls::of(one).selected, OnScreenControl::Tilt);
    EXPECT_EQ(DrivingControls::of(two).selected, OnScreenControl::Buttons);
}

// Names are matched exactly, case included, so "tilt" is refused although "Tilt" is known. A
// refusal leaves the selected control as it was and is not counted: three accepted names make
// three selections, despite five calls.
TEST(OnScreenControls, StoredNamesMapToTheControlsAndUnknownNamesChangeNothing) {
    DrivingControls controls;
    for (auto [name, control] : {std::pair{"Arrows", OnScreenControl::Buttons},
                                 std::pair{"Steering", OnScreenControl::SteeringWheel},
                                 std::pair{"Tilt", OnScreenControl::Tilt}}) {
        EXPECT_TRUE(selectOnScreenControl(controls, name));
        EXPECT_EQ(controls.selected, control);
        EXPECT_STREQ(onScreenControlName(control), name);
    }
    EXPECT_FALSE(selectOnScreenControl(controls, "Joystick"));
    EXPECT_FALSE(selectOnScreenControl(controls, "tilt"));
    EXPECT_EQ(controls.selected, OnScreenControl::Tilt);
    EXPECT_EQ(controls.selections, 3);
}

TEST(OnScreenControls, ButtonsSteerProgressivelyAndReturnToStraight) {
    OnScreenDriving driving;
    ArrowButtons b;
    b.right = true;
    b.pedals.accelerate = true;
    DriverInput in = driving.fromArrows(b, 0.1f);
    // A held arrow adds 2.5 of steer per second, so 0.1 s gives 0.25. The ten further calls would
    // add up to 2.75 and are held at 1.
    EXPECT_NEAR(in.steer, 0.25f, 1e-6f);
    EXPECT_EQ(in.throttle, 1.0f);
    for (int i = 0; i < 10; ++i)
        in = driving.fromArrows(b, 0.1f);
    EXPECT_EQ(in.steer, 1.0f);
    b.right = false;
    // Steer stands at 1 here. Unwinding at the same rate would give 0.75, whereas starting again
    // from straight gives -0.25.
    b.left = true; // the other way starts from straight at once
    EXPECT_NEAR(driving.fromArrows(b, 0.1f).steer, -0.25f, 1e-6f);
    b.left = false;
    b.pedals = {false, true, true};
    in = driving.fromArrows(b, 0.1f);
    EXPECT_EQ(in.steer, 0.0f);
    EXPECT_EQ(in.brake, 1.0f);
    EXPECT_TRUE(in.handbrake);
}

TEST(OnScreenControls, WheelAngleAndTiltBecomeSteering) {
    OnScreenDriving driving;
    EXPECT_NEAR(driving.fromWheel({90.0f, {}}).steer, 0.5f, 1e-6f);
    EXPECT_EQ(driving.fromWheel({-720.0f, {}}).steer, -1.0f);
    // NaN fails every comparison, so a plain clamp would let it through to the physics; it has to
    // become straight ahead.
    EXPECT_EQ(driving.fromWheel({NAN, {}}).steer, 0.0f);
    DrivingControls controls;
    controls.tiltNeutralDegrees = 10.0f; // calibrated: the player holds the device at 10 degrees
    EXPECT_EQ(driving.fromTilt({12.0f, {}}, controls).steer, 0.0f); // within the dead zone
    // The dead zone is measured from the calibrated neutral: 26.5 degrees is 16.5 past it and
    // gives half steer.
    EXPECT_NEAR(driving.fromTilt({10.0f + 16.5f, {}}, controls).steer, 0.5f, 1e-5f);
    EXPECT_EQ(driving.fromTilt({-40.0f, {}}, controls).steer, -1.0f);
}

// All three controls hold a state at once, each leading to a different steer (wheel 0.5, tilt -1,
// arrows 0), so the value that reaches the truck tells which one was read.
TEST(OnScreenControls, TheDriverFollowsThePackageWideChoiceUntilItIsSetAgain) {
    Road road;
    BuiltTruck rig = road.build(1);
    SceneObject& ui = road.scene().createObject("Controls");
    auto& driver = ui.addComponent<OnScreenDriver>();
    driver.target = rig.controller->ref<VehicleController>();
    driver.state.wheel.wheelDegrees = 90.0f;
    driver.state.tilt.deviceDegrees = -30.0f;
    driver.state.arrows.pedals.accelerate = true;
    DrivingControls::of(road.engine()).select(OnScreenControl::SteeringWheel);
    road.host.step(1);
    EXPECT_NEAR(rig.controller->input().steer, 0.5f, 1e-6f);
    road.host.step(10);
    EXPECT_NEAR(rig.controller->input().steer, 0.5f, 1e-6f);
    DrivingControls::of(road.engine()).select(OnScreenControl::Tilt);
    road.host.step(1);
    EXPECT_EQ(rig.controller->input().steer, -1.0f);
    DrivingControls::of(road.engine()).select(OnScreenControl::Buttons);
    road.host.step(1);
    // No arrow is held, so steer falls to 0, while the throttle of 1 comes from the arrows' own
    // pedal.
    EXPECT_EQ(rig.controller->input().steer, 0.0f);
    EXPECT_EQ(rig.controller->input().throttle, 1.0f);
}

} // namespace
} // namespace hr::test
