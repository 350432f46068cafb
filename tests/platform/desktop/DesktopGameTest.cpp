// The game itself in the desktop window, on a script as `haulroad --script` runs it: the menu,
// the garage, a job's briefing and a few seconds of driving, each saved as a screenshot that
// must show something and differ from the others.
#include "PngCheck.h"
#include "XvfbSupport.h"
#include "platform/services/StandardEngine.h"

#include "platform/adnet/AdConfig.h"
#include "platform/host/desktop/DesktopHost.h"
#include "platform/physics/BulletWorld.h"
#include "scenes/GameMapFeed.h"
#include "scenes/Scenes.h"
#include "tools/ScriptRunner.h"

#include <filesystem>
#include <gtest/gtest.h>
#include <sstream>
#include <unistd.h>

namespace hr {
namespace {

namespace fs = std::filesystem;

// The script does the steering and the screenshots; the checks after the run look at the saved
// files.
TEST(DesktopGame, ScriptedRunThroughMenuGarageBriefingAndDriving) {
    HR_UNDER_XVFB();
    auto loaded = loadContent(HAULROAD_DATA_DIR);
    ASSERT_TRUE(loaded) << loaded.error;
    const std::shared_ptr<const Content> content = *loaded.value;
    EngineConfig config;
    // The physics choice goes into the config before the engine is constructed from it.
    useBulletPhysics(config);
    StandardEngine engine(config);
    AdNetworks::of(engine).configure(
        loadAdConfig(fs::path(HAULROAD_DATA_DIR) / "config.json", engine.log()));
    registerScenes(engine, content);
    engine.graphics().setQualityLevel(0, true);

    const desktoptest::OutputDir dir("desktop-game");
    const std::vector<std::string> shots{"menu.png", "garage.png", "briefing.png", "driving.png"};
    // Pictures left by an earlier run would otherwise satisfy the checks below even if this run
    // saved nothing.
    for (const auto& s : shots)
        fs::remove(dir / s);
    std::ostringstream script;
    // Waits are in seconds of script time. The scene is checked before the briefing shot and again
    // after driving, so a picture of the wrong scene can't pass merely by looking different.
    script
        << "ads interstitial=fail rewarded=fail second=none\n"
        << "wait 0.5\nscreenshot " << (dir / shots[0]).string() << "\n"
        << "press Play\nwait 1\nscreenshot " << (dir / shots[1]).string() << "\n"
        << "press LevelSelection\nwait 0.2\npress Modes1\nwait 0.2\npress gameModes1/PlayLevel1\n"
        << "wait 8\nexpect-scene Game\nwait 1\nscreenshot " << (dir / shots[2]).string() << "\n"
        << "press okay\ndrive throttle=1 brake=0 steer=0 handbrake=0 for 3\n"
        << "screenshot " << (dir / shots[3]).string() << "\n"
        << "expect-scene Game\n";
    std::ostringstream out;
    ScriptRunner runner(engine, out);
    // long frames keep the run short; the physics keeps its fixed steps inside them
    constexpr float kFrame = 1.0f / 20.0f;
    // Stays null until the first beforeFrame call. The screenshot command is registered before any
    // window exists, so it tests the pointer and reports a problem instead of using it.
    DesktopContext* current = nullptr;
    runner.addCommand(ScriptRunner::hostCommand(
        "screenshot", "screenshot", 1, [&](const ScriptRunner::Args& a, std::string& problem) {
            if (current && current->saveScreenshot(a[0])) return true;
            problem = "no screenshot written to " + a[0];
            return false;
        }));
    // Loading before the window opens makes a mistake in the script fail at once, with the
    // runner's message.
    ASSERT_TRUE(runner.load(script.str(), "desktop-test")) << runner.message();

    DesktopOptions options = desktoptest::testWindow(640, 360, kFrame);
    options.audio = true; // the game's sounds play along, on the dummy driver
    options.startScene = "Menu";
    DesktopHooks hooks;
    hooks.map = gameMapFeed(content);
    // The first frame is drawn before the script starts. After that the runner advances by kFrame,
    // the same step the window is given, so "wait 0.5" takes about 10 frames.
    hooks.beforeFrame = [&](DesktopContext& ctx) {
        current = &ctx;
        return ctx.framesDrawn() == 0 || runner.beforeFrame(kFrame);
    };
    ASSERT_EQ(runDesktop(engine, options, hooks), 0);
    // A clean exit of the window doesn't say whether the script succeeded, so its status is
    // checked separately, with the output shown on failure.
    ASSERT_EQ(runner.status(), ScriptRunner::Status::Passed) << runner.message() << "\n"
                                                             << out.str();

    std::vector<PixelImage> images;
    for (const auto& s : shots) {
        auto img = desktoptest::loadPng(dir / s);
        ASSERT_TRUE(img) << s;
        EXPECT_EQ(img->width, 640);
        EXPECT_FALSE(desktoptest::looksBlank(*img)) << s;
        images.push_back(*img);
    }
    // Compares each pair once, six for four pictures, and wants more than 5% of the picture to
    // differ.
    for (std::size_t a = 0; a < images.size(); ++a)
        for (std::size_t b = a + 1; b < images.size(); ++b)
            EXPECT_GT(desktoptest::differingShare(images[a], images[b]), 0.05)
                << shots[a] << " vs " << shots[b];
}

} // namespace
} // namespace hr
