#include "platform/store/StoreFiles.h"

#include "platform/store/StoreText.h"

#include <cerrno>
#include <cstring>
#include <ctime>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace hr::storefiles {

namespace fs = std::filesystem;

std::filesystem::path withSuffix(const fs::path& file, std::string_view suffix) {
    fs::path result = file;
    result += std::string(suffix);
    return result;
}

std::string timeStamp() {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    char text[32];
    const std::size_t n = std::strftime(text, sizeof text, "%Y%m%d-%H%M%S", &local);
    return std::string(text, n);
}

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
    for (int n = 2; pathExists(target) || anyCompanionExists(target); ++n)
        target = withSuffix(base, storetext::cat("-", std::to_string(n)));

    std::error_code ec;
    if (pathExists(file)) {
        fs::rename(file, target, ec);
        if (ec) {
            error = ec.message();
            return std::nullopt;
        }
    }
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
    std::string ignored;
    syncPath(file.parent_path().empty() ? fs::path(".") : file.parent_path(), ignored);
    return target;
}

bool createPrivateFile(const fs::path& file, std::string& error) {
    const int fd = ::open(file.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, S_IRUSR | S_IWUSR);
    if (fd < 0) {
        error = std::strerror(errno);
        return false;
    }
    // The umask can only narrow the mode; set it exactly in case it was wider before.
    const bool ok = ::fchmod(fd, S_IRUSR | S_IWUSR) == 0;
    if (!ok) error = std::strerror(errno);
    ::close(fd);
    return ok;
}

bool syncPath(const fs::path& path, std::string& error) {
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
