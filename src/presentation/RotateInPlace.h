// Spins its object about its own axes at a set speed.
#pragma once

#include "platform/core/Component.h"

#include <glm/vec3.hpp>

namespace hr {

class RotateInPlace final : public Component {
  public:
    // Degrees per second about the object's own x, y and z axes.
    glm::vec3 rotationSpeed{0.0f};

    void onUpdate() override;
};

} // namespace hr
