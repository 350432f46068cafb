// What closes a road for the day: striped barrier boards on their feet with amber lamps across
// the road, a line of cones before them and a warning sign, with the works (a trench and a heap
// of gravel) behind. One mesh for a closure, in its frame: across the road along x, the truck
// coming from -z.
#pragma once

#include "scenes/Geometry3d.h"

#include <string_view>

namespace hr {

class MeshCatalog;

inline constexpr std::string_view kRoadWorksMesh = "haulroad:roadworks";
MeshData roadWorksGeometry(float roadWidth);

// The road works' barrier.
void addRoadWorksMeshes(MeshCatalog& catalog, const std::shared_ptr<const Content>& content);

} // namespace hr
