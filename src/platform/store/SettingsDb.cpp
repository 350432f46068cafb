#include "platform/store/SettingsDb.h"

#include "platform/store/StoreFiles.h"
#include "platform/store/StoreText.h"

#include <sqlite3.h>

#include <array>
#include <limits>
#include <system_error>
#include <unistd.h>

namespace hr {

namespace fs = std::filesystem;

namespace {

// How a value is stored: kind tells which of ival and sval holds it.
constexpr int kKindInt = 1;
constexpr int kKindString = 2;

// Another program with the file open (a SQLite tool, say) must not stall a frame for long; a
// second copy of the game never gets this far, the folder lock keeps it out.
constexpr int kBusyTimeoutMs = 20;

// Each commit appends the changed pages to the WAL and syncs it: a settings table of a few dozen
// keys fits in one or two small pages, and a small page is less to write per frame (measured:
// about a quarter off the end-of-frame commit against the default 4 KiB).
constexpr const char* kPageSize = "PRAGMA page_size = 1024";

// The journal stays small: merged into the file every few dozen pages (not a thousand, the
// default, which a nearly full disk cannot hold) and cut back to this size when it restarts.
constexpr const char* kAutoCheckpoint = "PRAGMA wal_autocheckpoint = 32";
constexpr const char* kJournalSizeLimit = "PRAGMA journal_size_limit = 65536";

constexpr const char* kCreateTable =
    "CREATE TABLE kv ("
    " key TEXT PRIMARY KEY NOT NULL,"
    " kind INTEGER NOT NULL,"
    " ival INTEGER,"
    " sval TEXT,"
    " CHECK ((kind = 1 AND typeof(ival) = 'integer' AND ival BETWEEN -2147483648 AND 2147483647"
    "         AND sval IS NULL)"
    "     OR (kind = 2 AND typeof(sval) = 'text' AND ival IS NULL))"
    ") WITHOUT ROWID";

constexpr const char* kUpsert =
    "INSERT INTO kv (key, kind, ival, sval) VALUES (?1, ?2, ?3, ?4)"
    " ON CONFLICT (key) DO UPDATE SET kind = excluded.kind, ival = excluded.ival,"
    " sval = excluded.sval";

struct Column {
    std::string_view name;
    std::string_view type;
    int pk;
};
constexpr std::array<Column, 4> kColumns{{
    {"key", "TEXT", 1},
    {"kind", "INTEGER", 0},
    {"ival", "INTEGER", 0},
    {"sval", "TEXT", 0},
}};

struct CloseDb {
    void operator()(sqlite3* db) const { sqlite3_close_v2(db); }
};
struct Finalize {
    void operator()(sqlite3_stmt* stmt) const { sqlite3_finalize(stmt); }
};
using DbHandle = std::unique_ptr<sqlite3, CloseDb>;
using StmtHandle = std::unique_ptr<sqlite3_stmt, Finalize>;

DbHandle openDb(const std::string& name, int flags, int& rc) {
    sqlite3* raw = nullptr;
    rc = sqlite3_open_v2(name.c_str(), &raw, flags | SQLITE_OPEN_NOMUTEX, nullptr);
    DbHandle db(raw); // closed even when the open failed
    if (db) sqlite3_extended_result_codes(db.get(), 1);
    return db;
}

std::string message(sqlite3* db, int rc) {
    return db ? sqlite3_errmsg(db) : sqlite3_errstr(rc);
}

StmtHandle prepare(sqlite3* db, const char* sql, int& rc, unsigned flags = 0) {
    sqlite3_stmt* raw = nullptr;
    rc = sqlite3_prepare_v3(db, sql, -1, flags, &raw, nullptr);
    return StmtHandle(raw);
}

// Runs a statement to its end, keeping the first text of the first row (pragmas answer so).
int run(sqlite3* db, const char* sql, std::string* firstText = nullptr) {
    int rc = SQLITE_OK;
    StmtHandle stmt = prepare(db, sql, rc);
    if (rc != SQLITE_OK) return rc;
    bool first = true;
    while ((rc = sqlite3_step(stmt.get())) == SQLITE_ROW) {
        if (first && firstText) {
            const auto* text = sqlite3_column_text(stmt.get(), 0);
            *firstText = text ? reinterpret_cast<const char*>(text) : "";
        }
        first = false;
    }
    return rc == SQLITE_DONE ? SQLITE_OK : rc;
}

std::string_view columnText(sqlite3_stmt* stmt, int col) {
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(stmt, col));
    const int bytes = sqlite3_column_bytes(stmt, col);
    return text ? std::string_view(text, static_cast<std::size_t>(bytes)) : std::string_view();
}

// Damage reported by SQLite means the content is bad; anything else (permissions, locks,
// I/O) says nothing about it, and the file must then be left where it is.
// The reason is said to the player, in plain words; SQLite's own words stay in the detail.
SettingsDb::Inspection judge(int rc, std::string detail) {
    switch (rc & 0xff) {
    case SQLITE_NOTADB:
        return {SettingsDb::Verdict::Broken, "it is not a settings file", std::move(detail)};
    case SQLITE_CORRUPT:
        return {SettingsDb::Verdict::Broken, "its contents are damaged", std::move(detail)};
    case SQLITE_FORMAT:
    case SQLITE_ERROR: // a file that opened but whose schema cannot be read ("unsupported file
                       // format", an unknown collation): only its content can be at fault
        return {SettingsDb::Verdict::Broken, "its layout cannot be read", std::move(detail)};
    default:
        return {SettingsDb::Verdict::Unreachable, detail, detail};
    }
}

SettingsDb::Inspection checkShape(sqlite3* db) {
    int rc = SQLITE_OK;
    StmtHandle kind = prepare(db, "SELECT type, sql FROM sqlite_schema WHERE name = 'kv'", rc);
    if (rc != SQLITE_OK) return judge(rc, message(db, rc));
    rc = sqlite3_step(kind.get());
    if (rc == SQLITE_DONE) return {SettingsDb::Verdict::Broken, "it holds no settings table", {}};
    if (rc != SQLITE_ROW) return judge(rc, message(db, rc));
    if (columnText(kind.get(), 0) != "table")
        return {SettingsDb::Verdict::Broken, "its settings are not kept in a table", {}};
    // Rules of another table (a changed CHECK, a trigger, a unique index) would refuse our
    // writes at every commit from then on, so only the table exactly as we make it will do.
    if (columnText(kind.get(), 1) != kCreateTable)
        return {SettingsDb::Verdict::Broken, "its settings table has other rules", {}};
    StmtHandle extras = prepare(
        db, "SELECT count(*) FROM sqlite_schema WHERE tbl_name = 'kv' AND name <> 'kv'", rc);
    if (rc != SQLITE_OK) return judge(rc, message(db, rc));
    if ((rc = sqlite3_step(extras.get())) != SQLITE_ROW) return judge(rc, message(db, rc));
    if (sqlite3_column_int(extras.get(), 0) != 0)
        return {
            SettingsDb::Verdict::Broken, "its settings table has triggers or indexes", {}, true};

    StmtHandle cols =
        prepare(db, "SELECT name, upper(type), pk FROM pragma_table_info('kv') ORDER BY cid", rc);
    if (rc != SQLITE_OK) return judge(rc, message(db, rc));
    std::size_t n = 0;
    while ((rc = sqlite3_step(cols.get())) == SQLITE_ROW) {
        const bool same = n < kColumns.size() && columnText(cols.get(), 0) == kColumns[n].name &&
                          columnText(cols.get(), 1) == kColumns[n].type &&
                          sqlite3_column_int(cols.get(), 2) == kColumns[n].pk;
        if (!same)
            return {SettingsDb::Verdict::Broken, "its settings table has another layout", {}};
        ++n;
    }
    if (rc != SQLITE_DONE) return judge(rc, message(db, rc));
    if (n != kColumns.size())
        return {SettingsDb::Verdict::Broken, "its settings table has another layout", {}};
    return {SettingsDb::Verdict::Valid, {}, {}};
}

// file: URI of a path, with a query such as "immutable=1".
std::string fileUri(const fs::path& file, std::string_view query) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string uri = "file:";
    for (unsigned char c : file.string()) {
        const bool plain = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') ||
                           (c >= '0' && c <= '9') || c == '/' || c == '-' || c == '.' || c == '_' ||
                           c == '~';
        if (plain) {
            uri += static_cast<char>(c);
        } else {
            uri += '%';
            uri += kHex[c >> 4];
            uri += kHex[c & 0xf];
        }
    }
    uri += '?';
    uri += query;
    return uri;
}

} // namespace

SettingsDb::Inspection SettingsDb::inspect(const fs::path& file) {
    std::error_code ec;
    const auto size = fs::file_size(file, ec);
    if (ec) return {Verdict::Unreachable, ec.message(), {}};
    if (size == 0 && !storefiles::anyCompanionExists(file))
        return {Verdict::Broken, "the file is empty", {}};

    int rc = SQLITE_OK;
    DbHandle db = openDb(file.string(), SQLITE_OPEN_READWRITE, rc);
    if (rc != SQLITE_OK) return judge(rc, message(db.get(), rc));

    // The full check, not the quick one: only it sees keys out of order in the table's tree,
    // after which look-ups miss the rows that are there and a write adds a second copy of a key
    // (the table is a few dozen rows, so the full check costs next to nothing at start).
    StmtHandle check = prepare(db.get(), "PRAGMA integrity_check", rc);
    if (rc != SQLITE_OK) return judge(rc, message(db.get(), rc));
    while ((rc = sqlite3_step(check.get())) == SQLITE_ROW) {
        const std::string_view finding = columnText(check.get(), 0);
        // A row that breaks a rule of the table is skipped when loading; only damage to the
        // file itself is worth giving up every other value for.
        const bool rowOnly = finding == "ok" ||
                             finding.starts_with("CHECK constraint failed in kv") ||
                             finding.starts_with("NULL value in kv.");
        if (!rowOnly) return {Verdict::Broken, "its contents are damaged", std::string(finding)};
    }
    if (rc != SQLITE_DONE) return judge(rc, message(db.get(), rc));
    check.reset();
    // A header asking for a newer writer than SQLite's makes it open a writable file read-only,
    // and every commit would fail from then on; our own files never ask for that.
    if (sqlite3_db_readonly(db.get(), "main") == 1 && ::access(file.c_str(), W_OK) == 0)
        return {Verdict::Broken, "its format is newer than this game can write", {}};

    return checkShape(db.get());
}

bool SettingsDb::create(const fs::path& file, std::string& error) {
    const auto made = storefiles::createUniqueFile(file, error);
    if (!made) return false;
    const fs::path temp = *made;

    auto fail = [&](std::string why) {
        error = std::move(why);
        storefiles::removeWithCompanions(temp);
        return false;
    };
    {
        int rc = SQLITE_OK;
        DbHandle db = openDb(temp.string(), SQLITE_OPEN_READWRITE, rc);
        if (rc != SQLITE_OK) return fail(message(db.get(), rc));
        if ((rc = run(db.get(), kPageSize)) != SQLITE_OK) return fail(message(db.get(), rc));
        std::string mode;
        if ((rc = run(db.get(), "PRAGMA journal_mode = WAL", &mode)) != SQLITE_OK)
            return fail(message(db.get(), rc));
        if (mode != "wal") return fail("the WAL journal is not available");
        if ((rc = run(db.get(), "PRAGMA synchronous = FULL")) != SQLITE_OK ||
            (rc = run(db.get(), kCreateTable)) != SQLITE_OK)
            return fail(message(db.get(), rc));
        // Closing the only connection moves everything into the main file and deletes the WAL.
        if ((rc = sqlite3_close(db.release())) != SQLITE_OK) return fail(sqlite3_errstr(rc));
    }
    if (storefiles::anyCompanionExists(temp)) return fail("the new file could not be completed");
    if (!storefiles::syncPath(temp, error)) return fail(error);

    std::error_code ec;
    fs::rename(temp, file, ec);
    if (ec) return fail(ec.message());
    std::string ignored; // the file is complete; a lost directory entry only means a new one
    storefiles::syncPath(file.parent_path().empty() ? fs::path(".") : file.parent_path(), ignored);
    return true;
}

std::unique_ptr<SettingsDb> SettingsDb::open(const fs::path& file, std::string& error) {
    int rc = SQLITE_OK;
    DbHandle db = openDb(file.string(), SQLITE_OPEN_READWRITE, rc);
    if (rc != SQLITE_OK) {
        error = message(db.get(), rc);
        return nullptr;
    }
    if (sqlite3_db_readonly(db.get(), "main") == 1) {
        error = "the file is read-only";
        return nullptr;
    }
    sqlite3_busy_timeout(db.get(), kBusyTimeoutMs);

    std::string mode;
    if ((rc = run(db.get(), "PRAGMA journal_mode = WAL", &mode)) != SQLITE_OK) {
        error = message(db.get(), rc);
        return nullptr;
    }
    if (mode != "wal") {
        error = "the WAL journal is not available";
        return nullptr;
    }
    for (const char* pragma : {"PRAGMA synchronous = FULL", kAutoCheckpoint, kJournalSizeLimit})
        if ((rc = run(db.get(), pragma)) != SQLITE_OK) {
            error = message(db.get(), rc);
            return nullptr;
        }

    std::unique_ptr<SettingsDb> result(new SettingsDb());
    const unsigned keep = SQLITE_PREPARE_PERSISTENT;
    result->begin_ = prepare(db.get(), "BEGIN IMMEDIATE", rc, keep).release();
    if (rc == SQLITE_OK) result->upsert_ = prepare(db.get(), kUpsert, rc, keep).release();
    if (rc == SQLITE_OK) result->commit_ = prepare(db.get(), "COMMIT", rc, keep).release();
    if (rc == SQLITE_OK) result->rollback_ = prepare(db.get(), "ROLLBACK", rc, keep).release();
    result->db_ = db.release(); // the destructor now finalizes whatever was prepared
    if (rc != SQLITE_OK) {
        error = message(result->db_, rc);
        return nullptr;
    }
    return result;
}

bool SettingsDb::readOnly(const fs::path& file, Rows& rows, std::size_t& skipped,
                          std::string& error, bool mainFileOnly) {
    // A WAL file needs its shared-memory file. Where that cannot be made (a read-only folder),
    // a connection without locks in exclusive mode keeps the journal's index in its own memory
    // and still sees the commits not yet merged into the file; nothing can write here anyway.
    // Failing that, read the main file alone (the last unmerged commits are then missing).
    struct Attempt {
        std::string name;
        int flags;
        const char* first; // a statement to run before anything is read
    };
    const std::array<Attempt, 3> attempts{{
        {file.string(), SQLITE_OPEN_READONLY, nullptr},
        {fileUri(file, "mode=ro&vfs=unix-none"), SQLITE_OPEN_READONLY | SQLITE_OPEN_URI,
         "PRAGMA locking_mode = EXCLUSIVE"},
        {fileUri(file, "immutable=1"), SQLITE_OPEN_READONLY | SQLITE_OPEN_URI, nullptr},
    }};
    for (std::size_t i = mainFileOnly ? attempts.size() - 1 : 0; i < attempts.size(); ++i) {
        const auto& [name, flags, first] = attempts[i];
        int rc = SQLITE_OK;
        DbHandle db = openDb(name, flags, rc);
        if (rc == SQLITE_OK && first) rc = run(db.get(), first);
        if (rc != SQLITE_OK) {
            error = message(db.get(), rc);
            continue;
        }
        SettingsDb reader;
        reader.db_ = db.release();
        rows.clear();
        skipped = 0;
        if (reader.load(rows, skipped)) return true;
        error = reader.error();
    }
    return false;
}

SettingsDb::~SettingsDb() {
    sqlite3_finalize(begin_);
    sqlite3_finalize(upsert_);
    sqlite3_finalize(commit_);
    sqlite3_finalize(rollback_);
    sqlite3_close_v2(db_);
}

bool SettingsDb::load(Rows& rows, std::size_t& skipped) {
    int rc = SQLITE_OK;
    StmtHandle stmt = prepare(db_, "SELECT key, kind, ival, sval FROM kv", rc);
    if (rc != SQLITE_OK) {
        lastError_ = message(db_, rc);
        return false;
    }
    while ((rc = sqlite3_step(stmt.get())) == SQLITE_ROW) {
        sqlite3_stmt* row = stmt.get();
        const int kind = sqlite3_column_int(row, 1);
        if (sqlite3_column_type(row, 0) != SQLITE_TEXT) {
            ++skipped;
        } else if (kind == kKindInt && sqlite3_column_type(row, 2) == SQLITE_INTEGER) {
            const sqlite3_int64 v = sqlite3_column_int64(row, 2);
            if (v < std::numeric_limits<std::int32_t>::min() ||
                v > std::numeric_limits<std::int32_t>::max()) {
                ++skipped;
                continue;
            }
            rows.emplace_back(std::string(columnText(row, 0)), static_cast<std::int32_t>(v));
        } else if (kind == kKindString && sqlite3_column_type(row, 3) == SQLITE_TEXT) {
            rows.emplace_back(std::string(columnText(row, 0)), std::string(columnText(row, 3)));
        } else {
            ++skipped;
        }
    }
    if (rc != SQLITE_DONE) {
        lastError_ = message(db_, rc);
        return false;
    }
    return true;
}

bool SettingsDb::step(sqlite3_stmt* stmt) {
    const int rc = sqlite3_step(stmt);
    if (rc != SQLITE_DONE) {
        lastError_ = message(db_, rc);
        lastCode_ = rc;
    }
    sqlite3_reset(stmt);
    return rc == SQLITE_DONE;
}

bool SettingsDb::begin() {
    return step(begin_);
}

bool SettingsDb::put(std::string_view key, const Value& value) {
    // The key lives in the caller's map until the step below is done, so SQLite need not copy.
    sqlite3_bind_text64(upsert_, 1, key.data(), key.size(), SQLITE_STATIC, SQLITE_UTF8);
    if (const auto* number = std::get_if<std::int32_t>(&value)) {
        sqlite3_bind_int(upsert_, 2, kKindInt);
        sqlite3_bind_int(upsert_, 3, *number);
        sqlite3_bind_null(upsert_, 4);
    } else {
        const std::string& text = std::get<std::string>(value);
        sqlite3_bind_int(upsert_, 2, kKindString);
        sqlite3_bind_null(upsert_, 3);
        sqlite3_bind_text64(upsert_, 4, text.data(), text.size(), SQLITE_STATIC, SQLITE_UTF8);
    }
    const bool ok = step(upsert_);
    sqlite3_clear_bindings(upsert_);
    return ok;
}

bool SettingsDb::commit() {
    return step(commit_);
}

void SettingsDb::rollback() {
    if (sqlite3_get_autocommit(db_) == 0) {
        const std::string kept = lastError_; // the failure that led here is the one to report
        const int keptCode = lastCode_;
        step(rollback_);
        lastError_ = kept;
        lastCode_ = keptCode;
    }
}

std::string SettingsDb::error() const {
    return lastError_;
}

bool SettingsDb::diskFull() const {
    return (lastCode_ & 0xff) == SQLITE_FULL;
}

bool SettingsDb::checkpointAndTruncate() {
    int logFrames = 0;
    int merged = 0;
    const int rc =
        sqlite3_wal_checkpoint_v2(db_, nullptr, SQLITE_CHECKPOINT_TRUNCATE, &logFrames, &merged);
    if (rc != SQLITE_OK) {
        lastError_ = message(db_, rc);
        lastCode_ = rc;
    }
    return rc == SQLITE_OK;
}

void SettingsDb::leaveJournalOnClose() {
    int persist = 1;
    sqlite3_file_control(db_, "main", SQLITE_FCNTL_PERSIST_WAL, &persist);
}

} // namespace hr
