/*
 * Prepares a level once it comes into play and watches its parking afterwards. The zones are built
 * on creation, which fills the references to bay, sensors and finish zone. On start the trailer is
 * placed and coupled, the bay is fitted to the truck, and two text labels are filled in. From then
 * on each update just waits for the parking to be finished.
 */
#include "scenes/LevelRig.h"

#include "levels/GameManager.h"
#include "levels/LevelTexts.h"
#include "objectives/ParkingManager.h"
#include "platform/core/Engine.h"
#include "platform/core/Scene.h"
#include "platform/core/Widgets.h"
#include "platform/vehicle/VehicleController.h"
#include "scenes/GameNames.h"
#include "scenes/LevelObjects.h"

namespace hr {

void LevelRig::onCreate() {
    buildLevelContent(object(), *content_, plan(), *this);
}

void LevelRig::onStart() {
    GameManager* gm = GameManager::current(engine());
    SceneObject* truck = gm ? gm->selectedVehicle.get() : nullptr;
    if (truck && truck->activeInHierarchy()) {
        // The order matters: fitBay asks the controller for its trailer, which is coupled by this
        // call. Without an active truck both steps are skipped, yet the texts are still written.
        hitchTrailer(*truck);
        if (plan().park) fitBay(*truck);
    }
    radio();
    briefingFacts();
}

void LevelRig::onUpdate() {
    // A parking level is delivered in its bay: the zone opens once the parking is confirmed.
    ParkingManager* manager = bay.get();
    SceneObject* zone = finishZone.get();
    // The check of activeSelf makes this happen once; nothing here closes the zone again.
    if (manager && zone && manager->finished && !zone->activeSelf()) zone->setActive(true);
}

void LevelRig::hitchTrailer(SceneObject& truck) {
    const LevelPlan& s = plan();
    if (s.trailer == LevelTrailer::None) return;
    GameManager* gm = GameManager::current(engine());
    // The enum's value is used directly as an index, so the game manager's list must follow the
    // enum's order.
    const auto index = static_cast<std::size_t>(s.trailer);
    SceneObject* trailerObject =
        gm && index < gm->trailers.size() ? gm->trailers[index].get() : nullptr;
    auto* controller = truck.getComponent<VehicleController>();
    if (!trailerObject || !controller) return;
    auto* trailer = trailerObject->getComponent<Trailer>();
    if (!trailer) return;
    // Kingpin on the fifth wheel, the trailer in line behind the truck.
    const glm::quat rot = truck.rotation();
    // Both offsets are turned into the world first. Unrotated, with the truck at z = 100, the
    // hitch at -2 and the kingpin at 5, the trailer goes to 93, and its kingpin meets the hitch at
    // 98.
    const glm::vec3 at =
        truck.position() + rot * controller->data().hitch - rot * trailer->data().kingpin;
    trailerObject->setPosition(at);
    trailerObject->setRotation(rot);
    // What a cargo trailer carries shows as one of its load's children.
    if (SceneObject* loads = trailerObject->findChild(kCargoLoads))
        for (const auto& load : loads->children())
            load->setActive(load->name() == s.cargo);
    trailerObject->setActive(true);
    trailer->setFilled(s.filled); // the package knows what a full load weighs
    controller->couple(*trailer);
    // The trailer's own "Back" marker takes over from the truck's.
    if (trailer->data().backMarker)
        if (SceneObject* own = truck.findChild("BackMarker")) own->setActive(false);
}

void LevelRig::fitBay(SceneObject& truck) {
    auto* controller = truck.getComponent<VehicleController>();
    if (!controller) return;
    const TruckData& d = controller->data();
    float backZ = d.backMarker.z;
    // Gives the trailer's marker in the truck's frame, assuming the two stand in line. With the
    // hitch at -2, the kingpin at 5 and the marker at -6 the back sensor goes to -13. Otherwise
    // the truck's own marker is used.
    if (Trailer* trailer = controller->trailer())
        if (trailer->data().backMarker)
            backZ = d.hitch.z - trailer->data().kingpin.z + trailer->data().backMarker->z;
    if (SceneObject* front = frontSensor.get())
        front->setLocalPosition({0.0f, 0.0f, d.frontMarker.z});
    if (SceneObject* back = backSensor.get()) back->setLocalPosition({0.0f, 0.0f, backZ});
}

void LevelRig::radio() {
    const LevelText* text = levelText(mode_, level_);
    SceneObject* label = engine().scenes().findPath(kDispatchLabel);
    if (!text || !label) return;
    if (Text* t = label->getComponent<Text>())
        t->text = "DISPATCH: " + std::string(text->title) +
                  "  Destination: " + content_->world.site(plan().finish)->name;
}

void LevelRig::briefingFacts() {
    SceneObject* label = engine().scenes().findPath(kBriefingFacts);
    Text* t = label ? label->getComponent<Text>() : nullptr;
    if (!t) return;
    const LevelPlan& p = plan();
    const auto two = [](int v) { return (v < 10 ? "0" : "") + std::to_string(v); };
    // Rounds to whole metres, then cuts to tenths of a kilometre: 2449.6 becomes 2450 and reads
    // "2.4 km". A route of 0 is left out of the line.
    const int metres = static_cast<int>(p.routeMeters + 0.5f);
    const std::string route = metres >= 1000 ? std::to_string(metres / 1000) + "." +
                                                   std::to_string(metres % 1000 / 100) + " km"
                                             : std::to_string(metres) + " m";
    t->text = "Time " + two(p.minutes) + ":" + two(p.seconds) +
              (metres > 0 ? "    Route " + route : std::string()) +
              (p.park ? "    Park in the bay" : "");
}

// Expects levels two steps below the root, grouped by mode, and returns the first active one's
// rig.
LevelRig* LevelRig::active(Scene& scene) {
    SceneObject* levels = scene.findPath(kLevelsRoot);
    if (!levels) return nullptr;
    for (const auto& mode : levels->children())
        for (const auto& level : mode->children())
            if (level->activeInHierarchy())
                if (auto* rig = level->getComponent<LevelRig>()) return rig;
    return nullptr;
}

} // namespace hr
