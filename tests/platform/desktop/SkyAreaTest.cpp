// The part of the screen the sky is drawn over: above the horizon only, cut straight along it.
#include "platform/render/SkyArea.h"
#include "platform/camera/CameraRig.h"

#include <glm/geometric.hpp>
#include <gtest/gtest.h>

namespace hr {
namespace {

std::vector<glm::vec2> areaFor(glm::vec3 forward, float height = 5.0f) {
    CameraPose camera;
    camera.position = {10.0f, height, -20.0f};
    camera.forward = glm::normalize(forward);
    const glm::mat4 viewProj = camera.projection(16.0f / 9.0f, 500.0f) * camera.view();
    return skyArea(glm::inverse(viewProj), camera.position);
}

float area(const std::vector<glm::vec2>& polygon) {
    float twice = 0.0f;
    for (std::size_t i = 0; i < polygon.size(); ++i) {
        const glm::vec2 a = polygon[i], b = polygon[(i + 1) % polygon.size()];
        twice += a.x * b.y - b.x * a.y;
    }
    return std::abs(twice) * 0.5f; // the whole screen is 4
}

TEST(SkyArea, CoversWhatLiesAboveTheHorizonOnly) {
    // looking level: the top half of the screen, whatever the height of the eye
    for (float height : {1.5f, 40.0f}) {
        const auto level = areaFor({0.0f, 0.0f, 1.0f}, height);
        ASSERT_EQ(level.size(), 4u);
        EXPECT_NEAR(area(level), 2.0f, 1e-3f) << height;
        for (const glm::vec2& p : level)
            EXPECT_GE(p.y, -1e-4f);
    }
    // looking down a little, as the chase camera does: a band along the top
    const float down = area(areaFor({0.0f, -0.2f, 1.0f}));
    EXPECT_GT(down, 0.1f);
    EXPECT_LT(down, 1.5f);
    // straight up the whole screen, straight down none of it
    EXPECT_NEAR(area(areaFor({0.0f, 1.0f, 0.05f})), 4.0f, 1e-3f);
    EXPECT_TRUE(areaFor({0.0f, -1.0f, 0.05f}).empty());
}

TEST(SkyArea, FollowsAHorizonTiltedByTheCamera) {
    // rolled about the view direction, the cut runs corner to corner across the screen
    CameraPose camera;
    camera.position = {0.0f, 3.0f, 0.0f};
    camera.forward = {0.0f, 0.0f, 1.0f};
    camera.up = glm::normalize(glm::vec3(0.3f, 1.0f, 0.0f));
    const glm::mat4 viewProj = camera.projection(16.0f / 9.0f, 500.0f) * camera.view();
    const auto tilted = skyArea(glm::inverse(viewProj), camera.position);
    ASSERT_GE(tilted.size(), 4u);
    EXPECT_NEAR(area(tilted), 2.0f, 1e-2f); // through the middle: still half the screen
    float lowest = 1.0f, highest = -1.0f;
    for (const glm::vec2& p : tilted)
        if (p.x == -1.0f || p.x == 1.0f) {
            lowest = std::min(lowest, p.y);
            highest = std::max(highest, p.y);
        }
    EXPECT_LT(lowest, -0.05f); // one side of the cut dips below the middle of the screen
}

} // namespace
} // namespace hr
