/*
 * Paints laid-out UI items through ImGui's draw list and fits their text into rectangles. fitText
 * is the common core: the fit test, the size query, the ink bounds and the drawing all go through
 * it, so they agree on font, size and line breaks. drawUi takes the items in list order, later
 * ones over earlier ones, and layers each from background and picture through button state and
 * check box to text. The fonts come from loadUiFonts, which needs a live ImGui context.
 */
#include "platform/ui/UiDrawer.h"

#include "platform/core/SceneObject.h"
#include "platform/render/FontFiles.h"

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <imgui.h>
#include <string>
#include <vector>

namespace hr {

// Clamping keeps each channel within its byte; a larger value would spill into its neighbour when
// packed. Adding 0.5 rounds to the nearest step, so 0.5 becomes 128.
unsigned packColor(glm::vec4 c) {
    c = glm::clamp(c, glm::vec4(0.0f), glm::vec4(1.0f));
    return IM_COL32(static_cast<int>(c.r * 255.0f + 0.5f), static_cast<int>(c.g * 255.0f + 0.5f),
                    static_cast<int>(c.b * 255.0f + 0.5f), static_cast<int>(c.a * 255.0f + 0.5f));
}

UiFonts loadUiFonts() {
    ImGuiIO& io = ImGui::GetIO();
    UiFonts f;
    ImFontConfig cfg;
    cfg.OversampleH = 2;
    cfg.OversampleV = 1;
    if (auto path = systemFontFile(false)) {
        // Two sizes of the same face are baked, 20 and 44 pixels, so that pickFont can choose the
        // one that needs less scaling.
        f.small = io.Fonts->AddFontFromFileTTF(path->c_str(), 20.0f, &cfg);
        f.large = io.Fonts->AddFontFromFileTTF(path->c_str(), 44.0f, &cfg);
    }
    // Bold is tried only when the regular face loaded, so bold text never stands beside the
    // built-in fallback font.
    if (auto path = systemFontFile(true); path && f.small)
        f.bold = io.Fonts->AddFontFromFileTTF(path->c_str(), 44.0f, &cfg);
    f.scalable = f.small && f.large;
    // If either size failed, both are replaced, so small and large text never come from different
    // faces.
    if (!f.scalable) {
        f.small = f.large = io.Fonts->AddFontDefault();
    }
    // Lets pickFont return the bold entry without a check of its own.
    if (!f.bold) f.bold = f.large;
    return f;
}

// Bold has no small size, so at 16 pixels or less a bold request gets the regular small font.
ImFont* pickFont(const UiFonts& fonts, float pixels, bool bold) {
    if (bold && pixels > 16.0f) return fonts.bold;
    return pixels <= 24.0f ? fonts.small : fonts.large;
}

namespace {

// Points into the caller's text and owns nothing, so that text must outlive the line.
struct Line {
    const char* begin;
    const char* end;
};

// Splits at newlines first, then by width. Spaces at a break belong to neither line, which keeps
// centred lines centred. An empty line between two newlines is kept, but a newline at the very end
// adds none.
std::vector<Line> wrap(ImFont* font, float pixels, const char* text, const char* end, float width) {
    std::vector<Line> lines;
    const float scale = pixels / font->FontSize;
    const char* s = text;
    while (s < end) {
        const char* newline = std::find(s, end, '\n');
        // The search ends at the newline, so one call never wraps across two paragraphs. The floor
        // of 1 covers rectangles with no width left.
        const char* cut = font->CalcWordWrapPositionA(scale, s, newline, std::max(width, 1.0f));
        if (cut == s) cut = s + 1; // a word wider than the rect still makes progress
        // On an empty line the forced step above would pass the newline; pulling it back yields a
        // line of no length.
        if (cut > newline) cut = newline;
        const char* lineEnd = cut;
        while (lineEnd > s && lineEnd[-1] == ' ')
            --lineEnd;
        lines.push_back({s, lineEnd});
        s = cut;
        while (s < newline && *s == ' ')
            ++s;
        // Steps over the newline itself. Without this the loop would stay on it for ever.
        if (s == newline && newline < end) ++s;
    }
    return lines;
}

// The text wrapped into the rect at the largest size (down to 60 %) at which it fits.
struct FittedText {
    ImFont* font = nullptr;
    float px = 0.0f;
    std::vector<Line> lines;
    bool fits = true;
};

// Tries the asked size, then 90 % of it each time: 40 goes to 36, 32.4, 29.2, 26.2 and 23.6. Only
// height drives the shrinking; width is checked once at the end and affects fits alone. The result
// may still not fit, and callers draw it anyway.
FittedText fitText(const UiFonts& fonts, std::string_view text, float pixels,
                   const ScreenRect& rect, bool bold) {
    FittedText f;
    const char* begin = text.data();
    const char* end = text.data() + text.size();
    const glm::vec2 size = rect.size();
    f.px = pixels;
    for (int attempt = 0; attempt < 6; ++attempt) {
        // Chosen anew on each try, because shrinking can cross the limit between the large and the
        // small font.
        f.font = pickFont(fonts, f.px, bold);
        f.lines = wrap(f.font, f.px, begin, end, size.x);
        // A line takes 1.15 times the text size, so two lines at 20 pixels need 46. The half pixel
        // forgives rounding.
        f.fits = static_cast<float>(f.lines.size()) * f.px * 1.15f <= size.y + 0.5f;
        // Leaves before the size shrinks again, so px is the size that the stored lines were
        // wrapped at.
        if (f.fits || f.px < pixels * 0.62f) break;
        f.px *= 0.9f;
    }
    for (const Line& l : f.lines)
        if (f.font->CalcTextSizeA(f.px, 1e9f, 0.0f, l.begin, l.end).x > size.x + 0.5f)
            f.fits = false;
    return f;
}

} // namespace

// Text that drawTextInRect would skip, empty or at most one pixel high, counts as fitting.
bool textFits(const UiFonts& fonts, std::string_view text, float pixels, const ScreenRect& rect,
              bool bold) {
    if (text.empty() || pixels <= 1.0f) return true;
    return fitText(fonts, text, pixels, rect, bold).fits;
}

// Gives the size the text will really be drawn at, which can be smaller than asked.
float fittedTextPixels(const UiFonts& fonts, std::string_view text, float pixels,
                       const ScreenRect& rect, bool bold) {
    if (text.empty() || pixels <= 1.0f) return pixels;
    return fitText(fonts, text, pixels, rect, bold).px;
}

// The bounds of what drawTextInRect paints, without its shadow. Both place the text by the same
// formulas, so a change to one must be made in the other. Nothing to draw gives an empty rectangle
// at the centre.
ScreenRect textInk(const UiFonts& fonts, std::string_view text, float pixels,
                   const ScreenRect& rect, int align, bool bold) {
    if (text.empty() || pixels <= 1.0f) return {rect.center(), rect.center()};
    const FittedText fitted = fitText(fonts, text, pixels, rect, bold);
    const float lineHeight = fitted.px * 1.15f;
    const float total = static_cast<float>(fitted.lines.size()) * lineHeight;
    const glm::vec2 size = rect.size();
    float width = 0.0f;
    for (const Line& l : fitted.lines)
        width =
            std::max(width, fitted.font->CalcTextSizeA(fitted.px, 1e9f, 0.0f, l.begin, l.end).x);
    ScreenRect ink;
    // Centres the block: 46 pixels of text in a height of 100 start 27 below the top. Text that is
    // too tall starts at the top edge and runs out below.
    ink.min.y = rect.min.y + std::max(0.0f, (size.y - total) * 0.5f);
    ink.max.y = ink.min.y + total;
    ink.min.x = align == 0
                    ? rect.min.x
                    : (align == 2 ? rect.max.x - width : rect.min.x + (size.x - width) * 0.5f);
    ink.max.x = ink.min.x + width;
    return ink;
}

// align is 0 for left, 1 for centre and 2 for right, as textAlign gives it.
void drawTextInRect(ImDrawList& list, const UiFonts& fonts, std::string_view text, float pixels,
                    const ScreenRect& rect, int align, unsigned color, bool bold) {
    if (text.empty() || pixels <= 1.0f) return;
    const glm::vec2 size = rect.size();
    const FittedText fitted = fitText(fonts, text, pixels, rect, bold);
    const float px = fitted.px;
    ImFont* font = fitted.font;
    const std::vector<Line>& lines = fitted.lines;
    const float lineHeight = px * 1.15f;
    const float total = static_cast<float>(lines.size()) * lineHeight;
    float y = rect.min.y + std::max(0.0f, (size.y - total) * 0.5f);
    // a soft shadow keeps light text readable over the 3D picture
    const bool light = ((color >> IM_COL32_R_SHIFT) & 0xff) + ((color >> IM_COL32_G_SHIFT) & 0xff) +
                           ((color >> IM_COL32_B_SHIFT) & 0xff) >
                       3 * 150;
    const unsigned alpha = (color >> IM_COL32_A_SHIFT) & 0xff;
    // The shadow has 60 % of the text's alpha, so it fades together with the text: 255 gives 153.
    const unsigned shadow = IM_COL32(0, 0, 0, alpha * 6 / 10);
    for (const Line& l : lines) {
        const float w = font->CalcTextSizeA(px, 1e9f, 0.0f, l.begin, l.end).x;
        float x = rect.min.x;
        if (align == 1) x = rect.min.x + (size.x - w) * 0.5f;
        if (align == 2) x = rect.max.x - w;
        // The shadow's offset grows with the text, 2 pixels at size 44, but stays at least 1 so
        // that it shows on small text.
        const float off = std::max(1.0f, px / 22.0f);
        if (light) list.AddText(font, px, ImVec2(x + off, y + off), shadow, l.begin, l.end);
        list.AddText(font, px, ImVec2(x, y), color, l.begin, l.end);
        y += lineHeight;
    }
}

// Takes a square as wide as the row is high off the left of a toggle. drawUi centres the check box
// in that same square, so the two must change together.
ScreenRect textRect(const UiItem& item, float scale) {
    ScreenRect r = item.rect;
    // a label on a toggle sits right of its check box
    if (item.toggle) r.min.x += (r.max.y - r.min.y);
    const float inset = item.button ? 6.0f * scale : 0.0f;
    r.min.x += inset;
    r.max.x -= inset;
    return r;
}

int textAlign(const UiItem& item) {
    if (!item.text) return 1;
    return item.text->align == Text::Align::Left ? 0
                                                 : (item.text->align == Text::Align::Right ? 2 : 1);
}

// Tests the component's own fontSize, before canvas scaling, so the choice does not vary with the
// window's size.
bool boldText(const UiItem& item) {
    return item.button && item.text && item.text->fontSize >= 20.0f;
}

void drawUi(ImDrawList& list, const std::vector<UiItem>& items, const UiFonts& fonts,
            const CanvasTransform& canvas, const UiDrawState& state,
            const std::function<unsigned(const TextureData*)>& textureFor) {
    const float s = canvas.scale;
    for (const UiItem& item : items) {
        const ImVec2 a(item.rect.min.x, item.rect.min.y), b(item.rect.max.x, item.rect.max.y);
        const bool isButton = item.button != nullptr;
        const float rounding = isButton ? 10.0f * s : 0.0f;
        const bool hasBackground = item.uiRect && item.uiRect->background.a > 0.0f;
        if (hasBackground) list.AddRectFilled(a, b, packColor(item.uiRect->background), rounding);
        if (item.image) {
            const Image& img = *item.image;
            const float fill = std::clamp(img.fillAmount, 0.0f, 1.0f);
            // a toggle's picture sits right of its check box, as its label does
            const ImVec2 start(item.toggle ? a.x + (b.y - a.y) : a.x, a.y);
            // A partly filled picture is cut, not squeezed: a fill of 0.25 shows a quarter of the
            // width with a quarter of the texture's range.
            const ImVec2 fillEnd(start.x + (b.x - start.x) * fill, b.y);
            if (fill > 0.0f) {
                if (img.sprite) {
                    const glm::vec2 o = img.material.textureOffset;
                    const glm::vec2 sc = img.material.textureScale;
                    const auto tex = static_cast<std::intptr_t>(textureFor(img.sprite.get()));
                    list.AddImage(reinterpret_cast<ImTextureID>(tex), start, fillEnd,
                                  ImVec2(o.x, o.y), ImVec2(o.x + sc.x * fill, o.y + sc.y),
                                  packColor(img.color));
                } else {
                    list.AddRectFilled(start, fillEnd, packColor(img.color), rounding);
                }
            }
        }
        if (isButton) {
            const Button& btn = *item.button;
            // a button whose picture is switched off (a locked truck's select) shows nothing
            if (!hasBackground && !item.image && !item.object->getComponent<Image>())
                list.AddRectFilled(a, b, IM_COL32(28, 96, 186, 235), rounding);
            // At most one tint applies: disabled wins over held, and held over hovered. It goes on
            // before the text, so the label keeps its full colour.
            if (!btn.interactable)
                list.AddRectFilled(a, b, IM_COL32(70, 70, 70, 150), rounding);
            else if (state.held == &btn)
                list.AddRectFilled(a, b, IM_COL32(0, 0, 0, 70), rounding);
            else if (state.hovered.button == &btn)
                list.AddRectFilled(a, b, IM_COL32(255, 255, 255, 40), rounding);
        }
        if (item.toggle) {
            const float h = b.y - a.y;
            // 70 % of the row's height, but no more than 34 canvas units in tall rows.
            const float box = std::min(h * 0.7f, 34.0f * s);
            const ImVec2 c0(a.x + (h - box) * 0.5f, a.y + (h - box) * 0.5f);
            const ImVec2 c1(c0.x + box, c0.y + box);
            list.AddRectFilled(c0, c1, IM_COL32(245, 245, 245, 240), 4.0f * s);
            list.AddRect(c0, c1, IM_COL32(40, 40, 40, 255), 4.0f * s, 0, 2.0f * s);
            if (item.toggle->isOn()) {
                // The tick's three corners are fractions of the box, so it keeps its shape at
                // every scale.
                const ImVec2 p0(c0.x + box * 0.2f, c0.y + box * 0.52f);
                const ImVec2 p1(c0.x + box * 0.42f, c0.y + box * 0.75f);
                const ImVec2 p2(c0.x + box * 0.8f, c0.y + box * 0.25f);
                list.AddLine(p0, p1, IM_COL32(20, 140, 60, 255), 4.0f * s);
                list.AddLine(p1, p2, IM_COL32(20, 140, 60, 255), 4.0f * s);
            }
            if (state.hovered.toggle == item.toggle)
                list.AddRectFilled(a, b, IM_COL32(255, 255, 255, 30), 4.0f * s);
        }
        // Text comes last, so no fill or tint of the same item covers it.
        if (item.text) {
            const Text& t = *item.text;
            drawTextInRect(list, fonts, t.text, item.fontSize * s, textRect(item, s),
                           textAlign(item), packColor(t.color), boldText(item));
        }
    }
}

} // namespace hr
