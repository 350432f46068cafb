#include "platform/store/SettingsStore.h"

#include "platform/store/FolderLock.h"
#include "platform/store/JournalCheck.h"
#include "platform/store/SettingsDb.h"
#include "platform/store/StoreFiles.h"
#include "platform/store/StoreText.h"

#include <chrono>
#include <exception>
#include <system_error>
#include <type_traits>
#include <vector>

namespace hr {

namespace fs = std::filesystem;
using storetext::cat;

namespace {

std::string quoted(const fs::path& path) {
    return cat("\"", path.string(), "\"");
}

const char* typeName(const SettingsStore::Value& value) {
    return std::holds_alternative<std::int32_t>(value) ? "an integer" : "a string";
}

template <class T> constexpr const char* typeName() {
    return std::is_same_v<T, std::int32_t> ? "an integer" : "a string";
}

// How often the store looks whether its file is still in place when nothing is written.
constexpr std::chrono::seconds kPlaceCheckEvery{2};

} // namespace

struct SettingsStore::Impl {
    // An index entry: where the value lives and whether it still has to reach the disk.
    struct Slot {
        std::pair<const std::string, Value>* entry;
        bool pending;
    };

    explicit Impl(Log& l) : log(l) {}

    Log& log;
    fs::path folder;
    fs::path file; // empty for a store kept in memory only
    FolderLock lock;
    bool inUse = false;
    std::vector<std::string> notices;
    std::unordered_map<std::string, Value> values;
    // Keyed by views of the keys in values (map nodes never move and keys are never erased),
    // so that a look-up by string_view needs no std::string.
    std::unordered_map<std::string_view, Slot> index;
    std::vector<Slot*> pending;
    std::unique_ptr<SettingsDb> db;
    bool failing = false;  // the last commit failed; said once until one succeeds again
    std::string problem;   // why progress is not being saved now, for the player; empty if it is
    bool firstOpen = true; // the rows of the file are read into memory only at the start
    std::optional<storefiles::FileId> dbId; // the file the connection writes
    bool lost = false; // the file was taken away and cannot be written again yet
    std::chrono::steady_clock::time_point nextPlaceCheck{};
    std::function<void()> committed; // told of every commit that wrote

    const Slot* find(std::string_view key) const {
        const auto it = index.find(key);
        return it == index.end() ? nullptr : &it->second;
    }

    void open(const fs::path& dataDir);
    // Locks the folder and opens the file in it (making it when missing), as at the start;
    // reads the rows into memory only at the first start.
    void attach();
    bool inPlace() const;
    // The file or its folder was deleted or replaced: the progress in memory is written again
    // to where the file belongs.
    void writeAgainElsewhere();
    void reattach();
    // A damaged journal is copied aside and what it costs said, before SQLite drops its tail.
    void keepDamagedJournal();
    void loadRows(const SettingsDb::Rows& rows, std::size_t skipped);
    // Loads what can be read without writing anything (this run will not save).
    void readWithoutWriting(bool mainFileOnly);
    // A problem met at opening: one line for the log, kept for the player to see.
    void tell(const std::string& notice);
    void cannotSave(const std::string& why);
    Slot& insert(std::string_view key, Value value);
    template <class T, class V> void write(std::string_view key, V value);
    void markPending(Slot& slot);
    void commit();
    bool tryCommit();
};

void SettingsStore::Impl::tell(const std::string& notice) {
    // Retrying to write a file again must not say the same thing every few seconds.
    if (!notices.empty() && notices.back() == notice) return;
    notices.push_back(notice);
    log.error(cat("Settings: ", notice));
}

void SettingsStore::Impl::cannotSave(const std::string& why) {
    tell(cat("cannot save in ", quoted(folder), " (", why,
             "): progress of this run will not be kept"));
}

void SettingsStore::Impl::loadRows(const SettingsDb::Rows& rows, std::size_t skipped) {
    if (!firstOpen) return; // what is in memory is this run's truth
    for (const auto& [key, value] : rows)
        insert(key, value);
    if (skipped > 0)
        log.warning(cat("Settings: skipped ", std::to_string(skipped), " unreadable entries in ",
                        quoted(file)));
}

void SettingsStore::Impl::readWithoutWriting(bool mainFileOnly) {
    if (!firstOpen) return;
    if (!storefiles::kindOfPath(file).empty()) return;
    std::error_code ec;
    if (!fs::exists(fs::symlink_status(file, ec))) return;
    SettingsDb::Rows rows;
    std::size_t skipped = 0;
    std::string readError;
    if (SettingsDb::readOnly(file, rows, skipped, readError, mainFileOnly)) loadRows(rows, skipped);
}

void SettingsStore::Impl::open(const fs::path& dataDir) {
    folder = dataDir;
    file = dataDir / kFileName;
    attach();
    firstOpen = false;
}

void SettingsStore::Impl::attach() {
    const fs::path& dataDir = folder;
    std::error_code ec;
    // A folder deleted while playing is made again only where its parent is still there.
    if (firstOpen || fs::is_directory(dataDir.parent_path(), ec))
        fs::create_directories(dataDir, ec);
    if (ec || !fs::is_directory(dataDir, ec)) {
        cannotSave(cat("the folder cannot be made: ",
                       ec          ? ec.message()
                       : firstOpen ? std::string("something else has its name")
                                   : std::string("the folder it was in is gone too")));
        return;
    }

    // One writer per folder: two games writing their own stale copies lose each other's
    // progress. Nothing is read before the lock is ours.
    std::string why;
    const FolderLock::Outcome locked = lock.take(dataDir, why);
    switch (locked) {
    case FolderLock::Outcome::InUse:
        inUse = true;
        tell(cat("the data folder ", quoted(dataDir), " is in use by another running game"));
        return;
    case FolderLock::Outcome::NotHeld:
        break;
    case FolderLock::Outcome::Held:
        storefiles::removeUniqueLeftovers(file); // no other game can be making one now
        break;
    }

    // A link is somebody else's file: nothing is written through it, nor read from it. A file
    // with a second name (a hard link) is shared the same way.
    for (std::string_view suffix : {std::string_view(), std::string_view("-wal"),
                                    std::string_view("-shm"), std::string_view("-journal")}) {
        const fs::path path = storefiles::withSuffix(file, suffix);
        const bool hardLinked = storefiles::hasOtherNames(path);
        if (!hardLinked && storefiles::kindOfPath(path) != "a symbolic link") continue;
        if (!suffix.empty()) readWithoutWriting(/*mainFileOnly=*/true);
        tell(cat(quoted(path),
                 hardLinked ? " has other names (hard links), left alone with them"
                            : " is a symbolic link, left alone with what it points to",
                 suffix.empty() ? "" : cat("; ", quoted(file), " was only read"),
                 ": progress of this run will not be kept"));
        return;
    }
    if (locked != FolderLock::Outcome::Held) {
        readWithoutWriting(/*mainFileOnly=*/false);
        cannotSave(why);
        return;
    }

    // Anything but a regular file is never opened (a FIFO would hang the start); its name is
    // moved aside, which touches nothing inside it.
    if (const std::string kind = storefiles::kindOfPath(file); !kind.empty()) {
        std::string error;
        const auto aside = storefiles::setAside(file, error);
        if (!aside) {
            tell(cat(quoted(file), " is ", kind, " and cannot be moved aside (", error,
                     "): progress of this run will not be kept"));
            return;
        }
        tell(cat(quoted(file), " is ", kind, ", not a settings file: moved to ", quoted(*aside),
                 "; starting with fresh progress"));
    }
    // Older games locked a file of this name; the folder itself is locked now, so whatever
    // is in its place (a folder, a FIFO) only needs to go out of the way.
    const fs::path lockFile = dataDir / kLockFileName;
    if (const std::string kind = storefiles::kindOfPath(lockFile); !kind.empty()) {
        std::string error;
        if (const auto aside = storefiles::setAsideAlone(lockFile, error))
            log.warning(cat("Settings: ", quoted(lockFile), " was ", kind, "; moved it to ",
                            quoted(*aside)));
    }
    for (std::string_view suffix : storefiles::kCompanionSuffixes) {
        const fs::path companion = storefiles::withSuffix(file, suffix);
        const std::string kind = storefiles::kindOfPath(companion);
        if (kind.empty()) continue;
        // Only files hold commits: anything else in a companion's place holds nothing of ours.
        std::string error;
        const auto aside = storefiles::setAsideAlone(companion, error);
        if (!aside) {
            readWithoutWriting(/*mainFileOnly=*/true);
            tell(cat(quoted(companion), " is ", kind, " and cannot be moved aside (", error,
                     "): progress of this run will not be kept"));
            return;
        }
        log.warning(
            cat("Settings: ", quoted(companion), " was ", kind, "; moved it to ", quoted(*aside)));
    }
    storefiles::repairCompanionModes(file);
    keepDamagedJournal();

    const bool exists = fs::exists(fs::symlink_status(file, ec));
    std::string error;
    SettingsDb::Rows salvaged; // the values of a broken file that could all be read
    std::size_t skipped = 0;
    if (exists) {
        const SettingsDb::Inspection seen = SettingsDb::inspect(file);
        if (seen.verdict == SettingsDb::Verdict::Broken && !seen.detail.empty())
            log.info(cat("Settings: ", quoted(file), ": ", seen.detail));
        if (seen.verdict == SettingsDb::Verdict::Broken) {
            std::string ignored;
            if (seen.valuesReadable && firstOpen &&
                !SettingsDb::readOnly(file, salvaged, skipped, ignored))
                salvaged.clear();
            const auto aside = storefiles::setAside(file, error);
            if (!aside) {
                tell(cat(quoted(file), " was damaged (", seen.reason,
                         ") and cannot be moved aside (", error,
                         "): progress of this run will not be kept"));
                return;
            }
            tell(cat(quoted(file), " was damaged (", seen.reason, "): moved to ", quoted(*aside),
                     salvaged.empty() ? "; starting with fresh progress"
                                      : "; its values are kept in a fresh file"));
        } else if (seen.verdict == SettingsDb::Verdict::Unreachable) {
            readWithoutWriting(/*mainFileOnly=*/false);
            cannotSave(cat(kFileName, " cannot be opened: ", seen.reason));
            return;
        }
    } else if (storefiles::anyCompanionExists(file)) {
        // A journal without its database would be replayed into the new file.
        const auto aside = storefiles::setAside(file, error);
        if (!aside) {
            cannotSave(
                cat("the journal files of ", quoted(file), " cannot be moved aside: ", error));
            return;
        }
        log.warning(cat("Settings: found journal files without ", quoted(file), "; moved them to ",
                        quoted(storefiles::withSuffix(*aside, "-*"))));
    }

    if (!fs::exists(fs::symlink_status(file, ec)) && !SettingsDb::create(file, error)) {
        cannotSave(error);
        return;
    }
    std::unique_ptr<SettingsDb> opened = SettingsDb::open(file, error);
    SettingsDb::Rows rows;
    if (!opened) {
        readWithoutWriting(/*mainFileOnly=*/false);
        cannotSave(error);
        return;
    }
    if (!opened->load(rows, skipped)) {
        cannotSave(cat(kFileName, " cannot be read: ", opened->error()));
        return;
    }
    loadRows(rows, skipped);
    db = std::move(opened);
    for (auto& [key, value] : salvaged)
        markPending(insert(key, std::move(value)));
    dbId = storefiles::idOf(file);
}

void SettingsStore::Impl::keepDamagedJournal() {
    const fs::path journal = storefiles::withSuffix(file, "-wal");
    std::error_code ec;
    if (!fs::is_regular_file(fs::symlink_status(file, ec))) return; // set aside with no file
    const auto damage = findJournalDamage(journal);
    if (!damage) return;
    std::string error;
    const auto copy = storefiles::copyAside(journal, error);
    const std::string lost = damage->lostSaves
                                 ? cat("the last ", std::to_string(*damage->lostSaves),
                                       *damage->lostSaves == 1 ? " save" : " saves", " in it")
                                 : std::string("saves in it");
    tell(cat(quoted(journal), " was damaged: ", lost,
             " could not be read, so progress goes back to the save before",
             copy ? cat(" (a copy is kept at ", quoted(*copy), ")")
                  : cat(" (no copy could be kept: ", error, ")")));
}

bool SettingsStore::Impl::inPlace() const {
    return lock.guards(folder) && storefiles::idOf(file) == dbId &&
           !storefiles::hasOtherNames(file);
}

void SettingsStore::Impl::writeAgainElsewhere() {
    log.error(cat("Settings: ", quoted(file),
                  " was deleted or replaced while the game ran; writing the progress again"));
    // Closing must not delete journal files by name: they may be another file's by now.
    db->leaveJournalOnClose();
    db.reset();
    lock.release();
    lost = true;
    reattach();
}

void SettingsStore::Impl::reattach() {
    attach();
    if (inUse) {
        // Another game started on the folder while it was not locked: it alone writes now.
        lost = false;
        problem = cat("another game now uses ", quoted(folder),
                      ": progress of this run is no longer saved");
        log.error(cat("Settings: ", problem));
        return;
    }
    if (!db) {
        problem = cat("progress cannot be written to ", quoted(file), " again; still trying");
        return;
    }
    lost = false;
    for (auto& [key, slot] : index)
        markPending(slot);
}

SettingsStore::Impl::Slot& SettingsStore::Impl::insert(std::string_view key, Value value) {
    auto& entry = *values.emplace(std::string(key), std::move(value)).first;
    return index.emplace(std::string_view(entry.first), Slot{&entry, false}).first->second;
}

void SettingsStore::Impl::markPending(Slot& slot) {
    if (!db || slot.pending) return; // memory only: nothing will ever be written
    slot.pending = true;
    pending.push_back(&slot);
}

template <class T, class V> void SettingsStore::Impl::write(std::string_view key, V value) {
    const auto it = index.find(key);
    if (it == index.end()) {
        markPending(insert(key, Value(std::in_place_type<T>, value)));
        return;
    }
    Slot& slot = it->second;
    Value& current = slot.entry->second;
    T* held = std::get_if<T>(&current);
    if (!held) {
        // A write replaces whatever the key held: a value of the wrong type (a hand-edited or
        // damaged file) must not keep the key stuck for good.
        log.warning(cat("Settings: \"", key, "\" held ", typeName(current), "; replaced it with ",
                        typeName<T>()));
        current.template emplace<T>(value);
        markPending(slot);
        return;
    }
    if (*held == value) return; // an unchanged value costs no disk write
    *held = value;
    markPending(slot);
}

bool SettingsStore::Impl::tryCommit() {
    bool ok = db->begin();
    for (std::size_t i = 0; ok && i < pending.size(); ++i)
        ok = db->put(pending[i]->entry->first, pending[i]->entry->second);
    if (ok) ok = db->commit();
    if (!ok) db->rollback();
    return ok;
}

void SettingsStore::Impl::commit() {
    if (!db && !lost) return;
    const auto now = std::chrono::steady_clock::now();
    if (!pending.empty() || now >= nextPlaceCheck) {
        nextPlaceCheck = now + kPlaceCheckEvery;
        if (lost)
            reattach();
        else if (!inPlace())
            writeAgainElsewhere();
    }
    if (!db || pending.empty()) return;
    bool ok = tryCommit();
    // The journal of a full disk gives back its space once merged into the file.
    if (!ok && db->diskFull() && db->checkpointAndTruncate()) ok = tryCommit();
    if (!ok) {
        // Everything stays pending and is tried again by the next commit.
        if (!failing)
            log.error(cat("Settings: saving to ", quoted(file), " failed (", db->error(),
                          "); playing on from memory and trying again"));
        failing = true;
        problem = cat("progress is not being saved (", db->error(), "); still trying");
        return;
    }
    for (Slot* slot : pending)
        slot->pending = false;
    pending.clear();
    if (failing) log.warning(cat("Settings: saving to ", quoted(file), " works again"));
    failing = false;
    problem.clear();
    if (committed) committed();
}

SettingsStore::SettingsStore(Log& log) : impl_(std::make_unique<Impl>(log)) {}

SettingsStore::SettingsStore(Log& log, const fs::path& dataDir)
    : impl_(std::make_unique<Impl>(log)) {
    try {
        impl_->open(dataDir);
    } catch (const std::exception& e) {
        impl_->db.reset();
        impl_->cannotSave(e.what());
    }
}

SettingsStore::~SettingsStore() {
    try {
        impl_->nextPlaceCheck = {}; // the last look at the file, even with nothing to write
        impl_->commit();
        if (!impl_->pending.empty())
            impl_->log.error(cat("Settings: could not save the last changes (",
                                 std::to_string(impl_->pending.size()), " keys) to ",
                                 quoted(impl_->file)));
    } catch (...) {
        // Nothing may leave a destructor; the log line above is all we could have done.
    }
}

std::int32_t SettingsStore::getInt(std::string_view key, std::int32_t fallback) const {
    const Impl::Slot* slot = impl_->find(key);
    if (!slot) return fallback;
    const auto* value = std::get_if<std::int32_t>(&slot->entry->second);
    return value ? *value : fallback;
}

std::string SettingsStore::getString(std::string_view key, std::string_view fallback) const {
    const Impl::Slot* slot = impl_->find(key);
    const auto* value = slot ? std::get_if<std::string>(&slot->entry->second) : nullptr;
    return value ? *value : std::string(fallback);
}

void SettingsStore::setInt(std::string_view key, std::int32_t value) {
    impl_->write<std::int32_t>(key, value);
}

void SettingsStore::setString(std::string_view key, std::string_view value) {
    impl_->write<std::string>(key, value);
}

bool SettingsStore::has(std::string_view key) const {
    return impl_->find(key) != nullptr;
}

std::optional<SettingsStore::Value> SettingsStore::get(std::string_view key) const {
    const Impl::Slot* slot = impl_->find(key);
    if (!slot) return std::nullopt;
    return slot->entry->second;
}

const std::unordered_map<std::string, SettingsStore::Value>& SettingsStore::all() const {
    return impl_->values;
}

void SettingsStore::onCommitted(std::function<void()> listener) {
    impl_->committed = std::move(listener);
}

void SettingsStore::save() {
    try {
        impl_->commit();
    } catch (const std::exception& e) {
        impl_->log.error(cat("Settings: saving failed (", e.what(), ")"));
    }
}

bool SettingsStore::persistent() const {
    return impl_->db && !impl_->failing;
}

const std::string& SettingsStore::savingProblem() const {
    return impl_->problem;
}

bool SettingsStore::folderInUse() const {
    return impl_->inUse;
}

const std::vector<std::string>& SettingsStore::notices() const {
    return impl_->notices;
}

fs::path SettingsStore::filePath() const {
    return impl_->file;
}

std::size_t SettingsStore::pendingWrites() const {
    return impl_->pending.size();
}

} // namespace hr
