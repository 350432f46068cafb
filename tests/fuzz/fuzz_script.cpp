// Arbitrary bytes as a script for `haulroad --script`: the reader accepts it or calls it
// malformed with a message, never crashes; an accepted script then runs against the real menu
// and game scenes for a bounded number of frames, as the headless host would run it.
#include "FuzzSupport.h"

#include "content/Content.h"
#include "levels/SceneNames.h"
#include "platform/core/Engine.h"
#include "platform/core/HeadlessHost.h"
#include "platform/physics/BulletWorld.h"
#include "platform/services/StandardEngine.h"
#include "scenes/Scenes.h"
#include "tools/HeadlessRuns.h"
#include "tools/ScriptRunner.h"

#include <cstdlib>
#include <memory>
#include <sstream>

namespace {

// Enough frames for a short script to press through the menu and into a level.
constexpr int kFrameLimit = 240;

const std::shared_ptr<const hr::Content>& content() {
    static const std::shared_ptr<const hr::Content> loaded = [] {
        auto c = hr::loadContent(HAULROAD_DATA_DIR);
        if (!c) hr::fuzz::fail("the game's content does not load: " + c.error);
        return *c.value;
    }();
    return loaded;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace hr::fuzz;
    std::ostringstream out;
    hr::EngineConfig config; // a store in memory: nothing of one input reaches the next
    hr::useBulletPhysics(config);
    config.maxFixedStepsPerFrame = hr::kHeadlessStepsPerFrame;
    hr::StandardEngine engine(config);
    hr::registerScenes(engine, content());

    hr::ScriptRunner runner(engine, out);
    if (!runner.load(asText(data, size), "fuzz.script")) {
        check(runner.status() == hr::ScriptRunner::Status::Malformed,
              "a script that did not load is not called malformed");
        check(!runner.message().empty(), "a malformed script without a message");
        check(runner.exitCode() == 2, "a malformed script does not exit with 2");
        return 0;
    }
    hr::HeadlessHost host(engine, hr::kScriptFrameTime);
    check(engine.scenes().loadNow(hr::kMenuSceneName), "the menu scene is missing");
    host.step(1);
    for (int frame = 0; frame < kFrameLimit && runner.beforeFrame(host.frameTime()); ++frame)
        host.step(1);
    const auto status = runner.status();
    if (status == hr::ScriptRunner::Status::Failed) {
        check(!runner.message().empty(), "a failed script without a message");
        check(runner.exitCode() == 1, "a failed script does not exit with 1");
    }
    if (status == hr::ScriptRunner::Status::Passed)
        check(runner.exitCode() == 0, "a passed script does not exit with 0");
    return 0;
}
