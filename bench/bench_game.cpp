// The game's own speed: how fast the campaign plays headless (simulated seconds per wall
// second), what one frame of the game scene costs while the truck is driven, and how long the
// game scene takes to load.
#include "levels/SceneNames.h"
#include "platform/core/Engine.h"
#include "platform/core/HeadlessHost.h"
#include "platform/physics/BulletWorld.h"
#include "platform/services/StandardEngine.h"
#include "scenes/Scenes.h"
#include "state/Keys.h"
#include "tools/Autopilot.h"
#include "tools/HeadlessRuns.h"
#include "tools/MenuPilot.h"

#include <benchmark/benchmark.h>
#include <chrono>
#include <ctime>

namespace hr {
namespace {

std::shared_ptr<const Content> content() {
    static const auto loaded = loadContent(HAULROAD_DATA_DIR);
    return loaded ? *loaded.value : nullptr;
}

EngineConfig headlessConfig(int stepsPerFrame) {
    EngineConfig c;
    useBulletPhysics(c);
    c.maxFixedStepsPerFrame = stepsPerFrame;
    return c;
}

void chooseLevel(Engine& engine, int mode, int level) {
    for (int k = 1; k <= 6; ++k)
        SettingsStore::of(engine).setInt(keys::modeFlag(k), k == mode ? 1 : 0);
    SettingsStore::of(engine).setInt(keys::levelKey(mode), level);
}

// The first levels of mode 1 through the menu, as `haulroad --autopilot all` plays them.
void BM_CampaignSpeed(benchmark::State& state) {
    auto c = content();
    if (!c) return state.SkipWithError("content does not load");
    double simulated = 0.0;
    double wall = 0.0;
    double cpu = 0.0;
    for (auto _ : state) {
        StandardEngine engine(headlessConfig(kHeadlessStepsPerFrame));
        AdNetworks::of(engine).setAutoClose(2.0f);
        registerScenes(engine, c);
        engine.scenes().loadNow(kMenuSceneName);
        HeadlessHost host(engine, kHeadlessFrameTime);
        host.step(1);
        MenuPilot pilot(host, *c);
        const auto start = std::chrono::steady_clock::now();
        const std::clock_t cpuStart = std::clock();
        for (int level = 1; level <= 8; ++level) {
            const LevelResult r = pilot.play(1, level);
            if (!r.won) return state.SkipWithError(r.line().c_str());
            simulated += r.simulatedSeconds;
        }
        wall += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        cpu += static_cast<double>(std::clock() - cpuStart) / CLOCKS_PER_SEC;
    }
    // Wall time is what a player waits; CPU time is what one core does (a busy machine
    // stretches the first, not the second).
    state.counters["sim_s_per_wall_s"] = simulated / wall;
    state.counters["sim_s_per_cpu_s"] = simulated / cpu;
    state.counters["sim_s"] = simulated;
}
BENCHMARK(BM_CampaignSpeed)->Unit(benchmark::kMillisecond)->Iterations(1);

// One display frame (1/60 s) of the game scene with the autopilot driving a truck and trailer.
void BM_DrivingFrame(benchmark::State& state) {
    auto c = content();
    if (!c) return state.SkipWithError("content does not load");
    StandardEngine engine(headlessConfig(4));
    registerScenes(engine, c);
    HeadlessHost host(engine, 1.0f / 60.0f);
    auto startLevel = [&] {
        chooseLevel(engine, 1, 3);
        engine.scenes().loadNow(kGameSceneName);
        host.step(1);
        host.press("okay");
        Autopilot::engage(*engine.scenes().active());
        host.runFor(5.0f); // under way
    };
    startLevel();
    long frames = 0;
    for (auto _ : state) {
        host.step(1);
        if (++frames % 3000 == 0) {
            state.PauseTiming();
            startLevel();
            state.ResumeTiming();
        }
    }
}
BENCHMARK(BM_DrivingFrame)->Unit(benchmark::kMicrosecond);

void BM_GameSceneLoad(benchmark::State& state) {
    auto c = content();
    if (!c) return state.SkipWithError("content does not load");
    StandardEngine engine(headlessConfig(4));
    registerScenes(engine, c);
    chooseLevel(engine, 1, 3);
    for (auto _ : state) {
        engine.scenes().loadNow(kGameSceneName);
        benchmark::DoNotOptimize(engine.scenes().active());
    }
}
BENCHMARK(BM_GameSceneLoad)->Unit(benchmark::kMillisecond);

} // namespace
} // namespace hr

BENCHMARK_MAIN();
