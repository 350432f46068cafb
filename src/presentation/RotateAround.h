// Turns its object about the world's vertical axis through the world origin, 90 degrees per
// second of play, clockwise seen from above.
#pragma once

#include "platform/core/Component.h"

namespace hr {

class RotateAround final : public Component {
  public:
    void onUpdate() override;
};

} // namespace hr
