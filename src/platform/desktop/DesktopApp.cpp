/*
 * Hosts the engine in an SDL window. init() builds the window, the OpenGL context, ImGui, the
 * renderer and sound, and has to succeed before run(). Each turn of the loop gathers events, turns
 * them into actions, pointer presses and driving input, and then steps the engine. The engine
 * draws by calling renderFrame() through the render hook, and present() puts the result on screen
 * afterwards. Holds on buttons, controls and the horn span several frames, so they are released
 * together whenever the window or the scene changes under them.
 */
#include "platform/desktop/DesktopApp.h"

#include "platform/core/Scene.h"
#include "platform/core/Widgets.h"
#ifdef __EMSCRIPTEN__
#include "platform/web/PageHost.h"
#endif

#include <algorithm>
#include <backends/imgui_impl_opengl3.h>
#include <backends/imgui_impl_sdl.h>
#include <cmath>
#include <cstdio>
#include <glm/common.hpp>
#include <imgui.h>
#include <stb_image_write.h>

namespace hr {

namespace {

double secondsSince(Uint64 start) {
    return static_cast<double>(SDL_GetPerformanceCounter() - start) /
           static_cast<double>(SDL_GetPerformanceFrequency());
}

// The names are in order of preference: an object that is missing, has no button or cannot be
// pressed now gives way to the next name.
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
                // The visit has no way to stop early, so after a hit the remaining objects are
                // passed over here.
                if (found) return;
                for (const auto& c : o.components())
                    if (c->live() && c->hasOperation(op)) {
                        found = c.get();
                        return;
                    }
            },
            false);
    };
    if (Scene* s = scenes.active()) visit(*s);
    // The active scene wins; the persistent one is searched only when that gave nothing.
    if (!found) visit(scenes.persistentScene());
    return found;
}

// The context asked for: OpenGL 3.3 core on the desktop, OpenGL ES 3.0 (WebGL 2) in a browser.
struct GlFlavour {
    SDL_GLprofile profile;
    int minor;
    const char* name;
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
    const auto* v = reinterpret_cast<const char*>(glGetString(GL_VERSION));
    return v ? v : "nothing";
}
#else
constexpr GlFlavour kGl{SDL_GL_CONTEXT_PROFILE_CORE, 3, "OpenGL 3.3", "#version 330",
                        shaders::Dialect::Core33};
bool glVersionEnough() {
    // epoxy reports a version as ten times the major number plus the minor one, so 33 is OpenGL
    // 3.3.
    return epoxy_is_desktop_gl() && epoxy_gl_version() >= 33;
}
std::string glVersionText() {
    return std::to_string(epoxy_gl_version());
}
#endif

} // namespace

DesktopApp::DesktopApp(Engine& engine, DesktopOptions options, DesktopHooks hooks)
    : engine_(engine), options_(std::move(options)), hooks_(std::move(hooks)) {}

// Also runs after an init() that stopped half way, hence the flags and null checks. The engine's
// callbacks are cleared first: they capture `this`, and the engine outlives this object.
DesktopApp::~DesktopApp() {
    engine_.setRenderHook(nullptr);
    if (options_.openLinks) engine_.app().setLinkOpener(nullptr);
    audio_.reset();
    // GPU objects go while their context is still current
    renderer_.reset();
    sceneTarget_.reset();
    frameTarget_.reset();
    // ImGui's backends shut down before its context goes, and while the OpenGL context still
    // exists, because the renderer backend deletes GPU objects.
    if (imguiReady_) {
        ImGui_ImplOpenGL3_Shutdown();
        ImGui_ImplSDL2_Shutdown();
        ImGui::DestroyContext();
    }
    if (accelerometer_) SDL_SensorClose(accelerometer_);
    input_.closeControllers();
    if (gl_) SDL_GL_DeleteContext(gl_);
    if (window_) SDL_DestroyWindow(window_);
    if (sdlReady_) SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_GAMECONTROLLER | SDL_INIT_SENSOR);
}

void DesktopApp::fail(const std::string& what) {
    engine_.log().error("Desktop host: " + what);
    std::fprintf(stderr, "haulroad: %s\n", what.c_str());
}

// After a false return the object is only partly built: it may be destroyed, but not run. The
// steps depend on each other: the window before the context, the context before ImGui and the
// renderer, and all of these before the start scene is loaded.
bool DesktopApp::init() {
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_GAMECONTROLLER | SDL_INIT_SENSOR) != 0) {
        fail(std::string("cannot start the video system: ") + SDL_GetError());
        return false;
    }
    sdlReady_ = true;
    // SDL reads these attributes when it creates the window and the context, so they have to be
    // set before both.
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, kGl.profile);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, kGl.minor);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24); // the 3D picture is drawn straight into it
    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
    if (options_.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    // A size below the minimum is raised: 200 x 900 opens as 320 x 900.
    window_ =
        SDL_CreateWindow(options_.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                         std::max(320, options_.width), std::max(240, options_.height), flags);
    if (!window_) {
        fail(std::string("cannot open a window: ") + SDL_GetError());
        return false;
    }
    SDL_SetWindowMinimumSize(window_, 320, 240);
    gl_ = SDL_GL_CreateContext(window_);
    if (!gl_) {
        fail(std::string("cannot create an ") + kGl.name + " context: " + SDL_GetError());
        return false;
    }
    SDL_GL_MakeCurrent(window_, gl_);
    if (!glVersionEnough()) {
        fail(std::string(kGl.name) + " is needed, the driver offers " + glVersionText());
        return false;
    }
    // adaptive sync where the driver has it, plain sync otherwise
    if (options_.vsync) {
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
    // Set only once both backends are up, so the destructor does not shut down what was not
    // started.
    imguiReady_ = true;
    fonts_ = loadUiFonts();

    renderer_ = std::make_unique<SceneRenderer>(engine_.log());
    std::string error;
    if (!renderer_->init(kGl.dialect, error)) {
        fail("shaders do not build: " + error);
        return false;
    }
    renderer_->setMeshProvider(hooks_.mesh);
    sceneTarget_ = std::make_unique<FrameTarget>();
    frameTarget_ = std::make_unique<FrameTarget>();
    glGetIntegerv(GL_MAX_SAMPLES, &maxSamples_);

    if (options_.audio) {
        audio_ = std::make_unique<AudioMixer>(engine_.log());
        // Sound is optional: when it cannot be opened the mixer is dropped, and the null checks
        // elsewhere let the game run silent.
        if (!audio_->open()) audio_.reset();
    }
    if (options_.openLinks)
        engine_.app().setLinkOpener([this](const std::string& url) {
            if (SDL_OpenURL(url.c_str()) != 0)
                engine_.log().warning("Could not open link '" + url + "': " + SDL_GetError());
        });
    // adverts stay on screen until the player closes them
    engine_.ads().setAutoClose(std::nullopt);
    adCard_.bind(engine_.ads());
    input_.openControllers();
    // Ends at the first accelerometer that opens. One that fails to open leaves the pointer null,
    // so the search goes on.
    for (int i = 0; i < SDL_NumSensors() && !accelerometer_; ++i)
        if (SDL_SensorGetDeviceType(i) == SDL_SENSOR_ACCEL) accelerometer_ = SDL_SensorOpen(i);
    updateDrawableSize();
    if (hooks_.rendererReady) hooks_.rendererReady(isSoftwareRenderer());
    // Loaded last, when drawing, sound and input are ready. A scene that is already active is
    // kept.
    if (!options_.startScene.empty() && !engine_.scenes().active())
        engine_.scenes().loadNow(options_.startScene);
    return true;
}

void DesktopApp::updateDrawableSize() {
    int w = 0, h = 0, ww = 0, wh = 0;
    SDL_GL_GetDrawableSize(window_, &w, &h);
    SDL_GetWindowSize(window_, &ww, &wh);
    // At least 1, because tiltDegrees() divides by the width.
    drawable_ = {std::max(1, w), std::max(1, h)};
    // Drawable pixels per window unit: a 2560-pixel drawable in a window 1280 wide gives 2. The
    // input needs it to bring window positions to the pixels that the interface is laid out in.
    windowToDrawable_ = {ww > 0 ? static_cast<float>(w) / static_cast<float>(ww) : 1.0f,
                         wh > 0 ? static_cast<float>(h) / static_cast<float>(wh) : 1.0f};
}

void DesktopApp::pollEvents() {
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
        if (e.type == SDL_QUIT) {
            quit_ = true;
        } else if (e.type == SDL_WINDOWEVENT) {
            switch (e.window.event) {
            case SDL_WINDOWEVENT_MINIMIZED:
            case SDL_WINDOWEVENT_HIDDEN:
                // Minimised and hidden may both arrive for one change; the flag lets only the
                // first of them suspend the engine.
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
                break;
            case SDL_WINDOWEVENT_FOCUS_LOST:
                // The release of a key or finger may now go to another window, which would leave
                // it held here.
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

void DesktopApp::releaseHolds() {
    ui_.releaseAll();
    controls_.releaseAll();
    // hornUp() looks up scene objects again unless it still has the button, so this also works
    // after a scene change.
    if (hornHeld_) hornUp();
}

void DesktopApp::hornDown() {
    SceneManager& scenes = engine_.scenes();
    hornHeld_ = true;
    // The scene's own horn button is preferred, so that its bound handlers run; the named
    // operation is called directly only when no such button can be pressed.
    if (Button* b = firstPressable(scenes, options_.hornButtons)) {
        b->pointerDown();
        // Kept weakly, because a scene change may destroy the button while the horn is held.
        hornButton_ = b->weakSelf();
        return;
    }
    if (Component* c = withOperation(scenes, "HornOn")) c->call("HornOn");
}

void DesktopApp::hornUp() {
    hornHeld_ = false;
    // Releases the button that was pressed, even if it has been disabled since or another one
    // would be found now. When it is gone, or the horn went on without a button, HornOff is called
    // instead.
    if (auto b = hornButton_.lock()) {
        // The cast holds because hornDown() stores a Button here.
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
            // Without a scene camera the cycle goes from the cab straight back to the near view.
            chase_.cycle(sceneCamera().has_value());
            break;
        case HostAction::Pause:
            // While an advert is showing, the pause key does nothing.
            if (adCard_.visible()) break;
            if (Button* b = firstPressable(scenes, options_.pauseButtons)) b->press();
            break;
        case HostAction::Recover:
            if (SceneObject* p = vehicle_.player(scenes)) vehicle_.recover(*p);
            break;
        case HostAction::HornDown:
            // The flag pairs each press with one release, so a repeated HornDown has no effect.
            if (!hornHeld_) hornDown();
            break;
        case HostAction::HornUp:
            if (hornHeld_) hornUp();
            break;
        case HostAction::ToggleFullscreen: {
            // The desktop fullscreen flag includes the bit of plain fullscreen, so either mode
            // counts as full here.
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

// Offers each press to the advert, then the driving controls, then the widgets, and stops at the
// first that takes it. That is the reverse of the order in which renderFrame() draws them, so what
// lies on top gets the press.
void DesktopApp::handlePointers() {
    auto events = input_.takePointerEvents();
    if (events.empty()) return;
    const CanvasTransform canvas = canvasFor(glm::vec2(drawable_));
    std::vector<UiItem> items = collectUi(engine_.scenes(), canvas);
    adCard_.layout(canvas);
    for (const PointerEvent& e : events) {
        switch (e.kind) {
        case PointerEvent::Kind::Down:
            if (adCard_.down(e.position)) break;
            if (controls_.down(e.id, e.position)) break;
            // A press may run handlers that load a scene or change what is shown, so the widgets
            // are collected again before the next event uses them.
            if (ui_.down(e.id, e.position, items)) items = collectUi(engine_.scenes(), canvas);
            break;
        case PointerEvent::Kind::Move:
            controls_.move(e.id, e.position);
            break;
        case PointerEvent::Kind::Up:
            // A release, unlike a press, is not stopped by the first taker: it goes to the advert
            // and the controls, and to the widgets if this pointer holds one.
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

float DesktopApp::tiltDegrees() const {
#ifdef __EMSCRIPTEN__
    if (auto tilt = pageTiltDegrees()) return *tilt;
#endif
    if (accelerometer_) {
        float g[3] = {0.0f, 0.0f, 0.0f};
        // The angle lies between the x axis and the level plane: a reading of (4.9, 0, 8.5) gives
        // atan2(4.9, 8.5), about 30 degrees. A failed read falls through to the mouse.
        if (SDL_SensorGetData(accelerometer_, g, 3) == 0)
            return std::atan2(g[0], std::sqrt(g[1] * g[1] + g[2] * g[2])) * 57.2957795f;
    }
    // no accelerometer: the mouse across the window stands in for turning the device 45° each way
    const float x = input_.pointerPosition().x / static_cast<float>(drawable_.x);
    // The left edge gives -45, the middle 0, and three quarters of the way across 22.5.
    return (std::clamp(x, 0.0f, 1.0f) - 0.5f) * 90.0f;
}

void DesktopApp::driveVehicle(float dt) {
    SceneManager& scenes = engine_.scenes();
    SceneObject* player = vehicle_.player(scenes);
    // Stopped time, an advert or the lack of a vehicle hides the on-screen controls.
    const bool playing = player && engine_.time().timeScale() > 0.0f && !adCard_.visible();
    controls_.layout(engine_.drivingControls().selected, canvasFor(glm::vec2(drawable_)));
    controls_.setVisible(playing);
    const DriverInput keys = input_.driving(dt);
    const DriverInput screen = controls_.input(engine_.drivingControls(), tiltDegrees(), dt);
    DriverInput d;
    // The stronger steering wins and keeps its sign: keys at 0.3 and screen at -0.8 give -0.8. On
    // a tie the keys win. The pedals take the larger value, so an idle source does not cancel the
    // other.
    d.steer = std::abs(screen.steer) > std::abs(keys.steer) ? screen.steer : keys.steer;
    d.throttle = std::max(keys.throttle, screen.throttle);
    d.brake = std::max(keys.brake, screen.brake);
    d.handbrake = keys.handbrake || screen.handbrake;
    if (player) vehicle_.drive(*player, d);
    // renderFrame() reads the throttle from here for the engine sound.
    lastDrive_ = d;
}

// The hook's answer comes first, then an object named "Main Camera". Nothing at all means that the
// scene view is not on offer, which both the camera cycling and chooseCamera() rely on.
std::optional<SceneView> DesktopApp::sceneCamera() {
    if (hooks_.sceneCamera)
        if (auto v = hooks_.sceneCamera(engine_.scenes())) return v;
    if (SceneObject* cam = engine_.scenes().find("Main Camera"))
        return SceneView{cam->position(), cam->rotation(), 60.0f};
    return std::nullopt;
}

CameraPose DesktopApp::chooseCamera(float dt) {
    SceneObject* player = vehicle_.player(engine_.scenes());
    const std::optional<SceneView> view = sceneCamera();
    if (player && (chase_.mode() != CameraMode::Scene || !view)) {
        // Scene mode without a scene camera turns into Near for good, so the view does not jump
        // back if such a camera appears later.
        if (chase_.mode() == CameraMode::Scene) chase_.setMode(CameraMode::Near);
        return chase_.follow(player->position(), player->rotation(),
                             renderer_->halfExtentsOf(*player), dt);
    }
    if (view) return poseFromObject(view->position, view->rotation, view->fovDegrees);
    CameraPose overview;
    overview.position = {0.0f, 40.0f, -60.0f};
    // Looks at the world's origin: from 40 up and 60 behind, the direction is about (0, -0.55,
    // 0.83).
    overview.forward = glm::normalize(-overview.position);
    return overview;
}

void DesktopApp::checkSceneChange() {
    Scene* active = engine_.scenes().active();
    // The address alone is not enough, since a new scene may be created where the old one was. The
    // weak reference to the first root object settles it: if that object has gone or is no longer
    // first, the scene counts as changed. A scene without root objects counts as changed on each
    // check.
    const bool same = active && !sceneToken_.expired() && active == sceneSeen_ &&
                      !active->roots().empty() && sceneToken_.lock() == active->roots().front();
    if (same || (!active && !sceneSeen_)) return;
    sceneSeen_ = active;
    sceneToken_ = active && !active->roots().empty() ? active->roots().front() : nullptr;
    releaseHolds();
    chase_.reset();
    nav_.clear();
    // Lets renderFrame() ask for a route at once instead of waiting out the half second.
    nextRouteAt_ = 0.0;
    if (active && hooks_.roads) nav_.setRoads(hooks_.roads(*active));
}

bool DesktopApp::isSoftwareRenderer() const {
    const auto* name = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
    const std::string renderer = name ? name : "";
    for (const char* software : {"llvmpipe", "softpipe", "swrast", "Software"})
        if (renderer.find(software) != std::string::npos) return true;
    return false;
}

// The render hook, called while the engine steps its frame. It draws from the bottom up: the 3D
// picture, navigation, widgets, driving controls and the advert. An early return leaves rendered_
// false, and present() then keeps the previous picture on screen.
void DesktopApp::renderFrame() {
    updateDrawableSize();
    // Comes before the camera is chosen, so that in a new scene the chase camera is placed afresh
    // instead of gliding over from the old position.
    checkSceneChange();
    SceneManager& scenes = engine_.scenes();
    const QualityProfile quality = qualityProfile(engine_.graphics().qualityLevel());
    const CameraPose camera = chooseCamera(frameDt_);
    const int w = drawable_.x, h = drawable_.y;
    GLuint frameFbo = 0; // the window's own
    // With screenshots on, the frame goes into a target of our own, which saveScreenshot() can
    // still read after the window has been swapped.
    if (options_.screenshots) {
        if (!frameTarget_->ensure(w, h, 0)) {
            engine_.log().error("Desktop host: cannot make a frame buffer of " + std::to_string(w) +
                                "x" + std::to_string(h));
            return;
        }
        frameFbo = frameTarget_->fbo();
    }
    // With anti-aliasing the 3D picture is drawn multisampled in its own target and resolved
    // into the frame; otherwise straight into the frame.
    const int samples = std::min(quality.msaaSamples, static_cast<int>(maxSamples_));
    GLuint sceneFbo = frameFbo;
    // If the multisampled target cannot be made, the picture is still drawn, directly into the
    // frame and without anti-aliasing.
    if (samples > 0 && sceneTarget_->ensure(w, h, samples)) sceneFbo = sceneTarget_->fbo();
    renderer_->render(scenes, camera, drawable_, quality,
                      static_cast<float>(engine_.time().unscaledTime()), sceneFbo);
    if (sceneFbo != frameFbo) {
        glBindFramebuffer(GL_READ_FRAMEBUFFER, sceneFbo);
        glBindFramebuffer(GL_DRAW_FRAMEBUFFER, frameFbo);
        // Resolving a multisampled buffer requires rectangles of the same size, so this copy
        // cannot scale as well.
        glBlitFramebuffer(0, 0, w, h, 0, 0, w, h, GL_COLOR_BUFFER_BIT, GL_NEAREST);
    }

    // widgets, controls, navigation and adverts on top, in drawable pixels
    glBindFramebuffer(GL_FRAMEBUFFER, frameFbo);
    ImGui_ImplOpenGL3_NewFrame();
    ImGui_ImplSDL2_NewFrame();
    ImGuiIO& io = ImGui::GetIO();
    // The SDL backend has just filled in the size in window units. Replacing it between that call
    // and ImGui::NewFrame() makes ImGui work in drawable pixels, as the canvas does.
    io.DisplaySize = ImVec2(static_cast<float>(w), static_cast<float>(h));
    io.DisplayFramebufferScale = ImVec2(1.0f, 1.0f);
    ImGui::NewFrame();
    ImDrawList& list = *ImGui::GetBackgroundDrawList();
    const CanvasTransform canvas = canvasFor(glm::vec2(drawable_));
    const std::vector<UiItem> items = collectUi(scenes, canvas);

    SceneObject* player = vehicle_.player(scenes);
    if (player && hooks_.route && engine_.time().unscaledTime() >= nextRouteAt_) {
        // Counted in unscaled time, so a route is asked for at most twice a second whatever the
        // time scale; the last one stays in use in between.
        nextRouteAt_ = engine_.time().unscaledTime() + 0.5;
        if (Scene* s = scenes.active()) nav_.setRoute(hooks_.route(*s, player->position()));
    }
    if (!player) nav_.setRoute({});
    if (player && engine_.time().timeScale() > 0.0f && !adCard_.visible()) {
        const glm::vec3 f = player->rotation() * glm::vec3(0, 0, 1);
        // The heading is measured from north (z) towards east (x): facing north is 0, facing east
        // is half of pi.
        nav_.draw(list, fonts_, canvas, player->position(), std::atan2(f.x, f.z));
    }
    auto textureFor = [this](const TextureData* t) {
        return static_cast<unsigned>(renderer_->textureFor(t));
    };
    drawUi(list, items, fonts_, canvas, ui_.drawState(input_.pointerPosition(), items), textureFor);
    controls_.draw(list, fonts_);
    adCard_.layout(canvas);
    adCard_.draw(*ImGui::GetForegroundDrawList(), fonts_);
    ImGui::Render();
    ImGui_ImplOpenGL3_RenderDrawData(ImGui::GetDrawData());
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    rendered_ = true;

    if (audio_) {
        AudioMixer::EngineNote note;
        // When paused or without a vehicle the note keeps its default values, but the mixer is
        // still updated.
        if (player && engine_.time().timeScale() > 0.0f) {
            const VehicleReadout r = vehicle_.read(*player);
            note.running = r.present;
            note.rpm = r.rpm;
            note.throttle = lastDrive_.throttle;
        }
        audio_->update(scenes, engine_.audio().masterVolume(), note);
    }
}

void DesktopApp::present() {
    // Without a new picture there is no swap, since the back buffer's content is undefined after
    // the last one.
    if (!rendered_) return;
    if (options_.screenshots) {
        glBindFramebuffer(GL_READ_FRAMEBUFFER, frameTarget_->fbo());
        glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
        glBlitFramebuffer(0, 0, drawable_.x, drawable_.y, 0, 0, drawable_.x, drawable_.y,
                          GL_COLOR_BUFFER_BIT, GL_NEAREST);
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
    }
    SDL_GL_SwapWindow(window_);
}

bool DesktopApp::saveScreenshot(const std::filesystem::path& file) {
    if (!options_.screenshots) {
        engine_.log().error("Screenshot '" + file.string() +
                            "' not written: this window keeps no copy of its frames");
        return false;
    }
    // framesDrawn_ grows after the engine's step, so a call from beforeFrame in the first turn
    // ends here.
    if (framesDrawn_ == 0 || !frameTarget_ || !frameTarget_->fbo()) {
        engine_.log().error("Screenshot '" + file.string() +
                            "' not written: no frame has been drawn yet");
        return false;
    }
    const int w = frameTarget_->width(), h = frameTarget_->height();
    std::vector<std::uint8_t> rgba(static_cast<std::size_t>(w) * static_cast<std::size_t>(h) * 4);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, frameTarget_->fbo());
    // Rows come without padding, as the index arithmetic below assumes.
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, w, h, GL_RGBA, GL_UNSIGNED_BYTE, rgba.data());
    glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
    // OpenGL's rows run bottom up; a PNG's top down. Alpha is dropped: the frame is opaque.
    std::vector<std::uint8_t> rgb(static_cast<std::size_t>(w) * static_cast<std::size_t>(h) * 3);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            // In a 4 x 3 picture, the pixel at x 1 of the top row is read from (2 * 4 + 1) * 4 =
            // 36 and written to 3.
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

int DesktopApp::run() {
    start();
    while (frame()) {
    }
    finish();
    return 0;
}

void DesktopApp::start() {
    engine_.setRenderHook([this] { renderFrame(); });
    // Taken here so that the time spent in init() does not count towards the first frame.
    lastCounter_ = SDL_GetPerformanceCounter();
}

// Plays one turn of the loop and returns false when it should end. Actions and pointers are
// handled before driving, and driving before the engine's step, so that what the player does takes
// effect in the same frame.
bool DesktopApp::frame() {
    if (quit_) return false;
    pollEvents();
    if (quit_) return false;
    if (minimised_) {
        // nothing is stepped or drawn until the window comes back
        SDL_WaitEventTimeout(nullptr, 100);
        // Moved along while waiting, so that the time spent minimised is not counted as one long
        // frame.
        lastCounter_ = SDL_GetPerformanceCounter();
        return true;
    }
    if (hooks_.beforeFrame && !hooks_.beforeFrame(*this)) return false;
    const Uint64 start = SDL_GetPerformanceCounter();
    const float real = static_cast<float>(static_cast<double>(start - lastCounter_) /
                                          static_cast<double>(SDL_GetPerformanceFrequency()));
    lastCounter_ = start;
    // A hitch counts for at most 0.1 seconds: after a two-second stall the game advances by 0.1. A
    // fixed frame time ignores the clock altogether.
    frameDt_ = options_.fixedFrameTime > 0.0f ? options_.fixedFrameTime : std::min(real, 0.1f);
    // Cleared before the engine's step, so present() shows only what was drawn in this turn.
    rendered_ = false;
    handleActions();
    handlePointers();
    driveVehicle(frameDt_);
    engine_.frame(frameDt_, input_.takeFrameState());
    present();
    ++framesDrawn_;
    lastFrameMs_ = secondsSince(start) * 1000.0;
    if (hooks_.afterFrame) hooks_.afterFrame(*this);
    if (engine_.app().quitRequested()) return false;
    // A limit of 0 means no limit; with 3, the third frame is the last.
    return !(options_.maxFrames > 0 && framesDrawn_ >= options_.maxFrames);
}

void DesktopApp::finish() {
    // Released while the scenes still exist, so that the handlers for letting go can run before
    // the engine is suspended.
    releaseHolds();
    engine_.setRenderHook(nullptr);
    engine_.suspend();
}

} // namespace hr
