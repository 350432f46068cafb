// Meshes of the content's own shapes (the road network, its markings, trees, trailers), and the
// catalog of every mesh the scenes name, each layer's generators registered by the layer.
#pragma once

#include "content/Content.h"
#include "platform/mesh/MeshCatalog.h"
#include "platform/mesh/MeshData.h"

#include <cstdint>
#include <glm/mat4x4.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace hr {

// Mesh names the scenes use for Renderer{Custom}, each turned into a handle of the engine's
// catalog when a scene puts it on a renderer.
inline constexpr std::string_view kRoadMesh = "haulroad:roads";
inline constexpr std::string_view kMarkingMesh = "haulroad:markings";
inline constexpr std::string_view kTreeMesh = "haulroad:tree";
// The trailers' bodies at their true size (their objects carry physics and keep scale 1).
// The tanker's has two parts: its frame, then its tank, which wears the trailer's look.
inline constexpr std::string_view kTankerFrameMesh = "haulroad:tankerFrame";
inline constexpr std::string_view kGasTankerMesh = "haulroad:gasTanker";
inline constexpr std::string_view kFlatbedMesh = "haulroad:flatbed";

// A truck's body (without its wheels) at its true size, in its paint: one mesh per truck.
std::string truckMeshName(int number);

// Registers the generator of every mesh the scenes of `content` name (the game's own, the roads
// and trees, the trailers and trucks, and each world layer's), made when the host first asks
// for one.
void addContentMeshes(MeshCatalog& catalog, std::shared_ptr<const Content> content);
// The same in a catalog of its own, for looking meshes up by name.
std::shared_ptr<MeshCatalog> contentMeshes(std::shared_ptr<const Content> content);

MeshData roadGeometry(const World& world);
MeshData markingGeometry(const World& world);
// Boxes and cylinders appended to a geometry.
void appendBox(MeshData& g, glm::vec3 center, glm::vec3 size);
// A cylinder lying along z, with closed ends.
void appendCylinderZ(MeshData& g, glm::vec3 center, float radius, float length, int sides = 16);
// A trailer body sized from its data: `kind` 0 tanker frame, 1 gas tanker, 2 flatbed.
MeshData trailerGeometry(int kind, glm::vec3 size, float clearance);

// A conifer 1 m tall and 1 m across at its foot, standing on y = 0.
MeshData treeGeometry();

} // namespace hr
