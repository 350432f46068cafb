#include "objectives/TimerFormat.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace hr {

namespace {

// A whole number held in a double, written out in full; a float's range fits in the buffer.
std::string wholeNumber(double whole, int minDigits) {
    if (std::isnan(whole)) return "NaN";
    if (std::isinf(whole)) return whole > 0 ? "Infinity" : "-Infinity";
    const bool negative = whole < 0.0;
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "%0*.0f", minDigits, std::fabs(whole));
    return negative ? "-" + std::string(buffer) : std::string(buffer);
}

} // namespace

std::string formatTwoDigits(float value) {
    return wholeNumber(std::round(static_cast<double>(value)), 2);
}

std::string formatTwoDigits(std::int32_t value) {
    return wholeNumber(value, 2);
}

std::string formatShortest(float value) {
    if (std::isnan(value)) return "NaN";
    if (std::isinf(value)) return value > 0 ? "Infinity" : "-Infinity";
    char buffer[64];
#ifdef __cpp_lib_to_chars
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    return std::string(buffer, result.ptr);
#else
    // Standard libraries without floating-point to_chars (the browser build's): the fewest
    // significant digits that read back as the same float.
    for (int digits = 1;; ++digits) {
        std::snprintf(buffer, sizeof buffer, "%.*g", digits, static_cast<double>(value));
        if (digits >= 9 || std::strtof(buffer, nullptr) == value) return buffer;
    }
#endif
}

std::string formatFloor(float value) {
    return wholeNumber(std::floor(static_cast<double>(value)), 1);
}

} // namespace hr
