/*
 * Turns the text of a county into a World, or into an error naming the entry and field at fault.
 * parseWorld() hands the parsed JSON to a WorldParser, whose steps run in a fixed order and stop
 * at the first failure; they append to one shared World, and later steps look things up in what
 * earlier ones wrote. Roads are first kept whole, then cut where the yards of the sites join them,
 * and the resulting pieces are what the checks, the trees and the bridges work from. The lookups
 * on World at the end serve the parser while it is still filling that World.
 */
#include "content/World.h"
#include "content/BoxIndex.h"
#include "content/Occupancy.h"
#include "content/Quote.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <glm/geometric.hpp>
#include <iterator>
#include <map>
#include <queue>
#include <set>

namespace hr {

namespace {

constexpr float kArcStepDegrees = 6.0f;
// Trees in all the woods together (the shipped county has a few hundred).
constexpr int kMostTrees = 50000;

// A small deterministic generator, so the woods look the same on every machine.
class Scatter {
  public:
    // Seed 0 starts from state 1: a state of 0 would stay 0 through every shift and xor in next().
    // The product wraps modulo 2^32, which is well defined for unsigned numbers.
    explicit Scatter(std::uint32_t seed) : state_(seed * 2654435761u + 1u) {}
    float next() { // [0, 1)
        state_ ^= state_ << 13;
        state_ ^= state_ >> 17;
        state_ ^= state_ << 5;
        // Only the top 24 bits are used, as many as a float holds exactly, so the largest result
        // is 16777215/16777216 and rounding can't lift it to 1.
        return static_cast<float>(state_ >> 8) / 16777216.0f;
    }

  private:
    std::uint32_t state_;
};

// A place where a yard's lane leaves or joins a road: metres from the road's start, and the index
// of the node made there. sites() collects them and splitRoads() cuts the road at them.
struct Cut {
    float along;
    int node;
};

// Fills a World it doesn't own and reports through a reader it doesn't own, so both must outlive
// it. It is good for one parse() on an empty World, since the steps only append. After a failure
// the World is left partly filled.
class WorldParser {
  public:
    WorldParser(World& w, DataReader& r) : w_(w), r_(r) {}

    // The plain numbers come first because the later steps measure with them: the road width, for
    // instance, decides how far buildings, hills and water must keep from a centre line.
    bool parse(const Json& root) {
        if (!r_.isRecord(root, "")) return false;
        if (!r_.number(root, "size", "", w_.size, 2000.0f)) return false;
        if (w_.size < 200.0f || w_.size > 20000.0f)
            return r_.fail("", "size", "must be between 200 and 20000 metres");
        if (!r_.number(root, "roadWidth", "", w_.roadWidth, 12.0f)) return false;
        if (w_.roadWidth < 6.0f || w_.roadWidth > 40.0f)
            return r_.fail("", "roadWidth", "must be between 6 and 40 metres");
        if (!r_.number(root, "junctionRadius", "", w_.junctionRadius, 14.0f)) return false;
        if (w_.junctionRadius < 0.0f || w_.junctionRadius > 60.0f)
            return r_.fail("", "junctionRadius", "must be between 0 and 60 metres");
        // A null record means either that the field is missing, which is allowed, or that it is
        // wrong; r_.ok() tells the two apart. The optional lists below work the same way.
        if (const Json* yard = r_.record(root, "yard", "", false)) {
            if (!r_.number(*yard, "width", "yard", w_.yard.width, 80.0f) ||
                !r_.number(*yard, "depth", "yard", w_.yard.depth, 40.0f) ||
                !r_.number(*yard, "radius", "yard", w_.yard.radius, 18.0f) ||
                !r_.number(*yard, "padOffset", "yard", w_.yard.padOffset, 15.0f))
                return false;
            if (std::abs(w_.yard.padOffset) > w_.yard.width * 0.5f - w_.yard.radius - 10.0f)
                return r_.fail("yard", "padOffset", "puts the pad in a corner of the yard");
            // The far side of the yard must keep at least 20 m of straight between its two rounded
            // corners: with a radius of 18 m the width must be 56 m or more.
            if (w_.yard.width < 2.0f * w_.yard.radius + 20.0f)
                return r_.fail("yard", "width", "too narrow for its corners");
            // Beyond the corner's radius the lane needs another road width of depth: 18 + 12 = 30
            // m for a radius of 18 m and a road of 12 m.
            if (w_.yard.depth < w_.yard.radius + w_.roadWidth)
                return r_.fail("yard", "depth", "too shallow for its corners");
        } else if (!r_.ok()) {
            return false;
        }
        if (const Json* ground = r_.record(root, "ground", "", false)) {
            if (!r_.triple(*ground, "color", "ground", w_.groundColor, w_.groundColor))
                return false;
        } else if (!r_.ok()) {
            return false;
        }
        // The order matters. Roads look up nodes, sites cut roads, and splitRoads() must come
        // before anything that measures distance to a road, since until then only yard lanes are
        // in the pieces. Turbines, props, fences and woods each keep clear of what was placed
        // before them, so moving one step changes what it can see.
        return nodes(root) && roads(root) && water(root) && sites(root) && splitRoads() &&
               zones(root) && hills(root) && landmarks(root) && validate() && turbines(root) &&
               props(root) && fences(root) && woods(root) && findBridges();
    }

  private:
    // An entry is named by its index in errors until its id is known, and by the id from then on.
    // A node's index is its position in both nodeIds and nodes, so the two must grow together.
    bool nodes(const Json& root) {
        const Json* list = r_.list(root, "nodes", "");
        if (!list) return false;
        for (std::size_t i = 0; i < list->size(); ++i) {
            const Json& n = (*list)[i];
            const std::string entry = "nodes[" + std::to_string(i) + "]";
            std::string id;
            glm::vec2 at;
            if (!r_.isRecord(n, entry) || !r_.text(n, "id", entry, id)) return false;
            const std::string named = "node " + inQuotes(id);
            if (id.empty()) return r_.fail(entry, "id", "must not be empty");
            if (w_.node(id) >= 0) return r_.fail(named, "id", "used twice");
            if (!r_.point(n, "at", named, at)) return false;
            if (!w_.onMap(at, 60.0f))
                return r_.fail(named, "at", "lies outside the map or within 60 m of its edge");
            w_.nodeIds.push_back(id);
            w_.nodes.push_back(at);
        }
        if (w_.nodes.size() < 2) return r_.fail("", "nodes", "needs at least two nodes");
        return true;
    }

    // Builds each road's centre line from its first node through the "via" points to its last
    // node, with the bends rounded. The lines stay whole here; pieces come from splitRoads() once
    // the sites have marked their cuts.
    bool roads(const Json& root) {
        const Json* list = r_.list(root, "roads", "");
        if (!list) return false;
        for (std::size_t i = 0; i < list->size(); ++i) {
            const Json& j = (*list)[i];
            const std::string entry = "roads[" + std::to_string(i) + "]";
            std::string id, name, from, to;
            if (!r_.isRecord(j, entry) || !r_.text(j, "id", entry, id)) return false;
            const std::string named = "road " + inQuotes(id);
            if (id.empty()) return r_.fail(entry, "id", "must not be empty");
            if (w_.hasRoad(id)) return r_.fail(named, "id", "used twice");
            if (!r_.text(j, "name", named, name, std::string("Road")) ||
                !r_.text(j, "from", named, from) || !r_.text(j, "to", named, to))
                return false;
            // The nodes of the yards don't exist yet, so a road can only begin and end at nodes
            // listed in the file.
            const int a = w_.node(from);
            const int b = w_.node(to);
            if (a < 0) return r_.fail(named, "from", "no node " + inQuotes(from));
            if (b < 0) return r_.fail(named, "to", "no node " + inQuotes(to));
            std::vector<glm::vec2> controls{w_.nodes[a]};
            if (const Json* via = r_.list(j, "via", named, false)) {
                for (std::size_t k = 0; k < via->size(); ++k) {
                    const Json& p = (*via)[k];
                    if (!p.is_array() || p.size() != 2 || !p[0].is_number() || !p[1].is_number())
                        return r_.fail(named, "via",
                                       "point " + std::to_string(k) + " must be [x, z]");
                    controls.emplace_back(p[0].get<float>(), p[1].get<float>());
                }
            } else if (!r_.ok()) {
                return false;
            }
            controls.push_back(w_.nodes[b]);
            float radius = 0.0f;
            if (!r_.number(j, "radius", named, radius, 60.0f)) return false;
            if (radius < 10.0f || radius > 1000.0f)
                return r_.fail(named, "radius", "must be between 10 and 1000 metres");
            std::string problem;
            // An empty result means the bends can't be rounded with this radius, and `problem`
            // then holds the reason for the error.
            auto points = geo::roundCorners(controls, radius, kArcStepDegrees, &problem);
            if (!points) return r_.fail(named, "via", problem);
            geo::Polyline line(std::move(*points));
            if (line.length() < 60.0f) return r_.fail(named, "", "shorter than 60 m");
            // The rounded line is tested, not the control points. The map is a square, so when all
            // the points of the line are inside the margin, the straight stretches between them
            // are too.
            for (const auto& p : line.points())
                if (!w_.onMap(p, 40.0f))
                    return r_.fail(named, "via", "runs within 40 m of the map's edge");
            // These five lists are indexed by the same road number. A road must be added to all of
            // them or to none, because sites() and splitRoads() use one index for them all.
            w_.roadIds.push_back(id);
            roadLines_.push_back(std::move(line));
            roadNames_.push_back(name);
            roadEnds_.emplace_back(a, b);
            cuts_.emplace_back();
        }
        if (w_.roadIds.empty()) return r_.fail("", "roads", "needs at least one road");
        return true;
    }

    bool water(const Json& root) {
        const Json* list = r_.list(root, "water", "", false);
        if (!list) return r_.ok();
        for (std::size_t i = 0; i < list->size(); ++i) {
            const Json& j = (*list)[i];
            const std::string entry = "water[" + std::to_string(i) + "]";
            WaterArea a;
            // The name falls back to the entry's label, such as "water[3]", so that a later error
            // can still point at it. Water counts as a hazard unless the file says otherwise, and
            // a road may not touch hazard water.
            if (!r_.isRecord(j, entry) || !r_.text(j, "name", entry, a.name, entry) ||
                !rect(j, entry, a.area) || !r_.flag(j, "hazard", entry, a.hazard, true))
                return false;
            w_.water.push_back(std::move(a));
        }
        return true;
    }

    bool rect(const Json& j, const std::string& entry, geo::Rect& out) {
        if (!r_.point(j, "center", entry, out.center) || !r_.point(j, "size", entry, out.size) ||
            !r_.number(j, "yaw", entry, out.yaw, 0.0f))
            return false;
        // A size of zero is refused as well as a negative one. Water, zones and woods all read
        // their areas through here.
        if (out.size.x <= 0.0f || out.size.y <= 0.0f)
            return r_.fail(entry, "size", "must be positive");
        return inCounty(out, entry, "center");
    }

    // Everything lies within the county's square: what lies far outside it would only be
    // drawn, fenced and checked for nothing (a building a million kilometres off once made a
    // fence of hundreds of millions of panels).
    bool inCounty(const geo::Rect& area, const std::string& entry, std::string_view field) {
        // Testing the corners is enough, since a rectangle lies inside the square when its corners
        // do. The margin of -1 lets a corner stand up to 1 m past the edge, so an area drawn right
        // up to the border isn't refused over rounding.
        for (glm::vec2 c : area.corners())
            if (!w_.onMap(c, -1.0f)) return r_.fail(entry, field, "reaches outside the county");
        return true;
    }

    // Reads what site buildings and landmarks have in common. Footprint and height are left to the
    // caller, because a site's building is placed in the site's frame and a landmark on the map.
    bool building(const Json& j, const std::string& entry, Building& b) {
        if (!r_.isRecord(j, entry) || !r_.text(j, "kind", entry, b.kind, std::string("shed")) ||
            !r_.text(j, "mesh", entry, b.mesh, std::string()) ||
            !r_.triple(j, "color", entry, b.color, glm::vec3(0.75f)) ||
            !r_.flag(j, "solid", entry, b.solid, true) ||
            !r_.number(j, "base", entry, b.base, 0.0f))
            return false;
        return true;
    }

    // Three numbers: width, depth and height.
    bool sizes(const Json& j, const std::string& entry, glm::vec3& size) {
        if (!r_.triple(j, "size", entry, size)) return false;
        if (size.x <= 0.0f || size.y <= 0.0f || size.z <= 0.0f)
            return r_.fail(entry, "size", "must be positive");
        return true;
    }

    // Each site hangs a one-way lane on one straight side of a road: it leaves at the entry, runs
    // out, along past the pad and back to the exit. For a yard 80 m wide at 500 m along the road,
    // the entry is at 460 m and the exit at 540 m. The site's nodes, cuts, two lane pieces, apron,
    // sign and buildings are all worked out from that one point on the road.
    bool sites(const Json& root) {
        const Json* list = r_.list(root, "sites", "");
        if (!list) return false;
        for (std::size_t i = 0; i < list->size(); ++i) {
            const Json& j = (*list)[i];
            const std::string entry = "sites[" + std::to_string(i) + "]";
            Site s;
            std::string side;
            glm::vec2 near;
            if (!r_.isRecord(j, entry) || !r_.text(j, "id", entry, s.id)) return false;
            const std::string named = "site " + inQuotes(s.id);
            if (s.id.empty()) return r_.fail(entry, "id", "must not be empty");
            if (w_.site(s.id)) return r_.fail(named, "id", "used twice");
            if (!r_.text(j, "name", named, s.name) || !r_.text(j, "sign", named, s.sign, s.name) ||
                !r_.text(j, "road", named, s.roadId) || !r_.point(j, "near", named, near) ||
                !r_.text(j, "side", named, side))
                return false;
            if (side != "left" && side != "right")
                return r_.fail(named, "side", "must be \"left\" or \"right\"");
            const auto road = std::find(w_.roadIds.begin(), w_.roadIds.end(), s.roadId);
            if (road == w_.roadIds.end())
                return r_.fail(named, "road", "no road " + inQuotes(s.roadId));
            const std::size_t ri = static_cast<std::size_t>(road - w_.roadIds.begin());
            const geo::Polyline& line = roadLines_[ri];
            const auto proj = line.project(near);
            // "near" needn't lie exactly on the centre line: it may be up to one road width off,
            // and from here on only its projection on the line is used.
            if (proj.distance > w_.roadWidth)
                return r_.fail(named, "near", "is not on road " + inQuotes(s.roadId));
            const float halfWidth = w_.yard.width * 0.5f;
            const float s1 = proj.along - halfWidth;
            const float s2 = proj.along + halfWidth;
            // This also sets the shortest road that can take a site: a yard 80 m wide needs 50 +
            // 80 + 50 = 180 m.
            if (s1 < 50.0f || s2 > line.length() - 50.0f)
                return r_.fail(named, "near",
                               "its yard must be at least 50 m from the road's ends");
            // Straight means that one segment of the line covers the yard and 10 m more at both
            // ends. For a yard from 460 to 540 m, that segment must start at 450 m or before and
            // end at 550 m or after.
            const std::size_t seg = line.segmentAt(proj.along);
            if (line.distanceAt(seg) > s1 - 10.0f || line.distanceAt(seg + 1) < s2 + 10.0f)
                return r_.fail(named, "near", "its yard must lie on a straight part of the road");
            // The direction runs from the road's "from" node to its "to" node, so swapping those
            // two in the file puts a "left" site on the other side of the road.
            s.along = line.directionAt(proj.along);
            s.out = side == "left" ? geo::leftOf(s.along) : geo::rightOf(s.along);
            s.roadPoint = line.pointAt(proj.along);
            // The pad lies on the far side of the lane, `depth` out from the road and `padOffset`
            // along it from the middle of the yard; a negative offset moves it towards the entry.
            s.pad = s.roadPoint + s.along * w_.yard.padOffset + s.out * w_.yard.depth;
            s.padYaw = geo::yawOf(s.along);
            const glm::vec2 j1 = line.pointAt(s1);
            const glm::vec2 j2 = line.pointAt(s2);
            std::string problem;
            // The four points run in driving order: off the road, out, along and back. That order
            // is what makes the first slice below lead in and the second lead out.
            auto yardPoints =
                geo::roundCorners({j1, j1 + s.out * w_.yard.depth, j2 + s.out * w_.yard.depth, j2},
                                  w_.yard.radius, kArcStepDegrees, &problem);
            if (!yardPoints) return r_.fail(named, "", "its yard does not fit: " + problem);
            geo::Polyline yardLine(std::move(*yardPoints));
            // The distance has to be taken on the rounded line, since its corners are shorter than
            // the sharp ones, and the lane is cut in two at exactly this distance.
            const float padAlong = yardLine.project(s.pad).along;

            // siteOfNode() gets the site's id back by cutting at the dot, so these names must keep
            // the form "id.something".
            s.entryNode = addNode(s.id + ".entry", j1);
            s.exitNode = addNode(s.id + ".exit", j2);
            s.padNode = addNode(s.id + ".pad", s.pad);
            // Both cuts go to the road's own list, in the order of the sites in the file;
            // splitRoads() sorts them later.
            cuts_[ri].push_back({s1, s.entryNode});
            cuts_[ri].push_back({s2, s.exitNode});
            // Both halves of the lane are one-way, towards the pad and away from it. They carry
            // the road's id as well as the site's; a filled `yardOf` is how the rest of the code
            // tells a yard lane from open road.
            RoadPiece in{s.roadId,
                         s.name + " yard",
                         s.entryNode,
                         s.padNode,
                         yardLine.slice(0.0f, padAlong),
                         true,
                         s.id};
            RoadPiece outPiece{s.roadId,
                               s.name + " yard",
                               s.padNode,
                               s.exitNode,
                               yardLine.slice(padAlong, yardLine.length()),
                               true,
                               s.id};
            w_.pieces.push_back(std::move(in));
            w_.pieces.push_back(std::move(outPiece));

            // The apron starts at the road's edge and ends 10 m beyond the far side of the lane.
            // With a depth of 40 m and a road of 12 m it is 40 + 10 - 6 = 44 m deep, its centre is
            // 6 + 22 = 28 m out, and it covers 6 to 50 m from the centre line.
            const float apronDepth = w_.yard.depth + 10.0f - w_.roadWidth * 0.5f;
            s.yard.center = s.roadPoint + s.out * (w_.roadWidth * 0.5f + apronDepth * 0.5f);
            s.yard.size = {w_.yard.width + 14.0f, apronDepth};
            // The rectangle is turned to face away from the road, so its first size runs along the
            // road and its second out from it.
            s.yard.yaw = geo::yawOf(s.out);
            // The sign stands 10 m before the entry and 4 m off the road's edge, and is turned
            // towards the road.
            s.signAt = j1 - s.along * 10.0f + s.out * (w_.roadWidth * 0.5f + 4.0f);
            s.signYaw = geo::yawOf(-s.out);

            if (const Json* bl = r_.list(j, "buildings", named, false)) {
                for (std::size_t k = 0; k < bl->size(); ++k) {
                    const Json& bj = (*bl)[k];
                    const std::string be = named + " building " + std::to_string(k);
                    Building b;
                    glm::vec2 at;
                    glm::vec3 size;
                    float yaw = 0.0f;
                    if (!building(bj, be, b) || !r_.point(bj, "at", be, at) ||
                        !sizes(bj, be, size) || !r_.number(bj, "yaw", be, yaw, 0.0f))
                        return false;
                    // "at" is given in the site's frame: the first number along the road from the
                    // middle of the yard, the second out from the centre line. The building's yaw
                    // is likewise added to the direction away from the road, so buildings move and
                    // turn with their site.
                    b.footprint.center = s.roadPoint + s.along * at.x + s.out * at.y;
                    b.footprint.size = {size.x, size.y};
                    b.footprint.yaw = geo::yawOf(s.out) + yaw;
                    b.height = size.z;
                    if (!inCounty(b.footprint, be, "at")) return false;
                    s.buildings.push_back(std::move(b));
                }
            } else if (!r_.ok()) {
                return false;
            }
            // The site is stored only when complete. From here on the duplicate check above can
            // find it by its id.
            w_.sites.push_back(std::move(s));
        }
        return true;
    }

    // Adds a node without the checks of nodes() and returns its index, which is what cuts and
    // pieces store.
    int addNode(std::string id, glm::vec2 at) {
        w_.nodeIds.push_back(std::move(id));
        w_.nodes.push_back(at);
        return static_cast<int>(w_.nodes.size()) - 1;
    }

    // Turns each whole road into two-way pieces that meet at the yard nodes. A road of 1000 m with
    // a yard from 460 to 540 m becomes 0-460, 460-540 and 540-1000.
    bool splitRoads() {
        for (std::size_t ri = 0; ri < roadLines_.size(); ++ri) {
            auto& cuts = cuts_[ri];
            // Sorting makes neighbours in the list neighbours on the road, whatever the order of
            // the sites in the file. Both the spacing check and the slicing below rely on it.
            std::sort(cuts.begin(), cuts.end(),
                      [](const Cut& a, const Cut& b) { return a.along < b.along; });
            for (std::size_t k = 1; k < cuts.size(); ++k)
                if (cuts[k].along - cuts[k - 1].along < 30.0f)
                    return r_.fail("road " + inQuotes(w_.roadIds[ri]), "",
                                   "the yards of " + inQuotes(siteOfNode(cuts[k - 1].node)) +
                                       " and " + inQuotes(siteOfNode(cuts[k].node)) +
                                       " overlap or stand closer than 30 m");
            float start = 0.0f;
            int startNode = roadEnds_[ri].first;
            for (const Cut& c : cuts) {
                addPiece(ri, startNode, c.node, start, c.along);
                start = c.along;
                startNode = c.node;
            }
            // The last stretch runs to the road's end node. For a road without cuts it is the
            // whole road.
            addPiece(ri, startNode, roadEnds_[ri].second, start, roadLines_[ri].length());
        }
        return true;
    }

    // For the nodes that sites() makes: "oak.entry" gives "oak". An id without a dot comes back
    // whole.
    std::string siteOfNode(int node) const {
        const std::string& id = w_.nodeIds[static_cast<std::size_t>(node)];
        return id.substr(0, id.find('.'));
    }

    // Adds a piece of open road: two-way, and with an empty `yardOf`. The distances are metres
    // from the start of the whole road.
    void addPiece(std::size_t ri, int from, int to, float s0, float s1) {
        w_.pieces.push_back(
            {w_.roadIds[ri], roadNames_[ri], from, to, roadLines_[ri].slice(s0, s1), false, ""});
    }

    bool zones(const Json& root) {
        const Json* list = r_.list(root, "zones", "", false);
        if (!list) return r_.ok();
        for (std::size_t i = 0; i < list->size(); ++i) {
            const Json& j = (*list)[i];
            const std::string entry = "zones[" + std::to_string(i) + "]";
            GroundZone z;
            if (!r_.isRecord(j, entry) || !r_.text(j, "name", entry, z.name, entry) ||
                !r_.text(j, "kind", entry, z.kind, std::string("field")) ||
                !rect(j, entry, z.area) || !r_.triple(j, "color", entry, z.color))
                return false;
            w_.zones.push_back(std::move(z));
        }
        return true;
    }

    bool hills(const Json& root) {
        const Json* list = r_.list(root, "hills", "", false);
        if (!list) return r_.ok();
        for (std::size_t i = 0; i < list->size(); ++i) {
            const Json& j = (*list)[i];
            const std::string entry = "hills[" + std::to_string(i) + "]";
            Hill h;
            if (!r_.isRecord(j, entry) || !r_.point(j, "center", entry, h.center) ||
                !r_.number(j, "radius", entry, h.radius) ||
                !r_.number(j, "height", entry, h.height))
                return false;
            // A height equal to the radius is still accepted. As the height must be above zero and
            // no more than the radius, a hill can't be steeper than 1 in 1 on average.
            if (h.radius <= 0.0f || h.height <= 0.0f || h.height > h.radius)
                return r_.fail(entry, "height", "must be positive and no more than the radius");
            if (!w_.onMap(h.center) || h.radius > w_.size)
                return r_.fail(entry, "center", "lies outside the county");
            // The foot of the hill keeps 8 m from the road's edge: with a radius of 100 m and a
            // road of 12 m, the centre must be at least 114 m from any centre line. Yard lanes
            // count as roads here.
            if (w_.distanceToRoad(h.center) < h.radius + w_.roadWidth * 0.5f + 8.0f)
                return r_.fail(entry, "center", "stands on or too near a road");
            w_.hills.push_back(h);
        }
        return true;
    }

    // Landmarks are placed on the map itself, so "center" and "yaw" go into the footprint as they
    // stand. Whether they keep off the roads is tested later, in validate().
    bool landmarks(const Json& root) {
        const Json* list = r_.list(root, "landmarks", "", false);
        if (!list) return r_.ok();
        for (std::size_t i = 0; i < list->size(); ++i) {
            const Json& j = (*list)[i];
            const std::string entry = "landmarks[" + std::to_string(i) + "]";
            Building b;
            glm::vec3 size;
            if (!building(j, entry, b) || !r_.point(j, "center", entry, b.footprint.center) ||
                !sizes(j, entry, size) || !r_.number(j, "yaw", entry, b.footprint.yaw, 0.0f))
                return false;
            b.footprint.size = {size.x, size.y};
            b.height = size.z;
            if (!inCounty(b.footprint, entry, "center")) return false;
            w_.landmarks.push_back(std::move(b));
        }
        return true;
    }

    // Checks what can only be judged once all the roads, yards, buildings and water are in place.
    // It runs before turbines(), props(), fences() and woods(), which can therefore build on a
    // sound network.
    bool validate() {
        // Two pieces may meet only at a node.
        struct Box {
            glm::vec2 lo, hi;
        };
        // One box per piece, by the same index. Comparing boxes first spares most pairs the test
        // of every segment against every other.
        std::vector<Box> boxes;
        for (const auto& p : w_.pieces) {
            Box b{glm::vec2(1e9f), glm::vec2(-1e9f)};
            for (const auto& q : p.line.points()) {
                b.lo = glm::min(b.lo, q);
                b.hi = glm::max(b.hi, q);
            }
            boxes.push_back(b);
        }
        for (std::size_t a = 0; a < w_.pieces.size(); ++a)
            for (std::size_t b = a + 1; b < w_.pieces.size(); ++b) {
                const Box& A = boxes[a];
                const Box& B = boxes[b];
                // Boxes less than 1 m apart still go on to the exact test. Here y is the second
                // map coordinate, not a height.
                if (A.hi.x < B.lo.x - 1 || B.hi.x < A.lo.x - 1 || A.hi.y < B.lo.y - 1 ||
                    B.hi.y < A.lo.y - 1)
                    continue;
                if (piecesCross(w_.pieces[a], w_.pieces[b])) {
                    const RoadPiece* pa = &w_.pieces[a];
                    const RoadPiece* pb = &w_.pieces[b];
                    // When only one of the two is a yard lane, it is put first, so the error names
                    // the site rather than the road it runs into.
                    if (pa->yardOf.empty() && !pb->yardOf.empty()) std::swap(pa, pb);
                    const std::string what = pa->yardOf.empty() ? "road " + inQuotes(pa->roadId)
                                                                : "site " + inQuotes(pa->yardOf);
                    const std::string other = pb->yardOf.empty()
                                                  ? "road " + inQuotes(pb->roadId)
                                                  : "the yard of " + inQuotes(pb->yardOf);
                    return r_.fail(what, "",
                                   (pa->yardOf.empty() ? "crosses " : "its yard crosses ") + other +
                                       " where there is no junction");
                }
            }
        // Yards keep clear of every other road.
        for (const auto& p : w_.pieces) {
            if (p.yardOf.empty()) continue;
            const auto& pts = p.line.points();
            for (std::size_t k = 0; k < pts.size(); ++k) {
                const float s = p.line.distanceAt(k);
                // The end of the lane that joins the road is bound to be close to it, so points
                // within half the yard's depth of that end are left out: the first 20 m of the way
                // in and the last 20 m of the way out for a depth of 40 m.
                const bool nearRoad = p.from == w_.site(p.yardOf)->entryNode
                                          ? s < w_.yard.depth * 0.5f
                                          : p.line.length() - s < w_.yard.depth * 0.5f;
                if (nearRoad) continue;
                for (const auto& other : w_.pieces) {
                    // Only the lanes of the same yard are skipped. The road the yard belongs to is
                    // still tested, so the far part of the lane must keep a full road width from
                    // its centre line.
                    if (other.yardOf == p.yardOf) continue;
                    if (distanceToPiece(pts[k], other) < w_.roadWidth)
                        return r_.fail("site " + inQuotes(p.yardOf), "near",
                                       "its yard runs into road " + inQuotes(other.roadId) +
                                           (other.yardOf.empty()
                                                ? ""
                                                : " (the yard of " + inQuotes(other.yardOf) + ")"));
                }
            }
        }
        // Measured from the centre line: half the road and 3 m more, so 9 m for a road of 12 m.
        const float clear = w_.roadWidth * 0.5f + 3.0f;
        // The road's segments by where they lie: a building or a pond looks only at those
        // near it, so that thousands of them cost thousands of look-ups, not millions.
        std::vector<Segment> segments;
        // firstNear() is asked for no more than `clear`, the distance this index is built with: on
        // a 12 m road, 9 m for buildings and 8 m for water. A check that needs more room has to
        // raise it here as well.
        BoxIndex nearRoad(clear, 50.0f, w_.half());
        for (std::size_t pi = 0; pi < w_.pieces.size(); ++pi) {
            const auto& pts = w_.pieces[pi].line.points();
            for (std::size_t k = 0; k + 1 < pts.size(); ++k) {
                nearRoad.add(static_cast<int>(segments.size()), glm::min(pts[k], pts[k + 1]),
                             glm::max(pts[k], pts[k + 1]));
                segments.push_back({pts[k], pts[k + 1], pi});
            }
        }
        // The index only offers candidates by their boxes; the distance to the segment decides.
        // The piece returned is the first one found too near, not necessarily the nearest, and
        // null means the area is clear.
        auto firstNear = [&](const geo::Rect& area, float within) -> const RoadPiece* {
            const auto box = boundsOf(area);
            for (int k : nearRoad.within(box.first, box.second)) {
                const Segment& g = segments[static_cast<std::size_t>(k)];
                if (area.distanceToSegment(g.a, g.b) < within) return &w_.pieces[g.piece];
            }
            return nullptr;
        };
        // Open buildings, those with "solid" false, must keep off the roads just as solid ones do.
        auto buildingClear = [&](const Building& b) { return !firstNear(b.footprint, clear); };
        for (const auto& s : w_.sites)
            for (std::size_t k = 0; k < s.buildings.size(); ++k)
                if (!buildingClear(s.buildings[k]))
                    return r_.fail(
                        "site " + inQuotes(s.id) + " building " + std::to_string(k), "at",
                        "stands on or within " + std::to_string(int(clear)) + " m of a road");
        for (std::size_t k = 0; k < w_.landmarks.size(); ++k)
            if (!buildingClear(w_.landmarks[k]))
                return r_.fail("landmarks[" + std::to_string(k) + "]", "center",
                               "stands on or near a road");
        for (const auto& a : w_.water) {
            if (!a.hazard) continue;
            if (const RoadPiece* p = firstNear(a.area, w_.roadWidth * 0.5f + 2.0f))
                return r_.fail("water " + inQuotes(a.name), "",
                               "floods road " + inQuotes(p->roadId) +
                                   " (a road may cross only water with \"hazard\": false)");
        }
        return connected();
    }

    // A straight stretch of a centre line with the index of its piece in w_.pieces, so that an
    // error can name the road it belongs to.
    struct Segment {
        glm::vec2 a, b;
        std::size_t piece;
    };

    // Measures to the piece's centre line, not to its edge. A line of fewer than two points has no
    // segments and gives 1e30.
    static float distanceToPiece(glm::vec2 q, const RoadPiece& p) {
        float best = 1e30f;
        const auto& pts = p.line.points();
        for (std::size_t k = 0; k + 1 < pts.size(); ++k)
            best = std::min(best, geo::distanceToSegment(q, pts[k], pts[k + 1]));
        return best;
    }

    // Tries every segment of one piece against every segment of the other, which is why validate()
    // first drops the pairs whose boxes lie apart.
    bool piecesCross(const RoadPiece& a, const RoadPiece& b) const {
        const auto& pa = a.line.points();
        const auto& pb = b.line.points();
        for (std::size_t i = 0; i + 1 < pa.size(); ++i)
            for (std::size_t k = 0; k + 1 < pb.size(); ++k)
                if (geo::segmentsCross(pa[i], pa[i + 1], pb[k], pb[k + 1])) {
                    // Pieces that share a node may touch right at it.
                    const glm::vec2 m = (pa[i] + pa[i + 1]) * 0.5f;
                    bool atNode = false;
                    for (int n : {a.from, a.to})
                        if ((n == b.from || n == b.to) &&
                            glm::length(w_.nodes[static_cast<std::size_t>(n)] - m) < 2.0f)
                            atNode = true;
                    if (!atNode) return true;
                }
        return false;
    }

    // Makes sure a truck can drive from any node to any other. One-way yard lanes mean that being
    // connected isn't enough, so the network is searched twice from node 0: along the allowed
    // directions and against them. If both searches reach every node, any trip can be made by way
    // of node 0.
    bool connected() {
        const std::size_t n = w_.nodes.size();
        std::vector<std::vector<int>> fwd(n), back(n);
        std::vector<int> degree(n, 0);
        for (const auto& p : w_.pieces) {
            fwd[static_cast<std::size_t>(p.from)].push_back(p.to);
            back[static_cast<std::size_t>(p.to)].push_back(p.from);
            if (!p.oneWay) {
                fwd[static_cast<std::size_t>(p.to)].push_back(p.from);
                back[static_cast<std::size_t>(p.from)].push_back(p.to);
            }
            // One-way pieces count at both ends too. A pad has one lane in and one out, which
            // makes exactly the two it needs; an entry has two stretches of road and a lane, which
            // makes three.
            ++degree[static_cast<std::size_t>(p.from)];
            ++degree[static_cast<std::size_t>(p.to)];
        }
        for (std::size_t i = 0; i < n; ++i)
            if (degree[i] < 2)
                return r_.fail("node " + inQuotes(w_.nodeIds[i]), "",
                               degree[i] == 0 ? "no road reaches it"
                                              : "is a dead end, where a truck with a trailer "
                                                "cannot turn");
        // The second graph has every direction reversed, so what it reaches from node 0 is just
        // the set of nodes that can get back to node 0.
        for (auto* graph : {&fwd, &back}) {
            std::vector<bool> seen(n, false);
            std::queue<int> todo;
            // Node 0 exists, since nodes() refuses a file with fewer than two.
            todo.push(0);
            seen[0] = true;
            while (!todo.empty()) {
                const int at = todo.front();
                todo.pop();
                for (int next : (*graph)[static_cast<std::size_t>(at)])
                    if (!seen[static_cast<std::size_t>(next)]) {
                        seen[static_cast<std::size_t>(next)] = true;
                        todo.push(next);
                    }
            }
            for (std::size_t i = 0; i < n; ++i)
                if (!seen[i])
                    return r_.fail("node " + inQuotes(w_.nodeIds[i]), "",
                                   graph == &fwd ? "cannot be reached by road"
                                                 : "has no way back to the rest of the roads");
        }
        return true;
    }

    // Wind turbines stand in open country: their blades sweep clear of roads, water, sites,
    // hills and each other.
    bool turbines(const Json& root) {
        const Json* list = r_.list(root, "turbines", "", false);
        if (!list) return r_.ok();
        // Built once, before any turbine of the file is placed. The distance between turbines is
        // therefore measured against w_.turbines itself, which grows in this loop.
        const Occupancy taken(w_);
        for (std::size_t i = 0; i < list->size(); ++i) {
            const Json& j = (*list)[i];
            const std::string entry = "turbines[" + std::to_string(i) + "]";
            Turbine t;
            if (!r_.isRecord(j, entry) || !r_.point(j, "at", entry, t.at) ||
                !r_.number(j, "height", entry, t.height, 45.0f) ||
                !r_.number(j, "blade", entry, t.blade, 18.0f))
                return false;
            if (t.height < 15.0f || t.height > 150.0f)
                return r_.fail(entry, "height", "must be between 15 and 150 metres");
            // The blades must end at least 5 m above the ground: a tower of 45 m takes blades of 4
            // to 40 m, one of 15 m only 4 to 10 m.
            if (t.blade < 4.0f || t.blade > t.height - 5.0f)
                return r_.fail(entry, "blade",
                               "must be at least 4 m and clear the ground by 5 m at the bottom");
            // Blades of 18 m give 23 m to keep from roads, water, yards and buildings, and 43 m
            // from the edge of the map.
            const float sweep = t.blade + 5.0f;
            if (!w_.onMap(t.at, sweep + 20.0f))
                return r_.fail(entry, "at", "lies outside the map or too near its edge");
            if (!taken.isFree(t.at, Clearances().from(Ground::Road, sweep)))
                return r_.fail(entry, "at", "its blades would sweep over a road");
            if (!taken.isFree(t.at, Clearances().from(Ground::Water, sweep)))
                return r_.fail(entry, "at", "stands in or beside the water");
            if (!taken.isFree(t.at,
                              Clearances().from(Ground::Yard, sweep).from(Ground::Building, sweep)))
                return r_.fail(entry, "at", "stands in a site or a building");
            for (const auto& h : w_.hills)
                if (glm::distance(t.at, h.center) < h.radius + 10.0f)
                    return r_.fail(entry, "at", "stands on a hill");
            // Two turbines must stand 1.2 times the sum of their blades apart: (18 + 18) * 1.2 =
            // 43.2 m for two of the default size.
            for (const auto& other : w_.turbines)
                if (glm::distance(t.at, other.at) < (t.blade + other.blade) * 1.2f)
                    return r_.fail(entry, "at",
                                   "stands so near another turbine that their blades meet");
            w_.turbines.push_back(t);
        }
        return true;
    }

    // Flags and parked vehicles, placed in a site's frame like its buildings or on the map.
    // They keep off every road and lane, out of the water and out of solid buildings; one
    // standing on a flat, open one (a car park, a quay) stands on its top.
    bool props(const Json& root) {
        const Json* list = r_.list(root, "props", "", false);
        if (!list) return r_.ok();
        const Occupancy taken(w_);
        for (std::size_t i = 0; i < list->size(); ++i) {
            const Json& j = (*list)[i];
            const std::string entry = "props[" + std::to_string(i) + "]";
            Prop p;
            std::string siteId;
            glm::vec2 at;
            if (!r_.isRecord(j, entry) || !r_.text(j, "kind", entry, p.kind) ||
                !r_.text(j, "site", entry, siteId, std::string()) ||
                !r_.point(j, "at", entry, at) || !r_.number(j, "yaw", entry, p.yaw, 0.0f) ||
                !r_.triple(j, "color", entry, p.color, glm::vec3(0.8f)))
                return false;
            // The kind must be known before propReach() is asked, because that gives any unknown
            // kind the reach of a van.
            if (std::none_of(std::begin(kPropKinds), std::end(kPropKinds),
                             [&](const char* k) { return p.kind == k; }))
                return r_.fail(entry, "kind", "must be \"flag\", \"car\", \"van\" or \"pickup\"");
            p.at = at;
            if (!siteId.empty()) {
                const Site* s = w_.site(siteId);
                if (!s) return r_.fail(entry, "site", "no site " + inQuotes(siteId));
                // With a site, "at" means metres along the road and out from it, and the yaw is
                // counted from the direction away from the road. Without one, both are used as map
                // values.
                p.at = s->roadPoint + s->along * at.x + s->out * at.y;
                p.yaw = geo::yawOf(s->out) + p.yaw;
            }
            // A prop is treated as a disc of this radius, added to each distance it must keep.
            const float reach = propReach(p.kind);
            if (!w_.onMap(p.at, reach + 10.0f))
                return r_.fail(entry, "at", "lies outside the map or too near its edge");
            if (!taken.isFree(p.at, Clearances().from(Ground::Road, 1.5f), reach))
                return r_.fail(entry, "at",
                               "stands on or within " +
                                   std::to_string(int(w_.roadWidth * 0.5f + 1.5f + reach)) +
                                   " m of a road or a yard's lane");
            if (!taken.isFree(p.at, Clearances().from(Ground::Water, 0.0f), reach))
                return r_.fail(entry, "at", "stands in the water");
            // Returns false when the prop would stand in the building. On a flat, open one it
            // raises the prop to the top instead: a slab with base 0 and height 0.3 gives a base
            // of 0.3, and where slabs overlap the highest wins. The middle of the prop must be on
            // the slab; one that only reaches over its edge is refused.
            auto standOn = [&](const Building& b) {
                if (!b.solid && b.height <= 1.0f && b.footprint.contains(p.at))
                    p.base = std::max(p.base, b.base + b.height);
                else if (b.footprint.contains(p.at, reach))
                    return false;
                return true;
            };
            for (const auto& s : w_.sites) {
                for (const auto& b : s.buildings)
                    if (!standOn(b)) return r_.fail(entry, "at", "stands in a building");
                if (!taken.isFree(p.at, Clearances().from(Ground::Sign, 3.0f), reach))
                    return r_.fail(entry, "at", "stands in front of a site's sign");
            }
            for (const auto& b : w_.landmarks)
                if (!standOn(b)) return r_.fail(entry, "at", "stands in a building");
            if (!taken.isFree(p.at, Clearances().from(Ground::Tower, 4.0f), reach))
                return r_.fail(entry, "at", "stands against a wind turbine");
            w_.props.push_back(std::move(p));
        }
        return true;
    }

    // A fence round each site the file names: round its yard and buildings, open towards
    // nothing but broken wherever a road or lane, the water, a building, a sign or a prop
    // would stand in its way.
    bool fences(const Json& root) {
        const Json* list = r_.list(root, "fences", "", false);
        if (!list) return r_.ok();
        std::set<std::string> seen;
        // Built after props() has run, so a fence leaves gaps for the parked vehicles and flags
        // too.
        const Occupancy taken(w_);
        for (std::size_t i = 0; i < list->size(); ++i) {
            const Json& j = (*list)[i];
            const std::string entry = "fences[" + std::to_string(i) + "]";
            if (!j.is_string()) return r_.fail("", entry, "must be a site's id");
            const std::string id = j.get<std::string>();
            const Site* s = w_.site(id);
            if (!s) return r_.fail("", entry, "no site " + inQuotes(id));
            // insert() reports whether the id was new, so one call both remembers the site and
            // finds a repeat.
            if (!seen.insert(id).second)
                return r_.fail("", entry, "site " + inQuotes(id) + " fenced twice");
            fenceRound(*s, taken);
        }
        return true;
    }

    // Draws a rectangle in the site's frame round the apron and all the buildings, then walks its
    // four sides in panels and keeps the clear ones. With a yard of 80 by 40 m, a road of 12 m and
    // no buildings beyond the apron, it runs from -53 to 53 m along the road and from 10 to 56 m
    // out.
    void fenceRound(const Site& s, const Occupancy& taken) {
        // The grounds in the site's frame: along the road and out from it.
        auto local = [&](glm::vec2 p) {
            const glm::vec2 d = p - s.roadPoint;
            return glm::vec2(glm::dot(d, s.along), glm::dot(d, s.out));
        };
        glm::vec2 lo{-s.yard.size.x * 0.5f, 0.0f};
        glm::vec2 hi{s.yard.size.x * 0.5f, w_.roadWidth * 0.5f + s.yard.size.y};
        // All four corners are needed, since a building may be turned at any angle to the site.
        for (const auto& b : s.buildings)
            for (glm::vec2 c : b.footprint.corners()) {
                lo = glm::min(lo, local(c));
                hi = glm::max(hi, local(c));
            }
        lo -= glm::vec2(6.0f);
        hi += glm::vec2(6.0f);
        // Overrides whatever the buildings and the 6 m of room made of the near side: it always
        // runs 4 m off the road's edge, 10 m from the centre line of a 12 m road.
        lo.y = w_.roadWidth * 0.5f + 4.0f;
        auto world = [&](float a, float o) { return s.roadPoint + s.along * a + s.out * o; };
        // The first corner is repeated at the end, so that side 3 can close the ring with
        // corners[side + 1].
        const glm::vec2 corners[5] = {world(lo.x, lo.y), world(hi.x, lo.y), world(hi.x, hi.y),
                                      world(lo.x, hi.y), world(lo.x, lo.y)};
        const Clearances room = Clearances()
                                    .from(Ground::Road, 2.0f)
                                    .from(Ground::Building, 1.0f)
                                    .from(Ground::Water, 1.0f)
                                    .from(Ground::Sign, 3.0f)
                                    .from(Ground::Prop, 1.0f)
                                    .from(Ground::Tower, 4.0f);
        auto clear = [&](glm::vec2 p) { return w_.onMap(p, 5.0f) && taken.isFree(p, room); };
        for (int side = 0; side < 4; ++side) {
            const glm::vec2 a = corners[side], b = corners[side + 1];
            // Rounding up keeps panels to 3 m or less: a side of 106 m gets 36 panels of about
            // 2.94 m. The minimum of one keeps the divisions below from dividing by zero.
            const int panels = std::max(1, static_cast<int>(std::ceil(glm::distance(a, b) / 3.0f)));
            bool open = false;
            for (int k = 0; k < panels; ++k) {
                const glm::vec2 p0 =
                    a + (b - a) * (static_cast<float>(k) / static_cast<float>(panels));
                const glm::vec2 p1 =
                    a + (b - a) * (static_cast<float>(k + 1) / static_cast<float>(panels));
                // A panel needs both its ends and its middle clear. One that fails is left out and
                // ends the current run, which is how gaps for lanes and buildings come about.
                if (!clear(p0) || !clear(p1) || !clear((p0 + p1) * 0.5f)) {
                    open = false;
                    continue;
                }
                // Clear panels in a row become one fence, made longer panel by panel. `open` is
                // true only after a fence was added on this same side, so back() is that fence,
                // and a corner starts a new one.
                if (open)
                    w_.fences.back().to = p1;
                else
                    w_.fences.push_back({p0, p1});
                open = true;
            }
        }
    }

    bool woods(const Json& root) {
        const Json* list = r_.list(root, "woods", "", false);
        if (!list) return r_.ok();
        // Not const as in the other steps: each tree planted is added, so that later ones keep
        // away from it, including those of the woods further down the list.
        Occupancy taken(w_);
        int trees = 0;
        for (std::size_t i = 0; i < list->size(); ++i) {
            const Json& j = (*list)[i];
            const std::string entry = "woods[" + std::to_string(i) + "]";
            geo::Rect area;
            int count = 0;
            int seed = 1;
            if (!r_.isRecord(j, entry) || !rect(j, entry, area) ||
                !r_.integer(j, "trees", entry, count) || !r_.integer(j, "seed", entry, seed, 1))
                return false;
            if (count < 0 || count > 2000)
                return r_.fail(entry, "trees", "must be between 0 and 2000");
            // Each tree takes up to six tries to place: the total bounds the time to load.
            if ((trees += count) > kMostTrees)
                return r_.fail(entry, "trees",
                               "brings the woods to more than " + std::to_string(kMostTrees) +
                                   " trees in all");
            // Each wood has its own generator, so a new seed or tree count in one wood doesn't
            // shift the numbers drawn for the others.
            Scatter rng(static_cast<std::uint32_t>(seed));
            // Half the depth and half the width, because the draws below are stretched from [0, 1)
            // to [-1, 1) about the centre. The depth runs along the area's heading and the width
            // across it.
            const float fwd = area.size.y * 0.5f;
            const float side = area.size.x * 0.5f;
            const glm::vec2 f = geo::headingOf(area.yaw);
            const glm::vec2 r = geo::rightOf(f);
            int placed = 0;
            // Stops at the wanted number or after six tries per tree. A crowded area therefore
            // ends up with fewer trees than asked for, and that isn't an error.
            for (int attempt = 0; attempt < count * 6 && placed < count; ++attempt) {
                const glm::vec2 at = area.center + f * ((rng.next() * 2.0f - 1.0f) * fwd) +
                                     r * ((rng.next() * 2.0f - 1.0f) * side);
                // From 7 m up to just under 13 m. It is drawn before the place is tested, so every
                // try uses up the same three numbers whether or not the tree can stand.
                const float height = 7.0f + rng.next() * 6.0f;
                if (!treeFits(at, taken)) continue;
                w_.trees.push_back({at, height});
                taken.addDisc(Ground::Tree, at);
                ++placed;
            }
        }
        return true;
    }

    // A tree keeps room round everything else, and off the tops of the hills.
    bool treeFits(glm::vec2 at, const Occupancy& taken) const {
        const Clearances room = Clearances()
                                    .from(Ground::Tree, 6.0f)
                                    .from(Ground::Road, 7.0f)
                                    .from(Ground::Water, 4.0f)
                                    .from(Ground::Yard, 6.0f)
                                    .from(Ground::Building, 4.0f)
                                    .from(Ground::Blades, 6.0f)
                                    .from(Ground::Prop, 3.0f)
                                    .from(Ground::Fence, 2.5f);
        if (!w_.onMap(at, 15.0f) || !taken.isFree(at, room)) return false;
        // Only the inner four fifths of a hill are kept bare: with a radius of 100 m, trees may
        // stand on the outermost 20 m.
        return std::none_of(w_.hills.begin(), w_.hills.end(), [&](const Hill& h) {
            return glm::length(at - h.center) < h.radius * 0.8f;
        });
    }

    // Walks each piece of open road in steps of 1 m and records where it enters and leaves water
    // that isn't a hazard. Hazard water needs no look, since validate() has already refused any
    // road that touches it.
    bool findBridges() {
        // Only water whose box meets a piece's box can hold a bridge of it.
        BoxIndex crossable(3.0f, 100.0f, w_.half());
        for (std::size_t k = 0; k < w_.water.size(); ++k)
            if (!w_.water[k].hazard) crossable.add(static_cast<int>(k), w_.water[k].area);
        for (const auto& p : w_.pieces) {
            // Yard lanes never get a bridge.
            if (!p.yardOf.empty()) continue;
            glm::vec2 lo(1e30f), hi(-1e30f);
            for (glm::vec2 q : p.line.points()) {
                lo = glm::min(lo, q);
                hi = glm::max(hi, q);
            }
            for (int k : crossable.within(lo, hi)) {
                const auto& a = w_.water[static_cast<std::size_t>(k)];
                bool inside = false;
                glm::vec2 start{0.0f}, last{0.0f};
                for (float s = 0.0f; s <= p.line.length(); s += 1.0f) {
                    const glm::vec2 q = p.line.pointAt(s);
                    // The water is widened by 3 m, the same distance the index is built with, so a
                    // bridge reaches onto the bank: a road that crosses water squarely from 40 to
                    // 60 m gets a bridge from about 37 to 63 m.
                    const bool in = a.area.contains(q, 3.0f);
                    if (in && !inside) start = q;
                    // `last` still holds the step before this one, the last that was over the
                    // water. A road that comes back over the same water gets a second bridge.
                    if (!in && inside) w_.bridges.push_back({start, last});
                    inside = in;
                    last = q;
                }
                // A piece that ends over the water never takes the step outside that closes a
                // bridge, so it is closed here.
                if (inside) w_.bridges.push_back({start, last});
            }
        }
        return true;
    }

    World& w_;
    DataReader& r_;
    // The whole roads before they are cut. This list and the three below share their index with
    // World::roadIds.
    std::vector<geo::Polyline> roadLines_;
    std::vector<std::string> roadNames_;
    // The node indices of each road's "from" and "to".
    std::vector<std::pair<int, int>> roadEnds_;
    std::vector<std::vector<Cut>> cuts_;
};

} // namespace

// The radius in metres that a prop takes up around its middle. Any kind other than "flag" and
// "car" gets the largest value.
float propReach(std::string_view kind) {
    if (kind == "flag") return 0.6f;
    if (kind == "car") return 2.4f;
    return 2.8f; // vans and pickups
}

// The map is a square centred on the origin. A positive margin keeps the point that far inside the
// edge, and a negative one lets it lie outside by as much.
bool World::onMap(glm::vec2 p, float margin) const {
    return std::abs(p.x) <= half() - margin && std::abs(p.y) <= half() - margin;
}

// The pointer leads into the `sites` vector, so it is good only until a site is added or the World
// is moved from or destroyed. Null means there is no such id.
const Site* World::site(std::string_view id) const {
    for (const auto& s : sites)
        if (s.id == id) return &s;
    return nullptr;
}

// Gives the index shared by nodeIds and nodes, or -1 for an unknown id, which callers must check
// before using it as an index.
int World::node(std::string_view id) const {
    for (std::size_t i = 0; i < nodeIds.size(); ++i)
        if (nodeIds[i] == id) return static_cast<int>(i);
    return -1;
}

bool World::hasRoad(std::string_view roadId) const {
    return std::find(roadIds.begin(), roadIds.end(), roadId) != roadIds.end();
}

// Measured to the centre line, so callers add half the road width themselves. Yard lanes count as
// well, and a World without pieces gives 1e30.
float World::distanceToRoad(glm::vec2 p) const {
    float best = 1e30f;
    for (const auto& piece : pieces) {
        const auto& pts = piece.line.points();
        for (std::size_t k = 0; k + 1 < pts.size(); ++k)
            best = std::min(best, geo::distanceToSegment(p, pts[k], pts[k + 1]));
    }
    return best;
}

// Looks for the nearest piece that runs the way the heading points, in either direction, and asks
// whether the point is within half a road width of its centre line. `offset` may be null; it gets
// the distance to that piece, or 1e30 when none runs that way.
bool World::onRoad(glm::vec2 p, float yawDegrees, float* offset) const {
    const glm::vec2 heading = geo::headingOf(yawDegrees);
    float best = 1e30f;
    for (const auto& piece : pieces) {
        const auto proj = piece.line.project(p);
        if (proj.distance >= best) continue;
        const float d = std::abs(glm::dot(piece.line.directionAt(proj.along), heading));
        // The value is the cosine of the angle between road and heading, so the limit is about 37
        // degrees: 30 degrees off gives 0.87 and counts, 45 gives 0.71 and doesn't. At a crossing
        // this keeps the other road from being taken for the one driven on.
        if (d < 0.8f) continue; // across the road, not along it
        best = proj.distance;
    }
    if (offset) *offset = best;
    return best <= roadWidth * 0.5f;
}

// Water that isn't a hazard is ignored, so a point on a bridge over it isn't in the water here.
bool World::inHazardWater(glm::vec2 p, float margin) const {
    for (const auto& a : water)
        if (a.hazard && a.area.contains(p, margin)) return true;
    return false;
}

// Exactly one of value and error is filled by the paths here: a failed parse leaves `value` empty
// and drops the partly filled World.
Loaded<World> parseWorld(std::string_view text, std::string fileName) {
    Loaded<World> out;
    auto json = parseJsonText(text, fileName, out.error);
    if (!json) return out;
    World world;
    // fileName is moved away here, so it can't be used below this line; parseJsonText() above
    // needed it first.
    DataReader reader(std::move(fileName));
    WorldParser parser(world, reader);
    if (!parser.parse(*json)) {
        out.error = reader.error();
        return out;
    }
    out.value = std::move(world);
    return out;
}

// If the file can't be read, the reader's own error is returned. Otherwise the path serves as the
// file name in the errors of parseWorld().
Loaded<World> loadWorld(const std::filesystem::path& file) {
    Loaded<World> out;
    auto text = readTextFile(file, out.error);
    if (!text) return out;
    return parseWorld(*text, file.string());
}

} // namespace hr
