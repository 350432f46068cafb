// A full disk faked in SQLite's file layer, so that it runs where no small disk can be mounted
// (the same cases run on a real small tmpfs in SettingsFaultTest where root may mount one).
#include "FullDiskVfs.h"
#include "StoreTestSupport.h"

#include "platform/store/SettingsStore.h"
#include "platform/store/StoreText.h"

#include <gtest/gtest.h>

namespace hr {
namespace {

using namespace storetest;
using storetext::cat;

class SettingsFullJournalTest : public ::testing::Test {
  protected:
    TempDir dir;
    Log log;
    void TearDown() override {
        if (HasFailure()) printLog(log);
    }
};

// Room for 100 KB of journal: the journal used to grow to its default merge size (a thousand
// pages) and every commit failed once the room was used up.
TEST_F(SettingsFullJournalTest, LittleRoomKeepsSavingForAWholeRun) {
    FullDiskVfs disk(100 * 1024);
    SettingsStore store(log, dir.path());
    ASSERT_TRUE(store.persistent());
    EXPECT_EQ(firstUnsavedFrame(store, 500), -1);
    EXPECT_EQ(errorLines(log), 0u);
}

// No room beyond what the journal holds: merging it into the file and truncating it makes
// the room the commit needs.
TEST_F(SettingsFullJournalTest, AFullDiskGetsTheJournalsRoomBack) {
    FullDiskVfs disk(1 << 30);
    {
        SettingsStore store(log, dir.path());
        for (std::int32_t frame = 1; frame <= 5; ++frame) {
            store.setInt("Coins", frame * 3500);
            store.setString("Story", cat(std::to_string(frame), std::string(900, 's')));
            store.commitFrame();
        }
        const auto held = fs::file_size(dir.path() / "settings.db-wal");
        ASSERT_GT(held, 4096u);
        FullDiskVfs::setLimit(static_cast<sqlite3_int64>(held));
        const int refusedBefore = FullDiskVfs::refusals();
        store.setInt("Coins", 21000);
        store.setString("Story", std::string(900, 't'));
        store.commitFrame();
        EXPECT_GT(FullDiskVfs::refusals(), refusedBefore) << "the disk was never full";
        EXPECT_TRUE(store.persistent());
        EXPECT_EQ(store.pendingWrites(), 0u);
        EXPECT_TRUE(store.savingProblem().empty());
        EXPECT_EQ(errorLines(log), 0u);
    }
    FullDiskVfs::setLimit(1 << 30);
    SettingsStore again(log, dir.path());
    EXPECT_EQ(again.getInt("Coins", 0), 21000);
}

// When even that is not enough, the failure is said once, shown to the player until a save
// works, and every pending value is written once there is room.
TEST_F(SettingsFullJournalTest, AFailedSaveIsShownUntilOneWorks) {
    FullDiskVfs disk(1 << 30);
    SettingsStore store(log, dir.path());
    store.setInt("Coins", 3500);
    store.commitFrame();
    FullDiskVfs::setLimit(0);
    store.setInt("Coins", 7000);
    for (int frame = 0; frame < 5; ++frame)
        store.commitFrame();
    EXPECT_FALSE(store.persistent());
    EXPECT_NE(store.savingProblem().find("progress is not being saved"), std::string::npos)
        << store.savingProblem();
    EXPECT_EQ(linesWith(log, "failed"), 1u);
    FullDiskVfs::setLimit(1 << 30);
    store.commitFrame();
    EXPECT_TRUE(store.persistent());
    EXPECT_TRUE(store.savingProblem().empty());
    EXPECT_EQ(linesWith(log, "works again"), 1u);
    RawDb other(dir.db());
    EXPECT_EQ(other.text("SELECT ival FROM kv WHERE key = 'Coins'"), "7000");
}

} // namespace
} // namespace hr
