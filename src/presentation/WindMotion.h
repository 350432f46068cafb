// Turns its object in the wind: a rotor spinning at a steady rate, a flag swinging to and fro
// about its pole, or both. The pose is worked out from the frame's time alone, never added up
// frame by frame, so the same moment always shows the same picture (a replay, a test, a
// screenshot) and nothing drifts; it costs a sine and a quaternion, no physics.
#pragma once

#include "platform/core/Component.h"

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>
#include <limits>

namespace hr {

// The way the county's wind blows towards (a yaw: 0 north, 90 east): flags stream that way and
// the rotors face the other way, into it.
inline constexpr float kWindTowardsYaw = 70.0f;

class WindMotion final : public Component {
  public:
    glm::quat rest{1.0f, 0.0f, 0.0f, 0.0f}; // the local rotation the turn is added to
    glm::vec3 axis{0.0f, 0.0f, 1.0f};       // turned about, in the object's resting frame
    float degreesPerSecond = 0.0f;          // a steady spin
    float swingDegrees = 0.0f;              // and a swing either side of rest...
    float swingsPerSecond = 0.0f;           // ...this many times a second
    float phaseDegrees = 0.0f;              // so that neighbours do not move in step

    // The turn from rest at `seconds` of play, in degrees (the spin kept within one turn).
    double angleAt(double seconds) const;
    glm::quat rotationAt(double seconds) const;

    void onUpdate() override;

  private:
    // The axis made unit length, and the axis it was made from (worked out again on a change;
    // none at first, as nothing equals a NaN).
    mutable glm::vec3 normalizedFrom_{std::numeric_limits<float>::quiet_NaN()};
    mutable glm::vec3 normalized_{0.0f};
};

} // namespace hr
