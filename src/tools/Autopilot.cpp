/*
 * Steers a truck along a planned route by turning its pose and speed into driver input on each
 * physics step. engage() finds the truck, plans the first route and adds the component to a new
 * scene object. From then on the follower supplies the input, unless a timed reversing spell takes
 * over. The same planner serves the first route and later ones, and it keeps plain pointers to the
 * level's roads and finish site, which must outlive the component.
 */
#include "tools/Autopilot.h"

#include "levels/GameManager.h"
#include "platform/core/Engine.h"
#include "platform/core/Scene.h"
#include "platform/vehicle/VehicleController.h"
#include "scenes/LevelRig.h"

#include <algorithm>
#include <cmath>

namespace hr {

Autopilot::Autopilot(Ref<VehicleController> truck, std::vector<glm::vec2> route,
                     FollowerTuning tuning, Planner replan)
    : truck_(std::move(truck)), tuning_(tuning), replan_(std::move(replan)) {
    follower_.emplace(route, tuning_);
}

FollowerTuning Autopilot::tuningFor(const VehicleController& truck) {
    const TruckData& d = truck.data();
    FollowerTuning t;
    float front = 0.0f;
    float rear = 0.0f;
    int rears = 0;
    for (const auto& a : d.axles) {
        if (a.steers)
            front = a.z;
        else {
            rear += a.z;
            ++rears;
        }
    }
    // Distance from the steering axle to the mean of the fixed ones: front 3 and rears -2 and -3
    // give 3 - (-2.5) = 5.5. Without a fixed axle the default stays.
    if (rears > 0) t.wheelbase = std::max(2.0f, front - rear / static_cast<float>(rears));
    t.maxSteerDegrees = d.steering.maxDegrees;
    t.lockLateralAccel = d.steering.maxLateralAcceleration;
    t.cruiseKmh = std::min(t.cruiseKmh, d.topSpeedKmh - 8.0f);
    return t;
}

void Autopilot::onFixedUpdate() {
    VehicleController* truck = truck_.get();
    if (!truck || !follower_) return;
    SceneObject& body = truck->object();
    const glm::vec2 at = geo::flat(body.position());
    const glm::vec2 forward = geo::flat(body.forward());
    // Metres per second from here on, so the 0.3 below is about 1 km/h.
    const float v = truck->forwardSpeedKmh() / 3.6f;
    const float dt = engine().time().fixedDeltaTime();

    DriverInput in;
    if (reverseSeconds_ > 0.0f) {
        // Backing off whatever stopped it, wheels turned to come out at an angle.
        reverseSeconds_ -= dt;
        in.brake = 1.0f; // held at a standstill, the brake drives backwards
        in.steer = 0.6f;
    } else {
        in = follower_->drive(at, forward, v, dt);
        const bool wantsToMove = !follower_->stopped() && in.throttle > 0.3f;
        // Only an unbroken standstill under throttle counts; moving, or a follower that has
        // stopped or eases off, starts the count again.
        stuckSeconds_ = wantsToMove && std::abs(v) < 0.3f ? stuckSeconds_ + dt : 0.0f;
        if (stuckSeconds_ > 6.0f) {
            stuckSeconds_ = 0.0f;
            // The follower isn't consulted while this runs down, so it resumes on its old route
            // afterwards.
            reverseSeconds_ = 4.0f;
        } else if (follower_->offset() > 14.0f && replan_) {
            // A new follower starts from the truck's present pose, dropping the old one's
            // progress.
            follower_.emplace(replan_(at, geo::yawOf(forward)), tuning_);
            ++replans_;
        }
    }
    truck->setInput(in);
}

void Autopilot::onRemove() {
    if (VehicleController* truck = truck_.get()) truck->setInput({});
}

Autopilot* Autopilot::engage(Scene& scene, std::string* why) {
    auto fail = [why](const char* reason) -> Autopilot* {
        if (why) *why = reason;
        return nullptr;
    };
    LevelRig* rig = LevelRig::active(scene);
    if (!rig) return fail("no level is being played");
    GameManager* gm = GameManager::current(scene.engine());
    SceneObject* truckObject = gm ? gm->selectedVehicle.get() : nullptr;
    if (!truckObject || !truckObject->activeInHierarchy()) return fail("no truck to drive");
    auto* truck = truckObject->getComponent<VehicleController>();
    if (!truck) return fail("the truck has no controller");
    const Content& content = rig->content();
    const Site* finish = content.world.site(rig->plan().finish);
    const RoadGraph* roads = content.roads.get();
    // Closed roads and approach are copied in, so later routes obey the same limits as the first.
    auto replan = [roads, finish, closed = rig->plan().closedRoads,
                   approach = padApproachOf(rig->plan())](glm::vec2 at, float yaw) {
        return roads->routeToSite(at, yaw, *finish, closed, approach).points;
    };
    const glm::vec2 at = geo::flat(truckObject->position());
    std::vector<glm::vec2> route = replan(at, geo::yawOf(geo::flat(truckObject->forward())));
    // A single point gives no direction to follow.
    if (route.size() < 2) return fail("no road leads to the finish");
    SceneObject& holder = scene.createObject("Autopilot");
    return &holder.addComponent<Autopilot>(truck->ref<VehicleController>(), std::move(route),
                                           tuningFor(*truck), replan);
}

} // namespace hr
