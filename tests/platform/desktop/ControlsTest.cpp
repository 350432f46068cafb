// The desktop's input side without a window: SDL events to the engine's input, the on-screen
// controls of each scheme, the navigation arrow's direction and --windowed sizes.
#include "platform/host/desktop/DesktopHost.h"
#include "platform/input/InputMapper.h"
#include "platform/ui/NavOverlay.h"
#include "platform/ui/OnScreenControls.h"

#include <glm/geometric.hpp>
#include <gtest/gtest.h>

namespace hr {
namespace {

SDL_Event mouseButton(bool down, int x, int y) {
    SDL_Event e{};
    e.type = down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
    e.button.button = SDL_BUTTON_LEFT;
    e.button.x = x;
    e.button.y = y;
    return e;
}

SDL_Event mouseMove(int x, int y, int dx, int dy) {
    SDL_Event e{};
    e.type = SDL_MOUSEMOTION;
    e.motion.x = x;
    e.motion.y = y;
    e.motion.xrel = dx;
    e.motion.yrel = dy;
    return e;
}

SDL_Event key(bool down, SDL_Keycode k) {
    SDL_Event e{};
    e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
    e.key.keysym.sym = k;
    return e;
}

TEST(InputMapper, MouseBecomesATouchWithPhasesAndAxes) {
    InputMapper in;
    const glm::vec2 one(1.0f);
    in.handle(mouseButton(true, 100, 200), one);
    InputState s = in.takeFrameState();
    ASSERT_EQ(s.touches.size(), 1u);
    EXPECT_EQ(s.touches[0].phase, TouchPhase::Began);
    EXPECT_TRUE(s.pointerHeld);
    in.handle(mouseMove(130, 190, 30, -10), one);
    s = in.takeFrameState();
    ASSERT_EQ(s.touches.size(), 1u);
    EXPECT_EQ(s.touches[0].phase, TouchPhase::Moved);
    EXPECT_EQ(s.touches[0].deltaPosition, glm::vec2(30, -10));
    EXPECT_FLOAT_EQ(s.axes["Mouse X"], 3.0f);
    EXPECT_FLOAT_EQ(s.axes["Mouse Y"], 1.0f); // up is positive
    s = in.takeFrameState();
    EXPECT_EQ(s.touches[0].phase, TouchPhase::Stationary);
    EXPECT_TRUE(s.axes.empty());
    in.handle(mouseButton(false, 130, 190), one);
    s = in.takeFrameState();
    ASSERT_EQ(s.touches.size(), 1u);
    EXPECT_EQ(s.touches[0].phase, TouchPhase::Ended);
    EXPECT_FALSE(s.pointerHeld);
    EXPECT_TRUE(in.takeFrameState().touches.empty());
    // a drag without the button held moves the axes only
    in.handle(mouseMove(140, 190, 10, 0), one);
    s = in.takeFrameState();
    EXPECT_TRUE(s.touches.empty());
    EXPECT_FLOAT_EQ(s.axes["Mouse X"], 1.0f);
    SDL_Event wheel{};
    wheel.type = SDL_MOUSEWHEEL;
    wheel.wheel.y = -2;
    in.handle(wheel, one);
    EXPECT_FLOAT_EQ(in.takeFrameState().axes["Mouse ScrollWheel"], -0.2f);
}

TEST(InputMapper, KeysGiveTheHostsActions) {
    InputMapper in;
    for (SDL_Keycode k : {SDLK_c, SDLK_p, SDLK_ESCAPE, SDLK_r, SDLK_h, SDLK_F11})
        in.handle(key(true, k), {1, 1});
    in.handle(key(false, SDLK_h), {1, 1});
    in.handle(key(false, SDLK_p), {1, 1}); // releases of one-shot keys do nothing
    const std::vector<HostAction> want{HostAction::CycleCamera, HostAction::Pause,
                                       HostAction::Pause,       HostAction::Recover,
                                       HostAction::HornDown,    HostAction::ToggleFullscreen,
                                       HostAction::HornUp};
    EXPECT_EQ(in.takeActions(), want);
    EXPECT_TRUE(in.takeActions().empty());
}

class SchemeTest : public ::testing::Test {
  protected:
    OnScreenControls controls;
    DrivingControls dc;
    const CanvasTransform canvas = canvasFor({1280, 720});
    void show(OnScreenControl scheme) {
        controls.layout(scheme, canvas);
        controls.setVisible(true);
    }
};

TEST_F(SchemeTest, ArrowsAndPedals) {
    show(OnScreenControl::Buttons);
    ASSERT_TRUE(controls.down(1, {990, 595}));  // gas
    ASSERT_TRUE(controls.down(2, {105, 610}));  // left arrow
    EXPECT_FALSE(controls.down(3, {640, 300})); // not a control
    DriverInput d{};
    for (int i = 0; i < 60; ++i)
        d = controls.input(dc, 0.0f, 1.0f / 60.0f);
    EXPECT_FLOAT_EQ(d.throttle, 1.0f);
    EXPECT_FLOAT_EQ(d.steer, -1.0f); // held long enough for full lock
    controls.up(1);
    controls.up(2);
    d = controls.input(dc, 0.0f, 1.0f / 60.0f);
    EXPECT_EQ(d.throttle, 0.0f);
    EXPECT_GT(d.steer, -1.0f); // returning to straight
    // hidden controls drive nothing and forget their fingers
    controls.down(1, {875, 615});
    controls.setVisible(false);
    d = controls.input(dc, 0.0f, 1.0f / 60.0f);
    EXPECT_EQ(d.brake, 0.0f);
}

TEST_F(SchemeTest, SteeringWheelFollowsTheDragAndSpringsBack) {
    show(OnScreenControl::SteeringWheel);
    const glm::vec2 c(190, 560);
    ASSERT_TRUE(controls.down(1, c + glm::vec2(0, -100))); // grab the top of the wheel
    controls.move(1, c + glm::vec2(100, 0));               // a quarter turn to the right
    EXPECT_NEAR(controls.wheelDegrees(), 90.0f, 0.5f);
    controls.move(1, c + glm::vec2(0, 100)); // on round to half a turn
    EXPECT_NEAR(controls.wheelDegrees(), 180.0f, 0.5f);
    const DriverInput d = controls.input(dc, 0.0f, 0.0f);
    EXPECT_FLOAT_EQ(d.steer, 1.0f); // the package's full lock is half a turn
    controls.up(1);
    for (int i = 0; i < 60; ++i)
        controls.input(dc, 0.0f, 1.0f / 60.0f);
    EXPECT_EQ(controls.wheelDegrees(), 0.0f);
}

TEST_F(SchemeTest, TiltSteersThroughTheCalibration) {
    show(OnScreenControl::Tilt);
    dc.tiltNeutralDegrees = 10.0f;
    EXPECT_EQ(controls.input(dc, 10.0f, 0.0f).steer, 0.0f);
    EXPECT_GT(controls.input(dc, 30.0f, 0.0f).steer, 0.5f);
    EXPECT_LT(controls.input(dc, -10.0f, 0.0f).steer, -0.5f);
}

TEST(DeviceRoll, TurningTheDeviceClockwiseSteersRightHoweverTheScreenIsHeld) {
    // The device's axes as the screen shows them: where its x and y point, in screen terms
    // (right, up), for each way the screen may be held.
    struct Case {
        ScreenTurn turn;
        glm::vec2 deviceX, deviceY;
    };
    const Case cases[] = {{ScreenTurn::Portrait, {1, 0}, {0, 1}},
                          {ScreenTurn::Landscape, {0, 1}, {-1, 0}},
                          {ScreenTurn::LandscapeFlipped, {0, -1}, {1, 0}},
                          {ScreenTurn::PortraitFlipped, {-1, 0}, {0, -1}}};
    for (const Case& c : cases)
        for (float roll : {-30.0f, 0.0f, 12.0f, 45.0f}) {
            SCOPED_TRACE(static_cast<int>(c.turn));
            // turned clockwise by `roll`, "away from the earth" leans to the screen's left
            const float a = glm::radians(roll);
            const glm::vec2 away(-std::sin(a), std::cos(a));
            for (float tipBack : {0.0f, 0.5f}) {
                const glm::vec3 g(glm::dot(away, c.deviceX) * 9.8f * (1 - tipBack),
                                  glm::dot(away, c.deviceY) * 9.8f * (1 - tipBack), 9.8f * tipBack);
                const float seen = deviceRollDegrees(g, c.turn);
                if (tipBack == 0.0f) {
                    EXPECT_NEAR(seen, roll, 0.01f);
                } else {
                    // tipped back the roll reads smaller, but always the same way round
                    EXPECT_LE(std::abs(seen), std::abs(roll) + 0.01f);
                    EXPECT_EQ(seen > 0.5f, roll > 0.0f);
                    EXPECT_EQ(seen < -0.5f, roll < 0.0f);
                }
            }
        }
    EXPECT_EQ(deviceRollDegrees({NAN, 9.8f, 0.0f}, ScreenTurn::Portrait), 0.0f);
}

TEST(NavOverlay, MapAndArrowShowTheWorldAsTheDriverSeesIt) {
    constexpr float kQuarter = 1.5707963f;
    // facing north, east is on the right; facing east, south is
    struct Case {
        float heading;
        glm::vec3 point;
        glm::vec2 seen; // right, ahead
    };
    const Case cases[] = {{0.0f, {10, 0, 0}, {10, 0}},
                          {0.0f, {0, 0, 10}, {0, 10}},
                          {kQuarter, {0, 0, -10}, {10, 0}},
                          {kQuarter, {10, 0, 0}, {0, 10}},
                          {-kQuarter, {0, 0, 10}, {10, 0}}};
    for (const Case& c : cases) {
        const glm::vec2 v = driverView(c.point + glm::vec3(5, 0, 7), {5, 0, 7}, c.heading);
        EXPECT_NEAR(v.x, c.seen.x, 1e-4f) << c.heading;
        EXPECT_NEAR(v.y, c.seen.y, 1e-4f) << c.heading;
    }
    // the way east, to a driver facing north, is a quarter turn clockwise: the arrow points right
    EXPECT_NEAR(arrowTurn({1, 0}, 0.0f), kQuarter, 1e-4f);
    EXPECT_NEAR(arrowTurn({0, 1}, kQuarter), -kQuarter, 1e-4f);
}

TEST(WindowSize, ParsesWidthByHeight) {
    EXPECT_EQ(parseWindowSize("1280x720"), glm::ivec2(1280, 720));
    EXPECT_EQ(parseWindowSize("1920X1080"), glm::ivec2(1920, 1080));
    for (const char* bad : {"", "1280", "x720", "1280x", "12a0x720", "-1280x720", "100x100",
                            "99999x720", "1280x720x3"})
        EXPECT_FALSE(parseWindowSize(bad)) << bad;
}

} // namespace
} // namespace hr
