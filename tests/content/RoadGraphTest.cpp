// Routing on the roads: yards are driven one way (in, past the pad, out), closed roads are
// avoided, a truck is routed the way it faces, and junction corners are rounded.
#include "content/RoadGraph.h"
#include "SharedContent.h"
#include "content/RouteGuide.h"

#include <algorithm>
#include <cmath>
#include <glm/geometric.hpp>
#include <gtest/gtest.h>

namespace hr {
namespace {

// A square of four junctions, 400 m a side, with a depot on its south side, facing out, and a
// mill on its north side; `fences` names the sites whose grounds are fenced.
Loaded<World> squareWith(const std::string& fences) {
    return parseWorld(R"({
      "size": 1000,
      "nodes": [ { "id": "SW", "at": [0, 0] }, { "id": "SE", "at": [400, 0] },
                 { "id": "NE", "at": [400, 400] }, { "id": "NW", "at": [0, 400] } ],
      "roads": [ { "id": "south", "from": "SW", "to": "SE" }, { "id": "east", "from": "SE", "to": "NE" },
                 { "id": "north", "from": "NE", "to": "NW" }, { "id": "west", "from": "NW", "to": "SW" } ],
      "sites": [ { "id": "depot", "name": "Depot", "road": "south", "near": [200, 0], "side": "right" },
                 { "id": "mill", "name": "Mill", "road": "north", "near": [200, 400], "side": "right" } ],
      "fences": [)" + fences +
                          "] }",
                      "square.json");
}

const World& square() {
    static const auto w = squareWith("");
    if (!w) ADD_FAILURE() << w.error;
    return *w.value;
}

// The same square with the mill's grounds fenced: the fence stands 4 m off the north road's
// edge, open where the yard's lane crosses it, and round the yard 6 m clear of its paving.
const World& fencedSquare() {
    static const auto w = squareWith("\"mill\"");
    if (!w) ADD_FAILURE() << w.error;
    return *w.value;
}

// Where a route leads through a fence or a wall: the first such stretch, or "".
std::string throughAWall(const RoadGraph& g, const Route& r) {
    for (std::size_t i = 0; i + 1 < r.points.size(); ++i)
        if (!g.clearWay(r.points[i], r.points[i + 1]))
            return "from " + std::to_string(r.points[i].x) + "," + std::to_string(r.points[i].y) +
                   " to " + std::to_string(r.points[i + 1].x) + "," +
                   std::to_string(r.points[i + 1].y);
    return "";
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

TEST(RoadGraphTest, FromOutsideAFencedYardTheRouteLeadsByTheRoadAndInByItsOpening) {
    // Played by hand: a tanker that turned off the road just past the plant's way in stood on
    // the grass beside the yard's fence, and the new plan joined the yard's lane a few metres
    // away, behind the fence: the arrow and the map's line pointed through the wire.
    const World& w = fencedSquare();
    RoadGraph g(w);
    const Site& mill = *w.site("mill");
    ASSERT_FALSE(w.fences.empty());
    struct Place {
        const char* what;
        glm::vec2 at;
        float yaw;
    };
    const Place places[] = {
        {"past the way in, beside the fence's corner, facing north", {260.0f, 418.0f}, 0.0f},
        {"past the way in, facing the fence", {260.0f, 418.0f}, 270.0f},
        {"beside the fence, facing back to the road", {262.0f, 440.0f}, 180.0f},
        {"on the verge between the road and the fence", {200.0f, 408.0f}, 90.0f},
        {"behind the grounds, led round their corner", {230.0f, 470.0f}, 90.0f},
    };
    for (const Place& p : places) {
        SCOPED_TRACE(p.what);
        const Route r = g.routeToSite(p.at, p.yaw, mill);
        ASSERT_TRUE(r.found());
        EXPECT_EQ(r.points.front(), p.at);
        EXPECT_EQ(throughAWall(g, r), "");
        const auto roads = roadsOf(w, r);
        EXPECT_EQ(roads.back(), "mill yard");
        EXPECT_NE(std::find(roads.begin(), roads.end(), "north"), roads.end()) << "by the road";
        EXPECT_LT(r.length, 400.0f) << "in by the nearest opening, not round the block";
    }
    // Without a fence the same truck is led straight onto the yard's lane beside it.
    RoadGraph open(square());
    const Route across = open.routeToSite({260.0f, 418.0f}, 0.0f, *square().site("mill"));
    EXPECT_EQ(roadsOf(square(), across).front(), "mill yard");
}

TEST(RoadGraphTest, AroundEveryFencedYardOfTheMapNoWayOntoTheRoadsLeadsThroughAFenceOrAWall) {
    // Places round each fenced site's grounds, 12 m apart out to 24 m from its fence, facing
    // four ways: the route's way onto the roads (its stretches off them) never crosses a fence
    // or a building's wall, to the site itself or to the next one. Among them the tanker's place of
    // job 1 of mode 4, past the plant's way in by its fence.
    auto content = testcontent::sharedContent();
    ASSERT_TRUE(content);
    const World& w = content->world;
    const RoadGraph& g = *content->roads;
    auto standsFree = [&](glm::vec2 p) {
        for (const FenceRun& f : w.fences)
            if (geo::distanceToSegment(p, f.from, f.to) < 2.0f) return false;
        for (const Site& s : w.sites)
            for (const Building& b : s.buildings)
                if (b.footprint.distanceTo(p) < 2.0f) return false;
        return w.onMap(p, 20.0f) && !w.inHazardWater(p, 2.0f);
    };
    auto offTheRoads = [&](glm::vec2 a, glm::vec2 b) {
        return w.distanceToRoad((a + b) * 0.5f) > w.roadWidth * 0.5f;
    };
    int tried = 0;
    std::vector<std::string> faults;
    for (std::size_t i = 0; i < w.sites.size(); ++i) {
        const Site& site = w.sites[i];
        // The fenced grounds in the site's frame (along the road, out from it).
        auto local = [&](glm::vec2 p) {
            return glm::vec2(glm::dot(p - site.roadPoint, site.along),
                             glm::dot(p - site.roadPoint, site.out));
        };
        // Its fence: the runs nearer its yard than any other site's.
        auto ownsEnd = [&](glm::vec2 end) {
            return std::none_of(w.sites.begin(), w.sites.end(), [&](const Site& other) {
                return other.yard.distanceTo(end) < site.yard.distanceTo(end);
            });
        };
        glm::vec2 lo(1e9f), hi(-1e9f);
        for (const FenceRun& f : w.fences)
            for (const glm::vec2 end : {f.from, f.to})
                if (glm::length(end - site.roadPoint) < 200.0f && ownsEnd(end)) {
                    lo = glm::min(lo, local(end));
                    hi = glm::max(hi, local(end));
                }
        if (lo.x > hi.x) continue;
        const Site& other = w.sites[(i + 1) % w.sites.size()];
        // Beside the grounds, between them and the road, where a truck that missed a yard's
        // opening ends up, and behind them, from where it is led round their corners.
        for (float a = lo.x - 24.0f; a <= hi.x + 24.0f; a += 12.0f)
            for (float o = 0.0f; o <= hi.y + 24.0f; o += 12.0f) {
                const bool outside =
                    a < lo.x - 3.0f || a > hi.x + 3.0f || o < lo.y - 3.0f || o > hi.y + 3.0f;
                const glm::vec2 at = site.roadPoint + site.along * a + site.out * o;
                if (!outside || !standsFree(at)) continue;
                for (int turn = 0; turn < 4; ++turn) {
                    const float yaw = geo::yawOf(site.along) + 90.0f * static_cast<float>(turn);
                    const Site& goal = turn % 2 == 0 ? site : other;
                    const Route r = g.routeToSite(at, yaw, goal, {}, PadApproach::EitherOpening);
                    ++tried;
                    ASSERT_TRUE(r.found()) << site.id << " to " << goal.id;
                    // The way from the truck to the roads: the route's stretches up to there.
                    for (std::size_t k = 0;
                         k + 1 < r.points.size() && offTheRoads(r.points[k], r.points[k + 1]);
                         ++k) {
                        const glm::vec2 p = r.points[k], q = r.points[k + 1];
                        if (!g.clearWay(p, q) && faults.size() < 10)
                            faults.push_back(site.id + " to " + goal.id + " from " +
                                             std::to_string(at.x) + "," + std::to_string(at.y) +
                                             " facing " + std::to_string(yaw));
                    }
                }
            }
    }
    EXPECT_GT(tried, 500);
    for (const std::string& f : faults)
        ADD_FAILURE() << f;
    // The place played by hand.
    const Site& plant = *w.site("manufacturingPlant");
    const Route m4 = g.routeToSite({785.0f, -128.0f}, 270.0f, plant);
    EXPECT_EQ(throughAWall(g, m4), "");
    EXPECT_LT(m4.length, 250.0f);
}

TEST(RoadGraphTest, AWayBlockedByAFenceOrAWallIsNoClearWay) {
    const World& w = fencedSquare();
    RoadGraph g(w);
    const Site& mill = *w.site("mill");
    EXPECT_TRUE(g.clearWay({260.0f, 418.0f}, {260.0f, 400.0f})) << "onto the road";
    EXPECT_FALSE(g.clearWay({260.0f, 418.0f}, {240.0f, 418.0f})) << "through the fence";
    EXPECT_FALSE(g.clearWay({200.0f, 408.0f}, mill.pad)) << "through the fence by the road";
    EXPECT_TRUE(g.clearWay({240.0f, 400.0f}, {240.0f, 430.0f})) << "in by the opening";
}

TEST(RoadGraphTest, NearTheGoalsWayOutTheRouteGoesInThereNotRoundTheBlock) {
    // Played by hand: a truck that missed the goal's way in drove on towards its way out,
    // the pad a stone's throw off; the yard is one way, so the route went round the block.
    const World& w = fencedSquare();
    RoadGraph g(w);
    const Site& mill = *w.site("mill");
    const glm::vec2 exit = w.nodes[static_cast<std::size_t>(mill.exitNode)];
    const glm::vec2 between = mill.roadPoint; // on the road, heading for the way out (west)
    const Route yardsWay = g.routeToSite(between, 270.0f, mill, {}, PadApproach::YardsWay);
    ASSERT_TRUE(yardsWay.found());
    EXPECT_GT(yardsWay.length, 1000.0f) << "a parking bay is still taken the yard's way";
    const Route r = g.routeToSite(between, 270.0f, mill, {}, PadApproach::EitherOpening);
    ASSERT_TRUE(r.found());
    EXPECT_LT(r.length, glm::length(exit - between) + 80.0f);
    EXPECT_LT(glm::length(r.points.back() - mill.pad), 0.5f);
    EXPECT_EQ(throughAWall(g, r), "");
    EXPECT_EQ(roadsOf(w, r), (std::vector<std::string>{"north", "mill yard"}));
    // From the verge inside the yard's paving but outside its fence, likewise by the road.
    const Route verge =
        g.routeToSite({200.0f, 408.0f}, 270.0f, mill, {}, PadApproach::EitherOpening);
    EXPECT_EQ(throughAWall(g, verge), "");
    EXPECT_LT(verge.length, 150.0f);
    // Coming along the road towards the way in, or from afar, it is taken as ever.
    for (const glm::vec2 at : {glm::vec2(300.0f, 400.0f), glm::vec2(0.0f, 150.0f)}) {
        const float yaw = at.x > 100.0f ? 270.0f : 0.0f;
        const Route ahead = g.routeToSite(at, yaw, mill, {}, PadApproach::EitherOpening);
        EXPECT_EQ(ahead.points, g.routeToSite(at, yaw, mill).points) << at.x << "," << at.y;
    }
}

TEST(RoadGraphTest, ATruckThatRanPastAJunctionOntoTheGrassIsLedBackToTheRoadItMissed) {
    // Played by hand (mode 5, job 1): the truck ran on past the junction where the route
    // turned north, onto the grass beyond it; the new route, planned from there, went on west
    // and 550 m round, while the road it missed was a few metres back to its right.
    auto content = testcontent::sharedContent();
    ASSERT_TRUE(content);
    const Site& site = *content->world.site("constructionSite");
    const RoadGraph& g = *content->roads;
    const Route before = g.routeToSite({0.8f, -10.2f}, -95.0f, site);
    ASSERT_TRUE(before.found());
    for (const glm::vec2 at : {glm::vec2(-1.8f, -10.4f), glm::vec2(-5.0f, -10.0f)}) {
        const Route r = g.routeToSite(at, -94.0f, site);
        ASSERT_TRUE(r.found());
        EXPECT_LT(r.length, before.length + 30.0f) << at.x;
        EXPECT_EQ(throughAWall(g, r), "") << at.x;
    }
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
