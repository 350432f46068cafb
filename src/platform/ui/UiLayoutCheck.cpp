/*
 * Measures a collected item list against the window, the reserved strips, the fit of its texts and
 * the items drawn later, and reports in words or as JSON. layoutProblems goes item by item, then
 * hands the whole list to coveredLabels, which relies on its drawing order. Texts are measured
 * with the drawer's own helpers at the item's font size times canvas.scale, so the canvas must be
 * the one the items were collected with.
 */
#include "platform/ui/UiLayoutCheck.h"

#include "platform/core/SceneObject.h"

#include <cmath>

namespace hr {

namespace {

// The comparisons are strict, so rects that merely share an edge do not overlap.
bool overlaps(const ScreenRect& a, const ScreenRect& b) {
    return a.min.x < b.max.x && b.min.x < a.max.x && a.min.y < b.max.y && b.min.y < a.max.y;
}

std::string whole(float v) {
    return std::to_string(static_cast<int>(std::lround(v)));
}

std::string describe(const ScreenRect& r) {
    return "(" + whole(r.min.x) + "," + whole(r.min.y) + ")-(" + whole(r.max.x) + "," +
           whole(r.max.y) + ")";
}

// On a phone: every control a finger's size, every text large enough to read.
void phoneSizes(const UiItem& item, const UiFonts& fonts, const CanvasTransform& canvas,
                std::vector<std::string>& problems) {
    constexpr float kSlack = 0.5f; // points, the rounding of the scaled reference pixels
    // Window pixels become points here, so the limits hold on dense screens: 88 pixels at 2 pixels
    // per point are 44 points.
    const glm::vec2 points = item.rect.size() / canvas.pixelsPerPoint;
    const std::string name = item.object->path();
    // With the slack a side of 43.6 points passes and one of 43.4 is reported.
    if ((item.button || item.toggle) &&
        (points.x < kFingerPoints - kSlack || points.y < kFingerPoints - kSlack))
        problems.push_back(name + " is " + whole(points.x) + " x " + whole(points.y) +
                           " points, under a finger's " + whole(kFingerPoints));
    if (item.text && !item.text->text.empty()) {
        // The size after shrinking is what counts: 19 units at scale 0.786 are 14.9 pixels, which
        // passes at one pixel per point, but the same text shrunk to 60 % is drawn at about 9 and
        // is reported.
        const float px = fittedTextPixels(fonts, item.text->text, item.fontSize * canvas.scale,
                                          textRect(item, canvas.scale), boldText(item));
        if (px / canvas.pixelsPerPoint < kSmallestTextPoints - 0.05f)
            problems.push_back(name + ": \"" + item.text->text + "\" is drawn at " +
                               std::to_string(px / canvas.pixelsPerPoint).substr(0, 4) +
                               " points, under " + whole(kSmallestTextPoints));
    }
}

// True for the same object or when either is an ancestor of the other; siblings are not related.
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
        const ScreenRect ink =
            textInk(fonts, i.text->text, i.fontSize * s, textRect(i, s), textAlign(i), boldText(i));
        // Drawn in by a pixel on each side, so two labels must overlap by more than two pixels,
        // and a label and a box by more than one, before it counts.
        return ScreenRect{ink.min + 1.0f, ink.max - 1.0f};
    };
    for (std::size_t a = 0; a < items.size(); ++a) {
        const UiItem& label = items[a];
        if (!label.text || label.text->text.empty()) continue;
        const ScreenRect ink = inkOf(label);
        // Later items are drawn on top, so only those after the label can cover it.
        for (std::size_t b = a + 1; b < items.size(); ++b) {
            const UiItem& over = items[b];
            // Keeps a button's box and its own caption from being reported against each other.
            if (related(label.object, over.object)) continue;
            const bool stretched = over.uiRect && over.uiRect->stretch;
            ScreenRect cover = over.rect;
            // A bare label covers only where its letters land, not over its whole rect, and this
            // holds for a stretched one too. Text with a picture or a background falls through and
            // counts by its full rect, unless it is stretched.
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
    // The strips are whatever reserveStrips cut from the content rect, so the canvas passed in
    // must already carry them.
    const ScreenRect topStrip{{0.0f, 0.0f}, {w.x, canvas.content.min.y}};
    const ScreenRect bottomStrip{{0.0f, canvas.content.max.y}, w};
    constexpr float kSlack = 0.5f; // rounding of the scaled reference pixels
    // A screen too small for even the compact canvas at a finger's scale gets what fits.
    const bool fingerSized = canvas.compact && canvas.scale / canvas.pixelsPerPoint >=
                                                   kFingerPoints / kSmallestControl - 1e-4f;
    for (const UiItem& item : items) {
        const ScreenRect& r = item.rect;
        // An item with no area shows nothing to measure; it can still take part in coveredLabels.
        if (r.size().x <= 0.0f || r.size().y <= 0.0f) continue;
        const std::string name = item.object->path();
        // Pulled in by half a pixel on each side, so a rect that rounding pushes 0.4 pixels over
        // an edge is not reported.
        ScreenRect inner{r.min + kSlack, r.max - kSlack};
        if (overlaps(inner, topStrip) || overlaps(inner, bottomStrip))
            problems.push_back(name + " " + describe(r) + " lies under the banner's strip");
        if (inner.min.x < 0.0f || inner.min.y < 0.0f || inner.max.x > w.x || inner.max.y > w.y)
            problems.push_back(name + " " + describe(r) + " leaves the window");
        if (item.text && !item.text->text.empty() &&
            !textFits(fonts, item.text->text, item.fontSize * canvas.scale,
                      textRect(item, canvas.scale), boldText(item)))
            problems.push_back(name + ": \"" + item.text->text + "\" does not fit its rect " +
                               describe(r));
        // A 667 x 375 window at one pixel per point ends at scale 0.695, under 44 / 56 = 0.786, so
        // its controls could not reach a finger's size and are not held to it.
        if (fingerSized) phoneSizes(item, fonts, canvas, problems);
    }
    // Runs once after the loop, since it compares pairs across the whole list.
    coveredLabels(items, fonts, canvas, problems);
    return problems;
}

std::string widgetReport(const std::vector<UiItem>& items, const UiFonts& fonts,
                         const CanvasTransform& canvas) {
    // Rounds to a tenth, though to_string still writes six decimals: 12.34 becomes 12.300000.
    auto number = [](float v) { return std::to_string(std::lround(v * 10.0f) / 10.0); };
    auto quoted = [](const std::string& s) {
        std::string out = "\"";
        for (const char c : s) {
            if (c == '"' || c == '\\') out += '\\';
            // Control characters such as line breaks are dropped, not escaped. The cast matters
            // where char is signed: the bytes of non-ASCII UTF-8 letters would be negative and be
            // dropped as well.
            if (static_cast<unsigned char>(c) >= 0x20) out += c;
        }
        return out + "\"";
    };
    const float p = canvas.pixelsPerPoint;
    std::string out = "[";
    for (const UiItem& item : items) {
        const bool control = item.button || item.toggle;
        const bool text = item.text && !item.text->text.empty();
        // Pictures and boxes without text are left out, as are items with no area.
        if ((!control && !text) || item.rect.size().x <= 0.0f || item.rect.size().y <= 0.0f)
            continue;
        const float px =
            text ? fittedTextPixels(fonts, item.text->text, item.fontSize * canvas.scale,
                                    textRect(item, canvas.scale), boldText(item))
                 : 0.0f;
        // Only the opening bracket is there before the first entry, so skipped items leave no
        // stray comma.
        if (out.size() > 1) out += ",";
        out += "{\"path\":" + quoted(item.object->path()) +
               ",\"control\":" + (control ? "true" : "false") +
               ",\"x\":" + number(item.rect.min.x / p) + ",\"y\":" + number(item.rect.min.y / p) +
               ",\"w\":" + number(item.rect.size().x / p) +
               ",\"h\":" + number(item.rect.size().y / p) + ",\"text\":" + number(px / p) + "}";
    }
    return out + "]";
}

} // namespace hr
