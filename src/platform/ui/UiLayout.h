// Where the UI widgets sit on the window and which one the pointer is over. The reference
// canvas (1280 x 720) is scaled uniformly to fit the window; anchors follow the real edges.
// On a screen so small in points (CSS pixels in a browser) that the smallest button would be
// under a finger's size, the reference pixels grow instead until it is not (while a compact
// canvas of kCompactCanvas still fits), and the widgets take their compact places and sizes.
#pragma once

#include "platform/core/SceneManager.h"
#include "platform/core/Widgets.h"

#include <glm/vec2.hpp>
#include <vector>

namespace hr {

struct ScreenRect {
    glm::vec2 min{0.0f};
    glm::vec2 max{0.0f};
    glm::vec2 size() const { return max - min; }
    glm::vec2 center() const { return (min + max) * 0.5f; }
    bool contains(glm::vec2 p) const {
        return p.x >= min.x && p.y >= min.y && p.x < max.x && p.y < max.y;
    }
};

// A finger's target and the smallest text that reads on a phone, in points.
inline constexpr float kFingerPoints = 44.0f;
inline constexpr float kSmallestTextPoints = 14.0f;
// The smallest control the scenes lay out (reference pixels): it must reach a finger's size.
inline constexpr float kSmallestControl = 56.0f;
// The smallest canvas (reference pixels) the compact layouts are made to fit, and the smallest
// text size they use where a widget names none of its own.
inline constexpr glm::vec2 kCompactCanvas{960.0f, 480.0f};
inline constexpr float kCompactFontSize = 19.0f;

// Reference units to window pixels, and the part of the window the scene's widgets lay out
// in: the whole window less the advert banner's strip.
struct CanvasTransform {
    float scale = 1.0f;
    glm::vec2 windowSize{kReferenceCanvas};
    ScreenRect content{{0.0f, 0.0f}, kReferenceCanvas};
    bool compact = false;        // a small screen: the widgets' compact places and sizes
    float pixelsPerPoint = 1.0f; // window pixels per point
};
// The banner's strip keeps at least this height (reference pixels) at the top of the window,
// shown or not, so that the panels do not move when a banner comes or goes.
inline constexpr float kBannerStrip = 50.0f;
CanvasTransform canvasFor(glm::vec2 windowPixels, float pixelsPerPoint = 1.0f);
// The same canvas with the widgets kept out of `topStrip` and `bottomStrip` (pixels).
CanvasTransform reserveStrips(CanvasTransform canvas, float topStrip, float bottomStrip);

// A rect in pixels inside its parent's rect (pixels); `compact` takes its compact place.
ScreenRect layoutRect(const UiRect& rect, const ScreenRect& parent, float scale,
                      bool compact = false);
// A text's size in reference pixels on this canvas.
float fontSizeOn(const Text& text, const CanvasTransform& canvas);

// One widget object to draw, in drawing order (parents before children, later on top).
struct UiItem {
    SceneObject* object = nullptr;
    ScreenRect rect;
    const UiRect* uiRect = nullptr; // none: the object uses its parent's rect
    Image* image = nullptr;         // only when enabled
    Text* text = nullptr;
    float fontSize = 0.0f; // the text's, in reference pixels on this canvas
    Toggle* toggle = nullptr;
    Button* button = nullptr;
    bool blocksPointer = false; // a background or a picture catches the pointer
};

// Every widget of the active scene, then of the surviving objects.
std::vector<UiItem> collectUi(SceneManager& scenes, const CanvasTransform& canvas);

// What a press at `point` reaches: the nearest button or toggle on or above the top-most item
// under it. Both empty when the point is over a non-interactive picture or nothing at all.
struct UiTarget {
    Button* button = nullptr;
    Toggle* toggle = nullptr;
    explicit operator bool() const { return button || toggle; }
};
UiTarget hitTest(const std::vector<UiItem>& items, glm::vec2 point);

} // namespace hr
