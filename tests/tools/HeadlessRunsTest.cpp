// The autopilot's closing line says how the run's progress was kept, and a store damaged by
// hand (coins held as a text) no longer swallows every delivery.
#include "content/SharedContent.h"

#include "platform/core/Engine.h"
#include "platform/physics/BulletWorld.h"
#include "platform/services/StandardEngine.h"
#include "scenes/Scenes.h"
#include "tools/HeadlessRuns.h"

#include <filesystem>
#include <fstream>
#include <functional>
#include <gtest/gtest.h>
#include <optional>
#include <sstream>
#include <unistd.h>

namespace hr {
namespace {

namespace fs = std::filesystem;

struct KeptCase {
    const char* name;
    // The data folder for the run (nothing: a store in memory), made under `base`.
    std::function<std::optional<fs::path>(const fs::path& base)> folder;
    const char* lineEnd;
};

void PrintTo(const KeptCase& c, std::ostream* out) {
    *out << c.name;
}

const KeptCase kKept[] = {
    {"Saved", [](const fs::path& base) { return base / "data"; }, "coins 3500"},
    {"InMemory", [](const fs::path&) { return std::nullopt; },
     "coins 3500 (progress kept in memory only)"},
    {"FolderCannotBeMade",
     [](const fs::path& base) {
         std::ofstream(base / "file") << "x"; // no folder can be made inside a file
         return base / "file" / "data";
     },
     "coins 3500; progress could not be saved in \"%/file/data\""},
};

class AutopilotLine : public ::testing::TestWithParam<KeptCase> {};

TEST_P(AutopilotLine, SaysHowTheProgressWasKept) {
    const auto content = testcontent::sharedContent();
    ASSERT_TRUE(content);
    std::string pattern = (fs::temp_directory_path() / "hr-runs-XXXXXX").string();
    ASSERT_TRUE(::mkdtemp(pattern.data()));
    const fs::path base = pattern;
    std::ostringstream out;
    {
        EngineConfig config;
        config.dataDir = GetParam().folder(base);
        useBulletPhysics(config);
        config.maxFixedStepsPerFrame = kHeadlessStepsPerFrame;
        StandardEngine engine(config);
        AdNetworks::of(engine).setAutoClose(2.0f);
        registerScenes(engine, content);
        EXPECT_EQ(runAutopilotLevel(engine, *content, "1:1", out), 0) << out.str();
    }
    std::string expected = GetParam().lineEnd;
    if (const auto at = expected.find('%'); at != std::string::npos)
        expected.replace(at, 1, base.string());
    const std::string line = out.str();
    ASSERT_GE(line.size(), expected.size() + 1);
    EXPECT_EQ(line.substr(line.size() - expected.size() - 1), expected + "\n");
    fs::remove_all(base);
}

INSTANTIATE_TEST_SUITE_P(Runs, AutopilotLine, ::testing::ValuesIn(kKept),
                         [](const auto& info) { return std::string(info.param.name); });

// Coins and the first mode's open level held as texts (a hand-edited file): the delivery still
// pays and opens the next level, as a fresh store would.
TEST(AutopilotRun, KeysHeldWithTheWrongTypeAreReplacedByTheGame) {
    const auto content = testcontent::sharedContent();
    ASSERT_TRUE(content);
    std::string pattern = (fs::temp_directory_path() / "hr-runs-XXXXXX").string();
    ASSERT_TRUE(::mkdtemp(pattern.data()));
    const fs::path base = pattern;
    EngineConfig config;
    config.dataDir = base;
    useBulletPhysics(config);
    config.maxFixedStepsPerFrame = kHeadlessStepsPerFrame;
    {
        StandardEngine engine(config);
        SettingsStore::of(engine).setString("Coins", "lots");
        SettingsStore::of(engine).setString("RoboLevelCompleted", "one");
    }
    std::ostringstream out;
    {
        StandardEngine engine(config);
        AdNetworks::of(engine).setAutoClose(2.0f);
        registerScenes(engine, content);
        EXPECT_EQ(runAutopilotLevel(engine, *content, "1:1", out), 0) << out.str();
    }
    EXPECT_NE(out.str().find(", coins 3500\n"), std::string::npos) << out.str();
    StandardEngine after(config);
    EXPECT_EQ(SettingsStore::of(after).getInt("Coins", 0), 3500);
    EXPECT_EQ(SettingsStore::of(after).getInt("RoboLevelCompleted", 0), 2);
    fs::remove_all(base);
}

} // namespace
} // namespace hr
