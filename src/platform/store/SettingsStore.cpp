#include "platform/store/SettingsStore.h"

#include "platform/store/SettingsDb.h"
#include "platform/store/StoreFiles.h"
#include "platform/store/StoreText.h"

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

} // namespace

struct SettingsStore::Impl {
    // An index entry: where the value lives and whether it still has to reach the disk.
    struct Slot {
        std::pair<const std::string, Value>* entry;
        bool pending;
    };

    explicit Impl(Log& l) : log(l) {}

    Log& log;
    fs::path file; // empty for a store kept in memory only
    std::unordered_map<std::string, Value> values;
    // Keyed by views of the keys in values (map nodes never move and keys are never erased),
    // so that a look-up by string_view needs no std::string.
    std::unordered_map<std::string_view, Slot> index;
    std::vector<Slot*> pending;
    std::unique_ptr<SettingsDb> db;
    bool failing = false; // the last commit failed; said once until one succeeds again

    const Slot* find(std::string_view key) const {
        const auto it = index.find(key);
        return it == index.end() ? nullptr : &it->second;
    }

    void open(const fs::path& dataDir);
    void loadRows(const SettingsDb::Rows& rows, std::size_t skipped);
    void playFromMemory(const std::string& why);
    Slot& insert(std::string_view key, Value value);
    template <class T, class V> void write(std::string_view key, V value);
    void markPending(Slot& slot);
    void commit();
};

void SettingsStore::Impl::playFromMemory(const std::string& why) {
    log.error(cat("Settings: ", why, "; playing on from memory, changes will not be kept"));
}

void SettingsStore::Impl::loadRows(const SettingsDb::Rows& rows, std::size_t skipped) {
    for (const auto& [key, value] : rows)
        insert(key, value);
    if (skipped > 0)
        log.warning(cat("Settings: skipped ", std::to_string(skipped), " unreadable entries in ",
                        quoted(file)));
}

void SettingsStore::Impl::open(const fs::path& dataDir) {
    file = dataDir / "settings.db";

    std::error_code ec;
    fs::create_directories(dataDir, ec);
    if (ec || !fs::is_directory(dataDir, ec)) {
        playFromMemory(cat("cannot create the folder ", quoted(dataDir), " (",
                           ec ? ec.message() : std::string("not a folder"), ")"));
        return;
    }

    const fs::file_status status = fs::symlink_status(file, ec);
    const bool exists = status.type() != fs::file_type::not_found;
    if (ec && exists) {
        playFromMemory(cat("cannot reach ", quoted(file), " (", ec.message(), ")"));
        return;
    }
    std::string error;
    if (exists) {
        const SettingsDb::Inspection seen = SettingsDb::inspect(file);
        if (seen.verdict == SettingsDb::Verdict::Broken) {
            const auto aside = storefiles::setAside(file, error);
            if (!aside) {
                playFromMemory(cat(quoted(file), " is not a valid settings file (", seen.reason,
                                   ") and cannot be moved aside (", error, ")"));
                return;
            }
            log.error(cat("Settings: ", quoted(file), " is not a valid settings file (",
                          seen.reason, "); moved it to ", quoted(*aside),
                          " and started with empty settings"));
        } else if (seen.verdict == SettingsDb::Verdict::Unreachable) {
            SettingsDb::Rows rows;
            std::size_t skipped = 0;
            std::string readError;
            if (SettingsDb::readOnly(file, rows, skipped, readError)) loadRows(rows, skipped);
            playFromMemory(cat("cannot open ", quoted(file), " (", seen.reason, ")"));
            return;
        }
    } else if (storefiles::anyCompanionExists(file)) {
        // A journal without its database would be replayed into the new file.
        const auto aside = storefiles::setAside(file, error);
        if (!aside) {
            playFromMemory(
                cat("cannot move aside the journal files of ", quoted(file), " (", error, ")"));
            return;
        }
        log.warning(cat("Settings: found journal files without ", quoted(file), "; moved them to ",
                        quoted(storefiles::withSuffix(*aside, "-*"))));
    }

    if (!fs::exists(fs::symlink_status(file, ec)) && !SettingsDb::create(file, error)) {
        playFromMemory(cat("cannot write ", quoted(file), " (", error, ")"));
        return;
    }
    std::unique_ptr<SettingsDb> opened = SettingsDb::open(file, error);
    SettingsDb::Rows rows;
    std::size_t skipped = 0;
    if (!opened) {
        std::string readError;
        if (SettingsDb::readOnly(file, rows, skipped, readError)) loadRows(rows, skipped);
        playFromMemory(cat("cannot write ", quoted(file), " (", error, ")"));
        return;
    }
    if (!opened->load(rows, skipped)) {
        playFromMemory(cat("cannot read ", quoted(file), " (", opened->error(), ")"));
        return;
    }
    loadRows(rows, skipped);
    db = std::move(opened);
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
        log.error(cat("Settings: \"", key, "\" holds ", typeName(current), "; writing ",
                      typeName<T>(), " to it was refused"));
        return;
    }
    if (*held == value) return; // an unchanged value costs no disk write
    *held = value;
    markPending(slot);
}

void SettingsStore::Impl::commit() {
    if (!db || pending.empty()) return;
    bool ok = db->begin();
    for (std::size_t i = 0; ok && i < pending.size(); ++i)
        ok = db->put(pending[i]->entry->first, pending[i]->entry->second);
    if (ok) ok = db->commit();
    if (!ok) {
        db->rollback();
        // Everything stays pending and is tried again by the next commit.
        if (!failing)
            log.error(cat("Settings: saving to ", quoted(file), " failed (", db->error(),
                          "); playing on from memory and trying again"));
        failing = true;
        return;
    }
    for (Slot* slot : pending)
        slot->pending = false;
    pending.clear();
    if (failing) log.info(cat("Settings: saving to ", quoted(file), " works again"));
    failing = false;
}

SettingsStore::SettingsStore(Log& log) : impl_(std::make_unique<Impl>(log)) {}

SettingsStore::SettingsStore(Log& log, const fs::path& dataDir)
    : impl_(std::make_unique<Impl>(log)) {
    try {
        impl_->open(dataDir);
    } catch (const std::exception& e) {
        impl_->db.reset();
        impl_->playFromMemory(cat("cannot open the settings (", e.what(), ")"));
    }
}

SettingsStore::~SettingsStore() {
    try {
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

fs::path SettingsStore::filePath() const {
    return impl_->file;
}

std::size_t SettingsStore::pendingWrites() const {
    return impl_->pending.size();
}

} // namespace hr
