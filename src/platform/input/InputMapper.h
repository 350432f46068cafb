// Turns SDL events into the engine's input of a frame (touches, pointer, the "Mouse X",
// "Mouse Y" and "Mouse ScrollWheel" axes), the driver's controls from keyboard and gamepad,
// and the host's own key actions (camera, pause, horn, recover, full screen).
#pragma once

#include "platform/core/Input.h"
#include "platform/vehicle/DriverInput.h"

#include <SDL.h>
#include <glm/vec2.hpp>
#include <map>
#include <vector>

namespace hr {

enum class HostAction { CycleCamera, Pause, Recover, HornDown, HornUp, ToggleFullscreen, Quit };

// A pointer going down, moving or coming up: the mouse (id -1) or a finger.
struct PointerEvent {
    enum class Kind { Down, Move, Up } kind = Kind::Down;
    int id = -1;
    glm::vec2 position{0.0f}; // window pixels
};

class InputMapper {
  public:
    // Pointer motion to the axes: pixels x this (a drag of 10 pixels reads 1).
    static constexpr float kAxisPerPixel = 0.1f;
    static constexpr float kScrollPerNotch = 0.1f;

    ~InputMapper();
    // `windowToDrawable` scales SDL's window coordinates to drawable pixels.
    void handle(const SDL_Event& e, glm::vec2 windowToDrawable);
    // The input of the frame about to run; touches that ended are dropped afterwards.
    InputState takeFrameState();
    // Keyboard and gamepad driving, smoothed over `dt` real seconds.
    DriverInput driving(float dt);
    std::vector<HostAction> takeActions();
    std::vector<PointerEvent> takePointerEvents();
    glm::vec2 pointerPosition() const { return pointer_; }
    bool mouseHeld() const { return mouseHeld_; }
    // Opens the first game controller when none is open.
    void openControllers();
    void closeControllers();

  private:
    void touch(int id, TouchPhase phase, glm::vec2 position);

    struct Finger {
        glm::vec2 position{0.0f};
        glm::vec2 delta{0.0f};
        TouchPhase phase = TouchPhase::Began;
    };
    std::map<int, Finger> fingers_; // -1 is the mouse
    glm::vec2 pointer_{0.0f};
    glm::vec2 motion_{0.0f};
    float scroll_ = 0.0f;
    bool mouseHeld_ = false;
    std::vector<HostAction> actions_;
    std::vector<PointerEvent> pointerEvents_;
    float keySteer_ = 0.0f;
    SDL_GameController* pad_ = nullptr;
};

} // namespace hr
