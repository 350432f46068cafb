// The shipped map's world objects in a physics world, for tests that drive a truck on it.
#pragma once

#include "content/SharedContent.h"

#include "platform/core/Engine.h"
#include "platform/core/HeadlessHost.h"
#include "platform/physics/BulletWorld.h"
#include "platform/services/StandardEngine.h"
#include "platform/vehicle/TruckBuilder.h"
#include "platform/vehicle/VehicleController.h"
#include "scenes/WorldObjects.h"

#include <algorithm>
#include <memory>

namespace hr::test {

// The shipped map's world objects alone, in a physics world, stepped 50 times a second.
class MapWorld {
  public:
    MapWorld() : engine_(config()), host(engine_, 0.02f) {
        content_ = testcontent::sharedContent();
        engine_.scenes().registerScene("Map",
                                       [this](Scene& s) { buildWorldObjects(s, *content_); });
        engine_.scenes().loadNow("Map");
    }
    static EngineConfig config() {
        EngineConfig c;
        useBulletPhysics(c);
        return c;
    }
    Scene& scene() { return *engine_.scenes().active(); }
    Engine& engine() { return engine_; }
    const Content& content() const { return *content_; }

    // A truck and its trailer (if any) standing on the ground at `at`, facing `heading`,
    // settled on their wheels.
    BuiltTruck place(const TruckData& truck, const TrailerData* trailer, glm::vec2 at,
                     glm::vec2 heading) {
        TruckOptions options;
        options.position = geo::lift(at, content_->terrain().height(at) + 0.2f);
        options.yawDegrees = geo::yawOf(heading);
        options.visuals = false;
        BuiltTruck rig = buildTruck(scene(), truck, trailer, options);
        host.step(25);
        return rig;
    }

    // Truck 1 with a full tanker on the road at `at`, facing `heading`, driven along the
    // line from `at` with that heading at `kmh` for `seconds`; `watch` sees every step.
    template <class Watch>
    SceneObject& drive(glm::vec2 at, glm::vec2 heading, float kmh, float seconds, Watch watch) {
        const VehicleCatalogue& cat = content_->vehicles;
        BuiltTruck rig = place(*cat.truck(1), cat.trailer(TrailerKind::Tanker), at, heading);
        VehicleController& c = *rig.controller;
        for (int i = 0; i < static_cast<int>(seconds / 0.02f); ++i) {
            const glm::vec2 p = geo::flat(rig.truck->position());
            const float aside = glm::dot(p - at, geo::rightOf(heading));
            const float turn = geo::yawDifference(geo::yawOf(geo::flat(rig.truck->forward())),
                                                  geo::yawOf(heading));
            DriverInput in;
            const float error = kmh - c.forwardSpeedKmh();
            in.throttle = std::clamp(error * 0.3f, 0.0f, 1.0f);
            in.brake = std::clamp(-error * 0.15f, 0.0f, 1.0f);
            in.steer = std::clamp(0.05f * turn - 0.15f * aside, -1.0f, 1.0f);
            c.setInput(in);
            host.step(1);
            watch(*rig.truck);
        }
        return *rig.truck;
    }

  private:
    StandardEngine engine_;
    std::shared_ptr<const Content> content_;

  public:
    HeadlessHost host;
};

} // namespace hr::test
