// A numbered parking marker placed by the scene author; it has no behaviour of its own.
#pragma once

#include "platform/core/Component.h"

#include <cstdint>

namespace hr {

class ParkingTrigger final : public Component {
  public:
    std::int32_t number = 0;
};

} // namespace hr
