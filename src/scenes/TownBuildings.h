// The town's own houses and shops: rows of them along its streets, set back behind the
// pavement and facing the street, placed from the world itself wherever the ground is free of
// roads, junctions, sites, water, props and fences. Merged into one mesh for each tile like
// the roadside, with a compound collider for each tile so trucks stop at their walls.
#pragma once

#include "content/Geometry.h"
#include "content/World.h"
#include "scenes/Geometry3d.h"
#include "scenes/Roadside.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace hr {

class MeshCatalog;

class SceneObject;

struct TownBuilding {
    bool shop = false;
    // On the ground; size.x across the front, size.y from front to back; yaw the way the front
    // faces (towards its street).
    geo::Rect footprint;
    float walls = 3.0f; // height of the eaves (a house) or the parapet (a shop)
    int look = 0;       // picks colors from the palette
    // The highest point: a house's ridge or chimney, a shop's parapet.
    float top() const;
};

// Every house and shop of the town, in the same order on every call.
std::vector<TownBuilding> townBuildings(const World& world);
// One building in its own frame: on the ground at the middle of its footprint, front at +z.
MeshData townBuildingGeometry(const TownBuilding& building);

MeshData townGeometry(const World& world, Tile tile);
std::vector<Tile> townTiles(const World& world);
std::string townMeshName(Tile tile);
std::optional<Tile> townTileOf(std::string_view meshName);

// The houses and shops under a new child "Town": a mesh and a collider for each tile.
SceneObject& buildTownBuildings(SceneObject& parent, const World& world);

// The town's tile meshes.
void addTownMeshes(MeshCatalog& catalog, const std::shared_ptr<const Content>& content);

} // namespace hr
