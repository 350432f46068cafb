// Names the engine itself looks for. The content uses the same names (through these constants)
// wherever it means the thing the engine treats in its own way.
#pragma once

#include <string_view>

namespace hr {

// The tag of the object the player drives: the desktop host follows it with the chase camera
// and hands it the keys; the truck builder gives it to the trucks it makes.
inline constexpr std::string_view kPlayerTag = "Player";
// The texture property a material is drawn with.
inline constexpr std::string_view kMainTexture = "_MainTex";
// The mesh name of a custom renderer drawn as water (moving waves, a bright sky reflection).
inline constexpr std::string_view kWaterMesh = "Water";

} // namespace hr
