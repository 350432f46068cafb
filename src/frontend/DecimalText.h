// Numbers the front end reads out of scene texts (truck card names, price labels): plain
// decimal integers only, so "1,500", "3 " or "five" are not numbers.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

namespace hr {

// An optional minus sign and digits, nothing else, within the 32-bit range.
std::optional<std::int32_t> parseDecimal(std::string_view text);

} // namespace hr
