// How a player at the keyboard puts a rig into a parking bay once its painted lines are in
// sight and the rig is on them: down the lines at a crawl with the eyes a few metres ahead,
// and a stop that lands the finish's dot under the cab. A bay that takes no notice of the stop
// is met as a player meets it: a nudge up to the dot, or out along the lines and in again.
#pragma once

#include "tools/PlayerScreen.h"

namespace hr {

class BayParking {
  public:
    // Whether the rig has come onto the bay's lines: near enough, square enough and short of
    // the dot, so that a straight crawl puts it in.
    static bool linedUp(const Screen& seen);

    // The keys decided now, with the bay in sight: `wantedKmh` is the most the road allows.
    Keys decide(const Screen& seen, float wantedKmh, float dt);

    // Whether a parking is under way (from lining up until the bay is out of sight).
    bool engaged() const { return engaged_; }
    // The bay went out of sight: the next one is met afresh.
    void reset() { *this = BayParking(); }

  private:
    enum class Phase { DrivingIn, Standing, Nudging, BackingOut };
    void enter(Phase phase);

    bool engaged_ = false;
    Phase phase_ = Phase::DrivingIn;
    float phaseFor_ = 0.0f; // seconds in this phase
    float stillFor_ = 0.0f; // seconds stood still
    bool nudgeBack_ = false;
    Sight aim_;
};

} // namespace hr
