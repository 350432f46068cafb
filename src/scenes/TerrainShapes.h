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

Geometry terrainGeometry(const Content& content, Tile tile);
// Every tile the terrain covers, the fence's surroundings included, in order.
std::vector<Tile> terrainTiles(const Terrain& terrain);
std::string terrainMeshName(Tile tile);
std::optional<Tile> terrainTileOf(std::string_view meshName);

} // namespace hr
