// The garage the trucks are shown in: a floor with painted bays, walls with roller doors and
// windows, shelves, tool cabinets, tyre stacks, hanging lamps and the turntable in the middle.
#pragma once

#include "scenes/Geometry3d.h"

#include <string_view>

namespace hr {

class MeshCatalog;

class SceneObject;

inline constexpr std::string_view kGarageMesh = "haulroad:garage";

// The whole room as one mesh, its floor at y = 0 and the turntable's center at the origin.
MeshData garageGeometry();

// Adds the room's objects (floor, walls, turntable) under `garage`.
void buildGarageBackdrop(SceneObject& garage);

void addGarageMeshes(MeshCatalog& catalog);

} // namespace hr
