// The colors of the sky and of the light it gives, worked out from where the sun stands: a
// deep blue overhead and a pale horizon at midday, warmer and dimmer as the sun gets low.
// The fog takes the horizon's color, so that far things fade into the sky behind them.
#pragma once

#include <glm/vec3.hpp>

namespace hr {

struct SkyLight {
    glm::vec3 zenith{0.0f};        // the sky overhead (display values, as the sky is drawn)
    glm::vec3 horizon{0.0f};       // the sky at the horizon, and the fog's color
    glm::vec3 sun{0.0f};           // the sun's light on a surface facing it (linear)
    glm::vec3 skyAmbient{0.0f};    // light from above on a surface facing up (linear)
    glm::vec3 groundAmbient{0.0f}; // light bounced up from the ground (linear)
};

// `towardsSun` is the unit direction from the ground to the sun.
SkyLight skyLightFor(glm::vec3 towardsSun);

} // namespace hr
