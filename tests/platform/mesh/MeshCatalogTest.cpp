// The catalog of meshes by name: a name's own generator before any family's, the family of the
// longest prefix the name starts with, nothing for a name no generator knows, and nothing made
// before it is asked for. Its handles: one per name, made by the same generators whether the
// handle was taken before or after they were registered.
#include "platform/mesh/MeshCatalog.h"
#include "platform/mesh/MeshBuilder.h"

#include <gtest/gtest.h>

namespace hr {
namespace {

// A mesh that tells which generator made it by its number of triangles.
MeshData boxes(int count) {
    MeshData m;
    for (int i = 0; i < count; ++i)
        meshes::append(m, meshes::box());
    return m;
}

TEST(MeshCatalog, ANameFindsItsOwnGeneratorElseTheLongestFamily) {
    MeshCatalog catalog;
    int made = 0;
    catalog.addFamily("tile:", [&](std::string_view name) -> std::optional<MeshData> {
        ++made;
        if (name == "tile:none") return std::nullopt;
        return boxes(1);
    });
    catalog.addFamily("tile:far:", [&](std::string_view) -> std::optional<MeshData> {
        ++made;
        return boxes(2);
    });
    catalog.add("tile:special", [&] {
        ++made;
        return boxes(3);
    });
    EXPECT_EQ(made, 0) << "nothing is made until it is asked for";
    const std::size_t box = meshes::box().triangleCount();
    const struct {
        const char* name;
        std::size_t triangles; // 0: none
    } cases[] = {{"tile:3:4", box},         {"tile:far:3:4", 2 * box}, {"tile:special", 3 * box},
                 {"tile:none", 0},          {"other:3:4", 0},          {"tile", 0},
                 {"tile:special:more", box}};
    for (const auto& c : cases) {
        const std::optional<MeshData> m = catalog.make(c.name);
        EXPECT_EQ(m ? m->triangleCount() : 0, c.triangles) << c.name;
    }
}

TEST(MeshCatalog, AGeneratorRegisteredAgainReplacesTheFirst) {
    MeshCatalog catalog;
    catalog.add("one", [] { return boxes(1); });
    catalog.add("one", [] { return boxes(2); });
    catalog.addFamily("f:", [](std::string_view) { return std::optional<MeshData>(boxes(1)); });
    catalog.addFamily("f:", [](std::string_view) { return std::optional<MeshData>(boxes(2)); });
    EXPECT_EQ(catalog.make("one")->triangleCount(), 2 * meshes::box().triangleCount());
    EXPECT_EQ(catalog.make("f:x")->triangleCount(), 2 * meshes::box().triangleCount());
}

TEST(MeshCatalog, AHandleIsOnePerNameAndMakesWhatItsNameMakes) {
    MeshCatalog catalog;
    int made = 0;
    // taken before any generator knows the names, as a scene built ahead of its content would
    const MeshHandle early = catalog.handle("tile:3:4");
    const MeshHandle own = catalog.handle("tile:own");
    catalog.addFamily("tile:", [&](std::string_view name) -> std::optional<MeshData> {
        ++made;
        return boxes(name == "tile:3:4" ? 1 : 2);
    });
    const MeshHandle added = catalog.add("tile:own", [&] {
        ++made;
        return boxes(3);
    });
    const MeshHandle unknown = catalog.handle("other");
    EXPECT_EQ(made, 0) << "a handle makes nothing";
    EXPECT_EQ(added, own) << "registering a name keeps the handle it was given";
    EXPECT_EQ(catalog.handle("tile:3:4"), early);
    EXPECT_NE(early, own);
    EXPECT_EQ(catalog.size(), 3u);

    const std::size_t box = meshes::box().triangleCount();
    const struct {
        MeshHandle mesh;
        std::string_view name;
        std::size_t triangles; // 0: none
    } cases[] = {{early, "tile:3:4", box},
                 {own, "tile:own", 3 * box},
                 {unknown, "other", 0},
                 {MeshHandle{}, "", 0},
                 {MeshHandle{7}, "", 0}}; // not one this catalog handed out
    for (const auto& c : cases) {
        EXPECT_EQ(catalog.name(c.mesh), c.name) << c.mesh.index;
        const std::optional<MeshData> m = catalog.make(c.mesh);
        EXPECT_EQ(m ? m->triangleCount() : 0, c.triangles) << c.name;
    }
}

} // namespace
} // namespace hr
