// Draws the game's icon, a tanker rig on a road under an evening sky, as PNG files at the sizes a
// desktop asks for. Run at build time: haulroad-icon OUTPUT_FOLDER SIZE...
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include <stb_image_write.h>

namespace {

struct Colour {
    float r, g, b, a;
};

Colour mix(Colour a, Colour b, float t) {
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t,
            a.a + (b.a - a.a) * t};
}

// Signed distance from (x, y) to a box with rounded corners; negative inside. Units: the icon
// spans 0..1 both ways, y down.
float roundedBox(float x, float y, float cx, float cy, float hw, float hh, float radius) {
    const float qx = std::abs(x - cx) - hw + radius, qy = std::abs(y - cy) - hh + radius;
    const float ox = std::max(qx, 0.0f), oy = std::max(qy, 0.0f);
    return std::sqrt(ox * ox + oy * oy) + std::min(std::max(qx, qy), 0.0f) - radius;
}

float circle(float x, float y, float cx, float cy, float radius) {
    return std::hypot(x - cx, y - cy) - radius;
}

// The colour of one point of the icon: each shape painted over the ones before it.
Colour shade(float x, float y) {
    Colour c{0, 0, 0, 0};
    auto paint = [&](float distance, Colour colour) {
        if (distance < 0.0f) c = colour;
    };
    const float badge = roundedBox(x, y, 0.5f, 0.5f, 0.47f, 0.47f, 0.12f);
    if (badge >= 0.0f) return c;
    // sky: deep blue above, warm near the horizon
    c = mix(Colour{0.16f, 0.32f, 0.62f, 1}, Colour{0.98f, 0.72f, 0.42f, 1},
            std::clamp((y - 0.05f) / 0.6f, 0.0f, 1.0f));
    paint(circle(x, y, 0.74f, 0.3f, 0.1f), Colour{1.0f, 0.9f, 0.55f, 1});
    // green hills, then the road with its centre line
    paint(circle(x, y, 0.25f, 1.15f, 0.6f), Colour{0.33f, 0.55f, 0.3f, 1});
    paint(circle(x, y, 0.85f, 1.2f, 0.6f), Colour{0.28f, 0.5f, 0.27f, 1});
    paint(roundedBox(x, y, 0.5f, 0.82f, 0.6f, 0.15f, 0.0f), Colour{0.25f, 0.26f, 0.28f, 1});
    if (std::fmod(x + 0.02f, 0.16f) < 0.09f)
        paint(roundedBox(x, y, 0.5f, 0.86f, 0.6f, 0.012f, 0.0f), Colour{0.98f, 0.83f, 0.2f, 1});
    // the trailer's tank, silver with a lighter band along its top
    paint(roundedBox(x, y, 0.37f, 0.56f, 0.27f, 0.1f, 0.1f), Colour{0.72f, 0.75f, 0.78f, 1});
    paint(roundedBox(x, y, 0.37f, 0.51f, 0.24f, 0.025f, 0.025f), Colour{0.9f, 0.92f, 0.94f, 1});
    paint(roundedBox(x, y, 0.37f, 0.58f, 0.27f, 0.015f, 0.0f), Colour{0.85f, 0.2f, 0.15f, 1});
    paint(roundedBox(x, y, 0.4f, 0.685f, 0.3f, 0.02f, 0.005f), Colour{0.18f, 0.18f, 0.2f, 1});
    // the cab: red, with its window and bumper
    paint(roundedBox(x, y, 0.77f, 0.57f, 0.1f, 0.13f, 0.03f), Colour{0.86f, 0.2f, 0.14f, 1});
    paint(roundedBox(x, y, 0.795f, 0.52f, 0.06f, 0.05f, 0.015f), Colour{0.55f, 0.78f, 0.92f, 1});
    paint(roundedBox(x, y, 0.79f, 0.69f, 0.11f, 0.018f, 0.008f), Colour{0.8f, 0.8f, 0.82f, 1});
    // wheels
    for (float wx : {0.2f, 0.3f, 0.58f, 0.77f}) {
        paint(circle(x, y, wx, 0.72f, 0.055f), Colour{0.08f, 0.08f, 0.09f, 1});
        paint(circle(x, y, wx, 0.72f, 0.022f), Colour{0.7f, 0.7f, 0.72f, 1});
    }
    // a light rim round the badge
    if (badge > -0.012f) c = mix(c, Colour{1, 1, 1, 1}, 0.6f);
    return c;
}

std::vector<unsigned char> draw(int size) {
    constexpr int kSamples = 4; // per side, for smooth edges
    std::vector<unsigned char> rgba(static_cast<std::size_t>(size) * size * 4);
    for (int py = 0; py < size; ++py)
        for (int px = 0; px < size; ++px) {
            Colour sum{0, 0, 0, 0};
            for (int sy = 0; sy < kSamples; ++sy)
                for (int sx = 0; sx < kSamples; ++sx) {
                    const float x = (px + (sx + 0.5f) / kSamples) / size;
                    const float y = (py + (sy + 0.5f) / kSamples) / size;
                    const Colour s = shade(x, y);
                    // premultiplied, so that edges against the clear outside do not darken
                    sum = {sum.r + s.r * s.a, sum.g + s.g * s.a, sum.b + s.b * s.a, sum.a + s.a};
                }
            unsigned char* out = &rgba[(static_cast<std::size_t>(py) * size + px) * 4];
            const float a = sum.a / (kSamples * kSamples);
            auto byte = [](float v) {
                return static_cast<unsigned char>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255));
            };
            out[0] = byte(sum.a > 0 ? sum.r / sum.a : 0);
            out[1] = byte(sum.a > 0 ? sum.g / sum.a : 0);
            out[2] = byte(sum.a > 0 ? sum.b / sum.a : 0);
            out[3] = byte(a);
        }
    return rgba;
}

} // namespace

int main(int argc, char** argv) {
    if (argc < 3) {
        std::fprintf(stderr, "usage: %s OUTPUT_FOLDER SIZE...\n", argv[0]);
        return 2;
    }
    const std::filesystem::path folder = argv[1];
    std::error_code ec;
    std::filesystem::create_directories(folder, ec);
    for (int i = 2; i < argc; ++i) {
        const int size = std::atoi(argv[i]);
        if (size < 16 || size > 1024) {
            std::fprintf(stderr, "haulroad-icon: size %s is not between 16 and 1024\n", argv[i]);
            return 2;
        }
        const std::string file = (folder / (std::to_string(size) + ".png")).string();
        const auto rgba = draw(size);
        if (!stbi_write_png(file.c_str(), size, size, 4, rgba.data(), size * 4)) {
            std::fprintf(stderr, "haulroad-icon: cannot write %s\n", file.c_str());
            return 1;
        }
    }
    return 0;
}
