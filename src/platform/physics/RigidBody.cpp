/*
 * Keeps a body's settings in its own fields and passes them on to Bullet. Mass, damping and the
 * like go through changed(), while velocities, forces and impulses act directly on the Bullet body
 * once it is in the world. Numbers that are not finite are refused, since a single NaN would
 * spread through the simulation.
 */
#include "platform/physics/RigidBody.h"

#include "platform/core/Engine.h"
#include "platform/core/Scene.h"
#include "platform/physics/BulletInternal.h"

#include <algorithm>
#include <cmath>

namespace hr {

using physics_detail::toBt;
using physics_detail::toGlm;

namespace {
bool finite(glm::vec3 v) {
    return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}
} // namespace

// A mass that is zero, negative or not finite becomes 1 kg, so RigidBody(-5) weighs 1 kg.
RigidBody::RigidBody(float massKg)
    : mass_(std::isfinite(massKg) && massKg > 0.0f ? massKg : 1.0f) {}
RigidBody::~RigidBody() = default;

void RigidBody::onCreate() {
    if (BulletWorld* world = BulletWorld::of(scene())) {
        world->attach(*this);
        return;
    }
    engine().log().warning("RigidBody on '" + object().path() +
                           "' has no physics world: the engine was set up without physics");
}

void RigidBody::onRemove() {
    if (world_) world_->detach(*this);
}

void RigidBody::changed() {
    if (world_) world_->changed(*this);
}

void RigidBody::setMass(float kg) {
    if (!std::isfinite(kg) || kg <= 0.0f) {
        // The message needs the object's path and the engine's log, so a bad mass set before
        // creation is ignored silently.
        if (created())
            engine().log().error("RigidBody on '" + object().path() +
                                 "': a mass must be a positive number; it stays " +
                                 std::to_string(mass_) + " kg");
        return;
    }
    mass_ = kg;
    changed();
}

glm::vec3 RigidBody::velocity() const {
    if (kinematic_) return glm::vec3(0.0f);
    // In the world Bullet holds the current velocity; velocity_ is only what was last set through
    // this class.
    if (entry_ && entry_->inWorld) return toGlm(entry_->body->getLinearVelocity());
    return velocity_;
}

void RigidBody::setVelocity(glm::vec3 v) {
    if (!finite(v) || kinematic_) return;
    velocity_ = v;
    if (entry_ && entry_->inWorld) {
        entry_->body->setLinearVelocity(toBt(v));
        // Bullet does not wake a sleeping body when its velocity is set, so without this it would
        // stay at rest.
        entry_->body->activate(true);
    }
}

glm::vec3 RigidBody::angularVelocity() const {
    if (kinematic_) return glm::vec3(0.0f);
    if (entry_ && entry_->inWorld) return toGlm(entry_->body->getAngularVelocity());
    return angularVelocity_;
}

void RigidBody::setAngularVelocity(glm::vec3 w) {
    if (!finite(w) || kinematic_) return;
    // With rotation frozen, a request for (0, 2, 0) is stored and sent as zero.
    angularVelocity_ = freezeRotation_ ? glm::vec3(0.0f) : w;
    if (entry_ && entry_->inWorld) {
        entry_->body->setAngularVelocity(toBt(angularVelocity_));
        entry_->body->activate(true);
    }
}

void RigidBody::setKinematic(bool kinematic) {
    if (kinematic_ == kinematic) return;
    kinematic_ = kinematic;
    // Clears the old speeds so they are not left in the fields when the body becomes dynamic
    // again.
    if (kinematic) {
        velocity_ = glm::vec3(0.0f);
        angularVelocity_ = glm::vec3(0.0f);
    }
    changed();
}

void RigidBody::setFreezeRotation(bool freeze) {
    freezeRotation_ = freeze;
    if (freeze) angularVelocity_ = glm::vec3(0.0f);
    changed();
}

void RigidBody::setUseGravity(bool use) {
    useGravity_ = use;
    changed();
}

void RigidBody::setCenterOfMass(glm::vec3 local) {
    if (!finite(local)) return;
    centerOfMass_ = local;
    // Flagged before changed(), so the world already sees the rebuild request when it is notified.
    if (entry_) entry_->rebuild = true;
    changed();
}

void RigidBody::setDamping(float linear, float angular) {
    if (!std::isfinite(linear) || !std::isfinite(angular)) return;
    // One bad argument rejects both; otherwise each is clamped, so (1.5, -0.2) becomes 1 and 0.
    linearDamping_ = std::clamp(linear, 0.0f, 1.0f);
    angularDamping_ = std::clamp(angular, 0.0f, 1.0f);
    changed();
}

namespace {
// Shared gate for forces and impulses: on null they are dropped, not kept for later. The entry
// keeps ownership of the body.
btRigidBody* movable(physics_detail::BodyEntry* e, bool kinematic) {
    if (!e || !e->inWorld || kinematic) return nullptr;
    return e->body.get();
}
} // namespace

void RigidBody::addForce(glm::vec3 f) {
    if (btRigidBody* b = movable(entry_, kinematic_); b && finite(f)) {
        b->applyCentralForce(toBt(f));
        b->activate(true);
    }
}

void RigidBody::addForceAtPosition(glm::vec3 f, glm::vec3 worldPoint) {
    if (btRigidBody* b = movable(entry_, kinematic_); b && finite(f) && finite(worldPoint)) {
        // Bullet expects the arm from the center of mass, not a world point. With the center at
        // (0, 1, 0) and the point at (2, 1, 0) the arm is (2, 0, 0), and 10 N upward gives a
        // torque of 20 Nm about z.
        b->applyForce(toBt(f), toBt(worldPoint) - b->getCenterOfMassPosition());
        b->activate(true);
    }
}

void RigidBody::addTorque(glm::vec3 t) {
    if (btRigidBody* b = movable(entry_, kinematic_); b && finite(t)) {
        b->applyTorque(toBt(t));
        b->activate(true);
    }
}

void RigidBody::addImpulse(glm::vec3 j) {
    if (btRigidBody* b = movable(entry_, kinematic_); b && finite(j)) {
        b->applyCentralImpulse(toBt(j));
        b->activate(true);
    }
}

} // namespace hr
