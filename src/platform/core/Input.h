// Pointer and touch input for one frame: fixed at the start of the frame by the host.
#pragma once

#include <glm/vec2.hpp>
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace hr {

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

struct Touch {
    int id = 0;
    TouchPhase phase = TouchPhase::Began;
    glm::vec2 position{0.0f};      // screen pixels, origin top left
    glm::vec2 deltaPosition{0.0f}; // movement since the previous frame
};

// The input of one frame as the host fixed it.
struct InputState {
    std::vector<Touch> touches;
    std::map<std::string, float, std::less<>> axes; // "Mouse X", "Mouse Y", "Mouse ScrollWheel"
    bool pointerHeld = false;                       // primary button or a touch
    glm::vec2 pointerPosition{0.0f};
    glm::vec2 screenSize{0.0f}; // pixels drawn; 0 where nothing is drawn (headless)
    // Pixels per reference pixel of the widgets (larger on a phone than the 1280 x 720 canvas
    // scaled to fit); 0 where nothing is drawn.
    float uiScale = 0.0f;
};

class Input {
  public:
    const std::vector<Touch>& touches() const { return state_.touches; }
    std::size_t touchCount() const { return state_.touches.size(); }
    const Touch* touch(std::size_t index) const {
        return index < state_.touches.size() ? &state_.touches[index] : nullptr;
    }
    // 0 for an axis that moved nowhere this frame (or is unknown).
    float axis(std::string_view name) const;
    bool pointerHeld() const { return state_.pointerHeld; }
    glm::vec2 pointerPosition() const { return state_.pointerPosition; }
    glm::vec2 screenSize() const { return state_.screenSize; }
    float uiScale() const { return state_.uiScale; }

    // Frame step 1.
    void setFrameState(InputState state) { state_ = std::move(state); }
    const InputState& state() const { return state_; }

  private:
    InputState state_;
};

} // namespace hr
