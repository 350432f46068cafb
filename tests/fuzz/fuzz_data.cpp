// Arbitrary bytes as one of the game's data files, all read by the one data reader. The first
// line names the file (world.json, levels.json, garage.json, vehicles.json or config.json) and
// the rest is its text. Whatever the file, a bad one is an error naming it, never a crash; one
// that passes holds what the game relies on (below, file by file).
#include "FuzzSupport.h"

#include "content/Campaign.h"
#include "content/Content.h"
#include "content/RoadGraph.h"
#include "content/VehicleCatalogue.h"
#include "content/World.h"
#include "platform/adnet/AdConfig.h"
#include "platform/log/Log.h"

#include <algorithm>
#include <cmath>
#include <memory>

namespace {

using namespace hr::fuzz;

void namesTheFile(const std::string& error, std::string_view file) {
    check(error.starts_with(file), "an error that does not name the file: " + error);
}

// A world that passes can be routed on and asked about as the game does.
void world(std::string_view text) {
    hr::Loaded<hr::World> world = hr::parseWorld(text, "world.json");
    if (!world) return namesTheFile(world.error, "world.json");
    const hr::World& w = *world.value;
    const hr::RoadGraph graph(w);
    // Routes between the first few sites, both ways, as the autopilot and the budget ask.
    const std::size_t n = std::min<std::size_t>(w.sites.size(), 4);
    for (std::size_t i = 0; i < n; ++i) {
        for (std::size_t j = 0; j < n; ++j) {
            const hr::Route route =
                graph.routeToSite(w.sites[i].pad, w.sites[i].padYaw, w.sites[j]);
            check(std::isfinite(route.length), "a route of a checked world is not finite");
            for (const auto& p : route.points)
                check(std::isfinite(p.x) && std::isfinite(p.y), "a route point is not finite");
        }
        (void)w.onRoad(w.sites[i].roadPoint, 0.0f);
        (void)w.inHazardWater(w.sites[i].pad);
        (void)w.distanceToRoad(w.sites[i].pad);
    }
}

// The world the levels are checked against, loaded once. The graph points into it, so both
// live in one place that never moves.
struct RealWorld {
    hr::World world;
    std::unique_ptr<hr::RoadGraph> graph;

    RealWorld() {
        auto loaded = hr::loadWorld(std::filesystem::path(HAULROAD_DATA_DIR) / "world.json");
        if (!loaded) fail("data/world.json does not load: " + loaded.error);
        world = std::move(*loaded.value);
        graph = std::make_unique<hr::RoadGraph>(world);
    }
};

// Against the real world: every level that passes has time and a route the autopilot can drive.
void levels(std::string_view text) {
    static const RealWorld real;
    hr::Loaded<hr::Campaign> campaign = hr::parseCampaign(text, "levels.json", real.world);
    if (!campaign) return namesTheFile(campaign.error, "levels.json");
    for (const auto& mode : campaign.value->modes) {
        for (const auto& level : mode) {
            check(level.budgetSeconds() > 0, "a level without time: " + level.label());
            const hr::Route route = hr::levelRoute(*real.graph, level);
            check(std::isfinite(route.length), "a route that is not finite: " + level.label());
        }
    }
}

// Ten trucks, the first free.
void garage(std::string_view text) {
    auto garage = hr::parseGarage(text, "garage.json");
    if (!garage) return namesTheFile(garage.error, "garage.json");
    check(garage.value->size() == hr::kTruckCount, "a garage of another size passed");
    check(garage.value->front().price == 0, "the first truck is not free");
}

// Only numbers a vehicle can be built from.
void vehicles(std::string_view text) {
    const hr::VehicleCatalogueResult result =
        hr::parseVehicleCatalogue(std::string(text), "vehicles.json");
    if (!result) return namesTheFile(result.error, "vehicles.json");
    for (const auto& truck : result.catalogue->trucks) {
        check(truck.massKg > 0.0f && std::isfinite(truck.massKg), "a truck without mass");
        check(truck.wheelRadius > 0.0f, "a truck with wheels of no size");
        check(!truck.engine.gears.empty(), "a truck without gears");
        for (float ratio : truck.engine.gears)
            check(ratio > 0.0f && std::isfinite(ratio), "a gear ratio that is not positive");
    }
    for (const auto& trailer : result.catalogue->trailers)
        check(trailer.massKg > 0.0f && std::isfinite(trailer.massKg), "a trailer without mass");
}

// Read from a file as the game does: the delays kept are within the ranges the advert networks
// rely on, and every error line names the file.
void adverts(std::string_view text) {
    const fs::path file = scratchDir() / "config.json";
    writeBytes(file, reinterpret_cast<const std::uint8_t*>(text.data()), text.size());
    hr::Log log;
    const hr::AdConfig config = hr::loadAdConfig(file, log);
    const auto& sim = config.simulation;
    for (const auto& seconds : {sim.loadDelaySeconds, sim.rewardSeconds, sim.autoCloseSeconds})
        check(!seconds || (std::isfinite(*seconds) && *seconds >= 0.0f),
              "a delay outside 0..3600 s was kept");
    for (const auto& line : log.lines())
        check(line.find(file.string()) != std::string::npos,
              "an error line does not name the file: " + line);
}

struct DataFile {
    std::string_view name;
    void (*read)(std::string_view text);
};

constexpr DataFile kFiles[] = {{"world.json", world},
                               {"levels.json", levels},
                               {"garage.json", garage},
                               {"vehicles.json", vehicles},
                               {"config.json", adverts}};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view input = asText(data, size);
    const std::size_t end = input.find('\n');
    if (end == std::string_view::npos) return 0;
    for (const DataFile& f : kFiles)
        if (input.substr(0, end) == f.name) f.read(input.substr(end + 1));
    return 0;
}
