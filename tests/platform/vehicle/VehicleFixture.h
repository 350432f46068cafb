// A flat world with one truck (and trailer) built from data/vehicles.json, stepped one physics
// step per frame without rendering.
#pragma once

#include "content/VehicleCatalogue.h"
#include "platform/core/Engine.h"
#include "platform/core/HeadlessHost.h"
#include "platform/physics/BulletWorld.h"
#include "platform/physics/Collider.h"
#include "platform/physics/RigidBody.h"
#include "platform/physics/SurfaceMap.h"
#include "platform/vehicle/TruckBuilder.h"
#include "platform/vehicle/VehicleController.h"

#include <algorithm>
#include <cmath>
#include <gtest/gtest.h>
#include <memory>
#include <optional>

namespace hr::test {

// A headless world with flat ground is set up here, a truck from the shipped data is placed in it,
// and it is driven one physics step at a time. Road owns the engine and host and builds rigs from
// a catalogue that is loaded once and shared. Drive adds a truck that has settled on its springs;
// its run asks a policy for input, steps the world and then updates the worst gap and tilt seen.
// The angle helpers reduce poses to plain degrees for the tests.
inline const VehicleCatalogue& catalogue() {
    static const VehicleCatalogueResult loaded =
        loadVehicleCatalogue(std::string(HAULROAD_DATA_DIR) + "/vehicles.json");
    if (!loaded) ADD_FAILURE() << loaded.error;
    return *loaded.catalogue;
}

inline bool finite(glm::vec3 v) {
    return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}
// Two wheels on each axle.
inline int wheelCount(const VehicleController& c) {
    return 2 * static_cast<int>(c.data().axles.size());
}
// Angle between an object's up axis and the world's, in degrees.
inline float tiltDegrees(const SceneObject& o) {
    // Rounding can leave the up vector slightly longer than 1, and acos would then give NaN; the
    // clamp prevents that.
    return glm::degrees(std::acos(std::clamp(o.up().y, -1.0f, 1.0f)));
}

class Road {
  public:
    explicit Road(float frameTime = 0.02f) : engine_(config()), host(engine_, frameTime) {
        engine_.scenes().registerScene("Road", [](Scene& s) {
            SceneObject& g = s.createObject("Ground");
            // The box is 1 m thick either way from its centre at -1, so the surface the wheels
            // stand on is at y = 0.
            g.setPosition({0, -1, 0});
            g.addComponent<Collider>(Shape::box({5000, 1, 5000}));
        });
        // The scene is loaded inside the constructor because scene() dereferences the active one,
        // and build() needs it straight away.
        engine_.scenes().loadNow("Road");
    }
    static EngineConfig config() {
        EngineConfig c;
        useBulletPhysics(c);
        return c;
    }
    Engine& engine() { return engine_; }
    Scene& scene() { return *engine_.scenes().active(); }
    // Without wheels and bodies to draw unless the options ask for them.
    static TruckOptions unseen() {
        TruckOptions o;
        o.visuals = false;
        return o;
    }
    BuiltTruck build(int number, std::optional<TrailerKind> kind = std::nullopt,
                     TruckOptions options = unseen()) {
        // No kind means a null trailer, which builds the tractor alone.
        const TrailerData* t = kind ? catalogue().trailer(*kind) : nullptr;
        return buildTruck(scene(), *catalogue().truck(number), t, options);
    }

  private:
    // The engine must stay declared before the host: members are constructed in this order and the
    // host is given the engine.
    Engine engine_;

  public:
    HeadlessHost host;
};

inline float headingDegrees(const SceneObject& o) {
    const glm::vec3 f = o.forward();
    return glm::degrees(std::atan2(f.x, f.z));
}

inline float angleBetween(float a, float b) {
    float d = std::fmod(a - b + 540.0f, 360.0f) - 180.0f;
    return std::abs(d);
}

// Throttle or brake towards a speed, as a driver would.
inline DriverInput holdSpeed(const VehicleController& c, float kmh, float steer = 0.0f) {
    const float error = kmh - c.forwardSpeedKmh();
    DriverInput in;
    in.throttle = std::clamp(error * 0.3f, 0.0f, 1.0f);
    in.brake = std::clamp(-error * 0.15f, 0.0f, 1.0f);
    in.steer = steer;
    return in;
}

// Drives a rig frame by frame, keeping the worst figures seen.
struct Drive {
    explicit Drive(int truck, std::optional<TrailerKind> trailer = TrailerKind::Tanker,
                   TruckOptions options = Road::unseen())
        : rig(road.build(truck, trailer, options)), c(*rig.controller) {
        road.host.step(25); // settle on the springs
    }
    // The trailer takes on its full load and settles on its springs under it.
    void fill() {
        rig.trailerComponent->setFilled(true);
        road.host.step(25);
    }
    // The whole ground becomes one kind.
    void groundOf(SurfaceKind kind) {
        BulletWorld::of(road.scene())
            ->setSurfaces(std::make_shared<SurfaceMap>(10000.0f, 50.0f, kind));
    }
    template <class Policy> void run(float seconds, Policy policy) {
        const int steps = static_cast<int>(std::lround(seconds / 0.02f));
        for (int i = 0; i < steps; ++i) {
            c.setInput(policy());
            road.host.step(1);
            watch();
        }
    }
    void watch() {
        maxGap = std::max(maxGap, c.hitchGap());
        maxTilt = std::max(maxTilt, tiltDegrees(*rig.truck));
        if (rig.trailer) maxTrailerTilt = std::max(maxTrailerTilt, tiltDegrees(*rig.trailer));
        allFinite = allFinite && finite(rig.truck->position()) &&
                    (!rig.trailer || finite(rig.trailer->position())) &&
                    std::isfinite(c.speedKmh());
    }
    float trailerAngle() const {
        return rig.trailer ? angleBetween(headingDegrees(*rig.truck), headingDegrees(*rig.trailer))
                           : 0.0f;
    }

    // The order of these three matters: the rig is built in the road, and the reference is taken
    // from the rig.
    Road road;
    BuiltTruck rig;
    VehicleController& c;
    float maxGap = 0.0f, maxTilt = 0.0f, maxTrailerTilt = 0.0f;
    bool allFinite = true;
};

} // namespace hr::test
