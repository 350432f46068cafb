// The on-screen driving controls of the chosen scheme: arrow buttons and pedals ("Arrows"), a
// steering wheel to drag and pedals ("Steering"), or tilt and pedals ("Tilt": the device's
// accelerometer where there is one, else the mouse's horizontal position stands in).
#pragma once

#include "platform/core/Services.h"
#include "platform/input/InputMapper.h"
#include "platform/ui/UiDrawer.h"
#include "platform/ui/UiLayout.h"
#include "platform/vehicle/OnScreenControls.h"

#include <map>

namespace hr {

// Which way up the screen is held, against the device's natural (portrait) way up.
enum class ScreenTurn { Portrait, Landscape, LandscapeFlipped, PortraitFlipped };

// How far the device is turned like a steering wheel, degrees, clockwise as the player sees
// the screen (so positive steers right), from the accelerometer's reading: a vector pointing
// away from the earth in the device's axes (x right, y top, z out of the screen, portrait).
float deviceRollDegrees(glm::vec3 awayFromEarth, ScreenTurn turn);

class OnScreenControls {
  public:
    enum class Part { None, Left, Right, Gas, Brake, Wheel };

    // Places the controls of `scheme` on the window; call before the pointer handlers.
    void layout(OnScreenControl scheme, const CanvasTransform& canvas);
    void setVisible(bool visible);
    bool visible() const { return visible_; }
    // True when a control took the pointer.
    bool down(int pointer, glm::vec2 at);
    void move(int pointer, glm::vec2 at);
    void up(int pointer);
    void releaseAll();

    // This frame's driving from the held controls, through the vehicle package's models of
    // them. `tiltDegrees` is the device angle (accelerometer or the mouse stand-in).
    DriverInput input(const DrivingControls& controls, float tiltDegrees, float dt);
    // What the controls show now, as the vehicle package reads them.
    OnScreenState state(float tiltDegrees) const;
    // The wheel's turn in degrees (drawn, and the source of steering in its scheme).
    float wheelDegrees() const { return wheelDegrees_; }
    // How far the drawn wheel turns each way (the package's full lock, 180 degrees, steers fully).
    static constexpr float kWheelLockDegrees = 270.0f;

    void draw(ImDrawList& list, const UiFonts& fonts) const;
    Part partAt(glm::vec2 at) const;

  private:
    bool held(Part p) const;

    OnScreenControl scheme_ = OnScreenControl::Buttons;
    float scale_ = 1.0f;
    bool visible_ = false;
    ScreenRect left_, right_, gas_, brake_;
    glm::vec2 wheelCenter_{0.0f};
    float wheelRadius_ = 0.0f;
    std::map<int, Part> grabs_;
    // wheel dragging: the pointer's angle and the wheel's turn when it was grabbed
    float grabAngle_ = 0.0f;
    float grabWheel_ = 0.0f;
    float wheelDegrees_ = 0.0f;
    bool wheelHeld_ = false;
    float tiltSteer_ = 0.0f;
    OnScreenDriving driving_;
};

} // namespace hr
