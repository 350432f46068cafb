// Reads back the PNG screenshots of the display tests and judges them: blank or not, and how
// much two of them differ.
#pragma once

#include <filesystem>
#include <optional>

#include "platform/render/TexturePixels.h"

namespace hr::desktoptest {

std::optional<PixelImage> loadPng(const std::filesystem::path& file);
// Blank: nearly every pixel has one color (a cleared frame, a window that showed nothing).
bool looksBlank(const PixelImage& image);
// Share of pixels (0..1) whose color differs noticeably between two pictures of one size.
double differingShare(const PixelImage& a, const PixelImage& b);

} // namespace hr::desktoptest
