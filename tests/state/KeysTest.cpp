// The stored key texts are the save format: a changed letter would orphan a player's progress.
#include "state/Keys.h"

#include <gtest/gtest.h>

#include <string_view>

namespace hr::keys {
namespace {

TEST(Keys, PerModeKeysReadExactly) {
    struct Row {
        int mode;
        std::string_view flag;
        std::string_view level;
        std::string_view unlocked;
    };
    const Row rows[] = {
        {1, "Mode1", "Level", "RoboLevelCompleted"},
        {2, "Mode2", "M2Level", "RoboLevelCompletedM2"},
        {3, "Mode3", "M3Level", "RoboLevelCompletedM3"},
        {4, "Mode4", "M4Level", "RoboLevelCompletedM4"},
        {5, "Mode5", "M5Level", "RoboLevelCompletedM5"},
        {6, "Mode6", "M6Level", "RoboLevelCompletedM6"},
        // Outside 1..6 there is no key at all, not a neighbour's.
        {0, "", "", ""},
        {-1, "", "", ""},
        {7, "", "", ""},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.mode);
        EXPECT_EQ(modeFlag(row.mode), row.flag);
        EXPECT_EQ(levelKey(row.mode), row.level);
        EXPECT_EQ(unlockedKey(row.mode), row.unlocked);
    }
    static_assert(levelKey(1) == "Level" && unlockedKey(6) == "RoboLevelCompletedM6");
}

TEST(Keys, TruckOwnershipKeyIsTheTruckNumberInDecimal) {
    EXPECT_EQ(truckOwnershipKey(1), "1");
    EXPECT_EQ(truckOwnershipKey(10), "10");
}

} // namespace
} // namespace hr::keys
