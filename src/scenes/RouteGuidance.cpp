/*
 * Keeps the driver's route current by handing the selected truck's position, heading and speed to
 * a guide on each step. The guide is built on the first call that finds an active truck, the rig,
 * the finish and the road network; until then a call just returns.
 */
#include "scenes/RouteGuidance.h"

#include "levels/GameManager.h"
#include "platform/core/Scene.h"
#include "platform/vehicle/VehicleController.h"
#include "scenes/LevelRig.h"

namespace hr {

void RouteGuidance::follow() {
    GameManager* gm = GameManager::current(engine());
    SceneObject* truck = gm ? gm->selectedVehicle.get() : nullptr;
    if (!truck || !truck->activeInHierarchy()) return;
    if (!guide_) {
        const LevelRig* rig = object().getComponent<LevelRig>();
        if (!rig) return;
        const Content& content = rig->content();
        const Site* finish = content.world.site(rig->plan().finish);
        if (!finish || !content.roads) return;
        // `roads` and `finish` are raw pointers obtained from the rig's content, which must
        // outlive the guide. The closed roads are copied here once, so later changes to the plan
        // do not reach it.
        guide_.emplace([roads = content.roads.get(), finish, closed = rig->plan().closedRoads,
                        approach = padApproachOf(rig->plan())](glm::vec2 at, float yaw) {
            return roads->routeToSite(at, yaw, *finish, closed, approach).points;
        });
    }
    const VehicleController* controller = truck->getComponent<VehicleController>();
    // The guide gets metres per second: 72 km/h becomes 20.
    const float speed = controller ? controller->forwardSpeedKmh() / 3.6f : 0.0f;
    guide_->update(geo::flat(truck->position()), geo::flat(truck->forward()), speed);
}

RouteGuidance* RouteGuidance::active(Scene& scene) {
    LevelRig* rig = LevelRig::active(scene);
    return rig ? rig->object().getComponent<RouteGuidance>() : nullptr;
}

} // namespace hr
