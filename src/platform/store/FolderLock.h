// One game at a time per data folder: an advisory lock on a file beside the store, taken before
// the store is read and held until the lock object goes. The kernel drops the lock when the
// holder dies, so a killed game never keeps the next one out.
#pragma once

#include <filesystem>
#include <string>

namespace hr {

class FolderLock {
  public:
    enum class Outcome {
        Held,   // this process is the folder's only writer
        InUse,  // another running game holds it
        NotHeld // the lock file cannot be used (read-only folder, a link, ...): see why
    };

    FolderLock() = default;
    ~FolderLock();
    FolderLock(const FolderLock&) = delete;
    FolderLock& operator=(const FolderLock&) = delete;

    // Opens (creating when missing, mode 0600) and locks file without waiting. A link or any
    // other kind of file than a regular one is never followed or opened.
    Outcome take(const std::filesystem::path& file, std::string& why);
    bool held() const { return fd_ >= 0; }

  private:
    int fd_ = -1;
};

} // namespace hr
