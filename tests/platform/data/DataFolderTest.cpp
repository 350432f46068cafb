/*
 * Checks how the data folder is chosen, using a throwaway install tree: the folder beside the
 * executable wins if it holds levels.json, otherwise the fallback path is returned.
 */
#include "platform/data/DataFolder.h"

#include <fstream>
#include <gtest/gtest.h>
#include <unistd.h>

namespace hr {
namespace {

namespace fs = std::filesystem;

struct InstallTree : ::testing::Test {
    // The process id and test name keep tests that run at the same time out of each other's
    // folders.
    fs::path root = fs::temp_directory_path() /
                    ("haulroad-datafolder-" + std::to_string(getpid()) + "-" +
                     ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::path exe = root / "usr/bin/haulroad";
    fs::path data = root / "usr/share/haulroad/data";
    void SetUp() override {
        fs::create_directories(exe.parent_path());
        fs::create_directories(data);
    }
    void TearDown() override { fs::remove_all(root); }
};

TEST_F(InstallTree, AnInstalledGameReadsTheDataBesideItWhereverItRuns) {
    std::ofstream(data / "levels.json") << "{}";
    // The relative path starts at the executable's folder, and the result must come back without
    // "..", since paths compare by their text.
    EXPECT_EQ(dataFolder(exe, "../share/haulroad/data", "/src/data"), data);
}

TEST_F(InstallTree, AGameInItsBuildTreeReadsTheSourceData) {
    // no levels beside the executable: an empty folder of that name is not the game's data
    EXPECT_EQ(dataFolder(exe, "../share/haulroad/data", "/src/data"), fs::path("/src/data"));
    EXPECT_EQ(dataFolder("", "../share/haulroad/data", "/data"), fs::path("/data"));
}

TEST(RunningExecutable, IsThisTestProgram) {
    const fs::path self = runningExecutable();
    ASSERT_FALSE(self.empty());
    EXPECT_TRUE(fs::is_regular_file(self));
}

} // namespace
} // namespace hr
