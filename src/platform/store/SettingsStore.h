// The persisted key-value store of 32-bit integers and strings. Reads come from memory; each
// frame's writes are made durable together at the end of the frame (commitFrame), and at once
// on save. A broken file is set aside and play goes on; an unwritable one plays from memory.
// A game's engine keeps one in its directory (install), found by SettingsStore::of(engine).
#pragma once

#include "platform/log/Log.h"

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <variant>
#include <vector>

namespace hr {

class Engine;

class SettingsStore {
  public:
    using Value = std::variant<std::int32_t, std::string>;

    // Opens the engine's store in its configured data folder (in memory without one) and keeps
    // it in the engine's directory: committed at the end of every frame, saved on suspend and
    // when the engine goes. Before anything looks for it; a second call gives the same store.
    static SettingsStore& install(Engine& engine);
    // The engine's store; an engine built without one is a fault of its builder (logic_error).
    static SettingsStore& of(Engine& engine);

    // A store kept in memory only (nothing is written anywhere).
    explicit SettingsStore(Log& log);
    // The store in <dataDir>/settings.db; the folder is created when missing. The folder is
    // locked for the store's lifetime; when another running game holds it, nothing is read and
    // folderInUse() says so. A file or folder deleted or replaced while playing is noticed and
    // the progress in memory written again.
    SettingsStore(Log& log, const std::filesystem::path& dataDir);
    ~SettingsStore(); // commits what is pending
    SettingsStore(const SettingsStore&) = delete;
    SettingsStore& operator=(const SettingsStore&) = delete;

    std::int32_t getInt(std::string_view key, std::int32_t fallback) const;
    std::string getString(std::string_view key, std::string_view fallback) const;
    // A write replaces any earlier value, one of the other type too (said in the log); a read
    // of the wrong type gives the fallback.
    void setInt(std::string_view key, std::int32_t value);
    void setString(std::string_view key, std::string_view value);
    bool has(std::string_view key) const;
    std::optional<Value> get(std::string_view key) const;
    const std::unordered_map<std::string, Value>& all() const;

    // Makes every written value durable now.
    void save();
    // Called at the end of every frame, on quit and on going to the background.
    void commitFrame() { save(); }
    // Called after every commit that wrote to the folder, and never for one with nothing to
    // write: a host that copies the folder elsewhere (the page, into the browser's storage)
    // does so then. An empty function stops the calls.
    void onCommitted(std::function<void()> listener);

    // Whether writes reach the disk (false when memory-only or when the file cannot be written).
    bool persistent() const;
    // Another running game holds the data folder: this store read nothing and writes nothing.
    bool folderInUse() const;
    // What went wrong at opening, one plain line each (also logged), for the player to see.
    const std::vector<std::string>& notices() const;
    // Why progress is not being saved right now (a commit failed, the file was taken away),
    // for the player to see until it is saved again; empty while saving works.
    const std::string& savingProblem() const;

    static constexpr const char* kFileName = "settings.db";
    // What older games locked; only moved out of the way when it is not a file.
    static constexpr const char* kLockFileName = "settings.lock";
    std::filesystem::path filePath() const;
    std::size_t pendingWrites() const;

  private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

} // namespace hr
