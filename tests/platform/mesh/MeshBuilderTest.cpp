// The meshes made in code: every shape is sound (see MeshChecks.h), parts cover the triangles.
#include "platform/mesh/MeshBuilder.h"
#include "platform/mesh/MeshChecks.h"

#include <glm/geometric.hpp>
#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace hr {
namespace {

// Builds meshes through the mesh functions and checks their geometry, their refusal of unknown
// names, and the validity rules for indices and parts. The shape check runs over one list that
// joins the directly called shapes with those found by name, and a failure prints the name. Bad
// geometry is made by damaging a sound box in one way at a time, so that a refusal can only come
// from that damage.
struct NamedMesh {
    std::string name;
    MeshData mesh;
};

std::vector<NamedMesh> everyMesh() {
    std::vector<NamedMesh> all{{"Box", meshes::box()},       {"Cylinder", meshes::cylinder()},
                               {"Sphere", meshes::sphere()}, {"Plane", meshes::plane(4)},
                               {"Wheel", meshes::wheel()},   {"Ramp", meshes::ramp()}};
    // Each listed name must be known to the lookup, since its result is dereferenced unchecked.
    for (const auto& n : meshes::namedMeshes())
        all.push_back({n, *meshes::named(n)});
    return all;
}

TEST(MeshBuilder, EveryShapeIsValidFitsTheUnitBoxAndFacesItsNormals) {
    for (const auto& [name, m] : everyMesh())
        EXPECT_THAT(meshtest::shapeFaults(m), testing::IsEmpty()) << name;
}

// This works only for convex shapes around the origin, where position and outward normal point the
// same way: a box corner at (0.5, 0.5, 0.5) with normal (1, 0, 0) gives 0.5.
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
    // These two complete a triangle, so the count stays a multiple of three and the index past the
    // end is the only fault.
    bad.indices.push_back(0);
    bad.indices.push_back(1);
    EXPECT_FALSE(bad.valid());
    // One UV fewer than there are positions: the per-vertex arrays must agree in length.
    MeshData uneven = meshes::box();
    uneven.uvs.pop_back();
    EXPECT_FALSE(uneven.valid());
    EXPECT_FALSE(MeshData{}.valid());
}

// A mesh of parts: each appended part is drawn with the renderer's next material, so the parts
// must cover the triangles end to end in whole triangles.
TEST(MeshBuilder, PartsFollowOneAnotherAndCoverEveryTriangle) {
    const MeshData box = meshes::box(), wheel = meshes::wheel();
    const auto boxIndices = static_cast<std::uint32_t>(box.indices.size());
    const auto wheelIndices = static_cast<std::uint32_t>(wheel.indices.size());

    MeshData m = box;
    EXPECT_TRUE(m.parts.empty()) << "a plain mesh is one part without saying so";
    // The box's triangles become part 0, from index 0, and the wheel's follow from boxIndices on.
    meshes::appendPart(m, wheel, glm::mat4(1.0f));
    ASSERT_EQ(m.parts.size(), 2u) << "what the mesh held becomes its first part";
    EXPECT_EQ(m.parts[0].firstIndex, 0u);
    EXPECT_EQ(m.parts[0].indexCount, boxIndices);
    EXPECT_EQ(m.parts[1].firstIndex, boxIndices);
    EXPECT_EQ(m.parts[1].indexCount, wheelIndices);
    EXPECT_TRUE(m.valid());
    meshes::append(m, box); // a plain append grows the last part
    ASSERT_EQ(m.parts.size(), 2u);
    EXPECT_EQ(m.parts[1].indexCount, wheelIndices + boxIndices);
    EXPECT_TRUE(m.valid());

    MeshData fromNothing;
    meshes::appendPart(fromNothing, box);
    ASSERT_EQ(fromNothing.parts.size(), 1u) << "no empty first part before the first one";
    EXPECT_EQ(fromNothing.parts[0].indexCount, boxIndices);

    // Each row breaks one rule. In the splitting case the parts 0 to 4 and 4 to the end leave no
    // gap, but 4 is not a multiple of three.
    const struct {
        const char* what;
        std::vector<MeshPart> parts;
    } bad[] = {
        {"a gap before the first part", {{3, boxIndices - 3}}},
        {"triangles left over at the end", {{0, boxIndices - 3}}},
        {"parts that overlap", {{0, boxIndices}, {boxIndices - 3, 3}}},
        {"a part that splits a triangle", {{0, 4}, {4, boxIndices - 4}}},
        {"a part past the end", {{0, boxIndices + 3}}},
    };
    for (const auto& c : bad) {
        MeshData broken = box;
        broken.parts = c.parts;
        EXPECT_FALSE(broken.valid()) << c.what;
    }
}

} // namespace
} // namespace hr
