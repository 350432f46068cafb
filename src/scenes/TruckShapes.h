// The trucks' and trailers' bodies as one mesh each, at their true size in the vehicle's frame
// (origin on the ground under the middle, x right, y up, z forward). Wheels are not part of
// them: they turn and steer as objects of their own.
#pragma once

#include "content/TruckLook.h"
#include "platform/vehicle/VehicleData.h"
#include "scenes/Geometry3d.h"

#include <string>
#include <string_view>

namespace hr {

// Cab, bonnet, bumper, grille, lights, glass, mirrors, stacks, tanks, steps, mudguards, frame
// and fifth wheel, in the truck's paint.
MeshData truckGeometry(const TruckData& truck, const TruckLook& look, glm::vec3 paint);

// Details a trailer shows besides its body: frame, landing legs, mudguards, lights and, by
// kind, the tank's ribs, ladder and walkway, the gas tank's saddles and warning plates, the
// flatbed's stake pockets and headboard. `kind` 0 tanker, 1 gas tanker, 2 flatbed.
void appendTrailerDetails(MeshData& g, int kind, const TrailerData& trailer);

// The tanker's tank, the game's "Tank" mesh appended to `g` as a part of its own over the
// frame: as long as the trailer less 0.6 m and as thick as fits between its sides and under
// its height.
void appendTankerTank(MeshData& g, const TrailerData& tanker);

// The load a flatbed carries, lashed to its deck: "logs", "cement", "barrels", "batteries",
// "pallets", "pulp", "sand", "cars" or "car" (anything else: crates). In the trailer's frame.
MeshData cargoGeometry(std::string_view cargo, const TrailerData& flatbed);
std::string cargoMeshName(std::string_view cargo);

} // namespace hr
