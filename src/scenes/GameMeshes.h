// The game's own named meshes: the truck's cab, the tanks, the flatbed, the ship and the finish
// marker. Each fits the unit box centered on the origin, so an object's scale gives its size.
#pragma once

#include "platform/mesh/MeshData.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace hr {

class MeshCatalog;

// "Cab", "Tank", "GasTank", "Flatbed", "Ship", "FinishMarker"; nullopt for any other name.
std::optional<MeshData> gameMesh(std::string_view name);
const std::vector<std::string>& gameMeshNames();

// Registers the meshes above under their names.
void addGameMeshes(MeshCatalog& catalog);

} // namespace hr
