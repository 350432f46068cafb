// The player-like driver's habits, screen in and keys out: what it sees is acted on a reaction
// time later, it steers towards the arrow, stops on the finish's dot without backing away from
// it, backs off what its throttle cannot push through, parks by a bay's lines and tries again
// when the bay takes no notice of its stop.
#include "tools/PlayerReflexes.h"

#include <glm/geometric.hpp>
#include <gtest/gtest.h>

namespace hr {
namespace {

constexpr float kStep = 0.02f;

Screen road(float arrowDegrees, int kmh) {
    Screen s;
    s.arrowDegrees = arrowDegrees;
    s.speedKmh = kmh;
    s.goalMetres = 900;
    return s;
}

// Keys held after `seconds` of seeing the same screen.
Keys after(PlayerReflexes& p, const Screen& s, float seconds) {
    Keys k;
    for (float t = 0.0f; t < seconds - 1e-4f; t += kStep)
        k = p.step(s, kStep);
    return k;
}

TEST(PlayerReflexes, ActsOnWhatItSawAReactionTimeAgo) {
    PlayerReflexes p(60.0f);
    EXPECT_TRUE(after(p, road(0.0f, 50), 1.0f).up);
    // the arrow swings right: the right key comes on only a reaction time later
    EXPECT_FALSE(after(p, road(30.0f, 50), PlayerReflexes::kReactionSeconds - 0.05f).right);
    EXPECT_TRUE(after(p, road(30.0f, 50), 0.1f).right);
    Keys k = after(p, road(-30.0f, 50), 1.0f);
    EXPECT_TRUE(k.left);
    EXPECT_FALSE(k.right);
    // a sharp turn at speed: off the throttle and onto the brake
    k = after(p, road(60.0f, 50), 1.0f);
    EXPECT_FALSE(k.up);
    EXPECT_TRUE(k.down);
}

TEST(PlayerReflexes, StopsOnTheDotAndHoldsTheHandbrake) {
    PlayerReflexes p(60.0f);
    Screen s = road(0.0f, 8);
    s.goalMetres = 2;
    s.goalOnMap = glm::vec2(0.0f, 2.0f);
    EXPECT_TRUE(after(p, s, 1.0f).down);
    s.speedKmh = 0;
    const Keys k = after(p, s, 1.0f);
    EXPECT_FALSE(k.down) << "a held brake at a stand would reverse off the finish";
    EXPECT_TRUE(k.space);
}

TEST(PlayerReflexes, BacksOffWhatItCannotDriveThrough) {
    PlayerReflexes p(60.0f);
    const Keys pushing = after(p, road(20.0f, 0), 2.0f);
    EXPECT_TRUE(pushing.up);
    const Keys backing = after(p, road(20.0f, 0), 2.0f);
    EXPECT_TRUE(backing.down);
    EXPECT_FALSE(backing.up);
    EXPECT_TRUE(backing.left) << "backing with the wheel left turns the nose right, to the arrow";
    EXPECT_TRUE(after(p, road(20.0f, 10), 4.0f).up) << "and then drives on";
}

// A parking bay in sight: its lines `bayDegrees` off straight ahead, its dot (where the cab
// belongs) `right` and `ahead` metres away.
Screen bay(float right, float ahead, float bayDegrees, int kmh, bool reversing = false) {
    Screen s = road(0.0f, kmh);
    s.reverseGear = reversing;
    s.goalOnMap = glm::vec2(right, ahead);
    s.goalMetres = static_cast<int>(glm::length(*s.goalOnMap));
    s.bayDegrees = bayDegrees;
    return s;
}

// Comes down the bay's lines and stops; what it sees once stopped is up to the test.
void driveIntoTheBay(PlayerReflexes& p) {
    after(p, bay(0.0f, 20.0f, 0.0f, 12), 1.0f);
    after(p, bay(0.0f, 0.3f, 0.0f, 4), 0.5f);
}

TEST(PlayerReflexes, SteersOntoTheBayLinesAndStopsOnTheDot) {
    PlayerReflexes p(60.0f);
    // on the centre line, the cab turned off it to the left: round to the right
    Keys k = after(p, bay(2.1f, 14.9f, 8.0f, 10), 1.0f);
    EXPECT_TRUE(k.right);
    EXPECT_FALSE(k.left);
    // square to the lines, 2 m to the right of the centre line: back onto it
    k = after(p, bay(-2.0f, 14.0f, 0.0f, 10), 1.5f);
    EXPECT_TRUE(k.left);
    EXPECT_FALSE(k.right);
    // the dot nearer than the rig takes to stop at crawling pace: the brake, then the handbrake
    EXPECT_TRUE(after(p, bay(0.0f, 0.5f, 0.0f, 5), 1.0f).down);
    k = after(p, bay(0.0f, 0.4f, 0.0f, 0), 1.0f);
    EXPECT_TRUE(k.space);
    EXPECT_FALSE(k.down) << "a held brake at a stand would reverse out of the bay";
    EXPECT_FALSE(k.up);
    // the bay still in sight but the finish's dot gone from the map: back to the arrow
    Screen lost = bay(0.0f, 0.4f, 0.0f, 0);
    lost.goalOnMap.reset();
    lost.arrowDegrees = 30.0f;
    k = after(p, lost, 1.0f);
    EXPECT_TRUE(k.right);
    EXPECT_FALSE(k.space);
}

TEST(PlayerReflexes, TriesAgainWhenTheBayTakesNoNoticeOfItsStop) {
    struct Case {
        const char* what;
        Screen stood;
        bool forward; // up to the dot, or back (a nudge back, or out for another run in)
        bool turns;   // the wheel turned
    };
    const Case cases[] = {
        {"stopped short of the dot", bay(0.0f, 2.5f, 0.0f, 0), true, false},
        {"rolled past the dot", bay(0.0f, -2.0f, 0.0f, 0), false, false},
        {"beside the centre line", bay(1.6f, 0.2f, 0.0f, 0), false, false},
        {"askew in the bay", bay(0.0f, 0.2f, 10.0f, 0), false, false},
        {"on the dot, but the trailer is not in", bay(0.0f, 0.2f, 0.0f, 0), false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        PlayerReflexes p(60.0f);
        driveIntoTheBay(p);
        // a bay confirms a parking in 4 s: before a few more the driver waits on the handbrake
        EXPECT_TRUE(after(p, c.stood, 5.0f).space);
        const Keys k = after(p, c.stood, 3.0f);
        EXPECT_EQ(k.up, c.forward);
        EXPECT_EQ(k.down, !c.forward);
        EXPECT_EQ(k.left || k.right, c.turns);
    }
}

TEST(PlayerReflexes, ComesBackInAfterBackingOutOfTheBay) {
    PlayerReflexes p(60.0f);
    driveIntoTheBay(p);
    after(p, bay(1.6f, 0.2f, 0.0f, 0), 8.0f);
    EXPECT_TRUE(after(p, bay(1.6f, 6.0f, 0.0f, 5, true), 1.0f).down) << "still backing out";
    // far enough back down the lines: on the brake (up, in reverse) and in again
    const Keys k = after(p, bay(1.6f, 13.0f, 0.0f, 5, true), 1.0f);
    EXPECT_TRUE(k.up);
    EXPECT_FALSE(k.down);
    EXPECT_TRUE(after(p, bay(1.6f, 13.0f, 0.0f, 0), 1.0f).up);
}

} // namespace
} // namespace hr
