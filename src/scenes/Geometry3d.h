// Triangle geometry of the content's own shapes (the road network, its markings, trees), for
// the desktop host to draw. Plain vectors: the host turns them into its mesh type.
#pragma once

#include "content/Content.h"

#include <cstdint>
#include <glm/mat4x4.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace hr {

// One of the host's own named shapes (such as "Tank"), stretched and moved into a model.
struct HostShape {
    std::string name;
    glm::mat4 transform{1.0f};
};

struct Geometry {
    std::vector<glm::vec3> positions;
    std::vector<glm::vec3> normals;
    std::vector<glm::vec2> uvs;
    // Optional color per vertex (empty: white), multiplied with the material's color.
    std::vector<glm::vec3> tints;
    std::vector<std::uint32_t> indices; // triangles, counter-clockwise seen from outside
    // Further parts of the model, one each, after the triangles above (its first part): a
    // renderer draws its part i with its material i.
    std::vector<HostShape> hostParts;
};

// Mesh names the scenes use for Renderer{Custom}; the desktop asks for them by name.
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

// The geometry for one of the names above, or none for any other name.
std::optional<Geometry> contentGeometry(const Content& content, std::string_view meshName);

Geometry roadGeometry(const World& world);
Geometry markingGeometry(const World& world);
// Boxes and cylinders appended to a geometry.
void appendBox(Geometry& g, glm::vec3 center, glm::vec3 size);
// A cylinder lying along z, with closed ends.
void appendCylinderZ(Geometry& g, glm::vec3 center, float radius, float length, int sides = 16);
// A trailer body sized from its data: `kind` 0 tanker frame, 1 gas tanker, 2 flatbed.
Geometry trailerGeometry(int kind, glm::vec3 size, float clearance);

// A conifer 1 m tall and 1 m across at its foot, standing on y = 0.
Geometry treeGeometry();

} // namespace hr
