// The layout check finds each kind of fault in a small scene and nothing in a clean one.
#include "platform/ui/UiLayoutCheck.h"

#include "platform/core/Engine.h"
#include "platform/core/Scene.h"
#include "platform/services/StandardEngine.h"

#include <gtest/gtest.h>
#include <imgui.h>

namespace hr {
namespace {

// Builds small scenes in a real engine and compares the problems the layout check reports with
// what each scene should cause. In the shared path, check() registers and loads a scene, collectUi
// gathers its widgets for a canvas, and layoutProblems returns one string per fault. Measuring
// text needs loaded fonts, so an ImGui context with a font atlas exists before a test body runs
// and goes after it. The phone test builds its own scene and judges it on two canvases.
class UiLayoutCheck : public ::testing::Test {
  protected:
    void SetUp() override {
        ImGui::CreateContext();
        ImGui::GetIO().IniFilename = nullptr; // the test leaves no UI state file behind
        // The three sizes share one font. The atlas owns it, so these pointers are valid only
        // until the context is destroyed.
        fonts.small = fonts.large = fonts.bold = ImGui::GetIO().Fonts->AddFontDefault();
        unsigned char* pixels = nullptr;
        int w = 0, h = 0;
        // Asking for the pixels builds the atlas, which gives the font its glyph widths; the
        // pixels themselves are not used.
        ImGui::GetIO().Fonts->GetTexDataAsRGBA32(&pixels, &w, &h);
    }
    void TearDown() override { ImGui::DestroyContext(); }

    // A panel with one label and, optionally, a box placed over it.
    std::vector<std::string> check(glm::vec2 labelAt, std::string text,
                                   std::optional<glm::vec2> boxAt = std::nullopt) {
        // The builder holds copies of the arguments, so it never refers to locals of a call that
        // has ended. Repeated calls reuse the name "Check" and rely on the latest builder being
        // the one loaded.
        engine.scenes().registerScene("Check", [=](Scene& s) {
            SceneObject& root = s.createObject("Canvas");
            root.addComponent<UiRect>().stretch = true;
            SceneObject& label = s.createObject("Label", &root);
            auto& r = label.addComponent<UiRect>();
            // With anchor and pivot at the top left, position is the label's top left corner.
            r.anchor = r.pivot = {0, 0};
            r.position = labelAt;
            r.size = {300, 40};
            auto& t = label.addComponent<Text>();
            t.text = text;
            t.fontSize = 24.0f;
            if (boxAt) {
                // Created after the label under the same parent, so it lies over it.
                SceneObject& box = s.createObject("Box", &root);
                auto& b = box.addComponent<UiRect>();
                b.anchor = b.pivot = {0, 0};
                b.position = *boxAt;
                b.size = {120, 40};
                b.background = {0, 0, 0, 1};
            }
        });
        engine.scenes().loadNow("Check");
        // The 50 is kept free along the top, which is why a label at y = -20 ends up under the
        // strip.
        const CanvasTransform canvas = reserveStrips(canvasFor({1280, 720}), 50.0f, 0.0f);
        return layoutProblems(collectUi(engine.scenes(), canvas), fonts, canvas);
    }

    StandardEngine engine;
    UiFonts fonts;
};

TEST_F(UiLayoutCheck, AWellPlacedLabelHasNoProblem) {
    EXPECT_TRUE(check({100, 100}, "COINS").empty());
}

// Each case breaks one rule. A label at x = 1100 is 300 wide and ends at 1400, past the 1280 of
// the canvas; a box from 200 to 320 covers the middle of a label spanning 100 to 400, where its
// letters stand.
TEST_F(UiLayoutCheck, FindsEachKindOfFault) {
    struct Case {
        glm::vec2 labelAt;
        std::string text;
        std::optional<glm::vec2> boxAt;
        std::string expected;
    } cases[] = {
        {{100, -20}, "COINS", std::nullopt, "under the banner's strip"},
        {{1100, 100}, "COINS", std::nullopt, "leaves the window"},
        {{100, 100},
         "A caption far too long for its box: it wraps onto more lines than the box can hold "
         "even at its smallest size",
         std::nullopt,
         "does not fit its rect"},
        {{100, 100}, "COINS", glm::vec2(200, 100), "lies under Canvas/Box"},
    };
    for (const auto& c : cases) {
        const auto problems = check(c.labelAt, c.text, c.boxAt);
        // Exactly one problem, so a fault must not set off a second complaint; stopping here also
        // keeps problems[0] from being read when the list is empty.
        ASSERT_EQ(problems.size(), 1u) << c.expected;
        EXPECT_NE(problems[0].find(c.expected), std::string::npos) << problems[0];
        EXPECT_NE(problems[0].find("Canvas/Label"), std::string::npos) << problems[0];
    }
}

// The label spans 100 to 400 and the box starts at 360, so the rects share 40 units, but two
// letters centered on 250 stay well clear.
TEST_F(UiLayoutCheck, ABoxBesideTheLettersCoversNothing) {
    // the label's rect runs under the box, its centered letters do not
    EXPECT_TRUE(check({100, 100}, "OK", glm::vec2(360, 100)).empty());
}

// On a phone (844 x 390 points at 2 pixels a point) a button must reach a finger's 44 points
// and text 14 points; the same scene in a desktop window asks neither. The page's report gives
// the same rects in points.
TEST_F(UiLayoutCheck, OnAPhoneAButtonUnderAFingerAndSmallTextAreFaults) {
    engine.scenes().registerScene("Phone", [](Scene& s) {
        SceneObject& root = s.createObject("Canvas");
        root.addComponent<UiRect>().stretch = true;
        auto button = [&](const char* name, glm::vec2 at, glm::vec2 size) {
            SceneObject& o = s.createObject(name, &root);
            auto& r = o.addComponent<UiRect>();
            r.anchor = r.pivot = {0, 0};
            r.position = at;
            r.size = size;
            o.addComponent<Button>();
        };
        // 60 units at 44/56 of a point are 47 points, enough for a finger, so this button must not
        // be reported.
        button("Big", {100, 100}, {200, 60});
        button("Small", {100, 200}, {200, 50}); // 39 points at 44/56 of a point
        SceneObject& label = s.createObject("Note", &root);
        auto& r = label.addComponent<UiRect>();
        r.anchor = r.pivot = {0, 0};
        r.position = {400, 100};
        r.size = {300, 40};
        auto& t = label.addComponent<Text>();
        t.text = "small print";
        t.fontSize = 13.0f;
        // Without its own compact size the text would be raised to kCompactFontSize; setting one
        // lets it drop below the limit.
        t.compactFontSize = 16.0f; // 12.6 points
    });
    engine.scenes().loadNow("Phone");
    const CanvasTransform phone = canvasFor({1688, 780}, 2.0f);
    ASSERT_TRUE(phone.compact);
    const auto problems = layoutProblems(collectUi(engine.scenes(), phone), fonts, phone);
    ASSERT_EQ(problems.size(), 2u) << ::testing::PrintToString(problems);
    EXPECT_NE(problems[0].find("Canvas/Small is 157 x 39 points"), std::string::npos)
        << problems[0];
    EXPECT_NE(problems[1].find("Canvas/Note: \"small print\" is drawn at 12.5"), std::string::npos)
        << problems[1];
    // Rects depend on the canvas, so the loaded scene is collected again for the desktop.
    const CanvasTransform desktop = canvasFor({1280, 720});
    EXPECT_TRUE(layoutProblems(collectUi(engine.scenes(), desktop), fonts, desktop).empty());

    // Big's x of 100 units becomes 78.57 points, written as 78.6.
    const std::string report = widgetReport(collectUi(engine.scenes(), phone), fonts, phone);
    EXPECT_NE(report.find("{\"path\":\"Canvas/Big\",\"control\":true,\"x\":78.6"),
              std::string::npos)
        << report;
    EXPECT_NE(report.find("\"path\":\"Canvas/Note\",\"control\":false"), std::string::npos)
        << report;
}

} // namespace
} // namespace hr
