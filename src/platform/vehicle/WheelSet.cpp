#include "platform/vehicle/VehicleRig.h"

#include <algorithm>
#include <cmath>

namespace hr::vehicle_detail {

void* WheelRaycaster::castRay(const btVector3& from, const btVector3& to,
                              btVehicleRaycasterResult& result) {
    physics_detail::RayResult hit;
    if (!physics_detail::castSolidRay(world_, from, to, ignore, hit, &near)) return nullptr;
    const btRigidBody* body = btRigidBody::upcast(hit.object);
    if (!body) return nullptr;
    result.m_hitPointInWorld = hit.point;
    result.m_hitNormalInWorld =
        hit.normal.fuzzyZero() ? btVector3(0, 1, 0) : hit.normal.normalized();
    result.m_distFraction = hit.fraction;
    return const_cast<btRigidBody*>(body);
}

void tuneWheel(btWheelInfo& w, const SuspensionData& s, float load, float chassisMass, float grip) {
    const float g = 9.81f;
    load = std::max(load, 100.0f);
    // Bullet's spring and damper rates are per kilogram of chassis.
    w.m_suspensionStiffness = load / (s.staticCompression * chassisMass);
    const float omega = std::sqrt(g / s.staticCompression);
    const float share = load / g / chassisMass;
    w.m_wheelsDampingCompression = 2.0f * s.compressionDamping * omega * share;
    w.m_wheelsDampingRelaxation = 2.0f * s.reboundDamping * omega * share;
    w.m_maxSuspensionForce = 4.0f * load;
    w.m_maxSuspensionTravelCm = s.travel * 100.0f;
    w.m_frictionSlip = grip;
    w.m_rollInfluence = s.rollInfluence;
}

WheelSet::~WheelSet() {
    detach();
}

void WheelSet::attach(physics_detail::WorldImpl& world, btRigidBody* body,
                      const std::vector<WheelSpec>& specs, const SuspensionData& s, float grip) {
    if (vehicle_ && (body_ != body || world_ != &world)) {
        detach();
        vehicle_.reset();
    }
    world_ = &world;
    if (!vehicle_) {
        body_ = body;
        raycaster_ = std::make_unique<WheelRaycaster>(world.world);
        btRaycastVehicle::btVehicleTuning tuning;
        vehicle_ = std::make_unique<btRaycastVehicle>(tuning, body, raycaster_.get());
        vehicle_->setCoordinateSystem(0, 1, 2);
        const float mass = body->getInvMass() > 0.0f ? 1.0f / body->getInvMass() : 1.0f;
        for (const WheelSpec& wheel : specs) {
            // Axle along -x so that Bullet's forward (up x axle) is +z, the truck's forward.
            btWheelInfo& w =
                vehicle_->addWheel(wheel.connection, btVector3(0, -1, 0), btVector3(-1, 0, 0),
                                   s.restLength, wheel.radius, tuning, wheel.front);
            tuneWheel(w, s, wheel.load, mass, grip);
        }
    }
    if (!inWorld_) {
        vehicle_->resetSuspension();
        inWorld_ = true;
    }
}

void WheelSet::detach() {
    inWorld_ = false;
}

void WheelSet::update(float dt) {
    // Before Bullet's step rather than as one of its actions: the spring impulses then meet
    // gravity in the same step, and a truck at rest reads a speed of exactly nothing.
    if (!vehicle_ || !inWorld_) return;
    // One search of the broadphase for every wheel's ray: a box around the rays' reach.
    const btTransform& chassis = vehicle_->getChassisWorldTransform();
    btVector3 lo(BT_LARGE_FLOAT, BT_LARGE_FLOAT, BT_LARGE_FLOAT);
    btVector3 hi = -lo;
    for (int i = 0; i < vehicle_->getNumWheels(); ++i) {
        const btWheelInfo& w = vehicle_->getWheelInfo(i);
        const btVector3 hardPoint = chassis * w.m_chassisConnectionPointCS;
        const btScalar reach = w.getSuspensionRestLength() + w.m_wheelsRadius + 0.1f;
        lo.setMin(hardPoint - btVector3(reach, reach, reach));
        hi.setMax(hardPoint + btVector3(reach, reach, reach));
    }
    raycaster_->near.gather(world_->world, lo, hi, physics_detail::kRayMask);
    vehicle_->updateVehicle(dt);
    raycaster_->near.clear();
}

int WheelSet::onGround() const {
    if (!vehicle_ || !inWorld_) return 0;
    int n = 0;
    for (int i = 0; i < vehicle_->getNumWheels(); ++i)
        n += vehicle_->getWheelInfo(i).m_raycastInfo.m_isInContact ? 1 : 0;
    return n;
}

} // namespace hr::vehicle_detail
