// Pictures made in code: each pattern shows its two colors, a caption is drawn in the accent,
// and an unknown pattern falls back to the plain color.
#include "platform/render/TexturePixels.h"

#include <algorithm>
#include <cmath>
#include <gtest/gtest.h>
#include <set>

namespace hr {
namespace {

std::set<std::uint32_t> colors(const PixelImage& img) {
    std::set<std::uint32_t> out;
    for (int y = 0; y < img.height; ++y)
        for (int x = 0; x < img.width; ++x)
            out.insert(img.at(x, y));
    return out;
}

constexpr std::uint32_t kRed = 0xff0000ffu, kBlue = 0x0000ffffu;

TEST(TexturePixels, PatternsShowBothColors) {
    for (const char* pattern : {"stripes", "checker", "grid", "dots"}) {
        SCOPED_TRACE(pattern);
        const auto img = texturePixels(*makeTexture("t", {1, 0, 0, 1}, pattern, {0, 0, 1, 1}));
        EXPECT_EQ(colors(img), (std::set<std::uint32_t>{kRed, kBlue}));
    }
}

TEST(TexturePixels, CoinIsARoundDiscWithClearCorners) {
    const auto img = texturePixels(*makeTexture("coin", {1.0f, 0.8f, 0.2f, 1}, "coin"));
    const int n = img.width;
    for (auto [x, y] : {std::pair{0, 0}, {n - 1, 0}, {0, n - 1}, {n - 1, n - 1}})
        EXPECT_EQ(img.at(x, y) & 0xffu, 0u) << "corner " << x << "," << y << " is see-through";
    EXPECT_EQ(img.at(n / 2, n / 2) & 0xffu, 0xffu) << "the middle is solid";
    EXPECT_EQ(img.at(n / 2, 2) & 0xffu, 0xffu) << "the disc reaches the edge's middle";
    const auto red = [&](int x, int y) { return img.at(x, y) >> 24; };
    EXPECT_LT(red(n / 2, 3), red(n / 2, n / 2 - n / 8)) << "the rim is darker than the face";
}

TEST(TexturePixels, PlainAndUnknownPatternsAreTheColor) {
    for (const char* pattern : {"", "marble"}) {
        const auto img = texturePixels(*makeTexture("t", {1, 0, 0, 1}, pattern, {0, 0, 1, 1}));
        EXPECT_EQ(colors(img), std::set<std::uint32_t>{kRed}) << pattern;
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
    // an empty caption is just the color
    const auto blank = texturePixels(*makeTexture("s", {1, 0, 0, 1}, "text:", {0, 0, 1, 1}));
    EXPECT_EQ(colors(blank), std::set<std::uint32_t>{kRed});
}

TEST(TexturePixels, NoiseStaysBetweenTheColors) {
    const auto img = texturePixels(*makeTexture("n", {1, 1, 1, 1}, "noise", {0, 0, 0, 1}));
    EXPECT_GT(colors(img).size(), 8u);
}

} // namespace
} // namespace hr

namespace hr {
namespace {

// A picture repeated over the ground must not show where one copy meets the next: its left
// and right columns (and top and bottom rows) lie as close as neighbours inside it do.
double seam(const PixelImage& img, bool across) {
    auto grey = [&](int x, int y) { return static_cast<double>(img.at(x, y) >> 24); };
    double worst = 0.0;
    const int n = across ? img.height : img.width;
    for (int i = 0; i < n; ++i) {
        const double d = across ? std::abs(grey(0, i) - grey(img.width - 1, i))
                                : std::abs(grey(i, 0) - grey(i, img.height - 1));
        worst = std::max(worst, d);
    }
    return worst;
}

TEST(TexturePixels, GroundPicturesTileWithoutSeams) {
    for (const char* pattern : {"noise", "asphalt"}) {
        const auto img = texturePixels(
            *makeTexture(pattern, {0.5f, 0.5f, 0.5f, 1}, pattern, {0.2f, 0.2f, 0.2f, 1}));
        EXPECT_LT(seam(img, true), 110.0) << pattern;
        EXPECT_LT(seam(img, false), 110.0) << pattern;
    }
}

TEST(TexturePixels, AsphaltHasEdgeLinesAndSlabsHaveThinJoints) {
    const glm::vec4 tar{0.25f, 0.25f, 0.27f, 1}, paint{0.9f, 0.9f, 0.85f, 1};
    const auto road = texturePixels(*makeTexture("a", tar, "asphalt", paint));
    const std::uint32_t line = road.at(road.width * 7 / 100, 10);
    EXPECT_EQ(line, road.at(road.width * 7 / 100, road.height - 3)); // solid along the road
    EXPECT_GT(line >> 24, 200u);
    EXPECT_LT(road.at(road.width / 2, 10) >> 24, 110u); // tar in the middle
    const auto slabs = texturePixels(*makeTexture("s", {0.6f, 0.6f, 0.6f, 1}, "slabs", tar));
    int joints = 0;
    for (int x = 0; x < slabs.width; ++x)
        joints += (slabs.at(x, 5) >> 24) < 90u;
    // one joint column in sixteen: lines, not bands
    EXPECT_GT(joints, 0);
    EXPECT_LE(joints, slabs.width / 8);
}

// A picture of w x h pixels, each channel of each pixel from `value(x, y, channel)`.
template <class F> PixelImage picture(int w, int h, F value) {
    PixelImage img;
    img.width = w;
    img.height = h;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            for (int c = 0; c < 4; ++c)
                img.rgba.push_back(static_cast<std::uint8_t>(value(x, y, c)));
    return img;
}

TEST(TexturePixels, MipLevelsHalveEachSideDownToOnePixel) {
    struct Case {
        int w, h, halfW, halfH;
    };
    for (const Case& k : {Case{64, 64, 32, 32}, Case{256, 64, 128, 32}, Case{2, 1, 1, 1},
                          Case{1, 4, 1, 2}, Case{3, 3, 1, 1}}) {
        SCOPED_TRACE(std::to_string(k.w) + "x" + std::to_string(k.h));
        const auto half = halfSize(picture(k.w, k.h, [](int, int, int) { return 7; }));
        EXPECT_EQ(half.width, k.halfW);
        EXPECT_EQ(half.height, k.halfH);
        ASSERT_EQ(half.rgba.size(), static_cast<std::size_t>(k.halfW * k.halfH * 4));
        EXPECT_EQ(half.at(k.halfW - 1, k.halfH - 1), 0x07070707u);
    }
}

TEST(TexturePixels, MipLevelsAverageWhatTheyCover) {
    // a checker of black and white pixels, each channel apart (alpha too): mid grey
    const auto checker = picture(4, 4, [](int x, int y, int) { return (x + y) % 2 ? 255 : 0; });
    EXPECT_EQ(halfSize(checker).at(1, 1), 0x80808080u);
    // a column one pixel wide is averaged only down it, never with pixels beside it
    const auto column = picture(1, 4, [](int, int y, int c) { return c == 0 ? y * 60 : 255; });
    const auto half = halfSize(column);
    EXPECT_EQ(half.at(0, 0) >> 24, 30u);
    EXPECT_EQ(half.at(0, 1) >> 24, 150u);
    EXPECT_EQ(half.at(0, 1) & 0xffu, 255u);
}

} // namespace
} // namespace hr
