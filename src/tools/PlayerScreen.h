// What the player-like driver sees on the screen and the keys it holds, shared by its habits
// on the road and in a parking bay.
#pragma once

#include <algorithm>
#include <cmath>
#include <glm/vec2.hpp>
#include <optional>

namespace hr {

// Seconds between what the driver sees and the keys it then holds.
inline constexpr float kPlayerReactionSeconds = 0.3f;

struct Screen {
    std::optional<float> arrowDegrees;  // the arrow's turn from straight up; positive points right
    int speedKmh = 0;                   // the readout, as shown
    bool reverseGear = false;           // the readout shows "R"
    int goalMetres = 0;                 // the straight distance shown under the small map
    std::optional<glm::vec2> goalOnMap; // the finish's dot: metres right and ahead, when shown
    // A parking bay's painted lines, while they are in sight: their turn from straight ahead
    // (positive: they run off to the right). The dot sits where the cab belongs in the bay.
    std::optional<float> bayDegrees;

    // The speed as the readout says it: negative while reversing.
    float signedKmh() const {
        return reverseGear ? -static_cast<float>(speedKmh) : static_cast<float>(speedKmh);
    }
};

struct Keys {
    bool up = false;
    bool down = false;
    bool left = false;
    bool right = false;
    bool space = false;
};

// Something the driver steers by (the arrow, a point down a bay's lines), judged where it is
// swinging to: the keys are let go as it comes straight, not after it has swung past.
class Sight {
  public:
    // How far on the swing is judged: the reaction time and the wheel's turn to full lock.
    static constexpr float kLeadSeconds = 0.65f;
    static constexpr float kDeadDegrees = 2.5f; // this near straight ahead is left alone

    // Takes in where the sight is now (nothing: none is shown); every moment, so that its
    // swing is known when it is steered by.
    void watch(std::optional<float> degrees, float dt) {
        if (degrees && last_ && dt > 0.0f) {
            const float swing = std::remainder(*degrees - *last_, 360.0f) / dt;
            swing_ += (swing - swing_) * std::min(1.0f, dt / 0.25f);
        }
        last_ = degrees;
    }

    // The left and right keys that steer towards the sight last watched.
    Keys steer() const {
        Keys k;
        if (!last_) return k;
        const float judged = *last_ + swing_ * kLeadSeconds;
        k.right = judged > kDeadDegrees;
        k.left = judged < -kDeadDegrees;
        return k;
    }

  private:
    std::optional<float> last_;
    float swing_ = 0.0f; // degrees a second the sight turns by
};

} // namespace hr
