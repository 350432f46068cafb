// One game at a time per data folder: an advisory lock on the folder itself, taken before the
// store is read and held until the lock object goes. A lock on a file beside the store could be
// deleted from under the game, letting a second one in; the folder cannot go while the lock is
// checked before every commit (guards). The kernel drops the lock when the holder dies, so a
// killed game never keeps the next one out.
#pragma once

#include <filesystem>
#include <string>

namespace hr {

class FolderLock {
  public:
    enum class Outcome {
        Held,   // this process is the folder's only writer
        InUse,  // another running game holds it
        NotHeld // the folder cannot be locked or written (read-only, ...): see why
    };

    FolderLock() = default;
    ~FolderLock();
    FolderLock(const FolderLock&) = delete;
    FolderLock& operator=(const FolderLock&) = delete;

    // Locks folder without waiting.
    Outcome take(const std::filesystem::path& folder, std::string& why);
    // Whether folder is still the folder this lock holds (not deleted, nor replaced).
    bool guards(const std::filesystem::path& folder) const;
    void release();

  private:
    int fd_ = -1;
};

} // namespace hr
