// The data folder or the store file taken away while a game runs (deleted, or replaced by a
// rename): the game used to write on into the deleted file and lose everything. It notices,
// says so, and writes its progress again where the file belongs.
#include "StoreTestSupport.h"

#include "platform/store/SettingsStore.h"

#include <gtest/gtest.h>

#include <functional>

namespace hr {
namespace {

using namespace storetest;

struct TakeAway {
    const char* name;
    std::function<void(const fs::path& folder, const fs::path& elsewhere)> take;
};

void PrintTo(const TakeAway& c, std::ostream* out) {
    *out << c.name;
}

const TakeAway kTakeAways[] = {
    {"FolderDeleted", [](const fs::path& folder, const fs::path&) { fs::remove_all(folder); }},
    {"FolderReplaced",
     [](const fs::path& folder, const fs::path& elsewhere) {
         fs::create_directories(elsewhere / "empty");
         fs::rename(folder, elsewhere / "old");
         fs::rename(elsewhere / "empty", folder);
     }},
    {"FileDeleted",
     [](const fs::path& folder, const fs::path&) { fs::remove(folder / "settings.db"); }},
    {"FileReplacedByARename",
     [](const fs::path& folder, const fs::path& elsewhere) {
         {
             Log quiet;
             SettingsStore other(quiet, elsewhere / "other");
             other.setInt("Coins", 5);
             other.setString("Stranger", "kept");
         }
         fs::rename(elsewhere / "other" / "settings.db", folder / "settings.db");
     }},
};

class SettingsTakenAwayTest : public ::testing::TestWithParam<TakeAway> {
  protected:
    TempDir dir;
    TempDir other;
    Log log;

    fs::path folder() const { return dir.path() / "data"; }

    void TearDown() override {
        if (HasFailure()) printLog(log);
    }
};

TEST_P(SettingsTakenAwayTest, WhilePlayingLosesNothingWon) {
    {
        SettingsStore store(log, folder());
        store.setInt("Coins", 3500);
        store.setString("1", "Unlocked");
        store.commitFrame();
        GetParam().take(folder(), other.path());
        store.setInt("Coins", 7000); // the next delivery
        store.commitFrame();
        EXPECT_TRUE(store.persistent());
        EXPECT_TRUE(store.savingProblem().empty());
        EXPECT_EQ(linesWith(log, "was deleted or replaced while the game ran"), 1u);
        store.setInt("RoboLevelCompleted", 3);
        store.commitFrame();
    }
    Log next;
    SettingsStore again(next, folder());
    EXPECT_EQ(again.getInt("Coins", 0), 7000);
    EXPECT_EQ(again.getString("1", "locked"), "Unlocked");
    EXPECT_EQ(again.getInt("RoboLevelCompleted", 1), 3);
    EXPECT_TRUE(again.notices().empty());
}

// Taken away after the last write of the run: the game's end writes it all again.
TEST_P(SettingsTakenAwayTest, AfterTheLastWriteIsWrittenAgainAtTheEnd) {
    {
        SettingsStore store(log, folder());
        store.setInt("Coins", 3500);
        store.commitFrame();
        GetParam().take(folder(), other.path());
    }
    Log next;
    SettingsStore again(next, folder());
    EXPECT_EQ(again.getInt("Coins", 0), 3500);
}

INSTANTIATE_TEST_SUITE_P(Settings, SettingsTakenAwayTest, ::testing::ValuesIn(kTakeAways),
                         [](const auto& info) { return std::string(info.param.name); });

// Deleted with its parent: nothing is made where nobody asked for it; play goes on from memory
// and says so, and the progress is written as soon as the folder is back.
TEST(SettingsTakenAway, AFolderWhoseParentWentIsWrittenOnceItIsBack) {
    TempDir dir;
    Log log;
    const fs::path parent = dir.path() / "parent";
    {
        SettingsStore store(log, parent / "data");
        store.setInt("Coins", 3500);
        store.commitFrame();
        fs::remove_all(parent);
        store.setInt("Coins", 7000);
        store.commitFrame();
        EXPECT_FALSE(store.persistent());
        EXPECT_FALSE(store.savingProblem().empty());
        EXPECT_FALSE(fs::exists(parent));
        fs::create_directories(parent);
    }
    Log next;
    SettingsStore again(next, parent / "data");
    EXPECT_EQ(again.getInt("Coins", 0), 7000);
}

} // namespace
} // namespace hr
