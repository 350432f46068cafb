// Helpers of the settings store tests: a fresh folder per test, a second raw SQLite connection
// to look at the file behind the store's back, and searching the captured log.
#pragma once

#include "platform/log/Log.h"
#include "platform/store/SettingsStore.h"

#include <sqlite3.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <string_view>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace hr::storetest {

namespace fs = std::filesystem;

// A new empty folder, removed with everything in it (even after a test took its write bits).
class TempDir {
  public:
    TempDir() {
        std::string pattern = (fs::temp_directory_path() / "hr-store-XXXXXX").string();
        if (::mkdtemp(pattern.data())) path_ = pattern;
    }
    ~TempDir() {
        std::error_code ec;
        fs::permissions(path_, fs::perms::owner_all, fs::perm_options::add, ec);
        for (auto it = fs::recursive_directory_iterator(path_, ec);
             !ec && it != fs::recursive_directory_iterator(); it.increment(ec))
            if (it->is_directory(ec))
                fs::permissions(it->path(), fs::perms::owner_all, fs::perm_options::add, ec);
        fs::remove_all(path_, ec);
    }
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;

    const fs::path& path() const { return path_; }
    fs::path db() const { return path_ / "settings.db"; }

  private:
    fs::path path_;
};

inline bool runningAsRoot() {
    return ::geteuid() == 0;
}

inline std::string readFile(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

inline void writeFile(const fs::path& file, std::string_view bytes) {
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

inline unsigned modeOf(const fs::path& file) {
    struct stat st {};
    if (::stat(file.c_str(), &st) != 0) return 0;
    return st.st_mode & 0777;
}

// Files in dir whose name starts with prefix.
inline std::vector<fs::path> filesStartingWith(const fs::path& dir, std::string_view prefix) {
    std::vector<fs::path> found;
    for (const auto& e : fs::directory_iterator(dir))
        if (e.path().filename().string().starts_with(prefix)) found.push_back(e.path());
    return found;
}

inline std::size_t linesWith(const Log& log, std::string_view part) {
    std::size_t n = 0;
    for (const auto& line : log.lines())
        if (line.find(part) != std::string::npos) ++n;
    return n;
}

// Shows what the store said when a test failed.
inline void printLog(const Log& log) {
    for (const auto& line : log.lines())
        std::fprintf(stderr, "  log: %s\n", line.c_str());
}

inline std::size_t errorLines(const Log& log) {
    std::size_t n = 0;
    for (std::size_t i = 0; i < log.lines().size(); ++i)
        if (log.levelOf(i) == LogLevel::Error) ++n;
    return n;
}

// Plays `frames` frames that each change a counter and a text of about a page; the first
// frame whose save failed, or -1 when every one was saved.
inline int firstUnsavedFrame(SettingsStore& store, int frames) {
    for (std::int32_t frame = 0; frame < frames; ++frame) {
        store.setInt("Coins", frame);
        store.setString("Story", std::to_string(frame) + std::string(900, 's'));
        store.commitFrame();
        if (!store.persistent()) return frame;
    }
    return -1;
}

// A plain SQLite connection of the test's own, as another program would have.
class RawDb {
  public:
    explicit RawDb(const fs::path& file) {
        if (sqlite3_open(file.c_str(), &db_) != SQLITE_OK) ok_ = false;
    }
    ~RawDb() { sqlite3_close_v2(db_); }
    RawDb(const RawDb&) = delete;
    RawDb& operator=(const RawDb&) = delete;

    bool exec(const std::string& sql) {
        ok_ = ok_ && sqlite3_exec(db_, sql.c_str(), nullptr, nullptr, nullptr) == SQLITE_OK;
        return ok_;
    }
    // The first column of the first row, or nothing when there is no row or the query fails.
    std::optional<std::string> text(const std::string& sql, std::string_view bind = {}) {
        sqlite3_stmt* stmt = nullptr;
        std::optional<std::string> result;
        if (sqlite3_prepare_v2(db_, sql.c_str(), -1, &stmt, nullptr) != SQLITE_OK) return result;
        if (sqlite3_bind_parameter_count(stmt) > 0)
            sqlite3_bind_text(stmt, 1, bind.data(), static_cast<int>(bind.size()),
                              SQLITE_TRANSIENT);
        if (sqlite3_step(stmt) == SQLITE_ROW) {
            const auto* t = reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0));
            result =
                std::string(t ? t : "", static_cast<std::size_t>(sqlite3_column_bytes(stmt, 0)));
        }
        sqlite3_finalize(stmt);
        return result;
    }
    bool ok() const { return ok_; }

  private:
    sqlite3* db_ = nullptr;
    bool ok_ = true;
};

} // namespace hr::storetest
