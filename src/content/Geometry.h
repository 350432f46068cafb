// Flat geometry of the map: points are (x, z) on the ground, headings are yaw angles in degrees
// (0 faces +z, 90 faces +x: positive turns right, clockwise seen from above).
#pragma once

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <optional>
#include <string>
#include <vector>

namespace hr::geo {

inline glm::vec2 flat(glm::vec3 p) {
    return {p.x, p.z};
}
inline glm::vec3 lift(glm::vec2 p, float y = 0.0f) {
    return {p.x, y, p.y};
}

// The heading of a direction and back.
float yawOf(glm::vec2 direction);
glm::vec2 headingOf(float yawDegrees);
// The smallest signed turn from yaw a to yaw b, in (-180, 180].
float yawDifference(float a, float b);

// Perpendiculars of a direction as a driver facing it sees them.
inline glm::vec2 rightOf(glm::vec2 u) {
    return {u.y, -u.x};
}
inline glm::vec2 leftOf(glm::vec2 u) {
    return {-u.y, u.x};
}

float distanceToSegment(glm::vec2 p, glm::vec2 a, glm::vec2 b);
bool segmentsCross(glm::vec2 a, glm::vec2 b, glm::vec2 c, glm::vec2 d);

// A rectangle turned by a yaw about its center; size is (width along x, depth along z) before
// turning.
struct Rect {
    glm::vec2 center{0.0f};
    glm::vec2 size{1.0f};
    float yaw = 0.0f;
    bool contains(glm::vec2 p, float margin = 0.0f) const;
    float distanceTo(glm::vec2 p) const; // 0 inside
    // Distance to the edge, negative inside.
    float signedDistanceTo(glm::vec2 p) const;
    // Distance from the segment to the rectangle (0 when they touch).
    float distanceToSegment(glm::vec2 a, glm::vec2 b) const;
    std::vector<glm::vec2> corners() const;
};

// A line of points with the distance along it.
class Polyline {
  public:
    Polyline() = default;
    explicit Polyline(std::vector<glm::vec2> points);

    const std::vector<glm::vec2>& points() const { return points_; }
    float length() const { return cumulative_.empty() ? 0.0f : cumulative_.back(); }
    bool empty() const { return points_.size() < 2; }
    // Distance along the line to point i.
    float distanceAt(std::size_t i) const { return cumulative_[i]; }

    glm::vec2 pointAt(float s) const;
    glm::vec2 directionAt(float s) const;
    // The segment that holds distance s.
    std::size_t segmentAt(float s) const;

    struct Projection {
        float along = 0.0f;    // distance along the line of the nearest point
        float distance = 0.0f; // from the point to the line
        glm::vec2 point{0.0f};
    };
    Projection project(glm::vec2 p) const;
    // The nearest point between two distances along the line only: a line that passes close by
    // itself is not found on its other leg.
    Projection project(glm::vec2 p, float from, float to) const;
    // The part between two distances (clamped), end points included.
    Polyline slice(float from, float to) const;
    Polyline reversed() const;

  private:
    std::vector<glm::vec2> points_;
    std::vector<float> cumulative_;
};

// Rounds every inner corner of a line of control points with an arc of `radius`, in steps of
// at most `maxStepDegrees`. Empty when an arc does not fit between its neighbours; `problem`
// then says which corner.
std::optional<std::vector<glm::vec2>> roundCorners(const std::vector<glm::vec2>& controls,
                                                   float radius, float maxStepDegrees,
                                                   std::string* problem = nullptr);

} // namespace hr::geo
