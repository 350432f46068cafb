// Looks at a settings file's journal (its -wal file) before SQLite does. SQLite reads the
// journal up to its first damaged frame and silently drops everything after it, so damage
// meant older progress with nothing said; this tells damage from a save cut short.
#pragma once

#include <filesystem>
#include <optional>

namespace hr {

struct JournalDamage {
    // Finished saves that SQLite will not read; nullopt when their number cannot be told.
    std::optional<int> lostSaves;
};

// Damage in journal: a header that is not a journal's, a frame that fails its checksum with
// frames of the same generation after it or none at all after it, or a frame cut in the middle.
// A save cut short by a crash (the last frames of an unfinished commit) is not damage. Nothing
// for a missing, empty or unreadable file.
std::optional<JournalDamage> findJournalDamage(const std::filesystem::path& journal);

} // namespace hr
