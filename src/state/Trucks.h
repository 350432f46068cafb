// The garage holds this many trucks, numbered from 1: the stored "vehicles" and the ownership
// keys name one of them.
#pragma once

namespace hr {

inline constexpr int kTruckCount = 10;

} // namespace hr
