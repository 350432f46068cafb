// Builds a truck (and its trailer) as scene objects from the vehicle data, the same way for the
// scene author, tests and benchmarks: body, chassis collider, controller, the "Front"/"Back"
// parking markers, wheels to draw, and the trailer coupled at the fifth wheel.
#pragma once

#include "platform/core/EngineNames.h"
#include "platform/core/Scene.h"
#include "platform/vehicle/VehicleController.h"
#include "platform/vehicle/VehicleData.h"

#include <string>

namespace hr {

struct TruckOptions {
    std::string name;                          // default "Truck<number>"
    std::string tag = std::string(kPlayerTag); // the driven truck's tag
    glm::vec3 position{0.0f}; // of the truck's origin, on the ground between its wheels
    float yawDegrees = 0.0f;
    SceneObject* parent = nullptr;
    bool visuals = true; // renderer children for the body and the wheels
};

struct BuiltTruck {
    SceneObject* truck = nullptr;   // root: tag, RigidBody, chassis Collider, VehicleController
    SceneObject* trailer = nullptr; // child of the truck, so moving the truck moves it too
    VehicleController* controller = nullptr;
    Trailer* trailerComponent = nullptr;
};

BuiltTruck buildTruck(Scene& scene, const TruckData& truck, const TrailerData* trailer = nullptr,
                      const TruckOptions& options = {});

} // namespace hr
