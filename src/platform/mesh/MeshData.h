// Triangle geometry made in code: what a renderer's shape becomes before it reaches the GPU.
// Plain vectors, so the content can hand the host its own meshes without knowing about OpenGL.
#pragma once

#include <cstdint>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <vector>

namespace hr {

// A run of a mesh's triangles that a renderer draws with one of its materials.
struct MeshPart {
    std::uint32_t firstIndex = 0;
    std::uint32_t indexCount = 0;
};

struct MeshData {
    std::vector<glm::vec3> positions;
    std::vector<glm::vec3> normals;
    std::vector<glm::vec2> uvs;
    // Optional per-vertex tint (empty: white), so one mesh can show a dark tyre and a light hub.
    std::vector<glm::vec3> tints;
    std::vector<std::uint32_t> indices; // triangles, counter-clockwise seen from outside
    // The parts in the order of the renderer's materials (part i is drawn with material i),
    // covering `indices` end to end; empty: the whole mesh is one part.
    std::vector<MeshPart> parts;

    // Bad geometry (mismatched arrays, indices out of range, parts that leave triangles out or
    // split them) would read past the GPU buffers or draw the wrong material.
    bool valid() const;
    std::size_t triangleCount() const { return indices.size() / 3; }
};

} // namespace hr
