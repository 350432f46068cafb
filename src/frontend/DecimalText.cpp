/*
 * Parses a whole string as a base-10 integer, or returns nullopt.
 */
#include "frontend/DecimalText.h"

#include <charconv>

namespace hr {

std::optional<std::int32_t> parseDecimal(std::string_view text) {
    if (text.empty()) return std::nullopt;
    std::int32_t value = 0;
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, value, 10);
    // For "3 " ptr stops at the space, before end.
    if (ec != std::errc() || ptr != end) return std::nullopt;
    return value;
}

} // namespace hr
