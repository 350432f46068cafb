// The level texts the player reads: counts, look-ups and the exact wording of chosen rows.
#include "levels/LevelTexts.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

namespace hr {
namespace {

// These tests read the level text table through its two look-up functions and check its size,
// wording and repeated rows. Modes and levels both count from 1, and a look-up outside the table
// returns a null pointer, or 0 for the level count. The first test walks every level of every
// mode; the later ones compare chosen rows with literal texts, check the spacing of all texts and
// compare repeated rows with the rows they repeat.
TEST(LevelTexts, CountsPerModeAndNothingOutsideThem) {
    const int counts[] = {46, 22, 20, 21, 9, 8};
    int total = 0;
    for (int mode = 1; mode <= kModeCount; ++mode) {
        SCOPED_TRACE(mode);
        // The expected counts are written out here rather than taken from the table, so adding or
        // removing a level fails until this list is changed too.
        const int count = counts[mode - 1];
        EXPECT_EQ(levelCount(mode), count);
        total += levelCount(mode);
        for (int level = 1; level <= count; ++level) {
            const LevelText* text = levelText(mode, level);
            // Stops the test on a null pointer, since the next two checks read through it.
            ASSERT_NE(text, nullptr) << "level " << level;
            EXPECT_FALSE(text->title.empty()) << "level " << level;
            EXPECT_FALSE(text->story.empty()) << "level " << level;
        }
        EXPECT_EQ(levelText(mode, 0), nullptr);
        EXPECT_EQ(levelText(mode, -1), nullptr);
        // Together with levels 0 and -1 this tests both edges of the range. For mode 3 with 20
        // levels, level 20 is found and level 21 is not.
        EXPECT_EQ(levelText(mode, count + 1), nullptr);
    }
    // The sum 46 + 22 + 20 + 21 + 9 + 8.
    EXPECT_EQ(total, 126);

    // Modes 0 and 7 lie directly outside the valid range of 1 to 6; -1 and 100 lie further out.
    for (int mode : {0, -1, 7, 100}) {
        SCOPED_TRACE(mode);
        EXPECT_EQ(levelCount(mode), 0);
        EXPECT_EQ(levelText(mode, 1), nullptr);
    }
    // Evaluated by the compiler, so the count must stay usable in constant expressions, for
    // invalid modes as well.
    static_assert(levelCount(3) == 20 && levelCount(7) == 0);
}

struct Expected {
    int mode;
    int level;
    std::string_view title;
    std::string_view story;
};

// The comparison is character for character, including spelling, punctuation and trailing spaces.
// Any change to the wording of one of these rows in the table must be made here as well, and in
// each row that repeats it.
TEST(LevelTexts, ChosenRowsReadExactly) {
    // clang-format off
    const Expected rows[] = {
        {1, 1, "Welcome on board Trucker!",
         "Hello and welcome on board Trucker, Go to the Warehouse and choose your favourite job."},
        {1, 7, "Park The Trailer!",
         "Meticulous! Job done successfully. Now drive to the ware house. "},
        {1, 8, "Go to the Oil Refinery!",
         "Fuel is required to the Construction area, Fill the trailer from Refinery. "},
        {1, 26, "Fill up synthetic oil!",
         "Hey Trucker! Go to manufacturing plant and fill the tanker with sythetic oil"},
        {1, 46, "Transport the fuel!",
         "Diesel fuel is filled up, now transport the fuel to the construction site for the heavy machinery"},
        {2, 1, "Go to the manufacturing plant!",
         "A call receive from the manufacturing plant for the contract go and contract the sign"},
        {2, 20, "WellDone Job Completed!",
         "Welldone job completed successfully, Now Go and Park the Truck to the Warehouse"},
        {3, 1, "Drive to Forest!",
         "Hey Trucker! Welcome to cargo delivery job. Drive the Truck to forest and load the tree logs. "},
        {3, 20, "Deliver the Sand Bags!",
         "Sand bags are loaded now deliver the sand bags to the construction area."},
        {5, 4, "Go to the manufacturing plant!",
         "A call receive from the manufacturing plant for the new contract go and contract the sign"},
        {5, 9, "Transport the Gasoline!",
         "Gasoline is filled up, transport this to the Trucker's Heaven."},
        {6, 2, "Go to the Oil Refinery!",
         "Jet Fuel is required urgently, Go to the Oil Refinery and fill up the Jet fuel in tank."},
        {6, 8, "Park the Trailer!",
         "Meticulous! Contract completed successfully, now drive to the City Rest Area and Park the Trailer."},
        // Rows that repeat another one.
        {2, 21, "Supply the Oil!",
         "Crude oil is filled up go and supply to the oil refinery."},
        {2, 22, "Drive to the ECO Gas Station!",
         "A call receive from the ECO Gas Station Kerosene Oil is needed go and supply them"},
        {4, 1, "Fill up synthetic oil!",
         "Hey Trucker! Go to manufacturing plant and fill the tanker with sythetic oil"},
        {4, 21, "Transport the fuel!",
         "Diesel fuel is filled up, now transport the fuel to the construction site for the heavy machinery"},
        {5, 1, "Go to the Construction Site!",
         "Hey Trucker! go to the construction site to sign the new contract"},
        {5, 2, "Drive to the Horizon Gas Station!",
         "Diesel fuel is required here, go to the Horizon Fuel station and fill the fuel tank"},
        {5, 3, "Transport the fuel!",
         "Diesel fuel is filled up, now transport the fuel to the construction site for the heavy machinery"},
        {5, 7, "Drive to the Trucker's Heaven!",
         "Meticulous! Job done successfully, now drive to the Trucker's Heaven to sign the new contract."},
        {6, 1, "Go to the Air Port!",
         "A new contract is here, now go to the Air Port and start a new deal."},
    };
    // clang-format on
    for (const Expected& row : rows) {
        // Adds the mode and level to failure messages, which would otherwise all point at the same
        // lines of the loop.
        SCOPED_TRACE(::testing::Message() << "mode " << row.mode << " level " << row.level);
        const LevelText* text = levelText(row.mode, row.level);
        ASSERT_NE(text, nullptr);
        EXPECT_EQ(text->title, row.title);
        EXPECT_EQ(text->story, row.story);
    }
}

// Trimming or padding a text would change what the player reads; only these three end in a space.
TEST(LevelTexts, OnlyThreeStoriesEndInASpaceAndNoTextStartsWithOne) {
    // Collects the places instead of failing at the first one, so a failure shows the full list.
    // The loops go by mode and then level, and the expected list has to be in the same order.
    std::vector<std::string> trailing;
    for (int mode = 1; mode <= kModeCount; ++mode) {
        for (int level = 1; level <= levelCount(mode); ++level) {
            const LevelText* text = levelText(mode, level);
            ASSERT_NE(text, nullptr);
            const std::string where =
                "mode " + std::to_string(mode) + " level " + std::to_string(level);
            // Taking the first or last character requires a text that is not empty, which the
            // first test of the file checks for every level.
            EXPECT_NE(text->title.front(), ' ') << where;
            EXPECT_NE(text->title.back(), ' ') << where;
            EXPECT_NE(text->story.front(), ' ') << where;
            // Two spaces in a row are not allowed anywhere in a story, so a trailing space can
            // only be a single one.
            EXPECT_EQ(text->story.find("  "), std::string_view::npos) << where;
            if (text->story.back() == ' ') trailing.push_back(where);
        }
    }
    EXPECT_EQ(trailing,
              (std::vector<std::string>{"mode 1 level 7", "mode 1 level 8", "mode 3 level 1"}));
}

// The first pair names the repeating row, the second pair the row whose texts it must carry.
struct Repeat {
    int mode;
    int level;
    int sameMode;
    int sameLevel;
};

TEST(LevelTexts, RepeatedRowsCarryTheTextsOfTheRowTheyRepeat) {
    std::vector<Repeat> repeats = {
        {2, 21, 1, 42}, {2, 22, 1, 43}, {5, 1, 1, 44}, {5, 2, 1, 45},
        {5, 3, 1, 46},  {5, 7, 2, 4},   {6, 1, 2, 7},
    };
    // All 21 levels of mode 4 repeat the last 21 of mode 1, shifted by 25: level 1 matches level
    // 26 and level 21 matches level 46.
    for (int n = 1; n <= 21; ++n)
        repeats.push_back({4, n, 1, n + 25});

    for (const Repeat& r : repeats) {
        SCOPED_TRACE(::testing::Message() << "mode " << r.mode << " level " << r.level
                                          << " as mode " << r.sameMode << " level " << r.sameLevel);
        const LevelText* text = levelText(r.mode, r.level);
        const LevelText* same = levelText(r.sameMode, r.sameLevel);
        ASSERT_NE(text, nullptr);
        ASSERT_NE(same, nullptr);
        // Compares the contents and not the addresses, so the check holds whether the rows share
        // one entry or each have their own copy.
        EXPECT_EQ(text->title, same->title);
        EXPECT_EQ(text->story, same->story);
    }
}

} // namespace
} // namespace hr
