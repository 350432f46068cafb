// The promise both store targets check: whatever the files in the data folder hold, the store
// opens without crashing, keeps playing from the disk (a bad file is set aside, never left in
// the way), and everything it held at the end of a frame is there when it is opened again.
#pragma once

#include "FuzzSupport.h"

#include "platform/log/Log.h"
#include "platform/store/SettingsStore.h"

#include <string>
#include <unordered_map>
#include <variant>

namespace hr::fuzz {

inline std::string logText(const Log& log) {
    std::string text;
    for (const auto& line : log.lines())
        text += "\n  log: " + line;
    return text;
}

inline bool anyError(const Log& log) {
    for (std::size_t i = 0; i < log.lines().size(); ++i)
        if (log.levelOf(i) == LogLevel::Error) return true;
    return false;
}

inline std::size_t setAsideCount(const fs::path& dir) {
    std::size_t n = 0;
    std::error_code ec;
    for (const auto& entry : fs::directory_iterator(dir, ec))
        if (entry.path().filename().string().starts_with("settings.db.broken-")) ++n;
    return n;
}

// Opens the store over the folder as it is, reads and writes a frame's worth of keys, commits,
// and opens it again. `original` is what settings.db held, to check a set-aside copy against.
inline void openWriteReopen(const fs::path& dir, std::string_view original) {
    using Values = std::unordered_map<std::string, SettingsStore::Value>;
    Values expected;
    {
        Log log;
        SettingsStore store(log, dir);
        check(store.persistent(),
              "a writable folder left the store playing from memory" + logText(log));
        if (setAsideCount(dir) > 0) {
            check(store.all().empty(), "values survived from a file that was set aside");
            check(anyError(log), "a file was set aside without an error line" + logText(log));
            bool found = false;
            for (const auto& entry : fs::directory_iterator(dir)) {
                const std::string name = entry.path().filename().string();
                if (name.starts_with("settings.db.broken-") && !name.ends_with("-wal") &&
                    !name.ends_with("-shm") && !name.ends_with("-journal"))
                    found = found || readBytes(entry.path()) == original;
            }
            check(found, "the set-aside file does not hold the original bytes");
        }

        // Every value reads back the same through each way in.
        for (const auto& [key, value] : store.all()) {
            check(store.has(key), "a listed key is missing: " + key);
            check(store.get(key) == value, "get disagrees with all(): " + key);
            if (const auto* n = std::get_if<std::int32_t>(&value))
                check(store.getInt(key, *n ^ 1) == *n, "getInt disagrees: " + key);
            else
                check(store.getString(key, std::string(1, '\x01') + "fallback") ==
                          std::get<std::string>(value),
                      "getString disagrees: " + key);
        }

        // A frame: change some of the keys that are there, add the game's own.
        std::size_t changed = 0;
        std::vector<std::pair<std::string, SettingsStore::Value>> before(store.all().begin(),
                                                                         store.all().end());
        for (const auto& [key, value] : before) {
            if (changed++ == 8) break;
            if (const auto* n = std::get_if<std::int32_t>(&value))
                store.setInt(key, *n == 3500 ? 0 : 3500);
            else
                store.setString(key, std::get<std::string>(value) + "+");
        }
        if (!store.has("Coins")) store.setInt("Coins", 7000);
        if (!store.has("Controls")) store.setString("Controls", "Steering");
        store.commitFrame();
        check(store.pendingWrites() == 0 && store.persistent(),
              "the commit of a frame failed on a writable folder" + logText(log));
        expected = Values(store.all().begin(), store.all().end());
    }

    Log log;
    SettingsStore again(log, dir);
    check(again.persistent(), "the store's own file did not open again" + logText(log));
    check(!anyError(log), "the store's own file gave errors when opened again" + logText(log));
    check(setAsideCount(dir) <= 1, "the store's own file was set aside" + logText(log));
    const Values reopened(again.all().begin(), again.all().end());
    for (const auto& [key, value] : expected) {
        const auto it = reopened.find(key);
        check(it != reopened.end(), "a value of a finished frame was lost: " + key + logText(log));
        check(it->second == value, "a value of a finished frame changed: " + key + logText(log));
    }
    check(reopened.size() == expected.size(), "values appeared that were never written");
}

} // namespace hr::fuzz
