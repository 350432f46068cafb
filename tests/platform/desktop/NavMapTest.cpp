// The small map's water: a lake ahead of the truck shows on the map, inside its rim; water far
// off shows nothing.
#include "platform/ui/NavOverlay.h"

#include <glm/geometric.hpp>
#include <gtest/gtest.h>
#include <imgui.h>

namespace hr {
namespace {

constexpr ImU32 kWater = IM_COL32(50, 110, 190, 235);

class NavMap : public ::testing::Test {
  protected:
    void SetUp() override {
        ImGui::CreateContext();
        ImGuiIO& io = ImGui::GetIO();
        io.IniFilename = nullptr; // the test leaves no UI state file behind
        io.DisplaySize = ImVec2(1280, 720);
        fonts.small = fonts.large = fonts.bold = io.Fonts->AddFontDefault();
        unsigned char* pixels = nullptr;
        int w = 0, h = 0;
        io.Fonts->GetTexDataAsRGBA32(&pixels, &w, &h);
        ImGui::NewFrame();
    }
    void TearDown() override {
        ImGui::EndFrame();
        ImGui::DestroyContext();
    }
    // The water-colored points drawn for a truck at the origin heading north.
    std::vector<glm::vec2> waterPoints(std::vector<glm::vec3> lake) {
        NavOverlay nav;
        nav.setWater({std::move(lake)});
        ImDrawList& list = *ImGui::GetBackgroundDrawList();
        list._ResetForNewFrame();
        list.PushClipRectFullScreen();
        nav.draw(list, fonts, canvasFor({1280, 720}), {0, 0, 0}, 0.0f);
        std::vector<glm::vec2> out;
        for (const ImDrawVert& v : list.VtxBuffer)
            if (v.col == kWater) out.emplace_back(v.pos.x, v.pos.y);
        return out;
    }
    UiFonts fonts;
};

TEST_F(NavMap, WaterAheadShowsAboveTheTruckInsideTheRim) {
    // 40 m wide, from 60 to 120 m ahead
    const auto points = waterPoints({{-20, 0, 60}, {20, 0, 60}, {20, 0, 120}, {-20, 0, 120}});
    ASSERT_FALSE(points.empty());
    // the map's center and rim, as it is drawn on a 1280 x 720 window
    const glm::vec2 center(1280.0f - 112.0f, 360.0f - 20.0f);
    for (glm::vec2 p : points) {
        EXPECT_LT(p.y, center.y - 60.0f / 2.2f + 4.0f); // ahead is up
        EXPECT_LE(glm::distance(p, center), 92.0f);
    }
}

TEST_F(NavMap, WaterFarAwayShowsNothing) {
    EXPECT_TRUE(waterPoints({{-20, 0, 900}, {20, 0, 900}, {20, 0, 960}, {-20, 0, 960}}).empty());
}

} // namespace
} // namespace hr
