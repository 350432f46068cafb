// The world's ground in the physics world: the collider is the terrain that is drawn, the
// bridges carry a truck over the river, the water still loses the level and the town's houses
// and shops are solid.
#include "scenes/MapWorld.h"

#include "platform/physics/BulletWorld.h"
#include "platform/physics/RigidBody.h"
#include "scenes/TerrainShapes.h"
#include "scenes/TownBuildings.h"

#include <algorithm>
#include <cmath>
#include <glm/geometric.hpp>

namespace hr::test {
namespace {

TEST(TerrainPhysics, TheColliderIsTheDrawnGroundAtEveryPointTested) {
    MapWorld map;
    const Terrain& t = map.content().terrain();
    auto* physics = BulletWorld::of(map.scene());
    ASSERT_TRUE(physics);
    int compared = 0;
    float worst = 0.0f;
    // points on and between the samples, over land, banks and water beds
    for (float x = -1180.0f; x <= 1180.0f; x += 37.3f)
        for (float z = -1180.0f; z <= 1180.0f; z += 41.9f) {
            const auto hit = physics->lineTest({x, 60.0f, z}, {x, -60.0f, z});
            ASSERT_TRUE(hit) << x << ", " << z;
            if (!hit->object || hit->object->name() != "GroundCollider") continue;
            worst = std::max(worst, std::abs(hit->point.y - t.height({x, z})));
            ++compared;
        }
    EXPECT_GT(compared, 3000);
    EXPECT_LT(worst, 0.01f);
    // and the drawn mesh of a tile holds the very samples the collider is made of
    const Tile tile{-5, 1}; // the river by the woods
    const MeshData g = terrainGeometry(map.content(), tile);
    const std::size_t samples = 26 * 26; // then the skirts
    ASSERT_GT(g.positions.size(), samples);
    const auto surfaceEnd = g.positions.begin() + samples;
    float drawnOff = 0.0f;
    for (auto p = g.positions.begin(); p != surfaceEnd; ++p)
        drawnOff = std::max(drawnOff, std::abs(p->y - t.height(geo::flat(*p))));
    EXPECT_LT(drawnOff, 1e-4f);
    const auto lowest =
        std::min_element(g.positions.begin(), surfaceEnd,
                         [](const glm::vec3& a, const glm::vec3& b) { return a.y < b.y; });
    EXPECT_LT(lowest->y, Terrain::kWaterLine - 1.5f) << "the tile holds the river's bed";
}

// Far tiles are drawn from fewer samples: still the very heights of the samples they keep,
// still covering the whole tile to its edges (where the next tile may keep more), and skirted
// below every edge so that no slit opens between two tiles drawn from different samples.
TEST(TerrainPhysics, CoarserTilesKeepTheSamplesTheEdgesAndASkirtBelow) {
    MapWorld map;
    const Terrain& t = map.content().terrain();
    const Tile tile{-5, 1}; // the river by the woods: banks and a bed
    const glm::vec2 lo{tile.x * kTerrainTile, tile.z * kTerrainTile};
    const glm::vec2 hi = lo + glm::vec2(kTerrainTile);
    const std::size_t fullSurface = 26 * 26;
    std::size_t previous = 0;
    for (const TerrainLevel& level : kTerrainLevels) {
        SCOPED_TRACE("every " + std::to_string(level.stride) + " samples");
        const MeshData g = terrainGeometry(map.content(), tile, level.stride);
        const auto perSide =
            static_cast<std::size_t>(25 / level.stride + (25 % level.stride ? 2 : 1));
        const std::size_t surface = perSide * perSide;
        ASSERT_EQ(g.positions.size(), surface + 4 * perSide);
        EXPECT_EQ(g.indices.size(), 6 * (perSide - 1) * (perSide - 1) + 4 * 6 * (perSide - 1));
        if (previous) {
            EXPECT_LT(surface, previous) << "coarser than the level before";
        }
        previous = surface;
        EXPECT_LE(surface, fullSurface);
        float lowest = 0.0f, drawnOff = 0.0f;
        double area = 0.0;
        for (std::size_t i = 0; i < surface; ++i) {
            const glm::vec3& p = g.positions[i];
            drawnOff = std::max(drawnOff, std::abs(p.y - t.height(geo::flat(p))));
            lowest = std::min(lowest, p.y);
        }
        EXPECT_LT(drawnOff, 1e-4f);
        for (std::size_t i = surface; i < g.positions.size(); ++i)
            EXPECT_LT(g.positions[i].y, lowest) << "a skirt hangs below the whole tile";
        // the surface's triangles cover the tile exactly, seen from above, facing up
        for (std::size_t k = 0; k < g.indices.size(); k += 3) {
            const glm::vec3 a = g.positions[g.indices[k]], b = g.positions[g.indices[k + 1]],
                            c = g.positions[g.indices[k + 2]];
            const glm::vec3 normal = glm::cross(b - a, c - a);
            if (g.indices[k] >= surface || g.indices[k + 1] >= surface ||
                g.indices[k + 2] >= surface) {
                // a skirt's face looks out of the tile, where the slit is seen from
                const glm::vec2 out = geo::flat((a + b + c) / 3.0f) - (lo + hi) * 0.5f;
                EXPECT_GT(glm::dot(geo::flat(normal), out), 0.0f);
                continue;
            }
            const float up = normal.y;
            EXPECT_GT(up, 0.0f);
            area += 0.5 * up;
        }
        EXPECT_NEAR(area, kTerrainTile * kTerrainTile, 1.0);
        glm::vec2 min{1e9f}, max{-1e9f};
        for (std::size_t i = 0; i < surface; ++i) {
            min = glm::min(min, geo::flat(g.positions[i]));
            max = glm::max(max, geo::flat(g.positions[i]));
        }
        EXPECT_NEAR(min.x, lo.x, 1e-3f);
        EXPECT_NEAR(min.y, lo.y, 1e-3f);
        EXPECT_NEAR(max.x, hi.x, 1e-3f);
        EXPECT_NEAR(max.y, hi.y, 1e-3f);
        // and the mesh the renderer asks for by name is this one
        const std::string name = terrainMeshName(tile, level.stride);
        const auto piece = terrainPieceOf(name);
        ASSERT_TRUE(piece) << name;
        EXPECT_EQ(piece->tile, tile);
        EXPECT_EQ(piece->stride, level.stride);
    }
}

// A truck stops at a house's wall: a line from the street at bumper height towards each front
// meets the town's colliders at that front, and one from above meets its roof.
TEST(TerrainPhysics, TheTownsHousesAndShopsAreSolidFromTheStreetAndFromAbove) {
    MapWorld map;
    auto* physics = BulletWorld::of(map.scene());
    ASSERT_TRUE(physics);
    const std::vector<TownBuilding>& all = map.content().town();
    ASSERT_FALSE(all.empty());
    auto isTown = [](const auto& hit) {
        return hit && hit->object && hit->object->name().starts_with("TownSolids");
    };
    for (const TownBuilding& b : all) {
        const geo::Rect& f = b.footprint;
        const glm::vec2 facing = geo::headingOf(f.yaw);
        const glm::vec2 front = f.center + facing * (f.size.y * 0.5f);
        const auto fromStreet =
            physics->lineTest(geo::lift(front + facing * 6.0f, 1.0f), geo::lift(f.center, 1.0f));
        ASSERT_TRUE(isTown(fromStreet)) << f.center.x << ", " << f.center.y;
        EXPECT_LT(glm::distance(geo::flat(fromStreet->point), front), 0.1f);
        const auto fromAbove =
            physics->lineTest(geo::lift(f.center, 40.0f), geo::lift(f.center, -1.0f));
        ASSERT_TRUE(isTown(fromAbove)) << f.center.x << ", " << f.center.y;
        EXPECT_GT(fromAbove->point.y, b.walls);
    }
}

TEST(TerrainPhysics, ATruckWithATankerCrossesEveryBridgeOnItsDeck) {
    MapWorld map;
    const World& w = map.content().world;
    ASSERT_FALSE(w.bridges.empty());
    int n = 0;
    for (const Bridge& b : w.bridges) {
        const glm::vec2 u = glm::normalize(b.to - b.from);
        float lowest = 1e9f;
        SceneObject& truck = map.drive(b.from - u * 45.0f, u, 30.0f, 14.0f, [&](SceneObject& o) {
            lowest = std::min(lowest, o.position().y);
        });
        const glm::vec2 end = geo::flat(truck.position());
        EXPECT_GT(glm::dot(end - b.to, u), 15.0f) << "bridge " << n << " not crossed";
        EXPECT_GT(lowest, -0.3f) << "bridge " << n << ": the truck sank";
        truck.destroy();
        map.host.step(1);
        ++n;
    }
}

TEST(TerrainPhysics, ATruckOnTheRoadsEdgeIsLedOntoTheBridgeNotStoppedByItsRail) {
    // Played by hand: a rig a metre off its lane met the blunt end of a bridge's rail and
    // stood there. Driven on either edge of the road, it is led in along the rail and crosses.
    MapWorld map;
    const World& w = map.content().world;
    int n = 0;
    for (const Bridge& b : w.bridges) {
        const glm::vec2 u = glm::normalize(b.to - b.from);
        for (const float side : {-1.0f, 1.0f}) {
            const glm::vec2 edge = geo::rightOf(u) * side * (w.roadWidth * 0.5f);
            float slowest = 1e9f;
            SceneObject& truck =
                map.drive(b.from - u * 45.0f + edge, u, 30.0f, 16.0f, [&](SceneObject& o) {
                    if (glm::dot(geo::flat(o.position()) - b.from, u) > -10.0f &&
                        glm::dot(geo::flat(o.position()) - b.to, u) < 0.0f)
                        slowest = std::min(
                            slowest, glm::length(o.getComponent<RigidBody>()->velocity()) * 3.6f);
                });
            const glm::vec2 end = geo::flat(truck.position());
            EXPECT_GT(glm::dot(end - b.to, u), 15.0f) << "bridge " << n << " side " << side;
            EXPECT_GT(slowest, 15.0f) << "bridge " << n << " side " << side;
            truck.destroy();
            map.host.step(1);
        }
        ++n;
    }
}

TEST(TerrainPhysics, DrivingIntoTheRiverStillMeetsTheWatersHazard) {
    MapWorld map;
    const World& w = map.content().world;
    // From the east bank of the river by the woods, straight at the water.
    const WaterArea& river = w.water[2];
    ASSERT_TRUE(river.hazard);
    const glm::vec2 start = river.area.center + glm::vec2(river.area.size.x * 0.5f + 25.0f, 0.0f);
    float lowest = 1e9f;
    map.drive(start, {-1.0f, 0.0f}, 25.0f, 8.0f,
              [&](SceneObject& o) { lowest = std::min(lowest, o.position().y); });
    EXPECT_LT(lowest, Terrain::kWaterLine - 1.0f) << "down the bank into the bed";
    const auto& lines = map.engine().log().lines();
    EXPECT_TRUE(std::any_of(lines.begin(), lines.end(), [](const std::string& l) {
        return l.find("the truck entered a hazard") != std::string::npos;
    }));
}

} // namespace
} // namespace hr::test
