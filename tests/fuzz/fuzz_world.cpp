// Arbitrary bytes as data/world.json: a bad file is an error naming the file, never a crash;
// a world that passes the checks can be routed on and asked about like the game does.
#include "FuzzSupport.h"

#include "scenes/RoadGraph.h"
#include "scenes/World.h"

#include <algorithm>
#include <cmath>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace hr::fuzz;
    hr::Loaded<hr::World> world = hr::parseWorld(asText(data, size), "world.json");
    if (!world) {
        check(world.error.starts_with("world.json"),
              "an error that does not name the file: " + world.error);
        return 0;
    }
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
    return 0;
}
