/*
 * Runs the engine in an SDL window with an OpenGL context, turning window events into game input
 * and drawing the 3D picture with the UI over it. init() has to succeed before start(); frame() is
 * then called until it returns false, and finish() comes last, which is the sequence run()
 * follows. A frame polls events, applies actions and pointers, drives the vehicle and steps the
 * engine, whose render hook leads to hostStep() for camera, route, drawing and sound. present()
 * then shows the result. Player, camera and UI items are looked up anew, while targets, holds and
 * clocks live on in members.
 */
#include "platform/host/desktop/DesktopApp.h"

#include "platform/adnet/AdNetworks.h"
#include "platform/camera/RigFraming.h"
#include "platform/core/Scene.h"
#include "platform/core/Widgets.h"
#include "platform/host/desktop/DesktopOpener.h"
#include "platform/mesh/MeshCatalog.h"
#include "platform/store/SettingsStore.h"
#include "platform/ui/UiLayoutCheck.h"
#ifdef __EMSCRIPTEN__
#include "platform/host/web/PageHost.h"
#endif

#include <algorithm>
#include <backends/imgui_impl_opengl3.h>
#include <backends/imgui_impl_sdl.h>
#include <cctype>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <glm/common.hpp>
#include <imgui.h>
#include <stb_image_write.h>

namespace hr {

namespace {

// The start must be a value of SDL_GetPerformanceCounter(), not milliseconds. The subtraction is
// unsigned, so a start later than now would wrap to a huge time.
double secondsSince(Uint64 start) {
    return static_cast<double>(SDL_GetPerformanceCounter() - start) /
           static_cast<double>(SDL_GetPerformanceFrequency());
}

// Tries the names in the caller's order. A name with no object, no Button or a button that cannot
// be pressed is passed over, so the second name stands in when the first is unusable. Null when
// none qualifies, so callers have to check.
Button* firstPressable(SceneManager& scenes, const std::vector<std::string>& names) {
    for (const auto& name : names)
        if (SceneObject* o = scenes.find(name))
            if (auto* b = o->getComponent<Button>(); b && b->pressable()) return b;
    return nullptr;
}

// The first live component offering a named operation (the horn's HornOn/HornOff).
Component* withOperation(SceneManager& scenes, std::string_view op) {
    Component* found = nullptr;
    auto visit = [&](Scene& scene) {
        scene.forEachObject(
            [&](SceneObject& o) {
                // The visit goes on after a match; this check keeps a later object from replacing
                // the first one found.
                if (found) return;
                for (const auto& c : o.components())
                    if (c->live() && c->hasOperation(op)) {
                        found = c.get();
                        return;
                    }
            },
            false);
    };
    // The persistent scene is searched only when the active one yields nothing, so a scene's own
    // component wins.
    if (Scene* s = scenes.active()) visit(*s);
    if (!found) visit(scenes.persistentScene());
    return found;
}

// The context asked for: OpenGL 3.3 core on the desktop, OpenGL ES 3.0 (WebGL 2) in a browser.
struct GlFlavour {
    SDL_GLprofile profile;
    // Completes major version 3, which init() sets itself: 3.3 on the desktop, 3.0 in a browser.
    int minor;
    const char* name;
    // ImGui's OpenGL backend puts this line at the head of its shaders, so it must suit the
    // context asked for.
    const char* imguiVersion;
    shaders::Dialect dialect;
};
#ifdef __EMSCRIPTEN__
constexpr GlFlavour kGl{SDL_GL_CONTEXT_PROFILE_ES, 0, "OpenGL ES 3.0", "#version 300 es",
                        shaders::Dialect::Es300};
bool glVersionEnough() {
    return true; // the browser hands out WebGL 2 or no context at all
}
std::string glVersionText() {
    // glGetString returns null on failure, and building a std::string from null is undefined.
    const auto* v = reinterpret_cast<const char*>(glGetString(GL_VERSION));
    return v ? v : "nothing";
}
#else
constexpr GlFlavour kGl{SDL_GL_CONTEXT_PROFILE_CORE, 3, "OpenGL 3.3", "#version 330",
                        shaders::Dialect::Core33};
bool glVersionEnough() {
    // epoxy gives the version as ten times major plus minor, so 3.3 is 33 and 4.6 is 46. An OpenGL
    // ES context is refused whatever its number, since the shaders are built in the core dialect.
    return epoxy_is_desktop_gl() && epoxy_gl_version() >= 33;
}
std::string glVersionText() {
    return std::to_string(epoxy_gl_version());
}
#endif

} // namespace

// Opens nothing yet; that is left to init(). The destructor still uses the engine, so the engine
// has to outlive this object.
DesktopApp::DesktopApp(Engine& engine, DesktopOptions options, DesktopHooks hooks)
    : engine_(engine), options_(std::move(options)), hooks_(std::move(hooks)) {}

// Takes down what init() built. The render hook and the link opener capture this, so they are
// cleared first; left in place, the engine could call into a destroyed host. Handles such as
// stretchVao_, gl_ and window_ are tested because init() can return before they exist.
DesktopApp::~DesktopApp() {
    engine_.setRenderHook(nullptr);
    if (options_.openLinks) engine_.app().setLinkOpener(nullptr);
    audio_.reset();
    // GPU objects go while their context is still current
    renderer_.reset();
    sceneTarget_.reset();
    frameTarget_.reset();
    scaledTarget_.reset();
    still_.release();
    stretch_.reset();
    if (stretchVao_) glDeleteVertexArrays(1, &stretchVao_);
    // Both backends keep their data in the ImGui context, so they shut down before it is
    // destroyed, and the OpenGL one also needs the GL context still current.
    if (imguiReady_) {
        ImGui_ImplOpenGL3_Shutdown();
        ImGui_ImplSDL2_Shutdown();
        ImGui::DestroyContext();
    }
    // Devices are closed before the subsystems they belong to end, and the GL context goes before
    // its window.
    if (accelerometer_) SDL_SensorClose(accelerometer_);
    input_.closeControllers();
    if (gl_) SDL_GL_DeleteContext(gl_);
    if (window_) SDL_DestroyWindow(window_);
    // SDL counts how often a subsystem was started, so quitting without a successful start could
    // take it away from another user in the process.
    if (sdlReady_) SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_GAMECONTROLLER | SDL_INIT_SENSOR);
}

// Reports to the engine's log and to stderr, so a start-up failure shows in a terminal as well. It
// stops nothing by itself: the caller still has to return false.
void DesktopApp::fail(const std::string& what) {
    engine_.log().error("Desktop host: " + what);
    std::fprintf(stderr, "haulroad: %s\n", what.c_str());
}

// Builds in order of dependence: SDL, window, OpenGL context, ImGui, renderer, then targets, input
// and the start scene. The first fatal failure is reported through fail() and returns false; what
// was made by then is left to the destructor, which goes by sdlReady_, imguiReady_ and the
// handles.
bool DesktopApp::init() {
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_GAMECONTROLLER | SDL_INIT_SENSOR) != 0) {
        fail(std::string("cannot start the video system: ") + SDL_GetError());
        return false;
    }
    sdlReady_ = true;
    // A display named but not there makes SDL fall back on drawing nowhere, and the game would
    // play unseen; a driver asked for by name is the caller's choice.
    const char* driver = SDL_GetCurrentVideoDriver();
    const char* asked = SDL_getenv("SDL_VIDEODRIVER");
    // An empty SDL_VIDEODRIVER counts as not set, so only a driver really named skips this check.
    if (driver && !(asked && *asked) &&
        (SDL_strcmp(driver, "offscreen") == 0 || SDL_strcmp(driver, "dummy") == 0)) {
        // SDL tries the display once and falls back at any failure, a busy server's too: ask
        // the display itself before saying there is none.
        SDL_VideoQuit();
        std::string why;
        // SDL_VideoInit returns 0 on success, so if x11 opens this time start-up goes on with it.
        // Otherwise the error is copied at once, because the next SDL call may replace it.
        if (SDL_VideoInit("x11") != 0) {
            why = SDL_GetError();
            SDL_VideoInit(nullptr);
        }
        // A non-empty reason means x11 failed, and start-up ends here even if the second
        // SDL_VideoInit brought some driver up.
        if (!why.empty() || !SDL_GetCurrentVideoDriver()) {
            const char* display = SDL_getenv("DISPLAY");
            fail(std::string("no display could be opened") +
                 (display ? std::string(" (DISPLAY is ") + display + ")" : std::string()) +
                 (why.empty() ? std::string() : ": " + why) + "; --headless plays without one");
            return false;
        }
    }
    // SDL reads these attributes when it creates the window and the context, so they have to be
    // set before both.
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, kGl.profile);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, kGl.minor);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24); // the 3D picture is drawn straight into it
    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
    glm::ivec2 at{SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED};
    // Requests below the window's minimum are raised to it, side by side: 200x300 becomes 320x300.
    glm::ivec2 size{std::max(320, options_.width), std::max(240, options_.height)};
    std::optional<WindowPlace> place;
    // The chosen place replaces the configured width and height, and one that calls for full
    // screen turns the option on before the window flags are completed below.
    if (options_.fitToScreen) {
        place = chooseWindowPlace();
        at = place->rect.position;
        size = place->rect.size;
        if (place->fullscreen) options_.fullscreen = true;
    }
    if (options_.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    window_ = SDL_CreateWindow(options_.title.c_str(), at.x, at.y, size.x, size.y, flags);
    if (!window_) {
        fail(std::string("cannot open a window: ") + SDL_GetError());
        return false;
    }
    SDL_SetWindowMinimumSize(window_, 320, 240);
    // Equality with the stored rect tells a kept place from a new one. Nothing has called
    // keepPlace() since chooseWindowPlace() read the setting, so both reads see the same value.
    if (place && !place->fullscreen)
        fitFrameOnDisplay(place->rect == lastWindowPlace(SettingsStore::of(engine_)));
    gl_ = SDL_GL_CreateContext(window_);
    if (!gl_) {
        fail(std::string("cannot create an ") + kGl.name + " context: " + SDL_GetError());
        return false;
    }
    SDL_GL_MakeCurrent(window_, gl_);
    // Asked only after the context is made current, because the version queries answer for the
    // current context.
    if (!glVersionEnough()) {
        fail(std::string(kGl.name) + " is needed, the driver offers " + glVersionText());
        return false;
    }
    // adaptive sync where the driver has it, plain sync otherwise
    if (options_.vsync) {
        // An interval of -1 lets a frame that missed the refresh be swapped at once instead of
        // waiting for the next one; a nonzero return means it is not supported.
        if (SDL_GL_SetSwapInterval(-1) != 0) SDL_GL_SetSwapInterval(1);
    } else {
        SDL_GL_SetSwapInterval(0);
    }

    IMGUI_CHECKVERSION();
    ImGui::CreateContext();
    ImGuiIO& io = ImGui::GetIO();
    io.IniFilename = nullptr; // nothing of the UI's state is kept between runs
    io.LogFilename = nullptr;
    ImGui_ImplSDL2_InitForOpenGL(window_, gl_);
    ImGui_ImplOpenGL3_Init(kGl.imguiVersion);
    // Set only when both backends are up, because the destructor shuts them down together with the
    // context on this one flag.
    imguiReady_ = true;
    fonts_ = loadUiFonts();

    renderer_ = std::make_unique<SceneRenderer>(engine_.log());
    std::string error;
    if (!renderer_->init(kGl.dialect, error)) {
        fail("shaders do not build: " + error);
        return false;
    }
    // Runs with the GL context current and before the renderer gets its meshes. Returning false
    // stops start-up, with the text left in error as the reason shown.
    if (hooks_.windowOpen && !hooks_.windowOpen(hooks_, error)) {
        fail(error);
        return false;
    }
    renderer_->setMeshes(&MeshCatalog::of(engine_));
    sceneTarget_ = std::make_unique<FrameTarget>();
    frameTarget_ = std::make_unique<FrameTarget>();
    scaledTarget_ = std::make_unique<FrameTarget>();
    stretch_ = std::make_unique<GlProgram>();
    if (!stretch_->build(shaders::withVersion(shaders::stretchVertex(), kGl.dialect, false),
                         shaders::withVersion(shaders::stretchFragment(), kGl.dialect, true),
                         error)) {
        fail("shaders do not build: " + error);
        return false;
    }
    // Holds no attributes, but the core profile does not draw without a vertex array bound, and
    // the stretch triangle reads no buffers.
    glGenVertexArrays(1, &stretchVao_);
    // The ceiling for the quality profile's samples: renderFrame() takes the smaller of the two,
    // so 0 turns multisampling off at any quality level.
    glGetIntegerv(GL_MAX_SAMPLES, &maxSamples_);
    // A software renderer tests, stores and resolves every sample on the CPU: two samples cost
    // about as much as a second frame, more than the rest of High's extras together.
    if (isSoftwareRenderer()) maxSamples_ = 0;

    if (options_.openLinks)
        engine_.app().setLinkOpener([this](const std::string& url) {
            if (!openWithDesktop(url))
                engine_.log().warning("Could not open link '" + url +
                                      "': the desktop's opener (xdg-open) did not start");
        });
    // adverts stay on screen until the player closes them
    AdNetworks::of(engine_).setAutoClose(std::nullopt);
    adCard_.bind(AdNetworks::of(engine_));
    input_.openControllers();
    // The first accelerometer that opens ends the search; if opening one gives null, the next
    // sensor is tried.
    for (int i = 0; i < SDL_NumSensors() && !accelerometer_; ++i)
        if (SDL_SensorGetDeviceType(i) == SDL_SENSOR_ACCEL) accelerometer_ = SDL_SensorOpen(i);
#ifndef __EMSCRIPTEN__
    // driveVehicle() puts the buttons in place of tilt steering while this is false.
    DrivingControls::of(engine_).tiltSensor = accelerometer_ != nullptr;
#endif
    updateDrawableSize();
    if (hooks_.rendererReady) hooks_.rendererReady(isSoftwareRenderer());
    // A scene that is already active is left alone; the start scene is loaded only into an engine
    // that has none.
    if (!options_.startScene.empty() && !engine_.scenes().active())
        engine_.scenes().loadNow(options_.startScene);
    return true;
}

// Gathers the usable area of each display, without task bars and docks. A display whose query
// fails is left out, so the list handed to placeWindow() can be empty.
WindowPlace DesktopApp::chooseWindowPlace() {
    std::vector<PixelRect> usable;
    for (int i = 0; i < SDL_GetNumVideoDisplays(); ++i) {
        SDL_Rect r{};
        if (SDL_GetDisplayUsableBounds(i, &r) == 0) usable.push_back({{r.x, r.y}, {r.w, r.h}});
    }
    const WindowPlace place = placeWindow(usable, lastWindowPlace(SettingsStore::of(engine_)));
    engine_.log().info("Window: " + std::to_string(place.rect.size.x) + "x" +
                       std::to_string(place.rect.size.y) +
                       (place.fullscreen ? ", full screen" : ""));
    return place;
}

void DesktopApp::fitFrameOnDisplay(bool keptPlace) {
    // The frame a window manager draws round the window is known only now: a new window
    // shrinks so that frame and all fit the usable area (a kept place already did).
    int top = 0, left = 0, bottom = 0, right = 0;
    if (keptPlace || SDL_GetWindowBordersSize(window_, &top, &left, &bottom, &right) != 0 ||
        top + left + bottom + right == 0)
        return;
    SDL_Rect r{};
    // A failed display lookup gives a negative index, which max() turns into display 0.
    if (SDL_GetDisplayUsableBounds(std::max(0, SDL_GetWindowDisplayIndex(window_)), &r) != 0)
        return;
    // SDL's window size and position leave the frame out, so the frame is taken off the area and
    // its left and top are added to the origin. A usable 1920x1040 at (0,0) with borders of 30 on
    // top and 1 elsewhere leaves 1918x1009 at (1,30).
    const PixelRect inside =
        fitWidescreen({{r.x + left, r.y + top}, {r.w - left - right, r.h - top - bottom}});
    SDL_SetWindowSize(window_, inside.size.x, inside.size.y);
    SDL_SetWindowPosition(window_, inside.position.x, inside.position.y);
}

// Stores the window's rect for the next start, after a move or resize and once more from finish().
// Without fitToScreen nothing is written, so a run with a size given by its options leaves the
// stored place as it was.
void DesktopApp::keepPlace() {
    if (!options_.fitToScreen || !window_) return;
    const Uint32 flags = SDL_GetWindowFlags(window_);
    // a full-screen or minimised window says nothing of where the window belongs
    if (flags & (SDL_WINDOW_FULLSCREEN | SDL_WINDOW_FULLSCREEN_DESKTOP | SDL_WINDOW_MINIMIZED))
        return;
    PixelRect r;
    SDL_GetWindowPosition(window_, &r.position.x, &r.position.y);
    SDL_GetWindowSize(window_, &r.size.x, &r.size.y);
    keepWindowPlace(SettingsStore::of(engine_), r);
}

// Refreshes the size in pixels and the factor from window units to pixels, which differ on
// high-density displays: a 1280x720 window with a 2560x1440 drawable gives a factor of 2 each way.
// Drawable sides are held at 1 or more, because they are divided by and used as target sizes. A
// window side of zero gives a factor of 1.
void DesktopApp::updateDrawableSize() {
    int w = 0, h = 0, ww = 0, wh = 0;
    SDL_GL_GetDrawableSize(window_, &w, &h);
    SDL_GetWindowSize(window_, &ww, &wh);
    drawable_ = {std::max(1, w), std::max(1, h)};
    windowToDrawable_ = {ww > 0 ? static_cast<float>(w) / static_cast<float>(ww) : 1.0f,
                         wh > 0 ? static_cast<float>(h) / static_cast<float>(wh) : 1.0f};
}

// Drains SDL's queue. Quit, window and background events are dealt with here; the rest go to
// input_, from which the later steps of frame() take actions, pointer events and input state. Any
// event, even one that changes nothing, counts as activity and puts off the idle pace.
void DesktopApp::pollEvents() {
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
        lastActivity_ = SDL_GetPerformanceCounter();
        if (e.type == SDL_QUIT) {
            quit_ = true;
        } else if (e.type == SDL_WINDOWEVENT) {
            switch (e.window.event) {
            case SDL_WINDOWEVENT_MINIMIZED:
            case SDL_WINDOWEVENT_HIDDEN:
                // Minimising and hiding can both be reported for one change; the flag makes the
                // suspend and the audio pause happen once.
                if (!minimised_) {
                    minimised_ = true;
                    engine_.suspend(); // going to the background: make what was written durable
                    releaseHolds();
                    if (audio_) audio_->pause(true);
                }
                break;
            case SDL_WINDOWEVENT_RESTORED:
            case SDL_WINDOWEVENT_SHOWN:
            case SDL_WINDOWEVENT_MAXIMIZED:
                if (minimised_) {
                    minimised_ = false;
                    if (audio_) audio_->pause(false);
                }
                break;
            case SDL_WINDOWEVENT_SIZE_CHANGED:
                updateDrawableSize();
                keepPlace();
                break;
            case SDL_WINDOWEVENT_MOVED:
                keepPlace();
                break;
            case SDL_WINDOWEVENT_FOCUS_LOST:
                // With the focus gone, the release of a key or button may never arrive here, and
                // what is held would stay held.
                releaseHolds();
                break;
            default:
                break;
            }
        } else if (e.type == SDL_APP_WILLENTERBACKGROUND) {
            engine_.suspend();
        } else {
            input_.handle(e, windowToDrawable_);
        }
    }
}

// Lets go of UI presses, on-screen controls and the horn where the matching release may not come:
// on minimising, losing focus, changing scene and finishing. Calling it twice does no harm to the
// horn, since hornUp() clears hornHeld_.
void DesktopApp::releaseHolds() {
    ui_.releaseAll();
    controls_.releaseAll();
    if (hornHeld_) hornUp();
}

// Presses the first usable horn button and keeps a weak reference to it, so that hornUp() releases
// that same button even if another would be picked by then, and a scene unload leaves no dangling
// pointer. With no such button, a component offering HornOn is called directly.
void DesktopApp::hornDown() {
    SceneManager& scenes = engine_.scenes();
    hornHeld_ = true;
    if (Button* b = firstPressable(scenes, options_.hornButtons)) {
        b->pointerDown();
        hornButton_ = b->weakSelf();
        return;
    }
    if (Component* c = withOperation(scenes, "HornOn")) c->call("HornOn");
}

// Releases the button hornDown() pressed, if it still exists. When none was pressed, or it has
// gone with its scene, HornOff is called on a component looked up afresh, so the sound can still
// be ended.
void DesktopApp::hornUp() {
    hornHeld_ = false;
    if (auto b = hornButton_.lock()) {
        static_cast<Button*>(b.get())->pointerUp();
        hornButton_.reset();
        return;
    }
    if (Component* c = withOperation(engine_.scenes(), "HornOff")) c->call("HornOff");
}

void DesktopApp::handleActions() {
    SceneManager& scenes = engine_.scenes();
    for (HostAction a : input_.takeActions()) {
        switch (a) {
        case HostAction::CycleCamera:
            chase_.cycle();
            break;
        case HostAction::Pause:
            // An advert card on screen swallows the action, so the pause button behind it is not
            // pressed.
            if (adCard_.visible()) break;
            if (Button* b = firstPressable(scenes, options_.pauseButtons)) b->press();
            break;
        case HostAction::Recover:
            if (SceneObject* p = vehicle_.player(scenes)) vehicle_.recover(*p);
            break;
        case HostAction::HornDown:
            // hornHeld_ pairs presses with releases: a second HornDown while held is ignored, and
            // so is a HornUp after releaseHolds() has already ended the hold.
            if (!hornHeld_) hornDown();
            break;
        case HostAction::HornUp:
            if (hornHeld_) hornUp();
            break;
        case HostAction::ToggleFullscreen: {
            // SDL's desktop full-screen value contains the plain full-screen bit, so this is true
            // for either kind.
            const bool full = (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0;
            SDL_SetWindowFullscreen(window_, full ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
            updateDrawableSize();
            break;
        }
        case HostAction::Quit:
            quit_ = true;
            break;
        }
    }
}

// Gives the canvas with strips reserved at top and bottom for banners, after laying the advert
// card out for it. The top keeps at least kBannerStrip, scaled; a banner within half a pixel of an
// edge widens that edge's strip to its far side. In a window 1000 high, a banner from 940 to 1000
// reserves 60 at the bottom. A banner that touches neither edge reserves nothing.
CanvasTransform DesktopApp::uiCanvas() {
    const CanvasTransform canvas = canvasFor(glm::vec2(drawable_), windowToDrawable_.y);
    adCard_.layout(canvas);
    float top = kBannerStrip * canvas.scale, bottom = 0.0f;
    const float h = canvas.windowSize.y;
    for (const ScreenRect& b : adCard_.banners()) {
        if (b.min.y <= 0.5f) top = std::max(top, b.max.y);
        if (b.max.y >= h - 0.5f) bottom = std::max(bottom, h - b.min.y);
    }
    return reserveStrips(canvas, top, bottom);
}

std::string DesktopApp::widgetReport() {
    const CanvasTransform canvas = uiCanvas();
    // The hr:: prefix is needed: inside the class the bare name finds this method, not the free
    // function.
    return hr::widgetReport(collectUi(engine_.scenes(), canvas), fonts_, canvas);
}

std::vector<std::string> DesktopApp::layoutProblems() {
    const CanvasTransform canvas = uiCanvas();
    return hr::layoutProblems(collectUi(engine_.scenes(), canvas), fonts_, canvas);
}

// Offers a press to the advert card, then the on-screen controls, then the UI, and the first to
// accept it ends the search, so nothing below reacts too. Items are collected once for the batch
// and again after a press or release the UI dealt with, since that may show or hide objects and
// later events have to meet the new layout.
void DesktopApp::handlePointers() {
    auto events = input_.takePointerEvents();
    if (events.empty()) return;
    const CanvasTransform canvas = uiCanvas();
    std::vector<UiItem> items = collectUi(engine_.scenes(), canvas);
    for (const PointerEvent& e : events) {
        switch (e.kind) {
        case PointerEvent::Kind::Down:
            if (adCard_.down(e.position)) break;
            if (controls_.down(e.id, e.position)) break;
            if (ui_.down(e.id, e.position, items)) items = collectUi(engine_.scenes(), canvas);
            break;
        case PointerEvent::Kind::Move:
            // The UI needs no moves: its draw state is worked out from the pointer position in
            // renderFrame().
            controls_.move(e.id, e.position);
            break;
        case PointerEvent::Kind::Up:
            // Card and controls hear of the release whoever took the press; the UI gets it only
            // for a pointer it holds.
            adCard_.up(e.position);
            controls_.up(e.id);
            if (ui_.holding(e.id)) {
                ui_.up(e.id, e.position, items);
                items = collectUi(engine_.scenes(), canvas);
            }
            break;
        }
    }
}

// True while time runs, no advert card is up and, if hudPanels names any, at least one of those
// objects is active. It decides over both the on-screen controls and the navigation drawing, so
// they disappear together when the game is paused.
bool DesktopApp::hudShown() const {
    if (engine_.time().timeScale() <= 0.0f || adCard_.visible()) return false;
    if (options_.hudPanels.empty()) return true;
    for (const auto& name : options_.hudPanels)
        if (SceneObject* o = engine_.scenes().find(name); o && o->activeInHierarchy()) return true;
    return false;
}

// Uses the first source that answers: the page's tilt in a browser, then the accelerometer, then
// the mouse. A failed sensor reading also falls through to the mouse.
float DesktopApp::tiltDegrees() const {
#ifdef __EMSCRIPTEN__
    if (auto tilt = pageTiltDegrees()) return *tilt;
#endif
    if (accelerometer_) {
        float g[3] = {0.0f, 0.0f, 0.0f};
        if (SDL_SensorGetData(accelerometer_, g, 3) == 0) {
            ScreenTurn turn = ScreenTurn::Portrait;
            // The sensor's axes are fixed to the device, not to the picture, so the roll depends
            // on how the display is turned. An unknown orientation counts as portrait.
            switch (SDL_GetDisplayOrientation(SDL_GetWindowDisplayIndex(window_))) {
            case SDL_ORIENTATION_LANDSCAPE:
                turn = ScreenTurn::Landscape;
                break;
            case SDL_ORIENTATION_LANDSCAPE_FLIPPED:
                turn = ScreenTurn::LandscapeFlipped;
                break;
            case SDL_ORIENTATION_PORTRAIT_FLIPPED:
                turn = ScreenTurn::PortraitFlipped;
                break;
            default:
                break;
            }
            return deviceRollDegrees({g[0], g[1], g[2]}, turn);
        }
    }
    // no accelerometer: the mouse across the window stands in for turning the device 45° each way
    const float x = input_.pointerPosition().x / static_cast<float>(drawable_.x);
    // The left edge gives -45, the middle 0, and three quarters of the way across 22.5. The clamp
    // holds a pointer outside the window at 45 degrees.
    return (std::clamp(x, 0.0f, 1.0f) - 0.5f) * 90.0f;
}

// Merges the input gathered by input_ with the on-screen controls and hands the result to the
// player's vehicle before the engine steps. The controls are laid out and shown or hidden before
// they are read, so their input belongs to this frame's layout.
void DesktopApp::driveVehicle(float dt) {
    SceneManager& scenes = engine_.scenes();
    SceneObject* player = vehicle_.player(scenes);
    const bool playing = player && hudShown();
    const DrivingControls& driving = DrivingControls::of(engine_);
    // without a tilt sensor the buttons steer, whatever was chosen
    controls_.layout(driving.selected == OnScreenControl::Tilt && !driving.tiltSensor
                         ? OnScreenControl::Buttons
                         : driving.selected,
                     uiCanvas());
    controls_.setVisible(playing);
    const DriverInput keys = input_.driving(dt);
    const DriverInput screen = controls_.input(DrivingControls::of(engine_), tiltDegrees(), dt);
    DriverInput d;
    // The stronger side wins with its sign, instead of the two being added: keys at -0.3 and
    // screen at 0.8 steer 0.8. On a tie the keys win.
    d.steer = std::abs(screen.steer) > std::abs(keys.steer) ? screen.steer : keys.steer;
    d.throttle = std::max(keys.throttle, screen.throttle);
    d.brake = std::max(keys.brake, screen.brake);
    d.handbrake = keys.handbrake || screen.handbrake;
    if (player) vehicle_.drive(*player, d);
    // Kept for feedAudio(), which needs the throttle later in the same frame.
    lastDrive_ = d;
    // A knock is heard and felt: louder and a stronger shake of the chase camera the harder it hit.
    if (const float hit = player ? vehicle_.takeImpact(*player) : 0.0f; hit > 0.0f) {
        if (audio_) audio_->knock(hit);
        chase_.shake(hit);
    }
}

// Asks the hook first and turns to the object named "Main Camera" when there is no hook or it
// gives nothing. That view keeps a default lens and no chase tuning unless the object has the
// matching components. Empty when both sources fail, which chooseCamera() has to handle.
std::optional<SceneView> DesktopApp::sceneCamera() {
    if (hooks_.sceneCamera)
        if (auto v = hooks_.sceneCamera(engine_.scenes())) return v;
    SceneObject* cam = engine_.scenes().find("Main Camera");
    if (!cam) return std::nullopt;
    SceneView view{cam->position(), cam->rotation(), Lens{}, std::nullopt};
    if (const auto* camera = cam->getComponent<Camera>()) view.lens = camera->lens;
    if (const auto* chase = cam->getComponent<ChaseView>()) view.chase = chase->tuning;
    return view;
}

// Chooses the chase camera when there is a player and either a driving mode is selected or no
// scene camera exists; next the scene camera; last a fixed overview. A dt of 0, passed while time
// is stopped, keeps the chase view still.
CameraPose DesktopApp::chooseCamera(float dt) {
    SceneObject* player = vehicle_.player(engine_.scenes());
    const std::optional<SceneView> view = sceneCamera();
    // The chase camera drives in the scene camera's place, framed as that camera says and
    // through its lens.
    chase_.setTuning(view && view->chase ? *view->chase : ChaseTuning{},
                     view ? view->lens : Lens{});
    if (player && (chase_.mode() != CameraMode::Scene || !view)) {
        // Scene mode has nothing to show without a scene camera, so a driving mode takes its
        // place.
        if (chase_.mode() == CameraMode::Scene) chase_.setMode(chase_.drivingMode());
        const VehicleReadout readout = vehicle_.read(*player);
        // Converts km/h to metres per second, so 36 becomes 10; a gear below zero means reversing.
        const RigMotion motion{readout.forwardSpeedKmh / 3.6f, readout.gear < 0};
        SceneObject* trailer = vehicle_.trailer(*player);
        const RigView rig = frameRig(*player, trailer, motion, [this](auto& root, auto* skip) {
            return renderer_->boundsOf(root, skip);
        });
        Scene* scene = engine_.scenes().active();
        return chase_.follow(rig, dt, scene ? sightLineIn(*scene, *player, trailer) : SightLine{});
    }
    if (view) return poseFromObject(view->position, view->rotation, view->lens);
    CameraPose overview;
    overview.position = {0.0f, 40.0f, -60.0f};
    // Looks from the overview position back at the origin, a direction of about (0, -0.55, 0.83).
    overview.forward = glm::normalize(-overview.position);
    return overview;
}

// Compares the load counter, not the scene, so loading the same scene again is noticed too. Holds,
// chase state and map data of the old scene are dropped before anything of the new one is drawn.
void DesktopApp::checkSceneChange() {
    const std::uint64_t loads = engine_.scenes().loadCount();
    if (loads == loadsSeen_) return;
    loadsSeen_ = loads;
    Scene* active = engine_.scenes().active();
    // Counts as activity, so a scene that loads without input does not start at the idle pace.
    lastActivity_ = SDL_GetPerformanceCounter();
    // drawNotice() goes by this count: past 1, the start-up notice is no longer shown.
    if (active) ++scenesSeen_;
    releaseHolds();
    chase_.reset();
    // every job starts in the view last driven by
    chase_.setMode(chase_.drivingMode());
    nav_.clear();
    if (active && hooks_.map.roads) nav_.setRoads(hooks_.map.roads(*active));
    if (active && hooks_.map.water) nav_.setWater(hooks_.map.water(*active));
}

void DesktopApp::drawNotice(ImDrawList& list) {
    constexpr double kNoticeSeconds = 12.0;
    // A save that fails is said at once and stays said, over every panel, until one works.
    std::string saving = SettingsStore::of(engine_).savingProblem();
    if (!saving.empty()) {
        // The text is not empty here, so front() exists. The cast is needed because toupper is
        // undefined for the negative values a plain char can hold.
        saving.front() =
            static_cast<char>(std::toupper(static_cast<unsigned char>(saving.front())));
        drawNoticeBox(list, saving + ".");
        return;
    }
    if (options_.notice.empty() || scenesSeen_ > 1 || adCard_.visible()) return;
    const double now = engine_.time().unscaledTime();
    // A negative value means the countdown has not begun, so the twelve seconds run from the first
    // frame that could show the notice, not from start-up. Unscaled time lets them run out in a
    // pause too.
    if (noticeUntil_ < 0.0) noticeUntil_ = now + kNoticeSeconds;
    if (now >= noticeUntil_) return;
    drawNoticeBox(list, options_.notice);
}

void DesktopApp::drawNoticeBox(ImDrawList& list, const std::string& notice) {
    // Below where a top banner goes, across the middle of the screen, at the widgets' scale
    // (larger on a phone).
    const float s = uiCanvas().scale;
    const glm::vec2 w(drawable_);
    // Clear of the coin counter in the top right corner.
    const ScreenRect box{{w.x * 0.5f - 390.0f * s, 64.0f * s},
                         {w.x * 0.5f + 390.0f * s, 184.0f * s}};
    list.AddRectFilled(ImVec2(box.min.x, box.min.y), ImVec2(box.max.x, box.max.y),
                       IM_COL32(110, 24, 20, 230), 10.0f * s);
    // At scale 1 the box is 780 by 120, which leaves 744 by 104 for the text.
    const ScreenRect text{box.min + glm::vec2(18.0f * s, 8.0f * s),
                          box.max - glm::vec2(18.0f * s, 8.0f * s)};
    drawTextInRect(list, fonts_, notice, 22.0f * s, text, 1, IM_COL32(255, 255, 255, 255));
}

// Takes effect at the next renderFrame(), which clamps the value to 0.25 to 1. At full scale the
// smaller target is not drawn into, so it is released here, which needs the GL context current.
void DesktopApp::setSceneScale(float scale) {
    options_.sceneScale = scale;
    if (scale >= 1.0f && scaledTarget_) scaledTarget_->release();
}

// Looks for a button named Pause, whatever options_.pauseButtons holds, and does nothing if it is
// missing or cannot be pressed.
void DesktopApp::pauseGame() {
    if (Button* b = firstPressable(engine_.scenes(), {"Pause"})) b->press();
}

// Searches the driver's renderer name for those of CPU rasterisers, anywhere in the text and
// case-sensitively. It needs a current context; a null name counts as hardware.
bool DesktopApp::isSoftwareRenderer() const {
    const auto* name = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
    const std::string renderer = name ? name : "";
    for (const char* software : {"llvmpipe", "softpipe", "swrast", "Software"})
        if (renderer.find(software) != std::string::npos) return true;
    return false;
}

// The scene change comes first because it resets the camera and clears the map, which the route
// and the drawing then fill and use.
void DesktopApp::hostStep() {
    checkSceneChange();
    updateRoute();
    // with time stopped the camera holds still too, so that the world's picture can be kept
    renderFrame(chooseCamera(engine_.time().timeScale() > 0.0f ? frameDt_ : 0.0f));
    feedAudio();
}

// Without a player, a scene or a guidance hook an empty route is set, so the last one does not
// linger on the map.
void DesktopApp::updateRoute() {
    SceneObject* player = vehicle_.player(engine_.scenes());
    Scene* scene = engine_.scenes().active();
    if (!player || !scene || !hooks_.map.guidance) {
        nav_.setRoute({}, std::nullopt);
        return;
    }
    MapFeed::Guidance g = hooks_.map.guidance(*scene);
    nav_.setRoute(std::move(g.route), g.arrow);
}

// The mixer is updated even when no engine should sound: with time stopped or no player the note
// keeps its defaults, while the scenes and the volume still go through.
void DesktopApp::feedAudio() {
    if (!audio_) return;
    AudioMixer::EngineNote note;
    SceneObject* player = vehicle_.player(engine_.scenes());
    if (player && engine_.time().timeScale() > 0.0f) {
        const VehicleReadout r = vehicle_.read(*player);
        note.running = r.present;
        note.rpm = r.rpm;
        note.throttle = lastDrive_.throttle;
    }
    audio_->update(engine_.scenes(), engine_.audio().masterVolume(), note);
}

// Draws the scene and then the UI into the window, or into frameTarget_ when screenshots are on.
// On the way the scene may pass through sceneTarget_ for multisampling and through scaledTarget_
// or still_, whose texture is then stretched into the frame. resolvedFbo is where the finished 3D
// picture has to land; picture is the texture left to stretch, 0 if there is none.
void DesktopApp::renderFrame(const CameraPose& camera) {
    updateDrawableSize();
    SceneManager& scenes = engine_.scenes();
    const QualityProfile quality = qualityProfile(engine_.graphics().qualityLevel());
    const int w = drawable_.x, h = drawable_.y;
    GLuint frameFbo = 0; // the window's own
    if (options_.screenshots) {
        // Returning here leaves rendered_ false, so present() skips this frame.
        if (!frameTarget_->ensure(w, h, 0)) {
            engine_.log().error("Desktop host: cannot make a frame buffer of " + std::to_string(w) +
                                "x" + std::to_string(h));
            return;
        }
        frameFbo = frameTarget_->fbo();
    }
    // Below full resolution the 3D picture is drawn in a smaller target of its own and
    // stretched into the frame. With anti-aliasing it is drawn multisampled in its own target
    // and resolved (into the smaller one or the frame); otherwise straight into either.
    glm::ivec2 sceneSize = drawable_;
    GLuint resolvedFbo = frameFbo;
    // a quarter of each side at least: below that the picture would be mostly blur
    const float scale = std::clamp(options_.sceneScale, 0.25f, 1.0f);
    // A scale of 0.5 turns 1280x720 into 640x360, a quarter of the pixels. If the target cannot be
    // made, size and destination stay as they were and the scene is drawn at full resolution.
    if (scale < 1.0f) {
        const glm::ivec2 scaled =
            glm::max(glm::ivec2(glm::round(glm::vec2(drawable_) * scale)), glm::ivec2(1));
        if (scaledTarget_->ensure(scaled.x, scaled.y, 0)) {
            sceneSize = scaled;
            resolvedFbo = scaledTarget_->fbo();
        }
    }
    // Paused, in a briefing or behind the won and lost panels the world stands still: its
    // picture is drawn once into a target of its own and shown again from there.
    const StillPicture::Key stillKey = StillPicture::keyFor(
        camera, sceneSize, engine_.graphics().qualityLevel(), scenes.loadCount());
    GLuint picture = resolvedFbo != frameFbo ? scaledTarget_->colorTexture() : 0;
    // While time runs the kept picture is forgotten. When it stands still, a picture already held
    // for this key is shown again; otherwise still_ becomes the destination and the scene is drawn
    // into it below. If prepare() fails, the scene is drawn as in a running game. A changed
    // camera, size, quality level or load count makes a new key.
    if (engine_.time().timeScale() > 0.0f) {
        still_.forget();
    } else if (still_.holds(stillKey)) {
        picture = still_.target().colorTexture();
    } else if (still_.prepare(stillKey)) {
        resolvedFbo = still_.target().fbo();
        picture = still_.target().colorTexture();
    }
    if (!still_.holds(stillKey)) {
        const int samples = std::min(quality.msaaSamples, static_cast<int>(maxSamples_));
        // Stays the destination itself when no samples are wanted or the multisampled target
        // cannot be made, and the resolve below is then skipped.
        GLuint sceneFbo = resolvedFbo;
        if (samples > 0 && sceneTarget_->ensure(sceneSize.x, sceneSize.y, samples))
            sceneFbo = sceneTarget_->fbo();
        renderer_->render(scenes, camera, sceneSize, quality,
                          static_cast<float>(engine_.time().unscaledTime()), sceneFbo);
        if (sceneFbo != resolvedFbo) {
            // A multisampled picture can be resolved only at its own size, so this has to come
            // before any stretching.
            glBindFramebuffer(GL_READ_FRAMEBUFFER, sceneFbo);
            glBindFramebuffer(GL_DRAW_FRAMEBUFFER, resolvedFbo);
            glBlitFramebuffer(0, 0, sceneSize.x, sceneSize.y, 0, 0, sceneSize.x, sceneSize.y,
                              GL_COLOR_BUFFER_BIT, GL_NEAREST);
        }
        if (resolvedFbo == still_.target().fbo()) still_.keep(stillKey);
    }
    if (picture) {
        // One textured triangle over the frame: on the browser's software WebGL a stretching
        // blit cost its GPU process some 30-45 ms more CPU a frame than this.
        glBindFramebuffer(GL_FRAMEBUFFER, frameFbo);
        glViewport(0, 0, w, h);
        // Otherwise the triangle could be rejected by depth already in the frame.
        glDisable(GL_DEPTH_TEST);
        glUseProgram(stretch_->id());
        // The sampler names texture unit 0, the unit the picture is bound to next.
        glUniform1i(stretch_->uniform("uPicture"), 0);
        glActiveTexture(GL_TEXTURE0);
        glBindTexture(GL_TEXTURE_2D, picture);
        glBindVertexArray(stretchVao_);
        glDrawArrays(GL_TRIANGLES, 0, 3);
        glBindVertexArray(0);
        glBindTexture(GL_TEXTURE_2D, 0);
    }

    // widgets, controls, navigation and adverts on top, in drawable pixels
    glBindFramebuffer(GL_FRAMEBUFFER, frameFbo);
    ImGui_ImplOpenGL3_NewFrame();
    ImGui_ImplSDL2_NewFrame();
    ImGuiIO& io = ImGui::GetIO();
    // ImGui's SDL backend has just set the size in window units. The UI is laid out in drawable
    // pixels, so both values are overwritten after its NewFrame; a scale of 1 keeps ImGui from
    // enlarging them again.
    io.DisplaySize = ImVec2(static_cast<float>(w), static_cast<float>(h));
    io.DisplayFramebufferScale = ImVec2(1.0f, 1.0f);
    ImGui::NewFrame();
    ImDrawList& list = *ImGui::GetBackgroundDrawList();
    const CanvasTransform canvas = uiCanvas();
    const std::vector<UiItem> items = collectUi(scenes, canvas);

    SceneObject* player = vehicle_.player(scenes);
    if (player && hudShown()) {
        // Local +Z is the vehicle's forward, and atan2(x, z) gives a heading of 0 along +Z and a
        // quarter turn along +X.
        const glm::vec3 f = player->rotation() * glm::vec3(0, 0, 1);
        nav_.draw(list, fonts_, canvas, player->position(), std::atan2(f.x, f.z));
    }
    auto textureFor = [this](const TextureData* t) {
        return static_cast<unsigned>(renderer_->textureFor(t));
    };
    drawUi(list, items, fonts_, canvas, ui_.drawState(input_.pointerPosition(), items), textureFor);
    // asked again here: a panel may have opened during this frame's steps
    if (player && hudShown()) controls_.draw(list, fonts_);
    drawLinkNotice(list, canvas);
    // ImGui draws the foreground list over the background list, so the card and the notices cover
    // the widgets; the notice, added last, covers the card.
    adCard_.draw(*ImGui::GetForegroundDrawList(), fonts_);
    drawNotice(*ImGui::GetForegroundDrawList());
    ImGui::Render();
    ImGui_ImplOpenGL3_RenderDrawData(ImGui::GetDrawData());
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    // Tells present() there is a picture to show; frame() clears it before the engine steps.
    rendered_ = true;
}

// Notices a new link by the growth of the engine's list, and each one restarts the 2.5 seconds.
// Unscaled time lets the message expire in a paused game.
void DesktopApp::drawLinkNotice(ImDrawList& list, const CanvasTransform& canvas) {
    const std::size_t opened = engine_.app().openedLinks().size();
    const double now = engine_.time().unscaledTime();
    if (opened > linksSeen_) {
        linksSeen_ = opened;
        linkNoticeUntil_ = now + 2.5;
    }
    if (now >= linkNoticeUntil_) return;
    const float s = canvas.scale;
    // bottom center, between the corner buttons a menu keeps there
    const glm::vec2 c(canvas.content.center().x, canvas.content.max.y - 58.0f * s);
    const ScreenRect r{{c.x - 220.0f * s, c.y - 28.0f * s}, {c.x + 220.0f * s, c.y + 28.0f * s}};
    list.AddRectFilled(ImVec2(r.min.x, r.min.y), ImVec2(r.max.x, r.max.y),
                       IM_COL32(20, 24, 32, 235), 12.0f * s);
    drawTextInRect(list, fonts_, "Opened in your browser", 26.0f * s, r, 1,
                   IM_COL32(255, 255, 255, 255));
}

void DesktopApp::present() {
    // The back buffer's content is undefined after a swap, so swapping without a new drawing could
    // show garbage.
    if (!rendered_) return;
    // With screenshots on, the frame went into frameTarget_, so it has to be copied to the window
    // before the swap.
    if (options_.screenshots) {
        glBindFramebuffer(GL_READ_FRAMEBUFFER, frameTarget_->fbo());
        glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
        glBlitFramebuffer(0, 0, drawable_.x, drawable_.y, 0, 0, drawable_.x, drawable_.y,
                          GL_COLOR_BUFFER_BIT, GL_NEAREST);
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
    }
    SDL_GL_SwapWindow(window_);
}

// Reads the last frame back from frameTarget_, not from the window, whose buffer is not kept after
// a swap. That needs options_.screenshots and an existing target. Failures are logged and return
// false.
bool DesktopApp::saveScreenshot(const std::filesystem::path& file) {
    if (!options_.screenshots) {
        engine_.log().error("Screenshot '" + file.string() +
                            "' not written: this window keeps no copy of its frames");
        return false;
    }
    if (framesDrawn_ == 0 || !frameTarget_ || !frameTarget_->fbo()) {
        engine_.log().error("Screenshot '" + file.string() +
                            "' not written: no frame has been drawn yet");
        return false;
    }
    const int w = frameTarget_->width(), h = frameTarget_->height();
    std::vector<std::uint8_t> rgba(static_cast<std::size_t>(w) * static_cast<std::size_t>(h) * 4);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, frameTarget_->fbo());
    // Rows are read without padding, as the index sums below assume.
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, w, h, GL_RGBA, GL_UNSIGNED_BYTE, rgba.data());
    glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
    // OpenGL's rows run bottom up; a PNG's top down. Alpha is dropped: the frame is opaque.
    std::vector<std::uint8_t> rgb(static_cast<std::size_t>(w) * static_cast<std::size_t>(h) * 3);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            // Output row 0 takes the last row read. In a 100x50 picture, pixel x 3 of row 0 comes
            // from byte (49 * 100 + 3) * 4 = 19612 and goes to byte 9.
            const std::size_t src =
                (static_cast<std::size_t>(h - 1 - y) * static_cast<std::size_t>(w) +
                 static_cast<std::size_t>(x)) *
                4;
            const std::size_t dst = (static_cast<std::size_t>(y) * static_cast<std::size_t>(w) +
                                     static_cast<std::size_t>(x)) *
                                    3;
            rgb[dst] = rgba[src];
            rgb[dst + 1] = rgba[src + 1];
            rgb[dst + 2] = rgba[src + 2];
        }
    if (!stbi_write_png(file.string().c_str(), w, h, 3, rgb.data(), w * 3)) {
        engine_.log().error("Screenshot '" + file.string() +
                            "' not written: the file cannot be written");
        return false;
    }
    engine_.log().info("Screenshot written: " + file.string());
    return true;
}

// The order of the tests matters: a kept still picture is looked at before the player, so a paused
// game goes idle even with a truck in the scene. An advert card rules idling out.
bool DesktopApp::idle() const {
    if (adCard_.visible()) return false;
    // a kept picture of the still world costs next to nothing to show: a moment after the
    // last input is long enough to wait
    if (still_.kept()) return secondsSince(lastActivity_) >= kStillIdleAfterSeconds;
    // while a truck is driven the world moves every frame
    if (vehicle_.player(engine_.scenes())) return false;
    return secondsSince(lastActivity_) >= kIdleAfterSeconds;
}

void DesktopApp::paceFrame() {
    if (!idle()) {
        limiter_.pace();
        return;
    }
    // sleeps until the next idle frame or the first input, whichever comes first
    const auto wait = idleLimiter_.waitAt(FrameLimiter::Clock::now());
    // The cast drops fractions, so a wait under a millisecond becomes 0 and is skipped.
    const auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(wait).count();
    // With a null event SDL leaves what arrived in its queue, so pollEvents() still gets it in the
    // next frame.
    if (ms > 0) SDL_WaitEventTimeout(nullptr, static_cast<int>(ms));
}

int DesktopApp::run() {
    start();
    while (frame()) {
        // the browser's own frame loop paces the page; here the loop sleeps where the swap does not
        if (options_.fixedFrameTime <= 0.0f) paceFrame();
    }
    finish();
    return 0;
}

// The clocks start here, so time spent since init() does not count as the length of the first
// frame.
void DesktopApp::start() {
    engine_.setRenderHook([this] { hostStep(); });
    lastCounter_ = SDL_GetPerformanceCounter();
    lastActivity_ = lastCounter_;
}

// Runs one pass and returns false when the run should end: on quit, when beforeFrame refuses, when
// the engine asks to quit or when maxFrames is reached. Actions, pointers and driving come before
// the engine step, so input acts in the same frame.
bool DesktopApp::frame() {
    if (quit_) return false;
    pollEvents();
    if (quit_) return false;
    if (minimised_) {
        // nothing is stepped or drawn until the window comes back
        SDL_WaitEventTimeout(nullptr, 100);
        // Keeps the clock current, so the time spent minimised does not turn into one long frame
        // on return.
        lastCounter_ = SDL_GetPerformanceCounter();
        return true;
    }
    if (hooks_.beforeFrame && !hooks_.beforeFrame(*this)) return false;
    reapDesktopOpeners();
    const Uint64 start = SDL_GetPerformanceCounter();
    const float real = static_cast<float>(static_cast<double>(start - lastCounter_) /
                                          static_cast<double>(SDL_GetPerformanceFrequency()));
    lastCounter_ = start;
    // A fixed frame time replaces the clock. Otherwise a frame counts for at most 0.1 s, so after
    // a two-second stall the game moves on by 0.1 s instead of leaping ahead.
    frameDt_ = options_.fixedFrameTime > 0.0f ? options_.fixedFrameTime : std::min(real, 0.1f);
    rendered_ = false;
    handleActions();
    handlePointers();
    driveVehicle(frameDt_);
    InputState input = input_.takeFrameState();
    input.screenSize = glm::vec2(drawable_);
    input.uiScale = uiCanvas().scale;
    engine_.frame(frameDt_, std::move(input));
    present();
    ++framesDrawn_;
    // Sound starts once the first frame is on screen: making its clips keeps several cores
    // busy for a few hundred milliseconds, which on a busy machine the first frame waits for.
    if (framesDrawn_ == 1 && options_.audio && !audio_) {
        audio_ = std::make_unique<AudioMixer>(engine_.log());
        // The first frame comes once, so a device that will not open is not tried again and the
        // run stays silent.
        if (!audio_->open()) audio_.reset();
    }
    // Covers the swap too, so with sync on it can include waiting for the display.
    lastFrameMs_ = secondsSince(start) * 1000.0;
    if (hooks_.afterFrame) hooks_.afterFrame(*this);
    if (engine_.app().quitRequested()) return false;
    // A limit of 0 or less means none. With a limit of 3, the third frame is still drawn and shown
    // before false is returned.
    return !(options_.maxFrames > 0 && framesDrawn_ >= options_.maxFrames);
}

// keepPlace() has to come before suspend(), which makes what was written durable, the window's
// place included. Holds are released while the engine is still running.
void DesktopApp::finish() {
    releaseHolds();
    keepPlace();
    engine_.setRenderHook(nullptr);
    engine_.suspend();
}

} // namespace hr
