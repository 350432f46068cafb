// What stands beside the roads, merged into one mesh for the whole map: kerbs and street lamps
// in town, marker posts and direction signs out of town.
#pragma once

#include "content/Terrain.h"
#include "content/World.h"
#include "scenes/Geometry3d.h"

#include <compare>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace hr {

class MeshCatalog;

// The map is cut into square tiles, one mesh each, so that what lies out of view or beyond
// the draw distance is skipped as a whole.
inline constexpr float kRoadsideTile = 250.0f;

struct Tile {
    int x = 0, z = 0;
    auto operator<=>(const Tile&) const = default;
};

// The tile that holds a point, and the tile a mesh name "<prefix>x:z" stands for, or none.
Tile tileAt(glm::vec2 p);
std::optional<Tile> tileIn(std::string_view meshName, std::string_view prefix);
// The name `tileIn` reads back: `prefix` then "x:z".
std::string tileMeshName(std::string_view prefix, Tile tile);

// Everything beside the roads whose foot lies in `tile`.
MeshData roadsideGeometry(const World& world, Tile tile);
// The tiles that hold anything, in order.
std::vector<Tile> roadsideTiles(const World& world);
std::string roadsideMeshName(Tile tile);
// The tile a mesh name stands for, or none.
std::optional<Tile> roadsideTileOf(std::string_view meshName);

// The trees standing in a tile, merged into one mesh, and the tiles that have any.
// Each tree stands on the terrain's height at its foot.
MeshData treesGeometry(const World& world, const Terrain& terrain, Tile tile);
std::vector<Tile> treeTiles(const World& world);
std::string treesMeshName(Tile tile);
std::optional<Tile> treesTileOf(std::string_view meshName);

// Registers the generator of the tile meshes named tileMeshName(prefix, tile).
void addTileFamily(MeshCatalog& catalog, std::string prefix, std::function<MeshData(Tile)> make);
// The roadside's and the trees' tile meshes.
void addRoadsideMeshes(MeshCatalog& catalog, const std::shared_ptr<const Content>& content);

} // namespace hr
