// The ground-kind map: painting and looking up, edges and what lies beyond them.
#include "platform/physics/SurfaceMap.h"
#include "platform/physics/BulletWorld.h"

#include <cmath>
#include <gtest/gtest.h>
#include <limits>

namespace hr::test {
namespace {

TEST(SurfaceMap, PaintedShapesShowWhereTheyArePaintedAndNowhereElse) {
    SurfaceMap map(100.0f, 1.0f, SurfaceKind::Grass);
    map.paint({-10.0f, -2.0f}, {10.0f, 2.0f}, SurfaceKind::Asphalt, [](glm::vec2) { return true; });
    map.paint({20.0f, 20.0f}, {40.0f, 40.0f}, SurfaceKind::Sand,
              [](glm::vec2 p) { return std::hypot(p.x - 30.0f, p.y - 30.0f) < 5.0f; });
    const struct {
        glm::vec2 at;
        SurfaceKind kind;
    } cases[] = {
        {{0.0f, 0.0f}, SurfaceKind::Asphalt},
        {{9.6f, 1.6f}, SurfaceKind::Asphalt},
        {{0.0f, 3.0f}, SurfaceKind::Grass},
        {{11.0f, 0.0f}, SurfaceKind::Grass},
        {{30.0f, 30.0f}, SurfaceKind::Sand},
        {{30.0f, 36.0f}, SurfaceKind::Grass},
        {{21.0f, 21.0f}, SurfaceKind::Grass},
        {{49.9f, -49.9f}, SurfaceKind::Grass},
        {{500.0f, 0.0f}, SurfaceKind::Grass}, // off the map: the fill
        {{std::numeric_limits<float>::quiet_NaN(), 0.0f}, SurfaceKind::Grass},
    };
    for (const auto& c : cases)
        EXPECT_EQ(map.at(c.at), c.kind) << c.at.x << ", " << c.at.y;
    // Painting off the map changes nothing and does not write outside it.
    map.paint({200.0f, 200.0f}, {300.0f, 300.0f}, SurfaceKind::Sand,
              [](glm::vec2) { return true; });
    EXPECT_EQ(map.at({49.5f, 49.5f}), SurfaceKind::Grass);
}

} // namespace
} // namespace hr::test
