// Draws the scene's widgets with Dear ImGui on top of the 3D picture: rect backgrounds,
// pictures with their fill amount, toggles, buttons (with hover, held and disabled looks) and
// labels wrapped in their rects in a clear font scaled to the window.
#pragma once

#include "platform/ui/UiLayout.h"

#include <functional>
#include <string_view>

struct ImFont;
struct ImDrawList;

namespace hr {

// The fonts of the UI, loaded into ImGui's atlas once (a system sans-serif when there is one,
// else ImGui's own).
struct UiFonts {
    ImFont* small = nullptr;
    ImFont* large = nullptr;
    ImFont* bold = nullptr;
    bool scalable = false; // a real outline font was found
};
UiFonts loadUiFonts();

// The font to draw `pixels` high text with.
ImFont* pickFont(const UiFonts& fonts, float pixels, bool bold = false);

// Text wrapped into `width`, shrunk (down to 60 %) until it fits `height`, aligned in the rect.
void drawTextInRect(ImDrawList& list, const UiFonts& fonts, std::string_view text, float pixels,
                    const ScreenRect& rect, int align /*0 left, 1 center, 2 right*/, unsigned color,
                    bool bold = false);

// Whether drawTextInRect can show all of `text` inside `rect` (wrapped, shrunk to 60 % at most).
bool textFits(const UiFonts& fonts, std::string_view text, float pixels, const ScreenRect& rect,
              bool bold = false);
// The size (pixels) drawTextInRect draws `text` at in `rect`, after any shrinking.
float fittedTextPixels(const UiFonts& fonts, std::string_view text, float pixels,
                       const ScreenRect& rect, bool bold = false);
// Where the letters of `text` land when drawn as drawTextInRect draws them.
ScreenRect textInk(const UiFonts& fonts, std::string_view text, float pixels,
                   const ScreenRect& rect, int align, bool bold = false);
// Where an item's label is drawn, its alignment (0 left, 1 center, 2 right) and whether in bold.
ScreenRect textRect(const UiItem& item, float scale);
int textAlign(const UiItem& item);
bool boldText(const UiItem& item);

struct UiDrawState {
    UiTarget hovered;
    const Button* held = nullptr;
};

void drawUi(ImDrawList& list, const std::vector<UiItem>& items, const UiFonts& fonts,
            const CanvasTransform& canvas, const UiDrawState& state,
            const std::function<unsigned(const TextureData*)>& textureFor);

unsigned packColor(glm::vec4 c);

} // namespace hr
