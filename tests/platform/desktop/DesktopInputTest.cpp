// The desktop host's input and window behaviour under a virtual display: clicks and keys reach
// the scene's buttons, adverts take the screen until closed, a minimised window steps nothing,
// screenshots fail loudly, and the shaders also build as OpenGL ES 3.0.
#include "PngCheck.h"
#include "XvfbSupport.h"
#include "platform/services/StandardEngine.h"

#include "platform/desktop/DemoScene.h"
#include "platform/host/desktop/DesktopHost.h"
#include "platform/render/SceneRenderer.h"

#include <SDL.h>
#include <chrono>
#include <filesystem>
#include <gtest/gtest.h>

namespace hr {
namespace {

// Drawn straight to the window unless a test keeps its frames for screenshots.
DesktopOptions quickOptions(std::int64_t frames) {
    // A test that saves screenshots has to turn them back on, as the advert test does.
    DesktopOptions o = desktoptest::testWindow(1280, 720);
    o.screenshots = false;
    o.maxFrames = frames;
    return o;
}

// SDL_PushEvent returns 1 when the event was queued, 0 when it was filtered out and a negative
// value on error. The assertion ends just this helper; the calling test is marked failed but runs
// on.
void push(SDL_Event e) {
    ASSERT_EQ(SDL_PushEvent(&e), 1) << SDL_GetError();
}

void pushMouse(bool down, int x, int y) {
    SDL_Event e{};
    e.type = down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
    e.button.button = SDL_BUTTON_LEFT;
    e.button.state = down ? SDL_PRESSED : SDL_RELEASED;
    e.button.x = x;
    e.button.y = y;
    push(e);
}

// Fills in the key symbol alone; the scancode and modifiers stay zero.
void pushKey(bool down, SDL_Keycode k) {
    SDL_Event e{};
    e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
    e.key.keysym.sym = k;
    push(e);
}

// Writes down button callbacks in the order they arrive: the plain name for a click, with ":down"
// or ":up" for the pointer. The callbacks keep a pointer to the recorder, so it must not move or
// go away while the buttons can still fire.
struct Recorder {
    std::vector<std::string> events;
    void listen(Button& b, const std::string& name) {
        b.onClick.push_back([this, name] { events.push_back(name); });
        b.onPointerDown.push_back([this, name] { events.push_back(name + ":down"); });
        b.onPointerUp.push_back([this, name] { events.push_back(name + ":up"); });
    }
};

// Each test gets a new fixture, so neither the engine nor the recorded events carry over from one
// test to the next.
class DesktopInput : public ::testing::Test {
  protected:
    // The listeners are attached inside the scene builder, so they belong to the buttons of the
    // scene just built. The lookups of "HUD/Pause" and "HUD" rely on the demo's default options,
    // which include the HUD.
    void load() {
        engine.scenes().registerScene("Demo", [this](Scene& s) {
            buildDemoScene(s);
            recorder.listen(*s.findPath("HUD/Pause")->getComponent<Button>(), "Pause");
            SceneObject& horn = s.createObject("Horn", s.find("HUD"));
            auto& r = horn.addComponent<UiRect>();
            r.anchor = r.pivot = {1, 1};
            r.size = {140, 60};
            recorder.listen(horn.addComponent<Button>(), "Horn");
        });
        engine.scenes().loadNow("Demo");
    }
    StandardEngine engine;
    Recorder recorder;
};

TEST_F(DesktopInput, MouseClicksAndKeysPressTheScenesButtons) {
    HR_UNDER_XVFB();
    load();
    DesktopHooks hooks;
    hooks.beforeFrame = [&](DesktopContext& ctx) {
        switch (ctx.framesDrawn()) {
        case 3:
            // Pause is 160 wide and ends 20 from the right edge, so its middle is 1280 - 20 - 80 =
            // 1180. Its middle height without the banner would be 20 + 32 = 52; the strip pushes
            // it down to about 102.
            pushMouse(true, 1180, 102);
            break; // the demo's Pause button, top right below the banner's strip
        case 5:
            // Released two pixels away from the press but still on the button, which must count as
            // a click.
            pushMouse(false, 1182, 100);
            break;
        case 7:
            pushKey(true, SDLK_p);
            break;
        case 8:
            pushKey(false, SDLK_p);
            break;
        case 9:
            pushKey(true, SDLK_h);
            break;
        case 12:
            pushKey(false, SDLK_h);
            break;
        case 14:
            pushMouse(true, 640, 600);
            break; // nothing there: no button reacts
        case 15:
            pushMouse(false, 640, 600);
            break;
        default:
            break;
        }
        return true;
    };
    ASSERT_EQ(runDesktop(engine, quickOptions(20), hooks), 0);
    // The mouse gives down, up and then the click. The P key gives Pause a bare click, with no
    // pointer events. The H key holds Horn from frame 9 to 12, giving down and up but no click.
    // The press at frames 14 and 15 adds nothing.
    const std::vector<std::string> want{"Pause:down", "Pause:up",  "Pause",
                                        "Pause",      "Horn:down", "Horn:up"};
    EXPECT_EQ(recorder.events, want);
}

TEST_F(DesktopInput, AnAdvertTakesTheScreenUntilItsCloseButton) {
    HR_UNDER_XVFB();
    load();
    // Without a delay the advert can be ready by frame 3, when it is shown.
    AdNetworks::of(engine).setLoadDelay(0.0f);
    auto ad = AdNetworks::of(engine).createInterstitial("test-unit");
    ad->loadAd({});
    bool shownOnce = false;
    int shownFrames = 0;
    const desktoptest::OutputDir dir("desktop-input");
    const std::filesystem::path shot = dir / "advert.png";
    DesktopHooks hooks;
    hooks.beforeFrame = [&](DesktopContext& ctx) {
        const auto f = ctx.framesDrawn();
        // show() comes before the count below, so the frame that opens the advert can be counted
        // too.
        if (f == 3) shownOnce = ad->show();
        if (AdNetworks::of(ctx.engine()).shown()) ++shownFrames;
        if (f == 6) {
            EXPECT_TRUE(ctx.saveScreenshot(shot));
            pushMouse(true, 1180, 52); // Pause lies under the card: the card takes the press
            pushMouse(false, 1180, 52);
        }
        // the close button sits at the card's top right (1280x720: 1010..1144 x 76..130)
        if (f == 8) pushMouse(true, 1080, 100);
        // Press and release come in separate frames, like a real click on the close button.
        if (f == 9) pushMouse(false, 1080, 100);
        return true;
    };
    DesktopOptions options = quickOptions(14);
    options.screenshots = true;
    ASSERT_EQ(runDesktop(engine, options, hooks), 0);
    EXPECT_TRUE(shownOnce);
    EXPECT_EQ(AdNetworks::of(engine).shown(), nullptr);
    // Opened at frame 3 and closed by the click of frames 8 and 9, the advert is counted about
    // seven times. The bounds leave a little room on either side, yet fail if it closes early or
    // stays open.
    EXPECT_GE(shownFrames, 5);
    EXPECT_LE(shownFrames, 8);
    // Neither the press at Pause's place nor the one on the close button may reach the scene
    // behind the advert.
    EXPECT_TRUE(recorder.events.empty());
    const auto img = desktoptest::loadPng(shot);
    ASSERT_TRUE(img);
    EXPECT_FALSE(desktoptest::looksBlank(*img));
}

TEST_F(DesktopInput, AMinimisedWindowStepsNothing) {
    HR_UNDER_XVFB();
    load();
    // Wall time, the engine's frame number and its frame time are kept side by side, so a pause in
    // real time can be told from one the engine noticed.
    struct Frame {
        double wall;
        std::int64_t engineFrame;
        float dt;
    };
    std::vector<Frame> frames;
    const auto t0 = std::chrono::steady_clock::now();
    SDL_TimerID restore = 0;
    DesktopHooks hooks;
    hooks.afterFrame = [&](DesktopContext& ctx) {
        frames.push_back(
            {std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count(),
             ctx.engine().time().frameCount(), ctx.engine().time().unscaledDeltaTime()});
        if (ctx.framesDrawn() == 5) {
            SDL_Event e{};
            e.type = SDL_WINDOWEVENT;
            e.window.event = SDL_WINDOWEVENT_MINIMIZED;
            push(e);
            // No frames are drawn while minimised, so a frame hook could not bring the window
            // back. The timer runs on SDL's own thread, from which SDL_PushEvent may be called.
            restore = SDL_AddTimer(
                400,
                [](Uint32, void*) -> Uint32 {
                    SDL_Event r{};
                    r.type = SDL_WINDOWEVENT;
                    r.window.event = SDL_WINDOWEVENT_RESTORED;
                    SDL_PushEvent(&r);
                    // Returning 0 stops the timer from repeating.
                    return 0;
                },
                nullptr);
        }
    };
    DesktopOptions options = quickOptions(10);
    options.fixedFrameTime = 0.0f; // real frame times: the minimised time must not show up as one
    ASSERT_EQ(runDesktop(engine, options, hooks), 0);
    SDL_RemoveTimer(restore);
    // Must be an assertion, since the checks below index the fifth and sixth entries.
    ASSERT_EQ(frames.size(), 10u);
    // frame 6 came only after the window was back, and it was the very next engine frame
    EXPECT_GE(frames[5].wall - frames[4].wall, 0.35);
    // Consecutive numbers show that the engine ran no hidden frames during the pause.
    EXPECT_EQ(frames[5].engineFrame, frames[4].engineFrame + 1);
    // The gap was at least 0.35 seconds of wall time, so a frame time under 0.2 shows that the
    // pause was left out of it.
    EXPECT_LT(frames[5].dt, 0.2f);
}

TEST_F(DesktopInput, ScreenshotsFailLoudly) {
    HR_UNDER_XVFB();
    load();
    std::vector<bool> results;
    DesktopHooks hooks;
    hooks.beforeFrame = [&](DesktopContext& ctx) {
        // beforeFrame runs ahead of the first drawing, so at count 0 there is no picture to save.
        // The second attempt has a picture but a folder that doesn't exist, which gives the other
        // failure.
        if (ctx.framesDrawn() == 0)
            results.push_back(ctx.saveScreenshot("/tmp/haulroad-never.png"));
        if (ctx.framesDrawn() == 2)
            results.push_back(ctx.saveScreenshot("/nonexistent-folder/haulroad/shot.png"));
        return true;
    };
    DesktopOptions options = quickOptions(3);
    options.screenshots = true;
    ASSERT_EQ(runDesktop(engine, options, hooks), 0);
    EXPECT_EQ(results, (std::vector<bool>{false, false}));
    EXPECT_TRUE(engine.log().contains(
        "Screenshot '/tmp/haulroad-never.png' not written: no frame has been drawn yet"));
    EXPECT_TRUE(engine.log().contains("Screenshot '/nonexistent-folder/haulroad/shot.png' not "
                                      "written: the file cannot be written"));

    // a window that draws straight to the screen keeps nothing to save
    results.clear();
    const desktoptest::OutputDir notKept("desktop-input-direct");
    const auto shot = notKept / "not-kept.png";
    std::filesystem::remove(shot);
    // The second run reuses the engine and its loaded scene with a new hook. Two frames are drawn
    // by then, so the refusal can't be the "no frame yet" case.
    hooks.beforeFrame = [&](DesktopContext& ctx) {
        if (ctx.framesDrawn() == 2) results.push_back(ctx.saveScreenshot(shot));
        return true;
    };
    ASSERT_EQ(runDesktop(engine, quickOptions(3), hooks), 0);
    EXPECT_EQ(results, (std::vector<bool>{false}));
    EXPECT_FALSE(std::filesystem::exists(shot));
    EXPECT_TRUE(engine.log().contains("Screenshot '" + shot.string() +
                                      "' not written: this window keeps no copy of its frames"));
}

// The game picks its first quality level from the renderer before the start scene is built,
// so the scene's settings show the level in use from its first frame.
TEST(DesktopRenderer, IsNamedBeforeTheStartSceneLoads) {
    HR_UNDER_XVFB();
    StandardEngine engine;
    std::vector<std::string> order;
    // Registered but not loaded here: the host builds it through startScene, so the recorded order
    // is the host's own.
    engine.scenes().registerScene("Start", [&](Scene&) { order.push_back("scene built"); });
    DesktopOptions options = quickOptions(1);
    options.startScene = "Start";
    DesktopHooks hooks;
    hooks.rendererReady = [&](bool software) {
        // Xvfb has no GPU: Mesa draws in software
        order.push_back(software ? "software" : "hardware");
    };
    ASSERT_EQ(runDesktop(engine, options, hooks), 0);
    EXPECT_EQ(order, (std::vector<std::string>{"software", "scene built"}));
}

// The renderer's shaders are written once for both dialects: they must also build, and draw,
// in an OpenGL ES 3.0 context.
TEST(DesktopShaders, BuildAndDrawAsOpenGlEs3) {
    HR_UNDER_XVFB();
    ASSERT_EQ(SDL_Init(SDL_INIT_VIDEO), 0) << SDL_GetError();
    // SDL reads these attributes when the window and context are created, so they have to be set
    // beforehand.
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
    SDL_Window* w = SDL_CreateWindow("es", 0, 0, 320, 240, SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN);
    ASSERT_NE(w, nullptr) << SDL_GetError();
    SDL_GLContext gl = SDL_GL_CreateContext(w);
    ASSERT_NE(gl, nullptr) << SDL_GetError();
    // Confirms that the context really is OpenGL ES; on a desktop one the test would prove nothing
    // about that dialect.
    EXPECT_FALSE(epoxy_is_desktop_gl());
    {
        // The inner block destroys the target, renderer and engine while the context still exists,
        // because OpenGL objects can be released only with a current context.
        StandardEngine engine;
        engine.scenes().registerScene("Demo", [](Scene& s) { buildDemoScene(s); });
        engine.scenes().loadNow("Demo");
        SceneRenderer renderer(engine.log());
        std::string error;
        ASSERT_TRUE(renderer.init(shaders::Dialect::Es300, error)) << error;
        // A single frame need not use every shader variant, so all of them are built here, not
        // just those the scene draws with.
        ASSERT_TRUE(renderer.buildAllVariants(error)) << error;
        FrameTarget target;
        ASSERT_TRUE(target.ensure(320, 240, 0));
        CameraPose camera;
        camera.position = {10, 10, -20};
        // From {10, 10, -20} this direction leads to {0, 0, 20}, right beside the truck, so there
        // is plenty in view for the count of drawn objects below.
        camera.forward = glm::normalize(glm::vec3(-10, -10, 40));
        renderer.render(engine.scenes(), camera, {320, 240}, qualityProfile(2), 0.0f, target.fbo());
        EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
        EXPECT_GT(renderer.stats().drawn, 10);
        std::vector<unsigned char> px(320 * 240 * 4);
        // Binds the target explicitly, since glReadPixels reads from whichever framebuffer is
        // bound.
        glBindFramebuffer(GL_FRAMEBUFFER, target.fbo());
        glReadPixels(0, 0, 320, 240, GL_RGBA, GL_UNSIGNED_BYTE, px.data());
        PixelImage img{320, 240, px};
        EXPECT_FALSE(desktoptest::looksBlank(img));
    }
    SDL_GL_DeleteContext(gl);
    SDL_DestroyWindow(w);
    SDL_Quit();
}

} // namespace
} // namespace hr
