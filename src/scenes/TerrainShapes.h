// The drawn ground: the terrain's samples as one mesh for each tile of the map, tinted by what
// the ground is (grass, dirt, the forest floor, sand at the shores and on the flats, gravel
// round the yards), with a pale band where water meets the bank.
#pragma once

#include "content/Content.h"
#include "scenes/Geometry3d.h"
#include "scenes/Roadside.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace hr {

class MeshCatalog;

// Half the side of the roadside's tiles: the ground fills the whole view, and smaller pieces
// let more of what lies behind the camera or beyond the draw distance be skipped.
inline constexpr float kTerrainTile = kRoadsideTile * 0.5f;

// How the ground is drawn from how far away: every `stride`-th sample of the terrain, from
// `from` metres between the camera and a tile's bounding sphere. Seen from a truck's height,
// a cell 100 m away is a sliver two pixels high.
struct TerrainLevel {
    int stride = 1;
    float from = 0.0f;
};
inline constexpr TerrainLevel kTerrainLevels[] = {{1, 0.0f}, {2, 40.0f}, {5, 160.0f}};

// A tile's mesh from every `stride`-th sample (the edges' samples always among them), with a
// skirt round it that hides the slit where it meets a tile drawn from other samples.
MeshData terrainGeometry(const Content& content, Tile tile, int stride = 1);
// Every tile the terrain covers, the fence's surroundings included, in order.
std::vector<Tile> terrainTiles(const Terrain& terrain);
std::string terrainMeshName(Tile tile, int stride = 1);
struct TerrainPiece {
    Tile tile;
    int stride = 1;
};
// The tile and stride a terrain mesh name stands for, or none.
std::optional<TerrainPiece> terrainPieceOf(std::string_view meshName);

// The terrain's tile meshes at every level of detail.
void addTerrainMeshes(MeshCatalog& catalog, const std::shared_ptr<const Content>& content);

} // namespace hr
