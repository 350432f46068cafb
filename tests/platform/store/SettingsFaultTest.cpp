// Faults of the disk under the store: a read-only data folder, a full disk, and a power cut in
// the middle of a writer's frames. The game goes on, says what happened once, and keeps every
// value of a frame that finished before the fault.
#include "MountSupport.h"
#include "StoreTestSupport.h"

#include "platform/store/SettingsStore.h"
#include "platform/store/StoreText.h"

#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <poll.h>
#include <random>
#include <sys/wait.h>
#include <thread>

namespace hr {
namespace {

using namespace storetest;
using storetext::cat;

class SettingsFaultTest : public ::testing::Test {
  protected:
    TempDir dir;
    Log log;
    Mount mount;

    void TearDown() override {
        if (HasFailure()) printLog(log);
    }

    fs::path data() const { return dir.path() / "data"; }

    // The folder as a read-only view; false (the test skips) where that cannot be made.
    bool makeReadOnly() {
        if (!runningAsRoot()) {
            fs::permissions(data(), fs::perms::owner_read | fs::perms::owner_exec);
            return true;
        }
        return mount.readOnlyView(data());
    }

    // A tmpfs of `bytes` as the data folder.
    bool makeSmallDisk(std::size_t bytes) {
        fs::create_directories(data());
        return mount.smallDisk(data(), bytes);
    }
};

#define SKIP_UNLESS(made)                                                                          \
    do {                                                                                           \
        if (!(made))                                                                               \
            GTEST_SKIP() << "cannot make the faulty folder here: "                                 \
                         << (cannotMountReason().empty() ? mount.why() : cannotMountReason());     \
    } while (0)

// --- A read-only data folder ------------------------------------------------------------------

TEST_F(SettingsFaultTest, AReadOnlyFolderShowsWhatWasSavedAndPlaysFromMemory) {
    {
        SettingsStore store(log, data());
        store.setInt("Coins", 700);
        store.setString("Controls", "Tilt");
    }
    const std::string before = readFile(data() / "settings.db");
    SKIP_UNLESS(makeReadOnly());
    {
        SettingsStore store(log, data());
        EXPECT_FALSE(store.persistent());
        EXPECT_EQ(store.getInt("Coins", 0), 700);
        EXPECT_EQ(store.getString("Controls", ""), "Tilt");
        store.setInt("Coins", 800); // play goes on from memory
        for (int frame = 0; frame < 5; ++frame)
            store.commitFrame();
        EXPECT_EQ(store.getInt("Coins", 0), 800);
    }
    EXPECT_EQ(linesWith(log, "progress of this run will not be kept"),
              1u); // said once, at the start
    EXPECT_EQ(log.lines().size(), 1u);
    EXPECT_EQ(readFile(data() / "settings.db"), before);
    EXPECT_TRUE(filesStartingWith(data(), "settings.db.broken-").empty());
}

// A game killed with its last frames still in the journal, and the folder read-only at the next
// start: those frames finished, so they must show.
TEST_F(SettingsFaultTest, AReadOnlyFolderStillShowsFramesLeftInTheJournal) {
    const fs::path live = dir.path() / "live";
    {
        SettingsStore writer(log, live);
        writer.setInt("Coins", 100);
        writer.commitFrame();
        writer.setInt("Coins", 3600); // committed to the journal, not yet merged into the file
        writer.setString("1", "Unlocked");
        writer.commitFrame();
        ASSERT_TRUE(fs::exists(live / "settings.db-wal"));
        fs::create_directories(data());
        for (const char* name : {"settings.db", "settings.db-wal"})
            fs::copy_file(live / name, data() / name);
    }
    log.clear();
    SKIP_UNLESS(makeReadOnly());
    SettingsStore store(log, data());
    EXPECT_FALSE(store.persistent());
    EXPECT_EQ(store.getInt("Coins", 0), 3600);
    EXPECT_EQ(store.getString("1", "locked"), "Unlocked");
    EXPECT_EQ(linesWith(log, "progress of this run will not be kept"), 1u);
}

TEST_F(SettingsFaultTest, AnEmptyReadOnlyFolderPlaysFromMemory) {
    fs::create_directories(data());
    SKIP_UNLESS(makeReadOnly());
    SettingsStore store(log, data());
    EXPECT_FALSE(store.persistent());
    store.setInt("Coins", 1);
    store.commitFrame();
    EXPECT_EQ(store.getInt("Coins", 0), 1);
    EXPECT_EQ(linesWith(log, "progress of this run will not be kept"), 1u);
    EXPECT_TRUE(fs::is_empty(data()));
}

// --- A full disk ----------------------------------------------------------------------------

// The disk fills up during play: the frame's commit fails, play goes on from memory saying so
// once, and once there is room again everything pending is written.
TEST_F(SettingsFaultTest, AFullDiskKeepsThePendingFramesUntilThereIsRoom) {
    SKIP_UNLESS(makeSmallDisk(256 * 1024));
    {
        SettingsStore store(log, data());
        ASSERT_TRUE(store.persistent());
        store.setInt("Coins", 100);
        store.commitFrame();
        ASSERT_EQ(store.pendingWrites(), 0u);

        fillDisk(data() / "filler");
        store.setInt("Coins", 200);
        store.setString("Story", std::string(20000, 's')); // needs new pages in the journal
        store.commitFrame();
        EXPECT_FALSE(store.persistent());
        EXPECT_NE(store.savingProblem().find("progress is not being saved"), std::string::npos);
        EXPECT_EQ(store.pendingWrites(), 2u);
        EXPECT_EQ(store.getInt("Coins", 0), 200);
        store.setInt("Coins", 300);
        for (int frame = 0; frame < 5; ++frame)
            store.commitFrame();
        EXPECT_EQ(linesWith(log, "failed"), 1u) << "said once, not every frame";

        fs::remove(data() / "filler");
        store.commitFrame();
        EXPECT_TRUE(store.persistent());
        EXPECT_TRUE(store.savingProblem().empty());
        EXPECT_EQ(store.pendingWrites(), 0u);
        EXPECT_EQ(linesWith(log, "works again"), 1u);
        EXPECT_EQ(log.levelOf(log.lines().size() - 1), LogLevel::Warning)
            << "said, not a debug line";
    }
    log.clear();
    SettingsStore again(log, data());
    EXPECT_TRUE(again.persistent());
    EXPECT_EQ(again.getInt("Coins", 0), 300);
    EXPECT_EQ(again.getString("Story", "").size(), 20000u);
    EXPECT_TRUE(log.lines().empty());
}

// Fills the disk but for about `room` bytes.
void fillAllBut(const fs::path& folder, std::size_t room) {
    writeFile(folder / "room", std::string(room, 'r'));
    fillDisk(folder / "filler");
    fs::remove(folder / "room");
}

// A nearly full disk: the journal must not grow to the size at which it would be merged by
// default (a thousand pages), or every commit fails once the free space is used up, for a
// store of a few kilobytes.
TEST_F(SettingsFaultTest, ANearlyFullDiskKeepsSavingForAWholeRun) {
    SKIP_UNLESS(makeSmallDisk(1024 * 1024));
    SettingsStore store(log, data());
    ASSERT_TRUE(store.persistent());
    store.setString("Story", std::string(900, 's'));
    store.commitFrame();
    fillAllBut(data(), 160 * 1024);
    EXPECT_EQ(firstUnsavedFrame(store, 2000), -1);
    EXPECT_EQ(errorLines(log), 0u);
    EXPECT_LE(fs::file_size(data() / "settings.db-wal"), 96u * 1024);
}

// A disk that fills up while the journal still holds frames not merged into the file: merging
// and truncating the journal gives back its space, and the commit goes through.
TEST_F(SettingsFaultTest, AFullDiskGetsTheJournalsSpaceBack) {
    SKIP_UNLESS(makeSmallDisk(512 * 1024));
    const std::string story(8000, 'a');
    {
        SettingsStore store(log, data());
        store.setString("Story", story); // the file's own pages, merged at the close
    }
    SettingsStore store(log, data());
    for (char c : {'b', 'c'}) { // the same pages again, left in the journal
        store.setString("Story", std::string(story.size(), c));
        store.commitFrame();
    }
    ASSERT_TRUE(store.persistent());
    ASSERT_GT(fs::file_size(data() / "settings.db-wal"), 12u * 1024);
    fillDisk(data() / "filler");
    store.setString("Story", std::string(story.size(), 'd'));
    store.setInt("Coins", 3500);
    store.commitFrame();
    EXPECT_TRUE(store.persistent());
    EXPECT_EQ(store.pendingWrites(), 0u);
    EXPECT_EQ(errorLines(log), 0u);
    fs::remove(data() / "filler");
    RawDb other(data() / "settings.db");
    EXPECT_EQ(other.text("SELECT ival FROM kv WHERE key = 'Coins'"), "3500");
}

// A disk already full at the first start: no file can be made; play goes on from memory, and the
// next start on a disk with room is a normal first start.
TEST_F(SettingsFaultTest, AFullDiskAtTheFirstStartPlaysFromMemoryAndLeavesNothingBehind) {
    SKIP_UNLESS(makeSmallDisk(64 * 1024));
    fillDisk(data() / "filler");
    {
        SettingsStore store(log, data());
        EXPECT_FALSE(store.persistent());
        store.setInt("Coins", 3500);
        store.commitFrame();
        EXPECT_EQ(store.getInt("Coins", 0), 3500);
    }
    EXPECT_EQ(linesWith(log, "progress of this run will not be kept"), 1u);
    fs::remove(data() / "filler");
    EXPECT_TRUE(filesStartingWith(data(), "settings.db").empty())
        << "a half-made file was left behind";

    log.clear();
    SettingsStore next(log, data());
    EXPECT_TRUE(next.persistent());
    EXPECT_TRUE(log.lines().empty());
}

// A full disk at a later start, with a store full of progress: what was saved still shows.
TEST_F(SettingsFaultTest, AFullDiskAtALaterStartStillShowsTheProgress) {
    SKIP_UNLESS(makeSmallDisk(256 * 1024));
    {
        SettingsStore store(log, data());
        store.setInt("Coins", 12000);
        store.setInt("RoboLevelCompleted", 9);
    }
    fillDisk(data() / "filler");
    log.clear();
    SettingsStore store(log, data());
    EXPECT_EQ(store.getInt("Coins", 0), 12000);
    EXPECT_EQ(store.getInt("RoboLevelCompleted", 1), 9);
    store.setInt("Coins", 15500);
    store.commitFrame();
    EXPECT_EQ(store.getInt("Coins", 0), 15500);
    EXPECT_LE(errorLines(log), 1u);
    EXPECT_TRUE(filesStartingWith(data(), "settings.db.broken-").empty());
}

// --- A power cut ----------------------------------------------------------------------------

constexpr int kKeysPerFrame = 7;

// The writer: frame after frame, seven keys and a text, commit, then say which frame is done.
[[noreturn]] void writeFrames(const fs::path& dataDir, int ackFd) {
    Log log;
    SettingsStore store(log, dataDir);
    if (!store.persistent()) ::_exit(3);
    for (std::int32_t n = 0;; ++n) {
        store.setInt("frame", n);
        for (int k = 0; k < kKeysPerFrame - 1; ++k)
            store.setInt(cat("k", std::to_string(k)), n * 10 + k);
        store.setString("s", cat("frame ", std::to_string(n), std::string(n % 300, '.')));
        store.commitFrame();
        if (::write(ackFd, &n, sizeof n) != sizeof n) ::_exit(4);
    }
}

int lastAcknowledged(int fd, int previous) {
    std::int32_t n = 0;
    while (::read(fd, &n, sizeof n) == sizeof n)
        previous = n;
    return previous;
}

// The copy holds one whole frame f >= lastAck: nothing of a later frame, nothing lost.
void expectWholeFrame(const fs::path& copy, int lastAck) {
    Log log;
    SettingsStore store(log, copy);
    EXPECT_TRUE(store.persistent());
    EXPECT_EQ(errorLines(log), 0u);
    EXPECT_TRUE(filesStartingWith(copy, "settings.db.broken-").empty());
    const std::int32_t frame = store.getInt("frame", -1);
    EXPECT_GE(frame, lastAck) << "a frame that had finished before the power cut is gone";
    if (frame < 0) return;
    for (int k = 0; k < kKeysPerFrame - 1; ++k)
        EXPECT_EQ(store.getInt(cat("k", std::to_string(k)), -1), frame * 10 + k);
    EXPECT_EQ(store.getString("s", ""),
              cat("frame ", std::to_string(frame), std::string(frame % 300, '.')));
    if (::testing::Test::HasFailure()) printLog(log);
}

// A power cut stops every process at one instant and leaves the files as they are. The writer
// is frozen at a random moment (SIGSTOP), its files are copied as the disk then holds them, and
// it goes on; each copy is then opened as the next start of the game would find it.
TEST_F(SettingsFaultTest, APowerCutKeepsEveryFinishedFrame) {
    int fds[2];
    ASSERT_EQ(::pipe(fds), 0);
    const pid_t pid = ::fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
        ::close(fds[0]);
        writeFrames(data(), fds[1]);
    }
    ::close(fds[1]);
    struct Reaper {
        pid_t pid;
        int fd;
        ~Reaper() {
            ::kill(pid, SIGKILL);
            ::waitpid(pid, nullptr, 0);
            ::close(fd);
        }
    } reaper{pid, fds[0]};
    pollfd ready{fds[0], POLLIN, 0};
    ASSERT_EQ(::poll(&ready, 1, 10000), 1) << "the writer never finished a frame";

    std::mt19937 rng(8086);
    std::uniform_int_distribution<int> pauseUs(0, 40000);
    int lastAck = -1;
    for (int cut = 0; cut < 40; ++cut) {
        std::this_thread::sleep_for(std::chrono::microseconds(pauseUs(rng)));
        ASSERT_EQ(::kill(pid, SIGSTOP), 0);
        int status = 0;
        ASSERT_EQ(::waitpid(pid, &status, WUNTRACED), pid);
        ASSERT_TRUE(WIFSTOPPED(status)) << "the writer stopped by itself: " << status;
        // Only frames acknowledged before the freeze count; the pipe holds no later ones.
        ::fcntl(fds[0], F_SETFL, O_NONBLOCK);
        lastAck = lastAcknowledged(fds[0], lastAck);

        const fs::path copy = dir.path() / cat("cut", std::to_string(cut));
        fs::create_directories(copy);
        fs::copy_file(data() / "settings.db", copy / "settings.db");
        if (fs::exists(data() / "settings.db-wal"))
            fs::copy_file(data() / "settings.db-wal", copy / "settings.db-wal");
        // Half of the cuts also keep the shared-memory index as it was; it must not matter.
        if (cut % 2 == 1 && fs::exists(data() / "settings.db-shm"))
            fs::copy_file(data() / "settings.db-shm", copy / "settings.db-shm");
        ASSERT_EQ(::kill(pid, SIGCONT), 0);

        expectWholeFrame(copy, lastAck);
        fs::remove_all(copy);
        if (HasFailure()) return;
    }
    EXPECT_GE(lastAck, 100) << "too few frames ran for the cuts to mean something";
}

} // namespace
} // namespace hr
