// Where on the screen the sky can show: the part whose view rays point above the horizon.
// Below it the ground, or past the draw distance the fog's color (the sky's own color at the
// horizon, the frame's clear color), fills the picture; a software renderer would otherwise
// shade the dear sky for every pixel only to throw most of them away.
#pragma once

#include <glm/mat4x4.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <vector>

namespace hr {

// The screen (normalized device coordinates, -1 to 1) cut along the horizon: a convex polygon
// of up to five corners in order round it, empty where the view looks wholly below the horizon.
std::vector<glm::vec2> skyArea(const glm::mat4& inverseViewProj, glm::vec3 eye);

} // namespace hr
