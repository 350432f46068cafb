/*
 * Builds the objects of one level in two stages. The first makes an inactive level object carrying
 * just its LevelRig and RouteGuidance; the second, called from that rig, adds the finish zone,
 * parking bay, checkpoints, pickups and road closures that the plan lists. The zones are trigger
 * colliders with an objective component, plus child objects for most of what is seen. For a
 * parking level the builder also fills the rig's references, through which the rig later fits the
 * bay to the truck and opens the finish.
 */
#include "scenes/LevelObjects.h"

#include "objectives/CheckPoint.h"
#include "objectives/FinishLevel.h"
#include "objectives/HazardZone.h"
#include "objectives/ObjectiveTags.h"
#include "objectives/ParkingManager.h"
#include "objectives/ParkingSensor.h"
#include "objectives/PickupRemover.h"
#include "platform/core/EngineNames.h"
#include "platform/core/Scene.h"
#include "platform/physics/Collider.h"
#include "presentation/RotateInPlace.h"
#include "scenes/LevelRig.h"
#include "scenes/Looks.h"
#include "scenes/PlayPanels.h"
#include "scenes/Pose.h"
#include "scenes/RoadWorks.h"
#include "scenes/RouteGuidance.h"
#include "scenes/WorldObjects.h"

#include <glm/geometric.hpp>

namespace hr {

namespace {

constexpr float kClosureInset = 30.0f; // metres from the junction to a road closure

// Makes a child with a box trigger standing on the child's origin: the box's centre is raised by
// half its height, so posing the object at ground level puts the whole box above ground.
SceneObject& trigger(SceneObject& parent, std::string name, glm::vec3 halfSize) {
    SceneObject& o = parent.createChild(std::move(name));
    o.addComponent<Collider>(Shape::box(halfSize, {0.0f, halfSize.y, 0.0f})).setTrigger(true);
    return o;
}

SceneObject& finishZone(SceneObject& level, const Site& site) {
    // The marker is drawn by the zone's own renderer, so the zone carries the marker's size;
    // its collider is given in that scaled frame: 9 m by 18 m, kZoneHeight tall.
    constexpr float kFlat = 0.5f;
    SceneObject& zone = level.createChild(kFinishZoneName);
    pose(zone, site.pad, 0.0f, site.padYaw);
    zone.setLocalScale({9.0f, kFlat, 18.0f});
    // The zone's y scale shrinks its collider too, so the height is divided by that scale first. A
    // zone height of 5 gives h = 10, which the scale of 0.5 brings back to 5. In x and z the half
    // size of 0.5 becomes 4.5 m and 9 m in the same way.
    const float h = kZoneHeight / kFlat;
    zone.addComponent<Collider>(Shape::box({0.5f, h * 0.5f, 0.5f}, {0.0f, h * 0.5f, 0.0f}))
        .setTrigger(true);
    auto& marker =
        looks::paint(zone, MeshShape::Custom, {1.0f, 1.0f, 1.0f, 0.85f}, nullptr, "FinishMarker");
    auto& finish = zone.addComponent<FinishLevel>();
    // Both looks are stored on the component, and the marker starts out with the normal one, so
    // that texture has to exist before it is put on the material.
    finish.normalLook = makeTexture("finish-green", {0.2f, 0.85f, 0.3f, 1.0f}, "stripes");
    finish.insideLook = makeTexture("finish-red", {0.9f, 0.15f, 0.1f, 1.0f}, "stripes");
    marker.materials[0].setTexture(kMainTexture, finish.normalLook);
    return zone;
}

// The trigger is 14 m wide and 3 m deep, ending a metre short of the centres of the posts at 8 m
// on either side. `index` counts from 1 and serves just for the object's name.
void checkpoint(SceneObject& level, const Pose& p, int index) {
    SceneObject& gate =
        trigger(level, "Checkpoint" + std::to_string(index), {7.0f, kZoneHeight * 0.5f, 1.5f});
    pose(gate, p.at, 0.0f, p.yaw);
    gate.addComponent<CheckPoint>();
    const glm::vec4 post{0.95f, 0.95f, 0.95f, 1.0f};
    // The posts carry a banner tall enough to read at 50 m: white letters on a deep blue, the
    // caption twice across so that its letters keep their shape. The gantry keeps the chase
    // camera out, as walls do.
    looks::blocksView(looks::part(gate, "PostLeft", MeshShape::Cylinder, {-8.0f, 3.65f, 0.0f},
                                  {0.4f, 7.3f, 0.4f}, post));
    looks::blocksView(looks::part(gate, "PostRight", MeshShape::Cylinder, {8.0f, 3.65f, 0.0f},
                                  {0.4f, 7.3f, 0.4f}, post));
    // The banner spans 5.7 to 7.3 m, level with the tops of the posts, and its 16.4 m cover the 16
    // m between their centres plus half a post at each end.
    SceneObject& banner =
        looks::blocksView(looks::part(gate, "Banner", MeshShape::Box, {0.0f, 6.5f, 0.0f},
                                      {16.4f, 1.6f, 0.3f}, {1.0f, 1.0f, 1.0f, 1.0f}));
    Material& face = banner.getComponent<Renderer>()->materials[0];
    face.setTexture(kMainTexture, makeTexture("checkpoint", {0.04f, 0.16f, 0.5f, 1.0f},
                                              "text:CHECKPOINT", {1, 1, 1, 1}));
    face.textureScale = {2.0f, 1.0f};
}

// The trigger sphere rests on the ground, with its radius equal to its centre's height, and is far
// wider than the can, so the truck needn't hit the can exactly.
void pickup(SceneObject& level, const Pose& p, int index) {
    SceneObject& can = level.createChild("Pickup" + std::to_string(index));
    pose(can, p.at, 0.0f, 0.0f);
    can.setTag(std::string(tags::kPickup));
    can.addComponent<Collider>(Shape::sphere(1.6f, {0.0f, 1.6f, 0.0f})).setTrigger(true);
    // What is drawn is a child of its own, so the spin turns the can and leaves the trigger's
    // object still.
    SceneObject& look = looks::part(can, "Look", MeshShape::Cylinder, {0.0f, 1.4f, 0.0f},
                                    {0.7f, 1.0f, 0.7f}, {0.95f, 0.45f, 0.1f, 1.0f});
    look.addComponent<RotateInPlace>().rotationSpeed = {0.0f, 120.0f, 0.0f};
}

// Where a closed road gets its barriers: near each of its junctions, facing into the road.
std::vector<Pose> closurePoints(const World& w, const std::string& roadId) {
    std::vector<Pose> out;
    for (const auto& piece : w.pieces) {
        if (piece.roadId != roadId || !piece.yardOf.empty()) continue;
        const geo::Polyline& line = piece.line;
        // Below 60 m the two insets would cross and each barrier would stand nearer the far end,
        // so such a piece gets none. On a piece of 100 m they stand at 30 and 70 m.
        if (line.length() < kClosureInset * 2.0f) continue;
        // A node counts as a junction when its id has no dot: "a" does, "a.1" doesn't. Ends at
        // dotted nodes get no barrier, so a road made of several pieces isn't blocked again at
        // each joint.
        auto junction = [&](int node) {
            return w.nodeIds[static_cast<std::size_t>(node)].find('.') == std::string::npos;
        };
        if (junction(piece.from))
            out.push_back(
                {line.pointAt(kClosureInset), geo::yawOf(line.directionAt(kClosureInset))});
        if (junction(piece.to)) {
            const float s = line.length() - kClosureInset;
            // The direction is reversed at the far end, so that this barrier also faces into the
            // road from its own junction.
            out.push_back({line.pointAt(s), geo::yawOf(-line.directionAt(s))});
        }
    }
    return out;
}

void closure(SceneObject& level, const World& w, const Pose& p, int index) {
    // The trigger reaches a metre beyond each edge of the road: for a road 8 m wide it is 10 m
    // across, leaving no room to slip by on the asphalt.
    SceneObject& block = trigger(level, "RoadClosed" + std::to_string(index),
                                 {w.roadWidth * 0.5f + 1.0f, kZoneHeight * 0.5f, 1.5f});
    pose(block, p.at, 0.0f, p.yaw);
    block.addComponent<HazardZone>();
    block.addComponent<HazardNote>().reason =
        "Road closed: that road is shut today. Follow the map's route around it.";
    looks::part(block, "RoadWorks", MeshShape::Custom, {0.0f, 0.0f, 0.0f}, {1.0f, 1.0f, 1.0f},
                {1.0f, 1.0f, 1.0f, 1.0f}, std::string(kRoadWorksMesh));
    SceneObject& sign =
        looks::blocksView(looks::part(block, "Sign", MeshShape::Custom, {0.0f, 2.6f, -0.4f},
                                      {4.0f, 1.4f, 0.2f}, {0.9f, 0.1f, 0.1f, 1.0f}, "Sign"));
    sign.getComponent<Renderer>()->materials[0].setTexture(
        kMainTexture,
        makeTexture("road-closed", {0.9f, 0.1f, 0.1f, 1.0f}, "text:ROAD CLOSED", {1, 1, 1, 1}));
}

// The manager is added before the sensors because each of them keeps a reference to it. The
// sensors are children of the bay, so their positions are measured from the pad and turn with its
// yaw.
void parkingBay(SceneObject& level, LevelRig& rig, const Site& site) {
    SceneObject& bay = level.createChild(kParkingBayName);
    pose(bay, site.pad, 0.0f, site.padYaw);
    bay.setTag("Manager");
    auto& manager = bay.addComponent<ParkingManager>();
    manager.successClip = makeAudioClip("parked", "success", 1.5f);
    manager.lostClip = makeAudioClip("parking-lost", "failure", 1.0f);
    SceneObject& front = trigger(bay, "FrontSensor", {1.4f, 1.5f, 1.4f});
    auto& f = front.addComponent<ParkingSensor>();
    f.manager = manager.ref<ParkingManager>();
    f.triggerType = TriggerType::Front;
    SceneObject& back = trigger(bay, "BackSensor", {1.6f, 1.5f, 1.8f});
    auto& b = back.addComponent<ParkingSensor>();
    b.manager = manager.ref<ParkingManager>();
    b.triggerType = TriggerType::Back;
    // Bay lines; LevelRig moves sensors and lines to fit the truck that is driven.
    const glm::vec4 paint{0.95f, 0.95f, 0.95f, 1.0f};
    // The marks are children of the sensors and move along when LevelRig::fitBay shifts those,
    // while the two side lines belong to the bay and keep their place. The marks lie a centimetre
    // higher than the lines, so the two don't flicker where they overlap.
    for (SceneObject* line : {&looks::part(bay, "LineLeft", MeshShape::Box, {-1.9f, 0.11f, 0.0f},
                                           {0.2f, 0.02f, 20.0f}, paint),
                              &looks::part(bay, "LineRight", MeshShape::Box, {1.9f, 0.11f, 0.0f},
                                           {0.2f, 0.02f, 20.0f}, paint),
                              &looks::part(front, "Mark", MeshShape::Box, {0.0f, 0.12f, 0.0f},
                                           {2.6f, 0.02f, 2.6f}, {0.2f, 0.6f, 1.0f, 0.7f}),
                              &looks::part(back, "Mark", MeshShape::Box, {0.0f, 0.12f, 0.0f},
                                           {3.0f, 0.02f, 3.4f}, {0.2f, 0.6f, 1.0f, 0.7f})})
        line->getComponent<Renderer>()->surface = Renderer::Surface::GroundLayer;
    // LevelRig works through these references; on a level without parking they stay empty, and its
    // checks for null skip the bay.
    rig.bay = manager.ref<ParkingManager>();
    rig.frontSensor = front.ref();
    rig.backSensor = back.ref();
}

} // namespace

// Only the mode and the level number are taken from `plan`. The rig looks the plan up again in the
// content by those two, so they must be the numbers the campaign knows it by.
SceneObject& buildLevelObject(SceneObject& parent, const std::shared_ptr<const Content>& content,
                              const LevelPlan& plan) {
    SceneObject& level =
        parent.createChild("M" + std::to_string(plan.mode) + "L" + std::to_string(plan.level));
    level.addComponent<LevelRig>(content, plan.mode, plan.level);
    level.addComponent<RouteGuidance>();
    level.setActive(false);
    return level;
}

void buildLevelContent(SceneObject& level, const Content& content, const LevelPlan& plan,
                       LevelRig& rig) {
    const World& w = content.world;
    // The result is dereferenced unchecked, so `plan.finish` must name a site of this world.
    const Site& site = *w.site(plan.finish);
    SceneObject& zone = finishZone(level, site);
    if (plan.park) {
        parkingBay(level, rig, site);
        // The zone opens once the truck is parked in the bay.
        rig.finishZone = zone.ref();
        zone.setActive(false);
    }
    for (std::size_t i = 0; i < plan.checkpoints.size(); ++i)
        checkpoint(level, plan.checkpoints[i], static_cast<int>(i) + 1);
    for (std::size_t i = 0; i < plan.pickups.size(); ++i)
        pickup(level, plan.pickups[i], static_cast<int>(i) + 1);
    // The count runs on across all closed roads, so each barrier gets a name of its own even when
    // several roads are shut.
    int closures = 0;
    for (const auto& road : plan.closedRoads)
        for (const Pose& p : closurePoints(w, road))
            closure(level, w, p, ++closures);
}

} // namespace hr
