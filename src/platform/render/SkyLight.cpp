#include "platform/render/SkyLight.h"

#include <algorithm>
#include <glm/common.hpp>

namespace hr {

SkyLight skyLightFor(glm::vec3 towardsSun) {
    // 0 with the sun on the horizon, 1 from about 50 degrees up
    const float height = std::clamp(towardsSun.y / 0.75f, 0.0f, 1.0f);
    const float day = height * (2.0f - height); // rises fast, then levels off
    SkyLight s;
    s.zenith = glm::mix(glm::vec3(0.2f, 0.26f, 0.45f), glm::vec3(0.22f, 0.45f, 0.82f), day);
    s.horizon = glm::mix(glm::vec3(0.92f, 0.62f, 0.42f), glm::vec3(0.72f, 0.82f, 0.93f), day);
    const glm::vec3 warm(1.0f, 0.62f, 0.38f), white(1.0f, 0.96f, 0.88f);
    s.sun = glm::mix(warm, white, day) * (0.35f + 0.75f * day);
    s.skyAmbient = glm::mix(glm::vec3(0.18f, 0.17f, 0.22f), glm::vec3(0.3f, 0.38f, 0.5f), day);
    s.groundAmbient = glm::mix(glm::vec3(0.08f, 0.07f, 0.06f), glm::vec3(0.16f, 0.15f, 0.12f), day);
    return s;
}

} // namespace hr
