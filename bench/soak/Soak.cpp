// The soak: cycle after cycle, menu -> a level played by the autopilot -> back to the menu, in
// one process on the headless host. After every cycle, back at the menu, it checks that the
// game let go of the level: nothing the engine's directory finds still names an object of a scene
// that ended, the surviving objects are the same, components do not pile up, and the store is
// valid. At the end, resident memory may have grown by at most 1 MB since the tenth cycle.
//   hr_soak [--cycles N] [--data-dir DIR] [--every K] [--no-memory-limit] [--clear-log]
#include "LongRun.h"

#include "ads/InterstitialAds.h"
#include "frontend/KeepMusic.h"
#include "frontend/MenuManager.h"
#include "levels/GameManager.h"
#include "levels/LevelTexts.h"
#include "levels/SceneNames.h"
#include "objectives/CheckPoint.h"
#include "platform/core/HeadlessHost.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneManager.h"
#include "platform/store/SettingsDb.h"
#include "platform/store/SettingsStore.h"
#include "state/Keys.h"
#include "tools/HeadlessRuns.h"
#include "tools/MenuPilot.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <string>
#include <vector>

namespace hr {
namespace {

namespace fs = std::filesystem;

struct Options {
    int cycles = 1000;
    int every = 50;
    bool memoryLimit = true; // off under the sanitizers, whose own bookkeeping fills memory
    bool clearLog = false;   // empty the engine's log after every cycle
    fs::path dataDir;
};

Options parseOptions(int argc, char** argv) {
    Options o;
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        const char* value = i + 1 < argc ? argv[i + 1] : nullptr;
        if (a == "--cycles" && value)
            o.cycles = std::atoi(argv[++i]);
        else if (a == "--every" && value)
            o.every = std::atoi(argv[++i]);
        else if (a == "--data-dir" && value)
            o.dataDir = argv[++i];
        else if (a == "--no-memory-limit")
            o.memoryLimit = false;
        else if (a == "--clear-log")
            o.clearLog = true;
        else {
            std::fprintf(stderr, "usage: hr_soak [--cycles N] [--data-dir DIR] [--every K] "
                                 "[--no-memory-limit] [--clear-log]\n");
            std::exit(2);
        }
    }
    if (o.dataDir.empty()) {
        std::string pattern = (fs::temp_directory_path() / "hr-soak-XXXXXX").string();
        if (!::mkdtemp(pattern.data())) std::exit(2);
        o.dataDir = pattern;
    }
    return o;
}

// Whether the engine names no component of the kind, or one whose object is in `scene`.
template <class T> bool emptyOrIn(const T* target, const Scene* scene) {
    return !target || &target->object().scene() == scene;
}

std::size_t objectCount(const Scene& scene) {
    std::size_t n = 0;
    scene.forEachObject([&n](const SceneObject&) { ++n; }, true);
    return n;
}

class Soak {
  public:
    explicit Soak(const Options& options)
        : options_(options), content_(longrun::loadGameContent()),
          engine_(longrun::makeEngine(options.dataDir, content_)),
          host_(*engine_, kHeadlessFrameTime), pilot_(host_, *content_) {
        for (int mode = 1; mode <= kModeCount; ++mode)
            for (int level = 1; level <= levelCount(mode); ++level)
                levels_.emplace_back(mode, level);
        // Every level open, so that each cycle can play the next one whether or not the
        // autopilot won the one before: the soak is about what a level leaves behind.
        for (int mode = 1; mode <= kModeCount; ++mode)
            SettingsStore::of(*engine_).setInt(keys::unlockedKey(mode), levelCount(mode));
    }

    int run() {
        if (!SettingsStore::of(*engine_).persistent() ||
            !engine_->scenes().loadNow(kMenuSceneName)) {
            fail(0, "the store does not write its file, or there is no menu scene");
            return 1;
        }
        host_.step(1);
        const auto started = std::chrono::steady_clock::now();
        for (int cycle = 1; cycle <= options_.cycles; ++cycle) {
            if (!playCycle(cycle)) return 1;
            if (!checkAtMenu(cycle)) return 1;
            if (cycle % 100 == 0 && !checkStore(cycle)) return 1;
            if (cycle % options_.every == 0 || cycle == 1 || cycle == 10) report(cycle);
            if (!checkLog(cycle)) return 1;
            if (cycle == 10) {
                rssAt10_ = longrun::residentBytes();
                trimmedAt10_ = longrun::residentBytesTrimmed();
            }
        }
        if (!checkStore(options_.cycles)) return 1;
        const double wall =
            std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
        return summary(wall);
    }

  private:
    bool playCycle(int cycle) {
        const auto [mode, level] = levels_[static_cast<std::size_t>(cycle - 1) % levels_.size()];
        const LevelResult r = pilot_.play(mode, level);
        simulated_ += r.simulatedSeconds;
        if (r.won) {
            ++won_;
        } else if (r.problem == "the truck did not deliver in time" ||
                   r.problem == "the level did not end") {
            ++lost_;
            if (lostLines_.size() < 10) lostLines_.push_back(r.line());
        } else {
            return fail(cycle, "the way through the game broke: " + r.line());
        }
        // Back to the menu the way a player leaves a finished level.
        SceneManager& scenes = engine_->scenes();
        const char* leave = r.won ? "levelCompletePanel/Next" : "gameOverPanel/MainMenu";
        if (!host_.press(leave) && !(host_.press("Pause") && host_.press("pausePanel/MainMenu")))
            return fail(cycle, std::string("cannot leave the level through ") + leave);
        if (!host_.runUntil([&] { return scenes.activeName() == kMenuSceneName; }, 10.0f))
            return fail(cycle, "the menu did not come back");
        host_.runFor(1.0f); // the menu's own start-up (level selection opens after half a second)
        return true;
    }

    bool checkAtMenu(int cycle) {
        SceneManager& scenes = engine_->scenes();
        const Scene* menu = scenes.active();
        const Scene* kept = &scenes.persistentScene();
        if (scenes.activeName() != kMenuSceneName) return fail(cycle, "not at the menu");
        Engine& engine = *engine_;
        if (GameManager::current(engine) || CheckPoint::current(engine))
            return fail(cycle, "a handle still names an object of the ended level");
        const MenuManager* controller = MenuManager::current(engine);
        if (!controller || !emptyOrIn(controller, menu))
            return fail(cycle, "the directory does not name this menu's controller");
        if (!emptyOrIn(InterstitialAds::current(engine), kept) ||
            !emptyOrIn(KeepMusic::current(engine), kept))
            return fail(cycle, "a surviving service's handle names an object of a scene");

        const std::size_t components = scenes.componentCount();
        const std::size_t survivors = objectCount(*kept);
        if (cycle <= 10) {
            componentsMax_ = std::max(componentsMax_, components);
            survivors_ = cycle == 1 ? survivors : survivors_;
        } else if (components > componentsMax_) {
            return fail(cycle, "components pile up: " + std::to_string(components) +
                                   " at the menu, " + std::to_string(componentsMax_) +
                                   " in the first ten cycles");
        }
        if (survivors != survivors_)
            return fail(cycle, "the surviving objects changed: " + std::to_string(survivors) +
                                   " instead of " + std::to_string(survivors_));
        components_ = components;
        return true;
    }

    // No error lines during play. Lines are followed by running number: the log keeps only its
    // latest lines, and is emptied after each cycle when asked to.
    bool checkLog(int cycle) {
        Log& log = engine_->log();
        if (log.firstKept() > logMark_)
            return fail(cycle, std::to_string(log.firstKept() - logMark_) +
                                   " log lines were dropped before they were checked");
        for (std::size_t n = logMark_; n < log.written(); ++n) {
            const std::size_t i = n - log.firstKept();
            if (log.levelOf(i) == LogLevel::Error)
                return fail(cycle, "the game logged an error: " + log.lines()[i]);
            ++logCounts_[log.lines()[i]];
        }
        logMark_ = log.written();
        if (options_.clearLog) log.clear();
        return true;
    }

    bool checkStore(int cycle) {
        SettingsStore& store = SettingsStore::of(*engine_);
        store.save();
        if (!store.persistent()) return fail(cycle, "the store stopped writing its file");
        const SettingsDb::Inspection seen = SettingsDb::inspect(store.filePath());
        if (seen.verdict != SettingsDb::Verdict::Valid)
            return fail(cycle, "the store's file is not valid: " + seen.reason);
        return true;
    }

    void report(int cycle) {
        std::printf("cycle %4d: rss %7.2f MB, %zu components at the menu, %zu log lines, %d won, "
                    "%d lost\n",
                    cycle, mb(longrun::residentBytes()), components_, engine_->log().lines().size(),
                    won_, lost_);
        std::fflush(stdout);
    }

    int summary(double wall) {
        const std::size_t rss = longrun::residentBytes();
        const std::size_t trimmed = longrun::residentBytesTrimmed();
        const double growth = mb(rss) - mb(rssAt10_);
        const double trimmedGrowth = mb(trimmed) - mb(trimmedAt10_);
        std::printf(
            "soak: %d cycles in %.0f s (%.0f simulated s, %.0f per wall s); %d won, %d lost\n",
            options_.cycles, wall, simulated_, simulated_ / wall, won_, lost_);
        for (const auto& line : lostLines_)
            std::printf("  lost: %s\n", line.c_str());
        std::printf("soak: resident memory after cycle 10 %.2f MB, at the end %.2f MB: %+.2f MB "
                    "(trimmed %.2f -> %.2f MB: %+.2f MB)\n",
                    mb(rssAt10_), mb(rss), growth, mb(trimmedAt10_), mb(trimmed), trimmedGrowth);
        printLogCounts();
        if (options_.memoryLimit && options_.cycles > 10 && growth > 1.0) {
            std::printf(
                "soak: FAIL: resident memory grew by more than 1 MB after the tenth cycle\n");
            return 1;
        }
        if (!options_.memoryLimit)
            std::printf("soak: resident memory is not checked in this build (the sanitizers' "
                        "own bookkeeping grows it)\n");
        std::printf("soak: PASS\n");
        return 0;
    }

    // Every line the game logged (counted as the cycles were checked); which ones, how often.
    void printLogCounts() const {
        std::size_t total = 0;
        std::vector<std::pair<int, std::string>> top;
        for (const auto& [line, n] : logCounts_) {
            total += static_cast<std::size_t>(n);
            top.emplace_back(n, line);
        }
        std::sort(top.rbegin(), top.rend());
        std::printf("soak: the game logged %zu lines, %zu of them different; the most frequent:\n",
                    total, logCounts_.size());
        for (std::size_t i = 0; i < top.size() && i < 8; ++i)
            std::printf("  %6d x %s\n", top[i].first, top[i].second.c_str());
    }

    // Says what went wrong; false, for the checks to return.
    bool fail(int cycle, const std::string& why) {
        std::printf("soak: FAIL at cycle %d: %s\n", cycle, why.c_str());
        for (const auto& line : engine_->log().lines())
            if (line.find("rror") != std::string::npos) std::printf("  log: %s\n", line.c_str());
        std::fflush(stdout);
        return false;
    }

    static double mb(std::size_t bytes) { return static_cast<double>(bytes) / (1024.0 * 1024.0); }

    Options options_;
    std::shared_ptr<const Content> content_;
    std::unique_ptr<Engine> engine_;
    HeadlessHost host_;
    MenuPilot pilot_;
    std::vector<std::pair<int, int>> levels_;
    int won_ = 0;
    int lost_ = 0;
    std::vector<std::string> lostLines_;
    double simulated_ = 0.0;
    std::size_t rssAt10_ = 0;
    std::size_t trimmedAt10_ = 0;
    std::size_t componentsMax_ = 0;
    std::size_t components_ = 0;
    std::size_t survivors_ = 0;
    std::size_t logMark_ = 0;
    std::map<std::string, int> logCounts_;
};

} // namespace
} // namespace hr

int main(int argc, char** argv) {
    const hr::Options options = hr::parseOptions(argc, argv);
    std::printf("soak: %d cycles, store in %s\n", options.cycles, options.dataDir.c_str());
    hr::Soak soak(options);
    return soak.run();
}
