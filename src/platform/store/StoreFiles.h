// File-system chores of the settings store: setting a bad file aside under a time stamp, making
// a private new file and making a rename durable. No exceptions; failures come back as text.
#pragma once

#include <array>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace hr::storefiles {

// The files SQLite keeps beside a database, named by appending these to its path.
inline constexpr std::array<std::string_view, 3> kCompanionSuffixes{"-wal", "-shm", "-journal"};

std::filesystem::path withSuffix(const std::filesystem::path& file, std::string_view suffix);

// Local time as YYYYMMDD-HHMMSS.
std::string timeStamp();

// Whether any companion of file exists (the file itself is not looked at).
bool anyCompanionExists(const std::filesystem::path& file);

// Moves file and whichever companions exist to <file>.broken-<stamp> (the companions keep their
// suffix after it), never over an earlier set-aside file. Returns the new path of file.
std::optional<std::filesystem::path> setAside(const std::filesystem::path& file,
                                              std::string& error);

// Creates a new empty file named <base>.new-XXXXXX (a name no other file has, taken
// exclusively), readable and writable by its owner only. Returns its path.
std::optional<std::filesystem::path> createUniqueFile(const std::filesystem::path& base,
                                                      std::string& error);

// Removes the files createUniqueFile(base) left behind (a crash during a creation), with their
// companions. Only safe while this process holds the folder's lock.
void removeUniqueLeftovers(const std::filesystem::path& base);

// What path is when it is anything but a regular file ("a symbolic link", "a directory",
// "a FIFO", "a socket", "a device"); empty for a regular file or nothing at all. Links are
// not followed.
std::string kindOfPath(const std::filesystem::path& path);

// Moves one file to <path>.broken-<stamp> (a link moves as a link). Returns the new path.
std::optional<std::filesystem::path> setAsideAlone(const std::filesystem::path& path,
                                                   std::string& error);

// Copies one file to <path>.broken-<stamp>, mode 0600. Returns the copy's path.
std::optional<std::filesystem::path> copyAside(const std::filesystem::path& path,
                                               std::string& error);

// Gives the existing regular companions of file that we own the mode 0600. A read-only run
// can leave them narrower than the store file, and SQLite then refuses every write.
void repairCompanionModes(const std::filesystem::path& file);

// Which file a name stands for (links not followed): the same name may later stand for another.
struct FileId {
    unsigned long long device = 0;
    unsigned long long inode = 0;
    bool operator==(const FileId&) const = default;
};
std::optional<FileId> idOf(const std::filesystem::path& path);

// Whether path is a regular file that also has other names (hard links).
bool hasOtherNames(const std::filesystem::path& path);

// fsync of a file or of a folder (the latter makes a rename or a creation in it durable).
bool syncPath(const std::filesystem::path& path, std::string& error);

// Removes file and its companions, ignoring the ones that do not exist.
void removeWithCompanions(const std::filesystem::path& file);

} // namespace hr::storefiles
