/*
 * Builds Shape values by starting from the defaults and filling in the fields that the chosen type
 * uses.
 */
#include "platform/physics/Shape.h"

namespace hr {

Shape Shape::box(glm::vec3 halfExtents, glm::vec3 offset, glm::quat rotation) {
    Shape s;
    s.type = ShapeType::Box;
    s.halfExtents = halfExtents;
    s.offset = offset;
    s.rotation = rotation;
    return s;
}

Shape Shape::boxSize(glm::vec3 size, glm::vec3 offset, glm::quat rotation) {
    // Full size to half extents: (2, 1, 4) becomes (1, 0.5, 2).
    return box(size * 0.5f, offset, rotation);
}

Shape Shape::sphere(float radius, glm::vec3 offset) {
    Shape s;
    s.type = ShapeType::Sphere;
    s.radius = radius;
    s.offset = offset;
    return s;
}

Shape Shape::capsule(float radius, float height, glm::vec3 offset, glm::quat rotation) {
    Shape s;
    s.type = ShapeType::Capsule;
    s.radius = radius;
    // Includes both round caps: radius 0.5 and height 2 leave a straight part of 1.
    s.height = height;
    s.offset = offset;
    s.rotation = rotation;
    return s;
}

Shape Shape::triangles(std::shared_ptr<const TriangleMesh> mesh) {
    Shape s;
    s.type = ShapeType::Mesh;
    // Copies of the Shape share this mesh.
    s.mesh = std::move(mesh);
    return s;
}

Shape Shape::heightField(std::shared_ptr<const HeightGrid> grid, glm::vec3 corner) {
    Shape s;
    s.type = ShapeType::HeightField;
    s.grid = std::move(grid);
    // With corner (10, 0, 0) and cell 0.5, sample (3, 2) lies at x 11.5, z 1.
    s.offset = corner;
    return s;
}

} // namespace hr
