/*
 * Plane geometry for roads and yards: yaws in degrees, turned rectangles, and lines measured by
 * the distance along them. Rectangle queries first bring the point into the rectangle's own frame,
 * where the sides are upright and the sums are simple. A Polyline keeps a running length for each
 * point, and segmentAt turns a distance along the line into a segment for the other methods.
 * roundCorners makes the points of such a line from a few control points, replacing each bend by
 * an arc.
 */
#include "content/Geometry.h"

#include <algorithm>
#include <cmath>
#include <glm/geometric.hpp>
#include <numbers>

namespace hr::geo {

namespace {
// Radians in one degree: multiply to get radians, divide to get degrees.
constexpr float kDeg = std::numbers::pi_v<float> / 180.0f;

// Positive when b points counter-clockwise from a, with x to the right and y up; zero when they
// are parallel.
float cross(glm::vec2 a, glm::vec2 b) {
    return a.x * b.y - a.y * b.x;
}
} // namespace

// Yaw 0 points along +y and 90 along +x, hence x as the first argument of atan2. Direction (-1, 0)
// gives -90 and so 270; a zero vector gives 0.
float yawOf(glm::vec2 direction) {
    float yaw = std::atan2(direction.x, direction.y) / kDeg;
    return yaw < 0.0f ? yaw + 360.0f : yaw;
}

glm::vec2 headingOf(float yawDegrees) {
    return {std::sin(yawDegrees * kDeg), std::cos(yawDegrees * kDeg)};
}

// The shortest turn from a to b, above -180 and up to 180. From 350 to 10 the remainder is -340,
// which becomes 20; an exact half turn always comes out as +180.
float yawDifference(float a, float b) {
    float d = std::fmod(b - a, 360.0f);
    if (d <= -180.0f) d += 360.0f;
    if (d > 180.0f) d -= 360.0f;
    return d;
}

float distanceToSegment(glm::vec2 p, glm::vec2 a, glm::vec2 b) {
    const glm::vec2 ab = b - a;
    const float len2 = glm::dot(ab, ab);
    // The clamp keeps the nearest point between the ends. A segment of zero length counts as the
    // point a.
    const float t = len2 > 0.0f ? std::clamp(glm::dot(p - a, ab) / len2, 0.0f, 1.0f) : 0.0f;
    return glm::length(p - (a + ab * t));
}

// True only for a proper crossing, where each segment has its ends on opposite sides of the
// other's line. Touching at an end or lying along each other does not count, hence the tests
// against zero.
bool segmentsCross(glm::vec2 a, glm::vec2 b, glm::vec2 c, glm::vec2 d) {
    const float d1 = cross(b - a, c - a);
    const float d2 = cross(b - a, d - a);
    const float d3 = cross(d - c, a - c);
    const float d4 = cross(d - c, b - c);
    return ((d1 > 0.0f) != (d2 > 0.0f)) && ((d3 > 0.0f) != (d4 > 0.0f)) && d1 != 0.0f &&
           d2 != 0.0f && d3 != 0.0f && d4 != 0.0f;
}

// --- Rect ---------------------------------------------------------------------------------

namespace {
// The point in the rectangle's own frame (x along its width, y along its depth).
glm::vec2 toLocal(const Rect& r, glm::vec2 p) {
    const glm::vec2 fwd = headingOf(r.yaw);
    const glm::vec2 side = rightOf(fwd);
    const glm::vec2 d = p - r.center;
    return {glm::dot(d, side), glm::dot(d, fwd)};
}
} // namespace

// The edge counts as inside. A positive margin widens the rectangle on every side, a negative one
// shrinks it.
bool Rect::contains(glm::vec2 p, float margin) const {
    const glm::vec2 l = toLocal(*this, p);
    return std::abs(l.x) <= size.x * 0.5f + margin && std::abs(l.y) <= size.y * 0.5f + margin;
}

// Zero inside. For a size of 4 by 10 and a local point (5, 9) the overshoots are 3 and 4, so the
// distance is 5.
float Rect::distanceTo(glm::vec2 p) const {
    const glm::vec2 l = toLocal(*this, p);
    const float dx = std::max(std::abs(l.x) - size.x * 0.5f, 0.0f);
    const float dy = std::max(std::abs(l.y) - size.y * 0.5f, 0.0f);
    return std::sqrt(dx * dx + dy * dy);
}

float Rect::signedDistanceTo(glm::vec2 p) const {
    const glm::vec2 l = toLocal(*this, p);
    const float dx = std::abs(l.x) - size.x * 0.5f;
    const float dy = std::abs(l.y) - size.y * 0.5f;
    // Inside, both values are negative and the larger belongs to the nearest side: for a size of 4
    // by 10 and a local point (1, 2) they are -1 and -3, giving -1.
    if (dx <= 0.0f && dy <= 0.0f) return std::max(dx, dy);
    return std::sqrt(std::max(dx, 0.0f) * std::max(dx, 0.0f) +
                     std::max(dy, 0.0f) * std::max(dy, 0.0f));
}

std::vector<glm::vec2> Rect::corners() const {
    const glm::vec2 fwd = headingOf(yaw) * (size.y * 0.5f);
    const glm::vec2 side = rightOf(headingOf(yaw)) * (size.x * 0.5f);
    // The corners go round the rectangle, so each one and the next share a side; distanceToSegment
    // relies on this.
    return {center + fwd + side, center + fwd - side, center - fwd - side, center - fwd + side};
}

float Rect::distanceToSegment(glm::vec2 a, glm::vec2 b) const {
    // Needed first, because a segment wholly inside crosses no side and would otherwise get a
    // distance above zero.
    if (contains(a) || contains(b)) return 0.0f;
    const auto c = corners();
    float best = std::min(distanceTo(a), distanceTo(b));
    for (std::size_t i = 0; i < 4; ++i) {
        const glm::vec2 p = c[i];
        const glm::vec2 q = c[(i + 1) % 4];
        if (segmentsCross(a, b, p, q)) return 0.0f;
        // When nothing crosses, the shortest gap starts at an end of the segment or at a corner,
        // so these six distances are enough. A segment that merely touches a corner gets its zero
        // here, as segmentsCross does not report it. The prefix is needed because the member of
        // the same name hides the free function.
        best = std::min(best, geo::distanceToSegment(p, a, b));
    }
    return best;
}

// --- Polyline -----------------------------------------------------------------------------

Polyline::Polyline(std::vector<glm::vec2> points) : points_(std::move(points)) {
    // Coincident neighbours would give zero-length segments without a direction.
    std::vector<glm::vec2> clean;
    for (const auto& p : points_)
        if (clean.empty() || glm::length(p - clean.back()) > 1e-3f) clean.push_back(p);
    points_ = std::move(clean);
    cumulative_.reserve(points_.size());
    float s = 0.0f;
    for (std::size_t i = 0; i < points_.size(); ++i) {
        if (i > 0) s += glm::length(points_[i] - points_[i - 1]);
        cumulative_.push_back(s);
    }
}

// At a joint the segment after it is chosen: with running lengths 0, 10, 30, s = 10 gives segment
// 1. A negative s gives the first segment and anything past the end the last, so i + 1 is a valid
// point whenever there are two or more.
std::size_t Polyline::segmentAt(float s) const {
    if (points_.size() < 2) return 0;
    auto it = std::upper_bound(cumulative_.begin(), cumulative_.end(), s);
    std::size_t i =
        it == cumulative_.begin() ? 0 : static_cast<std::size_t>(it - cumulative_.begin()) - 1;
    return std::min(i, points_.size() - 2);
}

glm::vec2 Polyline::pointAt(float s) const {
    if (points_.empty()) return glm::vec2(0.0f);
    if (points_.size() == 1) return points_[0];
    const std::size_t i = segmentAt(s);
    const float segLen = cumulative_[i + 1] - cumulative_[i];
    const float t = segLen > 0.0f ? std::clamp((s - cumulative_[i]) / segLen, 0.0f, 1.0f) : 0.0f;
    return points_[i] + (points_[i + 1] - points_[i]) * t;
}

// Neighbouring points are over a millimetre apart after construction, so the difference can be
// normalized. A line without a segment answers +y.
glm::vec2 Polyline::directionAt(float s) const {
    if (points_.size() < 2) return {0.0f, 1.0f};
    const std::size_t i = segmentAt(s);
    return glm::normalize(points_[i + 1] - points_[i]);
}

Polyline::Projection Polyline::project(glm::vec2 p) const {
    return project(p, 0.0f, length());
}

// Finds the nearest point of the stretch between from and to, both clamped to the line. An empty
// line returns the huge distance, so it loses against any real one.
Polyline::Projection Polyline::project(glm::vec2 p, float from, float to) const {
    Projection best;
    best.distance = 1e30f;
    if (points_.empty()) return best;
    if (points_.size() == 1) return {0.0f, glm::length(p - points_[0]), points_[0]};
    from = std::clamp(from, 0.0f, length());
    to = std::clamp(to, from, length());
    for (std::size_t i = segmentAt(from); i + 1 < points_.size() && cumulative_[i] <= to; ++i) {
        const glm::vec2 a = points_[i];
        const glm::vec2 ab = points_[i + 1] - a;
        const float len = cumulative_[i + 1] - cumulative_[i];
        float t = len > 0.0f ? glm::dot(p - a, ab) / (len * len) : 0.0f;
        // kept inside the stretch asked for, where it begins or ends inside this segment
        const float lo = len > 0.0f ? (from - cumulative_[i]) / len : 0.0f;
        const float hi = len > 0.0f ? (to - cumulative_[i]) / len : 0.0f;
        // On a segment from 0 to 10 m with the stretch 4 to 6, a point abreast of 9 m has t = 0.9,
        // which is cut to 0.6, so along is 6.
        t = std::clamp(t, std::max(0.0f, lo), std::min(1.0f, std::max(hi, 0.0f)));
        const glm::vec2 q = a + ab * t;
        const float d = glm::length(p - q);
        // Strictly less, so of several equally near points the first along the line wins.
        if (d < best.distance) {
            best.distance = d;
            best.point = q;
            best.along = cumulative_[i] + len * t;
        }
    }
    return best;
}

Polyline Polyline::slice(float from, float to) const {
    from = std::clamp(from, 0.0f, length());
    to = std::clamp(to, from, length());
    std::vector<glm::vec2> out{pointAt(from)};
    for (std::size_t i = 0; i < points_.size(); ++i)
        if (cumulative_[i] > from && cumulative_[i] < to) out.push_back(points_[i]);
    out.push_back(pointAt(to));
    return Polyline(std::move(out));
}

Polyline Polyline::reversed() const {
    return Polyline(std::vector<glm::vec2>(points_.rbegin(), points_.rend()));
}

// --- corners ------------------------------------------------------------------------------

std::optional<std::vector<glm::vec2>> roundCorners(const std::vector<glm::vec2>& controls,
                                                   float radius, float maxStepDegrees,
                                                   std::string* problem) {
    const std::size_t n = controls.size();
    if (n < 2) {
        if (problem) *problem = "a line needs at least two points";
        return std::nullopt;
    }
    std::vector<float> tangent(n, 0.0f);
    std::vector<float> turn(n, 0.0f);
    for (std::size_t i = 1; i + 1 < n; ++i) {
        const glm::vec2 a = controls[i] - controls[i - 1];
        const glm::vec2 b = controls[i + 1] - controls[i];
        if (glm::length(a) < 1e-3f || glm::length(b) < 1e-3f) {
            if (problem) *problem = "point " + std::to_string(i) + " repeats its neighbour";
            return std::nullopt;
        }
        const float c = std::clamp(glm::dot(glm::normalize(a), glm::normalize(b)), -1.0f, 1.0f);
        turn[i] = std::acos(c);
        // The length needed beside a bend grows without limit towards a half turn; at 170 degrees
        // it is already over 11 times the radius.
        if (turn[i] > 170.0f * kDeg) {
            if (problem) *problem = "point " + std::to_string(i) + " turns back on itself";
            return std::nullopt;
        }
        // How far before and after the control point the arc begins and ends: a right angle at
        // radius 10 takes 10 m of each side.
        tangent[i] = radius * std::tan(turn[i] * 0.5f);
    }
    for (std::size_t i = 0; i + 1 < n; ++i) {
        const float len = glm::length(controls[i + 1] - controls[i]);
        // Two arcs share the straight between them, so two right angles at radius 10 need 20 m and
        // fail on 15. The end points have a tangent of 0 and take nothing.
        if (tangent[i] + tangent[i + 1] > len + 1e-3f) {
            if (problem)
                *problem = "the curves at points " + std::to_string(i) + " and " +
                           std::to_string(i + 1) + " do not fit in a straight of " +
                           std::to_string(static_cast<int>(len)) + " m at radius " +
                           std::to_string(static_cast<int>(radius)) + " m";
            return std::nullopt;
        }
    }
    std::vector<glm::vec2> out{controls.front()};
    for (std::size_t i = 1; i + 1 < n; ++i) {
        // An almost straight point is kept as it is; the part of d2 across d1 would be too close
        // to zero to give a direction.
        if (turn[i] < 0.5f * kDeg) {
            out.push_back(controls[i]);
            continue;
        }
        const glm::vec2 d1 = glm::normalize(controls[i] - controls[i - 1]);
        const glm::vec2 d2 = glm::normalize(controls[i + 1] - controls[i]);
        // Points to the inside of the bend, whichever way it turns, so the centre below needs no
        // case for left and right.
        const glm::vec2 perp = glm::normalize(d2 - d1 * glm::dot(d1, d2));
        const glm::vec2 t1 = controls[i] - d1 * tangent[i];
        const glm::vec2 center = t1 + perp * radius;
        // Rounded up so that no step exceeds the limit: 90 degrees at steps of at most 7 makes 13
        // steps and 14 points.
        const int steps =
            std::max(1, static_cast<int>(std::ceil(turn[i] / (maxStepDegrees * kDeg))));
        for (int k = 0; k <= steps; ++k) {
            const float phi = turn[i] * static_cast<float>(k) / static_cast<float>(steps);
            // At phi 0 this is t1, and at the full turn the arc's end on the next straight, so the
            // arc joins both without a kink.
            out.push_back(center - perp * (radius * std::cos(phi)) + d1 * (radius * std::sin(phi)));
        }
    }
    out.push_back(controls.back());
    return out;
}

} // namespace hr::geo
