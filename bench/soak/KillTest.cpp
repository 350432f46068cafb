// The kill test: the campaign, played by the autopilot through the menu, is killed with SIGKILL
// at random moments and restarted each time from its store, where it goes on with the first
// level not yet delivered. After every kill the store must open cleanly, progress must never
// have moved back, the coins must be exactly the deliveries' pay (3500 each), and nothing the
// game had acknowledged (a frame whose commit had finished) may be missing.
//   hr_killtest [--kills N] [--seed S] [--max-delay-ms M] [--data-dir DIR]
#include "LongRun.h"

#include "levels/SceneNames.h"
#include "platform/core/HeadlessHost.h"
#include "platform/log/Log.h"
#include "platform/store/SettingsStore.h"
#include "tools/HeadlessRuns.h"
#include "tools/MenuPilot.h"

#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <random>
#include <string>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

namespace hr {
namespace {

namespace fs = std::filesystem;

constexpr int kDeliveryPay = 3500;

struct Options {
    int kills = 200;
    unsigned seed = 20240611;
    int maxDelayMs = 1500;
    fs::path dataDir;
};

Options parseOptions(int argc, char** argv) {
    Options o;
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        const bool value = i + 1 < argc;
        if (a == "--kills" && value)
            o.kills = std::atoi(argv[++i]);
        else if (a == "--seed" && value)
            o.seed = static_cast<unsigned>(std::atol(argv[++i]));
        else if (a == "--max-delay-ms" && value)
            o.maxDelayMs = std::atoi(argv[++i]);
        else if (a == "--data-dir" && value)
            o.dataDir = argv[++i];
        else {
            std::fprintf(stderr, "usage: hr_killtest [--kills N] [--seed S] [--max-delay-ms M] "
                                 "[--data-dir DIR]\n");
            std::exit(2);
        }
    }
    if (o.dataDir.empty()) {
        std::string pattern = (fs::temp_directory_path() / "hr-killtest-XXXXXX").string();
        if (!::mkdtemp(pattern.data())) std::exit(2);
        o.dataDir = pattern;
    }
    return o;
}

// What the child tells the parent: the progress as committed by a finished frame.
struct Ack {
    std::int32_t coins;
    std::int32_t unlocked[6];
};

longrun::Progress fromAck(const Ack& a) {
    longrun::Progress p;
    p.coins = a.coins;
    for (std::size_t m = 0; m < 6; ++m)
        p.unlocked[m] = a.unlocked[m];
    return p;
}

// The game: plays the first level not yet delivered, again and again, until the campaign is
// done (exit 0). At every frame whose writes so far are all committed (none pending at the
// render step, so the store's memory is what the last finished frame left on disk), it tells
// the parent the progress it holds.
[[noreturn]] void playCampaign(const fs::path& dataDir,
                               const std::shared_ptr<const Content>& content, int ackFd) {
    auto engine = longrun::makeEngine(dataDir, content);
    SettingsStore& store = SettingsStore::of(*engine);
    if (!store.persistent()) ::_exit(3);
    Ack last{-1, {}};
    engine->setRenderHook([&] {
        if (store.pendingWrites() != 0) return;
        const longrun::Progress p = longrun::readProgress(store);
        Ack now{p.coins, {}};
        for (std::size_t m = 0; m < 6; ++m)
            now.unlocked[m] = p.unlocked[m];
        if (std::memcmp(&now, &last, sizeof now) == 0) return;
        if (::write(ackFd, &now, sizeof now) != sizeof now) ::_exit(4);
        last = now;
    });
    HeadlessHost host(*engine, kHeadlessFrameTime);
    if (!engine->scenes().loadNow(kMenuSceneName)) ::_exit(5);
    host.step(1);
    MenuPilot pilot(host, *content);
    for (;;) {
        const auto next = longrun::readProgress(store).nextLevel();
        if (!next) {
            host.step(2);
            ::_exit(0);
        }
        const LevelResult r = pilot.play(next->first, next->second);
        // A lost level is played again; anything else means the way through the game broke.
        if (!r.won && r.problem != "the truck did not deliver in time" &&
            r.problem != "the level did not end") {
            std::fprintf(stderr, "killtest child: %s\n", r.line().c_str());
            ::_exit(6);
        }
    }
}

class KillTest {
  public:
    explicit KillTest(const Options& o)
        : options_(o), content_(longrun::loadGameContent()), rng_(o.seed) {}

    int run() {
        const auto started = std::chrono::steady_clock::now();
        // The kill comes at a random moment within a window that widens while restarts make no
        // progress, so that a long level is finished in the end, and narrows again after.
        int windowMs = options_.maxDelayMs;
        while (kills_ < options_.kills) {
            const int deliveredBefore = seen_.deliveries();
            int fds[2];
            if (::pipe(fds) != 0) return fail("no pipe");
            std::fflush(stdout);
            const pid_t pid = ::fork();
            if (pid < 0) return fail("no fork");
            if (pid == 0) {
                ::close(fds[0]);
                playCampaign(options_.dataDir, content_, fds[1]);
            }
            ::close(fds[1]);
            ++starts_;

            // Let it play for a random while, unless the campaign ends before.
            int status = 0;
            bool ended = false;
            const auto until =
                std::chrono::steady_clock::now() +
                std::chrono::milliseconds(std::uniform_int_distribution<int>(0, windowMs)(rng_));
            while (std::chrono::steady_clock::now() < until)
                if ((ended = ::waitpid(pid, &status, WNOHANG) == pid))
                    break;
                else
                    std::this_thread::sleep_for(std::chrono::microseconds(200));
            if (!ended) {
                ::kill(pid, SIGKILL);
                ::waitpid(pid, &status, 0);
                ended = !(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL);
                if (!ended) ++kills_;
            }
            ::fcntl(fds[0], F_SETFL, O_NONBLOCK);
            Ack ack{};
            bool any = false;
            while (::read(fds[0], &ack, sizeof ack) == sizeof ack)
                any = true;
            ::close(fds[0]);
            if (any) acked_ = fromAck(ack);

            if (ended && !(WIFEXITED(status) && WEXITSTATUS(status) == 0))
                return fail("the game stopped by itself with status " + std::to_string(status));
            if (!check()) return 1;
            windowMs = seen_.deliveries() > deliveredBefore ? options_.maxDelayMs
                                                            : std::min(windowMs * 2, 60000);
            if (ended) { // the campaign is done: check it, then start a new one
                if (seen_.nextLevel()) return fail("the campaign ended with levels left");
                ++campaigns_;
                std::printf("killtest: campaign %d complete after %d kills (%s)\n", campaigns_,
                            kills_, seen_.text().c_str());
                delivered_ += seen_.deliveries();
                fs::remove_all(options_.dataDir);
                fs::create_directories(options_.dataDir);
                seen_ = acked_ = longrun::Progress{};
            }
            if (kills_ % 20 == 0 && !ended)
                std::printf("killtest: %3d kills, %s\n", kills_, seen_.text().c_str());
        }
        delivered_ += seen_.deliveries();
        const double wall =
            std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
        std::printf("killtest: %d kills in %d starts over %.0f s; %d levels delivered, %d "
                    "campaigns completed; last state %s\n",
                    kills_, starts_, wall, delivered_, campaigns_, seen_.text().c_str());
        std::printf("killtest: PASS\n");
        return 0;
    }

  private:
    // The store as the next start finds it.
    bool check() {
        Log log;
        SettingsStore store(log, options_.dataDir);
        if (!store.persistent()) return fail("the store does not open for writing", &log);
        if (!log.lines().empty()) return fail("the store had something to say", &log);
        for (const auto& e : fs::directory_iterator(options_.dataDir))
            if (e.path().filename().string().starts_with("settings.db.broken-"))
                return fail("the store set its file aside");
        const longrun::Progress now = longrun::readProgress(store);
        if (!now.atLeast(seen_))
            return fail("progress moved back: " + seen_.text() + " before, " + now.text() + " now");
        if (!now.atLeast(acked_))
            return fail("a finished frame was lost: the game had " + acked_.text() +
                        ", the store holds " + now.text());
        if (now.coins != kDeliveryPay * now.deliveries())
            return fail("the coins do not match the deliveries: " + now.text() + ", " +
                        std::to_string(now.deliveries()) + " deliveries");
        seen_ = now;
        return true;
    }

    bool fail(const std::string& why, const Log* log = nullptr) {
        std::printf("killtest: FAIL after %d kills: %s\n", kills_, why.c_str());
        if (log)
            for (const auto& line : log->lines())
                std::printf("  log: %s\n", line.c_str());
        std::printf("  the store is left in %s\n", options_.dataDir.c_str());
        return false;
    }

    Options options_;
    std::shared_ptr<const Content> content_;
    std::mt19937 rng_;
    longrun::Progress seen_;
    longrun::Progress acked_;
    int kills_ = 0;
    int starts_ = 0;
    int campaigns_ = 0;
    int delivered_ = 0;
};

} // namespace
} // namespace hr

int main(int argc, char** argv) {
    const hr::Options options = hr::parseOptions(argc, argv);
    std::printf("killtest: %d kills, seed %u, store in %s\n", options.kills, options.seed,
                options.dataDir.c_str());
    hr::KillTest test(options);
    return test.run();
}
