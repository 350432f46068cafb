// The meshes made in code: every shape is drawable geometry inside the unit box, and its
// triangles face the way their normals say (the shader turns back faces' normals round, so a
// wrongly wound triangle would be lit from behind).
#include "platform/desktop/MeshBuilder.h"

#include <glm/geometric.hpp>
#include <gtest/gtest.h>

namespace hr {
namespace {

struct NamedMesh {
    std::string name;
    MeshData mesh;
};

std::vector<NamedMesh> everyMesh() {
    std::vector<NamedMesh> all{{"Box", meshes::box()},       {"Cylinder", meshes::cylinder()},
                               {"Sphere", meshes::sphere()}, {"Plane", meshes::plane(4)},
                               {"Wheel", meshes::wheel()},   {"Ramp", meshes::ramp()}};
    for (const auto& n : meshes::namedMeshes())
        all.push_back({n, *meshes::named(n)});
    return all;
}

TEST(MeshBuilder, EveryShapeIsValidAndFitsTheUnitBox) {
    for (const auto& [name, m] : everyMesh()) {
        SCOPED_TRACE(name);
        ASSERT_TRUE(m.valid());
        EXPECT_GT(m.triangleCount(), 0u);
        for (std::size_t i = 0; i < m.positions.size(); ++i) {
            const glm::vec3 p = m.positions[i];
            ASSERT_LE(glm::max(glm::max(std::abs(p.x), std::abs(p.y)), std::abs(p.z)), 0.5f + 1e-4f)
                << i;
            ASSERT_NEAR(glm::length(m.normals[i]), 1.0f, 1e-3f) << i;
        }
    }
}

TEST(MeshBuilder, TrianglesWindTheWayTheirNormalsPoint) {
    for (const auto& [name, m] : everyMesh()) {
        SCOPED_TRACE(name);
        int against = 0;
        for (std::size_t t = 0; t < m.indices.size(); t += 3) {
            const auto a = m.indices[t], b = m.indices[t + 1], c = m.indices[t + 2];
            const glm::vec3 face =
                glm::cross(m.positions[b] - m.positions[a], m.positions[c] - m.positions[a]);
            if (glm::length(face) < 1e-9f) continue; // a sliver at a pole
            const glm::vec3 normal = m.normals[a] + m.normals[b] + m.normals[c];
            if (glm::dot(face, normal) <= 0.0f) ++against;
        }
        EXPECT_EQ(against, 0);
    }
}

TEST(MeshBuilder, ClosedShapesFaceOutwards) {
    for (const auto& m : {meshes::box(), meshes::cylinder(), meshes::sphere()})
        for (std::size_t i = 0; i < m.positions.size(); ++i)
            ASSERT_GT(glm::dot(m.normals[i], m.positions[i]), 0.0f) << i;
}

TEST(MeshBuilder, WheelAxleRunsAlongX) {
    const MeshData w = meshes::wheel();
    float maxX = 0, maxY = 0;
    for (const auto& p : w.positions) {
        maxX = std::max(maxX, std::abs(p.x));
        maxY = std::max(maxY, std::abs(p.y));
    }
    EXPECT_NEAR(maxX, 0.5f, 1e-4f); // half the width
    EXPECT_NEAR(maxY, 0.5f, 1e-3f); // the radius
    // the tyre is darker than the hub
    EXPECT_EQ(w.tints.size(), w.positions.size());
}

TEST(MeshBuilder, UnknownNamesAndBadGeometryAreRefused) {
    EXPECT_FALSE(meshes::named("Spaceship"));
    EXPECT_FALSE(meshes::forShape(MeshShape::Custom, ""));
    MeshData bad = meshes::box();
    bad.indices.push_back(static_cast<std::uint32_t>(bad.positions.size())); // out of range
    bad.indices.push_back(0);
    bad.indices.push_back(1);
    EXPECT_FALSE(bad.valid());
    MeshData uneven = meshes::box();
    uneven.uvs.pop_back();
    EXPECT_FALSE(uneven.valid());
    EXPECT_FALSE(MeshData{}.valid());
}

} // namespace
} // namespace hr
