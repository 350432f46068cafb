// What the chase camera learns from the scene: the rig's boxes in the truck's own axes (the cab
// for the cab view, the trailer only while it is there), and a line of sight that walls and
// view-only boards cut short while the rig itself and loose things do not.
#include "platform/camera/RigFraming.h"
#include "platform/physics/PhysicsFixture.h"

#include <glm/gtc/quaternion.hpp>
#include <gtest/gtest.h>

namespace hr {
namespace {

class RigFraming : public test::PhysicsTest {};

// A loose thing: a box with a body of its own, held where it is put.
SceneObject& body(Scene& s, const std::string& name, glm::vec3 at) {
    SceneObject& o = s.createObject(name);
    o.setPosition(at);
    o.addComponent<Collider>(Shape::box({0.5f, 0.5f, 0.5f}));
    o.addComponent<RigidBody>(20.0f).setKinematic(true);
    return o;
}

// Every object draws a box of its own name's size: 2 x 3 x 8 m the truck, 1 m the cab, ...
LocalBox boxOf(const SceneObject& o, const SceneObject*) {
    if (o.name() == "Truck") return {{-1, 0, -4}, {1, 3, 4}};
    if (o.name() == "Cab") return {{-0.5f, -0.5f, -0.5f}, {0.5f, 0.5f, 0.5f}};
    if (o.name() == "Trailer") return {{-1, 0, -6}, {1, 4, 6}};
    return {};
}

TEST_F(RigFraming, TheRigIsFramedInTheTrucksOwnAxes) {
    SceneObject& truck = scene().createObject("Truck");
    truck.setPosition({10, 0, 5});
    truck.setEulerAngles({0, 90, 0});
    SceneObject& cab = truck.createChild("Cab");
    cab.setLocalPosition({0, 2, 3});
    SceneObject& trailer = scene().createObject("Trailer");
    trailer.setPosition({10, 0, -5});

    RigView rig = frameRig(truck, &trailer, {12.0f, true}, boxOf);
    EXPECT_EQ(rig.bounds.max, glm::vec3(1, 3, 4));
    ASSERT_TRUE(rig.cab);
    EXPECT_NEAR(rig.cab->min.z, 2.5f, 1e-4f) << "the cab's box where it sits on the truck";
    EXPECT_NEAR(rig.cab->max.y, 2.5f, 1e-4f);
    EXPECT_TRUE(rig.hasTrailer);
    EXPECT_EQ(rig.trailerPosition, trailer.position());
    EXPECT_EQ(rig.forwardSpeed, 12.0f);
    EXPECT_TRUE(rig.inReverse);

    trailer.setActive(false);
    cab.setName("Bonnet");
    rig = frameRig(truck, &trailer, {}, boxOf);
    EXPECT_FALSE(rig.hasTrailer) << "a trailer left behind is not framed";
    EXPECT_FALSE(rig.cab);
    // a truck that draws nothing still has a size to frame
    rig = frameRig(truck, nullptr, {},
                   [](const SceneObject&, const SceneObject*) { return LocalBox{}; });
    EXPECT_FALSE(rig.bounds.empty());
}

TEST_F(RigFraming, WallsAndBoardsCutTheSightLineTheRigAndLooseThingsDoNot) {
    SceneObject& truck = body(scene(), "Truck", {0, 1, 2});
    SceneObject& trailer = scene().createObject("Trailer");
    trailer.setPosition({0, 1, 4});
    trailer.addComponent<Collider>(Shape::box({1, 1, 1}));
    body(scene(), "Cone", {0, 1, 6}); // a loose thing, a body of its own
    SceneObject& board = scene().createObject("Board");
    board.setPosition({0, 1, 10});
    board.addComponent<Collider>(Shape::box({2, 2, 0.5f})).setViewOnly(true);
    SceneObject& wall = scene().createObject("Wall");
    wall.setPosition({5, 1, 10});
    wall.addComponent<Collider>(Shape::box({2, 2, 0.5f}));
    host.step(1);
    const SightLine sight = sightLineIn(scene(), truck, &trailer);
    const auto toBoard = sight({0, 1, -5}, {0, 1, 20});
    ASSERT_TRUE(toBoard);
    EXPECT_NEAR(*toBoard, 14.5f, 1e-3f);
    const auto toWall = sight({5, 1, -5}, {5, 1, 20});
    ASSERT_TRUE(toWall);
    EXPECT_NEAR(*toWall, 14.5f, 1e-3f);
    EXPECT_FALSE(sight({0, 1, -5}, {0, 1, 8})) << "only the rig and a loose thing on the way";
}

} // namespace
} // namespace hr
