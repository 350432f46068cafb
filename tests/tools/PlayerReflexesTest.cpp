// The player-like driver's habits, screen in and keys out: what it sees is acted on a reaction
// time later, it steers towards the arrow, stops on the finish's dot without backing away from
// it, and backs off what its throttle cannot push through.
#include "tools/PlayerReflexes.h"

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

} // namespace
} // namespace hr
