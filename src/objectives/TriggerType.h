// The two kinds of parking sensor: the one for the vehicle's front marker and the one for its
// back marker.
#pragma once

#include <cstdint>

namespace hr {

enum class TriggerType : std::int32_t { Front = 0, Back = 1 };

} // namespace hr
