// Costs of the settings store: a read, a write before the commit, and the end-of-frame commit of
// seven writes next to a raw small append + fsync on the same disk, measured in the same run.
// The files go to a fresh folder under the working directory (run it from a disk-backed folder;
// a tmpfs would make every fsync free).
#include "platform/store/SettingsStore.h"
#include "platform/store/StoreText.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <string>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;
using hr::storetext::cat;

class BenchFolder {
  public:
    BenchFolder() {
        std::string pattern = (fs::current_path() / "bench-store-XXXXXX").string();
        if (::mkdtemp(pattern.data())) path_ = pattern;
    }
    ~BenchFolder() {
        std::error_code ec;
        fs::remove_all(path_, ec);
    }
    const fs::path& path() const { return path_; }

  private:
    fs::path path_;
};

// The keys the game keeps, so that look-ups run in a table of the real size.
void fillLikeTheGame(hr::SettingsStore& store) {
    store.setInt("Coins", 12000);
    for (int m = 1; m <= 6; ++m) {
        const std::string suffix = m == 1 ? "" : cat("M", std::to_string(m));
        store.setInt(cat("Mode", std::to_string(m)), m == 1);
        store.setInt(m == 1 ? "Level" : cat(suffix, "Level"), 3);
        store.setInt(cat("RoboLevelCompleted", suffix), 4);
    }
    for (int truck = 1; truck <= 10; ++truck)
        store.setString(std::to_string(truck), truck <= 3 ? "Unlocked" : "locked");
    store.setInt("vehicles", 2);
    store.setString("Controls", "Steering");
    store.setInt("Volume", 1);
    store.setInt("Quality", 2);
    store.setInt("LevelID", 7);
    store.save();
}

constexpr std::array<std::string_view, 7> kMenuStartKeys{"Mode1", "Mode2", "Mode3", "Mode4",
                                                         "Mode5", "Mode6", "Coins"};

void BM_StoreRead(benchmark::State& state) {
    BenchFolder folder;
    hr::Log log;
    hr::SettingsStore store(log, folder.path());
    fillLikeTheGame(store);
    const std::string_view key = "RoboLevelCompletedM2"; // longer than a short-string buffer
    for (auto _ : state)
        benchmark::DoNotOptimize(store.getInt(key, 0));
}
BENCHMARK(BM_StoreRead);

void BM_StoreWriteBeforeCommit(benchmark::State& state) {
    BenchFolder folder;
    hr::Log log;
    hr::SettingsStore store(log, folder.path());
    fillLikeTheGame(store);
    std::int32_t n = 0;
    for (auto _ : state) {
        store.setInt(kMenuStartKeys[static_cast<std::size_t>(n) % kMenuStartKeys.size()], n);
        ++n;
    }
    store.save(); // after the timed loop
}
BENCHMARK(BM_StoreWriteBeforeCommit);

void BM_StoreCommitOf7Writes(benchmark::State& state) {
    BenchFolder folder;
    hr::Log log;
    hr::SettingsStore store(log, folder.path());
    fillLikeTheGame(store);
    std::int32_t n = 0;
    for (auto _ : state) {
        for (std::string_view key : kMenuStartKeys)
            store.setInt(key, n);
        store.commitFrame();
        ++n;
    }
    if (!store.persistent()) state.SkipWithError("the store could not write its file");
}
BENCHMARK(BM_StoreCommitOf7Writes)->UseRealTime();

void BM_RawAppendAndFsync(benchmark::State& state) {
    BenchFolder folder;
    const fs::path file = folder.path() / "raw.log";
    const int fd = ::open(file.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0600);
    if (fd < 0) {
        state.SkipWithError("cannot create the raw file");
        return;
    }
    const std::array<char, 64> record{};
    for (auto _ : state) {
        if (::write(fd, record.data(), record.size()) != static_cast<ssize_t>(record.size()) ||
            ::fsync(fd) != 0) {
            state.SkipWithError("raw write failed");
            break;
        }
    }
    ::close(fd);
}
BENCHMARK(BM_RawAppendAndFsync)->UseRealTime();

// Both of the above, interleaved in one loop so that both see the same disk weather; the ratio
// counter is the commit's time over the raw append's.
void BM_CommitAgainstRawAppend(benchmark::State& state) {
    using Clock = std::chrono::steady_clock;
    BenchFolder folder;
    hr::Log log;
    hr::SettingsStore store(log, folder.path());
    fillLikeTheGame(store);
    const fs::path file = folder.path() / "raw.log";
    const int fd = ::open(file.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0600);
    if (fd < 0) {
        state.SkipWithError("cannot create the raw file");
        return;
    }
    const std::array<char, 64> record{};
    std::chrono::nanoseconds commitTime{0};
    std::chrono::nanoseconds rawTime{0};
    std::int32_t n = 0;
    for (auto _ : state) {
        const auto start = Clock::now();
        for (std::string_view key : kMenuStartKeys)
            store.setInt(key, n);
        store.commitFrame();
        const auto committed = Clock::now();
        if (::write(fd, record.data(), record.size()) != static_cast<ssize_t>(record.size()) ||
            ::fsync(fd) != 0) {
            state.SkipWithError("raw write failed");
            break;
        }
        rawTime += Clock::now() - committed;
        commitTime += committed - start;
        ++n;
    }
    ::close(fd);
    using benchmark::Counter;
    state.counters["commit_us"] =
        Counter(static_cast<double>(commitTime.count()) / 1e3, Counter::kAvgIterations);
    state.counters["raw_us"] =
        Counter(static_cast<double>(rawTime.count()) / 1e3, Counter::kAvgIterations);
    state.counters["ratio"] = static_cast<double>(commitTime.count()) /
                              static_cast<double>(std::max<std::int64_t>(rawTime.count(), 1));
}
BENCHMARK(BM_CommitAgainstRawAppend)->UseRealTime();

} // namespace

BENCHMARK_MAIN();
