// Files that are not what they seem, in the store's place or beside it: anything but a regular
// file is never opened (a FIFO hung the start), a link is somebody else's file and nothing is
// written through it, and every case is said once in plain words while play goes on.
#include "StoreTestSupport.h"

#include "platform/store/SettingsStore.h"
#include "platform/store/StoreText.h"

#include <gtest/gtest.h>

#include <functional>
#include <sys/socket.h>
#include <sys/un.h>

namespace hr {
namespace {

using namespace storetest;
using storetext::cat;

struct Fixture {
    const TempDir& dir;
    fs::path elsewhere; // a folder beside the data folder, for link targets

    fs::path db() const { return dir.db(); }
    fs::path beside(std::string_view suffix) const {
        return fs::path(cat(dir.db().string(), suffix));
    }
};

// Makes a settings file in folder holding Coins = coins (closed, all in the main file).
void makeStore(const fs::path& folder, int coins) {
    Log quiet;
    SettingsStore store(quiet, folder);
    store.setInt("Coins", coins);
}

bool makeSocket(const fs::path& path) {
    const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
    sockaddr_un addr{};
    addr.sun_family = AF_UNIX;
    if (fd < 0 || path.string().size() >= sizeof addr.sun_path) return false;
    std::snprintf(addr.sun_path, sizeof addr.sun_path, "%s", path.c_str());
    const bool ok = ::bind(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr) == 0;
    ::close(fd);
    return ok;
}

struct FileCase {
    const char* name;
    // Puts the odd file in place (beside a store holding 700 coins); false skips the case.
    std::function<bool(const Fixture&)> make;
    bool saves;         // the run saves its progress
    int coinsShown;     // what the store shows at start
    const char* notice; // part of the one line said
    std::function<void(const Fixture&)> check = [](const Fixture&) {};
};

void PrintTo(const FileCase& c, std::ostream* out) {
    *out << c.name;
}

const FileCase kCases[] = {
    {"StoreIsAFifo",
     [](const Fixture& f) {
         fs::remove(f.db());
         return ::mkfifo(f.db().c_str(), 0600) == 0;
     },
     true, 0, "settings.db\" is a FIFO, not a settings file: moved to",
     [](const Fixture& f) {
         const auto aside = filesStartingWith(f.dir.path(), "settings.db.broken-");
         ASSERT_EQ(aside.size(), 1u);
         EXPECT_TRUE(fs::is_fifo(aside[0]));
     }},
    {"StoreIsAFolder",
     [](const Fixture& f) {
         fs::remove(f.db());
         fs::create_directory(f.db());
         writeFile(f.db() / "inside", "kept");
         return true;
     },
     true, 0, "settings.db\" is a directory, not a settings file: moved to",
     [](const Fixture& f) {
         const auto aside = filesStartingWith(f.dir.path(), "settings.db.broken-");
         ASSERT_EQ(aside.size(), 1u);
         EXPECT_EQ(readFile(aside[0] / "inside"), "kept");
     }},
    {"StoreIsASocket",
     [](const Fixture& f) {
         fs::remove(f.db());
         return makeSocket(f.db());
     },
     true, 0, "settings.db\" is a socket, not a settings file"},
    {"StoreIsALinkToAnotherStore",
     [](const Fixture& f) {
         makeStore(f.elsewhere, 900);
         fs::remove(f.db());
         fs::create_symlink(f.elsewhere / "settings.db", f.db());
         return true;
     },
     false, 0, "settings.db\" is a symbolic link, left alone with what it points to: progress",
     [](const Fixture& f) {
         EXPECT_TRUE(fs::is_symlink(f.db()));
         EXPECT_EQ(fs::read_symlink(f.db()), f.elsewhere / "settings.db");
         for (const char* name : {"settings.db-wal", "settings.db-shm", "settings.db-journal"})
             EXPECT_FALSE(fs::exists(f.elsewhere / name)) << name;
         Log quiet;
         SettingsStore other(quiet, f.elsewhere);
         EXPECT_EQ(other.getInt("Coins", 0), 900);
     }},
    {"StoreIsADanglingLink",
     [](const Fixture& f) {
         fs::remove(f.db());
         fs::create_symlink(f.elsewhere / "nothing", f.db());
         return true;
     },
     false, 0, "settings.db\" is a symbolic link",
     [](const Fixture& f) { EXPECT_FALSE(fs::exists(f.elsewhere / "nothing")); }},
    {"JournalIsALink",
     [](const Fixture& f) {
         writeFile(f.elsewhere / "target", "not ours");
         fs::create_symlink(f.elsewhere / "target", f.beside("-wal"));
         return true;
     },
     false, 700, "settings.db-wal\" is a symbolic link, left alone with what it points to; ",
     [](const Fixture& f) {
         EXPECT_EQ(readFile(f.elsewhere / "target"), "not ours");
         EXPECT_FALSE(fs::exists(f.beside("-shm")));
     }},
    {"SharedMemoryIsALink",
     [](const Fixture& f) {
         writeFile(f.elsewhere / "target", "not ours");
         fs::create_symlink(f.elsewhere / "target", f.beside("-shm"));
         return true;
     },
     false, 700, "settings.db-shm\" is a symbolic link",
     [](const Fixture& f) { EXPECT_EQ(readFile(f.elsewhere / "target"), "not ours"); }},
    // The folder itself is locked: whatever stands where older games kept their lock file is
    // moved out of the way (a link as a link), and the run saves.
    {"LockIsALink",
     [](const Fixture& f) {
         fs::remove(f.dir.path() / "settings.lock");
         fs::create_symlink(f.elsewhere / "lock", f.dir.path() / "settings.lock");
         return true;
     },
     true, 700, "",
     [](const Fixture& f) {
         EXPECT_FALSE(fs::exists(f.elsewhere / "lock"));
         EXPECT_EQ(filesStartingWith(f.dir.path(), "settings.lock.broken-").size(), 1u);
     }},
    {"LockIsAFolder",
     [](const Fixture& f) {
         fs::remove(f.dir.path() / "settings.lock");
         return fs::create_directory(f.dir.path() / "settings.lock");
     },
     true, 700, "",
     [](const Fixture& f) {
         const auto aside = filesStartingWith(f.dir.path(), "settings.lock.broken-");
         ASSERT_EQ(aside.size(), 1u);
         EXPECT_TRUE(fs::is_directory(aside[0]));
     }},
    {"LockIsAFifo",
     [](const Fixture& f) {
         fs::remove(f.dir.path() / "settings.lock");
         return ::mkfifo((f.dir.path() / "settings.lock").c_str(), 0600) == 0;
     },
     true, 700, "",
     [](const Fixture& f) {
         EXPECT_EQ(filesStartingWith(f.dir.path(), "settings.lock.broken-").size(), 1u);
     }},
    // A second name of the file is a link like any other: writing would change the other too.
    {"StoreIsAHardLink",
     [](const Fixture& f) {
         fs::create_hard_link(f.db(), f.elsewhere / "copy.db");
         return true;
     },
     false, 0, "settings.db\" has other names (hard links), left alone with them: progress",
     [](const Fixture& f) {
         Log quiet;
         fs::remove(f.db()); // the other name alone again: a store like any
         fs::rename(f.elsewhere / "copy.db", f.elsewhere / "settings.db");
         SettingsStore other(quiet, f.elsewhere);
         EXPECT_EQ(other.getInt("Coins", 0), 700);
     }},
    {"JournalIsAFifo",
     [](const Fixture& f) { return ::mkfifo(f.beside("-wal").c_str(), 0600) == 0; }, true, 700,
     "", // holds nothing of ours: moved aside with a warning, the store is fine
     [](const Fixture& f) {
         const auto aside = filesStartingWith(f.dir.path(), "settings.db-wal.broken-");
         ASSERT_EQ(aside.size(), 1u);
         EXPECT_TRUE(fs::is_fifo(aside[0]));
     }},
    {"LeftoversOfAnInterruptedCreation",
     [](const Fixture& f) {
         writeFile(f.dir.path() / "settings.db.new-a1B2c3", "half made");
         writeFile(f.dir.path() / "settings.db.new-a1B2c3-journal", "half made");
         return true;
     },
     true, 700, "",
     [](const Fixture& f) {
         EXPECT_TRUE(filesStartingWith(f.dir.path(), "settings.db.new").empty());
     }},
};

class SettingsFileKindTest : public ::testing::TestWithParam<FileCase> {
  protected:
    TempDir dir;
    TempDir other;
    Log log;

    void TearDown() override {
        if (HasFailure()) printLog(log);
    }
};

TEST_P(SettingsFileKindTest, IsNeverOpenedNorWrittenThroughAndPlayGoesOn) {
    const FileCase& c = GetParam();
    const Fixture f{dir, other.path()};
    makeStore(dir.path(), 700);
    if (!c.make(f)) GTEST_SKIP() << "cannot make this file here";
    {
        SettingsStore store(log, dir.path());
        EXPECT_FALSE(store.folderInUse());
        EXPECT_EQ(store.getInt("Coins", 0), c.coinsShown);
        EXPECT_EQ(store.persistent(), c.saves);
        if (*c.notice) {
            ASSERT_EQ(store.notices().size(), 1u);
            EXPECT_NE(store.notices()[0].find(c.notice), std::string::npos) << store.notices()[0];
            EXPECT_EQ(errorLines(log), 1u);
        } else {
            EXPECT_TRUE(store.notices().empty());
            EXPECT_EQ(errorLines(log), 0u);
        }
        store.setInt("Coins", c.coinsShown + 3500); // play goes on
        store.commitFrame();
        EXPECT_EQ(store.getInt("Coins", 0), c.coinsShown + 3500);
    }
    c.check(f);
    if (c.saves) {
        Log quiet;
        SettingsStore again(quiet, dir.path());
        EXPECT_EQ(again.getInt("Coins", 0), c.coinsShown + 3500);
        EXPECT_TRUE(again.notices().empty());
    }
}

INSTANTIATE_TEST_SUITE_P(Settings, SettingsFileKindTest, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });

// A run on a read-only store leaves its journal files as narrow as the store; once the player
// makes the store writable again, saving must work again too. Run as another user than root,
// for whom permissions do not bind.
TEST(SettingsModes, AfterAReadOnlyRunSavingWorksAgain) {
    TempDir dir;
    const uid_t nobody = 65534;
    const bool asRoot = runningAsRoot();
    if (asRoot && ::chown(dir.path().c_str(), nobody, nobody) != 0) GTEST_SKIP() << "no chown";
    const pid_t pid = ::fork();
    if (pid == 0) {
        if (asRoot && (::setgid(nobody) != 0 || ::setuid(nobody) != 0)) ::_exit(10);
        Log log;
        {
            SettingsStore store(log, dir.path());
            store.setInt("Coins", 700);
            if (!store.persistent()) ::_exit(1);
        }
        fs::permissions(dir.db(), fs::perms::owner_read);
        {
            SettingsStore store(log, dir.path());
            if (store.persistent() || store.getInt("Coins", 0) != 700) ::_exit(2);
            store.setInt("Coins", 800);
        }
        fs::permissions(dir.db(), fs::perms::owner_read | fs::perms::owner_write);
        {
            SettingsStore store(log, dir.path());
            if (!store.persistent()) ::_exit(3);
            store.setInt("Coins", 4200);
            store.commitFrame();
            if (!store.persistent() || store.pendingWrites() != 0) ::_exit(4);
            for (const char* suffix : {"-wal", "-shm"})
                if (fs::exists(fs::path(cat(dir.db().string(), suffix))) &&
                    modeOf(fs::path(cat(dir.db().string(), suffix))) != 0600)
                    ::_exit(5);
        }
        SettingsStore again(log, dir.path());
        ::_exit(again.getInt("Coins", 0) == 4200 ? 0 : 6);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(pid, &status, 0), pid);
    ASSERT_TRUE(WIFEXITED(status));
    if (WEXITSTATUS(status) == 10) GTEST_SKIP() << "cannot become another user here";
    // 1: first save, 2: read-only run, 3: open after the store is writable again, 4: its
    // commit, 5: journal modes, 6: the value at the next start.
    EXPECT_EQ(WEXITSTATUS(status), 0);
}

} // namespace
} // namespace hr
