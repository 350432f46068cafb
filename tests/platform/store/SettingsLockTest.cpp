// One game per data folder, with real processes: a second game on a held folder reads and writes
// nothing (each game writing its own stale copy lost the other's progress), a killed holder
// never blocks the next start, and games started together never lose a store or a delivery.
#include "StoreTestSupport.h"

#include "platform/store/SettingsStore.h"
#include "platform/store/StoreText.h"

#include <gtest/gtest.h>

#include <csignal>
#include <poll.h>
#include <sys/wait.h>
#include <vector>

namespace hr {
namespace {

using namespace storetest;
using storetext::cat;

// What a child game says over its pipe once its store is open.
constexpr char kHolds = 'H';
constexpr char kInUse = 'U';
constexpr char kOther = 'X';

char statusOf(const SettingsStore& store) {
    if (store.folderInUse()) return kInUse;
    return store.persistent() ? kHolds : kOther;
}

// A game in another process: opens the store, adds a delivery's coins and commits, says how it
// went, then plays on until `hold` reaches its end (the parent closes it) or it is killed.
class ChildGame {
  public:
    explicit ChildGame(const fs::path& dataDir) {
        int told[2];
        int hold[2];
        if (::pipe(told) != 0 || ::pipe(hold) != 0) return;
        pid_ = ::fork();
        if (pid_ == 0) {
            // Only its own two pipe ends stay open: a hold end of another child kept open here
            // would keep that child from ever seeing the end of its pipe.
            for (int fd = 3; fd < 1024; ++fd)
                if (fd != told[1] && fd != hold[0]) ::close(fd);
            char status = kOther;
            {
                Log log;
                SettingsStore store(log, dataDir);
                store.setInt("Coins", store.getInt("Coins", 0) + 3500);
                store.commitFrame();
                status = statusOf(store);
                if (::write(told[1], &status, 1) != 1) ::_exit(4);
                char ignored = 0;
                while (::read(hold[0], &ignored, 1) > 0) {
                }
            }
            ::_exit(status == kHolds ? 0 : 1);
        }
        ::close(told[1]);
        ::close(hold[0]);
        told_ = told[0];
        hold_ = hold[1];
    }
    ~ChildGame() {
        if (pid_ > 0) {
            ::kill(pid_, SIGKILL);
            ::waitpid(pid_, nullptr, 0);
        }
        ::close(told_);
        ::close(hold_);
    }
    ChildGame(const ChildGame&) = delete;
    ChildGame& operator=(const ChildGame&) = delete;

    // The child's status once its store is open (kOther when it said nothing in time).
    char status() {
        pollfd p{told_, POLLIN, 0};
        char c = kOther;
        if (::poll(&p, 1, 10000) == 1 && ::read(told_, &c, 1) == 1) return c;
        return kOther;
    }
    // Lets the child end normally; returns its exit status.
    int finish() {
        ::close(hold_);
        hold_ = -1;
        int status = 0;
        ::waitpid(pid_, &status, 0);
        pid_ = -1;
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }
    void kill() {
        ::kill(pid_, SIGKILL);
        ::waitpid(pid_, nullptr, 0);
        pid_ = -1;
    }

  private:
    pid_t pid_ = -1;
    int told_ = -1;
    int hold_ = -1;
};

class SettingsLockTest : public ::testing::Test {
  protected:
    TempDir dir;
    Log log;

    void TearDown() override {
        if (HasFailure()) printLog(log);
    }
};

TEST_F(SettingsLockTest, ASecondGameOnAHeldFolderReadsAndWritesNothing) {
    {
        SettingsStore first(log, dir.path());
        first.setInt("Coins", 700);
    }
    ChildGame holder(dir.path());
    ASSERT_EQ(holder.status(), kHolds);
    const std::string before = readFile(dir.db());
    {
        SettingsStore second(log, dir.path());
        EXPECT_TRUE(second.folderInUse());
        EXPECT_FALSE(second.persistent());
        EXPECT_TRUE(second.all().empty()) << "a stale copy was read";
        ASSERT_EQ(second.notices().size(), 1u);
        EXPECT_EQ(second.notices()[0], cat("the data folder \"", dir.path().string(),
                                           "\" is in use by another running game"));
        second.setInt("Coins", 1);
        second.commitFrame();
    }
    EXPECT_EQ(readFile(dir.db()), before);
    EXPECT_EQ(holder.finish(), 0);

    log.clear();
    SettingsStore after(log, dir.path());
    EXPECT_TRUE(after.persistent());
    EXPECT_EQ(after.getInt("Coins", 0), 4200); // the holder's delivery is kept
}

TEST_F(SettingsLockTest, AKilledHolderNeverBlocksTheNextStart) {
    ChildGame holder(dir.path());
    ASSERT_EQ(holder.status(), kHolds);
    holder.kill();
    SettingsStore next(log, dir.path());
    EXPECT_FALSE(next.folderInUse());
    EXPECT_TRUE(next.persistent());
    EXPECT_EQ(next.getInt("Coins", 0), 3500);
    EXPECT_TRUE(next.notices().empty());
}

// Deleting the lock file beside the store let a second game in, and the two games' coins went
// back and forth. The folder itself is locked now.
TEST_F(SettingsLockTest, NoFileDeletedBesideTheStoreLetsASecondGameIn) {
    ChildGame holder(dir.path());
    ASSERT_EQ(holder.status(), kHolds);
    fs::remove(dir.path() / "settings.lock"); // where older games kept their lock
    {
        SettingsStore second(log, dir.path());
        EXPECT_TRUE(second.folderInUse());
        EXPECT_TRUE(second.all().empty());
    }
    EXPECT_EQ(holder.finish(), 0);
}

// The folder deleted under a running game, and a second game started on the path in the
// meantime: the second game holds the new folder, and the first one must not write its older
// copy over the second one's progress.
TEST_F(SettingsLockTest, AGameWhoseFolderWasTakenByAnotherWritesNoMore) {
    const fs::path folder = dir.path() / "data";
    SettingsStore first(log, folder);
    first.setInt("Coins", 91000);
    first.commitFrame();
    fs::remove_all(folder);
    ChildGame second(folder);
    ASSERT_EQ(second.status(), kHolds);
    first.setInt("Coins", 94500);
    first.commitFrame();
    EXPECT_FALSE(first.persistent());
    EXPECT_NE(first.savingProblem().find("another game now uses"), std::string::npos);
    EXPECT_EQ(second.finish(), 0);
    RawDb file(folder / "settings.db");
    EXPECT_EQ(file.text("SELECT ival FROM kv WHERE key = 'Coins'"), "3500");
}

// Games started together on an empty folder used to delete each other's temporary file and
// end with no store at all. Now one at a time holds the folder; every game that held it keeps
// its delivery, and the others started nothing.
TEST_F(SettingsLockTest, GamesStartedTogetherKeepEveryDeliveryOfTheOnesThatRan) {
    constexpr int kGames = 8;
    std::vector<std::unique_ptr<ChildGame>> games;
    for (int i = 0; i < kGames; ++i)
        games.push_back(std::make_unique<ChildGame>(dir.path()));
    int held = 0;
    for (auto& game : games) {
        const char status = game->status();
        EXPECT_TRUE(status == kHolds || status == kInUse) << "status " << status;
        if (status == kHolds) ++held;
        game->finish();
    }
    EXPECT_GE(held, 1);
    SettingsStore after(log, dir.path());
    EXPECT_TRUE(after.persistent());
    EXPECT_EQ(after.getInt("Coins", 0), 3500 * held);
    EXPECT_TRUE(filesStartingWith(dir.path(), "settings.db.new").empty());
    EXPECT_TRUE(filesStartingWith(dir.path(), "settings.db.broken").empty());
}

} // namespace
} // namespace hr
