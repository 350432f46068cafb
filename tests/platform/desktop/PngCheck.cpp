/*
 * Decodes PNG files into RGBA pixels and reduces them to simple verdicts by counting coarse colors
 * or comparing two pictures channel by channel.
 */
#include "PngCheck.h"

#include <cstdlib>
#include <map>
#include <stb_image.h>

namespace hr::desktoptest {

std::optional<PixelImage> loadPng(const std::filesystem::path& file) {
    int w = 0, h = 0, n = 0;
    // The final 4 makes stb expand every file to RGBA, so the width * height * 4 copy below holds
    // even for a PNG without alpha.
    unsigned char* data = stbi_load(file.string().c_str(), &w, &h, &n, 4);
    if (!data) return std::nullopt;
    PixelImage img;
    img.width = w;
    img.height = h;
    img.rgba.assign(data, data + static_cast<std::size_t>(w) * static_cast<std::size_t>(h) * 4);
    stbi_image_free(data);
    return img;
}

bool looksBlank(const PixelImage& image) {
    std::map<std::uint32_t, std::size_t> counts;
    // Drops alpha and each channel's low four bits, so reds 0x12 and 0x1f count as one color.
    for (int y = 0; y < image.height; y += 2)
        for (int x = 0; x < image.width; x += 2)
            ++counts[image.at(x, y) & 0xf0f0f000u];
    std::size_t top = 0, total = 0;
    for (const auto& [c, n] : counts) {
        top = std::max(top, n);
        total += n;
    }
    // An empty image is blank, and testing that first avoids dividing by zero.
    return total == 0 || static_cast<double>(top) / static_cast<double>(total) > 0.97 ||
           counts.size() < 16;
}

double differingShare(const PixelImage& a, const PixelImage& b) {
    if (a.width != b.width || a.height != b.height) return 1.0;
    std::size_t differ = 0;
    const std::size_t n = static_cast<std::size_t>(a.width) * static_cast<std::size_t>(a.height);
    for (std::size_t i = 0; i < n; ++i) {
        int d = 0;
        for (int c = 0; c < 3; ++c)
            d += std::abs(int{a.rgba[i * 4 + c]} - int{b.rgba[i * 4 + c]});
        // Differences of 8 in all three channels sum to 24 and still pass as equal; 9 in each
        // counts.
        if (d > 24) ++differ;
    }
    return static_cast<double>(differ) / static_cast<double>(n);
}

} // namespace hr::desktoptest
