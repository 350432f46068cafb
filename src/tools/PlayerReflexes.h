// How a player at the keyboard drives, as pure logic: from what the screen shows (the arrow,
// the speed readout, the distance to the finish and its dot on the small map) to which keys are
// held, each on or off, acted on a reaction time after it was seen. It knows no route, no road
// and no position: only what a player sees.
#pragma once

#include <deque>
#include <glm/vec2.hpp>
#include <optional>

namespace hr {

struct Screen {
    std::optional<float> arrowDegrees;  // the arrow's turn from straight up; positive points right
    int speedKmh = 0;                   // the readout, as shown
    bool reverseGear = false;           // the readout shows "R"
    int goalMetres = 0;                 // the straight distance shown under the small map
    std::optional<glm::vec2> goalOnMap; // the finish's dot: metres right and ahead, when shown
};

struct Keys {
    bool up = false;
    bool down = false;
    bool left = false;
    bool right = false;
    bool space = false;
};

class PlayerReflexes {
  public:
    static constexpr float kReactionSeconds = 0.3f;

    // `cruiseKmh`: the speed taken on a straight road.
    explicit PlayerReflexes(float cruiseKmh) : cruiseKmh_(cruiseKmh) {}

    // One moment of driving: what is seen now, and the keys held now (decided a reaction time
    // ago).
    Keys step(const Screen& seen, float dt);

  private:
    Keys decide(const Screen& seen, float dt);
    Keys steerFor(float degrees) const;
    float wantedKmh(const Screen& seen) const;

    float cruiseKmh_;
    float time_ = 0.0f;
    std::deque<std::pair<float, Keys>> decided_; // what was decided, and when
    Keys held_;
    std::optional<float> lastArrow_;
    float arrowSwing_ = 0.0f; // degrees a second the arrow turns by
    float stuckFor_ = 0.0f;   // seconds of throttle without moving
    float backingFor_ = 0.0f; // seconds of backing off an obstacle still to do
    bool backRight_ = false;  // which way the wheel is turned while backing off
    bool stopping_ = false;   // on the finish: brake to a stand and stay there
    float stoppedFor_ = 0.0f;
};

} // namespace hr
