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
    if (!label || !truck) return;
    // A truck settling on its springs creeps by a fraction of a km/h: below the speed at which
    // a delivery counts as stopped, it reads as standing.
    constexpr float kStandingKmh = 2.0f;
    const float speed = truck->speedKmh();
    const int kmh = std::abs(speed) < kStandingKmh ? 0 : static_cast<int>(std::lround(speed));
    const int gear = truck->gear();
    label->text =
        std::to_string(kmh) + " km/h  " + (gear < 0 ? std::string("R") : std::to_string(gear));
}

} // namespace hr
