// What the ground of the map is made of, for the wheels: asphalt on the roads and the lanes
// through the yards, gravel on the yards' aprons and the paved quarters, sand on the flats and
// the beach, grass everywhere else.
#pragma once

#include "content/World.h"
#include "platform/physics/SurfaceMap.h"

#include <memory>

namespace hr {

std::shared_ptr<SurfaceMap> surfacesOf(const World& world);

// The ground kind a zone of the map stands for ("sand", "city", ...).
SurfaceKind surfaceOfZone(const std::string& zoneKind);

} // namespace hr
