// The props and wind turbines of the shipped map: everything they draw keeps off the roads,
// the yards' lanes, the junctions and the pads, the blades sweep clear of every road, and a
// turbine stands on whatever ground height it is given.
#include "content/SharedContent.h"

#include "content/Terrain.h"
#include "scenes/OffTheRoads.h"
#include "scenes/Props.h"
#include "scenes/RoadWorks.h"
#include "scenes/WindTurbines.h"

#include <glm/geometric.hpp>

namespace hr::test {
namespace {

TEST(Props, NothingTheyDrawLiesOnARoadALaneAJunctionOrAPad) {
    const auto content = testcontent::sharedContent();
    ASSERT_TRUE(content);
    const World& w = content->world;
    ASSERT_FALSE(w.props.empty());
    ASSERT_FALSE(w.fences.empty());
    std::size_t vertices = 0;
    for (const Tile& t : propTiles(w)) {
        const MeshData g = propsGeometry(w, t);
        vertices += g.positions.size();
        expectOffTheRoads(w, g, propsMeshName(t));
    }
    EXPECT_GT(vertices, 0u);
    for (const Tile& t : turbineTiles(w))
        expectOffTheRoads(w, turbinesGeometry(w, t, flatGround), turbinesMeshName(t));
    // a flag streams up to 2.6 m from its pole, a vehicle reaches as far as its kind says
    for (const Prop& p : w.props)
        EXPECT_GE(w.distanceToRoad(p.at), w.roadWidth * 0.5f + propReach(p.kind) + 1.0f)
            << p.kind << " at " << p.at.x << ", " << p.at.y;
}

// Props and fences are drawn on level ground: every one must stand where the terrain is flat,
// or a fence would hang over a dip or a car sink into a rise.
TEST(Props, StandWhereTheTerrainIsLevel) {
    const auto content = testcontent::sharedContent();
    ASSERT_TRUE(content);
    const World& w = content->world;
    const Terrain& terrain = content->terrain();
    for (const Prop& p : w.props)
        EXPECT_NEAR(terrain.height(p.at), 0.0f, 0.05f)
            << p.kind << " at " << p.at.x << ", " << p.at.y;
    for (const FenceRun& f : w.fences) {
        const float length = glm::distance(f.from, f.to);
        for (float s = 0.0f; s <= length; s += 1.0f) {
            const glm::vec2 at = glm::mix(f.from, f.to, s / std::max(length, 1.0f));
            const float h = terrain.height(at);
            if (std::abs(h) > 0.05f) {
                ADD_FAILURE() << "the fence from " << f.from.x << ", " << f.from.y << " to "
                              << f.to.x << ", " << f.to.y << " is " << h << " m off the ground at "
                              << at.x << ", " << at.y;
                break;
            }
        }
    }
}

TEST(Props, RotorsSweepClearOfEveryRoad) {
    const auto content = testcontent::sharedContent();
    ASSERT_TRUE(content);
    const World& w = content->world;
    ASSERT_GE(w.turbines.size(), 3u);
    for (const Turbine& t : w.turbines) {
        const glm::vec3 hub = hubOf(t, 0.0f);
        EXPECT_GT(w.distanceToRoad({hub.x, hub.z}), w.roadWidth * 0.5f + t.blade)
            << t.at.x << ", " << t.at.y;
        EXPECT_GT(hub.y - t.blade, 4.0f); // the tips clear a truck's roof
    }
}

TEST(Props, ATurbineStandsOnTheGroundItIsGiven) {
    const auto content = testcontent::sharedContent();
    ASSERT_TRUE(content);
    const World& w = content->world;
    ASSERT_FALSE(w.turbines.empty());
    const Turbine& t = w.turbines.front();
    const GroundAt raised = [&](glm::vec2 p) {
        return glm::distance(p, t.at) < 1.0f ? 7.5f : -100.0f;
    };
    const MeshData g = turbinesGeometry(w, tileAt(t.at), raised);
    float lowest = 1e9f, highest = -1e9f;
    for (const glm::vec3& v : g.positions)
        if (glm::distance(glm::vec2(v.x, v.z), t.at) < 12.0f) {
            lowest = std::min(lowest, v.y);
            highest = std::max(highest, v.y);
        }
    // its footing reaches a little into the ground, never floating above nor sunk in it
    EXPECT_LT(lowest, 7.5f);
    EXPECT_GT(lowest, 7.5f - 0.6f);
    EXPECT_NEAR(highest, 7.5f + t.height + 1.5f, 0.3f); // the nacelle's roof
    EXPECT_NEAR(hubOf(t, 7.5f).y, 7.5f + t.height, 1e-4f);
}

// A closure's works stand on the road's surface (not under it, where the asphalt would hide
// their feet), across all of the road and no wider.
TEST(RoadWorks, StandAcrossTheWholeRoadOnItsSurface) {
    for (float width : {8.0f, 12.0f, 20.0f}) {
        const MeshData g = roadWorksGeometry(width);
        ASSERT_FALSE(g.positions.empty());
        glm::vec3 lo(1e9f), hi(-1e9f);
        for (const glm::vec3& v : g.positions) {
            lo = glm::min(lo, v);
            hi = glm::max(hi, v);
        }
        EXPECT_GT(lo.y, 0.08f) << width; // above the asphalt and the junctions' squares
        EXPECT_LT(lo.y, 0.15f) << width;
        EXPECT_NEAR(hi.x - lo.x, width, 0.5f) << width; // the boards span the road
        EXPECT_LE(std::max(-lo.x, hi.x), width * 0.5f + 0.25f) << width;
        EXPECT_LT(hi.y, 3.0f) << width; // under the board that names it
    }
}

} // namespace
} // namespace hr::test
