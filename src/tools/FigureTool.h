// The figure tool behind `haulroad --write-truck-figures`: drives each truck with a full tanker
// on flat asphalt in the vehicle model and writes what the garage card shows.
#pragma once

#include "content/TruckFigures.h"
#include "content/VehicleCatalogue.h"
#include "platform/core/Engine.h"
#include "platform/core/HeadlessHost.h"
#include "platform/physics/SurfaceMap.h"
#include "platform/services/StandardEngine.h"
#include "platform/vehicle/TruckBuilder.h"

#include <filesystem>
#include <iosfwd>

namespace hr {

// A truck, alone or with a full tanker, on a flat plain of one kind of ground, its springs
// settled: where the trucks' figures are measured (here and in the benchmarks).
struct FlatGround {
    FlatGround(const VehicleCatalogue& vehicles, int number, bool withTanker,
               SurfaceKind ground = SurfaceKind::Asphalt);
    void setGround(SurfaceKind ground);
    VehicleController& truck() { return *rig.controller; }
    // Seconds until `done`, in steps of 0.02 s, giving up after `most` seconds.
    template <typename Done> double until(Done done, double most = 300.0) {
        int steps = 0;
        while (!done() && steps * 0.02 < most) {
            host.step(1);
            ++steps;
        }
        return steps * 0.02;
    }
    StandardEngine engine;
    HeadlessHost host;
    BuiltTruck rig;
};

// Top speed after 60 s at full throttle, 0-50 km/h, braking from 50 km/h to a stand and the
// turning circle at full lock and 10 km/h: truck `number` of `vehicles` pulling its full tanker.
TruckFigures measureTruck(const VehicleCatalogue& vehicles, int number);

// The turning circle in metres: the widest circle a front wheel's middle draws at full lock
// and 10 km/h (where the steering is not yet limited by speed), with a tanker or alone.
double turningCircle(const VehicleCatalogue& vehicles, int number, bool withTanker);

// Measures trucks 1 to 10 of the vehicles file and writes the figures file; a line per truck
// goes to `report`. False (file untouched) when the vehicles do not load.
bool writeTruckFigures(const std::filesystem::path& vehiclesFile,
                       const std::filesystem::path& figuresFile, std::ostream& report);

} // namespace hr
