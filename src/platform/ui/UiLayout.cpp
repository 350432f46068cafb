/*
 * Turns a window size into a scale, flattens the object trees into a list of items with pixel
 * rects, and finds the control under a point. canvasFor picks the scale, reserveStrips narrows the
 * content rect, collectUi lays the roots out in it, and hitTest reads the list backwards. The
 * list's order thus decides both drawing and hit priority. Items hold raw pointers into the
 * scenes, so a list must not be used after its objects are gone.
 */
#include "platform/ui/UiLayout.h"

#include <algorithm>
#include <glm/common.hpp>
#include <glm/geometric.hpp>

namespace hr {

namespace {
// The smaller ratio, so that the whole canvas fits: 1920 x 1440 over 1280 x 720 gives 1.5, not 2.
float fit(glm::vec2 window, glm::vec2 canvas) {
    return std::min(window.x / canvas.x, window.y / canvas.y);
}
} // namespace

CanvasTransform canvasFor(glm::vec2 windowPixels, float pixelsPerPoint) {
    CanvasTransform c;
    // At least one pixel each way, so the scale stays above zero for an empty window.
    c.windowSize = glm::max(windowPixels, glm::vec2(1.0f));
    c.pixelsPerPoint = pixelsPerPoint > 0.0f ? pixelsPerPoint : 1.0f;
    c.scale = fit(c.windowSize, kReferenceCanvas);
    const float fingerScale = kFingerPoints / kSmallestControl * c.pixelsPerPoint;
    if (c.scale < fingerScale - 1e-4f) {
        c.compact = true;
        // At 844 x 390 with one pixel per point the reference fit is 0.542, a finger needs 44 / 56
        // = 0.786 and the compact canvas allows 0.8125, so the scale becomes 0.786 and a 56 unit
        // control measures 44 points.
        c.scale = std::max(c.scale, std::min(fingerScale, fit(c.windowSize, kCompactCanvas)));
    }
    c.content = {{0.0f, 0.0f}, c.windowSize};
    return c;
}

float fontSizeOn(const Text& text, const CanvasTransform& canvas) {
    if (!canvas.compact) return text.fontSize;
    // Without a compact size of its own, a 16 unit text grows to 19 and a 24 unit text stays at
    // 24.
    return text.compactFontSize > 0.0f ? text.compactFontSize
                                       : std::max(text.fontSize, kCompactFontSize);
}

CanvasTransform reserveStrips(CanvasTransform canvas, float topStrip, float bottomStrip) {
    const float h = canvas.windowSize.y;
    // Each strip gets at most half the height, so the content's top cannot pass its bottom.
    const float top = std::clamp(topStrip, 0.0f, h * 0.5f);
    const float bottom = std::clamp(bottomStrip, 0.0f, h * 0.5f);
    canvas.content = {{0.0f, top}, {canvas.windowSize.x, h - bottom}};
    return canvas;
}

ScreenRect layoutRect(const UiRect& rect, const ScreenRect& parent, float scale, bool compact) {
    if (rect.stretch) return parent;
    const UiRect::Placement p =
        compact && rect.compact
            ? *rect.compact
            : UiRect::Placement{rect.anchor, rect.pivot, rect.position, rect.size};
    const glm::vec2 size = p.size * scale;
    const glm::vec2 anchorPoint = parent.min + p.anchor * parent.size();
    ScreenRect r;
    // Only position and size scale; the anchor is a share of the parent. In a parent 1000 pixels
    // wide at scale 0.5, anchor 1, pivot 1, position -20 and size 100 give 940 to 990.
    r.min = anchorPoint + p.position * scale - p.pivot * size;
    r.max = r.min + size;
    return r;
}

namespace {

void collect(SceneObject& o, const ScreenRect& parentRect, const CanvasTransform& canvas,
             std::vector<UiItem>& out) {
    // An inactive object takes its whole subtree out of the list.
    if (!o.activeInHierarchy()) return;
    UiItem item;
    item.object = &o;
    item.rect = parentRect;
    // With no enabled UiRect the parent's rect stands, and the children are laid out in it too.
    if (auto* r = o.getComponent<UiRect>(); r && r->enabled()) {
        item.uiRect = r;
        item.rect = layoutRect(*r, parentRect, canvas.scale, canvas.compact);
    }
    if (auto* i = o.getComponent<Image>(); i && i->enabled()) item.image = i;
    if (auto* t = o.getComponent<Text>(); t && t->enabled()) {
        item.text = t;
        item.fontSize = fontSizeOn(*t, canvas);
    }
    if (auto* t = o.getComponent<Toggle>(); t && t->enabled()) item.toggle = t;
    if (auto* b = o.getComponent<Button>(); b && b->enabled()) item.button = b;
    const bool widget = item.uiRect || item.image || item.text || item.toggle || item.button;
    if (widget) {
        // A bare label does not catch the pointer, so a press on it goes on to what lies behind.
        item.blocksPointer = item.image || item.toggle || item.button ||
                             (item.uiRect && item.uiRect->background.a > 0.0f);
        out.push_back(item);
    }
    for (const auto& child : o.children())
        collect(*child, item.rect, canvas, out);
}

} // namespace

std::vector<UiItem> collectUi(SceneManager& scenes, const CanvasTransform& canvas) {
    std::vector<UiItem> items;
    if (Scene* s = scenes.active())
        for (const auto& root : s->roots())
            collect(*root, canvas.content, canvas, items);
    // Added last, so these are drawn over the active scene and hitTest reaches them first.
    auto& persistent = scenes.persistentScene();
    for (const auto& root : persistent.roots())
        collect(*root, canvas.content, canvas, items);
    return items;
}

UiTarget hitTest(const std::vector<UiItem>& items, glm::vec2 point) {
    for (auto it = items.rbegin(); it != items.rend(); ++it) {
        if (!it->blocksPointer || !it->rect.contains(point)) continue;
        // Climbs from the item hit, so a picture inside a button presses that button; disabled
        // controls are passed over.
        for (SceneObject* o = it->object; o; o = o->parent()) {
            if (auto* b = o->getComponent<Button>(); b && b->enabled()) return {b, nullptr};
            if (auto* t = o->getComponent<Toggle>(); t && t->enabled()) return {nullptr, t};
        }
        // The top-most blocking item decides alone: with no control above it in the tree, nothing
        // behind it is reached.
        return {};
    }
    return {};
}

} // namespace hr
