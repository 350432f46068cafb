/*
 * Paints small RGBA pictures on the CPU from two colors and a pattern name, and shrinks them for
 * mip levels. texturePixels picks the size, then computes each pixel from its coordinates. A
 * caption takes two passes instead: the ink functions leave coverage in the alpha bytes, and a
 * loop then turns that coverage into a mix of base and accent. The noise is a hash of the
 * coordinates, so a pattern comes out the same each time, while a caption depends on the font
 * found.
 */
#include "platform/render/TexturePixels.h"

#include "platform/render/FontFiles.h"

#include <algorithm>
#include <cmath>
#include <glm/common.hpp>
#include <glm/geometric.hpp>
#include <string_view>

#if defined(__GNUC__)
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wunused-function"
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#endif
#include <stb_easy_font.h>
#include <stb_truetype.h>
#if defined(__GNUC__)
#pragma GCC diagnostic pop
#endif

namespace hr {

namespace {

std::uint8_t toByte(float v) {
    return static_cast<std::uint8_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f));
}

// The index is not checked: x and y must lie inside the image.
void put(PixelImage& img, int x, int y, glm::vec4 c) {
    auto* p = &img.rgba[(static_cast<std::size_t>(y) * static_cast<std::size_t>(img.width) +
                         static_cast<std::size_t>(x)) *
                        4];
    p[0] = toByte(c.r);
    p[1] = toByte(c.g);
    p[2] = toByte(c.b);
    p[3] = toByte(c.a);
}

// Hashes a coordinate pair to one of 256 levels from 0 to 1. Unsigned products wrap by definition,
// and the shifts fold high bits into the low byte that is kept.
float noiseAt(int x, int y) {
    std::uint32_t h =
        static_cast<std::uint32_t>(x) * 73856093u ^ static_cast<std::uint32_t>(y) * 19349663u;
    h = (h ^ (h >> 13)) * 1274126177u;
    return static_cast<float>((h ^ (h >> 16)) & 0xffu) / 255.0f;
}

// Smooth noise that repeats every `period` pixels, so a tiled picture shows no seams.
float tiledNoise(int x, int y, int cell, int period) {
    // The repeat is seamless when cell divides period: 64 / 16 gives 4 cells, so at x = 63 the
    // right corner is (3 + 1) % 4 = 0, the one x = 0 starts from. The minimum of 1 keeps the
    // modulo from dividing by zero.
    const int cells = std::max(1, period / cell);
    const int cx = x / cell, cy = y / cell;
    const float fx = static_cast<float>(x % cell) / static_cast<float>(cell),
                fy = static_cast<float>(y % cell) / static_cast<float>(cell);
    auto corner = [&](int i, int j) {
        // The offset gives each cell size its own lattice values; without it the coarse and fine
        // layers would share corners.
        return noiseAt((cx + i) % cells + 977 * cell, (cy + j) % cells);
    };
    // Smoothstep weights have zero slope at both ends of a cell, so neighboring cells meet without
    // a crease; fx = 0.25 gives about 0.156.
    const float sx = fx * fx * (3 - 2 * fx), sy = fy * fy * (3 - 2 * fy);
    return glm::mix(glm::mix(corner(0, 0), corner(1, 0), sx),
                    glm::mix(corner(0, 1), corner(1, 1), sx), sy);
}

// Ground and wear: broad patches, finer mottling and a grain, between base and accent.
float groundNoise(int x, int y, int size) {
    // The weights add up to 1, so the result stays within 0 to 1 and serves directly as a mix
    // factor.
    return 0.45f * tiledNoise(x, y, 16, size) + 0.3f * tiledNoise(x, y, 4, size) +
           0.25f * noiseAt(x, y);
}

// Coverage 0..255 of the caption's ink, written into the alpha byte of each pixel (colored
// afterwards): a smooth outline font when the system has one, else a small built-in one.
bool inkWithFont(PixelImage& img, const std::string& text) {
    const auto& font = systemFontData(true);
    stbtt_fontinfo info;
    // Returns before any pixel is touched, so the fallback font starts on a blank image. The empty
    // test comes first, so the parser is not handed an empty buffer.
    if (font.empty() ||
        !stbtt_InitFont(&info, font.data(), stbtt_GetFontOffsetForIndex(font.data(), 0)))
        return false;
    int ascent = 0, descent = 0, gap = 0;
    stbtt_GetFontVMetrics(&info, &ascent, &descent, &gap);
    // as large as fits: 70 % of the height, or the width
    float scale = stbtt_ScaleForPixelHeight(&info, static_cast<float>(img.height) * 0.7f);
    auto widthAt = [&](float sc) {
        float w = 0.0f;
        // The unsigned type keeps bytes above 127 from becoming negative code points.
        for (unsigned char c : text) {
            int advance = 0, lsb = 0;
            stbtt_GetCodepointHMetrics(&info, c, &advance, &lsb);
            w += static_cast<float>(advance) * sc;
        }
        return w;
    };
    const float maxWidth = static_cast<float>(img.width) * 0.92f;
    // Width grows in proportion to scale, so one multiplication reaches the limit: an image 256
    // wide allows 235.52, and a caption measuring 471.04 has its scale halved.
    if (const float w = widthAt(scale); w > maxWidth) scale *= maxWidth / w;
    // Measured again, since the scale may just have shrunk.
    float x = (static_cast<float>(img.width) - widthAt(scale)) * 0.5f;
    // Centers the span from ascent to descent, the latter usually negative. With height 64 and
    // scaled values of 40 and -10, the baseline is (64 + 30) / 2 = 47, leaving 7 rows free above
    // and below.
    const float baseline =
        (static_cast<float>(img.height) + static_cast<float>(ascent + descent) * scale) * 0.5f;
    for (unsigned char c : text) {
        int advance = 0, lsb = 0, x0 = 0, y0 = 0, x1 = 0, y1 = 0;
        stbtt_GetCodepointHMetrics(&info, c, &advance, &lsb);
        // The box is relative to the pen on the baseline with y growing downward, so y0 is usually
        // negative.
        stbtt_GetCodepointBitmapBox(&info, c, scale, scale, &x0, &y0, &x1, &y1);
        const int gw = x1 - x0, gh = y1 - y0;
        // A space has an empty box: nothing is drawn, but the pen still advances.
        if (gw > 0 && gh > 0) {
            std::vector<unsigned char> glyph(static_cast<std::size_t>(gw * gh));
            stbtt_MakeCodepointBitmap(&info, glyph.data(), gw, gh, gw, scale, scale, c);
            const int ox = static_cast<int>(x) + x0, oy = static_cast<int>(baseline) + y0;
            for (int gy = 0; gy < gh; ++gy)
                for (int gx = 0; gx < gw; ++gx) {
                    const int px = ox + gx, py = oy + gy;
                    // Clipped per pixel, since a glyph may overhang its advance width and cross
                    // the image's edge.
                    if (px < 0 || py < 0 || px >= img.width || py >= img.height) continue;
                    auto& a = img.rgba[(static_cast<std::size_t>(py) *
                                            static_cast<std::size_t>(img.width) +
                                        static_cast<std::size_t>(px)) *
                                           4 +
                                       3];
                    // Glyph boxes can overlap; keeping the larger coverage stops a later glyph's
                    // empty corner from erasing ink.
                    a = std::max(a, glyph[static_cast<std::size_t>(gy * gw + gx)]);
                }
        }
        // The pen stays fractional, so truncating each drawn position does not add up along the
        // line.
        x += static_cast<float>(advance) * scale;
    }
    return true;
}

// Fills the library's quads as solid blocks, so the ink is 255 or untouched, with no smoothed
// edges. The text is not const because the library takes a plain char pointer.
void inkWithBuiltInFont(PixelImage& img, std::string& text) {
    std::vector<char> buffer(text.size() * 300 +
                             64); // stb_easy_font needs about 270 bytes a character
    const int quads = stb_easy_font_print(0, 0, text.data(), nullptr, buffer.data(),
                                          static_cast<int>(buffer.size()));
    // At least 1, so an empty caption does not divide by zero below.
    const float w = static_cast<float>(std::max(1, stb_easy_font_width(text.data())));
    const float h = 7.0f;
    // The smaller scale satisfies both limits: w = 60 in a 256 by 64 image allows 3.84 across and
    // 5.49 down, so 3.84 is used.
    const float scale = std::min(static_cast<float>(img.width) * 0.9f / w,
                                 static_cast<float>(img.height) * 0.6f / h);
    const float ox = (static_cast<float>(img.width) - w * scale) * 0.5f;
    const float oy = (static_cast<float>(img.height) - h * scale) * 0.5f;
    // Must match the library's 16-byte vertex, three floats and four color bytes, because the
    // buffer is read through this type.
    struct Vertex {
        float x, y, z;
        unsigned char c[4];
    };
    const auto* v = reinterpret_cast<const Vertex*>(buffer.data());
    for (int q = 0; q < quads; ++q) {
        const Vertex* quad = v + q * 4;
        // Vertices 0 and 2 are opposite corners. Rounding outward leaves no gaps between touching
        // quads and keeps thin strokes at least a pixel wide.
        const int x0 = static_cast<int>(std::floor(ox + quad[0].x * scale));
        const int y0 = static_cast<int>(std::floor(oy + quad[0].y * scale));
        const int x1 = static_cast<int>(std::ceil(ox + quad[2].x * scale));
        const int y1 = static_cast<int>(std::ceil(oy + quad[2].y * scale));
        for (int y = std::max(0, y0); y < std::min(img.height, y1); ++y)
            for (int x = std::max(0, x0); x < std::min(img.width, x1); ++x)
                img.rgba[(static_cast<std::size_t>(y) * static_cast<std::size_t>(img.width) +
                          static_cast<std::size_t>(x)) *
                             4 +
                         3] = 255;
    }
}

// The caption in the accent color, centered and as large as fits.
void drawCaption(PixelImage& img, std::string_view caption) {
    // The copy supplies the terminating null that a string_view lacks and the built-in font relies
    // on.
    std::string text(caption.substr(0, 40));
    if (!inkWithFont(img, text)) inkWithBuiltInFont(img, text);
}

// A gold coin seen face on: a darker rim, a ring stamped inside it, light from the top left,
// clear outside the disc (its edge smoothed over about a pixel).
glm::vec4 coinPixel(glm::vec4 base, int x, int y, int size) {
    const float half = static_cast<float>(size) * 0.5f;
    // Pixel centers mapped to -1 to 1: for size 64, x = 0 gives (0.5 - 32) / 32, about -0.984.
    const glm::vec2 p{(static_cast<float>(x) + 0.5f - half) / half,
                      (static_cast<float>(y) + 0.5f - half) / half};
    const float r = glm::length(p);
    glm::vec3 c = glm::vec3(base);
    if (r > 0.8f)
        c *= 0.78f;
    else if (r > 0.52f && r < 0.6f)
        c *= 0.85f;
    // Rows count from the top, so p.x + p.y is negative towards the top left and that side
    // brightens; the factor stays within 0.75 to 1.25.
    c *= 1.0f + 0.25f * glm::clamp(-(p.x + p.y) * 0.7f, -1.0f, 1.0f);
    // The distance to the rim in pixels: with half = 32, alpha is full up to r = 0.92875 and
    // reaches 0 at 0.96.
    const float edge = glm::clamp((0.96f - r) * half, 0.0f, 1.0f);
    return {glm::min(c, glm::vec3(1.0f)), base.a * edge};
}

} // namespace

std::uint32_t PixelImage::at(int x, int y) const {
    const auto* p = &rgba[(static_cast<std::size_t>(y) * static_cast<std::size_t>(width) +
                           static_cast<std::size_t>(x)) *
                          4];
    // Each byte is widened before shifting; as a plain int, 128 or more shifted by 24 would reach
    // the sign bit.
    return (std::uint32_t{p[0]} << 24) | (std::uint32_t{p[1]} << 16) | (std::uint32_t{p[2]} << 8) |
           p[3];
}

PixelImage halfSize(const PixelImage& image) {
    PixelImage half;
    half.width = std::max(1, image.width / 2);
    half.height = std::max(1, image.height / 2);
    half.rgba.resize(static_cast<std::size_t>(half.width) * static_cast<std::size_t>(half.height) *
                     4);
    // a side of one pixel is not halved: its pixels are averaged only along the other
    const int stepX = image.width > 1 ? 1 : 0, stepY = image.height > 1 ? 1 : 0;
    auto at = [&image](int x, int y, int c) {
        return static_cast<unsigned>(
            image.rgba[(static_cast<std::size_t>(y) * static_cast<std::size_t>(image.width) +
                        static_cast<std::size_t>(x)) *
                           4 +
                       static_cast<std::size_t>(c)]);
    };
    std::size_t i = 0;
    for (int y = 0; y < half.height; ++y)
        for (int x = 0; x < half.width; ++x)
            for (int c = 0; c < 4; ++c) {
                const int x0 = 2 * x, y0 = 2 * y;
                // A step of 0 reads the same pixel twice, so dividing by 4 is still right for a
                // side of one pixel.
                const unsigned sum = at(x0, y0, c) + at(x0 + stepX, y0, c) + at(x0, y0 + stepY, c) +
                                     at(x0 + stepX, y0 + stepY, c);
                // Adding 2 rounds to the nearest value: a sum of 6 gives 2, not 1.
                half.rgba[i++] = static_cast<std::uint8_t>((sum + 2) / 4);
            }
    return half;
}

PixelImage texturePixels(const TextureData& texture) {
    const std::string_view pattern = texture.pattern;
    const bool caption = pattern.starts_with("text:");
    PixelImage img;
    // The striped and checkered patterns repeat every 16 or 32 pixels, which divides 64, so
    // opposite edges meet when tiled.
    img.width = caption ? 256 : (pattern.empty() ? 4 : 64);
    img.height = caption ? 64 : img.width;
    // Zeroed because the ink functions write only where there is ink, and the glyph maximum starts
    // from 0.
    img.rgba.assign(static_cast<std::size_t>(img.width * img.height) * 4, 0);
    const glm::vec4 base = texture.color, accent = texture.accent;
    if (caption) {
        drawCaption(img, pattern.substr(5));
        for (int y = 0; y < img.height; ++y)
            for (int x = 0; x < img.width; ++x) {
                const float ink =
                    img.rgba[(static_cast<std::size_t>(y * img.width + x)) * 4 + 3] / 255.0f;
                // Works in place because the coverage was read from this pixel before put
                // overwrites it. Alpha is mixed along with the color.
                put(img, x, y, glm::mix(base, accent, ink));
            }
        return img;
    }
    for (int y = 0; y < img.height; ++y)
        for (int x = 0; x < img.width; ++x) {
            glm::vec4 c = base;
            if (pattern == "stripes") {
                c = ((x + y) / 8) % 2 ? accent : base; // diagonal bands read as hazard stripes
            } else if (pattern == "sideBands") {
                // on a tank, whose texture wraps once round the barrel: a broad band along
                // each side (a quarter and three quarters round) with a pinstripe over it
                const int m = (x + 16) % 32;
                c = (m >= 13 && m < 19) || m == 10 ? accent : base;
            } else if (pattern == "hoops") {
                // on a tank: rings round the barrel, evenly along its length
                c = y % 16 < 3 ? accent : base;
            } else if (pattern == "checker") {
                c = ((x / 16) + (y / 16)) % 2 ? accent : base;
            } else if (pattern == "grid") {
                c = (x % 16 < 2 || y % 16 < 2) ? accent : base;
            } else if (pattern == "dots") {
                // The center falls between pixels 7 and 8, which keeps the dot symmetrical.
                // Offsets 3.5 and 1.5 give 14.5, inside; 3.5 and 2.5 give 18.5, outside.
                const float dx = static_cast<float>(x % 16) - 7.5f,
                            dy = static_cast<float>(y % 16) - 7.5f;
                c = dx * dx + dy * dy < 16.0f ? accent : base;
            } else if (pattern == "coin") {
                c = coinPixel(base, x, y, img.width);
            } else if (pattern == "noise") {
                c = glm::mix(base, accent, groundNoise(x, y, img.width));
            } else if (pattern == "slabs") {
                // concrete slabs of 16 pixels, each a little lighter or darker, thin joints
                const float slab = 0.9f + 0.2f * noiseAt(x / 16 + 31, y / 16 + 17);
                const bool joint = x % 16 == 0 || y % 16 == 0;
                // The slab's shade is shared by its whole 16-pixel square, while the second noise
                // varies per pixel; put clamps what exceeds 1.
                c = joint ? accent
                          : glm::vec4(glm::vec3(base) * slab * (0.94f + 0.12f * noiseAt(x, y)),
                                      base.a);
            } else if (pattern == "asphalt") {
                // across u: a solid edge line near each side; grain and wear everywhere else
                const float u = (static_cast<float>(x) + 0.5f) / static_cast<float>(img.width);
                // At 64 pixels wide the lines cover x = 3 and 4 on one side, 59 and 60 on the
                // other.
                const bool edge = (u > 0.05f && u < 0.085f) || (u > 0.915f && u < 0.95f);
                // The smooth noise varies the grain's strength from 0.6 to 1, so brightness stays
                // within 0.85 to 1.15.
                const float grain =
                    0.85f + 0.3f * noiseAt(x, y) * (0.6f + 0.4f * tiledNoise(x, y, 8, img.height));
                c = edge ? accent : glm::vec4(glm::vec3(base) * grain, base.a);
            }
            put(img, x, y, c);
        }
    return img;
}

} // namespace hr
