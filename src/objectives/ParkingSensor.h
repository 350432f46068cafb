// One sensor zone of a parking bay: tells its bay when the vehicle's matching marker ("Front"
// or "Back") enters or leaves it.
#pragma once

#include "objectives/TriggerType.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace hr {

class ParkingManager;

class ParkingSensor final : public Component {
  public:
    // The bay this sensor reports to.
    Ref<ParkingManager> manager;
    // Which marker this sensor reacts to.
    TriggerType triggerType = TriggerType::Front;

    void onTriggerEnter(SceneObject& other) override;
    void onTriggerExit(SceneObject& other) override;

  private:
    void report(const SceneObject& other, bool inside);
};

} // namespace hr
