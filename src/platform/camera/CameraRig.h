// The view the 3D picture is drawn from: a chase camera behind the player's truck (near, far or
// from the cab; C cycles through these three), or the scene's own camera object when there is no
// truck to follow or a script asks for it.
#pragma once

#include "platform/core/Camera.h"
#include "platform/core/ChaseView.h"

#include <functional>
#include <glm/gtc/quaternion.hpp>
#include <glm/mat4x4.hpp>
#include <glm/vec3.hpp>
#include <optional>

namespace hr {

enum class CameraMode { Near, Far, Cab, Scene };

struct CameraPose {
    glm::vec3 position{0.0f, 5.0f, -10.0f};
    glm::vec3 forward{0.0f, 0.0f, 1.0f};
    glm::vec3 up{0.0f, 1.0f, 0.0f};
    Lens lens;
    // World to view and view to clip space; together they keep the world's handedness on screen.
    // The far plane lies at the lens's, or at `farLimit` where that is nearer.
    glm::mat4 view() const;
    glm::mat4 projection(float aspect, float farLimit) const;
};

// The pose of a scene object used as a camera: it looks along its +z.
CameraPose poseFromObject(glm::vec3 position, glm::quat rotation, const Lens& lens = {});

// A box in an object's own axes, about its origin.
struct LocalBox {
    glm::vec3 min{0.0f};
    glm::vec3 max{0.0f};
    bool empty() const { return min == max; }
};

// What a chase camera frames: the truck, the trailer it pulls if any, and how it moves.
struct RigView {
    glm::vec3 position{0.0f};
    glm::quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
    LocalBox bounds;             // the truck alone
    std::optional<LocalBox> cab; // the cab's box in the truck's axes, when it has one
    bool hasTrailer = false;
    glm::vec3 trailerPosition{0.0f};
    glm::quat trailerRotation{1.0f, 0.0f, 0.0f, 0.0f};
    LocalBox trailerBounds;
    float forwardSpeed = 0.0f; // m/s along the truck's nose; negative while reversing
    // The driver has put it in reverse; a rig merely rolling back (bounced off a wall) has not.
    bool inReverse = false;
};

// Metres from `from` towards `to` to the first thing in the way that is not part of the rig;
// nothing when the line is clear.
using SightLine = std::function<std::optional<float>(glm::vec3 from, glm::vec3 to)>;

class ChaseCamera {
  public:
    CameraMode mode() const { return mode_; }
    // Near -> Far -> Cab -> Near: the views a truck can be driven by. The scene's own camera,
    // which looks at the truck from a fixed side, is left out; from it, the cycle goes back to
    // the view last driven by.
    void cycle();
    void setMode(CameraMode m);
    // The view driven by last (Near, Far or Cab), where a job starts.
    CameraMode drivingMode() const { return driving_; }
    // The distances of the views and the lenses, as the scene's camera gives them: `lens` for
    // the near and far views, the tuning's own field of view from the cab.
    void setTuning(const ChaseTuning& tuning, const Lens& lens = {}) {
        tuning_ = tuning;
        lens_ = lens;
    }
    // Follows the rig; `dt` real seconds. The first call, and a jump of the truck, place the
    // camera at once. With `sight`, the camera stays out of buildings and above the ground.
    CameraPose follow(const RigView& rig, float dt, const SightLine& sight = {});
    void reset() {
        placed_ = false;
        reversing_ = false;
        reverseHeld_ = 0.0f;
    }
    // A knock felt through the camera, stronger the faster the impact; it dies away in about
    // 0.4 s.
    void shake(float impactSpeedMs);
    bool lookingBack() const { return reversing_; }

  private:
    CameraPose followRig(const RigView& rig, float dt, const SightLine& sight);
    CameraPose cabView(const RigView& rig) const;
    glm::vec3 keepClear(glm::vec3 pivot, glm::vec3 wanted, float floorY, float dt,
                        const SightLine& sight);

    CameraMode mode_ = CameraMode::Near;
    CameraMode driving_ = CameraMode::Near;
    ChaseTuning tuning_;
    Lens lens_;
    bool placed_ = false;
    float yaw_ = 0.0f; // smoothed heading the camera looks along, radians
    glm::vec3 focus_{0.0f};
    float length_ = 0.0f;
    glm::vec3 lastTruck_{0.0f};
    bool reversing_ = false;
    float reverseHeld_ = 0.0f; // seconds the truck has been reversing
    float reach_ = 1.0f;       // share of the wanted distance the camera may go (obstacles)
    float shakeLeft_ = 0.0f;   // seconds
    float shakeStrength_ = 0.0f;
    float clock_ = 0.0f;
    CameraPose last_;
};

} // namespace hr
