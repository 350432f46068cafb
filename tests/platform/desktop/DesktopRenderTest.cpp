// The desktop host under a virtual display: frames of a demo scene are drawn, saved as PNG
// screenshots and judged (not blank, different where the scene or quality changed).
#include "PngCheck.h"
#include "XvfbSupport.h"
#include "platform/desktop/DemoScene.h"

#include "platform/desktop/DesktopHost.h"

#include <cstdlib>
#include <filesystem>
#include <gtest/gtest.h>

namespace hr {
namespace {

namespace fs = std::filesystem;

fs::path outputDir(const std::string& name) {
    const char* keep = std::getenv("HAULROAD_SCREENSHOT_DIR"); // a place to look at them
    fs::path dir = keep ? fs::path(keep) : fs::temp_directory_path() / ("haulroad-desktop-" + name);
    fs::create_directories(dir);
    return dir;
}

DesktopOptions testOptions() {
    DesktopOptions o;
    o.vsync = false;
    o.openLinks = false;
    o.fixedFrameTime = 1.0f / 60.0f;
    o.screenshots = true;
    return o;
}

TEST(DesktopRender, DemoSceneScreenshotsShowTheSceneAndItsChanges) {
    HR_UNDER_XVFB();
    Engine engine;
    engine.scenes().registerScene("Demo", [](Scene& s) { buildDemoScene(s); });
    engine.scenes().loadNow("Demo");
    const fs::path dir = outputDir("render");
    DesktopOptions options = testOptions();
    options.maxFrames = 40;
    DesktopHooks hooks;
    std::vector<bool> saved;
    hooks.afterFrame = [&](DesktopContext& ctx) {
        const auto frame = ctx.framesDrawn();
        SceneManager& scenes = ctx.engine().scenes();
        if (frame == 10) saved.push_back(ctx.saveScreenshot(dir / "chase-high.png"));
        if (frame == 11) {
            // a texture swap and a lower quality level must both show
            auto* r = scenes.find("FinishZone")->getComponent<Renderer>();
            r->materials.front().setTexture(kMainTexture,
                                            makeTexture("finish-done", {0.1f, 0.85f, 0.2f, 1}));
            ctx.engine().graphics().setQualityLevel(0, false);
        }
        if (frame == 20) saved.push_back(ctx.saveScreenshot(dir / "chase-low.png"));
        if (frame == 21) scenes.find("Truck")->setActive(false); // no truck: the scene's camera
        if (frame == 30) saved.push_back(ctx.saveScreenshot(dir / "scene-camera.png"));
    };
    ASSERT_EQ(runDesktop(engine, options, hooks), 0);
    ASSERT_EQ(saved, (std::vector<bool>{true, true, true}));
    std::vector<PixelImage> shots;
    for (const char* name : {"chase-high.png", "chase-low.png", "scene-camera.png"}) {
        auto img = desktoptest::loadPng(dir / name);
        ASSERT_TRUE(img) << name;
        EXPECT_EQ(img->width, 1280);
        EXPECT_EQ(img->height, 720);
        EXPECT_FALSE(desktoptest::looksBlank(*img)) << name;
        shots.push_back(*img);
    }
    EXPECT_GT(desktoptest::differingShare(shots[0], shots[1]), 0.005);
    EXPECT_GT(desktoptest::differingShare(shots[1], shots[2]), 0.2);
}

} // namespace
} // namespace hr
