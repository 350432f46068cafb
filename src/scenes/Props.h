// The small things of the map: fences round the sites' grounds, flag poles and parked vehicles,
// merged into one mesh for each tile like the roadside; and the flags themselves, each an
// object of its own that a WindMotion swings on its pole.
#pragma once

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

// A flag's cloth, 2.4 m by 1.5 m in white (its object's material gives the color), hanging
// from its top edge at the origin and streaming along +z.
inline constexpr std::string_view kFlagMesh = "haulroad:flag";
MeshData flagGeometry();
// A parked vehicle of a kind ("car", "van", "pickup") in its paint, on the ground at the
// origin, facing +z.
MeshData vehicleGeometry(std::string_view kind, glm::vec3 paint);

MeshData propsGeometry(const World& world, Tile tile);
std::vector<Tile> propTiles(const World& world);
std::string propsMeshName(Tile tile);
std::optional<Tile> propsTileOf(std::string_view meshName);

// The props under a new child "Props": a mesh per tile, a flag object for each pole and
// compound colliders for fences, poles and vehicles.
SceneObject& buildProps(SceneObject& parent, const World& world);

// The props' tile meshes and the flag.
void addPropsMeshes(MeshCatalog& catalog, const std::shared_ptr<const Content>& content);

} // namespace hr
