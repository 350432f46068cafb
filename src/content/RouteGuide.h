// The guidance a driver sees: the route line on the small map and the arrow over the picture.
// The route is planned once and kept; the truck's progress along it only moves forwards, through
// a short stretch ahead of where it was, so a route that passes close by itself (in and out of
// a yard) is never found on its later or earlier leg. The arrow points at the route's point some
// way ahead of that progress, further the faster the truck goes: never at a place already
// passed. Only when the truck has left the route, or drives away from where the arrow points,
// is a new one planned from where it stands.
// The desktop's overlay and the headless drivers read the same guide.
#pragma once

#include "content/Geometry.h"

#include <functional>
#include <optional>
#include <vector>

namespace hr {

class RouteGuide {
  public:
    // A route from a pose (position, yaw in degrees) to the goal; empty when there is none.
    using Planner = std::function<std::vector<glm::vec2>(glm::vec2, float)>;

    // Metres between the truck's place on the route and the point the arrow shows, at a speed
    // (m/s): enough to show a junction's turn while there is time to take it.
    static float lookAhead(float speed);
    // Metres off the route at which the truck has left it and a new route is planned.
    static constexpr float kLeftRouteMetres = 15.0f;

    explicit RouteGuide(Planner planner) : planner_(std::move(planner)) {}

    // One step of the truck: where it is, the way it faces (unit vector, x/z) and its speed
    // along that (m/s). Plans the first route, follows the progress, replans when it has left.
    void update(glm::vec2 at, glm::vec2 forward, float speed);

    bool hasRoute() const { return !line_.empty(); }
    // The whole route as planned, and how far along it the truck has come.
    const geo::Polyline& line() const { return line_; }
    float progress() const { return along_; }
    float offRoute() const { return offset_; }
    int replans() const { return replans_; }
    // The route still to drive: from the truck's place on it to the goal (the map's line).
    std::vector<glm::vec2> ahead() const;
    // Where the arrow points from, and at: the route's point lookAhead(speed) past the progress.
    glm::vec2 from() const { return at_; }
    glm::vec2 target() const;
    // The arrow's way (unit vector, x/z); nothing without a route or when standing on its end.
    std::optional<glm::vec2> arrow() const;
    std::optional<glm::vec2> goal() const;

  private:
    void plan(glm::vec2 at, glm::vec2 forward);

    Planner planner_;
    geo::Polyline line_;
    float along_ = 0.0f;
    float offset_ = 0.0f;
    float speed_ = 0.0f;
    glm::vec2 at_{0.0f};
    glm::vec2 plannedAt_{0.0f};
    int replans_ = 0;
};

} // namespace hr
