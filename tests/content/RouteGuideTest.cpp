// The driver's guidance: the arrow points at the route some way ahead of the truck, never back
// at what it passed, is not fooled by a route that passes close by itself, and agrees with the
// map's line along the route of every level.
#include "content/RouteGuide.h"
#include "content/Campaign.h"
#include "content/SharedContent.h"

#include <cmath>
#include <glm/geometric.hpp>
#include <gtest/gtest.h>
#include <numbers>

namespace hr {
namespace {

float degreesBetween(glm::vec2 a, glm::vec2 b) {
    const float cross = a.x * b.y - a.y * b.x;
    return std::abs(std::atan2(cross, glm::dot(a, b))) * 180.0f / std::numbers::pi_v<float>;
}

RouteGuide fixedRoute(std::vector<glm::vec2> line, int* plans = nullptr) {
    return RouteGuide([line, plans](glm::vec2, float) {
        if (plans) ++*plans;
        return line;
    });
}

TEST(RouteGuide, LooksFurtherAheadTheFasterTheTruckGoes) {
    EXPECT_FLOAT_EQ(RouteGuide::lookAhead(0.0f), 12.0f);
    EXPECT_GT(RouteGuide::lookAhead(14.0f), 30.0f);
    EXPECT_EQ(RouteGuide::lookAhead(-5.0f), RouteGuide::lookAhead(5.0f));
    EXPECT_LE(RouteGuide::lookAhead(40.0f), 45.0f);
}

TEST(RouteGuide, PointsRoundACornerAndNeverBackAtIt) {
    // north 100 m, then east
    RouteGuide guide = fixedRoute({{0, 0}, {0, 100}, {100, 100}});
    for (float z = 0.0f; z <= 90.0f; z += 0.5f)
        guide.update({0, z}, {0, 1}, 8.0f);
    ASSERT_TRUE(guide.arrow());
    EXPECT_GT(guide.arrow()->x, 0.5f) << "near the corner it already shows the turn";
    for (float x = 0.0f; x <= 30.0f; x += 0.5f)
        guide.update({x, 100}, {1, 0}, 8.0f);
    EXPECT_GT(guide.arrow()->x, 0.99f) << "past the corner it points on, not back";
    EXPECT_EQ(guide.replans(), 0);
    const std::vector<glm::vec2> ahead = guide.ahead();
    EXPECT_NEAR(ahead.front().x, 30.0f, 0.5f);
    EXPECT_EQ(ahead.back(), glm::vec2(100, 100));
}

TEST(RouteGuide, IsNotFooledByARouteThatPassesCloseByItself) {
    // into a yard and out again beside the way in, 8 m apart
    RouteGuide guide = fixedRoute({{0, 0}, {0, 60}, {8, 60}, {8, -40}});
    for (float z = 0.0f; z <= 35.0f; z += 0.5f)
        guide.update({0, z}, {0, 1}, 5.0f);
    // drifting towards the way out, nearer to it than to the way in
    for (float x = 0.0f; x <= 4.5f; x += 0.25f)
        guide.update({x, 35.0f + x}, glm::normalize(glm::vec2(0.3f, 1.0f)), 5.0f);
    ASSERT_TRUE(guide.arrow());
    EXPECT_GT(guide.arrow()->y, 0.9f) << "it still leads on into the yard";
    EXPECT_LT(guide.progress(), 45.0f);
    EXPECT_EQ(guide.replans(), 0);
}

TEST(RouteGuide, PicksTheRouteUpAgainWhereATruckCutsACorner) {
    // out of a yard, round its loop west and back, then east along the road; the truck cuts
    // across the yard's paving straight to the road
    RouteGuide guide = fixedRoute({{0, 0}, {0, 20}, {-12, 20}, {-12, 30}, {100, 30}});
    for (float z = 0.0f; z <= 20.0f; z += 0.5f)
        guide.update({0, z}, {0, 1}, 5.0f);
    for (float k = 0.0f; k <= 1.0f; k += 0.05f)
        guide.update({4.0f * k, 20.0f + 9.5f * k}, glm::normalize(glm::vec2(0.4f, 1.0f)), 6.0f);
    ASSERT_TRUE(guide.arrow());
    EXPECT_GT(guide.arrow()->x, 0.9f) << "on the road it points on along the road, not back";
    EXPECT_NEAR(guide.ahead().front().x, 4.0f, 0.5f);
    EXPECT_EQ(guide.replans(), 0);
}

TEST(RouteGuide, PlansAgainOnlyWhenTheTruckHasLeftTheRoute) {
    int plans = 0;
    RouteGuide guide = fixedRoute({{0, 0}, {0, 200}}, &plans);
    EXPECT_FALSE(guide.arrow()) << "nothing before the first step";
    for (float x = 0.0f; x <= RouteGuide::kLeftRouteMetres - 1.0f; x += 0.5f)
        guide.update({x, 10}, {0, 1}, 5.0f);
    EXPECT_EQ(plans, 1);
    guide.update({RouteGuide::kLeftRouteMetres + 1.0f, 10}, {0, 1}, 5.0f);
    EXPECT_EQ(plans, 2);
    EXPECT_EQ(guide.replans(), 1);
    // standing on the goal there is no way left to point
    RouteGuide there = fixedRoute({{0, 0}, {0, 20}});
    for (float z = 0.0f; z <= 20.0f; z += 0.5f)
        there.update({0, z}, {0, 1}, 1.0f);
    EXPECT_FALSE(there.arrow());
    RouteGuide none = fixedRoute({});
    none.update({0, 0}, {0, 1}, 0.0f);
    EXPECT_FALSE(none.hasRoute());
    EXPECT_FALSE(none.arrow());
}

TEST(RouteGuide, PlansAgainWhenTheTruckDrivesAwayFromWhereTheArrowPoints) {
    // Played by hand: a route planned as the rig swung past a junction led back along the
    // road it had left; turned into the side road it drove on with the arrow pointing behind
    // it, and on the road, no new route came. The planner here leads the way the truck faces.
    int plans = 0;
    RouteGuide guide([&plans](glm::vec2 at, float yaw) {
        ++plans;
        return std::vector<glm::vec2>{at, at + 200.0f * geo::headingOf(yaw)};
    });
    for (float z = 0.0f; z <= 10.0f; z += 0.5f)
        guide.update({0, z}, {0, 1}, 5.0f);
    EXPECT_EQ(plans, 1);
    // turned round within the route's width, driving south, never as far as having left it
    for (float z = 10.0f; z >= -2.0f; z -= 0.5f)
        guide.update({1.0f, z}, {0, -1}, 5.0f);
    EXPECT_EQ(plans, 2) << "planned again once, not on every step";
    ASSERT_TRUE(guide.arrow());
    EXPECT_LT(guide.arrow()->y, -0.9f) << "it leads the way the truck drives";
    // reversing, or barely moving, away from the arrow is no reason to plan again
    RouteGuide backing = fixedRoute({{0, 0}, {0, 200}}, &plans);
    plans = 0;
    for (float z = 20.0f; z >= 12.0f; z -= 0.5f)
        backing.update({0, z}, {0, 1}, -2.0f);
    for (float z = 12.0f; z >= 8.0f; z -= 0.5f)
        backing.update({0, z}, {0, -1}, 1.0f);
    EXPECT_EQ(plans, 1);
}

// A truck weaving a little about the route of every level, at a speed that changes along it,
// sees the arrow point where the level's route (as the map draws it) goes on ahead of it.
TEST(RouteGuide, AgreesWithTheMapsLineAlongTheRouteOfEveryLevel) {
    auto content = testcontent::sharedContent();
    ASSERT_TRUE(content);
    const RoadGraph& graph = *content->roads;
    int checked = 0;
    for (const auto& mode : content->campaign.modes)
        for (const LevelPlan& plan : mode) {
            const Route route = levelRoute(graph, plan);
            ASSERT_TRUE(route.found()) << plan.label();
            const geo::Polyline map(route.points);
            const Site* finish = content->world.site(plan.finish);
            RouteGuide guide([&](glm::vec2 at, float yaw) {
                return graph.routeToSite(at, yaw, *finish, plan.closedRoads, padApproachOf(plan))
                    .points;
            });
            float worst = 0.0f;
            float worstAt = 0.0f;
            for (float s = 0.0f; s < map.length(); s += 0.5f) {
                const glm::vec2 dir = map.directionAt(s);
                const glm::vec2 at =
                    map.pointAt(s) + geo::rightOf(dir) * 1.5f * std::sin(s / 20.0f);
                const float speed = 3.0f + 10.0f * std::abs(std::sin(s / 150.0f));
                guide.update(at, dir, speed);
                const glm::vec2 ahead =
                    map.pointAt(std::min(map.length(), s + RouteGuide::lookAhead(speed)));
                if (glm::length(ahead - at) < 6.0f) break; // at the finish
                ASSERT_TRUE(guide.arrow()) << plan.label() << " at " << s << " m";
                const float off = degreesBetween(*guide.arrow(), glm::normalize(ahead - at));
                if (off > worst) {
                    worst = off;
                    worstAt = s;
                }
                ++checked;
            }
            EXPECT_LT(worst, 3.0f)
                << plan.label() << ": the arrow is " << worst << " degrees off the map's line at "
                << worstAt << " m of " << map.length();
            EXPECT_EQ(guide.replans(), 0) << plan.label();
        }
    EXPECT_GT(checked, 1000);
}

} // namespace
} // namespace hr
