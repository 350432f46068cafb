/*
 * Builds the engine that long test runs drive, and reads back what a run left in its settings
 * store. Content is loaded first and shared with each engine made from it. Progress is a plain
 * snapshot taken from the store, so its checks compare copies and touch no file.
 */
#include "LongRun.h"

#include "levels/LevelTexts.h"
#include "platform/adnet/AdConfig.h"
#include "platform/core/Engine.h"
#include "platform/physics/BulletWorld.h"
#include "platform/services/StandardEngine.h"
#include "scenes/Scenes.h"
#include "state/Keys.h"
#include "tools/HeadlessRuns.h"

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <malloc.h>
#include <sstream>
#include <unistd.h>

namespace hr::longrun {

std::shared_ptr<const Content> loadGameContent() {
    auto content = loadContent(HAULROAD_DATA_DIR);
    if (!content) {
        std::fprintf(stderr, "the game's content does not load: %s\n", content.error.c_str());
        std::exit(2);
    }
    return *content.value;
}

std::unique_ptr<Engine> makeEngine(const std::filesystem::path& dataDir,
                                   const std::shared_ptr<const Content>& content) {
    EngineConfig config;
    config.dataDir = dataDir;
    useBulletPhysics(config);
    config.maxFixedStepsPerFrame = kHeadlessStepsPerFrame;
    auto engine = std::make_unique<StandardEngine>(config);
    AdNetworks::of(*engine).configure(
        loadAdConfig(std::filesystem::path(HAULROAD_DATA_DIR) / "config.json", engine->log()));
    AdNetworks::of(*engine).setAutoClose(2.0f);
    registerScenes(*engine, content);
    return engine;
}

int Progress::deliveries() const {
    // Counters start at 1, so 3 1 1 1 1 1 gives 2 deliveries; a counter of 0 adds nothing instead
    // of subtracting.
    int n = 0;
    for (int counter : unlocked)
        n += counter > 1 ? counter - 1 : 0;
    return n;
}

std::optional<std::pair<int, int>> Progress::nextLevel() const {
    for (int mode = 1; mode <= kModeCount; ++mode) {
        const int next = unlocked[static_cast<std::size_t>(mode - 1)];
        // A counter equal to the mode's level count still returns that last level; only one past
        // it moves on to the next mode. A counter below 1 is read as level 1.
        if (next <= levelCount(mode)) return std::pair{mode, next < 1 ? 1 : next};
    }
    return std::nullopt;
}

bool Progress::atLeast(const Progress& earlier) const {
    if (coins < earlier.coins) return false;
    for (std::size_t m = 0; m < unlocked.size(); ++m)
        if (unlocked[m] < earlier.unlocked[m]) return false;
    return true;
}

std::string Progress::text() const {
    std::ostringstream s;
    s << "coins " << coins << ", open levels";
    for (int counter : unlocked)
        s << ' ' << counter;
    return s.str();
}

Progress readProgress(const SettingsStore& store) {
    Progress p;
    p.coins = store.getInt(keys::kCoins, 0);
    // A missing key reads as 1, so an empty store equals a default Progress.
    for (int mode = 1; mode <= kModeCount; ++mode)
        p.unlocked[static_cast<std::size_t>(mode - 1)] = store.getInt(keys::unlockedKey(mode), 1);
    return p;
}

std::size_t residentBytes() {
    std::ifstream statm("/proc/self/statm");
    std::size_t pages = 0;
    std::size_t resident = 0;
    statm >> pages >> resident;
    // statm counts in pages, hence the multiplication; if it cannot be read, the result is 0.
    return resident * static_cast<std::size_t>(::sysconf(_SC_PAGESIZE));
}

std::size_t residentBytesTrimmed() {
    ::malloc_trim(0);
    return residentBytes();
}

} // namespace hr::longrun
