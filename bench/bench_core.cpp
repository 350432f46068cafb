// Frame cost with many per-frame steps, and building/loading a large scene.
#include "platform/core/Engine.h"
#include "platform/core/HeadlessHost.h"
#include "platform/core/Media.h"
#include "platform/services/StandardEngine.h"

#include <benchmark/benchmark.h>

namespace hr {
namespace {

// Measures a StandardEngine without a window: the cost of a frame in which thousands of these
// components each do one tiny update, and the time to load a scene of many objects. Both scenes
// are registered as builder functions and then loaded by name.
struct Spinner final : Component {
    float angle = 0.0f;
    void onUpdate() override { angle += engine().time().deltaTime() * 90.0f; }
};

// Target: a frame with 10,000 components that each have a per-frame step, <= 0.5 ms.
void BM_FrameWith10000Components(benchmark::State& state) {
    StandardEngine engine;
    engine.scenes().registerScene("Many", [](Scene& s) {
        // 1000 groups of 10 spinners make the 10,000 components, on 11,000 objects.
        for (int i = 0; i < 1000; ++i) {
            SceneObject& parent = s.createObject("group");
            for (int j = 0; j < 10; ++j)
                parent.createChild("spinner").addComponent<Spinner>();
        }
    });
    engine.scenes().loadNow("Many");
    HeadlessHost host(engine);
    // One frame runs untimed, so that work done only in the first frame stays out of the figure.
    host.step();
    for (auto _ : state)
        host.step();
    state.counters["components"] = static_cast<double>(engine.scenes().componentCount());
}
BENCHMARK(BM_FrameWith10000Components)->Unit(benchmark::kMillisecond);

// Target: building and loading a scene of 5,000 objects, <= 10 ms.
void BM_LoadSceneOf5000Objects(benchmark::State& state) {
    StandardEngine engine;
    engine.scenes().registerScene("Big", [](Scene& s) {
        // 500 parents with 9 parts each make 5,000 objects, 4,500 of them with a Renderer.
        for (int i = 0; i < 500; ++i) {
            SceneObject& parent = s.createObject("site");
            parent.setPosition({float(i), 0.0f, 0.0f});
            for (int j = 0; j < 9; ++j) {
                SceneObject& c = parent.createChild("part");
                c.addComponent<Renderer>();
            }
        }
    });
    engine.scenes().registerScene("Empty", [](Scene&) {});
    for (auto _ : state) {
        engine.scenes().loadNow("Big");
        // The switch to the empty scene is untimed, so each timed load starts from there and not
        // from a previous Big.
        state.PauseTiming();
        engine.scenes().loadNow("Empty");
        state.ResumeTiming();
    }
}
BENCHMARK(BM_LoadSceneOf5000Objects)->Unit(benchmark::kMillisecond);

} // namespace
} // namespace hr

BENCHMARK_MAIN();
