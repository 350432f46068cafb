// UI widgets as components: state and behaviour only; the desktop host draws them.
// Layout is a rect on a 1280 x 720 reference canvas, relative to the parent's rect.
#pragma once

#include "platform/core/Component.h"
#include "platform/core/Media.h"

#include <functional>
#include <glm/vec2.hpp>
#include <glm/vec4.hpp>
#include <optional>
#include <string>
#include <vector>

namespace hr {

inline constexpr glm::vec2 kReferenceCanvas{1280.0f, 720.0f};

// Where a widget sits: `anchor` is a point of the parent rect (0..1, origin top left),
// `pivot` the matching point of this rect, `position` an offset in reference pixels.
struct UiRect final : Component {
    glm::vec2 anchor{0.5f, 0.5f};
    glm::vec2 pivot{0.5f, 0.5f};
    glm::vec2 position{0.0f};
    glm::vec2 size{100.0f, 40.0f};
    bool stretch = false;       // fill the parent rect instead (panels)
    glm::vec4 background{0.0f}; // RGBA; alpha 0 draws nothing
    // Where the widget sits on a small screen (a phone held across), whose reference pixels
    // are larger so that a finger finds every button: the canvas there has fewer of them, and
    // a layout made for 1280 x 720 may not fit it. Unset, the widget keeps its place.
    struct Placement {
        glm::vec2 anchor{0.5f, 0.5f};
        glm::vec2 pivot{0.5f, 0.5f};
        glm::vec2 position{0.0f};
        glm::vec2 size{100.0f, 40.0f};
    };
    std::optional<Placement> compact;
};

struct Text final : Component {
    std::string text;
    float fontSize = 24.0f;
    // The size on a small screen (see UiRect::compact); 0 keeps fontSize, raised to what can
    // be read there.
    float compactFontSize = 0.0f;
    glm::vec4 color{1.0f};
    enum class Align { Left, Center, Right } align = Align::Center;
};

// A picture with a fill amount (0..1, for bars) and an on/off switch (the enabled flag).
struct Image final : Component {
    Texture sprite;
    float fillAmount = 1.0f;
    glm::vec4 color{1.0f};
    Material material; // its texture offset scrolls repeating pictures
};

// An on/off toggle; its change notification runs whenever its state changes, also from code.
class Toggle final : public Component {
  public:
    bool isOn() const { return isOn_; }
    void setIsOn(bool on);
    std::vector<std::function<void(bool)>> onValueChanged;

  private:
    bool isOn_ = true;
};

// A button: bound operations run on press, unless it is disabled (not interactable).
class Button final : public Component {
  public:
    bool interactable = true;
    std::vector<std::function<void()>> onClick;
    // Also fired while held/released, for hold-to-use buttons (horn, pedals).
    std::vector<std::function<void()>> onPointerDown;
    std::vector<std::function<void()>> onPointerUp;
    // Presses the button as a player would; false (and nothing runs) when it cannot be pressed.
    bool press();
    bool pressable() const;
    void pointerDown();
    void pointerUp();
    bool held() const { return held_; }

  private:
    bool held_ = false;
};

} // namespace hr
