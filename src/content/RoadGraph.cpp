#include "content/RoadGraph.h"

#include <algorithm>
#include <cmath>
#include <glm/geometric.hpp>
#include <limits>
#include <numbers>
#include <queue>

namespace hr {

namespace {
// What a start that makes the truck turn round on the road scores over one ahead of it.
constexpr float kTurningRound = 1000.0f;
// A truck whose heading and an edge's way agree less than this (the cosine) faces across it.
constexpr float kAcross = 0.3f;
// Off the road, roads whose start scores this much worse than the nearest are not tried.
constexpr float kWorthTrying = 60.0f;
// Shut in, a truck is led round the corner of a site's fence: one within this reach, at this
// room from it, among the few nearest it can drive to.
constexpr float kCornerReach = 150.0f;
constexpr float kCornerRoom = 3.0f;
constexpr int kCornersTried = 8;
// How near the end of a wall a way passes at least.
constexpr float kGrazing = 0.5f;
} // namespace

RoadGraph::RoadGraph(const World& world) : world_(world), outgoing_(world.nodes.size()) {
    for (const FenceRun& f : world.fences)
        walls_.emplace_back(f.from, f.to);
    auto addSides = [&](const Building& b) {
        if (!b.solid) return;
        const auto c = b.footprint.corners();
        for (std::size_t k = 0; k < c.size(); ++k)
            walls_.emplace_back(c[k], c[(k + 1) % c.size()]);
    };
    for (const Site& site : world.sites)
        for (const Building& b : site.buildings)
            addSides(b);
    for (const Building& b : world.landmarks)
        addSides(b);
    for (std::size_t i = 0; i < world.pieces.size(); ++i) {
        const RoadPiece& p = world.pieces[i];
        const int pi = static_cast<int>(i);
        edges_.push_back({pi, p.from, p.to, false, p.line.length()});
        outgoing_[static_cast<std::size_t>(p.from)].push_back(static_cast<int>(edges_.size()) - 1);
        if (!p.oneWay) {
            edges_.push_back({pi, p.to, p.from, true, p.line.length()});
            outgoing_[static_cast<std::size_t>(p.to)].push_back(static_cast<int>(edges_.size()) -
                                                                1);
        }
    }
}

bool RoadGraph::clearWay(glm::vec2 a, glm::vec2 b) const {
    // A way that grazes the end of a fence or a building's corner runs into its post.
    return std::none_of(walls_.begin(), walls_.end(), [&](const auto& wall) {
        return geo::segmentsCross(a, b, wall.first, wall.second) ||
               geo::distanceToSegment(wall.first, a, b) < kGrazing ||
               geo::distanceToSegment(wall.second, a, b) < kGrazing;
    });
}

Route RoadGraph::routeToSite(glm::vec2 from, float yawDegrees, const Site& site,
                             const std::vector<std::string>& closedRoads,
                             PadApproach approach) const {
    if (site.yard.contains(from) && clearWay(from, site.pad)) {
        Route across;
        across.points = {from, site.pad};
        across.length = glm::length(site.pad - from);
        return across;
    }
    Route in = route(from, yawDegrees, site.padNode, closedRoads);
    if (approach == PadApproach::YardsWay || site.exitNode < 0 ||
        glm::length(from - world_.nodes[static_cast<std::size_t>(site.exitNode)]) >
            world_.yard.width)
        return in;
    // In by the way out: to the yard's exit, then up its lane against the one-way sense.
    const auto lane = std::find_if(world_.pieces.begin(), world_.pieces.end(), [&](const auto& p) {
        return p.yardOf == site.id && p.from == site.padNode;
    });
    if (lane == world_.pieces.end()) return in;
    Route back = drive(from, yawDegrees, site.exitNode, closedRoads);
    if (!back.found()) return in;
    const geo::Polyline upTheLane = lane->line.reversed();
    for (const glm::vec2& p : upTheLane.points())
        if (glm::length(p - back.points.back()) > 0.5f) back.points.push_back(p);
    back.pieces.push_back(static_cast<int>(lane - world_.pieces.begin()));
    back = rounded(std::move(back));
    // Driving on past the way out to the way in and round the yard is never as long as this:
    // only a way in that goes round the block is given up for it.
    float yardLoop = world_.yard.width;
    for (const RoadPiece& p : world_.pieces)
        if (p.yardOf == site.id) yardLoop += p.line.length();
    if (!in.found() || in.length > back.length + yardLoop) return back;
    return in;
}

Route RoadGraph::route(glm::vec2 from, float yawDegrees, int toNode,
                       const std::vector<std::string>& closedRoads) const {
    return rounded(drive(from, yawDegrees, toNode, closedRoads));
}

Route RoadGraph::rounded(Route raw) const {
    raw.points = smoothCorners(raw.points, world_.junctionRadius);
    raw.length = geo::Polyline(raw.points).length();
    return raw;
}

Route RoadGraph::drive(glm::vec2 from, float yawDegrees, int toNode,
                       const std::vector<std::string>& closedRoads, bool mayGoRound) const {
    if (toNode < 0 || static_cast<std::size_t>(toNode) >= world_.nodes.size()) return {};
    const glm::vec2 heading = geo::headingOf(yawDegrees);

    // The edge the truck is on: near it and pointing the way the truck faces; off the road,
    // the nearest edge that does not make it turn round.
    std::vector<Start> starts(edges_.size());
    for (std::size_t e = 0; e < edges_.size(); ++e) {
        const Edge& edge = edges_[e];
        const geo::Polyline& line = world_.pieces[static_cast<std::size_t>(edge.piece)].line;
        auto proj = line.project(from);
        float along = edge.reversed ? line.length() - proj.along : proj.along;
        glm::vec2 dir = line.directionAt(proj.along) * (edge.reversed ? -1.0f : 1.0f);
        const float agree = glm::dot(dir, heading);
        const float remaining = edge.length - along;
        float score = proj.distance + (1.0f - agree) * 25.0f;
        // On it, a truck facing across it would have to turn round; off it, only one that
        // faces away.
        if (agree < (proj.distance > world_.roadWidth * 0.5f ? -kAcross : kAcross))
            score += kTurningRound;
        if (remaining < 0.5f) score += 50.0f; // at its very end: the next edge fits better
        starts[e] = {static_cast<int>(e), along, proj.distance, score, proj.point, agree};
    }
    // Off the road, a road behind a fence (a yard's own, seen from outside it) or a building
    // is no way back onto the roads: the best start the truck can drive to straight, among the
    // few best; shut in, the best of all.
    std::vector<Start> ranked = starts;
    const std::size_t looked = std::min<std::size_t>(ranked.size(), 12);
    std::partial_sort(ranked.begin(), ranked.begin() + static_cast<std::ptrdiff_t>(looked),
                      ranked.end(),
                      [](const Start& a, const Start& b) { return a.score < b.score; });
    Start best = ranked.empty() ? Start{} : ranked.front();
    bool reached = false;
    for (std::size_t k = 0; k < looked && !reached; ++k)
        if (ranked[k].off <= world_.roadWidth * 0.5f || clearWay(from, ranked[k].point)) {
            best = ranked[k];
            reached = true;
        }
    if (best.edge < 0) return {};
    if (!reached && mayGoRound) {
        Route round = roundTheCorner(from, toNode, closedRoads);
        if (round.found()) return round;
    }
    Route out = driveFrom(from, heading, best, toNode, closedRoads);
    if (best.off <= world_.roadWidth * 0.5f) return out;
    // Off the road, the nearest road the truck faces along is not always the way to take: a
    // truck that ran past a junction onto the grass has the road it missed beside it, and the
    // road ahead may lead a long way round. Each road it can drive to straight, without
    // turning round, is tried; the shortest drive wins, counting the turn onto it.
    auto turnOnto = [](const Start& s) { return s.score - s.off; };
    float bestCost = out.found() ? geo::Polyline(out.points).length() + turnOnto(best)
                                 : std::numeric_limits<float>::max();
    for (std::size_t k = 0; k < looked; ++k) {
        const Start& other = ranked[k];
        if (other.edge == best.edge || other.score > best.score + kWorthTrying ||
            !clearWay(from, other.point))
            continue;
        Route tried = driveFrom(from, heading, other, toNode, closedRoads);
        if (!tried.found()) continue;
        const float cost = geo::Polyline(tried.points).length() + turnOnto(other);
        if (cost < bestCost) {
            bestCost = cost;
            out = std::move(tried);
        }
    }
    return out;
}

Route RoadGraph::roundTheCorner(glm::vec2 from, int toNode,
                                const std::vector<std::string>& closedRoads) const {
    // Just outside the ends of the fences nearby (the corners of a site's grounds), nearest
    // first: the truck drives to one straight and from there onto the roads.
    std::vector<glm::vec2> corners;
    for (const FenceRun& f : world_.fences)
        for (const glm::vec2 end : {f.from, f.to})
            if (glm::length(end - from) < kCornerReach)
                for (const glm::vec2 out :
                     {glm::vec2(1, 1), glm::vec2(1, -1), glm::vec2(-1, 1), glm::vec2(-1, -1)})
                    corners.push_back(end + out * (kCornerRoom / std::sqrt(2.0f)));
    std::sort(corners.begin(), corners.end(), [&](glm::vec2 a, glm::vec2 b) {
        return glm::length(a - from) < glm::length(b - from);
    });
    Route best;
    float bestLength = std::numeric_limits<float>::max();
    int tried = 0;
    for (const glm::vec2 corner : corners) {
        if (tried == kCornersTried) break;
        if (glm::length(corner - from) < 1.0f || !clearWay(from, corner)) continue;
        ++tried;
        Route on =
            drive(corner, geo::yawOf(glm::normalize(corner - from)), toNode, closedRoads, false);
        if (!on.found() || !clearWay(on.points[0], on.points[1])) continue;
        const float length = glm::length(corner - from) + geo::Polyline(on.points).length();
        if (length >= bestLength) continue;
        bestLength = length;
        on.points.insert(on.points.begin(), from);
        best = std::move(on);
    }
    return best;
}

Route RoadGraph::driveFrom(glm::vec2 from, glm::vec2 heading, const Start& start, int toNode,
                           const std::vector<std::string>& closedRoads) const {
    Route out;
    const int startEdge = start.edge;
    const float startAlong = start.along;
    const float startOff = start.off;
    auto closed = [&](const Edge& e) {
        const std::string& road = world_.pieces[static_cast<std::size_t>(e.piece)].roadId;
        return std::find(closedRoads.begin(), closedRoads.end(), road) != closedRoads.end();
    };

    // Dijkstra over edges rather than nodes: a truck with a trailer cannot turn round at a
    // junction, so the edge just driven never leads back along its own piece.
    const Edge& first = edges_[static_cast<std::size_t>(startEdge)];
    const std::size_t m = edges_.size();
    std::vector<float> dist(m, std::numeric_limits<float>::max());
    std::vector<int> via(m, -1);
    using Item = std::pair<float, int>;
    std::priority_queue<Item, std::vector<Item>, std::greater<>> todo;
    dist[static_cast<std::size_t>(startEdge)] = 0.0f;
    todo.push({0.0f, startEdge});
    int goal = -1;
    while (!todo.empty()) {
        auto [d, ei] = todo.top();
        todo.pop();
        if (d > dist[static_cast<std::size_t>(ei)]) continue;
        const Edge& at = edges_[static_cast<std::size_t>(ei)];
        if (at.to == toNode) {
            goal = ei;
            break;
        }
        for (int ni : outgoing_[static_cast<std::size_t>(at.to)]) {
            const Edge& next = edges_[static_cast<std::size_t>(ni)];
            if (next.piece == at.piece || closed(next)) continue;
            const float nd = d + next.length;
            if (nd < dist[static_cast<std::size_t>(ni)]) {
                dist[static_cast<std::size_t>(ni)] = nd;
                via[static_cast<std::size_t>(ni)] = ei;
                todo.push({nd, ni});
            }
        }
    }
    if (goal < 0) return out;

    std::vector<int> chain;
    for (int ei = goal; ei != startEdge; ei = via[static_cast<std::size_t>(ei)])
        chain.push_back(ei);
    std::reverse(chain.begin(), chain.end());

    auto edgeLine = [&](const Edge& e) {
        const geo::Polyline& line = world_.pieces[static_cast<std::size_t>(e.piece)].line;
        return e.reversed ? line.reversed() : line;
    };
    std::vector<glm::vec2> pts{from};
    auto append = [&](const std::vector<glm::vec2>& more) {
        for (const auto& p : more)
            if (glm::length(p - pts.back()) > 0.5f) pts.push_back(p);
    };
    const geo::Polyline firstLine = edgeLine(first);
    // Off the road the way back joins it ahead, as far along as the truck is off it: a truck
    // rolling on beside the road is led onto it at an angle. Joined where it stands, the
    // route's first corner would fall behind it at once and the arrow point back there.
    const float offRoad = std::max(0.0f, startOff - world_.roadWidth * 0.5f);
    float join = std::min(startAlong + offRoad, firstLine.length());
    if (!clearWay(from, firstLine.pointAt(join))) join = startAlong;
    append(firstLine.slice(join, firstLine.length()).points());
    out.pieces.push_back(first.piece);
    for (int ei : chain) {
        const Edge& e = edges_[static_cast<std::size_t>(ei)];
        append(edgeLine(e).points());
        out.pieces.push_back(e.piece);
    }
    if (offRoad > 0.0f)
        pts = joinAhead(pts, heading, startOff,
                        [this](glm::vec2 a, glm::vec2 b) { return clearWay(a, b); });
    out.points = std::move(pts);
    return out;
}

std::vector<glm::vec2> joinAhead(const std::vector<glm::vec2>& points, glm::vec2 heading,
                                 float offRoad,
                                 const std::function<bool(glm::vec2, glm::vec2)>& clear) {
    if (points.size() < 3) return points;
    const glm::vec2 from = points.front();
    const geo::Polyline road(std::vector<glm::vec2>(points.begin() + 1, points.end()));
    // Cut across to the first place on the road within this turn of the way the truck faces,
    // not further off than a few times its distance from the road.
    const float widest = std::cos(45.0f * std::numbers::pi_v<float> / 180.0f);
    const float reach = 3.0f * offRoad;
    for (float s = 0.0f; s <= road.length(); s += 1.0f) {
        const glm::vec2 to = road.pointAt(s) - from;
        const float d = glm::length(to);
        if (d > reach) break;
        if (d < 1e-3f || glm::dot(to / d, heading) < widest) continue;
        if (clear && !clear(from, road.pointAt(s))) continue;
        const geo::Polyline rest = road.slice(s, road.length());
        std::vector<glm::vec2> out{from};
        out.insert(out.end(), rest.points().begin(), rest.points().end());
        return out;
    }
    return points;
}

std::vector<glm::vec2> smoothCorners(const std::vector<glm::vec2>& points, float radius) {
    if (points.size() < 3 || radius <= 0.0f) return points;
    std::vector<glm::vec2> out{points.front()};
    for (std::size_t i = 1; i + 1 < points.size(); ++i) {
        const glm::vec2 a = points[i] - points[i - 1];
        const glm::vec2 b = points[i + 1] - points[i];
        const float la = glm::length(a);
        const float lb = glm::length(b);
        if (la < 1e-3f || lb < 1e-3f) continue;
        const glm::vec2 d1 = a / la;
        const glm::vec2 d2 = b / lb;
        const float turn = std::acos(std::clamp(glm::dot(d1, d2), -1.0f, 1.0f));
        // Gentle bends stay as they are. Near a full reversal the tangent grows without bound and
        // perp below would have no direction.
        if (turn < 15.0f * std::numbers::pi_v<float> / 180.0f ||
            turn > 175.0f * std::numbers::pi_v<float> / 180.0f) {
            out.push_back(points[i]);
            continue;
        }
        // Distance from the corner to where the arc begins and ends. Half of each neighbour is the
        // limit, so arcs at both ends of a segment cannot overlap. For a 90 degree turn with
        // radius 10 between lengths 30 and 12, t is min(10, 15, 6) = 6, and r shrinks to 6 as
        // well.
        const float t = std::min({radius * std::tan(turn * 0.5f), la * 0.5f, lb * 0.5f});
        const float r = t / std::tan(turn * 0.5f);
        // The part of d2 square to d1, which points to the inside of the turn whether it goes left
        // or right.
        const glm::vec2 perp = glm::normalize(d2 - d1 * glm::dot(d1, d2));
        const glm::vec2 t1 = points[i] - d1 * t;
        const glm::vec2 center = t1 + perp * r;
        // Steps of at most 6 degrees: a 45 degree turn gives 8 steps and 9 points.
        const int steps = std::max(
            2, static_cast<int>(std::ceil(turn / (6.0f * std::numbers::pi_v<float> / 180.0f))));
        for (int k = 0; k <= steps; ++k) {
            const float phi = turn * static_cast<float>(k) / static_cast<float>(steps);
            // At phi = 0 this is t1, and at the full turn it is the point t beyond the corner
            // along d2, so the arc joins both straights without a kink.
            out.push_back(center - perp * (r * std::cos(phi)) + d1 * (r * std::sin(phi)));
        }
    }
    out.push_back(points.back());
    return out;
}

} // namespace hr
