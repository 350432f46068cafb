// Says, where tilt steering is chosen on a device without a tilt sensor, that the buttons
// steer instead: on the label of its own object, shown only then.
#pragma once

#include "platform/core/Component.h"

namespace hr {

class TiltNote final : public Component {
  public:
    static constexpr const char* kText = "This device has no tilt sensor: the buttons steer.";
    void onCreate() override { follow(); }
    void onUpdate() override { follow(); }

  private:
    void follow();
};

} // namespace hr
