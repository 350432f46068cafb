// The box a view-projection matrix sees, as six planes with inward normals, and whether a
// sphere reaches into it: what the camera's view, the sun's picture and the shadow look-ups
// cull by.
#pragma once

#include <glm/mat4x4.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

namespace hr {

struct Frustum {
    glm::vec4 planes[6]{};

    static Frustum of(const glm::mat4& viewProj);
    // Some of the sphere lies inside (or it merely touches a plane).
    bool reaches(glm::vec3 center, float radius) const;
};

} // namespace hr
