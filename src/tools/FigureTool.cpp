/*
 * Measures trucks by driving them in the physics engine without a display and writes the results
 * as JSON. FlatGround builds a one-truck world, and its until() steps that world while a
 * condition, called before every step, watches or steers the truck. measureTruck makes the
 * straight-line runs in one such world and leaves the circle to turningCircle, which builds
 * another. writeTruckFigures repeats this for trucks 1 to 10 and opens the output file only once
 * all are measured.
 */
#include "tools/FigureTool.h"

#include "platform/core/Engine.h"
#include "platform/core/HeadlessHost.h"
#include "platform/physics/BulletWorld.h"
#include "platform/physics/Collider.h"
#include "platform/physics/SurfaceMap.h"
#include "platform/vehicle/TruckBuilder.h"

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <memory>
#include <ostream>
#include <vector>

namespace hr {

namespace {

// Must stay equal to the 0.02 in FlatGround::until, which turns its step count into seconds with
// its own constant; otherwise the measured times would be wrong.
constexpr float kFigureStep = 0.02f;

EngineConfig figureEngineConfig() {
    EngineConfig c;
    useBulletPhysics(c);
    return c;
}

} // namespace

// The order matters: the scene must be loaded before setGround and buildTruck, which both work on
// the active scene. The truck number must exist in the catalogue, as its entry is dereferenced
// here.
FlatGround::FlatGround(const VehicleCatalogue& vehicles, int number, bool withTanker,
                       SurfaceKind ground)
    : engine(figureEngineConfig()), host(engine, kFigureStep) {
    engine.scenes().registerScene("Flat", [](Scene& s) {
        SceneObject& g = s.createObject("Ground");
        g.setPosition({0, -1, 0});
        g.addComponent<Collider>(Shape::box({5000, 1, 5000}));
    });
    engine.scenes().loadNow("Flat");
    setGround(ground);
    TruckOptions o;
    o.visuals = false;
    o.position = {0, 0, -4000};
    rig = buildTruck(*engine.scenes().active(), *vehicles.truck(number),
                     withTanker ? vehicles.trailer(TrailerKind::Tanker) : nullptr, o);
    if (rig.trailerComponent) rig.trailerComponent->setFilled(true); // the tank full
    // 25 steps of 0.02 s, half a second for the springs to settle before anything is measured.
    host.step(25);
}

// Puts a new map of a single surface kind in place of the present one, so the ground can also be
// changed after the truck is built.
void FlatGround::setGround(SurfaceKind ground) {
    BulletWorld::of(*engine.scenes().active())
        ->setSurfaces(std::make_shared<SurfaceMap>(10000.0f, 100.0f, ground));
}

double turningCircle(const VehicleCatalogue& vehicles, int number, bool withTanker) {
    FlatGround p(vehicles, number, withTanker);
    VehicleController& c = p.truck();
    float frontZ = 0.0f;
    // With several steering axles the last one in the list is used.
    for (const AxleData& a : c.data().axles)
        if (a.steers) frontZ = a.z;
    auto drive = [&] {
        // Holds about 10 km/h: full throttle until 3.3 km/h short of it, then easing off, and
        // braking in proportion above it. At 12 km/h the brake is at 0.3.
        const float error = 10.0f - c.forwardSpeedKmh();
        c.setInput({std::clamp(error * 0.3f, 0.0f, 1.0f), std::clamp(-error * 0.15f, 0.0f, 1.0f),
                    1.0f, false});
    };
    // The condition never comes true; it is there to set the controls before each step, and the
    // time limit ends the run.
    p.until(
        [&] {
            drive();
            return false;
        },
        20.0); // up to pace, at full lock, the trailer settled behind
    std::vector<glm::vec3> wheels[2];
    p.until(
        [&] {
            drive();
            for (int side = 0; side < 2; ++side)
                wheels[side].push_back(p.rig.truck->transformPoint(
                    {(side == 0 ? -0.5f : 0.5f) * c.data().track, 0.0f, frontZ}));
            return false;
        },
        40.0); // more than a whole lap
    // The largest distance between two points of a closed circle is its diameter. Both front
    // wheels are tried, so the outer one decides whichever way the truck turns. Every fifth
    // sample, 0.1 s or about 0.28 m apart, keeps the number of pairs down. At 10 km/h 40 s cover
    // about 111 m, a full lap for circles up to some 35 m across.
    double widest = 0.0;
    for (const auto& path : wheels)
        for (std::size_t i = 0; i < path.size(); i += 5)
            for (std::size_t j = i + 5; j < path.size(); j += 5)
                widest = std::max(widest, static_cast<double>(glm::distance(path[i], path[j])));
    return widest;
}

TruckFigures measureTruck(const VehicleCatalogue& vehicles, int number) {
    TruckFigures f;
    {
        FlatGround p(vehicles, number, true);
        VehicleController& c = p.truck();
        c.setInput({1, 0, 0, false});
        f.to50Seconds = static_cast<float>(p.until([&] { return c.speedKmh() >= 50.0f; }));
        // These 60 s begin when 50 km/h is reached, not at the start. A truck that never gets
        // there is given up after until's 300 s, and that is then its time to 50.
        p.until([] { return false; }, 60.0);
        f.topKmh = c.speedKmh();
        c.setInput({0, 1, 0, false});
        // Braking starts from top speed, but the distance counts only from the first step at or
        // below 50 km/h until 0.5 km/h, which is taken as standing.
        p.until([&] { return c.speedKmh() <= 50.0f; });
        const glm::vec3 from = p.rig.truck->position();
        p.until([&] { return c.speedKmh() <= 0.5f; });
        f.brake50Meters = glm::distance(from, p.rig.truck->position());
    }
    f.turningMeters = static_cast<float>(turningCircle(vehicles, number, true));
    return f;
}

bool writeTruckFigures(const std::filesystem::path& vehiclesFile,
                       const std::filesystem::path& figuresFile, std::ostream& report) {
    const VehicleCatalogueResult loaded = loadVehicleCatalogue(vehiclesFile.string());
    if (!loaded) {
        report << loaded.error << "\n";
        return false;
    }
    std::string text = "{\n  \"about\": \"Written by haulroad --write-truck-figures from "
                       "vehicles.json: each truck pulling a full tanker on flat asphalt. Do not "
                       "edit by hand; run the tool again after retuning a truck.\",\n"
                       "  \"trucks\": [\n";
    for (int k = 1; k <= 10; ++k) {
        // Checked before measuring, because FlatGround dereferences the truck. Returning here
        // leaves the figures file as it was, since it has not been opened yet.
        if (!loaded.catalogue->truck(k)) {
            report << "vehicles.json: truck " << k << " is missing\n";
            return false;
        }
        const TruckFigures f = measureTruck(*loaded.catalogue, k);
        char line[200];
        std::snprintf(line, sizeof line,
                      "    {\"topKmh\": %.1f, \"to50Seconds\": %.1f, \"brake50Meters\": %.1f, "
                      "\"turningMeters\": %.1f}%s\n",
                      static_cast<double>(f.topKmh), static_cast<double>(f.to50Seconds),
                      static_cast<double>(f.brake50Meters), static_cast<double>(f.turningMeters),
                      k < 10 ? "," : "");
        text += line;
        report << "truck " << k << ": " << line;
    }
    text += "  ]\n}\n";
    std::ofstream out(figuresFile, std::ios::trunc);
    out << text;
    return static_cast<bool>(out);
}

} // namespace hr
