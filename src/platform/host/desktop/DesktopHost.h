// The desktop host: a window in which the game is played. It steps the engine once per
// displayed frame with the keyboard, mouse, touch and gamepad input of that frame, draws the
// scenes (3D and widgets) with OpenGL and Dear ImGui, and plays their sounds. It knows no game
// rules: main.cpp hands it an engine with its scenes and fills the hooks below. It follows the
// active object tagged "Player" (and the trailer its controller pulls) with a chase camera; the
// cab view sits inside the player's child named "Cab" when there is one.
#pragma once

#include "platform/core/Camera.h"
#include "platform/core/ChaseView.h"
#include "platform/core/Engine.h"
#include "platform/core/MapFeed.h"

#include <cstdint>
#include <filesystem>
#include <functional>
#include <glm/gtc/quaternion.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace hr {

struct DesktopOptions {
    int width = 1280;
    int height = 720;
    // Width and height aside: the window opens where the player left it last time, or else at
    // the largest 16:9 size the display takes (full screen on a small display), and its size
    // and place are kept in the engine's settings store for the next run.
    bool fitToScreen = false;
    bool fullscreen = false; // F11 switches at run time
    bool vsync = true;
    bool audio = true;     // false opens no sound device
    bool openLinks = true; // links the game opens go to the system's browser
    // Draw each frame off-screen first so that saveScreenshot can read the frame presented last
    // (scripts, tests). Off, frames are drawn straight into the window: on a software renderer
    // every extra full-window copy costs milliseconds.
    bool screenshots = false;
    // The 3D picture is drawn at this fraction of each side of the window and stretched over
    // it, the widgets drawn at full resolution on top; 1 draws it at the window's resolution.
    // For pictures drawn in software, where a frame's time goes on shading its pixels.
    float sceneScale = 1.0f;
    std::string title = "Haulroad";
    // Loaded at once before the first frame when no scene is active yet.
    std::string startScene;
    // A problem met at start (progress that cannot be saved, say): drawn over the first scene
    // for its first seconds, once. Empty shows nothing.
    std::string notice;
    // > 0: every frame advances the game by exactly this many seconds, whatever the wall clock
    // says (scripted runs, tests). 0: the real frame time, at most 0.1 s.
    float fixedFrameTime = 0.0f;
    // Stop after this many frames; 0 runs until the player quits.
    std::int64_t maxFrames = 0;
    // Buttons the keys press: the first active, pressable one of each list (so Escape resumes
    // while the pause panel shows, and pauses otherwise).
    std::vector<std::string> pauseButtons{"Resume", "Pause"}; // P, Escape, gamepad Start
    std::vector<std::string> hornButtons{"Horn"};             // H, gamepad B (held)
    // The driving controls, the arrow and the small map show only while one of these objects
    // is active (the in-play panel), so a pause, won or lost panel has the screen to itself.
    // Empty: they show whenever a vehicle is driven.
    std::vector<std::string> hudPanels{"gamePlayPanel"};
};

// What the hooks can do with the running host.
class DesktopContext {
  public:
    virtual ~DesktopContext() = default;
    virtual Engine& engine() = 0;
    // Writes the frame presented last (3D and widgets) as a PNG; false, with a log line, when
    // there is no frame yet or the file cannot be written.
    virtual bool saveScreenshot(const std::filesystem::path& file) = 0;
    virtual glm::ivec2 windowSize() const = 0; // drawable pixels
    virtual std::int64_t framesDrawn() const = 0;
    // CPU time of the last frame: engine step, 3D picture, widgets and present, milliseconds.
    virtual double lastFrameMs() const = 0;
    // Ends the run after this frame.
    virtual void quit() = 0;
    // What is wrong with the widgets' layout in the window as it is now: one line per widget
    // under the banner's strip or off the window and per label too long for its rect.
    virtual std::vector<std::string> layoutProblems() = 0;
};

// A view of the scene from one of its own objects (the content's camera component).
struct SceneView {
    glm::vec3 position{0.0f};
    glm::quat rotation{1.0f, 0.0f, 0.0f, 0.0f}; // looks along its +z
    Lens lens; // also the chase camera's, in the near and far views
    // How the host follows the driven truck in this camera's place (the object's ChaseView);
    // none: the defaults.
    std::optional<ChaseTuning> chase;
};

struct DesktopHooks {
    // Once the window and its renderer are made, before anything of the game is drawn: what
    // the window need not wait for (reading the game's content) is done while it opens, and
    // may fill in the hooks below. False ends the run, with the reason in `error`.
    std::function<bool(DesktopHooks& hooks, std::string& error)> windowOpen;
    // Once the OpenGL context exists, before the start scene loads: whether the pictures are
    // drawn in software (no GPU), where the game may want to start on a lighter quality level.
    std::function<void(bool softwareRenderer)> rendererReady;
    // Before each frame; false ends the run (a script that has finished, say).
    std::function<bool(DesktopContext&)> beforeFrame;
    // After each frame has been presented.
    std::function<void(DesktopContext&)> afterFrame;
    // The scene's own camera; without this hook (or when it gives nothing) the active object
    // named "Main Camera" is used, with the lens of its Camera and the ChaseView it carries
    // (the defaults of each where it carries none).
    std::function<std::optional<SceneView>(SceneManager&)> sceneCamera;
    // The small map's roads and water, and the route and arrow.
    MapFeed map;
};

// Opens the window and runs until the player quits, the game quits, `maxFrames` pass or
// beforeFrame says stop. 0 on a normal end; 1 when no window or OpenGL context could be made
// (the reason is logged and printed).
int runDesktop(Engine& engine, const DesktopOptions& options, DesktopHooks hooks = {});

// A message in a window of its own, waiting for the player to close it (a game that cannot
// start at all says why there). False when no window can be shown.
bool showMessageWindow(const std::string& title, const std::string& text);

// "1280x720" (also "1280X720"); nothing for malformed text or sizes outside 320x240..7680x4320.
std::optional<glm::ivec2> parseWindowSize(std::string_view text);

} // namespace hr
