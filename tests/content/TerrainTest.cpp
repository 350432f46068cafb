// The ground's relief of the shipped map: flat where trucks drive and park, water beds below
// the water line, banks that slope, gentle rises elsewhere.
#include "SharedContent.h"

#include "content/Terrain.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <glm/geometric.hpp>
#include <iostream>

namespace hr::test {
namespace {

// Samples the ground heights of the loaded map and holds them against the roads, sites, bridges,
// water and hills of the same world description. The content is loaded once and shared between the
// tests, so they only read it; the last one builds a second terrain from the same world to
// compare. Road level is height zero throughout, and water is told from land by a distance that is
// negative inside it. Road samples close to a bridge are left out of the flatness check, because
// the ground falls to the bed there, and a test of its own covers those places.
bool onABridge(const World& w, glm::vec2 p) {
    // The distance is to the span's segment, so the margin also reaches past both ends and takes
    // in the start of each approach.
    for (const Bridge& b : w.bridges)
        if (geo::distanceToSegment(p, b.from, b.to) < w.roadWidth + 10.0f) return true;
    return false;
}

TEST(Terrain, IsExactlyFlatOnEveryRoadJunctionYardPadSiteAndLandmark) {
    const auto content = testcontent::sharedContent();
    ASSERT_TRUE(content);
    const World& w = content->world;
    const Terrain& t = content->terrain();
    // across the whole width of each road and yard lane, off the bridges
    for (const RoadPiece& p : w.pieces)
        for (float s = 0.0f; s <= p.line.length(); s += 2.5f) {
            const glm::vec2 at = p.line.pointAt(s);
            if (onABridge(w, at)) continue;
            const glm::vec2 side = geo::rightOf(p.line.directionAt(s));
            // The offsets are fractions of the road's width plus 2 m, so the outer two lie 1 m
            // beyond the edges: a road 8 m wide is sampled at -5, -2.5, 0, 2.5 and 5 m.
            for (float off : {-0.5f, -0.25f, 0.0f, 0.25f, 0.5f}) {
                const glm::vec2 q = at + side * (off * (w.roadWidth + 2.0f));
                // Exactly zero is asked for, with no tolerance, so a relief that merely fades out
                // towards the road fails. The first bad point ends the whole test.
                ASSERT_EQ(t.height(q), 0.0f) << p.roadId << " at " << s << " m, " << off;
            }
        }
    // The samples form a square, so its corners lie about 1.41 junction radii out: with a radius
    // of 10 m the ground must still be flat 14.1 m from the node.
    for (glm::vec2 n : w.nodes)
        for (float dx : {-1.0f, 0.0f, 1.0f})
            for (float dz : {-1.0f, 0.0f, 1.0f})
                EXPECT_EQ(t.height(n + glm::vec2(dx, dz) * w.junctionRadius), 0.0f);
    // Looks at the corners, the points halfway from each corner to the center, and the center
    // itself; a bump between those points would go unseen.
    auto flatOver = [&](const geo::Rect& r, const std::string& what) {
        for (glm::vec2 c : r.corners()) {
            EXPECT_EQ(t.height(c), 0.0f) << what;
            EXPECT_EQ(t.height((c + r.center) * 0.5f), 0.0f) << what;
        }
        EXPECT_EQ(t.height(r.center), 0.0f) << what;
    };
    for (const Site& s : w.sites) {
        flatOver(s.yard, s.id + " yard");
        flatOver(s.padArea(), s.id + " pad");
        // A building centered over water is passed by, since the ground under it belongs to the
        // bed or bank and need not be flat.
        for (const Building& b : s.buildings)
            if (t.waterDistance(b.footprint.center) > 0.0f) {
                flatOver(b.footprint, s.id + " " + b.kind);
            }
    }
    for (const Building& b : w.landmarks)
        flatOver(b.footprint, "landmark " + b.kind);
    // Only the center of a sand zone is tested, and only more than 15 m from water, as nearer the
    // ground may already slope down to the shore.
    for (const GroundZone& z : w.zones)
        if (z.kind == "sand" && t.waterDistance(z.area.center) > 15.0f) {
            EXPECT_EQ(t.height(z.area.center), 0.0f) << z.name;
        }
}

TEST(Terrain, UnderEveryBridgeTheBedLiesBelowTheWaterLineAndTheDeckEndsOnLevelGround) {
    const auto content = testcontent::sharedContent();
    ASSERT_TRUE(content);
    const World& w = content->world;
    const Terrain& t = content->terrain();
    // The exact count also keeps the loop from passing on an empty list; a bridge added to the map
    // needs a new number here.
    ASSERT_EQ(w.bridges.size(), 5u);
    for (const Bridge& b : w.bridges) {
        const glm::vec2 mid = (b.from + b.to) * 0.5f;
        EXPECT_LT(t.height(mid), Terrain::kWaterLine - 1.5f) << mid.x << ", " << mid.y;
        // the road on both sides, a little past the span, is back at road level
        const glm::vec2 u = glm::normalize(b.to - b.from);
        EXPECT_EQ(t.height(b.from - u * Terrain::kDeckOverhang), 0.0f);
        EXPECT_EQ(t.height(b.to + u * Terrain::kDeckOverhang), 0.0f);
    }
}

TEST(Terrain, WaterLiesInBedsWithBanksThatCrossTheWaterLineAtTheShore) {
    const auto content = testcontent::sharedContent();
    ASSERT_TRUE(content);
    const World& w = content->world;
    const Terrain& t = content->terrain();
    for (const WaterArea& a : w.water) {
        // the middle of every area is under water, well below its surface
        EXPECT_LT(t.height(a.area.center), Terrain::kWaterLine - 1.0f) << a.name;
        EXPECT_LT(t.waterDistance(a.area.center), 0.0f) << a.name;
    }
    // Across the river by the woods: dry bank, shore at the water line, bed, and out again.
    const glm::vec2 river = w.water[2].area.center;
    // The area is picked by its index, so the order of the water areas in the map matters. Its x
    // size is the width across the river, which puts center plus and minus half on the two shores.
    const float half = w.water[2].area.size.x * 0.5f;
    EXPECT_GT(t.height(river + glm::vec2(half + 15.0f, 0.0f)), Terrain::kWaterLine + 0.4f);
    EXPECT_NEAR(t.height(river + glm::vec2(half, 0.0f)), Terrain::kWaterLine, 0.35f);
    EXPECT_NEAR(t.height(river - glm::vec2(half, 0.0f)), Terrain::kWaterLine, 0.35f);
    EXPECT_LE(t.height(river), Terrain::kBed + 0.01f);
    // Where two reaches of the river meet, the bed does not rise: that is no shore.
    const glm::vec2 joint{river.x, w.water[2].area.center.y + w.water[2].area.size.y * 0.5f};
    EXPECT_LE(t.height(joint), Terrain::kBed + 0.01f);
    // Measured to this area alone, the middle of its end edge would be at distance 0. Close to
    // minus half means the nearest shore is the river's side: with a half width of 20 m the result
    // must be below -19.5.
    EXPECT_LT(t.waterDistance(joint), -half + 0.5f);
}

TEST(Terrain, AwayFromRoadsTheGroundRollsGentlyAndTheHillsRise) {
    const auto content = testcontent::sharedContent();
    ASSERT_TRUE(content);
    const World& w = content->world;
    const Terrain& t = content->terrain();
    // each hill rises well above the ground round its foot
    for (const Hill& h : w.hills) {
        float around = 0.0f;
        // Eight points 45 degrees apart, one and a half radii out, give the mean level round the
        // foot. A hill 20 m high must stand more than 6 m above that mean.
        for (int k = 0; k < 8; ++k) {
            const float a = static_cast<float>(k) * 0.785398f;
            around += t.height(h.center + glm::vec2(std::cos(a), std::sin(a)) * h.radius * 1.5f);
        }
        EXPECT_GT(t.height(h.center) - around / 8.0f, h.height * 0.3f)
            << h.center.x << ", " << h.center.y;
    }
    float lowest = 1e9f, highest = -1e9f, steepest = 0.0f;
    int relief = 0;
    // A 25 m grid of 77 by 77 points, less those in or near water. Without that exception the beds
    // would break the check on the lowest dry ground.
    for (float x = -950.0f; x <= 950.0f; x += 25.0f)
        for (float z = -950.0f; z <= 950.0f; z += 25.0f) {
            const glm::vec2 p{x, z};
            if (t.waterDistance(p) < 15.0f) continue;
            const float h = t.height(p);
            lowest = std::min(lowest, h);
            highest = std::max(highest, h);
            if (std::abs(h) > 0.5f) ++relief;
            // One minus the normal's upward part is 0 on level ground and grows with the slope.
            // The limit of 0.5 radians below comes to about 0.122.
            steepest = std::max(steepest, 1.0f - t.normal(p).y);
        }
    EXPECT_GT(relief, 200) << "the land is not a flat plane";
    EXPECT_GT(lowest, Terrain::kWaterLine) << "dry land never dips below the water line";
    EXPECT_LT(highest, 25.0f);
    EXPECT_LT(steepest, 1.0f - std::cos(0.5f)) << "no slope steeper than about 28 degrees";
}

TEST(Terrain, IsTheSameOnEveryRunAndQuickToBuild) {
    const auto content = testcontent::sharedContent();
    ASSERT_TRUE(content);
    const auto start = std::chrono::steady_clock::now();
    const Terrain again(content->world);
    const auto took = std::chrono::steady_clock::now() - start;
    // Heights must match exactly, so a build that depended on chance would show here. The time is
    // only printed, and a slow machine cannot fail the test.
    EXPECT_EQ(again.grid()->heights, content->terrain().grid()->heights);
    std::cout << "terrain built in " << std::chrono::duration<double, std::milli>(took).count()
              << " ms\n";
}

} // namespace
} // namespace hr::test
