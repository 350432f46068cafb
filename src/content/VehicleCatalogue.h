// The trucks and trailers the game offers, read from data/vehicles.json: each one's tuning for
// the physics (platform/vehicle/VehicleData.h), and the kinds of trailer the levels ask for.
#pragma once

#include "platform/vehicle/VehicleData.h"

#include <optional>
#include <string>
#include <vector>

namespace hr {

enum class TrailerKind { Tanker, GasTanker, Flatbed };

// What the vehicles file calls each kind: "tanker", "gasTanker", "flatbed".
const char* trailerKindName(TrailerKind kind);

struct VehicleCatalogue {
    std::vector<TruckData> trucks;     // by number, 1..n
    std::vector<TrailerData> trailers; // tanker, gas tanker, flatbed
    SurfaceTable surfaces{};           // also copied into every truck and trailer
    // nullptr when there is no such truck or trailer.
    const TruckData* truck(int number) const;
    const TrailerData* trailer(TrailerKind kind) const;
};

// A load that either worked or says exactly what is wrong (file, entry and field).
struct VehicleCatalogueResult {
    std::optional<VehicleCatalogue> catalogue;
    std::string error;
    explicit operator bool() const { return catalogue.has_value(); }
};

VehicleCatalogueResult loadVehicleCatalogue(const std::string& path);
// `fileName` is what errors call the text.
VehicleCatalogueResult parseVehicleCatalogue(const std::string& text, const std::string& fileName);

} // namespace hr
