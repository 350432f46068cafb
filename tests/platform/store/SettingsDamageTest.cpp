// Damage that looks harmless to a quick look but leaves a file that cannot serve as the store:
// each must be set aside like any broken file, so that play goes on saving to a fresh one.
// (Each case was first met by fuzzing the store's file.)
#include "StoreTestSupport.h"

#include "platform/store/SettingsStore.h"
#include "platform/store/StoreText.h"

#include <gtest/gtest.h>

#include <functional>
#include <ostream>

namespace hr {
namespace {

using namespace storetest;
using storetext::cat;

// A closed store (everything merged into the main file) holding two keys next to each other.
std::string validStoreBytes(const fs::path& dir) {
    {
        Log log;
        SettingsStore store(log, dir);
        store.setInt("key-A", 1);
        store.setInt("key-B", 2);
        store.setString("Controls", "Tilt");
    }
    std::string bytes = readFile(dir / "settings.db");
    fs::remove(dir / "settings.db");
    return bytes;
}

void replaceOnce(std::string& bytes, std::string_view from, std::string_view to) {
    ASSERT_EQ(from.size(), to.size());
    const auto at = bytes.find(from);
    ASSERT_NE(at, std::string::npos) << from;
    bytes.replace(at, from.size(), to);
}

struct Damage {
    const char* name;
    std::function<void(std::string&)> apply;
};

void PrintTo(const Damage& damage, std::ostream* out) {
    *out << damage.name;
}

class SettingsDamageTest : public ::testing::TestWithParam<Damage> {
  protected:
    TempDir dir;
    Log log;

    void TearDown() override {
        if (HasFailure()) printLog(log);
    }
};

TEST_P(SettingsDamageTest, IsSetAsideAndSavingGoesOn) {
    std::string bytes = validStoreBytes(dir.path());
    GetParam().apply(bytes);
    if (HasFailure()) return;
    writeFile(dir.db(), bytes);
    {
        SettingsStore store(log, dir.path());
        EXPECT_TRUE(store.persistent());
        EXPECT_TRUE(store.all().empty());
        EXPECT_EQ(errorLines(log), 1u);
        EXPECT_EQ(linesWith(log, "was damaged ("), 1u);
        const auto aside = filesStartingWith(dir.path(), "settings.db.broken-");
        ASSERT_EQ(aside.size(), 1u);
        EXPECT_EQ(readFile(aside[0]), bytes);
        store.setInt("key-A", 3500);
        store.commitFrame();
        EXPECT_TRUE(store.persistent()) << "the fresh file does not take writes";
        EXPECT_EQ(store.pendingWrites(), 0u);
    }
    log.clear();
    SettingsStore again(log, dir.path());
    EXPECT_EQ(again.getInt("key-A", 0), 3500);
    EXPECT_EQ(again.all().size(), 1u);
    EXPECT_TRUE(log.lines().empty());
}

INSTANTIATE_TEST_SUITE_P(
    Settings, SettingsDamageTest,
    ::testing::Values(
        // The schema format number (bytes 44..47) beyond what SQLite knows: it will not read
        // the schema ("unsupported file format").
        Damage{"SchemaFormatFromTheFuture", [](std::string& b) { b[47] = '\xff'; }},
        // The write version (byte 18) beyond SQLite's: the file opens, reads, and refuses every
        // write.
        Damage{"WriteVersionFromTheFuture", [](std::string& b) { b[18] = 6; }},
        // One byte of the table's rules changed: the columns are right, but no integer can be
        // written any more.
        Damage{"TableRuleChanged",
               [](std::string& b) { replaceOnce(b, "(kind = 1 AND", "(kind = 0 AND"); }},
        // A key changed in place so that the keys are out of order: look-ups miss rows that
        // are there and a write would add a second copy of a key.
        Damage{"KeysOutOfOrder", [](std::string& b) { replaceOnce(b, "key-A", "key-C"); }}),
    [](const auto& info) { return std::string(info.param.name); });

// Extra rules on the table (a trigger, an index) would refuse our writes, but every value
// can still be read: the file is set aside and its values carried over, not thrown away.
TEST(SettingsExtraRules, AFileWithATriggerKeepsItsValues) {
    TempDir dir;
    Log log;
    {
        SettingsStore store(log, dir.path());
        store.setInt("Coins", 98000);
        store.setString("1", "Unlocked");
    }
    {
        RawDb other(dir.db());
        ASSERT_TRUE(other.exec("CREATE TRIGGER stop BEFORE UPDATE ON kv BEGIN"
                               " SELECT RAISE(ABORT, 'no'); END"));
    }
    {
        SettingsStore store(log, dir.path());
        EXPECT_TRUE(store.persistent());
        EXPECT_EQ(store.getInt("Coins", 0), 98000);
        EXPECT_EQ(store.getString("1", "locked"), "Unlocked");
        ASSERT_EQ(store.notices().size(), 1u);
        EXPECT_NE(store.notices()[0].find("its values are kept in a fresh file"), std::string::npos)
            << store.notices()[0];
        EXPECT_FALSE(filesStartingWith(dir.path(), "settings.db.broken-").empty());
        store.setInt("Coins", 101500);
        store.commitFrame();
        EXPECT_TRUE(store.persistent());
    }
    log.clear();
    SettingsStore again(log, dir.path());
    EXPECT_EQ(again.getInt("Coins", 0), 101500);
    EXPECT_EQ(again.getString("1", "locked"), "Unlocked");
    EXPECT_TRUE(log.lines().empty());
}

} // namespace
} // namespace hr
