#include "platform/vehicle/VehicleController.h"

#include "platform/core/Engine.h"
#include "platform/core/Scene.h"
#include "platform/physics/BulletWorld.h"
#include "platform/physics/RigidBody.h"
#include "platform/vehicle/Steering.h"
#include "platform/vehicle/VehicleRig.h"

#include <algorithm>
#include <cmath>

namespace hr {

using physics_detail::toBt;
using physics_detail::toGlm;

namespace vehicle_detail {

namespace {

constexpr float kGravity = 9.81f;

// Mean position of the steering axles and of the others: rear axles at z = -2.0 and -3.4 count as
// one at -2.7. The wheelbase has a floor of 0.5 because the load and steering sums divide by it or
// scale with it.
struct AxleGroups {
    float frontZ = 0.0f, rearZ = 0.0f;
    int front = 0, rear = 0; // axles in each group
    float wheelbase() const { return std::max(0.5f, frontZ - rearZ); }
};

AxleGroups groupsOf(const TruckData& d) {
    AxleGroups g;
    for (const AxleData& a : d.axles) {
        if (a.steers) {
            g.frontZ += a.z;
            ++g.front;
        } else {
            g.rearZ += a.z;
            ++g.rear;
        }
    }
    if (g.front) g.frontZ /= static_cast<float>(g.front);
    if (g.rear) g.rearZ /= static_cast<float>(g.rear);
    return g;
}

// The static load on each wheel (axle by axle, left then right), with `hitchLoad` newtons
// resting on the fifth wheel: a lever between the steering axles and the others.
std::vector<float> truckWheelLoads(const TruckData& d, float hitchLoad) {
    const AxleGroups g = groupsOf(d);
    const float weight = d.massKg * kGravity;
    const float total = weight + hitchLoad;
    std::vector<float> loads;
    // Without both groups there is no lever to work with, so the load is spread evenly.
    if (!g.front || !g.rear) {
        loads.assign(d.axles.size() * 2, total / static_cast<float>(d.axles.size() * 2));
        return loads;
    }
    const float span = g.wheelbase();
    float front =
        weight * (d.centerOfMass.z - g.rearZ) / span + hitchLoad * (d.hitch.z - g.rearZ) / span;
    // Example: steering axle at z = 3, rear at -2, a weight of 80000 N at z = 0.5 and 50000 N on a
    // hitch at z = -1.5. The front gets 80000 * 2.5 / 5 + 50000 * 0.5 / 5 = 45000 N and the rear
    // 85000 N. The clamp leaves at least a tenth of the total on either group, even when the
    // centre of mass lies outside the wheelbase.
    front = std::clamp(front, 0.1f * total, 0.9f * total);
    const float rear = total - front;
    for (const AxleData& a : d.axles) {
        const float each = a.steers ? front / static_cast<float>(2 * g.front)
                                    : rear / static_cast<float>(2 * g.rear);
        loads.push_back(each);
        loads.push_back(each);
    }
    return loads;
}

// Connection points are relative to the centre of mass, where Bullet has the body's origin. Their
// height is radius plus rest length, so a wheel of 0.5 on a spring of 0.3 hangs from 0.8 and just
// reaches the ground at y = 0. The loads leave out the hitch; retune() adds it.
std::vector<WheelSpec> truckWheels(const TruckData& d, glm::vec3 com) {
    std::vector<WheelSpec> specs;
    const std::vector<float> loads = truckWheelLoads(d, 0.0f);
    for (std::size_t a = 0; a < d.axles.size(); ++a)
        for (int side = 0; side < 2; ++side) {
            WheelSpec s;
            const float x = (side == 0 ? -0.5f : 0.5f) * d.track;
            s.connection =
                toBt(glm::vec3(x, d.wheelRadius + d.suspension.restLength, d.axles[a].z) - com);
            s.radius = d.wheelRadius;
            s.load = loads[2 * a + static_cast<std::size_t>(side)];
            s.front = d.axles[a].steers;
            specs.push_back(s);
        }
    return specs;
}

std::vector<WheelSpec> trailerWheels(const Trailer& t, glm::vec3 com, float share) {
    const TrailerData& d = t.data();
    std::vector<WheelSpec> specs;
    const float each =
        t.massKg() * kGravity * (1.0f - share) / static_cast<float>(2 * d.axleZ.size());
    for (float z : d.axleZ)
        for (int side = 0; side < 2; ++side) {
            WheelSpec s;
            const float x = (side == 0 ? -0.5f : 0.5f) * d.track;
            s.connection = toBt(glm::vec3(x, d.wheelRadius + d.suspension.restLength, z) - com);
            s.radius = d.wheelRadius;
            s.load = each;
            specs.push_back(s);
        }
    return specs;
}

// A body with zero inverse mass is immovable in Bullet; 1 stands in for its mass to avoid dividing
// by zero.
float massOf(const btRigidBody* b) {
    return b->getInvMass() > 0.0f ? 1.0f / b->getInvMass() : 1.0f;
}

// Resists body roll: pushes up the side whose spring is compressed more, down the other.
void antiRoll(btRaycastVehicle& v, btRigidBody& chassis, float share) {
    if (share <= 0.0f) return;
    const float mass = massOf(&chassis);
    // Relies on the wheel order from truckWheels() and trailerWheels(): even indices are left, the
    // next odd one is its partner on the same axle.
    for (int i = 0; i + 1 < v.getNumWheels(); i += 2) {
        const btWheelInfo& l = v.getWheelInfo(i);
        const btWheelInfo& r = v.getWheelInfo(i + 1);
        auto compression = [](const btWheelInfo& w) {
            return w.m_raycastInfo.m_isInContact
                       ? w.getSuspensionRestLength() - w.m_raycastInfo.m_suspensionLength
                       : 0.0f;
        };
        // Bullet's stiffness is per kilogram of chassis, hence the factor of mass. With a share of
        // 0.5, stiffness 20 on both sides and 10000 kg the rate is 100000 N/m, so 0.05 m more
        // compression on the left gives 5000 N up there and 5000 N down on the right. The two
        // cancel as lift and leave only a roll moment.
        const float rate =
            share * 0.5f * (l.m_suspensionStiffness + r.m_suspensionStiffness) * mass;
        const float force = rate * (compression(l) - compression(r));
        if (force == 0.0f) continue;
        const btVector3 up = -l.m_raycastInfo.m_wheelDirectionWS;
        const btVector3 com = chassis.getCenterOfMassPosition();
        chassis.applyForce(up * force, l.m_raycastInfo.m_hardPointWS - com);
        chassis.applyForce(-up * force, r.m_raycastInfo.m_hardPointWS - com);
    }
}

// Bullet sizes a wheel's side grip by its own chassis's mass, so a drive axle under a heavy
// trailer's nose lets the trailer shove the truck's tail out: a steady turn winds up into a
// jack-knife. The drive wheels also hold the mass on the fifth wheel sideways, with the same
// share of the sideways speed each step that Bullet takes for the truck's own mass, within
// what the tyre grips.
void holdHitchSideways(btRaycastVehicle& v, btRigidBody& chassis, const TruckData& d,
                       float hitchMass, float dt) {
    constexpr float kSideTake = 0.2f; // Bullet's share of the sideways speed a wheel stops
    int rear = 0;
    for (const AxleData& a : d.axles)
        rear += a.steers ? 0 : 2;
    if (hitchMass <= 0.0f || rear == 0 || dt <= 0.0f) return;
    const float each = hitchMass / static_cast<float>(rear);
    const btVector3 com = chassis.getCenterOfMassPosition();
    for (int i = 0; i < v.getNumWheels(); ++i) {
        if (d.axles[static_cast<std::size_t>(i / 2)].steers) continue;
        const btWheelInfo& w = v.getWheelInfo(i);
        if (!w.m_raycastInfo.m_isInContact) continue;
        const btVector3 at = w.m_raycastInfo.m_contactPointWS - com;
        const btVector3 n = w.m_raycastInfo.m_contactNormalWS;
        btVector3 axle = w.m_raycastInfo.m_wheelAxleWS;
        axle -= n * axle.dot(n);
        if (axle.length2() < 1e-6f) continue;
        axle.normalize();
        const float sideways = chassis.getVelocityInLocalPoint(at).dot(axle);
        const float most = w.m_frictionSlip * std::max(0.0f, w.m_wheelsSuspensionForce);
        const float force = std::clamp(-kSideTake * each * sideways / dt, -most, most);
        chassis.applyForce(axle * force, at);
    }
}

// The ground under a wheel (asphalt in the air: nothing to hold it back).
SurfaceData groundUnder(const physics_detail::WorldImpl& world, const btWheelInfo& w,
                        const SurfaceTable& table) {
    if (!w.m_raycastInfo.m_isInContact) return table[0];
    const SurfaceKind kind = world.surfaceAt(toGlm(w.m_raycastInfo.m_contactPointWS));
    return table[static_cast<std::size_t>(kind)];
}

// The share of a wheel's load that holds it back on this ground at this speed (m/s).
float resistanceOf(const SurfaceData& ground, float speed) {
    return ground.rollingResistance + ground.roughness * speed;
}

// What a wheel carries now (newtons), from its spring at the last step.
float wheelLoad(const btWheelInfo& w) {
    return w.m_raycastInfo.m_isInContact ? std::max(0.0f, w.m_wheelsSuspensionForce) : 0.0f;
}

bool beneath(const SceneObject& o, const SceneObject& ancestor) {
    for (const SceneObject* p = o.parent(); p; p = p->parent())
        if (p == &ancestor) return true;
    return false;
}

// Wheels beneath the vehicle's own object move nothing the world must follow (see
// WorldImpl::posesSeen); others are told to it.
void showWheels(btRaycastVehicle& v, const std::vector<Ref<SceneObject>>& visuals,
                const SceneObject& vehicle, physics_detail::WorldImpl& world) {
    const int n = std::min(v.getNumWheels(), static_cast<int>(visuals.size()));
    for (int i = 0; i < n; ++i) {
        SceneObject* o = visuals[static_cast<std::size_t>(i)].get();
        if (!o) continue;
        if (!beneath(*o, vehicle)) world.strayPoseWrites = true;
        // Bullet's transform update forgets the wheel's contact: what the next step's grip,
        // rolling resistance and brakes are worked out from.
        const btWheelInfo::RaycastInfo contact = v.getWheelInfo(i).m_raycastInfo;
        v.updateWheelTransform(i, false);
        v.getWheelInfo(i).m_raycastInfo = contact;
        const btTransform& t = v.getWheelTransformWS(i);
        o->setPosition(toGlm(t.getOrigin()));
        o->setRotation(toGlm(t.getRotation()));
    }
}

} // namespace

// The object's rigid body, looked up once it is there: an object keeps its components until it
// goes, so the first one found stays the one a look-up would find.
RigidBody* firstRigidBody(const SceneObject& o, RigidBody*& found) {
    if (!found) found = o.getComponent<RigidBody>();
    return found;
}

// --- truck ------------------------------------------------------------------------------

TruckRig::TruckRig(VehicleController& o, physics_detail::WorldImpl& w)
    : owner(o), world(&w), drivetrain(o.data()) {
    w.addHook(this);
}

// Once worldGone() has run there is nothing left to unhook from.
TruckRig::~TruckRig() {
    if (!world) return;
    removeHitch();
    wheels.detach();
    world->removeHook(this);
}

void TruckRig::worldGone() {
    // The constraint is taken out of the world first, as removeHitch() needs `world` for that.
    removeHitch();
    wheels.detach();
    world = nullptr;
}

btRigidBody* TruckRig::liveBody() {
    RigidBody* rb = owner.rigidBody();
    if (body && (!body->alive || body->rigidBody != rb)) {
        // Everything that holds the old body lets go before the handle does.
        removeHitch();
        wheels.detach();
        body.reset();
    }
    if (!body && rb) body = world->handle(*rb);
    return body && body->inWorld ? body->body.get() : nullptr;
}

void TruckRig::removeHitch() {
    // Bullet's world keeps a plain pointer to the constraint, so it must leave the world before it
    // is destroyed.
    if (hitch && world) world->world.removeConstraint(hitch.get());
    hitch.reset();
    hitchedTo.reset();
    hitchFrom.reset();
}

// Adjusts the springs of the existing wheels for a new load on the fifth wheel, without building
// the vehicle again.
void TruckRig::retune(float hitchLoad) {
    tunedHitchLoad = hitchLoad;
    btRaycastVehicle* v = wheels.vehicle();
    if (!v) return;
    const TruckData& d = owner.data();
    const std::vector<float> loads = truckWheelLoads(d, hitchLoad);
    const float mass = massOf(v->getRigidBody());
    for (int i = 0; i < v->getNumWheels() && static_cast<std::size_t>(i) < loads.size(); ++i)
        tuneWheel(v->getWheelInfo(i), d.suspension, loads[static_cast<std::size_t>(i)], mass,
                  d.grip);
}

void TruckRig::beforeStep(float dt) {
    const TruckData& d = owner.data();
    btRigidBody* chassis = liveBody();
    RigidBody* rb = owner.rigidBody();
    Trailer* trailer = owner.trailer();
    TrailerRig* trig = trailer ? trailer->rig_.get() : nullptr;
    btRigidBody* trailerBody = trig ? trig->liveBody() : nullptr;

    // The fifth wheel: position locked, yaw free, a little pitch, no roll.
    if (chassis && trailerBody) {
        if (!hitch || hitchedTo != trig->body || hitchFrom != body) {
            removeHitch();
            const TrailerData& td = trailer->data();
            const glm::vec3 truckCom = rb->centerOfMass();
            const glm::vec3 trailerCom = trig->body->rigidBody->centerOfMass();
            const btTransform a(btQuaternion::getIdentity(), toBt(d.hitch - truckCom));
            const btTransform b(btQuaternion::getIdentity(), toBt(td.kingpin - trailerCom));
            // Yaw first in the angle order: it may swing far without reaching a singularity.
            hitch = std::make_unique<btGeneric6DofSpring2Constraint>(*chassis, *trailerBody, a, b,
                                                                     RO_YXZ);
            hitch->setLinearLowerLimit(btVector3(0, 0, 0));
            hitch->setLinearUpperLimit(btVector3(0, 0, 0));
            const float pitch = glm::radians(td.pitchLimitDegrees);
            const float yaw = glm::radians(td.yawLimitDegrees);
            hitch->setAngularLowerLimit(btVector3(-pitch, -yaw, 0));
            hitch->setAngularUpperLimit(btVector3(pitch, yaw, 0));
            for (int axis = 0; axis < 6; ++axis)
                hitch->setParam(BT_CONSTRAINT_STOP_ERP, 0.8f, axis);
            world->world.addConstraint(hitch.get(), true); // truck and trailer never collide
            hitchedTo = trig->body;
            hitchFrom = body;
        }
    } else {
        removeHitch();
    }
    if (trig) trig->coupled = hitch != nullptr;

    if (!chassis || rb->isKinematic()) {
        wheels.detach(); // kinematic: physics leaves the truck exactly where it is
        if (trig) trig->command = {1.0f, true}; // and its trailer stays parked behind it
        return;
    }
    wheels.attach(*world, chassis,
                  wheels.builtOn(*world, chassis) ? std::vector<WheelSpec>{}
                                                  : truckWheels(d, rb->centerOfMass()),
                  d.suspension, d.grip);
    btRaycastVehicle& v = *wheels.vehicle();
    auto& ignore = wheels.raycaster()->ignore;
    ignore.assign({chassis});
    if (trailerBody) ignore.push_back(trailerBody);
    if (resetWheels) {
        v.resetSuspension();
        resetWheels = false;
    }
    const float hitchLoad = hitch ? trig->hitchShare() * trailer->massKg() * kGravity : 0.0f;
    if (hitchLoad != tunedHitchLoad) retune(hitchLoad);

    const btVector3 forward = chassis->getWorldTransform().getBasis().getColumn(2);
    const btVector3 velocity = chassis->getLinearVelocity();
    const float forwardSpeed = velocity.dot(forward);
    const float speed = velocity.length();
    const DriverInput& in = owner.input();
    const DriveDemand demand = drivetrain.update(forwardSpeed, in, dt);

    // Full lock shrinks with speed so that it stays below the lateral limit, and the wheels
    // reach it more slowly at speed: keyboard steering is quick in a yard, gentle on the road.
    const float lock = steeringLockDegrees(d.steering, groupsOf(d).wheelbase(), speed);
    lockDegrees = lock;
    const float target = in.steer * lock;
    const bool centering = std::abs(target) < std::abs(steerDegrees) || target * steerDegrees < 0;
    const float turn =
        lock / (centering ? d.steering.centerSeconds : steeringLockSeconds(d.steering, speed)) * dt;
    steerDegrees += std::clamp(target - steerDegrees, -turn, turn);

    const int wheelsTotal = v.getNumWheels();
    int driven = 0, rear = 0;
    for (const AxleData& a : d.axles) {
        driven += a.driven ? 2 : 0;
        rear += a.steers ? 0 : 2;
    }
    const float service = demand.brake * d.brakeForceN / static_cast<float>(wheelsTotal);
    const float parking =
        in.handbrake && rear ? d.handbrakeForceN / static_cast<float>(rear) : 0.0f;
    const float engineBrake = driven ? demand.engineBrake / static_cast<float>(driven) : 0.0f;
    for (int i = 0; i < wheelsTotal; ++i) {
        const AxleData& axle = d.axles[static_cast<std::size_t>(i / 2)];
        btWheelInfo& w = v.getWheelInfo(i);
        const SurfaceData ground = groundUnder(*world, w, d.surfaces);
        w.m_frictionSlip = d.grip * ground.grip;
        if (axle.steers) v.setSteeringValue(glm::radians(steerDegrees), i);
        const bool held = in.handbrake && !axle.steers;
        const float load = wheelLoad(w);
        const float rolling = resistanceOf(ground, speed) * load;
        float drive =
            axle.driven && !held && driven ? demand.wheelForce / static_cast<float>(driven) : 0.0f;
        // While the engine pushes, Bullet ignores the wheel's brake: the rolling resistance
        // comes off the push instead.
        if (drive != 0.0f) {
            const float against = std::abs(forwardSpeed) > 0.3f
                                      ? (forwardSpeed > 0.0f ? 1.0f : -1.0f)
                                      : (drive > 0.0f ? 1.0f : -1.0f);
            const float net = drive - against * rolling;
            drive = net * drive > 0.0f ? net : 0.0f;
        }
        v.applyEngineForce(drive, i);
        // A locked wheel holds no more than its grip: on grass the brakes do less.
        const float grip = w.m_frictionSlip * load;
        const float brakes = std::min(grip, service + (axle.driven ? engineBrake : 0.0f)) +
                             (axle.steers ? 0.0f : parking);
        v.setBrake((rolling + brakes) * dt, i);
    }
    if (speed > 0.0f) chassis->applyCentralForce(-velocity * speed * d.dragCoefficient);
    antiRoll(v, *chassis, d.suspension.antiRoll);
    wheels.update(dt);
    holdHitchSideways(v, *chassis, d, hitchLoad / kGravity, dt);
    if (trig) trig->command = {demand.brake, in.handbrake};
    velocityBefore = toGlm(chassis->getLinearVelocity());
    trackStuck(speed, in, dt);
}

void TruckRig::trackStuck(float speed, const DriverInput& in, float dt) {
    // Stuck: the driver asks it to move and it does not, or it rests with wheels in the air.
    const bool still = speed < 0.3f;
    // The brake pedal counts as well as the throttle.
    const bool asking = in.throttle > 0.1f || in.brake > 0.1f;
    const bool hung = wheels.onGround() < wheels.vehicle()->getNumWheels() / 2;
    // One step that does not qualify starts the count again. With six wheels, two or fewer on the
    // ground count as hung; a truck standing on its wheels without input is not stuck.
    stuckSeconds = still && (asking || hung) ? stuckSeconds + dt : 0.0f;
}

void TruckRig::afterStep(float) {
    if (!wheels.attached()) return;
    showWheels(*wheels.vehicle(), owner.wheelVisuals_, owner.object(), *world);
    if (btRigidBody* chassis = liveBody()) noticeImpact(*chassis);
}

void TruckRig::noticeImpact(btRigidBody& chassis) {
    // A wall or a building: a contact whose normal lies about level and that the truck ran
    // into. The solver stops it dead; a small rebound gives it back a little of the speed.
    constexpr float kHitSpeed = 1.5f; // m/s towards the wall: less is a nudge
    constexpr float kRebound = 0.15f; // share of the speed it comes back with
    const btVector3 before = toBt(velocityBefore);
    float worst = 0.0f;
    btVector3 away(0, 0, 0);
    const btCollisionObject* hit = nullptr;
    int hitChild = -1; // the shape of a compound that was hit
    btDispatcher& dispatcher = *world->world.getDispatcher();
    for (int m = 0; m < dispatcher.getNumManifolds(); ++m) {
        const btPersistentManifold* pm = dispatcher.getManifoldByIndexInternal(m);
        const bool first = pm->getBody0() == &chassis;
        if (!first && pm->getBody1() != &chassis) continue;
        const btCollisionObject* other = first ? pm->getBody1() : pm->getBody0();
        if (!other->isStaticObject() || !other->hasContactResponse()) continue;
        for (int c = 0; c < pm->getNumContacts(); ++c) {
            const btManifoldPoint& pt = pm->getContactPoint(c);
            if (pt.getDistance() > 0.05f) continue;
            // Bullet's normal points from body 1 to body 0: make it point away from the wall.
            const btVector3 n = first ? pt.m_normalWorldOnB : -pt.m_normalWorldOnB;
            if (std::abs(n.y()) > 0.5f) continue; // the ground, or a roof
            const float into = -before.dot(n);
            if (into > worst) {
                worst = into;
                away = n;
                hit = other;
                hitChild = first ? pt.m_index1 : pt.m_index0;
            }
        }
    }
    if (worst < kHitSpeed) return;
    ++impacts;
    lastImpactSpeed = worst;
    const physics_detail::ColliderEntry* what = world->colliderFromHit(hit, hitChild);
    const SceneObject* struck = what ? what->object.get() : nullptr;
    owner.engine().log().info("hit " + (struck ? struck->path() : std::string("something")) +
                              " at " + std::to_string(std::lround(worst * 3.6f)) + " km/h");
    btVector3 vel = chassis.getLinearVelocity();
    const float now = vel.dot(away);
    if (now < kRebound * worst) vel += away * (kRebound * worst - now);
    chassis.setLinearVelocity(vel);
}

// --- trailer ----------------------------------------------------------------------------

TrailerRig::TrailerRig(Trailer& o, physics_detail::WorldImpl& w) : owner(o), world(&w) {
    w.addHook(this);
}

TrailerRig::~TrailerRig() {
    if (!world) return;
    wheels.detach();
    world->removeHook(this);
}

void TrailerRig::worldGone() {
    wheels.detach();
    world = nullptr;
}

btRigidBody* TrailerRig::liveBody() {
    RigidBody* rb = owner.rigidBody();
    if (body && (!body->alive || body->rigidBody != rb)) {
        wheels.detach();
        body.reset();
    }
    if (!body && rb) body = world->handle(*rb);
    return body && body->inWorld ? body->body.get() : nullptr;
}

// The part of the weight that rests on the kingpin, from the lever between it and the mean axle
// position. Kingpin at z = 4, axles at -3 and centre of mass at 0 give 3 / 7, about 0.43. A
// kingpin less than 0.1 ahead of the axles gives no usable lever and counts as 0; the upper limit
// leaves at least 5% on the trailer's wheels.
float TrailerRig::hitchShare() const {
    const TrailerData& d = owner.data();
    float axles = 0.0f;
    for (float z : d.axleZ)
        axles += z;
    axles /= static_cast<float>(std::max<std::size_t>(1, d.axleZ.size()));
    const float span = d.kingpin.z - axles;
    if (span <= 0.1f) return 0.0f;
    return std::clamp((d.centerOfMass.z - axles) / span, 0.0f, 0.95f);
}

void TrailerRig::beforeStep(float dt) {
    const TrailerData& d = owner.data();
    btRigidBody* b = liveBody();
    RigidBody* rb = owner.rigidBody();
    if (!b || rb->isKinematic()) {
        wheels.detach();
        return;
    }
    const float share = coupled ? hitchShare() : 0.0f;
    const bool fresh = !wheels.vehicle();
    wheels.attach(*world, b,
                  wheels.builtOn(*world, b) ? std::vector<WheelSpec>{}
                                            : trailerWheels(owner, rb->centerOfMass(), share),
                  d.suspension, d.grip);
    btRaycastVehicle& v = *wheels.vehicle();
    // Springs and tyres follow what the wheels carry: coupled or not, filled or empty.
    if (fresh || coupled != tunedCoupled || owner.massKg() != tunedMass) {
        tunedCoupled = coupled;
        tunedMass = owner.massKg();
        const float each =
            tunedMass * kGravity * (1.0f - share) / static_cast<float>(v.getNumWheels());
        for (int i = 0; i < v.getNumWheels(); ++i)
            tuneWheel(v.getWheelInfo(i), d.suspension, each, massOf(b), d.grip);
    }
    auto& ignore = wheels.raycaster()->ignore;
    ignore.assign({b});
    if (VehicleController* truck = owner.truck();
        truck && truck->rig_ && truck->rig_->body && truck->rig_->body->inWorld)
        ignore.push_back(truck->rig_->body->body.get());
    const float n = static_cast<float>(v.getNumWheels());
    const float speed = b->getLinearVelocity().length();
    const float service = command.brake * d.brakeForceN / n;
    // Standing alone, or with the truck's handbrake on, the trailer's parking brake holds.
    const float parking = !coupled || command.handbrake ? d.brakeForceN / n : 0.0f;
    for (int i = 0; i < v.getNumWheels(); ++i) {
        btWheelInfo& w = v.getWheelInfo(i);
        const SurfaceData ground = groundUnder(*world, w, d.surfaces);
        w.m_frictionSlip = d.grip * ground.grip;
        const float load = wheelLoad(w);
        const float brakes = std::min(w.m_frictionSlip * load, std::max(service, parking));
        v.setBrake((resistanceOf(ground, speed) * load + brakes) * dt, i);
    }
    const btVector3 velocity = b->getLinearVelocity();
    if (coupled) b->applyCentralForce(-velocity * velocity.length() * d.dragCoefficient);
    antiRoll(v, *b, d.suspension.antiRoll);
    wheels.update(dt);
}

void TrailerRig::afterStep(float) {
    if (wheels.attached())
        showWheels(*wheels.vehicle(), owner.wheelVisuals_, owner.object(), *world);
}

} // namespace vehicle_detail

// --- components ---------------------------------------------------------------------------

VehicleController::VehicleController(TruckData data) : data_(std::move(data)) {}
// Defined here, where the rig is a complete type, which a unique_ptr needs in order to delete it.
VehicleController::~VehicleController() = default;

// The rig exists only with a physics world; without one the queries below fall back to fixed
// values such as gear 1 and idle rpm.
void VehicleController::onCreate() {
    if (BulletWorld* world = BulletWorld::of(scene())) {
        rig_ = std::make_unique<vehicle_detail::TruckRig>(*this, world->impl());
        return;
    }
    engine().log().warning("VehicleController on '" + object().path() +
                           "' has no physics world: the engine was set up without physics");
}

// The rig goes first, which takes the hitch and wheels out of the world; then the trailer forgets
// this truck.
void VehicleController::onRemove() {
    rig_.reset();
    if (Trailer* t = trailer()) t->truck_.reset();
}

// The input stays in force until the next call, as the rig reads it at each step.
void VehicleController::setInput(const DriverInput& input) {
    input_ = sanitized(input);
}

RigidBody* VehicleController::rigidBody() const {
    return vehicle_detail::firstRigidBody(object(), body_);
}

RigidBody* Trailer::rigidBody() const {
    return vehicle_detail::firstRigidBody(object(), body_);
}

float VehicleController::speedKmh() const {
    const RigidBody* rb = rigidBody();
    return rb ? glm::length(rb->velocity()) * 3.6f : 0.0f;
}

float VehicleController::forwardSpeedKmh() const {
    const RigidBody* rb = rigidBody();
    return rb ? glm::dot(rb->velocity(), object().forward()) * 3.6f : 0.0f;
}

int VehicleController::gear() const {
    return rig_ ? rig_->drivetrain.gear() : 1;
}
float VehicleController::rpm() const {
    return rig_ ? rig_->drivetrain.rpm() : data_.engine.idleRpm;
}
float VehicleController::steerDegrees() const {
    return rig_ ? rig_->steerDegrees : 0.0f;
}
float VehicleController::steerLockDegrees() const {
    return rig_ ? rig_->lockDegrees : data_.steering.maxDegrees;
}
int VehicleController::wheelsOnGround() const {
    return rig_ ? rig_->wheels.onGround() : 0;
}

void VehicleController::setWheelVisuals(std::vector<Ref<SceneObject>> wheels) {
    wheelVisuals_ = std::move(wheels);
}

// Links both sides and keeps the pairing one to one: this truck drops its current trailer, and a
// truck that still holds the new one lets it go. Only references change here; the constraint
// follows in the rig's next beforeStep().
void VehicleController::couple(Trailer& trailer) {
    uncouple();
    if (Trailer* old = trailer.truck() ? trailer.truck()->trailer() : nullptr; old == &trailer)
        trailer.truck()->uncouple();
    trailer_ = trailer.ref<Trailer>();
    trailer.truck_ = ref<VehicleController>();
}

void VehicleController::uncouple() {
    if (Trailer* t = trailer()) t->truck_.reset();
    trailer_.reset();
}

// Distance in the world between the fifth wheel and the kingpin, which shows how far the
// constraint has been pulled apart; 0 without a trailer.
float VehicleController::hitchGap() const {
    const Trailer* t = trailer();
    if (!t) return 0.0f;
    return glm::distance(object().transformPoint(data_.hitch),
                         t->object().transformPoint(t->data().kingpin));
}

int VehicleController::impactCount() const {
    return rig_ ? rig_->impacts : 0;
}
float VehicleController::lastImpactSpeed() const {
    return rig_ ? rig_->lastImpactSpeed : 0.0f;
}

bool VehicleController::needsRecovery() const {
    constexpr float kStuckSeconds = 3.0f;
    constexpr float kMostTilt = 0.5f; // cosine of 60 degrees from upright
    // Tilt is checked even without a rig, while being stuck needs the rig's timer.
    if (object().up().y < kMostTilt) return true;
    if (const Trailer* t = trailer(); t && t->object().up().y < kMostTilt) return true;
    return rig_ && rig_->stuckSeconds >= kStuckSeconds;
}

// Puts the truck upright where it is, keeping its heading, with the trailer straight behind it.
// Returns false and changes nothing when no recovery is needed.
bool VehicleController::recover() {
    if (!needsRecovery()) return false;
    SceneObject& o = object();
    glm::vec3 heading = o.forward();
    heading.y = 0.0f;
    if (glm::length(heading) < 0.1f) { // standing on its nose or tail: the roof shows the way
        heading = o.up();
        heading.y = 0.0f;
    }
    if (glm::length(heading) < 1e-3f) heading = glm::vec3(0, 0, 1);
    // Turns +Z towards the heading: (1, 0, 0) gives atan2(1, 0), which is 90 degrees about Y.
    const glm::quat upright = glm::angleAxis(std::atan2(heading.x, heading.z), glm::vec3(0, 1, 0));
    glm::vec3 at = o.position();
    // Used when there is no physics world or the ray finds nothing.
    float ground = at.y - 1.0f;
    if (rig_ && rig_->world) {
        std::vector<const btCollisionObject*> ignore;
        // The ray starts 5 above the truck and would otherwise hit its own body or the trailer.
        if (rig_->body) ignore.push_back(rig_->body->body.get());
        if (Trailer* t = trailer(); t && t->rig_ && t->rig_->body)
            ignore.push_back(t->rig_->body->body.get());
        physics_detail::RayResult hit;
        if (physics_detail::castSolidRay(rig_->world->world, toBt(at + glm::vec3(0, 5, 0)),
                                         toBt(at - glm::vec3(0, 30, 0)), ignore, hit))
            ground = hit.point.y();
        // The springs are reset in the next beforeStep(). Clearing the timer keeps needsRecovery()
        // from reporting the old stuck time again.
        rig_->resetWheels = true;
        rig_->drivetrain.reset();
        rig_->steerDegrees = 0.0f;
        rig_->stuckSeconds = 0.0f;
    }
    at.y = ground + 0.2f; // the wheels settle from just above the road
    o.setPosition(at);
    o.setRotation(upright);
    if (RigidBody* rb = o.getComponent<RigidBody>()) {
        // Leftover speed or spin would throw the truck off its new place.
        rb->setVelocity(glm::vec3(0.0f));
        rb->setAngularVelocity(glm::vec3(0.0f));
    }
    if (Trailer* t = trailer()) {
        SceneObject& to = t->object();
        to.setRotation(upright);
        // Comes after the truck's own move, which carries its child objects along. The offset is
        // turned by the new heading, so the kingpin lands on the hitch and the constraint has no
        // gap to pull shut.
        to.setPosition(at + upright * (data_.hitch - t->data().kingpin));
        if (RigidBody* rb = to.getComponent<RigidBody>()) {
            rb->setVelocity(glm::vec3(0.0f));
            rb->setAngularVelocity(glm::vec3(0.0f));
        }
    }
    return true;
}

Trailer::Trailer(TrailerData data) : data_(std::move(data)) {}
Trailer::~Trailer() = default;

void Trailer::onCreate() {
    if (BulletWorld* world = BulletWorld::of(scene())) {
        rig_ = std::make_unique<vehicle_detail::TrailerRig>(*this, world->impl());
        return;
    }
    engine().log().warning("Trailer on '" + object().path() +
                           "' has no physics world: the engine was set up without physics");
}

// Destroying the rig detaches the wheels and removes its hook from the physics world.
void Trailer::onRemove() {
    rig_.reset();
}

void Trailer::setFilled(bool filled) {
    filled_ = filled;
    if (RigidBody* rb = object().getComponent<RigidBody>()) rb->setMass(massKg());
}

int Trailer::wheelsOnGround() const {
    return rig_ ? rig_->wheels.onGround() : 0;
}

void Trailer::setWheelVisuals(std::vector<Ref<SceneObject>> wheels) {
    wheelVisuals_ = std::move(wheels);
}

} // namespace hr
