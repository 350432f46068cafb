// The layout check finds each kind of fault in a small scene and nothing in a clean one.
#include "platform/ui/UiLayoutCheck.h"

#include "platform/core/Engine.h"
#include "platform/core/Scene.h"

#include <gtest/gtest.h>
#include <imgui.h>

namespace hr {
namespace {

class UiLayoutCheck : public ::testing::Test {
  protected:
    void SetUp() override {
        ImGui::CreateContext();
        ImGui::GetIO().IniFilename = nullptr; // the test leaves no UI state file behind
        fonts.small = fonts.large = fonts.bold = ImGui::GetIO().Fonts->AddFontDefault();
        unsigned char* pixels = nullptr;
        int w = 0, h = 0;
        ImGui::GetIO().Fonts->GetTexDataAsRGBA32(&pixels, &w, &h);
    }
    void TearDown() override { ImGui::DestroyContext(); }

    // A panel with one label and, optionally, a box placed over it.
    std::vector<std::string> check(glm::vec2 labelAt, std::string text,
                                   std::optional<glm::vec2> boxAt = std::nullopt) {
        engine.scenes().registerScene("Check", [=](Scene& s) {
            SceneObject& root = s.createObject("Canvas");
            root.addComponent<UiRect>().stretch = true;
            SceneObject& label = s.createObject("Label", &root);
            auto& r = label.addComponent<UiRect>();
            r.anchor = r.pivot = {0, 0};
            r.position = labelAt;
            r.size = {300, 40};
            auto& t = label.addComponent<Text>();
            t.text = text;
            t.fontSize = 24.0f;
            if (boxAt) {
                SceneObject& box = s.createObject("Box", &root);
                auto& b = box.addComponent<UiRect>();
                b.anchor = b.pivot = {0, 0};
                b.position = *boxAt;
                b.size = {120, 40};
                b.background = {0, 0, 0, 1};
            }
        });
        engine.scenes().loadNow("Check");
        const CanvasTransform canvas = reserveStrips(canvasFor({1280, 720}), 50.0f, 0.0f);
        return layoutProblems(collectUi(engine.scenes(), canvas), fonts, canvas);
    }

    Engine engine;
    UiFonts fonts;
};

TEST_F(UiLayoutCheck, AWellPlacedLabelHasNoProblem) {
    EXPECT_TRUE(check({100, 100}, "COINS").empty());
}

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
        ASSERT_EQ(problems.size(), 1u) << c.expected;
        EXPECT_NE(problems[0].find(c.expected), std::string::npos) << problems[0];
        EXPECT_NE(problems[0].find("Canvas/Label"), std::string::npos) << problems[0];
    }
}

TEST_F(UiLayoutCheck, ABoxBesideTheLettersCoversNothing) {
    // the label's rect runs under the box, its centered letters do not
    EXPECT_TRUE(check({100, 100}, "OK", glm::vec2(360, 100)).empty());
}

} // namespace
} // namespace hr
