// Routing on the roads: yards are driven one way (in, past the pad, out), closed roads are
// avoided, a truck is routed the way it faces, and junction corners are rounded.
#include "content/RoadGraph.h"
#include "content/RouteGuide.h"

#include <cmath>
#include <glm/geometric.hpp>
#include <gtest/gtest.h>

namespace hr {
namespace {

// A square of four junctions, 400 m a side, with a depot on its south side, facing out.
const World& square() {
    static const auto w = parseWorld(R"({
      "size": 1000,
      "nodes": [ { "id": "SW", "at": [0, 0] }, { "id": "SE", "at": [400, 0] },
                 { "id": "NE", "at": [400, 400] }, { "id": "NW", "at": [0, 400] } ],
      "roads": [ { "id": "south", "from": "SW", "to": "SE" }, { "id": "east", "from": "SE", "to": "NE" },
                 { "id": "north", "from": "NE", "to": "NW" }, { "id": "west", "from": "NW", "to": "SW" } ],
      "sites": [ { "id": "depot", "name": "Depot", "road": "south", "near": [200, 0], "side": "right" },
                 { "id": "mill", "name": "Mill", "road": "north", "near": [200, 400], "side": "right" } ]
    })",
                                     "square.json");
    if (!w) ADD_FAILURE() << w.error;
    return *w.value;
}

std::vector<std::string> roadsOf(const World& w, const Route& r) {
    std::vector<std::string> out;
    for (int p : r.pieces) {
        const RoadPiece& piece = w.pieces[static_cast<std::size_t>(p)];
        const std::string id = piece.yardOf.empty() ? piece.roadId : piece.yardOf + " yard";
        if (out.empty() || out.back() != id) out.push_back(id);
    }
    return out;
}

TEST(RoadGraphTest, FromAPadTheTruckDrivesOutOfTheYardAndAround) {
    const World& w = square();
    RoadGraph g(w);
    const Site& depot = *w.site("depot");
    const Site& mill = *w.site("mill");
    const Route r = g.routeToSite(depot.pad, depot.padYaw, mill);
    ASSERT_TRUE(r.found());
    EXPECT_EQ(roadsOf(w, r),
              (std::vector<std::string>{"depot yard", "south", "east", "north", "mill yard"}));
    EXPECT_LT(glm::length(r.points.front() - depot.pad), 0.5f);
    EXPECT_LT(glm::length(r.points.back() - mill.pad), 0.5f);
}

TEST(RoadGraphTest, ClosedRoadsAreDrivenRound) {
    const World& w = square();
    RoadGraph g(w);
    const Site& depot = *w.site("depot");
    const Site& mill = *w.site("mill");
    const Route open = g.routeToSite(depot.pad, depot.padYaw, mill);
    const Route detour = g.routeToSite(depot.pad, depot.padYaw, mill, {"east"});
    ASSERT_TRUE(detour.found());
    const auto roads = roadsOf(w, detour);
    EXPECT_EQ(std::count(roads.begin(), roads.end(), "east"), 0);
    EXPECT_NE(std::find(roads.begin(), roads.end(), "west"), roads.end());
    EXPECT_GT(detour.length, open.length);
    EXPECT_FALSE(g.routeToSite(depot.pad, depot.padYaw, mill, {"east", "west"}).found());
}

TEST(RoadGraphTest, ATruckIsRoutedTheWayItFaces) {
    const World& w = square();
    RoadGraph g(w);
    const Site& mill = *w.site("mill");
    // On the west road, once facing north and once facing south.
    const Route north = g.routeToSite({0.0f, 150.0f}, 0.0f, mill);
    const Route south = g.routeToSite({0.0f, 150.0f}, 180.0f, mill);
    ASSERT_TRUE(north.found());
    ASSERT_TRUE(south.found());
    EXPECT_EQ(roadsOf(w, north).front(), "west");
    EXPECT_EQ(roadsOf(w, north)[1], "north");
    const auto southRoads = roadsOf(w, south);
    EXPECT_NE(std::find(southRoads.begin(), southRoads.end(), "south"), southRoads.end());
    // The start of a route is where the truck stands, even off the road.
    const Route off = g.routeToSite({30.0f, 150.0f}, 0.0f, mill);
    ASSERT_TRUE(off.found());
    EXPECT_EQ(off.points.front(), glm::vec2(30.0f, 150.0f));
    EXPECT_GT(off.points[1].y, 165.0f) << "it joins the road ahead, not level with the truck";
}

TEST(RoadGraphTest, ATruckBesideTheRoadIsLedOntoItAheadAndNeverBack) {
    // Rolling north on the grass 20 m east of the west road: every new plan joins the road
    // ahead, so the arrow leads forwards and onto the road, never back to where it planned.
    const World& w = square();
    RoadGraph g(w);
    const Site& mill = *w.site("mill");
    RouteGuide guide([&](glm::vec2 at, float yaw) { return g.routeToSite(at, yaw, mill).points; });
    for (float z = 100.0f; z <= 200.0f; z += 0.5f) {
        guide.update({20.0f, z}, {0.0f, 1.0f}, 8.0f);
        ASSERT_TRUE(guide.arrow());
        EXPECT_GT(guide.arrow()->y, 0.3f) << "at z " << z;
        EXPECT_LT(guide.arrow()->x, 0.0f) << "at z " << z << ": towards the road";
    }
}

TEST(RoadGraphTest, OnTheGrassInsideABendTheRouteCutsAheadToTheRoadBeyondIt) {
    // Played by hand: rolling north-east on the grass inside the corner where the west road
    // turns onto the north road, a new plan joined the west road level with the truck and the
    // arrow pointed hard left, back round the corner, with the north road just ahead.
    const World& w = square();
    RoadGraph g(w);
    const Site& mill = *w.site("mill");
    const glm::vec2 at{16.0f, 372.0f};
    const glm::vec2 heading = geo::headingOf(45.0f);
    const Route r = g.routeToSite(at, 45.0f, mill);
    ASSERT_TRUE(r.found());
    EXPECT_EQ(r.points.front(), at);
    const glm::vec2 first = glm::normalize(r.points[1] - at);
    EXPECT_GT(glm::dot(first, heading), 0.7f) << "the way to the road lies ahead";
    for (const glm::vec2& p : r.points)
        EXPECT_GT(p.x, 5.0f) << "it joins the north road, never back on the west road";
    RouteGuide guide(
        [&](glm::vec2 from, float yaw) { return g.routeToSite(from, yaw, mill).points; });
    guide.update(at, heading, 3.0f);
    ASSERT_TRUE(guide.arrow());
    EXPECT_GT(glm::dot(*guide.arrow(), heading), 0.5f) << "the arrow leads on, not round";
}

TEST(RoadGraphTest, InsideTheGoalsYardThePadIsStraightAcrossThePaving) {
    // A truck that came into the yard by the way out, or turned round on its paving, sees the
    // pad ahead: the route goes there, not out of the yard and round the block to come in again.
    const World& w = square();
    RoadGraph g(w);
    const Site& mill = *w.site("mill");
    const glm::vec2 corners[] = {mill.yard.center + 0.4f * mill.out * mill.yard.size.y,
                                 mill.yard.center - 0.3f * mill.along * mill.yard.size.x,
                                 mill.yard.center + 0.3f * mill.along * mill.yard.size.x};
    for (const glm::vec2 at : corners)
        for (const float yaw : {0.0f, 90.0f, 180.0f, 270.0f}) {
            ASSERT_TRUE(mill.yard.contains(at));
            const Route r = g.routeToSite(at, yaw, mill);
            ASSERT_TRUE(r.found());
            EXPECT_LT(r.length, glm::length(mill.pad - at) + 1.0f)
                << "from " << at.x << "," << at.y << " facing " << yaw;
            EXPECT_LT(glm::length(r.points.back() - mill.pad), 0.5f);
        }
    // From the road beside the yard the truck still goes in by the way in.
    const Route road = g.routeToSite(mill.roadPoint, 270.0f, mill);
    ASSERT_TRUE(road.found());
    EXPECT_EQ(roadsOf(w, road).back(), "mill yard");
}

TEST(RoadGraphTest, JunctionCornersAreRounded) {
    const std::vector<glm::vec2> corner{{0, 0}, {0, 100}, {100, 100}};
    const auto smooth = smoothCorners(corner, 14.0f);
    EXPECT_GT(smooth.size(), corner.size());
    EXPECT_EQ(smooth.front(), corner.front());
    EXPECT_EQ(smooth.back(), corner.back());
    for (const auto& p : smooth) {
        // The arc cuts inside the corner and never runs beyond either road.
        EXPECT_LE(p.y, 100.0f + 1e-3f);
        EXPECT_GE(p.x, -1e-3f);
    }
    const float cut = glm::length(smooth[smooth.size() / 2] - glm::vec2(0, 100));
    EXPECT_NEAR(cut, 14.0f * (std::sqrt(2.0f) - 1.0f), 0.5f);
    // Gentle bends are left as they are.
    const std::vector<glm::vec2> gentle{{0, 0}, {0, 100}, {5, 200}};
    EXPECT_EQ(smoothCorners(gentle, 14.0f).size(), gentle.size());
}

TEST(RoadGraphTest, RoundedRoadsKeepTheirRadius) {
    std::string problem;
    auto pts = geo::roundCorners({{0, 0}, {0, 300}, {300, 300}}, 100.0f, 6.0f, &problem);
    ASSERT_TRUE(pts) << problem;
    for (const auto& p : *pts)
        if (p.y > 200.0f && p.x < 100.0f) {
            EXPECT_NEAR(glm::length(p - glm::vec2(100, 200)), 100.0f, 0.05f);
        }
    EXPECT_FALSE(geo::roundCorners({{0, 0}, {0, 50}, {300, 50}}, 100.0f, 6.0f, &problem));
    EXPECT_NE(problem.find("do not fit"), std::string::npos);
}

} // namespace
} // namespace hr
