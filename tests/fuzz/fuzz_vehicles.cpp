// Arbitrary bytes as data/vehicles.json: a bad file is an error naming the file, never a
// crash; a catalogue that passes holds only numbers a vehicle can be built from.
#include "FuzzSupport.h"

#include "platform/vehicle/VehicleData.h"

#include <cmath>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace hr::fuzz;
    const std::string text(reinterpret_cast<const char*>(data), size);
    const hr::VehicleCatalogueResult result = hr::parseVehicleCatalogue(text, "vehicles.json");
    if (!result) {
        check(result.error.starts_with("vehicles.json"),
              "an error that does not name the file: " + result.error);
        return 0;
    }
    for (const auto& truck : result.catalogue->trucks) {
        check(truck.massKg > 0.0f && std::isfinite(truck.massKg), "a truck without mass");
        check(truck.wheelRadius > 0.0f, "a truck with wheels of no size");
        check(!truck.engine.gears.empty(), "a truck without gears");
        for (float ratio : truck.engine.gears)
            check(ratio > 0.0f && std::isfinite(ratio), "a gear ratio that is not positive");
    }
    for (const auto& trailer : result.catalogue->trailers)
        check(trailer.massKg > 0.0f && std::isfinite(trailer.massKg), "a trailer without mass");
    return 0;
}
