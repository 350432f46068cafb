/*
 * Picks the data folder by looking for the levels file at a place relative to the executable.
 */
#include "platform/data/DataFolder.h"

#include <system_error>

namespace hr {

std::filesystem::path dataFolder(const std::filesystem::path& executable,
                                 const std::filesystem::path& installed,
                                 const std::filesystem::path& buildTree) {
    if (!executable.empty() && !installed.empty()) {
        std::error_code ec;
        // With executable /opt/bin/game and `installed` ../share/data this gives /opt/share/data.
        const auto beside = (executable.parent_path() / installed).lexically_normal();
        if (std::filesystem::is_regular_file(beside / "levels.json", ec)) return beside;
    }
    return buildTree;
}

std::filesystem::path runningExecutable() {
    std::error_code ec;
    auto path = std::filesystem::read_symlink("/proc/self/exe", ec);
    // An empty path makes dataFolder() fall back to the build tree.
    return ec ? std::filesystem::path() : path;
}

} // namespace hr
