// Joins pieces of text into one string with a single allocation, for log lines and file names.
#pragma once

#include <string>
#include <string_view>

namespace hr::storetext {

template <class... Parts> std::string cat(const Parts&... parts) {
    std::string out;
    out.reserve((std::string_view(parts).size() + ... + 0));
    (out.append(std::string_view(parts)), ...);
    return out;
}

} // namespace hr::storetext
