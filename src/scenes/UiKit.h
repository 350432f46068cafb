// Building blocks for the scenes' user interface: panels, labels, pictures and buttons laid
// out on the 1280 x 720 reference canvas, in the game's colors.
#pragma once

#include "platform/core/Media.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Widgets.h"

#include <functional>
#include <string>

namespace hr::ui {

namespace colors {
inline constexpr glm::vec4 kPanel{0.06f, 0.08f, 0.12f, 0.86f};
inline constexpr glm::vec4 kCard{0.12f, 0.16f, 0.22f, 0.92f};
inline constexpr glm::vec4 kButton{0.95f, 0.62f, 0.12f, 1.0f};
inline constexpr glm::vec4 kButtonQuiet{0.25f, 0.32f, 0.42f, 1.0f};
inline constexpr glm::vec4 kGood{0.22f, 0.68f, 0.32f, 1.0f};
inline constexpr glm::vec4 kBad{0.78f, 0.2f, 0.18f, 1.0f};
inline constexpr glm::vec4 kText{1.0f, 1.0f, 1.0f, 1.0f};
inline constexpr glm::vec4 kDim{0.75f, 0.8f, 0.88f, 1.0f};
} // namespace colors

// Where a widget goes: anchor and pivot as fractions of the parent / own rect (0..1, top left),
// an offset and a size in reference pixels.
struct Place {
    glm::vec2 position{0.0f};
    glm::vec2 size{200.0f, 56.0f};
    glm::vec2 anchor{0.5f, 0.5f};
    glm::vec2 pivot{0.5f, 0.5f};
};

// A full-screen (stretched) panel, optionally with a background color.
SceneObject& panel(SceneObject* parent, Scene& scene, std::string name,
                   glm::vec4 background = glm::vec4(0.0f));
// A rectangle with an optional background.
SceneObject& box(SceneObject& parent, std::string name, Place place,
                 glm::vec4 background = glm::vec4(0.0f));
SceneObject& label(SceneObject& parent, std::string name, std::string text, Place place,
                   float fontSize = 24.0f, glm::vec4 color = colors::kText);
SceneObject& picture(SceneObject& parent, std::string name, Texture sprite, Place place);
// A button with a caption; `onClick` runs on every press.
SceneObject& button(SceneObject& parent, std::string name, std::string caption, Place place,
                    std::function<void()> onClick, glm::vec4 color = colors::kButton,
                    float fontSize = 24.0f);

// Where the widget goes on a small screen held across (a phone), whose canvas is smaller in
// reference pixels (at least 960 x 480) so that its buttons reach a finger's size; with
// `fontSize` its text's size there. Returns the widget.
SceneObject& compact(SceneObject& widget, Place place, float fontSize = 0.0f);

// A flat picture of a color with a caption drawn on it.
Texture captionTexture(const std::string& name, glm::vec4 color, const std::string& caption);

// The gold coin drawn beside coin counts and prices.
Texture coinPicture();
// The coin count in the top right corner, just below the banner's strip (panel titles keep
// clear of it); returns the count's label, named `labelName`.
SceneObject& coinBar(SceneObject& canvas, std::string labelName);

} // namespace hr::ui
