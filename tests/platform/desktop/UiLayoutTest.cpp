// Widget layout on the reference canvas, what a press reaches, and pressing with a pointer.
#include "platform/ui/UiLayout.h"
#include "platform/services/StandardEngine.h"
#include "platform/ui/UiInteraction.h"

#include "platform/core/Engine.h"

#include <gtest/gtest.h>

namespace hr {
namespace {

TEST(UiLayout, CanvasScalesUniformlyToFitTheWindow) {
    struct Case {
        glm::vec2 window;
        float scale;
    } cases[] = {
        {{1280, 720}, 1.0f}, {{1920, 1080}, 1.5f}, {{2560, 720}, 1.0f}, {{1280, 1440}, 1.0f}};
    for (const auto& c : cases)
        EXPECT_FLOAT_EQ(canvasFor(c.window).scale, c.scale) << c.window.x;
}

// On a screen small in points the smallest control would be under a finger: the canvas turns
// compact and its reference pixels grow to a finger's scale, as far as the compact canvas fits.
TEST(UiLayout, ASmallScreenTakesTheCompactCanvasAtAFingersScale) {
    const float finger = kFingerPoints / kSmallestControl;
    struct Case {
        const char* what;
        glm::vec2 window;
        float pixelsPerPoint;
        bool compact;
        float scale;
    } cases[] = {
        {"a desktop window", {1280, 720}, 1.0f, false, 1.0f},
        {"a large one", {2560, 1440}, 1.0f, false, 2.0f},
        {"a laptop's at 2x", {2560, 1440}, 2.0f, false, 2.0f},
        {"a phone across, in points", {844, 390}, 1.0f, true, finger},
        {"the same phone at 3x", {2532, 1170}, 3.0f, true, 3.0f * finger},
        {"a phone too narrow for a finger's scale", {667, 375}, 1.0f, true, 667.0f / 960.0f},
        {"a large window at 1x is no phone", {1920, 1080}, 1.0f, false, 1.5f},
    };
    for (const auto& c : cases) {
        const CanvasTransform canvas = canvasFor(c.window, c.pixelsPerPoint);
        EXPECT_EQ(canvas.compact, c.compact) << c.what;
        EXPECT_FLOAT_EQ(canvas.scale, c.scale) << c.what;
    }
    // the compact place and the compact text size take over only on a compact canvas
    UiRect r;
    r.size = {100, 40};
    r.compact = UiRect::Placement{{0, 0}, {0, 0}, {10, 10}, {200, 60}};
    const ScreenRect parent{{0, 0}, {1000, 500}};
    EXPECT_EQ(layoutRect(r, parent, 1.0f).size(), glm::vec2(100, 40));
    EXPECT_EQ(layoutRect(r, parent, 1.0f, true).min, glm::vec2(10, 10));
    Text t;
    t.fontSize = 13.0f;
    CanvasTransform phone = canvasFor({844, 390});
    EXPECT_FLOAT_EQ(fontSizeOn(t, canvasFor({1280, 720})), 13.0f);
    EXPECT_FLOAT_EQ(fontSizeOn(t, phone), kCompactFontSize) << "raised to what reads";
    t.compactFontSize = 18.0f;
    EXPECT_FLOAT_EQ(fontSizeOn(t, phone), 18.0f);
}

TEST(UiLayout, AnchorPivotAndOffsetPlaceTheRect) {
    const ScreenRect parent{{0, 0}, {1920, 1080}};
    UiRect r;
    r.size = {100, 40};
    struct Case {
        glm::vec2 anchor, pivot, position, min;
    } cases[] = {
        {{0, 0}, {0, 0}, {20, 10}, {30, 15}},               // top left corner, offset
        {{1, 0}, {1, 0}, {-20, 10}, {1920 - 30 - 150, 15}}, // top right, pivot on its right edge
        {{0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {960 - 75, 540 - 30}},
        {{0.5f, 1}, {0.5f, 1}, {0, -30}, {960 - 75, 1080 - 45 - 60}},
    };
    for (const auto& c : cases) {
        r.anchor = c.anchor;
        r.pivot = c.pivot;
        r.position = c.position;
        const ScreenRect got = layoutRect(r, parent, 1.5f);
        EXPECT_FLOAT_EQ(got.min.x, c.min.x);
        EXPECT_FLOAT_EQ(got.min.y, c.min.y);
        EXPECT_FLOAT_EQ(got.size().x, 150.0f);
        EXPECT_FLOAT_EQ(got.size().y, 60.0f);
    }
    r.stretch = true;
    const ScreenRect inner{{10, 20}, {110, 220}};
    EXPECT_EQ(layoutRect(r, inner, 1.5f).max, inner.max);
}

// A menu with a panel over part of it, as the game's panels lie over the menu.
class UiFixture : public ::testing::Test {
  protected:
    void SetUp() override {
        engine.scenes().registerScene("Ui", [this](Scene& s) {
            SceneObject& root = s.createObject("Canvas");
            root.addComponent<UiRect>().stretch = true;
            play = &button(s, root, "Play", {0.5f, 0.5f}, {300, 80});
            SceneObject& icon = s.createObject("Icon", &play->object());
            icon.addComponent<UiRect>().size = {40, 40};
            icon.addComponent<Image>();
            SceneObject& panel = s.createObject("Panel", &root);
            auto& pr = panel.addComponent<UiRect>();
            pr.anchor = pr.pivot = {0, 0};
            pr.size = {400, 720};
            pr.background = {0, 0, 0, 0.8f};
            close = &button(s, panel, "Close", {0.5f, 0.5f}, {200, 60});
            sound = &s.createObject("Sound", &root).addComponent<Toggle>();
            auto& tr = sound->object().addComponent<UiRect>();
            tr.anchor = tr.pivot = {1, 1};
            tr.size = {100, 50};
        });
        engine.scenes().loadNow("Ui");
    }
    Button& button(Scene& s, SceneObject& parent, const char* name, glm::vec2 anchor,
                   glm::vec2 size) {
        SceneObject& o = s.createObject(name, &parent);
        auto& r = o.addComponent<UiRect>();
        r.anchor = anchor;
        r.size = size;
        auto& b = o.addComponent<Button>();
        b.onClick.push_back([this, name] { clicks.push_back(name); });
        b.onPointerDown.push_back([this, name] { clicks.push_back(std::string(name) + ":down"); });
        b.onPointerUp.push_back([this, name] { clicks.push_back(std::string(name) + ":up"); });
        return b;
    }
    std::vector<UiItem> items() { return collectUi(engine.scenes(), canvasFor({1280, 720})); }

    StandardEngine engine;
    Button* play = nullptr;
    Button* close = nullptr;
    Toggle* sound = nullptr;
    std::vector<std::string> clicks;
};

TEST_F(UiFixture, PressReachesTheTopmostButtonOrNothingBehindAPanel) {
    EXPECT_EQ(hitTest(items(), {640, 360}).button, play);
    EXPECT_EQ(hitTest(items(), {200, 360}).button, close); // the panel's own button
    EXPECT_FALSE(hitTest(items(), {200, 100}));            // the panel itself takes the press
    EXPECT_FALSE(hitTest(items(), {900, 100}));            // nothing there
    EXPECT_EQ(hitTest(items(), {1250, 700}).toggle, sound);
    // the icon on the button passes the press to its button
    EXPECT_EQ(hitTest(items(), {640 + 5, 360 + 5}).button, play);
    // a hidden panel no longer covers anything
    engine.scenes().find("Panel")->setActive(false);
    EXPECT_FALSE(hitTest(items(), {200, 360}));
}

TEST_F(UiFixture, PointerPressesOnReleaseOverTheSameButton) {
    UiInteraction ui;
    ASSERT_TRUE(ui.down(0, {640, 360}, items()));
    EXPECT_TRUE(ui.drawState({640, 360}, items()).held == play);
    ui.up(0, {645, 362}, items());
    EXPECT_EQ(clicks, (std::vector<std::string>{"Play:down", "Play:up", "Play"}));
    clicks.clear();
    // sliding off before letting go lets go without pressing
    ui.down(0, {640, 360}, items());
    ui.up(0, {900, 100}, items());
    EXPECT_EQ(clicks, (std::vector<std::string>{"Play:down", "Play:up"}));
}

TEST_F(UiFixture, DisabledButtonsSwallowThePressAndTogglesFlip) {
    UiInteraction ui;
    play->interactable = false;
    EXPECT_TRUE(ui.down(0, {640, 360}, items())); // taken, so nothing behind reacts
    ui.up(0, {640, 360}, items());
    EXPECT_TRUE(clicks.empty());
    std::vector<bool> changes;
    sound->onValueChanged.push_back([&](bool on) { changes.push_back(on); });
    ui.down(3, {1250, 700}, items());
    ui.up(3, {1250, 700}, items());
    EXPECT_EQ(changes, std::vector<bool>{false});
}

TEST_F(UiFixture, AButtonGoneBeforeTheReleaseIsLetGoSafely) {
    UiInteraction ui;
    ui.down(0, {640, 360}, items());
    engine.scenes().loadNow("Ui"); // the scene is replaced while the button is held
    ui.up(0, {640, 360}, items());
    EXPECT_EQ(clicks, std::vector<std::string>{"Play:down"});
    // holding and letting go of everything also reaches the button
    ui.down(0, {640, 360}, items());
    ui.releaseAll();
    EXPECT_EQ(clicks.back(), "Play:up");
}

} // namespace
} // namespace hr
