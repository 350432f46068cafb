// Where the game's own data files are found: beside the running executable when it is installed,
// else in the source tree it was built from.
#pragma once

#include <filesystem>

namespace hr {

// The folder at `installed` (relative to the executable's folder, for example
// "../share/haulroad/data") when it holds the levels, else `buildTree`. `executable` is the
// running program's path; empty when it cannot be known, as in a browser.
std::filesystem::path dataFolder(const std::filesystem::path& executable,
                                 const std::filesystem::path& installed,
                                 const std::filesystem::path& buildTree);

// The running program's own path, or empty where the system does not say.
std::filesystem::path runningExecutable();

} // namespace hr
