// A rigid body: makes its object (with the colliders on it and on its children) move under
// physics. Kinematic bodies stay where code puts them; physics no longer moves them.
#pragma once

#include "platform/core/Component.h"

#include <glm/vec3.hpp>

namespace hr {

class BulletWorld;
namespace physics_detail {
struct BodyEntry;
struct WorldImpl;
} // namespace physics_detail

class RigidBody final : public Component {
  public:
    explicit RigidBody(float massKg = 1.0f);
    ~RigidBody() override;

    float mass() const { return mass_; }
    void setMass(float kg);
    // Linear velocity in m/s (zero while kinematic) and angular velocity in rad/s, world frame.
    glm::vec3 velocity() const;
    void setVelocity(glm::vec3 metresPerSecond);
    glm::vec3 angularVelocity() const;
    void setAngularVelocity(glm::vec3 radiansPerSecond);
    // The kinematic switch: on, the body stops exactly where it is and physics leaves it there.
    bool isKinematic() const { return kinematic_; }
    void setKinematic(bool kinematic);
    // Frozen rotation: collisions and forces never turn the body.
    bool freezeRotation() const { return freezeRotation_; }
    void setFreezeRotation(bool freeze);
    bool useGravity() const { return useGravity_; }
    void setUseGravity(bool use);
    // The center of mass in the object's frame (a low one keeps a truck on its wheels).
    glm::vec3 centerOfMass() const { return centerOfMass_; }
    void setCenterOfMass(glm::vec3 local);
    float linearDamping() const { return linearDamping_; }
    float angularDamping() const { return angularDamping_; }
    void setDamping(float linear, float angular);

    // Forces and torques act during the next physics step; impulses change velocity at once.
    void addForce(glm::vec3 newtons);
    void addForceAtPosition(glm::vec3 newtons, glm::vec3 worldPoint);
    void addTorque(glm::vec3 newtonMetres);
    void addImpulse(glm::vec3 newtonSeconds);

    void onCreate() override;
    void onRemove() override;

  private:
    friend class BulletWorld;
    friend struct physics_detail::WorldImpl;
    void changed();

    float mass_;
    glm::vec3 velocity_{0.0f};
    glm::vec3 angularVelocity_{0.0f};
    bool kinematic_ = false;
    bool freezeRotation_ = false;
    bool useGravity_ = true;
    glm::vec3 centerOfMass_{0.0f};
    float linearDamping_ = 0.0f;
    float angularDamping_ = 0.05f;
    BulletWorld* world_ = nullptr;
    physics_detail::BodyEntry* entry_ = nullptr;
};

} // namespace hr
