// The one question for free ground: what is asked about, with how much room, by a point, a
// disc or a rectangle, against areas, lines and discs; things far larger than the map and
// questions far off it.
#include "content/Occupancy.h"
#include "content/SharedContent.h"

#include <gtest/gtest.h>

namespace hr::test {
namespace {

struct PointCase {
    const char* what;
    glm::vec2 at;
    float radius;
    Clearances room;
    bool free;
};

TEST(Occupancy, APointOrADiscIsFreeOnlyOutsideTheRoomAskedOfEachKindAskedAbout) {
    Occupancy taken;
    taken.addArea(Ground::Yard, {{0.0f, 0.0f}, {20.0f, 10.0f}, 0.0f}); // x -10..10, y -5..5
    taken.addLine(Ground::Road, {-100.0f, 50.0f}, {100.0f, 50.0f}, 6.0f);
    taken.addDisc(Ground::Tower, {60.0f, -40.0f});
    taken.addDisc(Ground::Blades, {60.0f, -40.0f}, 18.0f);
    const PointCase cases[] = {
        {"inside the yard", {0, 0}, 0, Clearances().from(Ground::Yard, 0), false},
        {"inside, but the yard is not asked about",
         {0, 0},
         0,
         Clearances().from(Ground::Road, 9),
         true},
        {"nothing asked at all", {0, 0}, 0, Clearances(), true},
        {"beside the yard, within its room", {12, 0}, 0, Clearances().from(Ground::Yard, 3), false},
        {"beside the yard, past its room", {14, 0}, 0, Clearances().from(Ground::Yard, 3), true},
        {"a disc reaching into the room", {14, 0}, 1.5f, Clearances().from(Ground::Yard, 3), false},
        {"on the kerb's room", {0, 42}, 0, Clearances().from(Ground::Road, 2.5f), false},
        {"past the kerb's room", {0, 41}, 0, Clearances().from(Ground::Road, 2.5f), true},
        {"under the blades", {70, -40}, 0, Clearances().from(Ground::Blades, 0), false},
        {"clear of the tower", {70, -40}, 0, Clearances().from(Ground::Tower, 4), true},
        {"against the tower", {63, -40}, 0, Clearances().from(Ground::Tower, 4), false},
        {"far off the map", {5000, 5000}, 0, Clearances().from(Ground::Yard, 10), true},
    };
    for (const PointCase& c : cases)
        EXPECT_EQ(taken.isFree(c.at, c.room, c.radius), c.free) << c.what;
}

TEST(Occupancy, ARectangleMeetsAreasLinesAndDiscsByItsOutlineAndOnlyWhatIsAsked) {
    Occupancy taken;
    taken.addArea(Ground::Building, {{0.0f, 0.0f}, {10.0f, 10.0f}, 45.0f});
    taken.addLine(Ground::Fence, {-50.0f, 30.0f}, {50.0f, 30.0f});
    taken.addDisc(Ground::Prop, {40.0f, 0.0f}, 2.4f);
    const auto lot = [](glm::vec2 at) { return geo::Rect{at, {8.0f, 8.0f}, 0.0f}; };
    const Clearances room = Clearances()
                                .from(Ground::Building, 2.0f)
                                .from(Ground::Fence, 2.0f)
                                .from(Ground::Prop, 2.0f);
    EXPECT_FALSE(taken.isFree(lot({0, 0}), room));    // on the building
    EXPECT_FALSE(taken.isFree(lot({13, 0}), room));   // within 2 m of its corner at x = 7.07
    EXPECT_TRUE(taken.isFree(lot({16, 0}), room));    // past it
    EXPECT_FALSE(taken.isFree(lot({-20, 25}), room)); // 1 m from the fence
    EXPECT_TRUE(taken.isFree(lot({-20, 23}), room));  // 3 m from it
    EXPECT_FALSE(taken.isFree(lot({33, 0}), room));   // 3 m from the car's middle: in its reach
    EXPECT_TRUE(taken.isFree(lot({30, 0}), room));    // 6 m from it
    EXPECT_TRUE(taken.isFree(lot({0, 0}), Clearances().from(Ground::Fence, 2.0f)));
}

// Water carried far past the fence is looked at by every question, near it or not, and a
// question wider than the map looks at everything.
TEST(Occupancy, AThingFarLargerThanTheMapIsStillFound) {
    Occupancy taken;
    taken.addArea(Ground::Water, {{0.0f, 0.0f}, {1e6f, 1e6f}, 0.0f});
    EXPECT_FALSE(taken.isFree(glm::vec2(123.0f, -4567.0f), Clearances().from(Ground::Water, 0)));
    EXPECT_FALSE(taken.isFree(geo::Rect{{0.0f, 0.0f}, {3000.0f, 3000.0f}, 0.0f},
                              Clearances().from(Ground::Water, 0)));
}

// What the shipped world files: every site's yard, pad, sign and buildings, every prop and
// tree, and the town's lots keep off the roads as the woods and the town ask.
TEST(Occupancy, TheShippedWorldsTreesAndTownStandOnGroundItCallsFree) {
    const auto content = testcontent::sharedContent();
    ASSERT_TRUE(content);
    const World& w = content->world;
    const Occupancy& taken = content->ground;
    for (const Site& s : w.sites) {
        EXPECT_FALSE(taken.isFree(s.pad, Clearances().from(Ground::Pad, 0))) << s.id;
        EXPECT_FALSE(taken.isFree(s.yard.center, Clearances().from(Ground::Yard, 0))) << s.id;
    }
    for (const Tree& t : w.trees)
        EXPECT_TRUE(taken.isFree(t.at, Clearances().from(Ground::Road, 7.0f))) << t.at.x;
    for (const TownBuilding& b : content->town())
        EXPECT_TRUE(taken.isFree(b.footprint, Clearances()
                                                  .from(Ground::Road, 2.9f)
                                                  .from(Ground::Yard, 4.0f)
                                                  .from(Ground::Pad, 2.0f)
                                                  .from(Ground::Building, 3.0f)))
            << b.footprint.center.x << ", " << b.footprint.center.y;
}

} // namespace
} // namespace hr::test
