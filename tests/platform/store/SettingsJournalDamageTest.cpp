// A damaged journal (settings.db-wal): SQLite reads it up to the first bad frame and drops the
// rest without a word, so a flipped byte or a cut file used to start from older progress and
// delete the evidence. Now the damage is said in one line and a copy kept; a save that a crash
// cut short (what the kill tests make) is still no damage.
#include "StoreTestSupport.h"

#include "platform/store/SettingsStore.h"
#include "platform/store/StoreText.h"

#include <gtest/gtest.h>

namespace hr {
namespace {

using namespace storetest;
using storetext::cat;

constexpr int kSaves = 5;

class SettingsJournalDamageTest : public ::testing::Test {
  protected:
    TempDir dir;
    Log log;
    fs::path live() const { return dir.path() / "live"; }
    fs::path copy() const { return dir.path() / "copy"; }

    // A store whose last kSaves saves are still in its journal (Coins = 1 ... kSaves), copied
    // as a crash would leave it.
    void SetUp() override {
        SettingsStore writer(log, live());
        writer.setString("Controls", "Tilt");
        writer.commitFrame();
        for (int coins = 1; coins <= kSaves; ++coins) {
            writer.setInt("Coins", coins);
            writer.commitFrame();
        }
        journal = readFile(live() / "settings.db-wal");
        mainFile = readFile(live() / "settings.db");
        log.clear();
    }

    void TearDown() override {
        if (HasFailure()) printLog(log);
    }

    // Opens the copy with this journal beside the main file (the fixture's unless another is
    // given); returns the coins it shows.
    int openWith(const std::string& wal, const std::string* main = nullptr) {
        fs::remove_all(copy());
        fs::create_directories(copy());
        writeFile(copy() / "settings.db", main ? *main : mainFile);
        writeFile(copy() / "settings.db-wal", wal);
        log.clear();
        SettingsStore store(log, copy());
        EXPECT_TRUE(store.persistent());
        notices = store.notices();
        return store.getInt("Coins", 0);
    }

    bool saidDamaged() const {
        return notices.size() == 1 &&
               notices[0].find("settings.db-wal\" was damaged: ") != std::string::npos;
    }

    std::string journal;
    std::string mainFile;
    std::vector<std::string> notices;
};

TEST_F(SettingsJournalDamageTest, AnIntactJournalIsReadWithoutAWord) {
    EXPECT_EQ(openWith(journal), kSaves);
    EXPECT_TRUE(notices.empty());
}

struct JournalFault {
    const char* name;
    std::string (*make)(std::string);
    const char* lost; // what the line says was lost
};

const JournalFault kJournalFaults[] = {
    {"LastPageFlipped",
     [](std::string w) {
         w[w.size() - 100] ^= 0x20;
         return w;
     },
     "the last 1 save in it could not be read"},
    {"FirstFrameFlipped",
     [](std::string w) {
         w[32 + 24 + 500] ^= 0x01;
         return w;
     },
     "could not be read, so progress goes back to the save before"},
    {"HeaderFlipped",
     [](std::string w) {
         w[17] ^= 0x40;
         return w;
     },
     "saves in it could not be read"},
    {"CutInHalf", [](std::string w) { return w.substr(0, w.size() / 2); }, "could not be read"},
    {"Garbage", [](std::string w) { return std::string(w.size(), 'g'); }, "could not be read"},
};

TEST_F(SettingsJournalDamageTest, DamageIsSaidAndACopyKept) {
    for (const JournalFault& d : kJournalFaults) {
        SCOPED_TRACE(d.name);
        const std::string damaged = d.make(journal);
        EXPECT_LT(openWith(damaged), kSaves);
        ASSERT_TRUE(saidDamaged()) << (notices.empty() ? "nothing said" : notices[0]);
        EXPECT_NE(notices[0].find(d.lost), std::string::npos) << notices[0];
        const auto kept = filesStartingWith(copy(), "settings.db-wal.broken-");
        ASSERT_EQ(kept.size(), 1u);
        EXPECT_EQ(readFile(kept[0]), damaged);
        EXPECT_EQ(errorLines(log), 1u);
    }
}

// Any byte flipped anywhere in the journal: either the progress is all there or it is said.
TEST_F(SettingsJournalDamageTest, NoFlippedByteRollsProgressBackSilently) {
    int said = 0;
    for (std::size_t at = 0; at < journal.size(); at += (at < 64 ? 1 : 29)) {
        std::string damaged = journal;
        damaged[at] = static_cast<char>(damaged[at] ^ 0x10);
        const int coins = openWith(damaged);
        if (saidDamaged()) ++said;
        EXPECT_TRUE(coins == kSaves || saidDamaged()) << "byte " << at << " showed " << coins;
        if (HasFailure()) return;
    }
    EXPECT_GT(said, 100);
}

// A crash between writing a frame's header and its page leaves a header alone at the end, or,
// where the journal had restarted, a new header over an older page: a save that never finished.
TEST_F(SettingsJournalDamageTest, ASaveCutShortByACrashIsNoDamage) {
    const std::size_t frame = 24 + 1024;
    std::string headerAlone = journal;
    headerAlone += journal.substr(journal.size() - frame, 24);
    headerAlone[headerAlone.size() - 24 + 3] ^= 0x01; // another page number, not yet written
    EXPECT_EQ(openWith(headerAlone), kSaves);
    EXPECT_TRUE(notices.empty()) << notices[0];
}

std::uint32_t bigEndianAt(const std::string& bytes, std::size_t at) {
    std::uint32_t v = 0;
    for (std::size_t k = 0; k < 4; ++k)
        v = (v << 8) | static_cast<unsigned char>(bytes[at + k]);
    return v;
}

// A journal that has restarted is written again from its start, over its older frames. A game
// stopped between the header and the page of a save's frame where the older frames ended (what
// the power-cut test met once) leaves a header of the new saves over an older page at the very
// end of the file: a save that never finished, not damage.
TEST_F(SettingsJournalDamageTest, ASaveCutShortOverTheLastOlderFrameIsNoDamage) {
    const fs::path restarting = dir.path() / "restarting";
    SettingsStore writer(log, restarting);
    constexpr std::size_t kHeader = 32, kFrameHeader = 24;
    std::string wal;
    std::size_t older = 0; // the first frame left over from before the restart
    int coins = 0;
    while (older == 0 && coins < 2000) {
        writer.setInt("Coins", ++coins);
        writer.commitFrame();
        wal = readFile(restarting / "settings.db-wal");
        if (wal.size() < kHeader) continue;
        const std::size_t frame = kFrameHeader + bigEndianAt(wal, 8);
        for (std::size_t i = 1; kHeader + (i + 1) * frame <= wal.size(); ++i) {
            const std::size_t at = kHeader + i * frame;
            const bool sameSalts = wal.compare(at + 8, 8, wal, 16, 8) == 0;
            const bool previousCommits = bigEndianAt(wal, at - frame + 4) != 0;
            if (!sameSalts && previousCommits) {
                older = i;
                break;
            }
        }
    }
    ASSERT_GT(older, 0u) << "the journal never restarted";
    const std::size_t frame = kFrameHeader + bigEndianAt(wal, 8);
    const std::size_t at = kHeader + older * frame;
    // The last save's commit header written again over the older frame's, its page not yet.
    std::string cut = wal.substr(0, at + frame);
    cut.replace(at, kFrameHeader, wal, at - frame, kFrameHeader);
    const std::string mainOfIt = readFile(restarting / "settings.db");
    EXPECT_EQ(openWith(cut, &mainOfIt), coins) << "the last finished save is there";
    EXPECT_TRUE(notices.empty()) << notices[0];
    EXPECT_EQ(errorLines(log), 0u);
}

} // namespace
} // namespace hr
