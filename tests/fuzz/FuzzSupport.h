// Shared helpers of the fuzz targets: a private scratch folder on a memory-backed file system
// (so that fsync costs nothing and runs stay fast), whole-file writes, and a check that stops
// the run with a message, which libFuzzer then saves as a crashing input.
#pragma once

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>
#include <unistd.h>

namespace hr::fuzz {

namespace fs = std::filesystem;

// A folder of this process's own, made on first use and removed at exit.
inline const fs::path& scratchDir() {
    static const fs::path dir = [] {
        std::error_code ec;
        fs::path base = "/dev/shm";
        if (const char* env = std::getenv("HR_FUZZ_TMP")) base = env;
        if (!fs::is_directory(base, ec)) base = fs::temp_directory_path(ec);
        std::string pattern = (base / "hr-fuzz-XXXXXX").string();
        if (!::mkdtemp(pattern.data())) {
            std::perror("mkdtemp");
            std::abort();
        }
        std::atexit([] {
            std::error_code ignored;
            fs::remove_all(scratchDir(), ignored);
        });
        return fs::path(pattern);
    }();
    return dir;
}

// Empties a folder without removing it.
inline void clearDir(const fs::path& dir) {
    std::error_code ec;
    for (const auto& entry : fs::directory_iterator(dir, ec))
        fs::remove_all(entry.path(), ec);
}

inline void writeBytes(const fs::path& file, const std::uint8_t* data, std::size_t size) {
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    if (!out) {
        std::fprintf(stderr, "cannot write %s\n", file.c_str());
        std::abort();
    }
}

inline std::string readBytes(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

inline std::string_view asText(const std::uint8_t* data, std::size_t size) {
    return {reinterpret_cast<const char*>(data), size};
}

// A broken promise of the code under test: print why and abort, so libFuzzer keeps the input.
[[noreturn]] inline void fail(std::string_view what) {
    std::fprintf(stderr, "FUZZ CHECK FAILED: %.*s\n", static_cast<int>(what.size()), what.data());
    std::fflush(stderr);
    std::abort();
}

inline void check(bool ok, std::string_view what) {
    if (!ok) fail(what);
}

} // namespace hr::fuzz
