// The chase camera without a window: it frames the whole rig (tractor alone or with a trailer),
// swings round behind turns, looks back while reversing, stays out of walls and above the
// ground, sits in the driver's seat for the cab view, shakes briefly after an impact, and
// frames the rig as the scene's camera tells it.
#include "platform/camera/CameraRig.h"

#include <cmath>
#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>
#include <gtest/gtest.h>
#include <vector>

namespace hr {
namespace {

constexpr float kFrame = 1.0f / 60.0f;

const glm::quat kNorth(1, 0, 0, 0);
const glm::quat kEast = glm::angleAxis(glm::radians(90.0f), glm::vec3(0, 1, 0));

RigView tractor(glm::vec3 at = {0, 0, 0}, glm::quat facing = kNorth) {
    RigView r;
    r.position = at;
    r.rotation = facing;
    r.bounds = {{-1.25f, 0.0f, -3.9f}, {1.25f, 3.8f, 3.9f}};
    r.cab = LocalBox{{-1.25f, 0.7f, 1.3f}, {1.25f, 3.8f, 3.9f}};
    return r;
}

RigView withTanker(glm::vec3 at = {0, 0, 0}) {
    RigView r = tractor(at);
    r.hasTrailer = true;
    r.trailerPosition = at + glm::vec3(0, 0, -7.5f);
    r.trailerRotation = kNorth;
    r.trailerBounds = {{-1.25f, 0.0f, -6.5f}, {1.25f, 3.9f, 6.5f}};
    return r;
}

CameraPose settle(ChaseCamera& cam, const RigView& rig, float seconds,
                  const SightLine& sight = {}) {
    CameraPose p = cam.follow(rig, kFrame, sight);
    for (float t = 0; t < seconds; t += kFrame)
        p = cam.follow(rig, kFrame, sight);
    return p;
}

// Where a point lands on a 16:9 screen, -1..1 each way; z > 1 or w <= 0 means behind or beyond.
glm::vec3 onScreen(const CameraPose& p, glm::vec3 world) {
    const glm::vec4 clip = p.projection(16.0f / 9.0f, 500.0f) * p.view() * glm::vec4(world, 1.0f);
    if (clip.w <= 0.0f) return glm::vec3(9.0f);
    return glm::vec3(clip) / clip.w;
}

bool inView(const CameraPose& p, glm::vec3 world) {
    const glm::vec3 s = onScreen(p, world);
    return std::abs(s.x) < 0.95f && std::abs(s.y) < 0.95f && s.z < 1.0f;
}

TEST(ChaseCamera, SitsBehindAndAboveAndSwingsRoundWithTheTruck) {
    ChaseCamera cam;
    CameraPose p = cam.follow(tractor(), kFrame);
    EXPECT_LT(p.position.z, -8.0f);
    EXPECT_GT(p.position.y, 3.0f);
    EXPECT_GT(p.forward.z, 0.8f);
    // the truck turns to face east: the camera follows over time, not at once
    p = cam.follow(tractor({0, 0, 0}, kEast), kFrame);
    EXPECT_LT(p.position.x, -0.5f);
    EXPECT_LT(p.position.z, -4.0f);
    p = settle(cam, tractor({0, 0, 0}, kEast), 5.0f);
    EXPECT_LT(p.position.x, -8.0f);
    EXPECT_NEAR(p.position.z, 0.0f, 0.1f);
}

TEST(ChaseCamera, CCyclesTheDrivingViewsOnlyAndComesBackFromTheScenesCamera) {
    ChaseCamera cam;
    std::vector<CameraMode> seen;
    for (int i = 0; i < 6; ++i) {
        cam.cycle();
        seen.push_back(cam.mode());
    }
    const std::vector<CameraMode> expected{CameraMode::Far, CameraMode::Cab, CameraMode::Near,
                                           CameraMode::Far, CameraMode::Cab, CameraMode::Near};
    EXPECT_EQ(seen, expected) << "the scene's fixed camera is not one to drive by";
    // asked for by a script, the scene's camera is kept aside from the view driven by
    cam.setMode(CameraMode::Far);
    cam.setMode(CameraMode::Scene);
    EXPECT_EQ(cam.drivingMode(), CameraMode::Far);
    cam.cycle();
    EXPECT_EQ(cam.mode(), CameraMode::Far);
}

// The heading the camera looks along, in degrees from north.
float lookYaw(const CameraPose& p) {
    return glm::degrees(std::atan2(p.forward.x, p.forward.z));
}

TEST(ChaseCamera, CentresTheRoadAheadWithinAFractionOfASecondAfterATurn) {
    // A bend at 30°/s for 3 s (a 90° junction turn), then straight on to the east. Figures at
    // these rates: about 3.7° behind in the bend, under 1° 0.2 s after it.
    for (CameraMode mode : {CameraMode::Near, CameraMode::Far}) {
        SCOPED_TRACE(mode == CameraMode::Near ? "near" : "far");
        ChaseCamera cam;
        cam.setMode(mode);
        RigView rig = withTanker();
        rig.forwardSpeed = 8.0f;
        settle(cam, rig, 1.0f);
        float heading = 0.0f;
        CameraPose p;
        for (float t = 0.0f; t < 3.0f; t += kFrame) {
            heading += 30.0f * kFrame;
            rig.rotation = glm::angleAxis(glm::radians(heading), glm::vec3(0, 1, 0));
            p = cam.follow(rig, kFrame);
        }
        const float inTheBend = heading - lookYaw(p);
        EXPECT_GT(inTheBend, 0.0f) << "it follows, it does not lead";
        EXPECT_LT(inTheBend, 5.0f) << "the view is not far behind the truck in a bend";
        float after = 0.0f;
        for (; after < 2.0f && std::abs(heading - lookYaw(p)) > 1.0f; after += kFrame)
            p = cam.follow(rig, kFrame);
        EXPECT_LT(after, 0.3f) << "seconds until the road ahead is centred within 1°";
    }
}

TEST(ChaseCamera, ABounceOffAWallDoesNotTurnTheViewRound) {
    ChaseCamera cam;
    RigView rig = withTanker();
    settle(cam, rig, 1.0f);
    rig.forwardSpeed = -2.5f; // thrown back off a wall, still in a forward gear
    const CameraPose p = settle(cam, rig, 2.0f);
    EXPECT_FALSE(cam.lookingBack());
    EXPECT_GT(p.forward.z, 0.8f);
}

TEST(ChaseCamera, NearAndFarFrameTheWholeRigWithOrWithoutATrailer) {
    for (CameraMode mode : {CameraMode::Near, CameraMode::Far}) {
        float alone = 0.0f;
        for (bool trailer : {false, true}) {
            SCOPED_TRACE(std::string(mode == CameraMode::Near ? "near" : "far") +
                         (trailer ? " with a tanker" : " tractor alone"));
            ChaseCamera cam;
            cam.setMode(mode);
            const RigView rig = trailer ? withTanker() : tractor();
            const CameraPose p = settle(cam, rig, 1.0f);
            const float rear = trailer ? -14.0f : -3.9f;
            for (float x : {-1.25f, 1.25f})
                for (float y : {0.0f, 3.8f}) {
                    EXPECT_TRUE(inView(p, {x, y, 3.9f})) << "the nose " << x << " " << y;
                    EXPECT_TRUE(inView(p, {x, y, rear})) << "the back " << x << " " << y;
                }
            // the rig does not fill the picture: the road is seen around it
            const float width =
                onScreen(p, {1.25f, 0.0f, rear}).x - onScreen(p, {-1.25f, 0.0f, rear}).x;
            EXPECT_LT(width, 0.8f);
            EXPECT_GT(width, 0.05f);
            const float back = -p.position.z;
            if (trailer) {
                EXPECT_GT(back, alone + 5.0f) << "a longer rig is seen from further back";
            } else {
                alone = back;
            }
        }
    }
}

TEST(ChaseCamera, FramesTheRigAsTheScenesCameraSays) {
    ChaseTuning wide;
    wide.nearView.behind += 10.0f;
    wide.nearView.rise += 4.0f;
    wide.cabFovDegrees = 80.0f;
    const Lens zoom{45.0f, 0.5f, 700.0f};
    ChaseCamera usual, told;
    told.setTuning(wide, zoom);
    const CameraPose a = settle(usual, tractor(), 1.0f);
    const CameraPose b = settle(told, tractor(), 1.0f);
    EXPECT_NEAR(b.position.z, a.position.z - 10.0f, 0.05f);
    EXPECT_NEAR(b.position.y, a.position.y + 4.0f, 0.05f);
    EXPECT_FLOAT_EQ(b.lens.fieldOfViewDegrees, 45.0f);
    EXPECT_FLOAT_EQ(b.lens.nearClip, 0.5f);
    EXPECT_FLOAT_EQ(b.lens.farClip, 700.0f);
    EXPECT_FLOAT_EQ(a.lens.fieldOfViewDegrees, Lens{}.fieldOfViewDegrees);
    told.setMode(CameraMode::Cab);
    const CameraPose cab = told.follow(tractor(), kFrame);
    EXPECT_FLOAT_EQ(cab.lens.fieldOfViewDegrees, 80.0f);
    EXPECT_FLOAT_EQ(cab.lens.farClip, 700.0f) << "the cab sees as far as the scene's lens";
}

TEST(ChaseCamera, FollowsAStraightDriveWithoutShiver) {
    // uneven frame times must not move the camera against the truck
    ChaseCamera cam;
    glm::vec3 truck(0.0f);
    CameraPose p = cam.follow(tractor(truck), kFrame);
    const glm::vec3 offset = p.position - truck;
    for (int i = 0; i < 240; ++i) {
        const float dt = i % 3 == 0 ? kFrame * 2.0f : kFrame;
        truck.z += 20.0f * dt;
        p = cam.follow(tractor(truck), dt);
        ASSERT_LT(glm::distance(p.position - truck, offset), 0.01f) << i;
    }
}

TEST(ChaseCamera, LooksBackWhileReversingAndAheadAgainAfter) {
    ChaseCamera cam;
    RigView rig = withTanker();
    CameraPose p = settle(cam, rig, 1.0f);
    EXPECT_LT(p.position.z, rig.position.z);
    rig.inReverse = true;
    rig.forwardSpeed = -0.3f; // creeping back a little: no swing yet
    p = settle(cam, rig, 1.0f);
    EXPECT_FALSE(cam.lookingBack());
    rig.forwardSpeed = -2.0f;
    p = settle(cam, rig, 4.0f);
    EXPECT_TRUE(cam.lookingBack());
    EXPECT_GT(p.position.z, 3.9f) << "the camera stands beyond the nose";
    EXPECT_LT(p.forward.z, -0.8f) << "looking back along the rig";
    EXPECT_TRUE(inView(p, {0.0f, 2.0f, -14.0f})) << "the trailer's back is seen";
    rig.forwardSpeed = 0.0f; // standing still keeps the view
    p = settle(cam, rig, 1.0f);
    EXPECT_TRUE(cam.lookingBack());
    rig.inReverse = false;
    rig.forwardSpeed = 2.0f;
    p = settle(cam, rig, 4.0f);
    EXPECT_FALSE(cam.lookingBack());
    EXPECT_GT(p.forward.z, 0.8f);
}

TEST(ChaseCamera, StaysOutOfWallsAndAboveTheGround) {
    // a wall across the road 6 m behind the truck, and a bank of earth 4 m high behind it
    const float wallZ = -10.0f, bankY = 4.0f;
    const SightLine wall = [&](glm::vec3 from, glm::vec3 to) -> std::optional<float> {
        const glm::vec3 d = to - from;
        if ((from.z - wallZ) * (to.z - wallZ) < 0.0f) {
            const float t = (wallZ - from.z) / d.z;
            return t * glm::length(d);
        }
        if (from.z < wallZ && from.y > bankY && to.y < bankY) {
            const float t = (bankY - from.y) / d.y;
            return t * glm::length(d);
        }
        return std::nullopt;
    };
    for (CameraMode mode : {CameraMode::Near, CameraMode::Far}) {
        ChaseCamera cam;
        cam.setMode(mode);
        const CameraPose p = settle(cam, withTanker({0, 0, 5}), 1.0f, wall);
        EXPECT_GT(p.position.z, wallZ) << "the camera went through the wall";
        EXPECT_GT(p.position.y, 1.0f);
        EXPECT_TRUE(inView(p, {0.0f, 2.0f, 8.0f})) << "the truck stays in view";
    }
    // boxed in by a wall right behind the truck: the camera comes over the rig, and still
    // shows the truck's nose and the road ahead
    const SightLine boxedIn = [](glm::vec3 from, glm::vec3 to) -> std::optional<float> {
        const float wz = -4.5f;
        if ((from.z - wz) * (to.z - wz) >= 0.0f) return std::nullopt;
        return (wz - from.z) / (to.z - from.z) * glm::distance(from, to);
    };
    {
        ChaseCamera cam;
        const CameraPose p = settle(cam, tractor(), 1.0f, boxedIn);
        EXPECT_GT(p.position.z, -4.5f);
        EXPECT_TRUE(inView(p, {0.0f, 1.0f, 8.0f}));
        EXPECT_TRUE(inView(p, {0.0f, 0.0f, 20.0f}));
    }
    // past the end of the wall, on the bank: the camera stands above it
    const SightLine bank = [&](glm::vec3 from, glm::vec3 to) -> std::optional<float> {
        if (from.y > bankY && to.y < bankY)
            return (from.y - bankY) / (from.y - to.y) * glm::distance(from, to);
        return std::nullopt;
    };
    ChaseCamera cam;
    const CameraPose p = settle(cam, tractor(), 1.0f, bank);
    EXPECT_GE(p.position.y, bankY + 0.99f);
    // no physics at all: still never below the truck's wheels
    ChaseCamera plain;
    RigView low = tractor({0, 5, 0});
    EXPECT_GT(settle(plain, low, 0.5f).position.y, 6.0f);
}

TEST(ChaseCamera, CabViewSitsInTheDriversSeatLookingDownTheRoad) {
    ChaseCamera cam;
    cam.setMode(CameraMode::Cab);
    for (const glm::quat& facing : {kNorth, kEast}) {
        const RigView rig = tractor({10, 0, 20}, facing);
        const CameraPose p = cam.follow(rig, kFrame);
        const glm::vec3 local = glm::inverse(facing) * (p.position - rig.position);
        EXPECT_LT(local.x, -0.3f) << "on the left";
        EXPECT_GT(local.y, 2.5f) << "high up in the cab";
        EXPECT_LT(local.y, rig.cab->max.y);
        EXPECT_GT(local.z, rig.cab->min.z + 1.0f) << "towards the windscreen";
        EXPECT_LT(local.z, rig.cab->max.z - 0.5f) << "but behind it";
        const glm::vec3 ahead = glm::inverse(facing) * p.forward;
        EXPECT_GT(ahead.z, 0.98f);
        EXPECT_LT(ahead.y, 0.0f);
    }
}

TEST(ChaseCamera, ARigLostToNonsenseKeepsTheLastGoodView) {
    ChaseCamera cam;
    const CameraPose good = settle(cam, withTanker(), 0.5f);
    RigView broken = withTanker();
    broken.trailerPosition.x = std::nanf("");
    for (CameraMode mode : {CameraMode::Near, CameraMode::Cab}) {
        cam.setMode(mode);
        const CameraPose p = cam.follow(broken, kFrame);
        EXPECT_EQ(p.position, good.position);
        EXPECT_EQ(p.forward, good.forward);
    }
    broken = tractor();
    broken.position.y = INFINITY;
    EXPECT_EQ(cam.follow(broken, kFrame).position, good.position);
}

TEST(ChaseCamera, ShakesAfterAnImpactInProportionAndSettlesWithinHalfASecond) {
    auto sway = [](float impact) {
        ChaseCamera still, shaken;
        const RigView rig = tractor();
        settle(still, rig, 0.5f);
        settle(shaken, rig, 0.5f);
        shaken.shake(impact);
        float most = 0.0f;
        CameraPose a, b;
        for (float t = 0; t < 0.5f; t += kFrame) {
            a = still.follow(rig, kFrame);
            b = shaken.follow(rig, kFrame);
            most = std::max(most, glm::distance(a.position, b.position));
        }
        EXPECT_LT(glm::distance(a.position, b.position), 1e-4f) << "still shaking after 0.5 s";
        return most;
    };
    const float bump = sway(3.0f), crash = sway(15.0f);
    EXPECT_GT(bump, 0.02f);
    EXPECT_GT(crash, bump * 2.0f);
    EXPECT_LT(crash, 1.0f);
    EXPECT_EQ(sway(0.0f), 0.0f);
    EXPECT_EQ(sway(std::nanf("")), 0.0f);
}

} // namespace
} // namespace hr
