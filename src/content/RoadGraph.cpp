#include "content/RoadGraph.h"

#include <algorithm>
#include <cmath>
#include <glm/geometric.hpp>
#include <limits>
#include <numbers>
#include <queue>

namespace hr {

RoadGraph::RoadGraph(const World& world) : world_(world), outgoing_(world.nodes.size()) {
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

Route RoadGraph::routeToSite(glm::vec2 from, float yawDegrees, const Site& site,
                             const std::vector<std::string>& closedRoads) const {
    if (!site.yard.contains(from)) return route(from, yawDegrees, site.padNode, closedRoads);
    Route across;
    across.points = {from, site.pad};
    across.length = glm::length(site.pad - from);
    return across;
}

Route RoadGraph::route(glm::vec2 from, float yawDegrees, int toNode,
                       const std::vector<std::string>& closedRoads) const {
    Route out;
    if (toNode < 0 || static_cast<std::size_t>(toNode) >= world_.nodes.size()) return out;
    const glm::vec2 heading = geo::headingOf(yawDegrees);

    // The edge the truck is on: near it and pointing the way the truck faces; off the road,
    // the nearest edge that does not make it turn round.
    int startEdge = -1;
    float startAlong = 0.0f;
    float startOff = 0.0f;
    float bestScore = std::numeric_limits<float>::max();
    for (std::size_t e = 0; e < edges_.size(); ++e) {
        const Edge& edge = edges_[e];
        const geo::Polyline& line = world_.pieces[static_cast<std::size_t>(edge.piece)].line;
        auto proj = line.project(from);
        float along = edge.reversed ? line.length() - proj.along : proj.along;
        glm::vec2 dir = line.directionAt(proj.along) * (edge.reversed ? -1.0f : 1.0f);
        const float agree = glm::dot(dir, heading);
        const float remaining = edge.length - along;
        float score = proj.distance + (1.0f - agree) * 25.0f;
        if (agree < 0.3f) score += 1000.0f;
        if (remaining < 0.5f) score += 50.0f; // at its very end: the next edge fits better
        if (score < bestScore) {
            bestScore = score;
            startEdge = static_cast<int>(e);
            startAlong = along;
            startOff = proj.distance;
        }
    }
    if (startEdge < 0) return out;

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
    const float join = std::min(startAlong + offRoad, firstLine.length());
    append(firstLine.slice(join, firstLine.length()).points());
    out.pieces.push_back(first.piece);
    for (int ei : chain) {
        const Edge& e = edges_[static_cast<std::size_t>(ei)];
        append(edgeLine(e).points());
        out.pieces.push_back(e.piece);
    }
    if (offRoad > 0.0f) pts = joinAhead(pts, heading, startOff);
    out.points = smoothCorners(pts, world_.junctionRadius);
    out.length = geo::Polyline(out.points).length();
    return out;
}

std::vector<glm::vec2> joinAhead(const std::vector<glm::vec2>& points, glm::vec2 heading,
                                 float offRoad) {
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
        if (turn < 15.0f * std::numbers::pi_v<float> / 180.0f ||
            turn > 175.0f * std::numbers::pi_v<float> / 180.0f) {
            out.push_back(points[i]);
            continue;
        }
        const float t = std::min({radius * std::tan(turn * 0.5f), la * 0.5f, lb * 0.5f});
        const float r = t / std::tan(turn * 0.5f);
        const glm::vec2 perp = glm::normalize(d2 - d1 * glm::dot(d1, d2));
        const glm::vec2 t1 = points[i] - d1 * t;
        const glm::vec2 center = t1 + perp * r;
        const int steps = std::max(
            2, static_cast<int>(std::ceil(turn / (6.0f * std::numbers::pi_v<float> / 180.0f))));
        for (int k = 0; k <= steps; ++k) {
            const float phi = turn * static_cast<float>(k) / static_cast<float>(steps);
            out.push_back(center - perp * (r * std::cos(phi)) + d1 * (r * std::sin(phi)));
        }
    }
    out.push_back(points.back());
    return out;
}

} // namespace hr
