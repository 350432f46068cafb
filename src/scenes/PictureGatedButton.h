// Keeps a button pressable only while the picture on its object is on: a locked truck's
// select button, whose picture is off until the truck is bought, ignores presses.
#pragma once

#include "platform/core/Component.h"

namespace hr {

class PictureGatedButton final : public Component {
  public:
    void onCreate() override { follow(); }
    void onUpdate() override { follow(); }

  private:
    void follow();
};

} // namespace hr
