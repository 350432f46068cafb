// The store's values, types and commits, on a fresh folder per test.
#include "StoreTestSupport.h"

#include "platform/store/SettingsStore.h"

#include <gtest/gtest.h>

#include <limits>
#include <optional>
#include <sys/stat.h>

namespace hr {
namespace {

using namespace storetest;

// Exercises the settings store through its own calls and, where the file itself matters, through a
// second raw SQLite connection to the same database. Many tests write inside an inner block, so
// that the store's destructor commits what is pending and lets go of the file before another store
// opens the same folder and reads it back. The fixture gives each test its own folder and log, and
// both outlive the stores made in the test body. The log is checked as closely as the values: an
// empty one means no store complained, and a counted line means a problem was told exactly that
// often.
class SettingsStoreTest : public ::testing::Test {
  protected:
    TempDir dir;
    Log log;

    // Runs after the test body's locals are gone but before the fixture's members are, so the
    // printout includes what a store logged from its destructor.
    void TearDown() override {
        if (HasFailure()) printLog(log);
    }
};

TEST_F(SettingsStoreTest, ValuesSurviveAReopen) {
    // The two ends of the 32-bit range, where a narrowing or sign mistake on the way to the file
    // and back would show.
    constexpr auto kMin = std::numeric_limits<std::int32_t>::min();
    constexpr auto kMax = std::numeric_limits<std::int32_t>::max();
    {
        SettingsStore store(log, dir.path());
        ASSERT_TRUE(store.persistent());
        EXPECT_EQ(store.filePath(), dir.db());
        store.setInt("Coins", 3500);
        store.setInt("Low", kMin);
        store.setInt("High", kMax);
        store.setInt("Zero", 0);
        store.setString("Controls", "Steering");
        store.commitFrame();
        store.setInt("Coins", 4000); // pending at the end: the destructor commits it
        store.setString("1", "Unlocked");
    }
    SettingsStore again(log, dir.path());
    // Each fallback differs from the value expected, so a lost key cannot pass for a stored one.
    // This matters most for "Zero", which is read with -1.
    EXPECT_EQ(again.getInt("Coins", -1), 4000);
    EXPECT_EQ(again.getInt("Low", 0), kMin);
    EXPECT_EQ(again.getInt("High", 0), kMax);
    EXPECT_EQ(again.getInt("Zero", -1), 0);
    EXPECT_EQ(again.getString("Controls", ""), "Steering");
    EXPECT_EQ(again.getString("1", "locked"), "Unlocked");
    // Coins, Low, High, Zero, Controls and 1: the second write of Coins replaced the first instead
    // of adding an entry.
    EXPECT_EQ(again.all().size(), 6u);
    EXPECT_EQ(again.get("Coins"), SettingsStore::Value(std::int32_t{4000}));
    EXPECT_FALSE(again.get("Missing").has_value());
    EXPECT_EQ(again.getInt("Missing", 21), 21);
    EXPECT_EQ(again.getString("Missing", "locked"), "locked");
    EXPECT_TRUE(log.lines().empty());
}

// The page copies the folder into the browser's storage when told of a commit: told of each one
// that wrote, and of none that had nothing to write (an unchanged value, a frame without writes,
// a store kept in memory).
TEST_F(SettingsStoreTest, TellsOfEachCommitThatWrote) {
    // Declared outside the block because the callback holds a reference to it and the store's
    // destructor still calls that callback.
    int told = 0;
    {
        SettingsStore store(log, dir.path());
        store.onCommitted([&told] { ++told; });
        store.commitFrame();
        EXPECT_EQ(told, 0);
        store.setInt("Coins", 3500);
        store.setString("Controls", "Steering");
        store.commitFrame();
        // Two keys went out in one commit, so the count rises by one and not by two.
        EXPECT_EQ(told, 1);
        // Equal to the value already committed, so nothing becomes pending and neither
        // commitFrame() nor save() has anything to tell.
        store.setInt("Coins", 3500);
        store.commitFrame();
        store.save();
        EXPECT_EQ(told, 1);
        store.setInt("Coins", 4000); // pending at the end: the destructor's commit is told too
    }
    EXPECT_EQ(told, 2);
    SettingsStore memoryOnly(log);
    memoryOnly.onCommitted([&told] { ++told; });
    memoryOnly.setInt("Coins", 1);
    memoryOnly.commitFrame();
    EXPECT_EQ(told, 2);
}

// A known key held with the wrong type (a hand-edited or damaged file) must not stay stuck: the
// next write replaces it, while reads of the wrong type keep giving their fallback.
TEST_F(SettingsStoreTest, AWriteOfTheOtherTypeReplacesTheValue) {
    {
        SettingsStore store(log, dir.path());
        // Puts a string under a key that is later used as an integer, which gives the same state
        // as a damaged file without editing one.
        store.setString("Coins", "lots");
        store.setInt("RoboLevelCompleted", 3);
        store.commitFrame();
        EXPECT_EQ(store.getInt("Coins", 0), 0); // wrong-type read: the fallback
        EXPECT_EQ(store.getString("RoboLevelCompleted", "none"), "none");
        EXPECT_TRUE(log.lines().empty());

        // The read gives its fallback 0, so 0 + 3500 is written over the string. A progress
        // counter thus starts again instead of staying unreadable.
        store.setInt("Coins", store.getInt("Coins", 0) + 3500);
        store.setString("RoboLevelCompleted", "x");
        EXPECT_EQ(linesWith(log, "\"Coins\" held a string; replaced it with an integer"), 1u);
        EXPECT_EQ(linesWith(log, "\"RoboLevelCompleted\" held an integer"), 1u);
        EXPECT_EQ(store.pendingWrites(), 2u);
        store.commitFrame();
        // Now the read finds the integer, so 3500 + 3500 gives 7000. No type changes, so the log
        // stays at the two lines from the replacements above.
        store.setInt("Coins", store.getInt("Coins", 0) + 3500); // an ordinary write from now on
        EXPECT_EQ(store.getInt("Coins", 0), 7000);
        EXPECT_EQ(store.getString("Coins", "fallback"), "fallback");
        EXPECT_EQ(log.lines().size(), 2u);
    }
    SettingsStore again(log, dir.path());
    EXPECT_EQ(again.getInt("Coins", 0), 7000);
    EXPECT_EQ(again.getString("RoboLevelCompleted", ""), "x");
}

TEST_F(SettingsStoreTest, KeysAreCaseSensitive) {
    {
        SettingsStore store(log, dir.path());
        store.setInt("Coins", 1);
        store.setInt("coins", 2);
        store.setString("COINS", "three");
        EXPECT_EQ(store.getInt("Coins", 0), 1);
        EXPECT_EQ(store.getInt("coins", 0), 2);
        // A spelling that was never written gives the fallback, so lookups do not fold case
        // either.
        EXPECT_EQ(store.getInt("cOins", 0), 0);
    }
    SettingsStore again(log, dir.path());
    EXPECT_EQ(again.getInt("Coins", 0), 1);
    EXPECT_EQ(again.getInt("coins", 0), 2);
    EXPECT_EQ(again.getString("COINS", ""), "three");
    EXPECT_EQ(again.all().size(), 3u);
    EXPECT_TRUE(log.lines().empty());
}

TEST_F(SettingsStoreTest, AwkwardKeysAndValuesRoundTrip) {
    // Each text would do harm if it were pasted into SQL, used as a format string, cut at a line
    // break or handled as plain ASCII. Most appear on the key side, since keys take the same path
    // into the file as values.
    const std::vector<std::pair<std::string, std::string>> cases{
        {"quote'key", "it's \"quoted\""},
        {"'; DROP TABLE kv; --", "'; DROP TABLE kv; --"},
        {"Robert'); DELETE FROM kv WHERE ('1'='1", "x' OR '1'='1"},
        {"Lkw-Fahrer Größe", "Überführung → Zielort ✓ 日本語"},
        {"", "the empty key"},
        {"empty value", ""},
        {"lines", "one\ntwo\r\nthree\ttab"},
        {"long", std::string(100000, 'x')},
        {"%s %n ? ?1 :name @x $y", "?2"},
    };
    {
        SettingsStore store(log, dir.path());
        for (const auto& [key, value] : cases)
            store.setString(key, value);
        // Integers are written under a hostile key too, so both kinds of write are covered.
        store.setInt("'; DROP TABLE kv; -- int", -7);
        store.save();
    }
    SettingsStore again(log, dir.path());
    EXPECT_TRUE(again.persistent());
    for (const auto& [key, value] : cases) {
        EXPECT_TRUE(again.has(key)) << key;
        EXPECT_EQ(again.getString(key, "absent"), value) << key;
    }
    EXPECT_EQ(again.getInt("'; DROP TABLE kv; -- int", 0), -7);
    // The nine string cases and the one integer. A smaller count would mean two keys had merged or
    // a statement hidden in a text had run.
    EXPECT_EQ(again.all().size(), cases.size() + 1);
    EXPECT_TRUE(log.lines().empty());
}

TEST_F(SettingsStoreTest, PendingWritesReachTheFileOnlyAtTheCommit) {
    SettingsStore store(log, dir.path());
    // A separate connection sees committed data only, which makes it the witness for what has
    // really reached the file.
    RawDb other(dir.db());
    const std::string query = "SELECT ival FROM kv WHERE key = ?1";

    store.setInt("Coins", 100);
    store.setInt("Coins", 200);
    store.setInt("Coins", 300);
    store.setInt("Level", 4);
    EXPECT_EQ(store.getInt("Coins", 0), 300); // visible to reads at once
    EXPECT_EQ(store.pendingWrites(), 2u);     // one per key, the latest value
    // text() gives nothing when there is no row, so this shows the key is absent from the file and
    // not merely out of date.
    EXPECT_FALSE(other.text(query, "Coins").has_value());
    EXPECT_FALSE(other.text(query, "Level").has_value());

    store.commitFrame();
    EXPECT_EQ(store.pendingWrites(), 0u);
    EXPECT_EQ(other.text(query, "Coins"), "300");
    EXPECT_EQ(other.text(query, "Level"), "4");
    // Four calls to setInt() left two rows, because the three writes of Coins were merged while
    // pending.
    EXPECT_EQ(other.text("SELECT count(*) FROM kv"), "2");

    // Writing the value a key already has changes nothing, so it costs no disk write.
    store.setInt("Coins", 300);
    EXPECT_EQ(store.pendingWrites(), 0u);
    store.setInt("Coins", 301);
    EXPECT_EQ(store.pendingWrites(), 1u);
    EXPECT_EQ(other.text(query, "Coins"), "300");
    store.commitFrame();
    EXPECT_EQ(other.text(query, "Coins"), "301");
}

TEST_F(SettingsStoreTest, AFailingCommitIsSaidOnceAndRetried) {
    SettingsStore store(log, dir.path());
    store.setInt("Coins", 1);
    store.commitFrame();

    RawDb other(dir.db());
    // Takes SQLite's write lock at once and keeps it until the ROLLBACK, so each commit the store
    // tries in between fails.
    ASSERT_TRUE(other.exec("BEGIN IMMEDIATE")); // another writer holds the file
    store.setInt("Coins", 2);
    store.setString("Controls", "Tilt");
    for (int frame = 0; frame < 3; ++frame)
        store.commitFrame();
    // Three failed frames but one line: a lasting problem must not fill the log at frame rate.
    EXPECT_EQ(linesWith(log, "failed"), 1u);
    EXPECT_EQ(errorLines(log), 1u);
    EXPECT_FALSE(store.persistent());
    // Both keys stay pending through the failures. If a failed commit dropped them, the retry
    // below would have nothing to write.
    EXPECT_EQ(store.pendingWrites(), 2u);
    EXPECT_EQ(store.getInt("Coins", 0), 2); // play goes on from memory

    ASSERT_TRUE(other.exec("ROLLBACK"));
    // No value is set after the lock is released, so this commit can only be writing the changes
    // kept from the failed frames.
    store.commitFrame();
    EXPECT_TRUE(store.persistent());
    EXPECT_EQ(store.pendingWrites(), 0u);
    EXPECT_EQ(linesWith(log, "works again"), 1u);
    EXPECT_EQ(other.text("SELECT ival FROM kv WHERE key = 'Coins'"), "2");
    EXPECT_EQ(other.text("SELECT sval FROM kv WHERE key = 'Controls'"), "Tilt");
}

TEST_F(SettingsStoreTest, ChangesLostAtTheEndAreSaid) {
    // Lives outside the block so that the connection, and the lock it holds, is still there when
    // the store's destructor tries its last commit.
    std::optional<RawDb> other;
    {
        SettingsStore store(log, dir.path());
        store.setInt("Coins", 1);
        store.commitFrame();
        other.emplace(dir.db());
        ASSERT_TRUE(other->exec("BEGIN IMMEDIATE")); // the final commit cannot get the file
        store.setInt("Coins", 2);
    }
    EXPECT_EQ(linesWith(log, "failed"), 1u);
    EXPECT_EQ(linesWith(log, "could not save the last changes (1 keys)"), 1u);
    ASSERT_TRUE(other->exec("ROLLBACK"));
    EXPECT_EQ(other->text("SELECT ival FROM kv WHERE key = 'Coins'"), "1");
}

TEST_F(SettingsStoreTest, FilesAreForTheOwnerOnly) {
    // The umask belongs to the whole process, so it is put back below. The checks in between are
    // EXPECTs, which do not leave the test early and skip that.
    const mode_t previous = ::umask(0); // the store must not rely on a strict umask
    {
        SettingsStore store(log, dir.path());
        store.setInt("Coins", 1);
        store.commitFrame();
        EXPECT_EQ(modeOf(dir.db()), 0600u);
        // SQLite keeps these two files beside the database in WAL mode and normally removes them
        // when the last connection closes, so they are checked while the store is open. modeOf()
        // gives 0 for a missing file, so a match also proves the file exists.
        EXPECT_EQ(modeOf(dir.path() / "settings.db-wal"), 0600u);
        EXPECT_EQ(modeOf(dir.path() / "settings.db-shm"), 0600u);
    }
    ::umask(previous);
    EXPECT_EQ(modeOf(dir.db()), 0600u);
}

TEST_F(SettingsStoreTest, MissingFoldersAreCreated) {
    const auto nested = dir.path() / "a" / "b" / "data";
    {
        SettingsStore store(log, nested);
        EXPECT_TRUE(store.persistent());
        // No commit follows, so the value reaches the new folder through the destructor.
        store.setInt("Quality", 2);
    }
    SettingsStore again(log, nested);
    EXPECT_EQ(again.getInt("Quality", 0), 2);
    EXPECT_TRUE(log.lines().empty());
}

TEST_F(SettingsStoreTest, AMemoryStoreWritesNothing) {
    SettingsStore store(log);
    store.setInt("Coins", 3500);
    store.setString("Controls", "Arrows");
    store.save();
    EXPECT_FALSE(store.persistent());
    EXPECT_TRUE(store.filePath().empty());
    EXPECT_EQ(store.pendingWrites(), 0u);
    EXPECT_EQ(store.getInt("Coins", 0), 3500);
    EXPECT_EQ(store.getString("Controls", ""), "Arrows");
    EXPECT_TRUE(log.lines().empty());
    EXPECT_TRUE(fs::is_empty(dir.path()));
}

TEST_F(SettingsStoreTest, RowsThatHoldNoValidValueAreSkipped) {
    {
        SettingsStore store(log, dir.path());
        // This first store also creates the file and its kv table, which the raw INSERT below
        // needs.
        store.setInt("Coins", 10);
    }
    {
        RawDb other(dir.db());
        // Stops SQLite from enforcing CHECK constraints on this connection, so that none of them
        // can refuse the bad rows.
        ASSERT_TRUE(other.exec("PRAGMA ignore_check_constraints = ON"));
        // Three ways to be unreadable: a kind of 9 where the other rows have 1 or 2, an integer
        // above the 32-bit maximum of 2147483647, and a row of kind 2 with no text.
        ASSERT_TRUE(other.exec("INSERT INTO kv VALUES ('BadKind', 9, 1, NULL),"
                               " ('Huge', 1, 99999999999, NULL), ('NoText', 2, NULL, NULL)"));
    }
    SettingsStore again(log, dir.path());
    EXPECT_TRUE(again.persistent());
    EXPECT_EQ(again.getInt("Coins", 0), 10);
    EXPECT_EQ(again.all().size(), 1u);
    // One line gives the total, not one line per row.
    EXPECT_EQ(linesWith(log, "skipped 3 unreadable entries"), 1u);

    again.setInt("Huge", 5); // a good write replaces the bad row
    again.save();
    RawDb other(dir.db());
    EXPECT_EQ(other.text("SELECT ival FROM kv WHERE key = 'Huge'"), "5");
}

} // namespace
} // namespace hr
