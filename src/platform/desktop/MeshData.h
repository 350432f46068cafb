// Triangle geometry made in code: what a renderer's shape becomes before it reaches the GPU.
// Plain vectors, so the content can hand the host its own meshes without knowing about OpenGL.
#pragma once

#include <cstdint>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <vector>

namespace hr {

struct MeshData {
    std::vector<glm::vec3> positions;
    std::vector<glm::vec3> normals;
    std::vector<glm::vec2> uvs;
    // Optional per-vertex tint (empty: white), so one mesh can show a dark tyre and a light hub.
    std::vector<glm::vec3> tints;
    std::vector<std::uint32_t> indices; // triangles, counter-clockwise seen from outside

    // Bad geometry (mismatched arrays, indices out of range) would read past the GPU buffers.
    bool valid() const;
    std::size_t triangleCount() const { return indices.size() / 3; }
};

} // namespace hr
