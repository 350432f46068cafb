/*
 * Turns what the screen shows into truck input, one fixed step at a time. engage() checks the
 * scene, gathers references to the truck, the guidance, the speed text and, where there is one,
 * the bay, and attaches the driver to a new object. Each fixed step then runs look(), hands the
 * result to the reflexes, which answer with keys decided a reaction time earlier, and passes those
 * keys to the truck. References are tested at each use, so a vanished one means less seen or no
 * input, not a crash.
 */
#include "tools/PlayerLikeDriver.h"

#include "levels/GameManager.h"
#include "objectives/ParkingManager.h"
#include "platform/core/Engine.h"
#include "platform/core/Scene.h"
#include "platform/core/Widgets.h"
#include "platform/vehicle/VehicleController.h"
#include "scenes/LevelRig.h"
#include "scenes/RouteGuidance.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <glm/geometric.hpp>
#include <numbers>

namespace hr {

namespace {
// The small map shows this far around the truck; the finish's dot sits on its rim beyond.
constexpr float kMapMetres = 200.0f;
// A bay's painted lines are made out in the chase view from this near.
constexpr float kBaySightMetres = 40.0f;

// Signed angle from `forward` to `way`, positive to the right. Both dot products scale with the
// length of `way`, so it need not be normalized: with forward (0, 1) and right (1, 0), a way of
// (2, 2) gives 45 degrees.
float degreesOff(glm::vec2 way, glm::vec2 forward, glm::vec2 right) {
    return std::atan2(glm::dot(way, right), glm::dot(way, forward)) * 180.0f /
           std::numbers::pi_v<float>;
}
} // namespace

PlayerLikeDriver::PlayerLikeDriver(Ref<VehicleController> truck, Ref<RouteGuidance> guidance,
                                   Ref<Text> speedReadout, Ref<SceneObject> bay, float cruiseKmh)
    : truck_(std::move(truck)), guidance_(std::move(guidance)),
      speedReadout_(std::move(speedReadout)), bay_(std::move(bay)), reflexes_(cruiseKmh) {
    // The truck's count may already be above zero, so contacts() reports the difference from this
    // starting value.
    if (const VehicleController* t = truck_.get()) contactsBefore_ = t->impactCount();
}

Screen PlayerLikeDriver::look() const {
    Screen s;
    if (const Text* readout = speedReadout_.get()) {
        // "23 km/h  2" or "4 km/h  R"
        char gear[8] = {};
        // One match is enough: the number alone still gives a speed, and the gear then counts as
        // not reverse.
        if (std::sscanf(readout->text.c_str(), "%d km/h %7s", &s.speedKmh, gear) >= 1)
            s.reverseGear = gear[0] == 'R';
    }
    const VehicleController* truck = truck_.get();
    const RouteGuidance* guidance = guidance_.get();
    // Without a truck or a guide only the readout's fields are filled; the optional ones stay
    // empty, which the reflexes take as nothing in sight.
    if (!truck || !guidance || !guidance->guide()) return s;
    const RouteGuide& guide = *guidance->guide();
    const SceneObject& body = truck->object();
    const glm::vec2 at = geo::flat(body.position());
    glm::vec2 forward = geo::flat(body.forward());
    // A nose pointing straight up or down has no flat direction, and normalizing it would divide
    // by zero.
    forward = glm::length(forward) > 1e-4f ? glm::normalize(forward) : glm::vec2(0, 1);
    const glm::vec2 right = geo::rightOf(forward);
    // as the overlay draws them: turned into the driver's view, right and ahead
    if (const auto arrow = guide.arrow()) s.arrowDegrees = degreesOff(*arrow, forward, right);
    if (const auto goal = guide.goal()) {
        const glm::vec2 d = *goal - at;
        // The cast drops the fraction, so 12.9 m is seen as 12.
        s.goalMetres = static_cast<int>(glm::length(d));
        if (glm::length(d) < kMapMetres)
            s.goalOnMap = glm::vec2(glm::dot(d, right), glm::dot(d, forward));
    }
    if (const SceneObject* bay = bay_.get()) {
        const glm::vec2 lines = geo::flat(bay->forward());
        if (glm::length(bay->position() - body.position()) < kBaySightMetres &&
            glm::length(lines) > 1e-4f)
            s.bayDegrees = degreesOff(glm::normalize(lines), forward, right);
    }
    return s;
}

int PlayerLikeDriver::contacts() const {
    const VehicleController* t = truck_.get();
    return t ? t->impactCount() - contactsBefore_ : 0;
}

void PlayerLikeDriver::onFixedUpdate() {
    VehicleController* truck = truck_.get();
    if (!truck) return;
    const float dt = engine().time().fixedDeltaTime();
    const Keys keys = reflexes_.step(look(), dt);
    // The keys only say left or right, so the previous steer value goes back in and the wheel
    // carries on from there.
    steer_ = keySteer(steer_, keys.left, keys.right, dt);
    DriverInput in;
    in.steer = steer_;
    in.throttle = keys.up ? 1.0f : 0.0f;
    in.brake = keys.down ? 1.0f : 0.0f;
    in.handbrake = keys.space;
    truck->setInput(in);
}

void PlayerLikeDriver::onRemove() {
    // Neutral input replaces the last keys, which would otherwise remain the last input this
    // driver gave.
    if (VehicleController* truck = truck_.get()) truck->setInput({});
}

// The checks run in order and the first to fail sets the reason; the holder object is created only
// after all have passed, so a refusal leaves the scene unchanged.
PlayerLikeDriver* PlayerLikeDriver::engage(Scene& scene, std::string* why) {
    auto fail = [why](const char* reason) -> PlayerLikeDriver* {
        if (why) *why = reason;
        return nullptr;
    };
    RouteGuidance* guidance = RouteGuidance::active(scene);
    if (!guidance) return fail("no level is being played");
    GameManager* gm = GameManager::current(scene.engine());
    SceneObject* truckObject = gm ? gm->selectedVehicle.get() : nullptr;
    if (!truckObject || !truckObject->activeInHierarchy()) return fail("no truck to drive");
    auto* truck = truckObject->getComponent<VehicleController>();
    if (!truck) return fail("the truck has no controller");
    SceneObject* readout = scene.find("Speed");
    Text* text = readout ? readout->getComponent<Text>() : nullptr;
    if (!text) return fail("no speed readout to read");
    // the pace a player keeps on the open road: brisk, short of the truck's top speed
    const float cruise = std::min(60.0f, truck->data().topSpeedKmh - 10.0f);
    // Stays empty on a level without a bay, and look() then never reports bay lines.
    Ref<SceneObject> bay;
    if (LevelRig* rig = LevelRig::active(scene))
        if (ParkingManager* manager = rig->bay.get()) bay = manager->object().ref();
    SceneObject& holder = scene.createObject("PlayerLikeDriver");
    return &holder.addComponent<PlayerLikeDriver>(truck->ref<VehicleController>(),
                                                  guidance->ref<RouteGuidance>(), text->ref<Text>(),
                                                  std::move(bay), cruise);
}

} // namespace hr
