// The buildings of the sites, each by its kind and at its true size, and the trees: one mesh
// for each building (walls with windows and doors, roofs, tanks with their ladders, cranes,
// canopies with pumps), in the building's own frame: origin on the ground at the middle of
// its footprint, x across and z along the footprint, y up.
#pragma once

#include "content/World.h"
#include "scenes/Geometry3d.h"

#include <optional>
#include <string>
#include <string_view>

namespace hr {

class MeshCatalog;

MeshData buildingGeometry(const Building& building);

// Mesh names of the buildings of site `site` (index in the world's list) and of landmarks.
std::string buildingMeshName(std::size_t site, std::size_t index);
std::string landmarkMeshName(std::size_t index);
// The building a mesh name stands for, or none.
const Building* buildingForMesh(const World& world, std::string_view meshName);
// Whether a kind of building is drawn from its own mesh (others keep the basic shapes).
bool hasBuildingMesh(const Building& building);

// Trees of several kinds, 1 m tall, standing on y = 0: 0 a fir, 1 a broadleaf, 2 a bush.
inline constexpr int kTreeKinds = 3;
std::string treeMeshName(int kind);
MeshData treeGeometryOfKind(int kind);

// The sites' buildings and the landmarks with meshes of their own, and the kinds of tree.
void addBuildingMeshes(MeshCatalog& catalog, const std::shared_ptr<const Content>& content);

} // namespace hr
