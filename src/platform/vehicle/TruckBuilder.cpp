/*
 * Assembles a truck, and a trailer when data for one is given, as scene objects and returns
 * pointers to the main parts. Boxes are laid out in each object's own space, with y up from the
 * ground and z forward, and the same sizes and centres serve the truck's colliders and its drawn
 * boxes. The trailer is a child of the truck, so a local offset is enough to line up the coupling.
 * Coupling comes last because it needs both the controller and the trailer component.
 */
#include "platform/vehicle/TruckBuilder.h"

#include "platform/core/Media.h"
#include "platform/physics/Collider.h"
#include "platform/physics/RigidBody.h"

#include <glm/gtc/quaternion.hpp>

namespace hr {

namespace {

// A small trigger box that parking sensors see as its own object, with its tag.
void addMarker(SceneObject& parent, const std::string& tag, glm::vec3 at, glm::vec3 size) {
    SceneObject& m = parent.createChild(tag + "Marker");
    m.setTag(tag);
    m.setLocalPosition(at);
    m.addComponent<Collider>(Shape::boxSize(size)).setTrigger(true);
}

void addBox(SceneObject& parent, const std::string& name, glm::vec3 center, glm::vec3 size,
            glm::vec4 color) {
    SceneObject& v = parent.createChild(name);
    v.setLocalPosition(center);
    v.setLocalScale(size);
    auto& r = v.addComponent<Renderer>();
    r.shape = MeshShape::Box;
    r.materials[0].color = color;
}

// No position is set here: after a physics step the rig moves entry i of this list to its wheel i.
// Those run axle by axle, left then right, so the order of the list matters.
std::vector<Ref<SceneObject>> addWheels(SceneObject& parent, std::size_t count, float radius) {
    std::vector<Ref<SceneObject>> wheels;
    for (std::size_t i = 0; i < count; ++i) {
        SceneObject& w = parent.createChild("Wheel" + std::to_string(i + 1));
        w.setLocalScale({0.45f, 2 * radius, 2 * radius});
        auto& r = w.addComponent<Renderer>();
        r.shape = MeshShape::Wheel;
        r.materials[0].color = {0.1f, 0.1f, 0.1f, 1.0f};
        wheels.push_back(w.ref());
    }
    return wheels;
}

std::vector<Shape> trailerShapes(const TrailerData& d) {
    const float height = d.size.y - d.clearance;
    std::vector<Shape> shapes;
    if (d.body == TrailerBody::Deck) {
        const float deck = 0.3f;
        shapes.push_back(
            Shape::boxSize({d.size.x, deck, d.size.z}, {0, d.clearance + deck / 2, 0}));
        // The cargo fills what the deck leaves of the height. With size.y 4 and clearance 1, the
        // deck spans 1 to 1.3 and the cargo, 2.7 high, ends at 4.
        const glm::vec3 cargo{d.size.x * 0.9f, height - deck, d.size.z * 0.8f};
        shapes.push_back(Shape::boxSize(cargo, {0, d.clearance + deck + cargo.y / 2, 0}));
        return shapes;
    }
    // A tank: a capsule lying along the trailer on a low frame.
    const float radius = 0.5f * std::min(d.size.x, height);
    // A quarter turn about x brings the y axis onto z, the trailer's length.
    const glm::quat alongZ = glm::angleAxis(glm::radians(90.0f), glm::vec3(1, 0, 0));
    // Half the smaller of width and height keeps the tank within both: 2.5 wide and 3 high gives a
    // radius of 1.25, with the underside at the clearance.
    shapes.push_back(Shape::capsule(radius, d.size.z, {0, d.clearance + radius, 0}, alongZ));
    return shapes;
}

} // namespace

BuiltTruck buildTruck(Scene& scene, const TruckData& d, const TrailerData* trailer,
                      const TruckOptions& options) {
    BuiltTruck out;
    SceneObject& truck = scene.createObject(
        options.name.empty() ? "Truck" + std::to_string(d.number) : options.name, options.parent);
    truck.setTag(options.tag);
    truck.setPosition(options.position);
    // At yaw 0 the truck faces +z; 90 degrees turns it to face +x.
    truck.setRotation(glm::angleAxis(glm::radians(options.yawDegrees), glm::vec3(0, 1, 0)));

    // Chassis: the cab in front at full height, the frame along the whole truck.
    const float front = d.size.z / 2;
    const glm::vec3 cab{d.size.x, d.size.y - d.clearance, d.cabLength};
    // Puts the cab's face flush with the truck's front: for a length of 6 and a cab of 2, the
    // centre is at z 2 and the cab spans 1 to 3.
    const glm::vec3 cabAt{0, d.clearance + cab.y / 2, front - d.cabLength / 2};
    const glm::vec3 frame{d.size.x * 0.9f, d.frameHeight - d.clearance, d.size.z};
    const glm::vec3 frameAt{0, d.clearance + frame.y / 2, 0};
    truck.addComponent<Collider>(
        std::vector<Shape>{Shape::boxSize(cab, cabAt), Shape::boxSize(frame, frameAt)});
    auto& body = truck.addComponent<RigidBody>(d.massKg);
    body.setCenterOfMass(d.centerOfMass);
    body.setDamping(0.0f, 0.1f);
    out.controller = &truck.addComponent<VehicleController>(d);
    out.truck = &truck;
    addMarker(truck, "Front", d.frontMarker, d.markerSize);
    // The opposite of the test in the trailer part below, so exactly one "Back" marker exists: on
    // the trailer if it has its own, otherwise on the truck.
    if (!(trailer && trailer->backMarker)) addMarker(truck, "Back", d.backMarker, d.markerSize);
    if (options.visuals) {
        addBox(truck, "Cab", cabAt, cab, {0.8f, 0.1f, 0.1f, 1.0f});
        addBox(truck, "Frame", frameAt, frame, {0.2f, 0.2f, 0.2f, 1.0f});
        // Two wheels per axle, matching the number the rig creates from the same axle list.
        out.controller->setWheelVisuals(addWheels(truck, d.axles.size() * 2, d.wheelRadius));
    }

    if (trailer) {
        const TrailerData& t = *trailer;
        SceneObject& o = truck.createChild("Trailer");
        o.setTag("Trailer");
        // Kingpin on the fifth wheel, in line with the truck.
        o.setLocalPosition(d.hitch - t.kingpin);
        o.addComponent<Collider>(trailerShapes(t));
        auto& tb = o.addComponent<RigidBody>(t.massKg);
        tb.setCenterOfMass(t.centerOfMass);
        tb.setDamping(0.0f, 0.1f);
        out.trailerComponent = &o.addComponent<Trailer>(t);
        out.trailer = &o;
        if (t.backMarker) addMarker(o, "Back", *t.backMarker, d.markerSize);
        if (options.visuals) {
            const glm::vec3 size{t.size.x, t.size.y - t.clearance, t.size.z};
            addBox(o, "Body", {0, t.clearance + size.y / 2, 0}, size, {0.85f, 0.85f, 0.9f, 1.0f});
            out.trailerComponent->setWheelVisuals(addWheels(o, t.axleZ.size() * 2, t.wheelRadius));
        }
        // This only links the two components. The rig makes the joint before a physics step, once
        // both bodies are in the world, and locks the kingpin to the hitch, so the two points must
        // already meet here.
        out.controller->couple(*out.trailerComponent);
    }
    return out;
}

} // namespace hr
