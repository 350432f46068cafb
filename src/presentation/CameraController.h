// Turns its object about the vertical axis from horizontal pointer drags, with a spin that
// decays by `damping` each frame.
#pragma once

#include "platform/core/Component.h"

namespace hr {

class CameraController final : public Component {
  public:
    // Damping factor, used clamped to [0, 1]: 0 never slows the spin, 1 never turns at all.
    float damping = 0.0f;
    // The spin still to be applied, degrees.
    float spinLeft = 0.0f;

    // The mouseMoved subscriber: only the horizontal movement counts.
    void rotate(float xMovement, float yMovement);

    void onStart() override;
    void onUpdate() override;
    void onRemove() override;
};

} // namespace hr
