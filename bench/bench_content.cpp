// How long a world takes to load as it grows: the shipped world with thousands of extra items
// of one kind (ponds, woods, landmarks). Loading must stay near-linear in the number of items:
// well under a second per 10,000. A world the checks refuse must be refused as fast.
#include "content/RoadGraph.h"
#include "content/Terrain.h"
#include "content/World.h"
#include "content/WorldSurfaces.h"
#include "platform/data/DataReader.h"

#include <benchmark/benchmark.h>
#include <glm/geometric.hpp>
#include <string>

namespace hr {
namespace {

// Times the loading of a world swollen with items of one crowd. openSpots asks the parsed shipped
// world where there is room, crowdedWorld writes the items there into its JSON and returns the
// whole as text, and BM_CrowdedWorldLoad times reading that text and building from it. The text is
// made before the timed loop starts. The enumerators travel as the benchmark's first integer
// argument and are cast back there.
enum Crowd { Ponds, HazardPonds, SmallWoods, BigWoods, Landmarks };

// Open ground spread over the map, the same on every run: clear of everything the shipped
// world holds, so that every item added passes the checks.
std::vector<glm::vec2> openSpots(const World& base, int count) {
    std::vector<glm::vec2> spots;
    auto open = [&](glm::vec2 p) {
        if (!base.onMap(p, 80.0f) || base.distanceToRoad(p) < 40.0f) return false;
        for (const auto& a : base.water)
            if (a.area.contains(p, 40.0f)) return false;
        for (const auto& s : base.sites) {
            if (s.yard.contains(p, 40.0f)) return false;
            for (const auto& b : s.buildings)
                if (b.footprint.contains(p, 40.0f)) return false;
        }
        for (const auto& b : base.landmarks)
            if (b.footprint.contains(p, 40.0f)) return false;
        for (const auto& h : base.hills)
            if (glm::distance(p, h.center) < h.radius + 40.0f) return false;
        for (const auto& t : base.turbines)
            if (glm::distance(p, t.at) < 60.0f) return false;
        for (const auto& q : base.props)
            if (glm::distance(p, q.at) < 40.0f) return false;
        return true;
    };
    std::vector<glm::vec2> grid;
    for (float x = -900.0f; x <= 900.0f; x += 20.0f)
        for (float z = -900.0f; z <= 900.0f; z += 20.0f)
            if (open({x, z})) grid.emplace_back(x, z);
    // When count exceeds the grid, the spots go round it again, each pass moved 2 further along
    // both axes. With 5000 open points, item 12000 takes point 2000 on pass 2 and moves by 4.
    // Moved points are not tested again: the largest move, 8 on each axis, is about 11.3 in all,
    // well inside the clearances of 40 and more. After five passes the positions repeat.
    for (int i = 0; i < count && !grid.empty(); ++i)
        spots.push_back(grid[static_cast<std::size_t>(i) % grid.size()] +
                        glm::vec2(static_cast<float>(i / grid.size() % 5) * 2.0f));
    return spots;
}

std::string crowdedWorld(Crowd crowd, int count) {
    std::string error;
    const auto text = readTextFile(std::string(HAULROAD_DATA_DIR) + "/world.json", error);
    // The same text is read twice: the JSON is what grows and is written out again, the parsed
    // world only answers openSpots.
    Json world = Json::parse(*text);
    const auto base = parseWorld(*text, "world.json");
    const std::vector<glm::vec2> spots = openSpots(*base.value, count);
    for (int i = 0; i < count; ++i) {
        const glm::vec2 at = spots[static_cast<std::size_t>(i)];
        // The y of a spot holds the map's z.
        const Json center = Json::array({at.x, at.y});
        switch (crowd) {
        case Ponds:
        case HazardPonds:
            world["water"].push_back({{"name", "pond " + std::to_string(i)},
                                      {"center", center},
                                      {"size", {3, 3}},
                                      {"hazard", crowd == HazardPonds}});
            break;
        case SmallWoods:
        case BigWoods:
            // Both woods cover the same 16 by 16 ground, so only the tree count sets them apart:
            // 20000 big ones ask for 40 million trees. The seed differs for each copse and starts
            // at 1.
            world["woods"].push_back({{"name", "copse " + std::to_string(i)},
                                      {"center", center},
                                      {"size", {16, 16}},
                                      {"trees", crowd == BigWoods ? 2000 : 3},
                                      {"seed", i + 1}});
            break;
        case Landmarks:
            world["landmarks"].push_back(
                {{"kind", "shed"}, {"center", center}, {"size", {2, 2, 2}}, {"solid", false}});
            break;
        }
    }
    return world.dump();
}

void BM_CrowdedWorldLoad(benchmark::State& state) {
    const auto crowd = static_cast<Crowd>(state.range(0));
    const std::string text = crowdedWorld(crowd, static_cast<int>(state.range(1)));
    bool loaded = false;
    for (auto _ : state) {
        auto world = parseWorld(text, "world.json");
        loaded = world.value.has_value();
        // For a refused world the figure is the cost of parseWorld alone.
        if (loaded) {
            RoadGraph roads(*world.value);
            benchmark::DoNotOptimize(surfacesOf(*world.value));
            Terrain terrain(*world.value);
            benchmark::DoNotOptimize(terrain);
        }
    }
    // The parsed world is gone once the loop ends, so a refused text is parsed again here, outside
    // the timing, to get its error.
    state.SetLabel(loaded ? "loads" : "refused: " + parseWorld(text, "world.json").error);
}
BENCHMARK(BM_CrowdedWorldLoad)
    ->ArgsProduct({{Ponds, HazardPonds, SmallWoods, BigWoods, Landmarks}, {1000, 4000, 20000}})
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1);

} // namespace
} // namespace hr

BENCHMARK_MAIN();
