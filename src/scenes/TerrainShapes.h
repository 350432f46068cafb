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

// Half the side of the roadside's tiles: the ground fills the whole view, and smaller pieces
// let more of what lies behind the camera or beyond the draw distance be skipped.
inline constexpr float kTerrainTile = kRoadsideTile * 0.5f;

Geometry terrainGeometry(const Content& content, Tile tile);
// Every tile the terrain covers, the fence's surroundings included, in order.
std::vector<Tile> terrainTiles(const Terrain& terrain);
std::string terrainMeshName(Tile tile);
std::optional<Tile> terrainTileOf(std::string_view meshName);

} // namespace hr
