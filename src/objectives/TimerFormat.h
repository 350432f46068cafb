// The number-to-text conversions of the level clocks. None of them depends on a locale.
#pragma once

#include <cstdint>
#include <string>

namespace hr {

// The countdowns restart their seconds at 59 after each wrap, so every further minute lasts
// 59 seconds of play.
inline constexpr float kSecondsAfterWrap = 59.0f;

// Format "00" of a float: the nearest whole number, halves away from zero, in at least two
// digits (4.0 gives "04", 58.5 gives "59", 0.4 gives "00", 125.0 gives "125").
std::string formatTwoDigits(float value);
// Format "00" of an integer: at least two digits (5 gives "05", 100 gives "100").
std::string formatTwoDigits(std::int32_t value);
// The shortest decimal text that reads back as the same float (2 gives "2", 1.5 gives "1.5").
std::string formatShortest(float value);
// The largest whole number not above the value, without leading zeros (5.7 gives "5").
std::string formatFloor(float value);

} // namespace hr
