#include "platform/store/FolderLock.h"

#include "platform/store/StoreFiles.h"
#include "platform/store/StoreText.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace hr {

FolderLock::~FolderLock() {
    if (fd_ >= 0) ::close(fd_);
}

FolderLock::Outcome FolderLock::take(const std::filesystem::path& file, std::string& why) {
    if (fd_ >= 0) return Outcome::Held;
    // O_NONBLOCK: opening a FIFO put in its place must not wait for a writer.
    constexpr int kCommon = O_NOFOLLOW | O_CLOEXEC | O_NONBLOCK | O_NOCTTY;
    int fd = ::open(file.c_str(), O_RDWR | O_CREAT | kCommon, S_IRUSR | S_IWUSR);
    // A lock file we may not write (or cannot create in a read-only folder) still locks when
    // it can be read: flock needs no write access.
    if (fd < 0 && (errno == EACCES || errno == EROFS || errno == EPERM)) {
        const int writeError = errno;
        fd = ::open(file.c_str(), O_RDONLY | kCommon);
        if (fd < 0 && errno == ENOENT) {
            why = storetext::cat("the folder cannot be written (", std::strerror(writeError), ")");
            return Outcome::NotHeld;
        }
    }
    if (fd < 0) {
        const int err = errno;
        const std::string kind = storefiles::kindOfPath(file);
        why = storetext::cat(file.filename().string(), " cannot be used (",
                             kind.empty() ? std::string(std::strerror(err)) : "it is " + kind, ")");
        return Outcome::NotHeld;
    }
    struct stat st {};
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        why =
            storetext::cat(file.filename().string(), " cannot be used (it is not a regular file)");
        ::close(fd);
        return Outcome::NotHeld;
    }
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        const int err = errno;
        ::close(fd);
        if (err == EWOULDBLOCK) return Outcome::InUse;
        why = storetext::cat(file.filename().string(), " cannot be locked (", std::strerror(err),
                             ")");
        return Outcome::NotHeld;
    }
    fd_ = fd;
    return Outcome::Held;
}

} // namespace hr
