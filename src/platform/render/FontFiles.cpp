/*
 * Looks for a font at a fixed list of Linux paths, the first hit winning, and keeps the bytes of
 * both weights in memory until the program ends.
 */
#include "platform/render/FontFiles.h"

#include <filesystem>
#include <fstream>

namespace hr {

std::optional<std::string> systemFontFile(bool bold) {
    static const char* regular[] = {
        "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf", "/usr/share/fonts/TTF/DejaVuSans.ttf",
        "/usr/share/fonts/truetype/liberation/LiberationSans-Regular.ttf"};
    static const char* heavy[] = {"/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf",
                                  "/usr/share/fonts/TTF/DejaVuSans-Bold.ttf",
                                  "/usr/share/fonts/truetype/liberation/LiberationSans-Bold.ttf"};
    // With an error code, a path that cannot be examined counts as absent instead of throwing.
    std::error_code ec;
    for (const char* path : bold ? heavy : regular)
        if (std::filesystem::is_regular_file(path, ec)) return std::string(path);
    return std::nullopt;
}

const std::vector<unsigned char>& systemFontData(bool bold) {
    auto load = [](bool b) {
        std::vector<unsigned char> data;
        if (auto path = systemFontFile(b)) {
            // Opened at its end, the stream tells the file size; a failed open gives -1 and leaves
            // data empty.
            std::ifstream in(*path, std::ios::binary | std::ios::ate);
            const auto size = in.tellg();
            if (size > 0) {
                data.resize(static_cast<std::size_t>(size));
                in.seekg(0);
                in.read(reinterpret_cast<char*>(data.data()), size);
                if (!in) data.clear();
            }
        }
        return data;
    };
    // The first call loads both weights, whichever is asked for; later calls return the same
    // vectors.
    static const std::vector<unsigned char> regular = load(false), heavy = load(true);
    return bold ? heavy : regular;
}

} // namespace hr
