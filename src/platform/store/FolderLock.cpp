/*
 * Holds an exclusive flock through an open descriptor of the folder: take opens and locks it,
 * guards compares it with what the path names now, and closing it gives the lock up.
 */
#include "platform/store/FolderLock.h"

#include "platform/store/StoreText.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace hr {

FolderLock::~FolderLock() {
    release();
}

void FolderLock::release() {
    if (fd_ >= 0) ::close(fd_);
    fd_ = -1;
}

FolderLock::Outcome FolderLock::take(const std::filesystem::path& folder, std::string& why) {
    // Any earlier lock goes first, so a failed retry does not leave the old folder held.
    release();
    // flock needs no write access: a read-only folder locks too.
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC | O_NOCTTY);
    if (fd < 0) {
        why = storetext::cat("the folder cannot be opened (", std::strerror(errno), ")");
        return Outcome::NotHeld;
    }
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        // Saved before close, which may overwrite errno.
        const int err = errno;
        ::close(fd);
        if (err == EWOULDBLOCK) return Outcome::InUse;
        why = storetext::cat("the folder cannot be locked (", std::strerror(err), ")");
        return Outcome::NotHeld;
    }
    fd_ = fd;
    if (::access(folder.c_str(), W_OK) != 0) {
        why = storetext::cat("the folder cannot be written (", std::strerror(errno), ")");
        return Outcome::NotHeld;
    }
    return Outcome::Held;
}

bool FolderLock::guards(const std::filesystem::path& folder) const {
    struct stat held {};
    struct stat now {};
    // Device and inode together identify a folder, so a new one made under the same path does not
    // match.
    return fd_ >= 0 && ::fstat(fd_, &held) == 0 && ::stat(folder.c_str(), &now) == 0 &&
           held.st_dev == now.st_dev && held.st_ino == now.st_ino;
}

} // namespace hr
