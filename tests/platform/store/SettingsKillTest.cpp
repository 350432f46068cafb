// A game killed at any moment keeps every frame it had finished, and each frame whole.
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

constexpr int kKeysPerCycle = 7;

// The child: frame after frame, write a few keys, commit, then say which frame is done.
[[noreturn]] void playFrames(const fs::path& dataDir, int ackFd) {
    Log log;
    SettingsStore store(log, dataDir);
    if (!store.persistent()) ::_exit(3);
    for (std::int32_t n = store.getInt("frame", -1) + 1;; ++n) {
        store.setInt("frame", n);
        store.setInt(cat("k", std::to_string(n % kKeysPerCycle)), n);
        store.setString("s", cat("frame ", std::to_string(n)));
        store.commitFrame();
        if (::write(ackFd, &n, sizeof n) != sizeof n) ::_exit(4);
    }
}

// The last frame number the child acknowledged before it died (or previous when none).
int drainAcks(int fd, int previous) {
    int last = previous;
    std::int32_t n = 0;
    while (::read(fd, &n, sizeof n) == sizeof n)
        last = n;
    return last;
}

// Kills and reaps the child on every way out of a run, a failed assertion included.
class Child {
  public:
    explicit Child(pid_t pid) : pid_(pid) {}
    ~Child() {
        if (pid_ > 0) {
            ::kill(pid_, SIGKILL);
            ::waitpid(pid_, nullptr, 0);
        }
    }
    Child(const Child&) = delete;
    Child& operator=(const Child&) = delete;

    // Sends SIGKILL and returns the wait status.
    int kill() {
        int status = 0;
        ::kill(pid_, SIGKILL);
        ::waitpid(pid_, &status, 0);
        pid_ = -1;
        return status;
    }

  private:
    pid_t pid_;
};

class Fd {
  public:
    explicit Fd(int fd) : fd_(fd) {}
    ~Fd() { ::close(fd_); }
    Fd(const Fd&) = delete;
    Fd& operator=(const Fd&) = delete;
    int get() const { return fd_; }

  private:
    int fd_;
};

bool waitReadable(int fd, int timeoutMs) {
    pollfd p{fd, POLLIN, 0};
    return ::poll(&p, 1, timeoutMs) == 1;
}

// The store holds the state after some frame f >= lastAck, and nothing of a later frame.
void expectWholeFramesUpTo(const fs::path& dataDir, int lastAck) {
    Log log;
    SettingsStore store(log, dataDir);
    EXPECT_TRUE(store.persistent());
    EXPECT_TRUE(log.lines().empty());
    EXPECT_TRUE(filesStartingWith(dataDir, "settings.db.broken-").empty());

    const std::int32_t frame = store.getInt("frame", -1);
    EXPECT_GE(frame, lastAck);
    if (frame < 0) return;
    EXPECT_EQ(store.getString("s", ""), cat("frame ", std::to_string(frame)));
    for (int k = 0; k < kKeysPerCycle; ++k) {
        const int expected = frame - ((frame - k) % kKeysPerCycle + kKeysPerCycle) % kKeysPerCycle;
        EXPECT_EQ(store.getInt(cat("k", std::to_string(k)), -1), expected < 0 ? -1 : expected)
            << "k" << k << " after frame " << frame;
    }
}

TEST(SettingsKillTest, EveryAcknowledgedFrameSurvivesSigkill) {
    TempDir dir;
    std::mt19937 rng(20240611);
    std::uniform_int_distribution<int> delayUs(0, 12000);
    int lastAck = -1;

    for (int run = 0; run < 40; ++run) {
        int fds[2];
        ASSERT_EQ(::pipe(fds), 0);
        const pid_t pid = ::fork();
        ASSERT_GE(pid, 0);
        if (pid == 0) {
            ::close(fds[0]);
            playFrames(dir.path(), fds[1]);
        }
        ::close(fds[1]);
        const Fd acks(fds[0]);
        Child running(pid);
        // Half of the runs die anywhere, opening included; the others once frames are running.
        if (run % 2 == 1) {
            ASSERT_TRUE(waitReadable(acks.get(), 10000)) << "the child never finished a frame";
        }
        std::this_thread::sleep_for(std::chrono::microseconds(delayUs(rng)));
        const int status = running.kill();
        ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL)
            << "the child stopped by itself: " << status;
        lastAck = drainAcks(acks.get(), lastAck);
        // As the next start of the game would find it; checked every run, or a lost frame would
        // be done again by the next child and hidden.
        expectWholeFramesUpTo(dir.path(), lastAck);
        if (::testing::Test::HasFailure()) return;
    }
    ASSERT_GE(lastAck, 20); // enough frames ran for the check to mean something
}

} // namespace
} // namespace hr
