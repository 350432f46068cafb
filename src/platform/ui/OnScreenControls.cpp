/*
 * Turns pointer touches into driving input and draws the controls they act on. layout() places the
 * controls in window pixels; down(), move() and up() keep a map from pointer to the part it holds;
 * state() reads that map to fill the models that driving_ takes. input() belongs once in a frame,
 * because it also moves a released wheel back by dt. draw() shows the same held parts, the wheel's
 * turn and the last tilt steer. layout() must come before the pointer calls, since hit tests use
 * its rectangles.
 */
#include "platform/ui/OnScreenControls.h"

#include "platform/core/Angles.h"

#include <algorithm>
#include <cmath>
#include <glm/common.hpp>
#include <glm/geometric.hpp>
#include <imgui.h>

namespace hr {

namespace {

// Takes centre and size in reference canvas units and gives window pixels. The distance to the
// bottom edge is what gets scaled: at scale 2, a centre 100 units above the canvas bottom lands
// 200 pixels above the window's bottom, however tall the window is.
ScreenRect place(glm::vec2 centerRef, glm::vec2 sizeRef, const CanvasTransform& c, bool fromRight) {
    // anchored to the bottom corners of the window, like the game's own buttons
    const glm::vec2 size = sizeRef * c.scale;
    glm::vec2 center(centerRef.x * c.scale,
                     c.windowSize.y - (kReferenceCanvas.y - centerRef.y) * c.scale);
    if (fromRight) center.x = c.windowSize.x - (kReferenceCanvas.x - centerRef.x) * c.scale;
    return {center - size * 0.5f, center + size * 0.5f};
}

// Screen y grows downwards, hence the minus: (0, -1) gives 0 and (1, 0) gives 90 degrees.
float angleOf(glm::vec2 v) {
    return std::atan2(v.x, -v.y) * 180.0f / kPi;
} // 0 up, clockwise

// Brings the difference of two angles to the short way round. A finger going from 170 to -170
// gives -340, which becomes 20.
float wrap180(float a) {
    while (a > 180.0f)
        a -= 360.0f;
    while (a < -180.0f)
        a += 360.0f;
    return a;
}

} // namespace

// Projects the reading on the screen's own axes. In portrait, (0, 1, 0) gives 0 and (-0.5, 0.87,
// 0) gives about 30. The root is never negative, so the result stays within 90 degrees either way.
float deviceRollDegrees(glm::vec3 g, ScreenTurn turn) {
    // the screen's right and up in the device's axes
    glm::vec3 right(1, 0, 0), up(0, 1, 0);
    switch (turn) {
    case ScreenTurn::Portrait:
        break;
    case ScreenTurn::Landscape: // the device's right edge at the top
        right = {0, -1, 0};
        up = {1, 0, 0};
        break;
    case ScreenTurn::LandscapeFlipped:
        right = {0, 1, 0};
        up = {-1, 0, 0};
        break;
    case ScreenTurn::PortraitFlipped:
        right = {-1, 0, 0};
        up = {0, -1, 0};
        break;
    }
    // Turned clockwise, "away from the earth" leans towards the screen's left edge. The part out
    // of the screen counts with up, so a device tipped back still steers.
    const float r = glm::dot(g, right), u = glm::dot(g, up);
    // A broken sensor reading steers straight ahead instead of passing NaN on to the driving
    // model.
    if (!std::isfinite(r) || !std::isfinite(u) || !std::isfinite(g.z)) return 0.0f;
    return std::atan2(-r, std::sqrt(u * u + g.z * g.z)) * 180.0f / kPi;
}

// Every scheme's rectangles are computed each time; partAt() and draw() pick those that scheme_
// uses.
void OnScreenControls::layout(OnScreenControl scheme, const CanvasTransform& c) {
    scheme_ = scheme;
    scale_ = c.scale;
    left_ = place({105, 610}, {130, 130}, c, false);
    right_ = place({255, 610}, {130, 130}, c, false);
    // the pedals keep clear of the bottom right corner, where the game shows its own buttons
    gas_ = place({990, 595}, {100, 170}, c, true);
    brake_ = place({875, 615}, {100, 130}, c, true);
    const ScreenRect wheel = place({190, 560}, {250, 250}, c, false);
    wheelCenter_ = wheel.center();
    wheelRadius_ = wheel.size().x * 0.5f;
}

// Hiding drops all grabs, so a pedal held at that moment is not still pressed when the controls
// come back.
void OnScreenControls::setVisible(bool visible) {
    if (!visible && visible_) releaseAll();
    visible_ = visible;
}

// Pedals are tested first and work in every scheme. Arrows and wheel answer only in their own, so
// the tilt scheme leaves just the pedals.
OnScreenControls::Part OnScreenControls::partAt(glm::vec2 at) const {
    if (!visible_) return Part::None;
    if (gas_.contains(at)) return Part::Gas;
    if (brake_.contains(at)) return Part::Brake;
    if (scheme_ == OnScreenControl::Buttons) {
        if (left_.contains(at)) return Part::Left;
        if (right_.contains(at)) return Part::Right;
    }
    if (scheme_ == OnScreenControl::SteeringWheel &&
        glm::distance(at, wheelCenter_) <= wheelRadius_)
        return Part::Wheel;
    return Part::None;
}

bool OnScreenControls::down(int pointer, glm::vec2 at) {
    const Part p = partAt(at);
    if (p == Part::None) return false;
    grabs_[pointer] = p;
    if (p == Part::Wheel) {
        wheelHeld_ = true;
        // Remembers where the finger took hold, so the wheel turns by the finger's movement and
        // does not jump to its position.
        grabAngle_ = angleOf(at - wheelCenter_);
        grabWheel_ = wheelDegrees_;
    }
    return true;
}

void OnScreenControls::move(int pointer, glm::vec2 at) {
    auto it = grabs_.find(pointer);
    if (it == grabs_.end()) return;
    if (it->second == Part::Wheel) {
        if (glm::distance(at, wheelCenter_) < wheelRadius_ * 0.15f) return; // the hub has no angle
        // follow the finger round, also past half a turn
        const float a = angleOf(at - wheelCenter_);
        // Adds only the step since the last event. Each step is wrapped on its own, so the sum can
        // pass 180 degrees.
        grabWheel_ += wrap180(a - grabAngle_);
        grabAngle_ = a;
        wheelDegrees_ = std::clamp(grabWheel_, -kWheelLockDegrees, kWheelLockDegrees);
        // Storing the clamped value makes the wheel answer at once when the finger turns back.
        // From 260, a 20 degree move stops at 270, and 10 degrees back gives 260 again.
        grabWheel_ = wheelDegrees_;
        return;
    }
    // a finger that slides from one pedal or arrow to the other switches over
    const Part p = partAt(at);
    // A finger that slides onto empty space keeps its last part. It can't slide onto the wheel,
    // because only down() sets the starting angle a drag needs.
    if (p != Part::None && p != Part::Wheel) it->second = p;
}

void OnScreenControls::up(int pointer) {
    auto it = grabs_.find(pointer);
    if (it == grabs_.end()) return;
    // From here on input() lets the wheel spring back.
    if (it->second == Part::Wheel) wheelHeld_ = false;
    grabs_.erase(it);
}

void OnScreenControls::releaseAll() {
    grabs_.clear();
    wheelHeld_ = false;
}

// Several pointers may hold the same part; it stays held until the last of them leaves.
bool OnScreenControls::held(Part p) const {
    return std::any_of(grabs_.begin(), grabs_.end(),
                       [p](const auto& kv) { return kv.second == p; });
}

// Fills the models of all three schemes with the same pedals; input() names the one in use through
// c.selected.
OnScreenState OnScreenControls::state(float tiltDegrees) const {
    OnScreenState st;
    Pedals pedals;
    pedals.accelerate = held(Part::Gas);
    pedals.brake = held(Part::Brake);
    st.arrows.left = held(Part::Left);
    st.arrows.right = held(Part::Right);
    st.arrows.pedals = pedals;
    st.wheel.wheelDegrees = wheelDegrees_;
    st.wheel.pedals = pedals;
    st.tilt.deviceDegrees = tiltDegrees;
    st.tilt.pedals = pedals;
    return st;
}

DriverInput OnScreenControls::input(const DrivingControls& controls, float tiltDegrees, float dt) {
    // Runs before the visibility test, so a wheel hidden while turned still returns to the middle.
    if (!wheelHeld_) {
        // a let-go wheel springs back to the middle
        const float step = 540.0f * std::max(dt, 0.0f);
        // 540 degrees a second brings the wheel from full lock, 270, to the middle in half a
        // second. The last step snaps to 0, since a full one would overshoot and swing to the
        // other side.
        wheelDegrees_ = std::abs(wheelDegrees_) <= step
                            ? 0.0f
                            : wheelDegrees_ - std::copysign(step, wheelDegrees_);
    }
    if (!visible_) {
        // Hidden controls give neutral input and carry no driving state over to the next time they
        // are shown.
        driving_.reset();
        return {};
    }
    DrivingControls c = controls;
    // The scheme given to layout() overrides the one in the settings passed in, so the model
    // matches what is on screen.
    c.selected = scheme_;
    const DriverInput d = driving_.update(c, state(tiltDegrees), dt);
    // Kept only for draw(), which places the tilt marker with it.
    tiltSteer_ = scheme_ == OnScreenControl::Tilt ? d.steer : 0.0f;
    return d;
}

void OnScreenControls::draw(ImDrawList& list, const UiFonts& fonts) const {
    if (!visible_) return;
    const float s = scale_;
    auto panel = [&](const ScreenRect& r, bool on) {
        list.AddRectFilled(ImVec2(r.min.x, r.min.y), ImVec2(r.max.x, r.max.y),
                           on ? IM_COL32(255, 255, 255, 150) : IM_COL32(20, 20, 20, 110),
                           16.0f * s);
        list.AddRect(ImVec2(r.min.x, r.min.y), ImVec2(r.max.x, r.max.y),
                     IM_COL32(255, 255, 255, 170), 16.0f * s, 0, 3.0f * s);
    };
    auto label = [&](const ScreenRect& r, const char* text) {
        drawTextInRect(list, fonts, text, 26.0f * s, r, 1, IM_COL32(255, 255, 255, 235), true);
    };
    panel(gas_, held(Part::Gas));
    label(gas_, "GAS");
    panel(brake_, held(Part::Brake));
    label(brake_, "BRAKE");
    if (scheme_ == OnScreenControl::Buttons) {
        for (const auto* r : {&left_, &right_}) {
            const bool isLeft = r == &left_;
            panel(*r, held(isLeft ? Part::Left : Part::Right));
            const glm::vec2 c = r->center();
            // The sign mirrors the triangle: its tip lies at c.x + k and its base on the opposite
            // side of the centre.
            const float k = r->size().x * 0.28f * (isLeft ? -1.0f : 1.0f);
            list.AddTriangleFilled(ImVec2(c.x + k, c.y), ImVec2(c.x - k * 0.6f, c.y - std::abs(k)),
                                   ImVec2(c.x - k * 0.6f, c.y + std::abs(k)),
                                   IM_COL32(255, 255, 255, 230));
        }
    } else if (scheme_ == OnScreenControl::SteeringWheel) {
        const ImVec2 c(wheelCenter_.x, wheelCenter_.y);
        const float r = wheelRadius_;
        list.AddCircle(c, r * 0.85f,
                       wheelHeld_ ? IM_COL32(255, 255, 255, 220) : IM_COL32(230, 230, 230, 170), 48,
                       r * 0.18f);
        list.AddCircleFilled(c, r * 0.2f, IM_COL32(40, 40, 40, 190), 24);
        const float a0 = wheelDegrees_ * kPi / 180.0f;
        // Spokes go right, left and down from the wheel's top, which leaves the top free for the
        // mark.
        for (float spoke : {kPi / 2, -kPi / 2, kPi}) {
            const float a = a0 + spoke;
            list.AddLine(c, ImVec2(c.x + std::sin(a) * r * 0.8f, c.y - std::cos(a) * r * 0.8f),
                         IM_COL32(230, 230, 230, 190), r * 0.1f);
        }
        // the top mark shows how far the wheel is turned
        list.AddCircleFilled(ImVec2(c.x + std::sin(a0) * r * 0.85f, c.y - std::cos(a0) * r * 0.85f),
                             r * 0.09f, IM_COL32(230, 60, 40, 230), 16);
    } else {
        // The bar covers the place of both arrow buttons, at the middle half of their height.
        const ScreenRect r{{left_.min.x, left_.min.y + left_.size().y * 0.25f},
                           {right_.max.x, right_.max.y - right_.size().y * 0.25f}};
        list.AddRectFilled(ImVec2(r.min.x, r.min.y), ImVec2(r.max.x, r.max.y),
                           IM_COL32(20, 20, 20, 110), 12.0f * s);
        // A steer of 1 moves the marker 45 % of the bar's width from the middle, which keeps it
        // inside the ends.
        const float x = r.center().x + tiltSteer_ * r.size().x * 0.45f;
        list.AddRectFilled(ImVec2(x - 6.0f * s, r.min.y + 4.0f * s),
                           ImVec2(x + 6.0f * s, r.max.y - 4.0f * s), IM_COL32(255, 255, 255, 220),
                           4.0f * s);
        label(r, "TILT");
    }
}

} // namespace hr
