// Collision shapes as plain data: what a Collider is made of. Sizes are in metres in the
// collider's own frame; the object's scale is applied when the world builds the collider.
#pragma once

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

enum class ShapeType { Box, Sphere, Capsule, Mesh };

struct Shape {
    ShapeType type = ShapeType::Box;
    glm::vec3 halfExtents{0.5f};              // Box
    float radius = 0.5f;                      // Sphere, Capsule
    float height = 2.0f;                      // Capsule: end to end along its local y axis
    std::shared_ptr<const TriangleMesh> mesh; // Mesh (static colliders only)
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
};

} // namespace hr
