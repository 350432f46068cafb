// The asphalt of the shipped map: squares of it where public roads meet, none round a pad.
#include "content/SharedContent.h"

#include "scenes/Geometry3d.h"

#include <glm/geometric.hpp>

namespace hr::test {
namespace {

// The vertices of the road mesh lifted to the height of a junction's square, near `at`.
int squareCornersNear(const MeshData& g, glm::vec2 at, float reach) {
    float top = 0.0f;
    for (const glm::vec3& p : g.positions)
        top = std::max(top, p.y);
    int n = 0;
    for (const glm::vec3& p : g.positions)
        if (p.y > top - 0.001f && glm::distance(glm::vec2(p.x, p.z), at) < reach) ++n;
    return n;
}

TEST(RoadGeometry, JunctionsOfPublicRoadsHaveASquareAndNoPadLiesOnOne) {
    const auto content = testcontent::sharedContent();
    ASSERT_TRUE(content);
    const World& w = content->world;
    const MeshData g = roadGeometry(w);
    const float reach = w.roadWidth; // a square's corners lie (width + 2) / sqrt(2) away
    for (const Site& s : w.sites)
        EXPECT_EQ(squareCornersNear(g, s.pad, reach), 0) << s.id;
    std::vector<int> publicEnds(w.nodes.size(), 0);
    for (const RoadPiece& p : w.pieces)
        if (p.yardOf.empty())
            for (int end : {p.from, p.to})
                if (end >= 0) ++publicEnds[static_cast<std::size_t>(end)];
    int junctions = 0;
    for (std::size_t i = 0; i < w.nodes.size(); ++i)
        if (publicEnds[i] >= 3) {
            ++junctions;
            EXPECT_GE(squareCornersNear(g, w.nodes[i], reach), 4) << w.nodeIds[i];
        }
    EXPECT_GT(junctions, 0);
}

} // namespace
} // namespace hr::test
