// How a player at the keyboard drives, as pure logic: from what the screen shows (the arrow,
// the speed readout, the distance to the finish and its dot on the small map, a parking bay's
// lines) to which keys are held, each on or off, acted on a reaction time after it was seen. It
// knows no route, no road and no position: only what a player sees.
#pragma once

#include "tools/BayParking.h"
#include "tools/PlayerScreen.h"

#include <deque>

namespace hr {

class PlayerReflexes {
  public:
    static constexpr float kReactionSeconds = kPlayerReactionSeconds;

    // `cruiseKmh`: the speed taken on a straight road.
    explicit PlayerReflexes(float cruiseKmh) : cruiseKmh_(cruiseKmh) {}

    // One moment of driving: what is seen now, and the keys held now (decided a reaction time
    // ago).
    Keys step(const Screen& seen, float dt);

  private:
    Keys decide(const Screen& seen, float dt);
    // The speed the arrow allows, and that with the finish coming closer.
    float roadKmh(const Screen& seen) const;
    float wantedKmh(const Screen& seen) const;

    float cruiseKmh_;
    float time_ = 0.0f;
    std::deque<std::pair<float, Keys>> decided_; // what was decided, and when
    Keys held_;
    Sight arrow_;
    BayParking bay_;
    float stuckFor_ = 0.0f;   // seconds of throttle without moving
    float backingFor_ = 0.0f; // seconds of backing off an obstacle still to do
    bool backRight_ = false;  // which way the wheel is turned while backing off
    bool stopping_ = false;   // on the finish: brake to a stand and stay there
    float stoppedFor_ = 0.0f;
};

} // namespace hr
