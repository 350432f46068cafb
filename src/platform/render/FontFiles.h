// Where a clear sans-serif font lives on this system, for the UI and for captions on pictures.
#pragma once

#include <optional>
#include <string>
#include <vector>

namespace hr {

// The first of the usual font files that exists; nothing when there is none (callers fall
// back to a built-in font).
std::optional<std::string> systemFontFile(bool bold);
// The whole file, loaded once; empty when there is no font.
const std::vector<unsigned char>& systemFontData(bool bold);

} // namespace hr
