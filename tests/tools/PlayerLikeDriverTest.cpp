// The player-like driver, which sees only the screen (the arrow, the speed readout, the finish
// on the small map) and holds keys on or off a reaction time late, wins the first three jobs
// of every mode, the first job with every truck, and parking jobs whose bay wants the rig put
// exactly into place, within their time budgets. Each result's line (share of the budget used,
// contacts) is printed for the table in docs/player-driver.md.
#include "platform/store/SettingsStore.h"
#include "state/Keys.h"
#include "tools/HeadlessGame.h"

#include <gtest/gtest.h>
#include <iostream>

namespace hr {
namespace {

// Plays one job with the player-like driver from a fresh store in which it is open.
LevelResult playLikeAPlayer(int mode, int level, int truck) {
    testgame::HeadlessGame game;
    SettingsStore::of(game.engine).setInt(keys::unlockedKey(mode), level);
    SettingsStore::of(game.engine).setInt(keys::kVehicles, truck);
    if (!game.start()) return {};
    MenuPilot pilot(game.host, *game.content);
    pilot.likeAPlayer = true;
    const LevelResult r = pilot.play(mode, level);
    std::cout << "truck " << truck << ": " << r.line() << std::endl;
    return r;
}

class FirstJobs : public ::testing::TestWithParam<int> {};

TEST_P(FirstJobs, AreWonByWhatAPlayerSees) {
    const int mode = GetParam();
    for (int level = 1; level <= 3; ++level) {
        const LevelResult r = playLikeAPlayer(mode, level, 1);
        EXPECT_TRUE(r.won) << r.line();
        EXPECT_GE(r.contacts, 0) << r.line();
    }
}

INSTANTIATE_TEST_SUITE_P(Modes, FirstJobs, ::testing::Range(1, 7),
                         [](const auto& info) { return "Mode" + std::to_string(info.param); });

class EveryTruck : public ::testing::TestWithParam<int> {};

TEST_P(EveryTruck, WinsTheFirstJobByWhatAPlayerSees) {
    const LevelResult r = playLikeAPlayer(1, 1, GetParam());
    EXPECT_TRUE(r.won) << r.line();
}

INSTANTIATE_TEST_SUITE_P(Trucks, EveryTruck, ::testing::Range(2, 11),
                         [](const auto& info) { return "Truck" + std::to_string(info.param); });

// Jobs that end in a parking bay: the rig must stand with its front and back markers in the
// bay's sensors, which a stop anywhere near the finish's dot does not do. Both come into the
// City Rest Area's bay from the refinery across the road.
struct ParkingJob {
    int mode;
    int level;
};

void PrintTo(const ParkingJob& job, std::ostream* out) {
    *out << job.mode << ":" << job.level;
}

class ParkingJobs : public ::testing::TestWithParam<ParkingJob> {};

TEST_P(ParkingJobs, AreParkedByWhatAPlayerSees) {
    const LevelResult r = playLikeAPlayer(GetParam().mode, GetParam().level, 1);
    EXPECT_TRUE(r.won) << r.line();
    EXPECT_EQ(r.contacts, 0) << r.line();
}

INSTANTIATE_TEST_SUITE_P(Bays, ParkingJobs, ::testing::Values(ParkingJob{4, 11}, ParkingJob{6, 8}),
                         [](const auto& info) {
                             return "Mode" + std::to_string(info.param.mode) + "Level" +
                                    std::to_string(info.param.level);
                         });

} // namespace
} // namespace hr
