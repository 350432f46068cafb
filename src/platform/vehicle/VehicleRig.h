// Inside the vehicle package: Bullet raycast wheels on a chassis body, and the step hooks of
// trucks and trailers. Includes Bullet; only the package's own .cpp files include it.
#pragma once

#include "platform/physics/BulletInternal.h"
#include "platform/vehicle/Drivetrain.h"
#include "platform/vehicle/VehicleData.h"

#include <BulletDynamics/ConstraintSolver/btGeneric6DofSpring2Constraint.h>
#include <BulletDynamics/Vehicle/btRaycastVehicle.h>
#include <memory>
#include <vector>

namespace hr {
class VehicleController;
class Trailer;
} // namespace hr

namespace hr::vehicle_detail {

// Wheel rays see solid colliders only, never triggers and never the rig's own bodies.
class WheelRaycaster final : public btVehicleRaycaster {
  public:
    explicit WheelRaycaster(const btCollisionWorld& world) : world_(world) {}
    void* castRay(const btVector3& from, const btVector3& to,
                  btVehicleRaycasterResult& result) override;
    std::vector<const btCollisionObject*> ignore;
    physics_detail::SolidsInBox near; // what this step's wheel rays may meet

  private:
    const btCollisionWorld& world_;
};

struct WheelSpec {
    btVector3 connection{0, 0, 0}; // in the body (center of mass) frame
    float radius = 0.5f;
    float load = 10000.0f; // newtons this wheel carries at rest
    bool front = false;
};

// Per-wheel spring, damper and force limit for a load: every wheel sinks by the same static
// compression, and the force limit grows with the load it carries.
void tuneWheel(btWheelInfo& w, const SuspensionData& s, float load, float chassisMass, float grip);

class WheelSet {
  public:
    ~WheelSet();
    // Puts the wheels on `body` (built once: the specs are read only when they are built).
    void attach(physics_detail::WorldImpl& world, btRigidBody* body,
                const std::vector<WheelSpec>& specs, const SuspensionData& s, float grip);
    // Whether wheels are built on `body` in `world` (attach needs no specs then).
    bool builtOn(const physics_detail::WorldImpl& world, const btRigidBody* body) const {
        return vehicle_ && body_ == body && world_ == &world;
    }
    // A kinematic or inactive chassis has no wheels.
    void detach();
    // Springs, tyre forces and wheel spin for one step; runs before Bullet's own step.
    void update(float dt);
    bool attached() const { return inWorld_; }
    btRaycastVehicle* vehicle() const { return vehicle_.get(); }
    WheelRaycaster* raycaster() const { return raycaster_.get(); }
    int onGround() const;

  private:
    physics_detail::WorldImpl* world_ = nullptr;
    std::unique_ptr<WheelRaycaster> raycaster_;
    std::unique_ptr<btRaycastVehicle> vehicle_;
    btRigidBody* body_ = nullptr;
    bool inWorld_ = false;
};

// What the truck asks of its trailer's brakes each step.
struct TrailerCommand {
    float brake = 0.0f;
    bool handbrake = false;
};

class TrailerRig final : public physics_detail::StepHook {
  public:
    TrailerRig(Trailer& owner, physics_detail::WorldImpl& world);
    ~TrailerRig() override;
    void beforeStep(float dt) override;
    void afterStep(float dt) override;
    void worldGone() override;
    // The trailer's body in the world (nullptr when it is not there).
    btRigidBody* liveBody();
    float hitchShare() const; // part of the trailer's weight that rests on the fifth wheel

    Trailer& owner;
    physics_detail::WorldImpl* world;
    std::shared_ptr<physics_detail::BodyEntry> body;
    WheelSet wheels;
    TrailerCommand command;
    bool coupled = false;
    bool tunedCoupled = false;
    float tunedMass = 0.0f; // kg the wheels were last tuned for
    std::vector<Ref<SceneObject>> wheelVisuals;
};

class TruckRig final : public physics_detail::StepHook {
  public:
    TruckRig(VehicleController& owner, physics_detail::WorldImpl& world);
    ~TruckRig() override;
    void beforeStep(float dt) override;
    void afterStep(float dt) override;
    void worldGone() override;
    btRigidBody* liveBody();
    void removeHitch();
    void retune(float hitchLoad);
    void trackStuck(float speed, const DriverInput& in, float dt); // speed in m/s
    void noticeImpact(btRigidBody& chassis);

    VehicleController& owner;
    physics_detail::WorldImpl* world;
    std::shared_ptr<physics_detail::BodyEntry> body;
    WheelSet wheels;
    Drivetrain drivetrain;
    float steerDegrees = 0.0f;
    float lockDegrees = 0.0f; // what full lock is at the last step's speed
    bool resetWheels = false;
    float tunedHitchLoad = -1.0f;
    glm::vec3 velocityBefore{0.0f}; // of the chassis as Bullet's step began
    float stuckSeconds = 0.0f;
    int impacts = 0;
    float lastImpactSpeed = 0.0f; // m/s
    std::unique_ptr<btGeneric6DofSpring2Constraint> hitch;
    std::shared_ptr<physics_detail::BodyEntry> hitchedTo; // both ends live while it holds
    std::shared_ptr<physics_detail::BodyEntry> hitchFrom;
    std::vector<Ref<SceneObject>> wheelVisuals;
};

} // namespace hr::vehicle_detail
