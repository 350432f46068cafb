// Arbitrary bytes as data/levels.json, checked against the real world: a bad file is an error
// naming the file; every level of a file that passes has a route the autopilot can drive.
#include "FuzzSupport.h"

#include "scenes/Campaign.h"
#include "scenes/RoadGraph.h"
#include "scenes/World.h"

#include <cmath>
#include <memory>

namespace {

// The world the real levels are checked against, loaded once. The graph points into it, so
// both live in one place that never moves.
struct RealWorld {
    hr::World world;
    std::unique_ptr<hr::RoadGraph> graph;

    RealWorld() {
        auto loaded = hr::loadWorld(std::filesystem::path(HAULROAD_DATA_DIR) / "world.json");
        if (!loaded) hr::fuzz::fail("data/world.json does not load: " + loaded.error);
        world = std::move(*loaded.value);
        graph = std::make_unique<hr::RoadGraph>(world);
    }
};

const RealWorld& realWorld() {
    static const RealWorld real;
    return real;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace hr::fuzz;
    const RealWorld& real = realWorld();
    hr::Loaded<hr::Campaign> campaign =
        hr::parseCampaign(asText(data, size), "levels.json", real.world);
    if (!campaign) {
        check(campaign.error.starts_with("levels.json"),
              "an error that does not name the file: " + campaign.error);
        return 0;
    }
    for (const auto& mode : campaign.value->modes) {
        for (const auto& level : mode) {
            check(level.budgetSeconds() > 0, "a level without time: " + level.label());
            const hr::Route route = hr::levelRoute(*real.graph, level);
            check(std::isfinite(route.length), "a route that is not finite: " + level.label());
        }
    }
    return 0;
}
