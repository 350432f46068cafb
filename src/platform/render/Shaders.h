// The renderer's shader programs. Each body is written once in the common subset of GLSL 3.30
// core and GLSL ES 3.00 and gets its version line (and ES precisions) put in front.
#pragma once

#include <string>
#include <string_view>

namespace hr::shaders {

enum class Dialect { Core33, Es300 };

// The full source text for a dialect, with `defines` ("#define NAME VALUE" lines) after the
// version line.
std::string withVersion(std::string_view body, Dialect dialect, bool fragment,
                        std::string_view defines = {});

// The bodies.
std::string_view litVertex();
std::string_view litFragment();
std::string_view shadowVertex();
std::string_view shadowFragment();
std::string_view skyVertex();
std::string_view skyFragment();
// A picture stretched over the whole target, filtered by its texture.
std::string_view stretchVertex();
std::string_view stretchFragment();

} // namespace hr::shaders
