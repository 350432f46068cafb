/*
 * Reads six clip planes straight out of a view-projection matrix and tests spheres against them.
 */
#include "platform/render/Frustum.h"

#include <glm/geometric.hpp>

namespace hr {

Frustum Frustum::of(const glm::mat4& m) {
    const glm::vec4 r0(m[0][0], m[1][0], m[2][0], m[3][0]);
    const glm::vec4 r1(m[0][1], m[1][1], m[2][1], m[3][1]);
    const glm::vec4 r2(m[0][2], m[1][2], m[2][2], m[3][2]);
    const glm::vec4 r3(m[0][3], m[1][3], m[2][3], m[3][3]);
    Frustum f;
    // A point is in view when -w <= x, that is when (r3 + r0) dot p >= 0; the other planes follow
    // likewise.
    f.planes[0] = r3 + r0;
    f.planes[1] = r3 - r0;
    f.planes[2] = r3 + r1;
    f.planes[3] = r3 - r1;
    f.planes[4] = r3 + r2;
    f.planes[5] = r3 - r2;
    // Unit normals turn the plane value into a distance, which reaches() compares with the radius.
    for (auto& p : f.planes)
        p /= glm::length(glm::vec3(p));
    return f;
}

bool Frustum::reaches(glm::vec3 center, float radius) const {
    for (const glm::vec4& p : planes)
        if (glm::dot(glm::vec3(p), center) + p.w < -radius) return false;
    return true;
}

} // namespace hr
