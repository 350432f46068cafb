// The haulroad program itself, run as a player or a system would run it: stopped by a signal,
// started with a display that is not there, from a deleted folder, with odd arguments. Each
// case is a real process of the built binary.
#include "platform/log/Log.h"
#include "platform/store/SettingsStore.h"
#include "platform/store/StoreTestSupport.h"

#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <cstdlib>
#include <dirent.h>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

namespace hr {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

using storetest::readFile;
using storetest::TempDir;
using storetest::writeFile;

// The program in a process group of its own, its output in files; killed with its group on
// every way out of a test.
class Game {
  public:
    Game(const fs::path& scratch, std::vector<std::string> args, std::vector<std::string> env,
         std::optional<fs::path> cwd = std::nullopt, std::string program = HAULROAD_BINARY,
         bool deleteCwd = false)
        : out_(scratch / "out.txt"), err_(scratch / "err.txt") {
        args.insert(args.begin(), program);
        pid_ = ::fork();
        if (pid_ != 0) return;
        ::setpgid(0, 0);
        if (cwd && ::chdir(cwd->c_str()) != 0) ::_exit(120);
        if (deleteCwd && ::rmdir(cwd->c_str()) != 0) ::_exit(122);
        const int out = ::open(out_.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        const int err = ::open(err_.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        ::dup2(out, 1);
        ::dup2(err, 2);
        std::vector<char*> argv;
        for (auto& a : args)
            argv.push_back(a.data());
        argv.push_back(nullptr);
        std::vector<char*> envp;
        for (auto& e : env)
            envp.push_back(e.data());
        envp.push_back(nullptr);
        ::execvpe(argv[0], argv.data(), envp.data());
        ::_exit(121);
    }
    ~Game() {
        if (pid_ > 0) {
            ::kill(-pid_, SIGKILL);
            ::waitpid(pid_, nullptr, 0);
        }
    }
    Game(const Game&) = delete;
    Game& operator=(const Game&) = delete;

    pid_t pid() const { return pid_; }
    // The wait status once the program ended, or nothing if it runs on past `limit`.
    std::optional<int> wait(std::chrono::seconds limit) {
        const auto end = std::chrono::steady_clock::now() + limit;
        while (std::chrono::steady_clock::now() < end) {
            int status = 0;
            if (::waitpid(pid_, &status, WNOHANG) == pid_) {
                pid_ = -1;
                return status;
            }
            std::this_thread::sleep_for(20ms);
        }
        return std::nullopt;
    }
    // Waits until the output holds text; false when it does not within limit.
    bool waitForOutput(const std::string& text, std::chrono::seconds limit) const {
        const auto end = std::chrono::steady_clock::now() + limit;
        while (std::chrono::steady_clock::now() < end) {
            if (out().find(text) != std::string::npos) return true;
            std::this_thread::sleep_for(50ms);
        }
        return false;
    }
    std::string out() const { return readFile(out_); }
    std::string err() const { return readFile(err_); }

  private:
    fs::path out_, err_;
    pid_t pid_ = -1;
};

// The environment of a plain run: no display, and a home of the test's own.
std::vector<std::string> plainEnv(const fs::path& home) {
    return {"PATH=/usr/bin:/bin", "HOME=" + home.string()};
}

int exitCode(std::optional<int> status) {
    if (!status) return -1000; // still running
    if (WIFSIGNALED(*status)) return -WTERMSIG(*status);
    return WEXITSTATUS(*status);
}

class GameProcess : public ::testing::Test {
  protected:
    TempDir scratch;
    fs::path data() const { return scratch.path() / "data"; }
    fs::path script(const std::string& text) const {
        const fs::path file = scratch.path() / "script.txt";
        writeFile(file, text);
        return file;
    }
};

class StopSignal : public GameProcess, public ::testing::WithParamInterface<int> {};

// Ended by SIGTERM or SIGINT in the middle of a campaign: the frame's commit finished, the store
// closed (its journal merged and gone), the closing line printed, the usual status for a run a
// signal ended. It used to die on the spot.
TEST_P(StopSignal, EndsAHeadlessRunCleanly) {
    const int signal = GetParam();
    Game game(scratch.path(), {"--autopilot", "all", "--data-dir", data().string()},
              plainEnv(scratch.path()));
    ASSERT_TRUE(game.waitForOutput("mode 1 level 1 ", 120s)) << game.out() << game.err();
    ASSERT_EQ(::kill(game.pid(), signal), 0);
    const int code = exitCode(game.wait(60s));
    EXPECT_EQ(code, 128 + signal) << game.out() << game.err();
    const std::string out = game.out();
    const std::string name = signal == SIGINT ? "SIGINT" : "SIGTERM";
    const auto said = out.find("haulroad: stopped by " + name + "; coins ");
    ASSERT_NE(said, std::string::npos) << out;
    EXPECT_NE(out.find(", progress saved", said), std::string::npos) << out;
    const int coinsSaid =
        std::atoi(out.c_str() + said + ("haulroad: stopped by " + name + "; coins ").size());
    EXPECT_GE(coinsSaid, 3500);
    EXPECT_FALSE(fs::exists(data() / "settings.db-wal")) << "the store was not closed";
    Log log;
    SettingsStore store(log, data());
    EXPECT_EQ(store.getInt("Coins", 0), coinsSaid);
}

INSTANTIATE_TEST_SUITE_P(Signals, StopSignal, ::testing::Values(SIGTERM, SIGINT),
                         [](const auto& info) {
                             return std::string(info.param == SIGINT ? "SIGINT" : "SIGTERM");
                         });

#ifdef HAULROAD_TEST_DESKTOP
// A display number with no X server behind it.
std::string absentDisplay() {
    for (int n = 4321;; ++n)
        if (!fs::exists("/tmp/.X11-unix/X" + std::to_string(n)) &&
            !fs::exists("/tmp/.X" + std::to_string(n) + "-lock"))
            return ":" + std::to_string(n);
}

// SDL fell back on drawing nowhere, and the game played unseen for ever on several cores.
TEST_F(GameProcess, ADisplayWithNoServerIsSaidAndEndsTheRun) {
    std::vector<std::string> env = plainEnv(scratch.path());
    env.push_back("DISPLAY=" + absentDisplay());
    Game game(scratch.path(), {"--data-dir", data().string()}, env);
    const int code = exitCode(game.wait(60s));
    EXPECT_NE(code, 0);
    EXPECT_NE(code, -1000) << "it plays on with no display";
    EXPECT_NE(game.err().find("no display could be opened"), std::string::npos) << game.err();
}

// In a window the content is read while the window opens: a broken file still ends the run
// with status 1, naming the file, rather than a window with nothing to show.
TEST_F(GameProcess, BrokenContentInAWindowIsSaidAndEndsTheRun) {
    if (std::system("command -v xvfb-run > /dev/null") != 0) GTEST_SKIP() << "no xvfb-run";
    const fs::path content = scratch.path() / "content";
    fs::copy(HAULROAD_DATA_DIR, content, fs::copy_options::recursive);
    writeFile(content / "world.json", "{ \"roads\": ");
    Game game(scratch.path(),
              {"-a", HAULROAD_BINARY, "--windowed", "640x360", "--content-dir", content.string(),
               "--data-dir", data().string()},
              plainEnv(scratch.path()), std::nullopt, "xvfb-run");
    EXPECT_EQ(exitCode(game.wait(60s)), 1);
    EXPECT_NE(game.err().find("world.json"), std::string::npos) << game.err();
}

// Pids of the processes whose parent is pid.
std::vector<pid_t> childrenOf(pid_t pid) {
    std::vector<pid_t> found;
    for (const auto& entry : fs::directory_iterator("/proc")) {
        const std::string name = entry.path().filename().string();
        if (name.find_first_not_of("0123456789") != std::string::npos) continue;
        const std::string stat = readFile(entry.path() / "stat");
        const auto close = stat.rfind(')');
        if (close == std::string::npos) continue;
        int parent = 0;
        char state = 0;
        if (std::sscanf(stat.c_str() + close + 1, " %c %d", &state, &parent) == 2 &&
            parent == pid && state != 'Z')
            found.push_back(std::stoi(name));
    }
    return found;
}

// The "folder in use" box is drawn by a process SDL forks: killed with the game, it stayed on
// the screen. The X server here outlives the game, as a desktop's does.
TEST_F(GameProcess, TheFolderInUseBoxGoesWithItsGame) {
    if (std::system("command -v xvfb-run > /dev/null") != 0) GTEST_SKIP() << "no xvfb-run";
    const fs::path holdScript = script("wait 600\n");
    fs::create_directories(scratch.path() / "holder");
    Game holder(scratch.path() / "holder",
                {"--headless", "--script", holdScript.string(), "--data-dir", data().string()},
                plainEnv(scratch.path()));
    for (int i = 0; i < 200 && !fs::exists(data() / "settings.db"); ++i)
        std::this_thread::sleep_for(50ms);
    const std::string command = std::string("\"") + HAULROAD_BINARY + "\" --data-dir \"" +
                                data().string() + "\" & echo $! > \"" +
                                (scratch.path() / "game.pid").string() + "\"; sleep 60";
    Game desktop(scratch.path(), {"-a", "sh", "-c", command}, plainEnv(scratch.path()),
                 std::nullopt, "xvfb-run");
    pid_t game = 0;
    std::vector<pid_t> box;
    for (int i = 0; i < 400 && box.empty(); ++i) {
        std::this_thread::sleep_for(50ms);
        game = std::atoi(readFile(scratch.path() / "game.pid").c_str());
        if (game > 0) box = childrenOf(game);
    }
    ASSERT_FALSE(box.empty()) << "no message box came up";
    ASSERT_EQ(::kill(game, SIGKILL), 0);
    bool gone = false;
    for (int i = 0; i < 100 && !gone; ++i) {
        std::this_thread::sleep_for(50ms);
        gone = ::kill(box[0], 0) != 0;
    }
    EXPECT_TRUE(gone) << "the box outlived its game";
}
#endif

// With HOME and XDG_DATA_HOME unset the progress goes beside the working folder; a deleted
// one made the program abort (status 134).
TEST_F(GameProcess, ADeletedWorkingFolderWithNoHomeIsAClearError) {
    const fs::path gone = scratch.path() / "gone";
    fs::create_directories(gone);
    const fs::path file = script("frames 1\n");
    Game game(scratch.path(), {"--headless", "--script", file.string()}, {"PATH=/usr/bin:/bin"},
              gone, HAULROAD_BINARY, /*deleteCwd=*/true);
    EXPECT_EQ(exitCode(game.wait(60s)), 2) << game.err();
    EXPECT_NE(game.err().find("no folder for the saved progress"), std::string::npos) << game.err();
}

// A relative XDG_DATA_HOME is invalid and ignored: the progress goes under HOME, not beside
// wherever the program was started.
TEST_F(GameProcess, ARelativeDataHomeIsIgnored) {
    const fs::path here = scratch.path() / "here";
    fs::create_directories(here);
    std::vector<std::string> env = plainEnv(scratch.path());
    env.push_back("XDG_DATA_HOME=relative/share");
    Game game(scratch.path(), {"--headless", "--script", script("frames 1\n").string()}, env, here);
    EXPECT_EQ(exitCode(game.wait(120s)), 0) << game.out() << game.err();
    EXPECT_TRUE(fs::exists(scratch.path() / ".local/share/haulroad/settings.db"));
    EXPECT_FALSE(fs::exists(here / "relative"));
}

// 4294967297 wrapped round to 1 and mode 1 was played.
TEST_F(GameProcess, AnAutopilotChoiceBeyondAnIntIsRefused) {
    for (const char* choice : {"4294967297:1", "1:4294967297", "+1:1", "1:1x"}) {
        Game game(scratch.path(), {"--autopilot", choice, "--data-dir", data().string()},
                  plainEnv(scratch.path()));
        EXPECT_EQ(exitCode(game.wait(60s)), 2) << choice;
        EXPECT_NE(game.out().find("--autopilot takes MODE:LEVEL"), std::string::npos) << choice;
    }
}

// A script saved with a byte-order mark (as some editors do) was refused at line 1.
TEST_F(GameProcess, AScriptWithAByteOrderMarkRuns) {
    const fs::path file = script("\xEF\xBB\xBF"
                                 "expect-scene Menu\nframes 2\n");
    Game game(scratch.path(),
              {"--headless", "--script", file.string(), "--data-dir", data().string()},
              plainEnv(scratch.path()));
    EXPECT_EQ(exitCode(game.wait(120s)), 0) << game.out() << game.err();
}

} // namespace
} // namespace hr
