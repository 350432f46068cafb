#include "content/YardOpenings.h"

#include <algorithm>
#include <cmath>
#include <glm/common.hpp>
#include <glm/geometric.hpp>

namespace hr {

namespace {
constexpr float kDriveArcStepDegrees = 2.0f;
// The drives start just before their first turn, the rig in line, and go on after their last
// far enough for the trailer to swing in line again.
constexpr float kBefore = 2.0f;
constexpr float kAfter = 30.0f;
constexpr float kPoseStep = 0.5f;
// Poses along a straight are kept every few metres only, while neither body turns by more than
// this; what the ones between may stray beyond the kept ones then stays below kSkipped.
constexpr float kSameYaw = 0.4f;        // degrees
constexpr float kSlide = 3.0f;          // metres, less than either body is long
constexpr float kSkipped = 0.1f;        // metres: a body's length times the turn
constexpr float kFenceClearance = 1.0f; // between a fence and the nearest a rig comes
constexpr float kSample = 0.25f;        // along a fence, when cutting it
constexpr float kShortest = 1.0f;       // pieces of fence shorter than this are left out

// A convex outline as its edges, for finding where a line of constant y crosses it.
struct Edges {
    float y0[4], y1[4]; // each edge's lower and upper y
    float x0[4];        // its x at y0
    float slope[4];     // dx / dy, 0 for a level edge
    float xLevel[4];    // a level edge's other end
    float bottom = 0.0f, top = 0.0f;

    explicit Edges(const geo::Rect& r) {
        const glm::vec2 fwd = geo::headingOf(r.yaw);
        const glm::vec2 along = fwd * (r.size.y * 0.5f);
        const glm::vec2 side = geo::rightOf(fwd) * (r.size.x * 0.5f);
        const glm::vec2 c[4] = {r.center + along + side, r.center + along - side,
                                r.center - along - side, r.center - along + side};
        bottom = top = c[0].y;
        for (int i = 0; i < 4; ++i) {
            glm::vec2 a = c[i], b = c[(i + 1) % 4];
            if (b.y < a.y) std::swap(a, b);
            y0[i] = a.y;
            y1[i] = b.y;
            x0[i] = a.x;
            slope[i] = b.y > a.y ? (b.x - a.x) / (b.y - a.y) : 0.0f;
            xLevel[i] = b.y > a.y ? a.x : b.x;
            bottom = a.y < bottom ? a.y : bottom;
            top = b.y > top ? b.y : top;
        }
    }
    // The x range along the line y, empty (lo > hi) where the outline does not reach it.
    void spanAt(float y, float& lo, float& hi) const {
        lo = 1e30f;
        hi = -1e30f;
        for (int i = 0; i < 4; ++i) {
            if (y < y0[i] || y > y1[i]) continue;
            const float a = x0[i] + slope[i] * (y - y0[i]);
            const float b = y1[i] > y0[i] ? a : xLevel[i];
            lo = a < lo ? a : lo;
            lo = b < lo ? b : lo;
            hi = a > hi ? a : hi;
            hi = b > hi ? b : hi;
        }
    }
};
} // namespace

glm::vec2 toYardFrame(const Site& site, glm::vec2 p) {
    const glm::vec2 d = p - site.roadPoint;
    return {glm::dot(d, site.along), glm::dot(d, site.out)};
}

glm::vec2 fromYardFrame(const Site& site, glm::vec2 local) {
    return site.roadPoint + site.along * local.x + site.out * local.y;
}

std::vector<YardDrive> yardDrives(const World& world, float radius, glm::vec2 shift) {
    std::vector<YardDrive> out;
    const YardShape& yard = world.yard;
    const float lane = world.roadWidth * 0.25f;
    const glm::vec2 pad{yard.padOffset, yard.depth};
    for (bool in : {true, false})
        for (float y : {-lane + shift.y, lane + shift.y})
            for (float way : {1.0f, -1.0f}) {
                const float x = (in ? -0.5f : 0.5f) * yard.width + shift.x;
                const float before = radius + kBefore, after = radius + kAfter;
                const std::vector<glm::vec2> controls =
                    in ? std::vector<glm::vec2>{{x - way * before, y},
                                                {x, y},
                                                {x, yard.depth},
                                                {std::min(pad.x, x + after), yard.depth}}
                       : std::vector<glm::vec2>{{std::max(pad.x, x - before), yard.depth},
                                                {x, yard.depth},
                                                {x, y},
                                                {x + way * after, y}};
                auto line = geo::roundCorners(controls, radius, kDriveArcStepDegrees);
                if (!line) continue;
                out.push_back({geo::Polyline(std::move(*line)), in, y, way, radius});
            }
    return out;
}

YardSweep::YardSweep(const World& world, const std::vector<RigOutline>& rigs, float margin)
    : margin_(margin) {
    std::vector<geo::Rect> outlines;
    for (const RigOutline& rig : rigs) {
        const float full = rig.turnRadius();
        const float corner = std::max(world.yard.radius, full);
        std::vector<float> radii{full * kTighter, (full + corner) * 0.5f, corner};
        for (float share : kLockShares)
            radii.push_back(rig.turnRadius(rig.lockDegrees * share));
        for (float radius : radii)
            for (const YardDrive& drive : yardDrives(world, radius)) {
                const std::vector<RigPose> poses = sweep(rig, drive.path, kPoseStep);
                // Where neither body has turned since the last pose kept, the next few only
                // slide along it inside what the two kept cover.
                const RigPose* kept = nullptr;
                for (const RigPose& pose : poses) {
                    if (kept && &pose != &poses.back() &&
                        std::abs(geo::yawDifference(kept->tractor.yaw, pose.tractor.yaw)) <
                            kSameYaw &&
                        std::abs(geo::yawDifference(kept->trailer.yaw, pose.trailer.yaw)) <
                            kSameYaw &&
                        glm::distance(kept->tractor.center, pose.tractor.center) < kSlide)
                        continue;
                    outlines.push_back(pose.tractor);
                    outlines.push_back(pose.trailer);
                    kept = &pose;
                }
            }
    }
    // A cell is marked when its center lies within the margin and half its diagonal of an
    // outline (and what a pose left out may stray beyond the two kept either side of it):
    // then every point of it that lies within the margin is found.
    const float widen = 2.0f * (margin_ + kCell * 0.75f + kSkipped);
    glm::vec2 lo{1e30f}, hi{-1e30f};
    for (geo::Rect& r : outlines) {
        r.size += glm::vec2(widen);
        const glm::vec2 reach(glm::length(r.size) * 0.5f);
        lo = glm::min(lo, r.center - reach);
        hi = glm::max(hi, r.center + reach);
    }
    if (outlines.empty()) return;
    // Room for the band of turn-in points the drives are slid across below.
    const int late = static_cast<int>(std::ceil(kLate / kCell));
    const int wide = static_cast<int>(std::ceil(kWide / kCell));
    lo -= glm::vec2(static_cast<float>(late), static_cast<float>(wide)) * kCell;
    hi += glm::vec2(static_cast<float>(late), static_cast<float>(wide)) * kCell;
    lo_ = lo;
    columns_ = static_cast<int>(std::ceil((hi.x - lo.x) / kCell)) + 1;
    rows_ = static_cast<int>(std::ceil((hi.y - lo.y) / kCell)) + 1;
    cells_.assign(static_cast<std::size_t>(columns_) * static_cast<std::size_t>(rows_), 0);
    for (const geo::Rect& r : outlines)
        mark(r);
    // Each drive slid by whole cells up to the band's edge: a point of a drive slid by any
    // amount in between lies in a cell its unslid self marked, moved by the amount's floor or
    // ceiling in cells. (Slid across the road, the drive's turn onto the yard's own lane moves
    // with it, deep inside the yard, where no fence stands.)
    spread(late, wide);
    reach_ = std::max({glm::length(lo), glm::length(hi), glm::length(glm::vec2(lo.x, hi.y)),
                       glm::length(glm::vec2(hi.x, lo.y))});
}

void YardSweep::mark(const geo::Rect& outline) {
    // Written for speed in an unoptimised build too: the yards' sweep is made at every load.
    const Edges e(outline);
    const int first = std::max(0, static_cast<int>(std::ceil((e.bottom - lo_.y) / kCell - 0.5f)));
    const int last =
        std::min(rows_ - 1, static_cast<int>(std::floor((e.top - lo_.y) / kCell - 0.5f)));
    for (int row = first; row <= last; ++row) {
        float lo = 0.0f, hi = 0.0f;
        e.spanAt(lo_.y + (static_cast<float>(row) + 0.5f) * kCell, lo, hi);
        int from = static_cast<int>(std::ceil((lo - lo_.x) / kCell - 0.5f));
        int to = static_cast<int>(std::floor((hi - lo_.x) / kCell - 0.5f));
        from = from < 0 ? 0 : from;
        to = to >= columns_ ? columns_ - 1 : to;
        std::uint8_t* line = cells_.data() + static_cast<std::size_t>(row) * columns_;
        for (int col = from; col <= to; ++col)
            line[col] = 1;
    }
}

void YardSweep::spread(int columns, int rows) {
    // A cell is marked when any within `columns` along a row or `rows` along a column of it
    // was: a running count of the marked cells in the window, one pass each way.
    auto pass = [&](int count, int length, std::size_t stride, std::size_t lineStride, int reach) {
        std::vector<std::uint8_t> was(static_cast<std::size_t>(length));
        for (int line = 0; line < count; ++line) {
            std::uint8_t* first = cells_.data() + static_cast<std::size_t>(line) * lineStride;
            for (int k = 0; k < length; ++k)
                was[static_cast<std::size_t>(k)] = first[static_cast<std::size_t>(k) * stride];
            int marked = 0;
            for (int k = 0; k < std::min(reach, length); ++k)
                marked += was[static_cast<std::size_t>(k)];
            for (int k = 0; k < length; ++k) {
                if (k + reach < length) marked += was[static_cast<std::size_t>(k + reach)];
                if (k - reach - 1 >= 0) marked -= was[static_cast<std::size_t>(k - reach - 1)];
                first[static_cast<std::size_t>(k) * stride] = marked > 0 ? 1 : 0;
            }
        }
    };
    const std::size_t width = static_cast<std::size_t>(columns_);
    pass(rows_, columns_, 1, width, columns);
    pass(columns_, rows_, width, 1, rows);
}

bool YardSweep::cell(glm::vec2 local) const {
    const int col = static_cast<int>(std::floor((local.x - lo_.x) / kCell));
    const int row = static_cast<int>(std::floor((local.y - lo_.y) / kCell));
    if (col < 0 || row < 0 || col >= columns_ || row >= rows_) return false;
    return cells_[static_cast<std::size_t>(row) * columns_ + col] != 0;
}

bool YardSweep::covers(glm::vec2 local) const {
    return cell(local) || cell({-local.x, local.y});
}

void openYards(World& world, const std::vector<RigOutline>& rigs) {
    if (world.fences.empty() || world.sites.empty()) return;
    const YardSweep swept(world, rigs, kFenceClearance);
    std::vector<const Site*> near;
    auto inTheWay = [&](glm::vec2 p) {
        return std::any_of(near.begin(), near.end(),
                           [&](const Site* s) { return swept.covers(toYardFrame(*s, p)); });
    };
    std::vector<FenceRun> kept;
    for (const FenceRun& f : world.fences) {
        near.clear();
        for (const Site& s : world.sites)
            if (geo::distanceToSegment(s.roadPoint, f.from, f.to) <= swept.reach())
                near.push_back(&s);
        const float length = glm::distance(f.from, f.to);
        const int samples = std::max(1, static_cast<int>(std::ceil(length / kSample)));
        int start = -1; // the first sample of the stretch out of the way, if one is open
        auto close = [&](int end) {
            const glm::vec2 a =
                glm::mix(f.from, f.to, static_cast<float>(start) / static_cast<float>(samples));
            const glm::vec2 b =
                glm::mix(f.from, f.to, static_cast<float>(end) / static_cast<float>(samples));
            if (glm::distance(a, b) >= kShortest) kept.push_back({a, b});
            start = -1;
        };
        for (int k = 0; k <= samples; ++k) {
            const bool clear = !inTheWay(
                glm::mix(f.from, f.to, static_cast<float>(k) / static_cast<float>(samples)));
            if (clear && start < 0) start = k;
            if (!clear && start >= 0) close(k - 1);
        }
        if (start >= 0) close(samples);
    }
    world.fences = std::move(kept);
}

} // namespace hr
