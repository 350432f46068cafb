// The game's own meshes: sound shapes in the unit box (see MeshChecks.h), and the tanks' ends
// mapped flat.
#include "scenes/GameMeshes.h"

#include "platform/mesh/MeshChecks.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace hr {
namespace {

TEST(GameMeshes, EveryOneIsSoundAndUnknownNamesAreRefused) {
    for (const std::string& name : gameMeshNames()) {
        const std::optional<MeshData> m = gameMesh(name);
        ASSERT_TRUE(m) << name;
        EXPECT_THAT(meshtest::shapeFaults(*m), testing::IsEmpty()) << name;
    }
    EXPECT_FALSE(gameMesh("Spaceship"));
    EXPECT_FALSE(gameMesh("Box")) << "the basic shapes are the host's";
}

// A tank's texture wraps once round its barrel; its ends take a flat mapping of their own, from
// the strip of the texture between the side bands, so a livery draws no rings on them.
TEST(GameMeshes, ATanksEndsAreMappedFlat) {
    for (const char* name : {"Tank", "GasTank"}) {
        SCOPED_TRACE(name);
        const MeshData m = *gameMesh(name);
        int ends = 0;
        for (std::size_t i = 0; i < m.positions.size(); ++i)
            if (std::abs(m.normals[i].z) > 0.9f) { // facing along the tank
                ++ends;
                EXPECT_NEAR(m.uvs[i].x, 0.22f + 0.2f * m.positions[i].x, 1e-5f) << i;
                EXPECT_NEAR(m.uvs[i].y, 0.5f - m.positions[i].y, 1e-5f) << i;
            }
        EXPECT_GT(ends, 50);
    }
}

} // namespace
} // namespace hr
