// The running desktop host behind runDesktop: the window and its OpenGL context, the frame
// loop, and the parts that draw, sound and read input.
#pragma once

#include "platform/audio/AudioMixer.h"
#include "platform/camera/CameraRig.h"
#include "platform/host/desktop/DesktopHost.h"
#include "platform/host/desktop/FrameLimiter.h"
#include "platform/host/desktop/WindowPlacement.h"
#include "platform/input/InputMapper.h"
#include "platform/input/VehicleLink.h"
#include "platform/render/GlResources.h"
#include "platform/render/SceneRenderer.h"
#include "platform/render/StillPicture.h"
#include "platform/ui/AdCard.h"
#include "platform/ui/NavOverlay.h"
#include "platform/ui/OnScreenControls.h"
#include "platform/ui/UiDrawer.h"
#include "platform/ui/UiInteraction.h"

#include <SDL.h>
#include <memory>

namespace hr {

class DesktopApp final : public DesktopContext {
  public:
    DesktopApp(Engine& engine, DesktopOptions options, DesktopHooks hooks);
    ~DesktopApp() override;

    // Window, context, renderer, fonts and sound; false with the reason logged.
    bool init();
    int run();
    // The pieces of run() for hosts that hand each frame to an outside loop (the browser's):
    // start() once, frame() until it says stop, then finish().
    void start();
    bool frame();
    void finish();
    // What the keys, the on-screen controls and tilt asked of the truck in the last frame.
    const DriverInput& lastDriverInput() const { return lastDrive_; }
    // Changes DesktopOptions::sceneScale (for hosts that learn only from the running renderer
    // whether it draws in software).
    void setSceneScale(float scale);
    // Presses the game's Pause button where one can be pressed now (a page shown again).
    void pauseGame();

    Engine& engine() override { return engine_; }
    bool saveScreenshot(const std::filesystem::path& file) override;
    glm::ivec2 windowSize() const override { return drawable_; }
    std::int64_t framesDrawn() const override { return framesDrawn_; }
    double lastFrameMs() const override { return lastFrameMs_; }
    void quit() override { quit_ = true; }
    std::vector<std::string> layoutProblems() override;
    // The widgets on screen in points (UiLayoutCheck.h), for a page to measure.
    std::string widgetReport();

  private:
    void pollEvents();
    void handleActions();
    void handlePointers();
    void driveVehicle(float dt);
    // The host's own step of the engine's frame, after the scene's steps: it follows a scene
    // change, asks for the route, draws the frame and feeds the sound.
    void hostStep();
    // The navigation arrow's route, asked for again twice a second while a truck is driven.
    void updateRoute();
    // The engine's note and the scene's sound sources to the mixer.
    void feedAudio();
    // Draws the scene from `camera`, then the widgets, controls and notices over it.
    void renderFrame(const CameraPose& camera);
    void present();
    // Mesa's software rasterisers name themselves in GL_RENDERER.
    bool isSoftwareRenderer() const;
    CameraPose chooseCamera(float dt);
    std::optional<SceneView> sceneCamera();
    void updateDrawableSize();
    // With fitToScreen: the window's place from the displays and the store, and the window
    // made to fit once its frame is known; its place kept as the player moves or resizes it.
    WindowPlace chooseWindowPlace();
    void fitFrameOnDisplay(bool keptPlace);
    void keepPlace();
    // The widgets' canvas for this window, below the banner's strip.
    CanvasTransform uiCanvas();
    void checkSceneChange();
    void drawNotice(ImDrawList& list);
    void drawNoticeBox(ImDrawList& list, const std::string& notice);
    void releaseHolds();
    void hornDown();
    void hornUp();
    float tiltDegrees() const;
    // The driving controls, arrow and map: only while the game is played and no panel covers it.
    bool hudShown() const;
    // "Opened in your browser" for a moment after the game has opened a link.
    void drawLinkNotice(ImDrawList& list, const CanvasTransform& canvas);
    void fail(const std::string& what);

    Engine& engine_;
    DesktopOptions options_;
    DesktopHooks hooks_;
    SDL_Window* window_ = nullptr;
    SDL_GLContext gl_ = nullptr;
    bool imguiReady_ = false;
    bool sdlReady_ = false;
    std::unique_ptr<SceneRenderer> renderer_;
    std::unique_ptr<FrameTarget> sceneTarget_;  // multisampled 3D picture
    std::unique_ptr<FrameTarget> frameTarget_;  // the finished frame, read by screenshots
    std::unique_ptr<FrameTarget> scaledTarget_; // the 3D picture below the window's resolution
    std::unique_ptr<GlProgram> stretch_;        // draws it over the whole frame
    StillPicture still_;                        // the 3D picture while the world stands still
    GLuint stretchVao_ = 0;
    std::unique_ptr<AudioMixer> audio_;
    UiFonts fonts_;
    InputMapper input_;
    UiInteraction ui_;
    OnScreenControls controls_;
    NavOverlay nav_;
    VehicleLink vehicle_;
    ChaseCamera chase_;
    AdCard adCard_;
    SDL_Sensor* accelerometer_ = nullptr;
    GLint maxSamples_ = 0;
    bool hornHeld_ = false;
    std::weak_ptr<Component> hornButton_;
    DriverInput lastDrive_;
    std::uint64_t loadsSeen_ = 0; // the scene manager's load count when a scene was last seen
    bool rendered_ = false;
    glm::ivec2 drawable_{1280, 720};
    glm::vec2 windowToDrawable_{1.0f};
    bool minimised_ = false;
    bool quit_ = false;
    std::uint64_t lastCounter_ = 0;
    std::int64_t framesDrawn_ = 0;
    double lastFrameMs_ = 0.0;
    float frameDt_ = 0.0f;
    // 60 frames a second where the swap does not wait for the display; scripted runs with a
    // fixed frame time go as fast as they can
    FrameLimiter limiter_{60.0};
    // A few frames a second once the menu has been left alone for a while: a menu frame costs
    // tens of milliseconds on a software renderer, and nothing in it needs 60 to look right.
    // Any input wakes the loop at once and brings back the full rate.
    FrameLimiter idleLimiter_{8.0};
    static constexpr double kIdleAfterSeconds = 2.0;
    static constexpr double kStillIdleAfterSeconds = 0.5;
    std::uint64_t lastActivity_ = 0; // performance counter at the last input or scene change
    bool idle() const;
    void paceFrame();
    std::string lastSceneName_;
    int scenesSeen_ = 0;
    double noticeUntil_ = -1.0; // real time the start notice goes; < 0 before its first frame
    std::size_t linksSeen_ = 0;
    double linkNoticeUntil_ = -1.0; // real time the "opened in your browser" notice goes
};

} // namespace hr
