// Text as 16-bit units, the way the briefing typewriter counts its characters: a character
// outside the basic plane is two units (a surrogate pair). Labels hold UTF-8.
#pragma once

#include <string>
#include <string_view>

namespace hr {

// Each malformed part of the input (a stray byte, a cut-off sequence, an encoded surrogate)
// becomes one U+FFFD, so every unit that comes out is well-formed.
std::u16string toUtf16Units(std::string_view utf8);
// A surrogate half without its partner cannot be written in UTF-8 and becomes U+FFFD.
std::string toUtf8(std::u16string_view units);

constexpr bool isHighSurrogate(char16_t unit) {
    return unit >= 0xD800 && unit <= 0xDBFF;
}
constexpr bool isLowSurrogate(char16_t unit) {
    return unit >= 0xDC00 && unit <= 0xDFFF;
}

} // namespace hr
