/*
 * Strict number parsing, number formatting, a frame countdown and path lookup for the script
 * commands.
 */
#include "tools/ScriptCommandKit.h"

#include "platform/core/Engine.h"
#include "platform/core/ObjectPath.h"

#include <charconv>
#include <cmath>
#include <cstdlib>
#include <sstream>

namespace hr {

// `out` may be written even on failure: "1.5x" leaves 1.5 there.
bool readNumber(std::string_view text, float& out) {
    if (text.empty()) return false;
    const std::string s(text);
    char* end = nullptr;
    out = std::strtof(s.c_str(), &end);
    return end == s.c_str() + s.size() && std::isfinite(out);
}

bool readWholeNumber(std::string_view text, long long& out) {
    if (text.empty()) return false;
    auto [ptr, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
    return ec == std::errc() && ptr == text.data() + text.size();
}

std::string shortFloat(double v) {
    std::ostringstream s;
    s << static_cast<float>(v);
    return s.str();
}

std::function<bool(float)> countdown(double seconds) {
    return [left = seconds](float dt) mutable {
        // The small tolerance absorbs rounding left by the subtractions: 0.04 s at 0.02 s a frame
        // returns true twice, then false, without an extra frame.
        if (left <= 1e-5f) return false;
        left -= dt;
        return true;
    };
}

std::vector<SceneObject*> objectsAt(Engine& engine, std::string_view path) {
    return objectsAtPath(engine.scenes(), path);
}

} // namespace hr
