// A text in double quotes for messages, with quotes and backslashes inside escaped.
#pragma once

#include <string>
#include <string_view>

namespace hr {

inline std::string inQuotes(std::string_view s) {
    std::string out = "\"";
    for (char c : s) {
        if (c == '"' || c == '\\') out += '\\';
        out += c;
    }
    return out + "\"";
}

} // namespace hr
