// The town's own houses and shops (placed by the content, content/TownLots.h) as they are
// drawn: merged into one mesh for each tile like the roadside, with a compound collider for
// each tile so trucks stop at their walls.
#pragma once

#include "content/TownLots.h"
#include "scenes/Geometry3d.h"
#include "scenes/Roadside.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace hr {

class MeshCatalog;

class SceneObject;

// The highest point of a building: a house's ridge or chimney, a shop's parapet.
float townBuildingTop(const TownBuilding& building);
// One building in its own frame: on the ground at the middle of its footprint, front at +z.
MeshData townBuildingGeometry(const TownBuilding& building);

// The town's buildings standing on one tile, merged; the tiles that have any.
MeshData townGeometry(const std::vector<TownBuilding>& town, Tile tile);
std::vector<Tile> townTiles(const std::vector<TownBuilding>& town);
std::string townMeshName(Tile tile);
std::optional<Tile> townTileOf(std::string_view meshName);

// The houses and shops under a new child "Town": a mesh and a collider for each tile.
SceneObject& buildTownBuildings(SceneObject& parent, const std::vector<TownBuilding>& town);

// The town's tile meshes.
void addTownMeshes(MeshCatalog& catalog, const std::shared_ptr<const Content>& content);

} // namespace hr
