// Bad files and unwritable folders: the store sets a broken file aside, or plays from memory.
#include "StoreTestSupport.h"

#include "platform/store/SettingsStore.h"
#include "platform/store/StoreFiles.h"
#include "platform/store/StoreText.h"

#include <gtest/gtest.h>

#include <functional>
#include <random>
#include <set>
#include <sys/stat.h>

namespace hr {
namespace {

using namespace storetest;
using storetext::cat;

// Puts damaged, foreign or unwritable files where SettingsStore looks for its own, then checks
// what is left on disk, in memory and in the log. In the parameterized cases a maker writes the
// bad file, the test keeps its bytes, opens a store over it, and the helper compares those bytes
// with the file moved aside. Stores live in inner blocks where a later check needs them closed.
// All steps share one log, so it is cleared before a phase whose lines are counted.
class SettingsRecoveryTest : public ::testing::Test {
  public: // the bad-file makers below reach these
    TempDir dir;
    Log log;

    void TearDown() override {
        if (HasFailure()) printLog(log);
    }

    // A valid store of several pages, closed (so that all of it is in the main file).
    void writeValidStore() {
        SettingsStore store(log, dir.path());
        // 300 values of 100 characters come to 30000 bytes of text, well above the 8192 bytes the
        // truncation case asks for.
        for (int i = 0; i < 300; ++i)
            store.setString(cat("key ", std::to_string(i)), std::string(100, 'a' + i % 26));
        store.save();
        log.clear();
    }

    // After opening over a bad file: it was set aside as it was and an empty store works.
    void expectSetAside(const std::string& original) {
        // A journal moved aside would carry the same prefix, so a single match also means that
        // only the main file was moved.
        const auto aside = filesStartingWith(dir.path(), "settings.db.broken-");
        ASSERT_EQ(aside.size(), 1u);
        EXPECT_EQ(readFile(aside[0]), original);
        // One error line for the player; SQLite's own words, if any, only as a debug line.
        ASSERT_EQ(errorLines(log), 1u);
        std::string said;
        // The count above leaves exactly one error line, so `said` cannot be overwritten by a
        // second one.
        for (std::size_t i = 0; i < log.lines().size(); ++i)
            if (log.levelOf(i) == LogLevel::Error)
                said = log.lines()[i];
            else
                EXPECT_EQ(log.levelOf(i), LogLevel::Info);
        // The reason inside the parentheses differs from case to case and is left unchecked.
        EXPECT_NE(said.find(cat(dir.db().string(), "\" was damaged (")), std::string::npos);
        EXPECT_NE(said.find(cat("moved to \"", aside[0].string())), std::string::npos);
        EXPECT_NE(said.find("; starting with fresh progress"), std::string::npos);
        // settings.db.broken-YYYYMMDD-HHMMSS
        EXPECT_EQ(aside[0].filename().string().size(),
                  std::string("settings.db.broken-").size() + 15);
    }
};

// The maker receives the fixture so that it can build on writeValidStore. The name becomes part of
// the test's name, so it must be unique and made of letters, digits or underscores.
struct BadFile {
    const char* name;
    std::function<void(SettingsRecoveryTest&, const fs::path&)> make;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of BadFile.
void PrintTo(const BadFile& f, std::ostream* out) {
    *out << f.name;
}

// The fixture already derives from ::testing::Test, so only the parameter interface is added;
// TestWithParam would bring in a second Test base.
class BadFileTest : public SettingsRecoveryTest, public ::testing::WithParamInterface<BadFile> {};

TEST_P(BadFileTest, IsSetAsideAndAnEmptyStoreStarts) {
    // A failed ASSERT inside a maker leaves only the maker: the test is marked failed but still
    // runs on.
    GetParam().make(*this, dir.db());
    // Must be read before the store opens, because opening moves this file away.
    const std::string original = readFile(dir.db());
    {
        SettingsStore store(log, dir.path());
        EXPECT_TRUE(store.persistent());
        EXPECT_TRUE(store.all().empty());
        // Runs while the store is still open and before any write, so the log holds only what
        // opening said.
        expectSetAside(original);
        store.setInt("Coins", 3500);
    }
    log.clear();
    // A silent second start shows that the replacement file is accepted as a valid store and that
    // nothing more is set aside.
    SettingsStore again(log, dir.path());
    EXPECT_EQ(again.getInt("Coins", 0), 3500);
    EXPECT_TRUE(log.lines().empty());
    EXPECT_EQ(filesStartingWith(dir.path(), "settings.db.broken-").size(), 1u);
}

INSTANTIATE_TEST_SUITE_P(
    Settings, BadFileTest,
    ::testing::Values(BadFile{"RandomBytes",
                              [](SettingsRecoveryTest&, const fs::path& file) {
                                  // The fixed seed gives the same bytes on every run, so a failure
                                  // can be repeated.
                                  std::mt19937 rng(7);
                                  std::string bytes(8192, '\0');
                                  for (char& c : bytes)
                                      c = static_cast<char>(rng());
                                  writeFile(file, bytes);
                              }},
                      BadFile{"Truncated",
                              [](SettingsRecoveryTest& t, const fs::path& file) {
                                  t.writeValidStore();
                                  const auto size = fs::file_size(file);
                                  // Over 8192 bytes before the cut leaves at least 4096 after it,
                                  // so the SQLite header at the start survives and the damage is
                                  // the lost tail.
                                  ASSERT_GT(size, 8192u);
                                  fs::resize_file(file, size / 2);
                              }},
                      BadFile{"TextFile",
                              [](SettingsRecoveryTest&, const fs::path& file) {
                                  writeFile(file, "Coins=3500\nControls=Arrows\n");
                              }},
                      BadFile{"EmptyFile", [](SettingsRecoveryTest&,
                                              const fs::path& file) { writeFile(file, ""); }},
                      BadFile{"ForeignDatabase",
                              [](SettingsRecoveryTest&, const fs::path& file) {
                                  // A sound SQLite database that opens without error; only its
                                  // contents show that it is not a settings store.
                                  RawDb other(file);
                                  ASSERT_TRUE(other.exec(
                                      "CREATE TABLE players (id INTEGER PRIMARY KEY, name "
                                      "TEXT); INSERT INTO players VALUES (1, 'someone')"));
                              }},
                      BadFile{"KvOfAnotherLayout",
                              [](SettingsRecoveryTest&, const fs::path& file) {
                                  // The table name matches but the columns do not, so finding a
                                  // table called kv is not enough.
                                  RawDb other(file);
                                  ASSERT_TRUE(other.exec("CREATE TABLE kv (k TEXT, v BLOB)"));
                              }},
                      BadFile{"KvIsAView",
                              [](SettingsRecoveryTest&, const fs::path& file) {
                                  // A view can be read like a table, but SQLite refuses inserts
                                  // into it unless a trigger handles them, so a successful read
                                  // proves too little.
                                  RawDb other(file);
                                  ASSERT_TRUE(
                                      other.exec("CREATE VIEW kv AS SELECT 'a' AS key, 1 AS kind, "
                                                 "1 AS ival, NULL AS sval"));
                              }}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(SettingsRecoveryTest, OldJournalsOfABrokenFileDoNotReachTheNewOne) {
    writeFile(dir.db(), "not a database at all, but long enough to be looked at");
    // SQLite pairs a journal with its database by name, so leftovers under these names could be
    // taken for the new file's own.
    writeFile(dir.path() / "settings.db-wal", "wal bytes");
    writeFile(dir.path() / "settings.db-shm", "shm bytes");
    {
        SettingsStore store(log, dir.path());
        EXPECT_TRUE(store.persistent());
        EXPECT_TRUE(store.all().empty());
        store.setInt("Coins", 5);
    }
    EXPECT_EQ(filesStartingWith(dir.path(), "settings.db.broken-").size(), 1u);
    log.clear();
    SettingsStore again(log, dir.path());
    EXPECT_EQ(again.getInt("Coins", 0), 5);
    EXPECT_TRUE(log.lines().empty());
}

TEST_F(SettingsRecoveryTest, SettingAsideMovesTheJournalsAlongAndNeverOverwrites) {
    writeFile(dir.db(), "main");
    writeFile(dir.path() / "settings.db-wal", "wal");
    writeFile(dir.path() / "settings.db-shm", "shm");
    std::string error;
    // Called directly, without a store, so the moved journals can be compared byte for byte.
    const auto first = storefiles::setAside(dir.db(), error);
    ASSERT_TRUE(first) << error;
    EXPECT_FALSE(fs::exists(dir.db()));
    EXPECT_FALSE(storefiles::anyCompanionExists(dir.db()));
    EXPECT_EQ(readFile(*first), "main");
    // The suffix follows the new name, which keeps each journal paired with the main file it
    // belongs to.
    EXPECT_EQ(readFile(storefiles::withSuffix(*first, "-wal")), "wal");
    EXPECT_EQ(readFile(storefiles::withSuffix(*first, "-shm")), "shm");

    // The time in the name counts whole seconds, so the plain name may already be taken by the
    // first file.
    writeFile(dir.db(), "again"); // within the same second: a second, distinct name
    const auto second = storefiles::setAside(dir.db(), error);
    ASSERT_TRUE(second) << error;
    EXPECT_NE(*first, *second);
    EXPECT_EQ(readFile(*first), "main");
    EXPECT_EQ(readFile(*second), "again");
}

TEST_F(SettingsRecoveryTest, AJournalWithoutItsFileIsSetAside) {
    writeFile(dir.path() / "settings.db-wal", "an old journal");
    SettingsStore store(log, dir.path());
    EXPECT_TRUE(store.persistent());
    EXPECT_TRUE(store.all().empty());
    ASSERT_EQ(log.lines().size(), 1u);
    // A lone journal costs the player no readable store, so this is a warning and not the error
    // line of a damaged file.
    EXPECT_EQ(log.levelOf(0), LogLevel::Warning);
    const auto aside = filesStartingWith(dir.path(), "settings.db.broken-");
    ASSERT_EQ(aside.size(), 1u);
    EXPECT_TRUE(aside[0].string().ends_with("-wal"));
    EXPECT_EQ(readFile(aside[0]), "an old journal");
}

TEST_F(SettingsRecoveryTest, ASecondBreakageDoesNotOverwriteTheFirst) {
    // The store of each round closes at the end of the loop body, so the second junk overwrites a
    // closed, working store.
    for (const char* junk : {"first junk", "second junk"}) {
        writeFile(dir.db(), junk);
        SettingsStore store(log, dir.path());
        EXPECT_TRUE(store.persistent());
    }
    const auto aside = filesStartingWith(dir.path(), "settings.db.broken-");
    ASSERT_EQ(aside.size(), 2u);
    // Compared as a set, so the order in which the two files are listed does not matter.
    std::set<std::string> contents{readFile(aside[0]), readFile(aside[1])};
    EXPECT_EQ(contents, (std::set<std::string>{"first junk", "second junk"}));
}

TEST_F(SettingsRecoveryTest, AFolderThatCannotBeMadePlaysFromMemory) {
    writeFile(dir.path() / "plainfile", "x"); // a folder cannot be made inside a regular file
    // This fails for root as well, unlike a permission, so the test needs no skip.
    const auto dataDir = dir.path() / "plainfile" / "data";
    {
        SettingsStore store(log, dataDir);
        EXPECT_FALSE(store.persistent());
        EXPECT_EQ(store.filePath(), dataDir / "settings.db");
        store.setInt("Coins", 500);
        store.commitFrame();
        // The second commit would show an error that is repeated every frame.
        store.commitFrame();
        EXPECT_EQ(store.getInt("Coins", 0), 500);
        // Nothing can reach the disk, yet writes do not pile up as pending.
        EXPECT_EQ(store.pendingWrites(), 0u);
    }
    // Counted after the block, so lines logged while closing are included.
    ASSERT_EQ(log.lines().size(), 1u); // said once, not every frame nor at the end
    EXPECT_EQ(log.levelOf(0), LogLevel::Error);
    EXPECT_NE(log.lines()[0].find("the folder cannot be made"), std::string::npos);
    EXPECT_NE(log.lines()[0].find("progress of this run will not be kept"), std::string::npos);
}

TEST_F(SettingsRecoveryTest, AReadOnlyFolderKeepsItsValuesAndPlaysFromMemory) {
    if (runningAsRoot()) GTEST_SKIP() << "permissions do not bind root";
    {
        SettingsStore store(log, dir.path());
        store.setInt("Coins", 700);
    }
    const std::string before = readFile(dir.db());
    // Without write permission on the folder, entries can be listed and opened but not created,
    // renamed or removed, so no journal can be made beside the store.
    fs::permissions(dir.path(), fs::perms::owner_read | fs::perms::owner_exec);
    {
        SettingsStore store(log, dir.path());
        EXPECT_FALSE(store.persistent());
        EXPECT_EQ(store.getInt("Coins", 0), 700); // what was saved is still shown
        store.setInt("Coins", 800);
        store.commitFrame();
        EXPECT_EQ(store.getInt("Coins", 0), 800);
    }
    EXPECT_EQ(linesWith(log, "progress of this run will not be kept"), 1u);
    EXPECT_EQ(log.lines().size(), 1u);
    // The 800 lived in memory only; the file still holds the bytes from before the run.
    EXPECT_EQ(readFile(dir.db()), before);
    EXPECT_TRUE(filesStartingWith(dir.path(), "settings.db.broken-").empty());
}

TEST_F(SettingsRecoveryTest, AnEmptyReadOnlyFolderPlaysFromMemory) {
    if (runningAsRoot()) GTEST_SKIP() << "permissions do not bind root";
    // With no earlier store there is nothing to show, and values set in this run must still read
    // back.
    fs::permissions(dir.path(), fs::perms::owner_read | fs::perms::owner_exec);
    SettingsStore store(log, dir.path());
    EXPECT_FALSE(store.persistent());
    store.setInt("Coins", 1);
    EXPECT_EQ(store.getInt("Coins", 0), 1);
    EXPECT_EQ(linesWith(log, "progress of this run will not be kept"), 1u);
}

} // namespace
} // namespace hr
