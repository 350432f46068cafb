/*
 * Passes driving input to a truck's controller and reads its state back, looking the controller up
 * again on each call. drive() and takeImpact() keep separate memories of the controller they last
 * saw, so a change of truck resets each one at its own next call. The other methods keep nothing
 * between calls.
 */
#include "platform/input/VehicleLink.h"

#include "platform/core/EngineNames.h"
#include "platform/core/SceneObject.h"
#include "platform/vehicle/VehicleController.h"

#include <cmath>

namespace hr {

namespace {
bool same(const DriverInput& a, const DriverInput& b) {
    return a.throttle == b.throttle && a.brake == b.brake && a.steer == b.steer &&
           a.handbrake == b.handbrake;
}
} // namespace

SceneObject* VehicleLink::player(SceneManager& scenes) const {
    return scenes.findWithTag(kPlayerTag);
}

void VehicleLink::drive(SceneObject& player, const DriverInput& input) {
    auto* c = player.getComponent<VehicleController>();
    if (!c) return;
    // Input sent to the previous truck says nothing about this one, so the comparison below starts
    // from neutral.
    if (c != last_.get()) {
        last_ = c->ref<VehicleController>();
        sent_ = DriverInput{};
    }
    // Nothing held and nothing to let go of: leave the truck to whoever else drives it.
    if (same(input, sent_) && same(input, DriverInput{})) return;
    // With throttle 1 and then 0, the 0 still differs from sent_ and goes out once; the next 0
    // returns above.
    c->setInput(input);
    sent_ = input;
}

VehicleReadout VehicleLink::read(SceneObject& player) const {
    VehicleReadout r;
    if (const auto* c = player.getComponent<VehicleController>()) {
        r.present = true;
        r.speedKmh = c->speedKmh();
        r.forwardSpeedKmh = c->forwardSpeedKmh();
        r.rpm = c->rpm();
        r.gear = c->gear();
        r.throttle = c->input().throttle;
    }
    return r;
}

SceneObject* VehicleLink::trailer(SceneObject& player) const {
    if (const auto* c = player.getComponent<VehicleController>())
        if (Trailer* t = c->trailer()) return &t->object();
    return nullptr;
}

void VehicleLink::recover(SceneObject& player) {
    if (auto* c = player.getComponent<VehicleController>()) c->recover();
}

float VehicleLink::takeImpact(SceneObject& player) {
    auto* c = player.getComponent<VehicleController>();
    if (!c) return 0.0f;
    // The first call for a controller only notes its count, so older knocks are not reported as
    // new.
    if (c != knocked_.get()) {
        knocked_ = c->ref<VehicleController>();
        impactsSeen_ = c->impactCount();
        return 0.0f;
    }
    if (c->impactCount() == impactsSeen_) return 0.0f;
    // If the count went from 3 to 5, one call covers both and gives the last speed.
    impactsSeen_ = c->impactCount();
    return c->lastImpactSpeed();
}

} // namespace hr
