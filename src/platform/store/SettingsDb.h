// One SQLite connection to a settings file: tells a good file from a broken one, creates a fresh
// file, reads every entry and writes batches of entries in one transaction each.
#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

struct sqlite3;
struct sqlite3_stmt;

namespace hr {

class SettingsDb {
  public:
    using Value = std::variant<std::int32_t, std::string>;
    using Rows = std::vector<std::pair<std::string, Value>>;

    enum class Verdict {
        Valid,       // a settings file we can use
        Broken,      // not a settings file: garbage, damaged, empty or another program's
        Unreachable, // cannot be looked at (permissions, I/O): says nothing about its content
    };
    struct Inspection {
        Verdict verdict;
        std::string reason; // in plain words, for the player
        std::string detail; // SQLite's own words, when it had any
        // A broken file whose values can all still be read (only its table's rules are not
        // ours): they are worth carrying over to the fresh file.
        bool valuesReadable = false;
    };

    // Looks at an existing file without changing its content.
    static Inspection inspect(const std::filesystem::path& file);
    // Makes a new settings file at file (which must not exist) with the table and mode 0600. It
    // is built under a temporary name of its own and renamed, so a crash never leaves a
    // half-made file.
    static bool create(const std::filesystem::path& file, std::string& error);
    // Opens a settings file for reading and writing (WAL journal, synchronous=FULL).
    static std::unique_ptr<SettingsDb> open(const std::filesystem::path& file, std::string& error);
    // Reads every entry of a file that we may not write to (a read-only folder). mainFileOnly
    // touches no companion file at all (they may be links or not files): the commits still in
    // the journal are then missing.
    static bool readOnly(const std::filesystem::path& file, Rows& rows, std::size_t& skipped,
                         std::string& error, bool mainFileOnly = false);

    ~SettingsDb();
    SettingsDb(const SettingsDb&) = delete;
    SettingsDb& operator=(const SettingsDb&) = delete;

    // Every entry; rows that do not hold a valid value are counted in skipped and left out.
    bool load(Rows& rows, std::size_t& skipped);

    // One transaction: begin, a put per changed key, then commit (or rollback after a failure).
    bool begin();
    bool put(std::string_view key, const Value& value);
    bool commit();
    void rollback();

    // SQLite's message for the last failure on this connection.
    std::string error() const;
    // Whether the last failure was a full disk.
    bool diskFull() const;
    // Moves every commit of the journal into the file and truncates the journal to nothing,
    // which gives its space back to a full disk.
    bool checkpointAndTruncate();
    // Closing leaves the journal files where they are: for a file that was taken away, whose
    // names may now belong to other files.
    void leaveJournalOnClose();

  private:
    SettingsDb() = default;
    bool step(sqlite3_stmt* stmt); // runs a statement that returns no rows, then resets it

    sqlite3* db_ = nullptr;
    sqlite3_stmt* begin_ = nullptr;
    sqlite3_stmt* upsert_ = nullptr;
    sqlite3_stmt* commit_ = nullptr;
    sqlite3_stmt* rollback_ = nullptr;
    std::string lastError_;
    int lastCode_ = 0;
};

} // namespace hr
