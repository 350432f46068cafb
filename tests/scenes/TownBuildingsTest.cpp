// The town's houses and shops: rows of both along its streets, all inside the town, facing
// their street, standing on its level ground and clear of everything a truck drives on or the
// map puts there.
#include "content/SharedContent.h"

#include "content/Terrain.h"
#include "scenes/OffTheRoads.h"
#include "scenes/TownBuildings.h"

#include <algorithm>
#include <glm/geometric.hpp>

namespace hr::test {
namespace {

const GroundZone* townZoneOf(const World& w) {
    for (const GroundZone& z : w.zones)
        if (z.kind == "city") return &z;
    return nullptr;
}

std::vector<glm::vec2> footprintCorners(const geo::Rect& r) {
    const glm::vec2 fwd = geo::headingOf(r.yaw) * (r.size.y * 0.5f);
    const glm::vec2 side = geo::rightOf(geo::headingOf(r.yaw)) * (r.size.x * 0.5f);
    return {r.center - fwd - side, r.center - fwd + side, r.center + fwd + side,
            r.center + fwd - side, r.center};
}

TEST(TownBuildings, RowsOfHousesAndShopsStandInsideTheTownTheSameEveryTime) {
    const auto content = testcontent::sharedContent();
    ASSERT_TRUE(content);
    const World& w = content->world;
    const GroundZone* town = townZoneOf(w);
    ASSERT_NE(town, nullptr);
    const std::vector<TownBuilding>& all = content->town();
    const auto shops = std::count_if(all.begin(), all.end(), [](auto& b) { return b.shop; });
    EXPECT_GE(all.size(), 40u);
    EXPECT_GE(shops, 10);
    EXPECT_GE(static_cast<long>(all.size()) - shops, 20);
    for (const TownBuilding& b : all)
        for (const glm::vec2& p : footprintCorners(b.footprint))
            EXPECT_TRUE(town->area.contains(p)) << p.x << ", " << p.y;
    const std::vector<TownBuilding> again = placeTownBuildings(w, content->ground);
    ASSERT_EQ(again.size(), all.size());
    for (std::size_t i = 0; i < all.size(); ++i) {
        EXPECT_EQ(again[i].footprint.center, all[i].footprint.center);
        EXPECT_EQ(again[i].look, all[i].look);
    }
}

TEST(TownBuildings, NothingTheyDrawLiesOnARoadALaneAJunctionOrAPad) {
    const auto content = testcontent::sharedContent();
    ASSERT_TRUE(content);
    const World& w = content->world;
    const std::vector<Tile> tiles = townTiles(content->town());
    ASSERT_FALSE(tiles.empty());
    for (const Tile& t : tiles)
        expectOffTheRoads(w, townGeometry(content->town(), t), townMeshName(t));
}

// Clear of the sites' yards, buildings and signs, the props, the fences and the water, and of
// one another.
TEST(TownBuildings, KeepClearOfSitesPropsFencesWaterAndEachOther) {
    const auto content = testcontent::sharedContent();
    ASSERT_TRUE(content);
    const World& w = content->world;
    const std::vector<TownBuilding>& all = content->town();
    for (std::size_t i = 0; i < all.size(); ++i) {
        const geo::Rect& f = all[i].footprint;
        const std::string where = std::to_string(f.center.x) + ", " + std::to_string(f.center.y);
        for (const glm::vec2& p : footprintCorners(f)) {
            EXPECT_FALSE(w.inHazardWater(p)) << where;
            for (const Site& s : w.sites) {
                EXPECT_FALSE(s.yard.contains(p)) << where << " in the yard of " << s.id;
                for (const Building& b : s.buildings)
                    EXPECT_FALSE(b.footprint.contains(p)) << where << " in a building of " << s.id;
            }
            for (std::size_t j = 0; j < all.size(); ++j)
                if (j != i) {
                    EXPECT_FALSE(all[j].footprint.contains(p)) << where;
                }
        }
        for (const Site& s : w.sites)
            EXPECT_FALSE(f.contains(s.signAt, 1.0f)) << where << " on the sign of " << s.id;
        for (const Prop& p : w.props)
            EXPECT_GT(f.distanceTo(p.at), propReach(p.kind)) << where << " on a " << p.kind;
        for (const FenceRun& fence : w.fences)
            for (float s = 0.0f; s <= 1.0f; s += 0.05f)
                EXPECT_FALSE(f.contains(glm::mix(fence.from, fence.to, s))) << where;
    }
}

// Each front looks at the street it stands on: a step out of the front door is nearer the
// road than the middle of the house, and the front stands back behind the pavement.
TEST(TownBuildings, FaceTheirStreetFromBehindThePavement) {
    const auto content = testcontent::sharedContent();
    ASSERT_TRUE(content);
    const World& w = content->world;
    for (const TownBuilding& b : content->town()) {
        const geo::Rect& f = b.footprint;
        const glm::vec2 front = f.center + geo::headingOf(f.yaw) * (f.size.y * 0.5f);
        const float road = w.distanceToRoad(front);
        EXPECT_LT(road, w.distanceToRoad(f.center) - f.size.y * 0.4f)
            << f.center.x << ", " << f.center.y;
        EXPECT_GT(road, w.roadWidth * 0.5f + 3.0f);
        EXPECT_LT(road, w.roadWidth * 0.5f + 8.0f);
    }
}

// The terrain keeps the town level, so every building stands on y = 0: its walls start at the
// ground, none floats above it or sinks into a rise.
TEST(TownBuildings, StandOnTheLevelGroundOfTheTown) {
    const auto content = testcontent::sharedContent();
    ASSERT_TRUE(content);
    const Terrain& terrain = content->terrain();
    for (const TownBuilding& b : content->town()) {
        for (const glm::vec2& p : footprintCorners(b.footprint))
            EXPECT_NEAR(terrain.height(p), 0.0f, 1e-3f) << p.x << ", " << p.y;
        const MeshData g = townBuildingGeometry(b);
        ASSERT_FALSE(g.positions.empty());
        float lowest = 1e9f, highest = -1e9f;
        for (const glm::vec3& v : g.positions) {
            lowest = std::min(lowest, v.y);
            highest = std::max(highest, v.y);
        }
        EXPECT_NEAR(lowest, 0.0f, 1e-4f);
        EXPECT_NEAR(highest, townBuildingTop(b), 0.05f) << (b.shop ? "shop" : "house");
        EXPECT_GT(highest, 3.5f); // taller than a truck's cab
        EXPECT_LT(highest, 14.0f);
    }
}

} // namespace
} // namespace hr::test
