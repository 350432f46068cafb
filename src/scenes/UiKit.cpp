/*
 * Builds user interface objects out of components. Most functions create a child, attach a UiRect
 * filled from a Place, add the text, image or button they need, and hand the object back so that
 * the caller can go on with it. compact works on a widget that already exists, and coinBar is put
 * together from the other builders.
 */
#include "scenes/UiKit.h"

#include "platform/core/Scene.h"

namespace hr::ui {

namespace {
UiRect& placeOn(SceneObject& o, const Place& place) {
    auto& r = o.addComponent<UiRect>();
    r.position = place.position;
    r.size = place.size;
    r.anchor = place.anchor;
    r.pivot = place.pivot;
    return r;
}
} // namespace

SceneObject& panel(SceneObject* parent, Scene& scene, std::string name, glm::vec4 background) {
    // Without a parent the panel becomes an object of the scene itself; with one, `scene` is not
    // used.
    SceneObject& o =
        parent ? parent->createChild(std::move(name)) : scene.createObject(std::move(name));
    auto& r = o.addComponent<UiRect>();
    r.stretch = true;
    r.size = {1280.0f, 720.0f};
    r.background = background;
    return o;
}

SceneObject& box(SceneObject& parent, std::string name, Place place, glm::vec4 background) {
    SceneObject& o = parent.createChild(std::move(name));
    placeOn(o, place).background = background;
    return o;
}

SceneObject& label(SceneObject& parent, std::string name, std::string text, Place place,
                   float fontSize, glm::vec4 color) {
    SceneObject& o = parent.createChild(std::move(name));
    placeOn(o, place);
    auto& t = o.addComponent<Text>();
    t.text = std::move(text);
    t.fontSize = fontSize;
    t.color = color;
    return o;
}

SceneObject& picture(SceneObject& parent, std::string name, Texture sprite, Place place) {
    SceneObject& o = parent.createChild(std::move(name));
    placeOn(o, place);
    auto& i = o.addComponent<Image>();
    i.sprite = std::move(sprite);
    return o;
}

SceneObject& button(SceneObject& parent, std::string name, std::string caption, Place place,
                    std::function<void()> onClick, glm::vec4 color, float fontSize) {
    SceneObject& o = parent.createChild(std::move(name));
    placeOn(o, place).background = color;
    auto& b = o.addComponent<Button>();
    // An empty function is left out, because calling an empty std::function throws.
    if (onClick) b.onClick.push_back(std::move(onClick));
    // A button without a caption gets no Text at all, so a font size given to compact has no
    // effect on it.
    if (!caption.empty()) {
        auto& t = o.addComponent<Text>();
        t.text = std::move(caption);
        t.fontSize = fontSize;
    }
    return o;
}

SceneObject& compact(SceneObject& widget, Place place, float fontSize) {
    if (auto* r = widget.getComponent<UiRect>())
        r->compact = UiRect::Placement{place.anchor, place.pivot, place.position, place.size};
    // The default size of 0 leaves the text's compact size as it was.
    if (auto* t = widget.getComponent<Text>(); t && fontSize > 0.0f) t->compactFontSize = fontSize;
    return widget;
}

Texture captionTexture(const std::string& name, glm::vec4 color, const std::string& caption) {
    return makeTexture(name, color, "text:" + caption, glm::vec4(1.0f));
}

Texture coinPicture() {
    return makeTexture("coin", {1.0f, 0.82f, 0.2f, 1.0f}, "coin");
}

SceneObject& coinBar(SceneObject& canvas, std::string labelName) {
    // Anchor and pivot are both the top right corner, so the offset puts the bar 20 pixels in from
    // the right edge and 10 down. Inside it, measured from its middle, the icon spans -96 to -64
    // and the label -55 to 95, which keeps them apart within the bar's half width of 110.
    SceneObject& bar =
        box(canvas, "TopBar", {{-20, 10}, {220, 50}, {1, 0}, {1, 0}}, {0.0f, 0.0f, 0.0f, 0.55f});
    picture(bar, "CoinIcon", coinPicture(), {{-80, 0}, {32, 32}});
    return label(bar, std::move(labelName), "0", {{20, 0}, {150, 44}}, 28.0f,
                 {1.0f, 0.85f, 0.3f, 1.0f});
}

} // namespace hr::ui
