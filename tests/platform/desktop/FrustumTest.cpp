// Culling by a view's box: a sphere inside, straddling a plane or touching it is seen; one
// wholly beyond any plane, or beyond the far one, is not.
#include "platform/render/Frustum.h"

#include <glm/gtc/matrix_transform.hpp>
#include <gtest/gtest.h>

namespace hr {
namespace {

TEST(Frustum, ASphereIsSeenWhileAnyOfItReachesIntoTheBox) {
    // x and y from -10 to 10, depth from 1 to 100 along -z
    const Frustum box = Frustum::of(glm::ortho(-10.0f, 10.0f, -10.0f, 10.0f, 1.0f, 100.0f));
    const struct {
        glm::vec3 center;
        float radius;
        bool seen;
    } cases[] = {
        {{0, 0, -50}, 1.0f, true},  {{12, 0, -50}, 1.0f, false},  {{11, 0, -50}, 1.5f, true},
        {{11, 0, -50}, 1.0f, true}, {{0, -13, -50}, 2.0f, false}, {{0, 0, -103}, 2.0f, false},
        {{0, 0, -101}, 2.0f, true}, {{0, 0, 2}, 0.5f, false},     {{0, 0, -0.5f}, 1.0f, true},
    };
    for (const auto& c : cases)
        EXPECT_EQ(box.reaches(c.center, c.radius), c.seen)
            << c.center.x << " " << c.center.y << " " << c.center.z << " r " << c.radius;
}

} // namespace
} // namespace hr
