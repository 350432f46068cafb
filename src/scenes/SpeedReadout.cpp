/*
 * Each update reuses the remembered controller while its object is active in the hierarchy,
 * otherwise searches by tag, then rewrites the label beside it.
 */
#include "scenes/SpeedReadout.h"

#include "platform/core/Engine.h"
#include "platform/core/EngineNames.h"
#include "platform/core/Widgets.h"
#include "platform/vehicle/VehicleController.h"

#include <cmath>
#include <string>

namespace hr {

void SpeedReadout::onUpdate() {
    Text* label = object().getComponent<Text>();
    VehicleController* truck = truck_.get();
    if (!truck || !truck->object().activeInHierarchy()) {
        SceneObject* player = engine().scenes().findWithTag(kPlayerTag);
        truck = player ? player->getComponent<VehicleController>() : nullptr;
        truck_ = truck ? truck->ref<VehicleController>() : Ref<VehicleController>();
    }
    // Without a truck the label keeps its last text.
    if (!label || !truck) return;
    const int kmh = static_cast<int>(std::lround(truck->speedKmh()));
    const int gear = truck->gear();
    // Any negative gear shows as R: 49.6 km/h in gear -1 gives "50 km/h  R".
    label->text =
        std::to_string(kmh) + " km/h  " + (gear < 0 ? std::string("R") : std::to_string(gear));
}

} // namespace hr
