// The wind turbines of the map: towers and nacelles merged into one mesh for each tile, and a
// rotor of its own for each turbine that a WindMotion turns. Every foot stands on the ground's
// height there as the caller gives it, so the same heights must go to the mesh and the objects.
#pragma once

#include "content/World.h"
#include "scenes/Geometry3d.h"
#include "scenes/Roadside.h"

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace hr {

class MeshCatalog;

class SceneObject;

// The ground's height at a point of the map.
using GroundAt = std::function<float(glm::vec2)>;
inline float flatGround(glm::vec2) {
    return 0.0f;
}

// A rotor with 1 m blades turning about its own +z, the hub at the origin (scaled to a
// turbine's blade length where it is used).
inline constexpr std::string_view kRotorMesh = "haulroad:rotor";
MeshData rotorGeometry();

// The towers, nacelles and footings of the turbines in `tile`, and the tiles that have any.
MeshData turbinesGeometry(const World& world, Tile tile, const GroundAt& ground);
std::vector<Tile> turbineTiles(const World& world);
std::string turbinesMeshName(Tile tile);
std::optional<Tile> turbinesTileOf(std::string_view meshName);

// Where a turbine's rotor turns, and the way it faces (a yaw, into the wind).
glm::vec3 hubOf(const Turbine& turbine, float groundHeight);
float rotorYaw();

// The turbines under a new child "WindTurbines": a mesh per tile, a turning rotor each and
// one compound collider for the towers (the blades, high above any truck, have none).
SceneObject& buildWindTurbines(SceneObject& parent, const World& world, const GroundAt& ground);

// The turbines' tile meshes, each turbine on the terrain, and the rotor.
void addTurbineMeshes(MeshCatalog& catalog, const std::shared_ptr<const Content>& content);

} // namespace hr
