// The view the 3D picture is drawn from: a chase camera behind the player's truck (near, far or
// from the cab; C cycles), or the scene's own camera object when there is no truck to follow.
#pragma once

#include <glm/gtc/quaternion.hpp>
#include <glm/mat4x4.hpp>
#include <glm/vec3.hpp>

namespace hr {

enum class CameraMode { Near, Far, Cab, Scene };

struct CameraPose {
    glm::vec3 position{0.0f, 5.0f, -10.0f};
    glm::vec3 forward{0.0f, 0.0f, 1.0f};
    glm::vec3 up{0.0f, 1.0f, 0.0f};
    float fovDegrees = 60.0f;
    // World to view and view to clip space; together they keep the world's handedness on screen.
    glm::mat4 view() const;
    glm::mat4 projection(float aspect, float nearPlane, float farPlane) const;
};

// The pose of a scene object used as a camera: it looks along its +z.
CameraPose poseFromObject(glm::vec3 position, glm::quat rotation, float fovDegrees = 60.0f);

class ChaseCamera {
  public:
    CameraMode mode() const { return mode_; }
    // Near -> Far -> Cab -> Scene (when the scene has a camera of its own) -> Near.
    void cycle(bool sceneCameraAvailable);
    void setMode(CameraMode m) { mode_ = m; }
    // Follows the truck; `halfExtents` is the truck's size around its origin (local axes),
    // `dt` real seconds. The first call, and a jump of the truck, place the camera at once.
    CameraPose follow(glm::vec3 truckPosition, glm::quat truckRotation, glm::vec3 halfExtents,
                      float dt);
    void reset() { placed_ = false; }

  private:
    CameraMode mode_ = CameraMode::Near;
    bool placed_ = false;
    float yaw_ = 0.0f; // smoothed heading, radians
    glm::vec3 focus_{0.0f};
    glm::vec3 lastTruck_{0.0f};
};

} // namespace hr
