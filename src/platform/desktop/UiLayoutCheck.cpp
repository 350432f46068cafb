/*
 * Checks laid-out UI items against the canvas and returns one readable line per problem found. An
 * item with a positive area is tested for overlap with the strips above and below the canvas
 * content, for leaving the window, and for text too big for its rect, so one item can yield up to
 * three lines.
 */
#include "platform/desktop/UiLayoutCheck.h"

#include "platform/core/SceneObject.h"

#include <cmath>

namespace hr {

namespace {

// Strict comparisons: rects that only share an edge do not overlap.
bool overlaps(const ScreenRect& a, const ScreenRect& b) {
    return a.min.x < b.max.x && b.min.x < a.max.x && a.min.y < b.max.y && b.min.y < a.max.y;
}

std::string describe(const ScreenRect& r) {
    auto n = [](float v) { return std::to_string(static_cast<int>(std::lround(v))); };
    return "(" + n(r.min.x) + "," + n(r.min.y) + ")-(" + n(r.max.x) + "," + n(r.max.y) + ")";
}

} // namespace

std::vector<std::string> layoutProblems(const std::vector<UiItem>& items, const UiFonts& fonts,
                                        const CanvasTransform& canvas) {
    std::vector<std::string> problems;
    const glm::vec2 w = canvas.windowSize;
    const ScreenRect topStrip{{0.0f, 0.0f}, {w.x, canvas.content.min.y}};
    const ScreenRect bottomStrip{{0.0f, canvas.content.max.y}, w};
    constexpr float kSlack = 0.5f; // rounding of the scaled reference pixels
    for (const UiItem& item : items) {
        const ScreenRect& r = item.rect;
        if (r.size().x <= 0.0f || r.size().y <= 0.0f) continue;
        const std::string name = item.object->path();
        // Shrunk by half a pixel on each side, so an edge at -0.4 becomes 0.1 and passes as
        // rounding.
        ScreenRect inner{r.min + kSlack, r.max - kSlack};
        if (overlaps(inner, topStrip) || overlaps(inner, bottomStrip))
            problems.push_back(name + " " + describe(r) + " lies under the banner's strip");
        if (inner.min.x < 0.0f || inner.min.y < 0.0f || inner.max.x > w.x || inner.max.y > w.y)
            problems.push_back(name + " " + describe(r) + " leaves the window");
        if (item.text && !item.text->text.empty() &&
            !textFits(fonts, item.text->text, item.text->fontSize * canvas.scale,
                      textRect(item, canvas.scale), boldText(item)))
            problems.push_back(name + ": \"" + item.text->text + "\" does not fit its rect " +
                               describe(r));
    }
    return problems;
}

} // namespace hr
