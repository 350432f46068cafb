// Routes along the roads of the world: the shortest drive from a truck's pose to a node (a
// site's pad), never through a closed road and never against a one-way yard. The autopilot,
// the budget tool and the desktop's navigation arrow all route here.
#pragma once

#include "content/World.h"

#include <string>
#include <vector>

namespace hr {

struct Route {
    std::vector<glm::vec2> points; // from the truck to the goal, corners rounded at junctions
    float length = 0.0f;
    std::vector<int> pieces; // the world's road pieces driven, in order
    bool found() const { return points.size() >= 2; }
};

class RoadGraph {
  public:
    explicit RoadGraph(const World& world);

    const World& world() const { return world_; }
    // The shortest route from a pose to a node. Closed roads are named by their road id; the
    // piece the truck stands on is driven even when closed (it has to get off somehow).
    Route route(glm::vec2 from, float yawDegrees, int toNode,
                const std::vector<std::string>& closedRoads = {}) const;
    // The route to a site's pad. From inside the site's own yard it is straight across the
    // paving: the pad is in sight, and the yard's one-way road would lead out and round the
    // block to come in again.
    Route routeToSite(glm::vec2 from, float yawDegrees, const Site& site,
                      const std::vector<std::string>& closedRoads = {}) const;

  private:
    struct Edge {
        int piece;
        int from;
        int to;
        bool reversed;
        float length;
    };
    const World& world_;
    std::vector<Edge> edges_;
    std::vector<std::vector<int>> outgoing_; // per node: edge indices
};

// A route from a truck `offRoad` metres off the road (its first point) that cuts across to the
// first place on the road ahead of it, as a driver would: off the road inside a bend, the way
// back to where the road was left would lead sideways or back round the corner.
std::vector<glm::vec2> joinAhead(const std::vector<glm::vec2>& points, glm::vec2 heading,
                                 float offRoad);

// Rounds the corners of a driven line where it turns sharply (at junctions), with arcs of at
// most `radius` that fit in half of each neighbouring straight.
std::vector<glm::vec2> smoothCorners(const std::vector<glm::vec2>& points, float radius);

} // namespace hr
