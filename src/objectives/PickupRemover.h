// Removes every object tagged "pickup" that enters its trigger (at the end of the frame, with
// its children). Nothing is counted, paid or stored.
#pragma once

#include "platform/core/Component.h"

namespace hr {

class PickupRemover final : public Component {
  public:
    void onTriggerEnter(SceneObject& other) override;
};

} // namespace hr
