// The in-play read-out of the truck's speed and gear, from the vehicle package's controller on
// the object tagged "Player".
#pragma once

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace hr {

class VehicleController;

class SpeedReadout final : public Component {
  public:
    void onUpdate() override;

  private:
    Ref<VehicleController> truck_; // found once, looked for again when it is gone
};

} // namespace hr
