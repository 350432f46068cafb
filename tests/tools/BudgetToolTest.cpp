// The budget tool writes every level's route length, budget, checkpoints and pickups into the
// levels file from the roads, and leaves the file alone when the content does not load.
#include "tools/BudgetTool.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <sstream>

namespace hr {
namespace {

namespace fs = std::filesystem;

std::string slurp(const fs::path& p) {
    std::ifstream in(p);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

class BudgetToolFiles : public ::testing::Test {
  protected:
    void SetUp() override {
        dir_ = fs::temp_directory_path() /
               ("haulroad-budgets-" +
                std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "-" +
                ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir_);
        fs::create_directories(dir_);
        fs::copy_file(fs::path(HAULROAD_DATA_DIR) / "world.json", dir_ / "world.json");
        fs::copy_file(fs::path(HAULROAD_DATA_DIR) / "levels.json", dir_ / "levels.json");
    }
    void TearDown() override { fs::remove_all(dir_); }
    fs::path dir_;
};

TEST_F(BudgetToolFiles, FillsInWhatTheAuthorLeftOut) {
    // The author's part only: no lengths, budgets or markers.
    Json levels = Json::parse(slurp(dir_ / "levels.json"));
    for (Json& mode : levels["modes"])
        for (Json& level : mode["levels"])
            for (const char* derived : {"routeMeters", "budget", "checkpoints", "pickups"})
                level.erase(derived);
    std::ofstream(dir_ / "levels.json") << levels.dump(1);

    std::ostringstream report;
    ASSERT_TRUE(writeBudgets(dir_ / "world.json", dir_ / "levels.json", report)) << report.str();
    EXPECT_NE(report.str().find("mode 6 level 8"), std::string::npos);
    EXPECT_NE(report.str().find("campaign: 126 levels"), std::string::npos);
    // What it wrote is what the game ships.
    EXPECT_EQ(Json::parse(slurp(dir_ / "levels.json")),
              Json::parse(slurp(fs::path(HAULROAD_DATA_DIR) / "levels.json")));
    auto world = loadWorld(dir_ / "world.json");
    ASSERT_TRUE(world);
    EXPECT_TRUE(loadCampaign(dir_ / "levels.json", *world.value));
}

TEST_F(BudgetToolFiles, LeavesTheFileAloneWhenTheContentIsBroken) {
    const std::string before = slurp(dir_ / "levels.json");
    std::ofstream(dir_ / "world.json") << "{ \"nodes\": ";
    std::ostringstream report;
    EXPECT_FALSE(writeBudgets(dir_ / "world.json", dir_ / "levels.json", report));
    EXPECT_NE(report.str().find("world.json: not valid JSON"), std::string::npos) << report.str();
    EXPECT_EQ(slurp(dir_ / "levels.json"), before);
    EXPECT_FALSE(fs::exists(dir_ / "levels.json.new"));
}

} // namespace
} // namespace hr
