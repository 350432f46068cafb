// Everything the scenes are built from, loaded and checked once: the world, the levels and the
// garage. Scene builds then only read it, so a scene load does no file access.
#pragma once

#include "content/Campaign.h"
#include "content/Occupancy.h"
#include "content/RoadGraph.h"
#include "content/Terrain.h"
#include "content/TownLots.h"
#include "content/TruckFigures.h"
#include "content/TruckLook.h"
#include "content/VehicleCatalogue.h"
#include "content/World.h"
#include "state/Trucks.h"

#include <filesystem>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace hr {

struct TruckOffer {
    std::string name;
    int price = 0; // 0: free from the start
    glm::vec3 color{0.8f, 0.1f, 0.1f};
    std::string blurb;
};

struct Content {
    std::filesystem::path dir;
    World world;
    Campaign campaign;
    std::vector<TruckOffer> trucks;         // truck k at k - 1
    std::vector<TruckLook> truckLooks;      // truck k at k - 1
    std::vector<TruckFigures> truckFigures; // truck k at k - 1; empty when not measured
    VehicleCatalogue vehicles;              // tuning of the ten trucks and three trailers
    std::unique_ptr<RoadGraph> roads;
    std::shared_ptr<const SurfaceMap> surfaces; // the ground kinds of the world, for the wheels
    Occupancy ground;                           // what stands on the world's ground

    // The ground's relief, water beds and banks, made on first use: it takes some tens of
    // milliseconds that the menu need not wait for.
    const Terrain& terrain() const;
    // The town's houses and shops, placed on first use like the terrain.
    const std::vector<TownBuilding>& town() const;

  private:
    mutable std::once_flag terrainMade_;
    mutable std::unique_ptr<const Terrain> terrain_;
    mutable std::once_flag townMade_;
    mutable std::vector<TownBuilding> town_;
};

Loaded<std::vector<TruckOffer>> parseGarage(std::string_view text, std::string fileName);
// Reads world.json, levels.json, garage.json and vehicles.json from `dir`.
Loaded<std::shared_ptr<const Content>> loadContent(const std::filesystem::path& dir);

} // namespace hr
