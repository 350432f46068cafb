// Collision shapes as plain data: what a Collider is made of. Sizes are in metres in the
// collider's own frame; the object's scale is applied when the world builds the collider.
#pragma once

#include <cstddef>
#include <cstdint>
#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>
#include <memory>
#include <vector>

namespace hr {

// Triangles for a static mesh collider (roads, terrain). Shared, so a big road is not copied.
struct TriangleMesh {
    std::vector<glm::vec3> vertices;
    std::vector<std::uint32_t> indices; // three per triangle
};

// Heights on a square grid for a static ground collider: `columns` samples along x and `rows`
// along z, `cell` metres apart, stored row by row (z outer). Between samples the ground is two
// triangles per square, split along the diagonal from (i + 1, j) to (i, j + 1). The heights
// are shared with whoever made them, so a big map is never copied.
struct HeightGrid {
    int columns = 0;
    int rows = 0;
    float cell = 1.0f;
    std::shared_ptr<const std::vector<float>> heights;
    float at(int i, int j) const { return (*heights)[static_cast<std::size_t>(j) * columns + i]; }
};

enum class ShapeType { Box, Sphere, Capsule, Mesh, HeightField };

struct Shape {
    ShapeType type = ShapeType::Box;
    glm::vec3 halfExtents{0.5f};              // Box
    float radius = 0.5f;                      // Sphere, Capsule
    float height = 2.0f;                      // Capsule: end to end along its local y axis
    std::shared_ptr<const TriangleMesh> mesh; // Mesh (static colliders only)
    std::shared_ptr<const HeightGrid> grid;   // HeightField (static colliders only)
    glm::vec3 offset{0.0f};                   // placement within the collider
    glm::quat rotation{1.0f, 0.0f, 0.0f, 0.0f};

    static Shape box(glm::vec3 halfExtents, glm::vec3 offset = glm::vec3(0.0f),
                     glm::quat rotation = glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
    static Shape boxSize(glm::vec3 size, glm::vec3 offset = glm::vec3(0.0f),
                         glm::quat rotation = glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
    static Shape sphere(float radius, glm::vec3 offset = glm::vec3(0.0f));
    static Shape capsule(float radius, float height, glm::vec3 offset = glm::vec3(0.0f),
                         glm::quat rotation = glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
    static Shape triangles(std::shared_ptr<const TriangleMesh> mesh);
    // The grid's first sample (i = 0, j = 0) lies at `corner` in the collider's frame.
    static Shape heightField(std::shared_ptr<const HeightGrid> grid,
                             glm::vec3 corner = glm::vec3(0.0f));
};

} // namespace hr
