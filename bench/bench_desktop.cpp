// The desktop host's frame at 1280x720 while the truck drives a level of the game (Mesa's
// software renderer here), and the time from start to the first menu frame on screen; the demo
// scene's figures beside them. Without a display the host draws off-screen (SDL's offscreen
// driver), which gives the same pictures.
#include "platform/adnet/AdConfig.h"
#include "platform/core/Widgets.h"
#include "platform/desktop/DemoScene.h"
#include "platform/host/desktop/DesktopHost.h"
#include "platform/physics/BulletWorld.h"
#include "platform/services/StandardEngine.h"
#include "scenes/GameMapFeed.h"
#include "scenes/Scenes.h"
#include "tools/ScriptRunner.h"

#include <iostream>
#include <sstream>

#include <algorithm>
#include <benchmark/benchmark.h>
#include <chrono>
#include <cstdlib>
#include <ctime>
#include <optional>
#include <vector>

namespace hr {
namespace {

void useDisplayOrOffscreen() {
    if (!std::getenv("DISPLAY") && !std::getenv("SDL_VIDEODRIVER"))
        setenv("SDL_VIDEODRIVER", "offscreen", 1);
    if (!std::getenv("SDL_AUDIODRIVER")) setenv("SDL_AUDIODRIVER", "dummy", 1);
}

DesktopOptions benchOptions() {
    DesktopOptions o;
    o.vsync = false;
    o.openLinks = false;
    o.fixedFrameTime = 1.0f / 60.0f;
    return o;
}

double mean(const std::vector<double>& v) {
    double sum = 0.0;
    for (double x : v)
        sum += x;
    return v.empty() ? 0.0 : sum / static_cast<double>(v.size());
}

// CPU time of the whole process, every renderer thread included: on a shared machine it moves
// far less than the wall time, as it does not count the time spent waiting for a core.
double processCpuMs() {
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_nsec) * 1e-6;
}

double median(std::vector<double> v) {
    if (v.empty()) return 0.0;
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

std::shared_ptr<const Content> gameContent() {
    static std::shared_ptr<const Content> content = [] {
        auto loaded = loadContent(HAULROAD_DATA_DIR);
        return loaded ? *loaded.value : nullptr;
    }();
    return content;
}

// The road to the town is driven at up to this many times the speed, in as many physics steps a
// frame: the frames before the timed part cost as much to draw as those timed.
constexpr int kFastForward = 8;

std::unique_ptr<Engine> gameEngine(const std::shared_ptr<const Content>& content) {
    EngineConfig config;
    useBulletPhysics(config);
    config.maxFixedStepsPerFrame = kFastForward;
    auto engine = std::make_unique<StandardEngine>(config);
    AdNetworks::of(*engine).configure(
        loadAdConfig(std::string(HAULROAD_DATA_DIR) + "/config.json", engine->log()));
    registerScenes(*engine, content);
    return engine;
}

// Through the menu to job 19 of mode 1, from the open road into the town and along its streets
// to the City Rest Area: the busiest part of the world (houses, shops, signs, traffic lights).
// The job is opened in the store first.
constexpr const char* kToTheTown =
    "ads interstitial=fail rewarded=fail second=none\n"
    "set-store RoboLevelCompleted int 19\n"
    "press Play\nwait 0.2\npress LevelSelection\nwait 0.2\npress Modes1\nwait 0.2\n"
    "press gameModes1/PlayLevel19\nwait 8\nexpect-scene Game\n";

// Inside the town, clear of its outskirts: the main street runs through it at z = 400.
bool inTheTown(glm::vec3 p) {
    return p.x > 100.0f && p.x < 500.0f && p.z > 100.0f && p.z < 500.0f;
}

// The autopilot drives job 19, fast-forwarded until the truck is in the town; frames are timed
// from half a second later, for a fixed number of frames of 1/60 s, so every run covers the
// same stretch of the town's main street whatever the machine's speed.
void BM_DesktopFrameDriving(benchmark::State& state) {
    useDisplayOrOffscreen();
    const auto content = gameContent();
    if (!content) {
        state.SkipWithError("no content");
        return;
    }
    auto engine = gameEngine(content);
    engine->graphics().setQualityLevel(static_cast<int>(state.range(0)), true);
    std::ostringstream log;
    ScriptRunner runner(*engine, log);
    runner.load(std::string(kToTheTown) + "wait 0.3\npress okay\nautopilot 600\n", "bench");
    DesktopOptions options = benchOptions();
    options.startScene = "Menu";
    std::vector<double> frames;
    int rolling = 0;
    bool timing = false;
    double cpuAtStart = 0.0, cpuAtEnd = 0.0;
    DesktopHooks hooks;
    hooks.map = gameMapFeed(content);
    hooks.beforeFrame = [&](DesktopContext& ctx) {
        if (!runner.beforeFrame(options.fixedFrameTime)) return false;
        SceneObject* truck = ctx.engine().scenes().findWithTag("Player");
        Time& time = ctx.engine().time();
        if (!timing && truck && time.timeScale() > 0.0f) {
            const bool there = rolling > 0 || inTheTown(truck->position());
            time.setTimeScale(there ? 1.0f : static_cast<float>(kFastForward));
            if (there && ++rolling > 30) {
                timing = true;
                cpuAtStart = processCpuMs();
            }
        }
        return timing ? state.KeepRunning() : true;
    };
    hooks.afterFrame = [&](DesktopContext& ctx) {
        if (!timing) return;
        frames.push_back(ctx.lastFrameMs());
        cpuAtEnd = processCpuMs();
        state.SetIterationTime(ctx.lastFrameMs() / 1000.0);
    };
    if (runDesktop(*engine, options, hooks) != 0) {
        const auto& lines = engine->log().lines();
        state.SkipWithError(
            ("no window: " + (lines.empty() ? std::string() : lines.back())).c_str());
        return;
    }
    if (!timing) state.SkipWithError(("the level did not start: " + runner.message()).c_str());
    state.counters["median_ms"] = median(frames);
    // A software renderer may let a frame return before its pixels are done and make a later
    // one wait for them: the mean shows what a frame really costs.
    state.counters["mean_ms"] = mean(frames);
    if (!frames.empty())
        state.counters["cpu_ms"] = (cpuAtEnd - cpuAtStart) / static_cast<double>(frames.size());
}
// 600 frames: ten simulated seconds of the drive into the town.
BENCHMARK(BM_DesktopFrameDriving)
    ->Arg(0)
    ->Arg(1)
    ->Arg(2)
    ->Iterations(600)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

// Where the picture stands still: the main menu left alone (place 0), or job 19 paused in the
// town (place 1), its pause button pressed once the fast-forwarded truck is there. The game runs
// its own loop in real time, paced as for a player; the figure is the CPU seconds the whole process
// uses per wall second (cores busy) over ten seconds, from two seconds after the picture stopped.
void BM_DesktopStill(benchmark::State& state) {
    useDisplayOrOffscreen();
    const auto content = gameContent();
    if (!content) {
        state.SkipWithError("no content");
        return;
    }
    const bool paused = state.range(1) == 1;
    constexpr double kSettle = 2.0, kMeasured = 10.0;
    auto engine = gameEngine(content);
    engine->graphics().setQualityLevel(static_cast<int>(state.range(0)), true);
    std::ostringstream log;
    ScriptRunner runner(*engine, log);
    runner.load(paused ? std::string(kToTheTown) + "wait 0.3\npress okay\nautopilot 600\n"
                       : std::string("wait 60\n"),
                "bench");
    DesktopOptions options = benchOptions();
    options.fixedFrameTime = 0.0f; // the player's own loop, with its pacing
    options.startScene = "Menu";
    using Clock = std::chrono::steady_clock;
    std::optional<Clock::time_point> stillSince;
    double cpuAtStart = -1.0, cores = -1.0;
    bool reached = false;
    auto last = Clock::now();
    DesktopHooks hooks;
    hooks.map = gameMapFeed(content);
    hooks.beforeFrame = [&](DesktopContext& ctx) {
        const auto now = Clock::now();
        const float dt = std::chrono::duration<float>(now - last).count();
        last = now;
        if (!runner.beforeFrame(std::min(dt, 0.1f))) return false;
        SceneObject* truck = ctx.engine().scenes().findWithTag("Player");
        Time& time = ctx.engine().time();
        if (paused && truck && time.timeScale() > 0.0f) {
            reached = reached || inTheTown(truck->position());
            time.setTimeScale(reached ? 1.0f : static_cast<float>(kFastForward));
            if (reached)
                for (SceneObject* o : ScriptRunner::findAll(ctx.engine(), "Pause"))
                    if (auto* b = o->getComponent<Button>()) b->press();
        }
        // paused there (or, should the truck have come to grief, behind the lost panel)
        const bool still = !paused || (reached && time.timeScale() <= 0.0f);
        if (!still) return true;
        if (!stillSince) stillSince = now;
        const double since = std::chrono::duration<double>(now - *stillSince).count();
        if (cpuAtStart < 0.0 && since >= kSettle) cpuAtStart = processCpuMs();
        if (since >= kSettle + kMeasured) {
            cores = (processCpuMs() - cpuAtStart) / (1000.0 * (since - kSettle));
            return false;
        }
        return true;
    };
    for (auto _ : state) {
        if (runDesktop(*engine, options, hooks) != 0) {
            state.SkipWithError("no window");
            return;
        }
        state.SetIterationTime(kMeasured);
    }
    if (cores < 0.0) {
        state.SkipWithError(("the picture never stood still: " + runner.message()).c_str());
        return;
    }
    state.counters["cores"] = cores;
}
BENCHMARK(BM_DesktopStill)
    ->ArgsProduct({{0, 1, 2}, {0, 1}})
    ->Iterations(1)
    ->UseManualTime()
    ->Unit(benchmark::kSecond);

// Start (content read, engine made, scenes registered) to the first menu frame presented.
void BM_DesktopStartToFirstMenuFrame(benchmark::State& state) {
    useDisplayOrOffscreen();
    std::vector<double> times;
    for (auto _ : state) {
        const auto t0 = std::chrono::steady_clock::now();
        auto loaded = loadContent(HAULROAD_DATA_DIR);
        if (!loaded) {
            state.SkipWithError("no content");
            return;
        }
        const std::shared_ptr<const Content> content = *loaded.value;
        auto engine = gameEngine(content);
        DesktopOptions options = benchOptions();
        options.startScene = "Menu";
        options.maxFrames = 1;
        double seconds = 0.0;
        DesktopHooks hooks;
        hooks.map = gameMapFeed(content);
        hooks.afterFrame = [&](DesktopContext&) {
            seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
        };
        if (runDesktop(*engine, options, hooks) != 0) state.SkipWithError("no window");
        state.SetIterationTime(seconds);
        times.push_back(seconds * 1000.0);
    }
    state.counters["median_ms"] = median(times);
}
BENCHMARK(BM_DesktopStartToFirstMenuFrame)
    ->Iterations(5)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

// The demo scene with its truck driving along the road, at the engine's default quality.
void BM_DesktopFrameDemoDriving(benchmark::State& state) {
    useDisplayOrOffscreen();
    StandardEngine engine;
    engine.graphics().setQualityLevel(static_cast<int>(state.range(0)), true);
    engine.scenes().registerScene("Demo", [](Scene& s) { buildDemoScene(s); });
    engine.scenes().loadNow("Demo");
    std::vector<double> frames;
    int warmUp = 60;
    DesktopHooks hooks;
    hooks.beforeFrame = [&](DesktopContext& ctx) {
        if (SceneObject* truck = ctx.engine().scenes().findWithTag("Player")) {
            truck->setPosition(truck->position() + truck->forward() * 0.25f);
            truck->rotateLocal({0.0f, 0.15f, 0.0f});
        }
        if (warmUp > 0) {
            --warmUp;
            return true;
        }
        return state.KeepRunning();
    };
    hooks.afterFrame = [&](DesktopContext& ctx) {
        if (warmUp > 0) return;
        frames.push_back(ctx.lastFrameMs());
        state.SetIterationTime(ctx.lastFrameMs() / 1000.0);
    };
    if (runDesktop(engine, benchOptions(), hooks) != 0) state.SkipWithError("no window");
    state.counters["median_ms"] = median(frames);
}
BENCHMARK(BM_DesktopFrameDemoDriving)
    ->Arg(0)
    ->Arg(1)
    ->Arg(2)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

// Start (engine made, scenes registered) to the first frame presented.
void BM_DesktopStartToFirstFrameDemo(benchmark::State& state) {
    useDisplayOrOffscreen();
    std::vector<double> times;
    for (auto _ : state) {
        const auto t0 = std::chrono::steady_clock::now();
        StandardEngine engine;
        engine.scenes().registerScene("Demo", [](Scene& s) { buildDemoScene(s); });
        DesktopOptions options = benchOptions();
        options.startScene = "Demo";
        options.maxFrames = 1;
        double seconds = 0.0;
        DesktopHooks hooks;
        hooks.afterFrame = [&](DesktopContext&) {
            seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
        };
        if (runDesktop(engine, options, hooks) != 0) state.SkipWithError("no window");
        state.SetIterationTime(seconds);
        times.push_back(seconds * 1000.0);
    }
    state.counters["median_ms"] = median(times);
}
BENCHMARK(BM_DesktopStartToFirstFrameDemo)
    ->Iterations(5)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

} // namespace
} // namespace hr

BENCHMARK_MAIN();
