// The desktop host under a virtual display: frames of a demo scene are drawn, saved as PNG
// screenshots and judged (not blank, different where the scene or quality changed).
#include "PngCheck.h"
#include "XvfbSupport.h"
#include "platform/desktop/DemoScene.h"
#include "platform/services/StandardEngine.h"

#include "platform/host/desktop/DesktopHost.h"

#include <cstdlib>
#include <filesystem>
#include <gtest/gtest.h>

namespace hr {
namespace {

namespace fs = std::filesystem;

TEST(DesktopRender, DemoSceneScreenshotsShowTheSceneAndItsChanges) {
    HR_UNDER_XVFB();
    StandardEngine engine;
    engine.scenes().registerScene("Demo", [](Scene& s) { buildDemoScene(s); });
    engine.scenes().loadNow("Demo");
    const desktoptest::OutputDir dir("desktop-render");
    DesktopOptions options = desktoptest::testWindow(1280, 720);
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

// A smaller 3D picture is stretched over the whole window: the frame looks like the full one
// with softer edges, not a corner of it with the rest left cleared.
TEST(DesktopRender, SmallerScenePictureFillsTheWindow) {
    HR_UNDER_XVFB();
    const desktoptest::OutputDir dir("desktop-render-scale");
    std::vector<PixelImage> shots;
    for (float scale : {1.0f, 0.5f}) {
        StandardEngine engine;
        engine.scenes().registerScene("Demo", [](Scene& s) { buildDemoScene(s); });
        engine.scenes().loadNow("Demo");
        DesktopOptions options = desktoptest::testWindow(640, 360);
        options.maxFrames = 12;
        options.sceneScale = scale;
        const fs::path file =
            dir / ("scale-" + std::to_string(static_cast<int>(scale * 100)) + ".png");
        bool saved = false;
        DesktopHooks hooks;
        hooks.afterFrame = [&](DesktopContext& ctx) {
            if (ctx.framesDrawn() == 10) saved = ctx.saveScreenshot(file);
        };
        ASSERT_EQ(runDesktop(engine, options, hooks), 0);
        ASSERT_TRUE(saved);
        auto img = desktoptest::loadPng(file);
        ASSERT_TRUE(img);
        EXPECT_EQ(img->width, 640);
        EXPECT_EQ(img->height, 360);
        EXPECT_FALSE(desktoptest::looksBlank(*img));
        shots.push_back(*img);
    }
    EXPECT_LT(desktoptest::differingShare(shots[0], shots[1]), 0.1);
}

// With time stopped the world's picture is drawn once and shown again from a copy: the copy
// looks exactly like the picture drawn live, and it is drawn anew as soon as what it shows
// changes (the quality level) or time runs again.
TEST(DesktopRender, StillWorldPictureIsKeptUntilItWouldChange) {
    HR_UNDER_XVFB();
    StandardEngine engine;
    engine.scenes().registerScene("Demo", [](Scene& s) { buildDemoScene(s); });
    engine.scenes().loadNow("Demo");
    const desktoptest::OutputDir dir("desktop-render-still");
    DesktopOptions options = desktoptest::testWindow(640, 360);
    options.maxFrames = 30;
    DesktopHooks hooks;
    std::vector<bool> saved;
    const char* names[] = {"live.png", "kept.png", "kept-low.png", "moving.png"};
    hooks.beforeFrame = [&](DesktopContext& ctx) {
        const auto frame = ctx.framesDrawn();
        Time& time = ctx.engine().time();
        if (frame == 4) time.setTimeScale(0.0f);
        if (frame == 12) ctx.engine().graphics().setQualityLevel(0, false);
        if (frame == 18) time.setTimeScale(1.0f);
        if (frame >= 18)
            if (SceneObject* truck = ctx.engine().scenes().findWithTag("Player"))
                truck->setPosition(truck->position() + truck->forward() * 0.5f);
        return true;
    };
    hooks.afterFrame = [&](DesktopContext& ctx) {
        const auto frame = ctx.framesDrawn();
        // frame 5 is the first drawn with time stopped, 10 shown from the copy
        if (frame == 5) saved.push_back(ctx.saveScreenshot(dir / names[0]));
        if (frame == 10) saved.push_back(ctx.saveScreenshot(dir / names[1]));
        if (frame == 16) saved.push_back(ctx.saveScreenshot(dir / names[2]));
        if (frame == 26) saved.push_back(ctx.saveScreenshot(dir / names[3]));
    };
    ASSERT_EQ(runDesktop(engine, options, hooks), 0);
    ASSERT_EQ(saved, (std::vector<bool>{true, true, true, true}));
    std::vector<PixelImage> shots;
    for (const char* name : names) {
        auto img = desktoptest::loadPng(dir / name);
        ASSERT_TRUE(img) << name;
        EXPECT_FALSE(desktoptest::looksBlank(*img)) << name;
        shots.push_back(*img);
    }
    EXPECT_EQ(desktoptest::differingShare(shots[0], shots[1]), 0.0);
    EXPECT_GT(desktoptest::differingShare(shots[1], shots[2]), 0.005);
    EXPECT_GT(desktoptest::differingShare(shots[2], shots[3]), 0.005);
}

} // namespace
} // namespace hr
