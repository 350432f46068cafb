// Folders with a fault of the file system, for the store's fault tests: read-only (a bind mount
// remounted read-only, since permissions do not bind root) and small (a tmpfs with a size
// limit, to fill up). Mounting needs root; without it, or where mount is refused (a
// container), a test skips and says why.
#pragma once

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <sys/mount.h>
#include <unistd.h>

namespace hr::storetest {

// A mount undone on every way out of a test, a failed assertion included.
class Mount {
  public:
    Mount() = default;
    ~Mount() { undo(); }
    Mount(const Mount&) = delete;
    Mount& operator=(const Mount&) = delete;

    // Binds dir onto itself and makes that view of it read-only.
    bool readOnlyView(const std::filesystem::path& dir) {
        if (::mount(dir.c_str(), dir.c_str(), nullptr, MS_BIND, nullptr) != 0) return failed();
        target_ = dir;
        if (::mount(nullptr, dir.c_str(), nullptr, MS_REMOUNT | MS_BIND | MS_RDONLY, nullptr) != 0)
            return failed();
        return true;
    }

    // A tmpfs of `bytes` at dir (which must exist).
    bool smallDisk(const std::filesystem::path& dir, std::size_t bytes) {
        const std::string options = "size=" + std::to_string(bytes) + ",mode=0700";
        if (::mount("tmpfs", dir.c_str(), "tmpfs", 0, options.c_str()) != 0) return failed();
        target_ = dir;
        return true;
    }

    // Why the last mount failed.
    const std::string& why() const { return why_; }

    void undo() {
        if (!target_.empty()) ::umount2(target_.c_str(), MNT_DETACH);
        target_.clear();
    }

  private:
    bool failed() {
        why_ = std::string("mount failed: ") + std::strerror(errno);
        undo();
        return false;
    }

    std::filesystem::path target_;
    std::string why_;
};

// Where a test cannot make the fault it needs, the reason it skips.
inline std::string cannotMountReason() {
    return ::geteuid() == 0 ? "" : "mounting a faulty folder needs root";
}

// Writes a file until the disk is full; returns how many bytes fit.
inline std::size_t fillDisk(const std::filesystem::path& file) {
    std::ofstream out(file, std::ios::binary);
    const std::string block(4096, 'x');
    std::size_t written = 0;
    while (out.write(block.data(), static_cast<std::streamsize>(block.size())) && out.flush())
        written += block.size();
    // The last, partial block may have gone in; what matters is that nothing more fits.
    return written;
}

} // namespace hr::storetest
