// The works' yards can be driven: the longest rig the garage offers turns into every yard from
// either lane of the road, coming either way, and out of it onto either lane either way, at
// full lock, and touches no fence and no building; and a rig that does run into a fence slides
// on along it instead of stopping dead.
#include "scenes/MapWorld.h"

#include "content/YardOpenings.h"
#include "platform/physics/Collider.h"
#include "platform/services/StandardEngine.h"
#include "scenes/Props.h"

#include <cmath>
#include <glm/geometric.hpp>
#include <numbers>
#include <sstream>

namespace hr::test {
namespace {

constexpr float kDeg = std::numbers::pi_v<float> / 180.0f;
constexpr float kKmh = 12.0f;     // a walking pace, at which full lock is there to be had
constexpr float kTrimmed = 20.0f; // metres off the end of each drive

// The longest pair of truck and trailer in the catalogue, end to end.
std::pair<const TruckData*, const TrailerData*> longestRig(const VehicleCatalogue& cat) {
    std::pair<const TruckData*, const TrailerData*> best{nullptr, nullptr};
    float length = 0.0f;
    for (const TruckData& t : cat.trucks)
        for (const TrailerData& tr : cat.trailers)
            if (const float l = rigOutlineOf(t, tr).length(); l > length) {
                length = l;
                best = {&t, &tr};
            }
    return best;
}

// Where the rig stands, from the physics: the truck's and the trailer's outlines.
struct Footprint {
    geo::Rect truck;
    geo::Rect trailer;
};

Footprint footprintOf(const BuiltTruck& rig, const TruckData& t, const TrailerData& tr) {
    auto outline = [](const SceneObject& o, glm::vec3 size) {
        return geo::Rect{
            geo::flat(o.position()), {size.x, size.z}, geo::yawOf(geo::flat(o.forward()))};
    };
    return {outline(*rig.truck, t.size), outline(*rig.trailer, tr.size)};
}

// What in the world a rig's outline comes nearer than `gap` to: a fence or a solid building.
std::string touched(const World& w, const geo::Rect& r, float gap) {
    for (const FenceRun& f : w.fences)
        if (r.distanceToSegment(f.from, f.to) < gap) {
            std::ostringstream s;
            s << "the fence from " << f.from.x << ", " << f.from.y << " to " << f.to.x << ", "
              << f.to.y;
            return s.str();
        }
    for (const Site& s : w.sites)
        for (const Building& b : s.buildings) {
            if (!b.solid) continue;
            const std::vector<glm::vec2> c = b.footprint.corners();
            for (std::size_t i = 0; i < c.size(); ++i)
                if (r.distanceToSegment(c[i], c[(i + 1) % c.size()]) < gap ||
                    b.footprint.contains(r.center))
                    return "a building of " + s.id;
        }
    return {};
}

// A driver that keeps the rear axle on a line and turns at the lock the line's bends ask for:
// at a bend drawn at full lock's radius the wheel is held at full lock.
DriverInput follow(const geo::Polyline& line, const RigOutline& rig, glm::vec2 rear,
                   glm::vec2 forward, float speedKmh, float kmh) {
    const auto at = line.project(rear);
    // the steering takes a moment to wind on: look that far ahead for the bend
    const float ahead = at.along + std::max(1.0f, speedKmh / 3.6f * 0.5f);
    const float bend = geo::yawDifference(geo::yawOf(line.directionAt(ahead - 0.5f)),
                                          geo::yawOf(line.directionAt(ahead + 0.5f)));
    const float lockFor = std::atan(rig.wheelbase * bend * kDeg) / kDeg;
    const float heading =
        geo::yawDifference(geo::yawOf(forward), geo::yawOf(line.directionAt(at.along)));
    const float aside = glm::dot(rear - at.point, geo::rightOf(line.directionAt(at.along)));
    DriverInput in;
    in.steer = std::clamp(lockFor / rig.lockDegrees + 0.04f * heading - 0.25f * aside, -1.0f, 1.0f);
    const float error = kmh - speedKmh;
    in.throttle = std::clamp(error * 0.3f, 0.0f, 1.0f);
    in.brake = std::clamp(-error * 0.2f, 0.0f, 1.0f);
    return in;
}

struct DriveResult {
    int impacts = 0;
    std::string touched; // the first thing the rig came too near, if any
    float left = 0.0f;   // of the line, at the end
    float lock = 0.0f;   // the most the wheel was turned, degrees
};

DriveResult driveLine(MapWorld& map, const TruckData& t, const TrailerData& tr,
                      const geo::Polyline& line, float kmh) {
    const World& w = map.content().world;
    const RigOutline rig = rigOutlineOf(t, tr);
    const float rearZ = rig.front - t.size.z * 0.5f; // the truck's origin ahead of its rear axle
    const glm::vec2 start = line.pointAt(0.0f) + line.directionAt(0.0f) * rearZ;
    BuiltTruck built = map.place(t, &tr, start, line.directionAt(0.0f));
    DriveResult r;
    const float seconds = line.length() / (kmh / 3.6f) * 1.6f + 5.0f;
    for (int i = 0; i < static_cast<int>(seconds / 0.02f); ++i) {
        const glm::vec2 forward = geo::flat(built.truck->forward());
        const glm::vec2 rear = geo::flat(built.truck->position()) - forward * rearZ;
        if (line.length() - line.project(rear).along < 1.0f) break;
        built.controller->setInput(
            follow(line, rig, rear, forward, built.controller->forwardSpeedKmh(), kmh));
        map.host.step(1);
        r.lock = std::max(r.lock, std::abs(built.controller->steerDegrees()));
        if (r.touched.empty()) {
            // the colliders' own thickness, and a hand's breadth
            const Footprint f = footprintOf(built, t, tr);
            r.touched = touched(w, f.truck, 0.2f);
            if (r.touched.empty()) r.touched = touched(w, f.trailer, 0.2f);
        }
    }
    const glm::vec2 forward = geo::flat(built.truck->forward());
    r.left =
        line.length() - line.project(geo::flat(built.truck->position()) - forward * rearZ).along;
    r.impacts = built.controller->impactCount();
    built.truck->destroy();
    map.host.step(1);
    return r;
}

// The drives of a site's yard at full lock, in the world, each with a run-up along its start.
std::vector<YardDrive> fullLockDrives(const World& w, const Site& s, const RigOutline& rig) {
    std::vector<YardDrive> drives;
    for (YardDrive d : yardDrives(w, rig.turnRadius())) {
        if (d.path.empty()) continue;
        std::vector<glm::vec2> points{d.path.pointAt(0.0f) - d.path.directionAt(0.0f) * 8.0f};
        for (glm::vec2 p : d.path.points())
            points.push_back(p);
        for (glm::vec2& p : points)
            p = fromYardFrame(s, p);
        // the end of the last straight only waits for the trailer to come in line
        const geo::Polyline line(std::move(points));
        d.path = line.slice(0.0f, line.length() - kTrimmed);
        drives.push_back(std::move(d));
    }
    return drives;
}

// A fence 200 m long on open ground, or a wall as long; truck 1 with a tanker running at it at
// 30 km/h and `angle` degrees, the wheel straight, and the throttle floored from the knock on.
struct Knock {
    float speedAlong = 0.0f; // km/h along the obstacle, 3 s after the knock
    int impacts = 0;
};

Knock knock(bool fence, float angle) {
    EngineConfig config;
    useBulletPhysics(config);
    StandardEngine engine(config);
    World w;
    w.fences.push_back({{0.0f, 0.0f}, {0.0f, 200.0f}});
    engine.scenes().registerScene("Knock", [&](Scene& s) {
        SceneObject& g = s.createObject("Ground");
        g.setPosition({0, -1, 0});
        g.addComponent<Collider>(Shape::box({500, 1, 500}));
        if (fence) {
            buildProps(s.createObject("World"), w);
            return;
        }
        SceneObject& wall = s.createObject("Wall");
        wall.setPosition({0.0f, 3.0f, 100.0f});
        wall.addComponent<Collider>(Shape::box({0.1f, 3.0f, 100.0f}));
    });
    engine.scenes().loadNow("Knock");
    HeadlessHost host(engine, 0.02f);
    const auto content = testcontent::sharedContent();
    const VehicleCatalogue& cat = content->vehicles;
    const glm::vec2 heading = geo::headingOf(angle); // towards +x, the fence's side
    TruckOptions options;
    options.visuals = false;
    options.position = geo::lift(glm::vec2(-9.0f, 10.0f), 0.2f);
    options.yawDegrees = geo::yawOf(heading);
    BuiltTruck rig = buildTruck(*engine.scenes().active(), *cat.truck(1),
                                cat.trailer(TrailerKind::Tanker), options);
    host.step(25);
    Knock k;
    int after = -1;
    for (int i = 0; i < 1500 && after < 150; ++i) {
        DriverInput in;
        const float error = 30.0f - rig.controller->forwardSpeedKmh();
        in.throttle = std::clamp(error * 0.3f, 0.0f, 1.0f);
        in.brake = std::clamp(-error * 0.15f, 0.0f, 1.0f);
        if (after >= 0) in = {1.0f, 0.0f, 0.0f, false};
        rig.controller->setInput(in);
        host.step(1);
        if (after >= 0) ++after;
        if (after < 0 && rig.controller->impactCount() > 0) after = 0;
    }
    k.impacts = rig.controller->impactCount();
    k.speedAlong = rig.controller->forwardSpeedKmh() * rig.truck->forward().z;
    return k;
}

// Steep enough that a wall's grip holds the rig against it.
TEST(YardFences, ARigThatKnocksAFenceDrivesOnAlongItWhereAWallHoldsIt) {
    const Knock fence = knock(true, 50.0f);
    EXPECT_GE(fence.impacts, 1) << "the rig never reached the fence";
    EXPECT_GT(fence.speedAlong, 12.0f) << "the fence held the rig";
    const Knock wall = knock(false, 50.0f);
    EXPECT_GE(wall.impacts, 1) << "the rig never reached the wall";
    EXPECT_LT(wall.speedAlong, 5.0f) << "a wall stays hard";
}

class YardDrives : public ::testing::TestWithParam<std::string> {};

TEST_P(YardDrives, TheLongestRigTurnsInAndOutAtFullLockTouchingNothing) {
    MapWorld map;
    const World& w = map.content().world;
    const Site* site = w.site(GetParam());
    ASSERT_TRUE(site);
    const auto [truck, trailer] = longestRig(map.content().vehicles);
    ASSERT_TRUE(truck && trailer);
    const RigOutline rig = rigOutlineOf(*truck, *trailer);
    int driven = 0;
    for (const YardDrive& d : fullLockDrives(w, *site, rig)) {
        SCOPED_TRACE(std::string(d.in ? "in from" : "out to") + " the lane at " +
                     std::to_string(d.lane) + " m, heading " + (d.heading > 0 ? "+x" : "-x"));
        const DriveResult r = driveLine(map, *truck, *trailer, d.path, kKmh);
        EXPECT_EQ(r.impacts, 0);
        EXPECT_EQ(r.touched, "");
        EXPECT_LT(r.left, 3.0f) << "the rig did not get through";
        EXPECT_GT(r.lock, rig.lockDegrees * 0.95f) << "the turns were not taken at full lock";
        ++driven;
    }
    EXPECT_EQ(driven, 8); // in and out, from and to both lanes, both ways
}

std::vector<std::string> siteIds() {
    std::vector<std::string> ids;
    if (const auto c = testcontent::sharedContent())
        for (const Site& s : c->world.sites)
            ids.push_back(s.id);
    return ids;
}

INSTANTIATE_TEST_SUITE_P(EveryYard, YardDrives, ::testing::ValuesIn(siteIds()),
                         [](const auto& info) { return info.param; });

} // namespace
} // namespace hr::test
