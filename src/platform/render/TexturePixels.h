// Turns a texture made in code (color, accent, pattern) into RGBA pixels. No GPU here, so the
// pictures can be checked in tests and made once per texture name by the renderer.
#pragma once

#include "platform/core/Media.h"

#include <cstdint>
#include <vector>

namespace hr {

struct PixelImage {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> rgba; // rows from the top

    std::uint32_t at(int x, int y) const; // 0xRRGGBBAA
};

// An unknown pattern gives the plain color (and never fails).
PixelImage texturePixels(const TextureData& texture);

// The next smaller mip level: half the size on each side (never below 1), each pixel the mean
// of the two or four it covers. Made here rather than by the driver: a software renderer makes
// mip levels by drawing into the texture, which first finishes everything queued before it and
// compiles a drawing program of its own.
PixelImage halfSize(const PixelImage& image);

} // namespace hr
