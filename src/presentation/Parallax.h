// Scrolls the texture of the image widget on its object sideways over scaled time; the picture
// must repeat, since the offset grows without limit.
#pragma once

#include "platform/core/Component.h"

#include <glm/vec2.hpp>

namespace hr {

class Parallax final : public Component {
  public:
    // Texture widths per second.
    float speed = 0.5f;
    // Offset at time 0.
    float start = 0.0f;
    glm::vec2 offset{0.0f, 0.0f};

    void onUpdate() override;
};

} // namespace hr
