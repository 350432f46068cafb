#include "platform/host/web/PageHost.h"

#include "platform/core/Scene.h"
#include "platform/host/desktop/DesktopApp.h"
#include "platform/store/SettingsStore.h"

#include <emscripten.h>
#include <emscripten/html5.h>

#include <memory>
#include <string>

namespace hr {

namespace {

// Lives as long as the page: the browser calls back into it for every frame.
std::unique_ptr<DesktopApp> pageApp;

// Set while the page asks the player whether to quit: the frames wait for the answer.
bool askingToQuit = false;

void endPage(bool quit) {
    pageApp->finish();
    emscripten_cancel_main_loop();
    EM_ASM({ Module.pageEnded($0); }, quit ? 1 : 0);
}

void pageFrame(void*) {
    if (askingToQuit) {
        if (EM_ASM_INT({ return Module.quitConfirmed(); }) != 0) {
            endPage(true);
            return;
        }
        if (EM_ASM_INT({ return Module.holdFrames(); }) != 0) return;
        askingToQuit = false;
        pageApp->engine().app().cancelQuit();
    }
    // Nothing ticks while the page shows a message over the game or after it stopped for good.
    if (EM_ASM_INT({ return Module.holdFrames(); }) != 0) return;
    if (EM_ASM_INT({ return Module.takePauseRequest(); }) != 0) pageApp->pauseGame();
    const double start = emscripten_get_now();
    const bool more = pageApp->frame();
    const double ms = emscripten_get_now() - start;
    // The player's Quit is asked about first; a page has no window to close.
    const bool quitAsked = !more && pageApp->engine().app().quitRequested();
    // The page keeps the frame figures by scene.
    const Scene* scene = pageApp->engine().scenes().active();
    const char* sceneName = scene ? scene->name().c_str() : "";
    const DriverInput& d = pageApp->lastDriverInput();
    EM_ASM({ Module.afterGameFrame($0, $1, UTF8ToString($2), $3, $4, $5); }, ms,
           more || quitAsked ? 0 : 1, sceneName, d.throttle, d.brake, d.steer);
    if (quitAsked) {
        askingToQuit = true;
        EM_ASM({ Module.askQuit(); });
    } else if (!more) {
        endPage(false);
    }
}

// Browsers report every WebGL renderer under one vendor name; the unmasked name says whether
// the pictures are drawn in software.
bool pageDrawsInSoftware() {
    return EM_ASM_INT({ return Module.drawsInSoftware() ? 1 : 0; }) != 0;
}

// The fraction of each side at which the page draws its 3D picture (see web/pre/canvas.js).
float pageSceneScale() {
    return static_cast<float>(EM_ASM_DOUBLE({ return Module.sceneScale(); }));
}

} // namespace

int runInPage(Engine& engine, const DesktopOptions& options, DesktopHooks hooks) {
    DesktopOptions page = options;
    double cssWidth = 0.0, cssHeight = 0.0;
    if (emscripten_get_element_css_size("#canvas", &cssWidth, &cssHeight) ==
            EMSCRIPTEN_RESULT_SUCCESS &&
        cssWidth >= 1.0 && cssHeight >= 1.0) {
        page.width = static_cast<int>(cssWidth);
        page.height = static_cast<int>(cssHeight);
    }
    page.vsync = true; // the browser paces frames to the display
    // The page draws straight into its canvas and keeps no copy of each frame for the game's own
    // screenshots (the browser takes the page's): on the headless test browser's software WebGL,
    // copying each frame into the canvas cost the browser some 50-70 ms of CPU.
    page.screenshots = false;
    if (hooks.rendererReady)
        hooks.rendererReady = [ready = std::move(hooks.rendererReady)](bool software) {
            ready(software || pageDrawsInSoftware());
        };
    pageApp = std::make_unique<DesktopApp>(engine, page, std::move(hooks));
    if (!pageApp->init()) {
        pageApp.reset();
        return 1;
    }
    pageApp->setSceneScale(pageSceneScale());
    // The page copies the saved progress into the browser's storage after each commit that wrote
    // to it, and once now for what opening the store wrote (a new file, a damaged one set aside).
    SettingsStore::of(engine).onCommitted([] { EM_ASM({ Module.storeCommitted(); }); });
    EM_ASM({ Module.storeCommitted(); });
    pageApp->start();
    // Does not return: the caller's stack stays as it is while the browser runs the frames.
    emscripten_set_main_loop_arg(pageFrame, nullptr, 0, true);
    return 0;
}

std::optional<float> pageTiltDegrees() {
    const double tilt = EM_ASM_DOUBLE({ return Module.tiltOrNaN(); });
    if (tilt != tilt) return std::nullopt;
    return static_cast<float>(tilt);
}

// For the page's tests: the game's widgets as they stand, in CSS pixels, as
// Module.widgetReport (a JSON array, see widgetReport in UiLayoutCheck.h).
extern "C" EMSCRIPTEN_KEEPALIVE void hr_report_widgets() {
    const std::string report = pageApp ? pageApp->widgetReport() : "[]";
    EM_ASM({ Module.widgetReport = UTF8ToString($0); }, report.c_str());
}

} // namespace hr
