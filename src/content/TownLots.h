// The town's own houses and shops, as lots: rows of them along its streets, set back behind
// the pavement and facing the street, wherever the ground is free of roads, junctions, sites,
// water, props, fences, trees and wind turbines. Worked out once for the content; the scenes
// draw and collide with what is placed here.
#pragma once

#include "content/Geometry.h"
#include "content/Occupancy.h"
#include "content/World.h"

#include <vector>

namespace hr {

struct TownBuilding {
    bool shop = false;
    // On the ground; size.x across the front, size.y from front to back; yaw the way the front
    // faces (towards its street).
    geo::Rect footprint;
    float walls = 3.0f; // height of the eaves (a house) or the parapet (a shop)
    int look = 0;       // picks colors from the palette
};

// How high a storey of the town stands.
inline constexpr float kTownStorey = 2.9f;

// Every house and shop of the town, in the same order on every call; `taken` is what already
// stands on the world's ground.
std::vector<TownBuilding> placeTownBuildings(const World& world, const Occupancy& taken);

} // namespace hr
