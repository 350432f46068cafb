// What every mesh made in code must be: drawable geometry inside the unit box, with normals of
// unit length, and triangles that face the way their normals say (the shader turns back faces'
// normals round, so a wrongly wound triangle would be lit from behind).
#pragma once

#include "platform/mesh/MeshData.h"

#include <algorithm>
#include <cmath>
#include <glm/geometric.hpp>
#include <string>
#include <vector>

namespace hr::meshtest {

// The faults of `m`, one line each; empty for a sound mesh.
inline std::vector<std::string> shapeFaults(const MeshData& m) {
    std::vector<std::string> faults;
    if (!m.valid()) return {"not a valid mesh"};
    if (m.triangleCount() == 0) faults.push_back("no triangles");
    for (std::size_t i = 0; i < m.positions.size(); ++i) {
        const glm::vec3 p = m.positions[i];
        if (std::max({std::abs(p.x), std::abs(p.y), std::abs(p.z)}) > 0.5f + 1e-4f)
            faults.push_back("vertex " + std::to_string(i) + " outside the unit box");
        if (std::abs(glm::length(m.normals[i]) - 1.0f) > 1e-3f)
            faults.push_back("normal " + std::to_string(i) + " not of unit length");
    }
    for (std::size_t t = 0; t < m.indices.size(); t += 3) {
        const auto a = m.indices[t], b = m.indices[t + 1], c = m.indices[t + 2];
        const glm::vec3 face =
            glm::cross(m.positions[b] - m.positions[a], m.positions[c] - m.positions[a]);
        if (glm::length(face) < 1e-9f) continue; // a sliver at a pole
        const glm::vec3 normal = m.normals[a] + m.normals[b] + m.normals[c];
        if (glm::dot(face, normal) <= 0.0f)
            faults.push_back("triangle " + std::to_string(t / 3) + " wound against its normals");
    }
    return faults;
}

} // namespace hr::meshtest
