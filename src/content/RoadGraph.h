// Routes along the roads of the world: the shortest drive from a truck's pose to a node (a
// site's pad), never through a closed road and never against a one-way yard, and from off the
// road never through a fence or a building to reach it. The autopilot, the budget tool and the
// desktop's navigation arrow all route here.
#pragma once

#include "content/World.h"

#include <functional>
#include <limits>
#include <string>
#include <utility>
#include <vector>

namespace hr {

struct Route {
    std::vector<glm::vec2> points; // from the truck to the goal, corners rounded at junctions
    float length = 0.0f;
    std::vector<int> pieces; // the world's road pieces driven, in order
    bool found() const { return points.size() >= 2; }
};

// How a truck may come onto a site's pad. A parking bay is taken the yard's way, facing its
// way out; any other pad may also be reached in by the yard's way out, against its one-way
// sense, where the way in lies round the block.
enum class PadApproach { YardsWay, EitherOpening };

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
    // block to come in again. Near the yard's way out, where the way in means going round the
    // block, it may lead in there (see PadApproach).
    Route routeToSite(glm::vec2 from, float yawDegrees, const Site& site,
                      const std::vector<std::string>& closedRoads = {},
                      PadApproach approach = PadApproach::YardsWay) const;
    // Whether a truck can drive straight from a to b: no fence and no solid building's wall
    // stands across the way.
    bool clearWay(glm::vec2 a, glm::vec2 b) const;

  private:
    struct Edge {
        int piece;
        int from;
        int to;
        bool reversed;
        float length;
    };
    // Where a drive starts: an edge, how far along it and how far off it the truck is, and how
    // badly it fits the truck's pose (lower is better).
    struct Start {
        int edge = -1;
        float along = 0.0f;
        float off = 0.0f;
        float score = std::numeric_limits<float>::max();
        glm::vec2 point{0.0f}; // the nearest point of the edge
        float agree = 1.0f;    // cosine between the truck's heading and the edge's way there
    };
    // The drive along the roads before its corners are rounded. Off the road where no road is
    // in reach straight, it goes round the corner of a fence first, if it may.
    Route drive(glm::vec2 from, float yawDegrees, int toNode,
                const std::vector<std::string>& closedRoads, bool mayGoRound = true) const;
    Route roundTheCorner(glm::vec2 from, int toNode,
                         const std::vector<std::string>& closedRoads) const;
    Route driveFrom(glm::vec2 from, glm::vec2 heading, const Start& start, int toNode,
                    const std::vector<std::string>& closedRoads) const;
    Route rounded(Route raw) const;

    const World& world_;
    std::vector<std::pair<glm::vec2, glm::vec2>> walls_; // fence runs and buildings' sides
    std::vector<Edge> edges_;
    std::vector<std::vector<int>> outgoing_; // per node: edge indices
};

// A route from a truck `offRoad` metres off the road (its first point) that cuts across to the
// first place on the road ahead of it, as a driver would: off the road inside a bend, the way
// back to where the road was left would lead sideways or back round the corner. Only a place
// the truck can drive to straight (`clear`, when given) is taken.
std::vector<glm::vec2> joinAhead(const std::vector<glm::vec2>& points, glm::vec2 heading,
                                 float offRoad,
                                 const std::function<bool(glm::vec2, glm::vec2)>& clear = {});

// Rounds the corners of a driven line where it turns sharply (at junctions), with arcs of at
// most `radius` that fit in half of each neighbouring straight.
std::vector<glm::vec2> smoothCorners(const std::vector<glm::vec2>& points, float radius);

} // namespace hr
