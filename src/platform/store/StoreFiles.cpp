/*
 * Wraps POSIX calls and the error_code forms of std::filesystem, so a failed file operation comes
 * back as an empty result or false, with its text in the caller's string where one is passed.
 * Nothing is remembered between calls; what one function leaves for another is on the disk alone.
 * Moving and copying aside share one course: build a name from the time stamp, number it until it
 * is free, then act on it. A rename is followed by a sync of the folder, whose failure does not
 * undo the move.
 */
#include "platform/store/StoreFiles.h"

#include "platform/store/StoreText.h"

#include <cerrno>
#include <cstring>
#include <ctime>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace hr::storefiles {

namespace fs = std::filesystem;

// Appends with += because / would make the suffix a child path: settings.db and -wal give
// settings.db-wal.
std::filesystem::path withSuffix(const fs::path& file, std::string_view suffix) {
    fs::path result = file;
    result += std::string(suffix);
    return result;
}

// Fifteen characters for a four-digit year, well within the buffer. The stamp changes once a
// second, so callers number names that collide.
std::string timeStamp() {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    char text[32];
    const std::size_t n = std::strftime(text, sizeof text, "%Y%m%d-%H%M%S", &local);
    return std::string(text, n);
}

// Looks at the link itself, so a link to a missing target still counts as taken.
static bool pathExists(const fs::path& path) {
    std::error_code ec;
    return fs::exists(fs::symlink_status(path, ec));
}

bool anyCompanionExists(const fs::path& file) {
    for (std::string_view suffix : kCompanionSuffixes)
        if (pathExists(withSuffix(file, suffix))) return true;
    return false;
}

std::optional<fs::path> setAside(const fs::path& file, std::string& error) {
    const fs::path base = withSuffix(file, storetext::cat(".broken-", timeStamp()));
    // Two breakages in one second must not overwrite the first one's evidence.
    fs::path target = base;
    // The companions' names must be free too, since rename would replace an old -wal silently. A
    // second breakage in the same second gets -2, a third -3.
    for (int n = 2; pathExists(target) || anyCompanionExists(target); ++n)
        target = withSuffix(base, storetext::cat("-", std::to_string(n)));

    std::error_code ec;
    // The main file may be gone with only companions left; they still move, and the returned path
    // then names nothing.
    if (pathExists(file)) {
        fs::rename(file, target, ec);
        if (ec) {
            error = ec.message();
            return std::nullopt;
        }
    }
    // The main file has already moved by now, and a failure here does not move it back.
    for (std::string_view suffix : kCompanionSuffixes) {
        const fs::path companion = withSuffix(file, suffix);
        if (!pathExists(companion)) continue;
        fs::rename(companion, withSuffix(target, suffix), ec);
        if (ec) {
            // A companion left behind would be replayed into the fresh file; better no file.
            error = storetext::cat("cannot move ", companion.string(), ": ", ec.message());
            return std::nullopt;
        }
    }
    // A rename is recorded in the folder, so the folder is synced, not the file. A bare file name
    // has an empty parent, which cannot be opened, hence ".".
    std::string ignored;
    syncPath(file.parent_path().empty() ? fs::path(".") : file.parent_path(), ignored);
    return target;
}

namespace {
constexpr std::string_view kUniqueSuffix = ".new-";
}

std::optional<fs::path> createUniqueFile(const fs::path& base, std::string& error) {
    // mkostemp needs six X at the very end and overwrites them in place, so name holds the real
    // file name afterwards.
    std::string name = withSuffix(base, storetext::cat(kUniqueSuffix, "XXXXXX")).string();
    // mkstemp opens with O_CREAT | O_EXCL and mode 0600: never someone else's file.
    const int fd = ::mkostemp(name.data(), O_CLOEXEC);
    if (fd < 0) {
        error = std::strerror(errno);
        return std::nullopt;
    }
    // The umask can only narrow the mode; set it exactly in case it was wider before.
    const bool ok = ::fchmod(fd, S_IRUSR | S_IWUSR) == 0;
    // errno is read before close, which may set its own.
    if (!ok) error = std::strerror(errno);
    ::close(fd);
    if (!ok) {
        ::unlink(name.c_str());
        return std::nullopt;
    }
    return fs::path(name);
}

void removeUniqueLeftovers(const fs::path& base) {
    const fs::path dir = base.parent_path().empty() ? fs::path(".") : base.parent_path();
    // For settings.db the prefix has 16 characters, so a match has exactly 22; the same name with
    // -wal has 26 and is passed over.
    const std::string prefix = storetext::cat(base.filename().string(), kUniqueSuffix);
    std::error_code ec;
    // Collected first and removed after the loop, because it is unspecified whether an iterator
    // sees changes made to its folder meanwhile.
    std::vector<fs::path> found;
    for (auto it = fs::directory_iterator(dir, ec); !ec && it != fs::directory_iterator();
         it.increment(ec)) {
        const std::string name = it->path().filename().string();
        // The base names only: their companions go with them.
        if (name.size() == prefix.size() + 6 && name.starts_with(prefix))
            found.push_back(it->path());
    }
    // A folder or link that happens to match the pattern is left alone.
    for (const auto& leftover : found)
        if (kindOfPath(leftover).empty()) removeWithCompanions(leftover);
}

std::string kindOfPath(const fs::path& path) {
    struct stat st {};
    if (::lstat(path.c_str(), &st) != 0) return {};
    if (S_ISREG(st.st_mode)) return {};
    if (S_ISLNK(st.st_mode)) return "a symbolic link";
    if (S_ISDIR(st.st_mode)) return "a directory";
    if (S_ISFIFO(st.st_mode)) return "a FIFO";
    if (S_ISSOCK(st.st_mode)) return "a socket";
    return "a device";
}

// <path>.broken-<stamp>, numbered when that is taken.
static fs::path asideName(const fs::path& path) {
    // Only this one name has to be free, as the callers move or copy a file without its
    // companions.
    const fs::path base = withSuffix(path, storetext::cat(".broken-", timeStamp()));
    fs::path target = base;
    for (int n = 2; pathExists(target); ++n)
        target = withSuffix(base, storetext::cat("-", std::to_string(n)));
    return target;
}

std::optional<fs::path> copyAside(const fs::path& path, std::string& error) {
    const fs::path target = asideName(path);
    std::error_code ec;
    // Without an overwrite option copy_file fails when the target exists. The original stays where
    // it is.
    fs::copy_file(path, target, ec);
    if (!ec) fs::permissions(target, fs::perms::owner_read | fs::perms::owner_write, ec);
    if (ec) {
        // The text is taken before remove reuses ec; a half-written copy is not kept.
        error = ec.message();
        fs::remove(target, ec);
        return std::nullopt;
    }
    return target;
}

std::optional<fs::path> setAsideAlone(const fs::path& path, std::string& error) {
    const fs::path target = asideName(path);
    std::error_code ec;
    fs::rename(path, target, ec); // rename never follows a link: only the name moves
    if (ec) {
        error = ec.message();
        return std::nullopt;
    }
    std::string ignored;
    syncPath(path.parent_path().empty() ? fs::path(".") : path.parent_path(), ignored);
    return target;
}

void repairCompanionModes(const fs::path& file) {
    for (std::string_view suffix : kCompanionSuffixes) {
        const fs::path companion = withSuffix(file, suffix);
        // O_NOFOLLOW refuses a link and O_NONBLOCK keeps a FIFO from stalling the open. Type,
        // owner and mode are then read from the descriptor, so the file changed is the one
        // checked.
        const int fd =
            ::open(companion.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
        if (fd < 0) continue;
        struct stat st {};
        if (::fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && st.st_uid == ::geteuid() &&
            (st.st_mode & 0777) != (S_IRUSR | S_IWUSR))
            ::fchmod(fd, S_IRUSR | S_IWUSR);
        ::close(fd);
    }
}

std::optional<FileId> idOf(const fs::path& path) {
    struct stat st {};
    if (::lstat(path.c_str(), &st) != 0) return std::nullopt;
    // Inode numbers are unique only within one file system, so the device belongs to the identity.
    return FileId{st.st_dev, st.st_ino};
}

bool hasOtherNames(const fs::path& path) {
    struct stat st {};
    // Folders normally have a link count above 1 as well, hence the test for a regular file.
    return ::lstat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode) && st.st_nlink > 1;
}

bool syncPath(const fs::path& path, std::string& error) {
    // A folder can be opened only for reading, and fsync accepts such a descriptor.
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        error = std::strerror(errno);
        return false;
    }
    const bool ok = ::fsync(fd) == 0;
    if (!ok) error = std::strerror(errno);
    ::close(fd);
    return ok;
}

void removeWithCompanions(const fs::path& file) {
    std::error_code ec;
    fs::remove(file, ec);
    for (std::string_view suffix : kCompanionSuffixes)
        fs::remove(withSuffix(file, suffix), ec);
}

} // namespace hr::storefiles
