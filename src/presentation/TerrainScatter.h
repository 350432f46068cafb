// Settings for scattering an object template over a terrain, kept for the scene author's
// tools; nothing in the game reads them.
#pragma once

#include "platform/core/Component.h"

#include <cstdint>

namespace hr {

class TerrainScatter final : public Component {
  public:
    std::int32_t count = 1000;
    float randomRotationX = 0.0f;
    float randomRotationY = 0.0f;
    float randomRotationZ = 0.0f;
};

} // namespace hr
