// The shipped content loads and holds together: every site a briefing names exists and can be
// reached, every level routes from its start to its finish, and the stored budgets are the
// ones the budget tool computes from the roads.
#include "content/Content.h"
#include "levels/LevelTexts.h"
#include "tools/BudgetTool.h"

#include <glm/geometric.hpp>
#include <gtest/gtest.h>

namespace hr {
namespace {

// Holds the shipped content against the level texts, the road network and the budget rule, so that
// data edited in one place cannot drift from the others. The content is loaded once, on first use,
// and shared read-only by the `ContentData` tests. Those walk through the sites or the modes and
// recompute what the files store, naming the entry in most failure messages. The budget tests at
// the end use numbers of their own and need no content.
const Content& content() {
    static const auto loaded = loadContent(HAULROAD_DATA_DIR);
    if (!loaded) ADD_FAILURE() << loaded.error;
    return **loaded.value;
}

TEST(ContentData, EverySiteTheBriefingsNameIsOnTheMap) {
    const char* names[] = {"Warehouse",
                           "Petroleum Reservoir",
                           "Oil Refinery",
                           "City Oil Refinery",
                           "Fuel Station",
                           "Construction Site",
                           "ECO Gas Station",
                           "Horizon Gas Station",
                           "City Gas Station",
                           "Manufacturing Plant",
                           "Trucker's Heaven",
                           "City Rest Area",
                           "Air Port",
                           "Dockyard",
                           "Depleted Reservoirs",
                           "City Salt Cavern Storage",
                           "Oxygen Storage Station",
                           "Forest",
                           "Cement Factory",
                           "City Car Transporter",
                           "Paper Mill",
                           "Sand Area"};
    // Sites are searched by the name the player reads, while `World::site` further down takes the
    // identifier, such as "cityGasStation".
    const World& w = content().world;
    for (const char* name : names) {
        const Site* found = nullptr;
        for (const auto& s : w.sites)
            if (s.name == name) found = &s;
        ASSERT_NE(found, nullptr) << name;
        EXPECT_FALSE(found->buildings.empty()) << name;
        EXPECT_FALSE(found->sign.empty()) << name;
        EXPECT_TRUE(w.onMap(found->pad, 50.0f)) << name;
    }
    // The workshop of the city gas station and the ship of the dockyard are there too.
    auto hasKind = [&](const char* site, const char* kind) {
        for (const auto& b : w.site(site)->buildings)
            if (b.kind == kind) return true;
        return false;
    };
    EXPECT_TRUE(hasKind("cityGasStation", "workshop"));
    EXPECT_TRUE(hasKind("dockyard", "ship"));
}

// Both directions of each pair are tried, because a route starts from the yaw of the pad and the
// way back may differ from the way there.
TEST(ContentData, EverySiteReachesEveryOtherByRoad) {
    const Content& c = content();
    for (const auto& from : c.world.sites)
        for (const auto& to : c.world.sites) {
            if (&from == &to) continue;
            const Route r = c.roads->routeToSite(from.pad, from.padYaw, to);
            ASSERT_TRUE(r.found()) << from.id << " -> " << to.id;
            // A road cannot be shorter than the straight line between the pads. The one percent
            // allows for rounding: pads 1000 m apart need a route of more than 990 m.
            EXPECT_GT(r.length, glm::length(to.pad - from.pad) * 0.99f)
                << from.id << " -> " << to.id;
            EXPECT_LT(glm::length(r.points.back() - to.pad), 0.5f);
        }
}

TEST(ContentData, TheCampaignHasItsLevelCountsAndEveryLevelRoutes) {
    const Content& c = content();
    // Modes count from 1 but the array from 0, hence `mode - 1`.
    for (int mode = 1; mode <= kModeCount; ++mode)
        EXPECT_EQ(static_cast<int>(c.campaign.modes[static_cast<std::size_t>(mode - 1)].size()),
                  levelCount(mode));
    EXPECT_EQ(c.campaign.levelTotal(), 126u);
    for (const auto& mode : c.campaign.modes)
        for (const auto& level : mode) {
            const Route r = levelRoute(*c.roads, level);
            ASSERT_TRUE(r.found()) << level.label();
            // The stored length is what the budgets are computed from, so after a change to the
            // roads the levels must be stored anew, or this fails for routes that moved by more
            // than a metre.
            EXPECT_NEAR(r.length, level.routeMeters, 1.0f) << level.label();
        }
}

TEST(ContentData, StoredBudgetsAreTheOnesTheToolComputes) {
    const Content& c = content();
    for (const auto& mode : c.campaign.modes)
        for (const auto& level : mode) {
            // Computed from the stored length, which the test above ties to the roads. The total
            // is then compared in both forms, split into minutes and seconds and joined again by
            // `budgetSeconds`.
            const int seconds = budgetSecondsFor(c.campaign.rule, level.routeMeters, level.park);
            const Budget b = budgetFor(seconds);
            EXPECT_EQ(level.minutes, b.minutes) << level.label();
            EXPECT_EQ(level.seconds, b.seconds) << level.label();
            EXPECT_EQ(level.budgetSeconds(), seconds) << level.label();
        }
}

TEST(ContentData, LevelsStartWhereThePreviousLevelOfTheirModeEnded) {
    const Content& c = content();
    for (const auto& mode : c.campaign.modes)
        for (std::size_t i = 1; i < mode.size(); ++i) {
            // An empty start site means the level names no site to start from, so there is nothing
            // to compare; the first level of a mode has no predecessor and is left out by the
            // loop.
            if (!mode[i].startSite.empty()) {
                EXPECT_EQ(mode[i].startSite, mode[i - 1].finish) << mode[i].label();
            }
        }
}

TEST(ContentData, ParkingLevelsAreTheOnesThatSayPark) {
    const Content& c = content();
    for (const auto& mode : c.campaign.modes)
        for (const auto& level : mode) {
            const LevelText* t = levelText(level.mode, level.level);
            ASSERT_NE(t, nullptr);
            // The search minds capitals: "Park" counts anywhere in a title, but a story must
            // contain "Park the". A lower-case "park" in passing does not make a parking level.
            const bool saysPark = std::string(t->title).find("Park") != std::string::npos ||
                                  std::string(t->story).find("Park the") != std::string::npos;
            EXPECT_EQ(level.park, saysPark) << level.label() << ": " << t->title;
        }
}

TEST(ContentData, AJobHaulsAFullLoadWhereItsStorySaysSoAndAnEmptyOneToTheFilling) {
    const Content& c = content();
    int full = 0;
    for (const auto& mode : c.campaign.modes)
        for (const auto& level : mode) {
            const LevelText* t = levelText(level.mode, level.level);
            ASSERT_NE(t, nullptr);
            const std::string story(t->story);
            auto says = [&](const char* words) { return story.find(words) != std::string::npos; };
            // This must be decided before `goesToFill`, because "filled" contains "fill" and
            // "picked up" contains "pick". A story with "filled" sets both flags, and only the
            // order of the branches below makes it a full load.
            const bool saysFull = says("filled") || says("loaded") || says("picked up");
            const bool goesToFill = says("fill") || says("load the") || says("pick");
            if (saysFull) {
                EXPECT_TRUE(level.filled) << level.label() << ": " << story;
            } else if (goesToFill) {
                EXPECT_FALSE(level.filled) << level.label() << ": " << story;
            }
            // Holds whatever the story says: without a trailer there is nothing to fill.
            if (level.trailer == LevelTrailer::None) {
                EXPECT_FALSE(level.filled) << level.label();
            }
            full += level.filled ? 1 : 0;
        }
    // Keeps the checks above from passing on data in which hardly any level is marked as filled.
    EXPECT_GT(full, 40) << "about every other tanker and cargo job hauls a load";
}

// A play time and the clock setting expected for it.
struct BudgetCase {
    int playSeconds;
    int minutes;
    int seconds;
};

// Lets a failing case show its play time instead of the bytes of the struct.
void PrintTo(const BudgetCase& c, std::ostream* out) {
    *out << c.playSeconds << "s";
}

class BudgetForm : public ::testing::TestWithParam<BudgetCase> {};

// After the clock's first wrap every minute lasts 59 s; the seconds never start at 0, which
// would wrap on the very first frame.
TEST_P(BudgetForm, LastsAtLeastThePlayTimeAndNoMore) {
    const BudgetCase c = GetParam();
    const Budget b = budgetFor(c.playSeconds);
    EXPECT_EQ(b.minutes, c.minutes);
    EXPECT_EQ(b.seconds, c.seconds);
    // A minute counts 59 s here, not 60: 95 s becomes 1 minute and 36 seconds, since 36 + 59 = 95.
    EXPECT_EQ(b.seconds + 59 * b.minutes, c.playSeconds);
    EXPECT_GE(b.seconds, 1);
    EXPECT_LE(b.seconds, 59);
}

// The values sit on both sides of each change of minute: 59 s still fits without one and 60 s
// becomes 1:01; 118 s is 1:59 and 119 s becomes 2:01.
INSTANTIATE_TEST_SUITE_P(Budgets, BudgetForm,
                         ::testing::Values(BudgetCase{1, 0, 1}, BudgetCase{59, 0, 59},
                                           BudgetCase{60, 1, 1}, BudgetCase{95, 1, 36},
                                           BudgetCase{118, 1, 59}, BudgetCase{119, 2, 1},
                                           BudgetCase{300, 5, 5}));

TEST(BudgetRuleTest, RoutesAtTheReferenceSpeedPlusMarginsRoundedUp) {
    // 36 km/h is 10 m/s, so 1000 m take 100 s. The 20 s are added to every route and the 15 s only
    // when parking; the sum is rounded up to a multiple of 5, which turns 121 into 125 and leaves
    // 120 alone.
    BudgetRule rule{36.0f, 20.0f, 15.0f, 5};
    EXPECT_EQ(budgetSecondsFor(rule, 1000.0f, false), 120); // 100 s + 20 s
    EXPECT_EQ(budgetSecondsFor(rule, 1010.0f, false), 125); // 101 s + 20 s, rounded up
    EXPECT_EQ(budgetSecondsFor(rule, 1000.0f, true), 135);
}

} // namespace
} // namespace hr
