// A flat world with one truck (and trailer) built from data/vehicles.json, stepped one physics
// step per frame without rendering.
#pragma once

#include "platform/core/Engine.h"
#include "platform/core/HeadlessHost.h"
#include "platform/physics/BulletWorld.h"
#include "platform/physics/Collider.h"
#include "platform/physics/RigidBody.h"
#include "platform/vehicle/TruckBuilder.h"
#include "platform/vehicle/VehicleData.h"

#include <cmath>
#include <gtest/gtest.h>

namespace hr::test {

inline const VehicleCatalogue& catalogue() {
    static const VehicleCatalogueResult loaded =
        loadVehicleCatalogue(std::string(HAULROAD_DATA_DIR) + "/vehicles.json");
    if (!loaded) ADD_FAILURE() << loaded.error;
    return *loaded.catalogue;
}

inline bool finite(glm::vec3 v) {
    return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}
// Angle between an object's up axis and the world's, in degrees.
inline float tiltDegrees(const SceneObject& o) {
    return glm::degrees(std::acos(std::clamp(o.up().y, -1.0f, 1.0f)));
}

class Road {
  public:
    explicit Road(float frameTime = 0.02f) : engine_(config()), host(engine_, frameTime) {
        engine_.scenes().registerScene("Road", [](Scene& s) {
            SceneObject& g = s.createObject("Ground");
            g.setPosition({0, -1, 0});
            g.addComponent<Collider>(Shape::box({5000, 1, 5000}));
        });
        engine_.scenes().loadNow("Road");
    }
    static EngineConfig config() {
        EngineConfig c;
        useBulletPhysics(c);
        return c;
    }
    Engine& engine() { return engine_; }
    Scene& scene() { return *engine_.scenes().active(); }
    BuiltTruck build(int number, std::optional<TrailerKind> kind = std::nullopt,
                     TruckOptions options = {}) {
        options.visuals = false;
        const TrailerData* t = kind ? catalogue().trailer(*kind) : nullptr;
        return buildTruck(scene(), *catalogue().truck(number), t, options);
    }

  private:
    Engine engine_;

  public:
    HeadlessHost host;
};

} // namespace hr::test
