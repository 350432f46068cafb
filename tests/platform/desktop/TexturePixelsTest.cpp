// Pictures made in code: each pattern shows its two colours, a caption is drawn in the accent,
// and an unknown pattern falls back to the plain colour.
#include "platform/desktop/TexturePixels.h"

#include <gtest/gtest.h>
#include <set>

namespace hr {
namespace {

std::set<std::uint32_t> colours(const PixelImage& img) {
    std::set<std::uint32_t> out;
    for (int y = 0; y < img.height; ++y)
        for (int x = 0; x < img.width; ++x)
            out.insert(img.at(x, y));
    return out;
}

constexpr std::uint32_t kRed = 0xff0000ffu, kBlue = 0x0000ffffu;

TEST(TexturePixels, PatternsShowBothColours) {
    for (const char* pattern : {"stripes", "checker", "grid", "dots"}) {
        SCOPED_TRACE(pattern);
        const auto img = texturePixels(*makeTexture("t", {1, 0, 0, 1}, pattern, {0, 0, 1, 1}));
        EXPECT_EQ(colours(img), (std::set<std::uint32_t>{kRed, kBlue}));
    }
}

TEST(TexturePixels, PlainAndUnknownPatternsAreTheColour) {
    for (const char* pattern : {"", "marble"}) {
        const auto img = texturePixels(*makeTexture("t", {1, 0, 0, 1}, pattern, {0, 0, 1, 1}));
        EXPECT_EQ(colours(img), std::set<std::uint32_t>{kRed}) << pattern;
    }
}

TEST(TexturePixels, CaptionIsWrittenInTheAccent) {
    const auto img = texturePixels(*makeTexture("sign", {1, 0, 0, 1}, "text:DEPOT", {0, 0, 1, 1}));
    std::size_t ink = 0;
    for (int y = 0; y < img.height; ++y)
        for (int x = 0; x < img.width; ++x)
            ink += img.at(x, y) == kBlue;
    const double share = static_cast<double>(ink) / (img.width * img.height);
    EXPECT_GT(share, 0.03);
    EXPECT_LT(share, 0.6);
    // an empty caption is just the colour
    const auto blank = texturePixels(*makeTexture("s", {1, 0, 0, 1}, "text:", {0, 0, 1, 1}));
    EXPECT_EQ(colours(blank), std::set<std::uint32_t>{kRed});
}

TEST(TexturePixels, NoiseStaysBetweenTheColours) {
    const auto img = texturePixels(*makeTexture("n", {1, 1, 1, 1}, "noise", {0, 0, 0, 1}));
    EXPECT_GT(colours(img).size(), 8u);
}

} // namespace
} // namespace hr
