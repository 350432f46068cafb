// The truck's controller, on the truck's root object (which carries the RigidBody and is
// tagged "Player" by whoever builds the scene): driver input in, speed, gear and rpm out.
// Raycast wheels, two on each axle (the front axle steers, the rear axles are driven), engine,
// automatic gearbox with reverse, brakes, handbrake, speed-sensitive steering, anti-roll, and
// the fifth wheel that pulls a Trailer.
#pragma once

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/vehicle/DriverInput.h"
#include "platform/vehicle/VehicleData.h"

#include <memory>
#include <vector>

namespace hr {

class RigidBody;
class Trailer;
namespace vehicle_detail {
class TruckRig;
class TrailerRig;
} // namespace vehicle_detail

class VehicleController final : public Component {
  public:
    explicit VehicleController(TruckData data);
    ~VehicleController() override;

    const TruckData& data() const { return data_; }

    // Set each frame by whoever drives; it holds until set again.
    void setInput(const DriverInput& input);
    const DriverInput& input() const { return input_; }

    // Chassis speed in m/s x 3.6 (0 while the body is kinematic).
    float speedKmh() const;
    // Along the truck's forward axis: negative when it rolls backwards.
    float forwardSpeedKmh() const;
    int gear() const; // -1 reverse, 1.. forward
    float rpm() const;
    float steerDegrees() const;
    // Full lock at the current speed: the most that steerDegrees can reach now.
    float steerLockDegrees() const;
    int wheelsOnGround() const;

    // Times the truck ran into something solid (a wall, a building, a rail), and how fast it
    // was going towards it the last time (m/s): for a sound and a shake of the camera. Each
    // impact is in the debug log: "hit <object's path> at <n> km/h", n that same speed.
    int impactCount() const;
    float lastImpactSpeed() const;

    // True when the truck or its trailer lies on its side or roof, or the truck is stuck (it
    // does not move while the driver asks it to, or rests with its wheels in the air).
    bool needsRecovery() const;
    // Rights the truck (and its trailer) where it stands, at rest, when it needs it; returns
    // whether it did.
    bool recover();

    // Joins a trailer at the fifth wheel (it should stand with its kingpin on the fifth wheel).
    void couple(Trailer& trailer);
    void uncouple();
    Trailer* trailer() const { return trailer_.get(); }
    // Metres between the fifth wheel and the trailer's kingpin; 0 without a trailer.
    float hitchGap() const;

    // Child objects drawn as the wheels, in wheel order (axle by axle, left then right).
    void setWheelVisuals(std::vector<Ref<SceneObject>> wheels);

    void onCreate() override;
    void onRemove() override;

  private:
    friend class vehicle_detail::TruckRig;
    friend class vehicle_detail::TrailerRig;
    TruckData data_;
    DriverInput input_;
    Ref<Trailer> trailer_;
    std::vector<Ref<SceneObject>> wheelVisuals_;
    std::unique_ptr<vehicle_detail::TruckRig> rig_;
    mutable RigidBody* body_ = nullptr; // see rigidBody()
    RigidBody* rigidBody() const;
};

// A trailer: its own body, wheels and brakes; the brakes follow the truck that pulls it.
// Standing alone it keeps its parking brake on.
class Trailer final : public Component {
  public:
    explicit Trailer(TrailerData data);
    ~Trailer() override;

    const TrailerData& data() const { return data_; }
    VehicleController* truck() const { return truck_.get(); }
    // Filled, it carries its cargo's mass on top of its own: a full rig pulls away, climbs
    // and stops more slowly. Empty when built.
    void setFilled(bool filled);
    bool filled() const { return filled_; }
    float massKg() const { return data_.massKg + (filled_ ? data_.cargoKg : 0.0f); }
    int wheelsOnGround() const;
    void setWheelVisuals(std::vector<Ref<SceneObject>> wheels);

    void onCreate() override;
    void onRemove() override;

  private:
    friend class VehicleController;
    friend class vehicle_detail::TruckRig;
    friend class vehicle_detail::TrailerRig;
    TrailerData data_;
    bool filled_ = false;
    Ref<VehicleController> truck_;
    std::vector<Ref<SceneObject>> wheelVisuals_;
    std::unique_ptr<vehicle_detail::TrailerRig> rig_;
    mutable RigidBody* body_ = nullptr; // see rigidBody()
    RigidBody* rigidBody() const;
};

} // namespace hr
