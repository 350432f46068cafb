// What trigger zones see of a built truck: the truck itself, its markers, never its wheels.
#include "VehicleFixture.h"

#include "platform/vehicle/VehicleController.h"

namespace hr::test {
namespace {

// Trigger boxes are placed around a built truck and what enters them is written down as text. Each
// zone carries a Seen component that adds one entry to a list owned by the test, which must
// therefore outlive the zone. One test wants an exact list for small boxes at the body and its
// ends; the other lays large boxes over the truck and checks that its height, its wheel contacts
// and its drive are not disturbed.
struct Seen final : Component {
    explicit Seen(std::vector<std::string>* o) : out(o) {}
    void onTriggerEnter(SceneObject& other) override {
        const bool truck = other.getComponent<VehicleController>() != nullptr;
        // An entry reads zone, colon, tag, so the truck in the finish zone gives
        // "Finish:Player+controller", while a marker has no controller and gives "FrontBay:Front".
        out->push_back(object().name() + ":" + other.tag() + (truck ? "+controller" : ""));
    }
    std::vector<std::string>* out;
};

SceneObject& zone(Scene& s, const std::string& name, glm::vec3 at, glm::vec3 half,
                  std::vector<std::string>* seen) {
    SceneObject& z = s.createObject(name);
    z.setPosition(at);
    z.addComponent<Collider>(Shape::box(half)).setTrigger(true);
    z.addComponent<Seen>(seen);
    return z;
}

TEST(TruckSensors, ZonesSeeTheTruckAsPlayerAndItsMarkersAsFrontAndBack) {
    for (auto kind : {std::optional<TrailerKind>{}, std::optional(TrailerKind::Tanker)}) {
        // Each kind of rig gets its own world and list, so nothing seen in the first pass can
        // satisfy the second.
        Road road;
        std::vector<std::string> seen;
        BuiltTruck rig = road.build(1, kind);
        // The rig settles first, since the zones are placed from marker positions that sink with
        // the springs.
        road.host.step(25);
        SceneObject* front = rig.truck->findChild("FrontMarker");
        // With a trailer the rear of the rig is the trailer's, so the marker is looked up there.
        SceneObject* back = (rig.trailer ? rig.trailer : rig.truck)->findChild("BackMarker");
        ASSERT_TRUE(front && back);
        EXPECT_EQ(front->tag(), "Front");
        EXPECT_EQ(back->tag(), "Back");
        if (rig.trailer) {
            EXPECT_EQ(rig.truck->findChild("BackMarker"), back) << "only one";
        }
        // Small sensors just beyond the body, around each marker's outer half.
        const glm::vec3 out = rig.truck->forward() * 0.15f;
        // Moved out by 0.15 m with a half size of 0.1, the box covers 0.05 to 0.25 m ahead of the
        // marker's centre.
        zone(road.scene(), "FrontBay", front->position() + out, {0.1f, 0.1f, 0.1f}, &seen);
        zone(road.scene(), "BackBay", back->position() - out, {0.1f, 0.1f, 0.1f}, &seen);
        zone(road.scene(), "Finish", rig.truck->position() + glm::vec3(0, 1.5f, 1.0f),
             {1.0f, 1.5f, 1.0f}, &seen);
        road.host.step(2);
        // The order in which zones report is not part of the test, so the list is sorted.
        // Comparing all of it also catches double entries and anything extra, such as a wheel.
        std::sort(seen.begin(), seen.end());
        EXPECT_EQ(seen, (std::vector<std::string>{"BackBay:Back", "Finish:Player+controller",
                                                  "FrontBay:Front"}));
    }
}

TEST(TruckSensors, TriggerPadsOnTheRoadNeitherLiftTheWheelsNorStopTheTruck) {
    Road road;
    std::vector<std::string> seen;
    BuiltTruck rig = road.build(2);
    // Five seconds let the springs come to rest, because the heights below are compared to within
    // 0.2 mm.
    road.host.step(250);
    const float restHeight = rig.truck->position().y;
    // A low pad under the wheels only, then a tall one around the whole truck.
    SceneObject& low = zone(road.scene(), "Low", {0, 0.15f, 0}, {3.0f, 0.15f, 6.0f}, &seen);
    road.host.step(50);
    EXPECT_NEAR(rig.truck->position().y, restHeight, 2e-4f);
    EXPECT_EQ(rig.controller->wheelsOnGround(), wheelCount(*rig.controller));
    EXPECT_TRUE(seen.empty()) << "wheels are not bodies";
    low.destroy();
    zone(road.scene(), "Tall", {0, 1.0f, 0}, {3.0f, 1.0f, 6.0f}, &seen);
    road.host.step(50);
    EXPECT_NEAR(rig.truck->position().y, restHeight, 2e-4f);
    EXPECT_EQ(rig.controller->wheelsOnGround(), wheelCount(*rig.controller));
    // A search is used here because a box around the whole truck may hold its markers as well.
    EXPECT_NE(std::find(seen.begin(), seen.end(), "Tall:Player+controller"), seen.end());
    // The input is set once and stays in force for the three seconds that follow.
    rig.controller->setInput({1.0f, 0.0f, 0.0f, false});
    road.host.step(150);
    EXPECT_GT(rig.controller->speedKmh(), 20.0f);
}

// Wheels the truck moves need not hang beneath it: what such a wheel carries (here a board
// that only a camera's line sees, held well clear of the truck) is where the wheel put it
// after every step, as it would be had code moved the wheel.
TEST(TruckSensors, WhatAWheelOutsideTheTruckCarriesMovesWithIt) {
    Road road;
    BuiltTruck rig = road.build(1);
    std::vector<Ref<SceneObject>> wheels;
    std::vector<SceneObject*> boards;
    for (int i = 0; i < wheelCount(*rig.controller); ++i) {
        SceneObject& wheel = road.scene().createObject("LooseWheel" + std::to_string(i));
        SceneObject& board = wheel.createChild("Board" + std::to_string(i));
        board.setLocalPosition({0, 20, 0});
        board.addComponent<Collider>(Shape::box({0.3f, 0.3f, 0.3f})).setViewOnly(true);
        wheels.push_back(wheel.ref());
        boards.push_back(&board);
    }
    rig.controller->setWheelVisuals(wheels);
    road.host.step(25);
    rig.controller->setInput({1.0f, 0.0f, 0.0f, false});
    LineFilter camera;
    camera.views = true;
    for (int second = 0; second < 4; ++second) {
        road.host.step(50);
        for (std::size_t i = 0; i < boards.size(); ++i) {
            const glm::vec3 at = boards[i]->position();
            const auto hit =
                BulletWorld::of(road.scene())
                    ->lineTest(at + glm::vec3(0, 1, 0), at - glm::vec3(0, 1, 0), camera);
            ASSERT_TRUE(hit) << "second " << second << ", wheel " << i;
            EXPECT_EQ(hit->object.get(), boards[i]) << "second " << second << ", wheel " << i;
        }
    }
    EXPECT_GT(rig.controller->speedKmh(), 10.0f);
}

} // namespace
} // namespace hr::test
