#include "platform/ui/UiLayoutCheck.h"

#include "platform/core/SceneObject.h"

#include <cmath>

namespace hr {

namespace {

bool overlaps(const ScreenRect& a, const ScreenRect& b) {
    return a.min.x < b.max.x && b.min.x < a.max.x && a.min.y < b.max.y && b.min.y < a.max.y;
}

std::string describe(const ScreenRect& r) {
    auto n = [](float v) { return std::to_string(static_cast<int>(std::lround(v))); };
    return "(" + n(r.min.x) + "," + n(r.min.y) + ")-(" + n(r.max.x) + "," + n(r.max.y) + ")";
}

bool related(const SceneObject* a, const SceneObject* b) {
    for (const SceneObject* o = a; o; o = o->parent())
        if (o == b) return true;
    for (const SceneObject* o = b; o; o = o->parent())
        if (o == a) return true;
    return false;
}

// A label whose letters another widget, drawn after it and not part of it, lies over: another
// label's letters, a picture, or a box with a background. Backdrops that fill their parent
// (a panel's dimming) cover on purpose and are left out.
void coveredLabels(const std::vector<UiItem>& items, const UiFonts& fonts,
                   const CanvasTransform& canvas, std::vector<std::string>& problems) {
    const float s = canvas.scale;
    auto inkOf = [&](const UiItem& i) {
        const ScreenRect ink = textInk(fonts, i.text->text, i.text->fontSize * s, textRect(i, s),
                                       textAlign(i), boldText(i));
        return ScreenRect{ink.min + 1.0f, ink.max - 1.0f};
    };
    for (std::size_t a = 0; a < items.size(); ++a) {
        const UiItem& label = items[a];
        if (!label.text || label.text->text.empty()) continue;
        const ScreenRect ink = inkOf(label);
        for (std::size_t b = a + 1; b < items.size(); ++b) {
            const UiItem& over = items[b];
            if (related(label.object, over.object)) continue;
            const bool stretched = over.uiRect && over.uiRect->stretch;
            ScreenRect cover = over.rect;
            if (over.text && !over.text->text.empty() && !over.image &&
                !(over.uiRect && over.uiRect->background.a > 0.0f))
                cover = inkOf(over);
            else if (stretched ||
                     !(over.image || (over.uiRect && over.uiRect->background.a > 0.0f)))
                continue;
            if (overlaps(ink, cover))
                problems.push_back(label.object->path() + ": \"" + label.text->text +
                                   "\" lies under " + over.object->path());
        }
    }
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
    coveredLabels(items, fonts, canvas, problems);
    return problems;
}

} // namespace hr
