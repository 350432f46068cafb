#include "platform/render/SkyArea.h"

#include <array>

namespace hr {

std::vector<glm::vec2> skyArea(const glm::mat4& inverseViewProj, glm::vec3 eye) {
    const std::array<glm::vec2, 4> corners{glm::vec2(-1, -1), glm::vec2(1, -1), glm::vec2(1, 1),
                                           glm::vec2(-1, 1)};
    // The ray's height, times the far point's w: it varies linearly across the screen, so the
    // horizon is a straight line where it is 0 and the cut points lie on the screen's edges.
    std::array<float, 4> height{};
    float sign = 1.0f;
    for (std::size_t i = 0; i < corners.size(); ++i) {
        const glm::vec4 far = inverseViewProj * glm::vec4(corners[i], 1.0f, 1.0f);
        if (i == 0 && far.w < 0.0f) sign = -1.0f; // w keeps one sign over the whole screen
        height[i] = sign * (far.y - eye.y * far.w);
    }
    std::vector<glm::vec2> area;
    for (std::size_t i = 0; i < corners.size(); ++i) {
        const std::size_t j = (i + 1) % corners.size();
        if (height[i] >= 0.0f) area.push_back(corners[i]);
        if ((height[i] >= 0.0f) != (height[j] >= 0.0f))
            area.push_back(corners[i] +
                           (corners[j] - corners[i]) * (height[i] / (height[i] - height[j])));
    }
    if (area.size() < 3) area.clear();
    return area;
}

} // namespace hr
