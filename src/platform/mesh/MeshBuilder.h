// Meshes made in code: the basic shapes, a few plain named ones (roads, terrain, water, buildings,
// signs, cones, ramps, arrows) and the pieces any mesh is built from.
// Every shape fits the unit box centered on the origin, so an object's scale gives its size;
// the flat ones (Plane, Road, Terrain, Water) lie in the x/z plane at y = 0.
#pragma once

#include "platform/core/Media.h"
#include "platform/mesh/MeshData.h"

#include <glm/mat4x4.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace hr::meshes {

MeshData box(glm::vec3 size = glm::vec3(1.0f), glm::vec3 center = glm::vec3(0.0f));
// Along y, radius 0.5, height 1, closed ends.
MeshData cylinder(int segments = 24);
MeshData sphere(int rings = 12, int segments = 24);
// 1 x 1 in x/z, facing up, split into divisions x divisions squares.
MeshData plane(int divisions = 1);
// A tyre with a hub: axis along x, radius 0.5, width 1.
MeshData wheel(int segments = 24);
// A wedge rising towards +z.
MeshData ramp();

// The mesh for a renderer shape; Custom shapes are looked up among the named meshes.
std::optional<MeshData> forShape(MeshShape shape, std::string_view meshName);
// "Road", "Terrain", "Water", "Building", "Sign", "Cone", "Ramp", "Arrow"; nullopt for any
// other name.
std::optional<MeshData> named(std::string_view name);
const std::vector<std::string>& namedMeshes();

// Appends `part`, moved by `transform` and tinted, to `into` (to its last part, if it has
// parts; the parts of `part` itself merge into that one).
void append(MeshData& into, const MeshData& part, const glm::mat4& transform = glm::mat4(1.0f),
            glm::vec3 tint = glm::vec3(1.0f));
// The same, as a part of its own after those `into` has (what `into` held before becomes its
// first part): drawn with the renderer's next material.
void appendPart(MeshData& into, const MeshData& part, const glm::mat4& transform = glm::mat4(1.0f),
                glm::vec3 tint = glm::vec3(1.0f));

// The pieces: a vertex (its index), a quad a b c d counter-clockwise round its normal `n` by
// the right-hand rule (a the bottom right corner, c the top left), a flat triangle, a solid of
// revolution about y from rings of (radius, y) bottom to top, a flat disc facing up or down.
std::uint32_t addVertex(MeshData& m, glm::vec3 p, glm::vec3 n, glm::vec2 uv);
void addQuad(MeshData& m, glm::vec3 a, glm::vec3 b, glm::vec3 c, glm::vec3 d, glm::vec3 n);
void addTriangle(MeshData& m, glm::vec3 a, glm::vec3 b, glm::vec3 c);
MeshData lathe(const std::vector<glm::vec2>& profile, int segments);
MeshData disc(float radius, float y, bool up, int segments);
// Moves to `t` after scaling by `s`.
glm::mat4 at(glm::vec3 t, glm::vec3 s = glm::vec3(1.0f));

} // namespace hr::meshes
