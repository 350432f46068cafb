// A rig's swept ground and the yards' openings: the trailer follows its kingpin as a trailer
// does, and no fence stands where any rig of the garage sweeps turning into or out of a yard,
// whichever lane it comes from or goes to, at full lock or a little beyond.
#include "content/SharedContent.h"

#include "content/YardOpenings.h"

#include <cmath>
#include <glm/geometric.hpp>
#include <numbers>

namespace hr {
namespace {

// A circle of `radius` round the origin, driven clockwise from (0, -radius) for `turns` turns.
geo::Polyline circle(float radius, float turns) {
    std::vector<glm::vec2> points{{-30.0f, -radius}};
    const int steps = static_cast<int>(turns * 720.0f);
    for (int k = 0; k <= steps; ++k) {
        const float a = static_cast<float>(k) / 720.0f * 2.0f * std::numbers::pi_v<float>;
        points.push_back({radius * std::sin(a), -radius * std::cos(a)});
    }
    return geo::Polyline(std::move(points));
}

TEST(SweptPath, OnACircleTheTrailerSettlesInsideTheTruck) {
    RigOutline rig;
    rig.hitch = 0.0f;
    rig.kingpin = 8.75f;
    for (float radius : {10.0f, 12.0f, 20.0f}) {
        const auto poses = sweep(rig, circle(radius, 2.0f), 0.25f);
        ASSERT_FALSE(poses.empty());
        const RigPose& last = poses.back();
        // the axles on the circle through the kingpin's, at the trailer's length from it
        const glm::vec2 trailing = geo::headingOf(last.trailer.yaw);
        const glm::vec2 axles =
            last.trailer.center - trailing * ((rig.trailerFront - rig.trailerBack) * 0.5f);
        EXPECT_NEAR(glm::length(axles), std::sqrt(radius * radius - rig.kingpin * rig.kingpin),
                    0.05f)
            << radius;
        // and the truck's front outer corner on the widest circle of all
        float widest = 0.0f;
        for (glm::vec2 c : last.tractor.corners())
            widest = std::max(widest, glm::length(c));
        const float outer = radius + rig.width * 0.5f;
        EXPECT_NEAR(widest, std::sqrt(outer * outer + rig.front * rig.front), 0.05f) << radius;
    }
}

TEST(SweptPath, TheGaragesRigsComeDownToThoseNoOtherCovers) {
    const auto content = testcontent::sharedContent();
    ASSERT_TRUE(content);
    const std::vector<RigOutline> rigs = rigOutlinesOf(content->vehicles);
    ASSERT_FALSE(rigs.empty());
    for (const TruckData& t : content->vehicles.trucks)
        for (const TrailerData& tr : content->vehicles.trailers) {
            const RigOutline r = rigOutlineOf(t, tr);
            EXPECT_TRUE(std::any_of(rigs.begin(), rigs.end(),
                                    [&](const RigOutline& o) { return o.covers(r); }))
                << "truck " << t.number << " with the " << tr.name;
        }
    for (std::size_t i = 0; i < rigs.size(); ++i)
        for (std::size_t j = 0; j < rigs.size(); ++j)
            if (i != j) {
                EXPECT_FALSE(rigs[i].covers(rigs[j])) << i << " covers " << j;
            }
}

// Checked outline by outline against every fence near the yard (in the yard's frame), not
// through the grid the fences were cut by: the turn at full lock and short of it, begun where
// the lane meets the yard's lane or late, early or off the lane by as much as a driver may.
TEST(YardOpenings, NoFenceStandsWhereARigTurnsIntoOrOutOfAYard) {
    const auto content = testcontent::sharedContent();
    ASSERT_TRUE(content);
    const World& w = content->world;
    ASSERT_FALSE(w.fences.empty());
    std::vector<std::pair<const Site*, std::vector<FenceRun>>> fenced;
    for (const Site& s : w.sites) {
        std::vector<FenceRun> near;
        for (const FenceRun& f : w.fences)
            if (geo::distanceToSegment(s.roadPoint, f.from, f.to) < 150.0f)
                near.push_back({toYardFrame(s, f.from), toYardFrame(s, f.to)});
        if (!near.empty()) fenced.emplace_back(&s, std::move(near));
    }
    ASSERT_FALSE(fenced.empty());
    // a few metres late or early, a metre and a half off the lane
    const float late = 5.0f, wide = 1.5f;
    const glm::vec2 turnIns[] = {{0.0f, 0.0f},   {late, 0.0f},  {-late, 0.0f},
                                 {late, wide},   {late, -wide}, {-late, wide},
                                 {-late, -wide}, {0.0f, wide},  {late * 0.5f, -wide}};
    float nearest = 1e30f;
    for (const RigOutline& rig : rigOutlinesOf(content->vehicles))
        for (float radius : {rig.turnRadius() * 0.9f, rig.turnRadius(),
                             rig.turnRadius(rig.lockDegrees * 0.7f), w.yard.radius})
            for (glm::vec2 shift : turnIns)
                for (const YardDrive& d : yardDrives(w, radius, shift))
                    for (const RigPose& pose : sweep(rig, d.path, 1.0f))
                        for (const auto& [site, fences] : fenced)
                            for (const geo::Rect& r : {pose.tractor, pose.trailer})
                                for (const FenceRun& f : fences) {
                                    // far enough off for the outline's corners not to matter
                                    const float roughly =
                                        geo::distanceToSegment(r.center, f.from, f.to) -
                                        glm::length(r.size) * 0.5f;
                                    if (roughly > 5.0f) continue;
                                    const float gap = r.distanceToSegment(f.from, f.to);
                                    nearest = std::min(nearest, gap);
                                    ASSERT_GT(gap, 0.9f)
                                        << site->id << ": the fence from " << f.from.x << ", "
                                        << f.from.y << " to " << f.to.x << ", " << f.to.y
                                        << " (in the yard's frame), driving "
                                        << (d.in ? "in" : "out") << " at radius " << radius
                                        << ", the turn slid by " << shift.x << ", " << shift.y;
                                }
    EXPECT_LT(nearest, 4.0f) << "no fence comes near a yard's drives: the test sees nothing";
}

} // namespace
} // namespace hr
