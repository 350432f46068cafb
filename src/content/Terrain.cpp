#include "content/Terrain.h"

#include <algorithm>
#include <cmath>
#include <glm/geometric.hpp>

namespace hr {

namespace {

// Samples this close to a flat feature are exactly 0, so every ground triangle that touches a
// road or a yard is level (a cell's diagonal is 7.1 m).
constexpr float kKeepFlat = 8.0f;
// From there the relief rises to its full height over this distance.
constexpr float kRamp = 45.0f;
// The banks: from the water line up to the land outside, and down to the bed inside.
constexpr float kBankOut = 10.0f;
constexpr float kBankIn = 7.0f;
// Beyond this from the water, its distance need only be known to be at least this.
constexpr float kExact = 20.0f;
// Over the water, further than this from its shore everything looks the same (the bed is at
// its deepest): the distance inside need only be known to be at least this.
constexpr float kExactInside = 100.0f;
// The spacing of the grids that find the water and shores near a point.
constexpr float kIndexCell = 50.0f;
// The open lake and sea fall this much further, far from their shores.
constexpr float kDeeper = 1.2f;

float smooth(float e0, float e1, float x) {
    const float t = std::clamp((x - e0) / (e1 - e0), 0.0f, 1.0f);
    return t * t * (3.0f - 2.0f * t);
}

// Low, long swells and a few shorter ones: a few metres at most, the same on every run.
float rolling(glm::vec2 p) {
    const float a = std::sin(p.x * 0.0071f + 0.8f) * std::sin(p.y * 0.0059f + 2.1f);
    const float b = std::sin((p.x * 0.6f + p.y * 0.8f) * 0.017f + 1.3f);
    const float c = std::sin(p.x * 0.041f - 0.5f) * std::cos(p.y * 0.037f + 0.9f);
    const float r = 1.2f + 1.8f * a + 0.9f * b + 0.35f * c;
    return r < 0.0f ? r * 0.3f : r; // hollows stay shallow: no dry pits below the water line
}

float hills(const World& w, glm::vec2 p) {
    float h = 0.0f;
    for (const Hill& hill : w.hills) {
        const float q = glm::length(p - hill.center) / hill.radius;
        if (q < 1.0f) h += hill.height * (1.0f - q * q) * (1.0f - q * q);
    }
    return h;
}

// The ground at a signed distance `d` from water (negative inside) over land of height `land`.
// Both sides of the edge are steep at the water line, so that the shore is a crisp line.
float shore(float d, float land) {
    if (d >= kBankOut) return land;
    if (d >= 0.0f) {
        const float q = 1.0f - d / kBankOut;
        return Terrain::kWaterLine + (land - Terrain::kWaterLine) * (1.0f - q * q);
    }
    const float bed = Terrain::kBed - kDeeper * smooth(kBankIn, 80.0f, -d);
    const float q = 1.0f - std::min(-d / kBankIn, 1.0f);
    return Terrain::kWaterLine + (bed - Terrain::kWaterLine) * (1.0f - q * q);
}

// A grid of the distance from each sample to the nearest feature of one kind, filled by
// visiting only the samples near each feature.
class Field {
  public:
    Field(int n, glm::vec2 corner, float reach)
        : n_(n), corner_(corner), reach_(reach), values_(static_cast<std::size_t>(n) * n, 1e9f) {}

    // Lowers the samples within the box lo..hi (widened by the reach) to `distance(p, k)`, k
    // the sample's index.
    template <class F> void add(glm::vec2 lo, glm::vec2 hi, F distance) {
        visit(lo, hi, [&](glm::vec2 p, std::size_t k) {
            values_[k] = std::min(values_[k], distance(p, k));
        });
    }
    // Calls f(p, k) for the samples within the box lo..hi widened by the reach.
    template <class F> void visit(glm::vec2 lo, glm::vec2 hi, F f) const {
        const int i0 = std::max(0, index(lo.x - reach_, corner_.x));
        const int i1 = std::min(n_ - 1, index(hi.x + reach_, corner_.x) + 1);
        const int j0 = std::max(0, index(lo.y - reach_, corner_.y));
        const int j1 = std::min(n_ - 1, index(hi.y + reach_, corner_.y) + 1);
        for (int j = j0; j <= j1; ++j)
            for (int i = i0; i <= i1; ++i)
                f(at(i, j), static_cast<std::size_t>(j) * n_ + i);
    }
    void addRect(const geo::Rect& r, float grow = 0.0f) {
        glm::vec2 lo{1e9f}, hi{-1e9f};
        for (glm::vec2 c : r.corners()) {
            lo = glm::min(lo, c);
            hi = glm::max(hi, c);
        }
        add(lo, hi,
            [&](glm::vec2 p, std::size_t) { return std::max(r.signedDistanceTo(p) - grow, 0.0f); });
    }
    void addSegment(glm::vec2 a, glm::vec2 b, float halfWidth) {
        add(glm::min(a, b) - halfWidth, glm::max(a, b) + halfWidth, [&](glm::vec2 p, std::size_t) {
            return std::max(geo::distanceToSegment(p, a, b) - halfWidth, 0.0f);
        });
    }
    // Carries the distances on to the samples beyond the reach, a neighbour at a time (a
    // chamfer distance: a few per cent long on the diagonals, which a smooth ramp never shows).
    void spread() {
        const float straight = Terrain::kCell, diagonal = Terrain::kCell * 1.41421356f;
        auto relax = [&](int i, int j, int di, int dj, float step) {
            const int a = i + di, b = j + dj;
            if (a < 0 || b < 0 || a >= n_ || b >= n_) return;
            float& v = values_[static_cast<std::size_t>(j) * n_ + i];
            v = std::min(v, values_[static_cast<std::size_t>(b) * n_ + a] + step);
        };
        for (int j = 0; j < n_; ++j)
            for (int i = 0; i < n_; ++i) {
                relax(i, j, -1, 0, straight);
                relax(i, j, 0, -1, straight);
                relax(i, j, -1, -1, diagonal);
                relax(i, j, 1, -1, diagonal);
            }
        for (int j = n_ - 1; j >= 0; --j)
            for (int i = n_ - 1; i >= 0; --i) {
                relax(i, j, 1, 0, straight);
                relax(i, j, 0, 1, straight);
                relax(i, j, 1, 1, diagonal);
                relax(i, j, -1, 1, diagonal);
            }
    }

    glm::vec2 at(int i, int j) const {
        return corner_ + glm::vec2(static_cast<float>(i), static_cast<float>(j)) * Terrain::kCell;
    }
    float operator()(int i, int j) const { return values_[static_cast<std::size_t>(j) * n_ + i]; }

  private:
    static int index(float v, float origin) {
        return static_cast<int>(std::floor((v - origin) / Terrain::kCell));
    }
    int n_;
    glm::vec2 corner_;
    float reach_;
    std::vector<float> values_;
};

// The world's water, each area that reaches the fence carried on beyond it (the sea does not
// stop at the county's edge).
std::vector<geo::Rect> waterOf(const World& w) {
    std::vector<geo::Rect> out;
    const float h = w.half();
    for (const WaterArea& a : w.water) {
        geo::Rect r = a.area;
        if (r.yaw == 0.0f) {
            glm::vec2 lo = r.center - r.size * 0.5f, hi = r.center + r.size * 0.5f;
            if (lo.x <= -h + 1.0f) lo.x -= Terrain::kBeyond;
            if (hi.x >= h - 1.0f) hi.x += Terrain::kBeyond;
            if (lo.y <= -h + 1.0f) lo.y -= Terrain::kBeyond;
            if (hi.y >= h - 1.0f) hi.y += Terrain::kBeyond;
            r.center = (lo + hi) * 0.5f;
            r.size = hi - lo;
        }
        out.push_back(r);
    }
    return out;
}

// The parts of the water's edges that are shore, where land lies beyond: not where one area
// meets the next (the river is made of several), each as a segment.
std::vector<Shore> shoresOf(const std::vector<geo::Rect>& water, float half) {
    BoxIndex index(0.0f, kIndexCell, half);
    for (std::size_t k = 0; k < water.size(); ++k)
        index.add(static_cast<int>(k), water[k]);
    auto wet = [&](glm::vec2 p) {
        const auto& near = index.near(p);
        return std::any_of(near.begin(), near.end(),
                           [&](int k) { return water[static_cast<std::size_t>(k)].contains(p); });
    };
    std::vector<Shore> out;
    for (const geo::Rect& r : water) {
        const auto c = r.corners();
        for (std::size_t k = 0; k < 4; ++k) {
            const glm::vec2 a = c[k], b = c[(k + 1) % 4];
            const float len = glm::length(b - a);
            if (len < 1e-3f) continue;
            glm::vec2 out2 = geo::rightOf((b - a) / len);
            if (glm::dot(out2, (a + b) * 0.5f - r.center) < 0.0f) out2 = -out2;
            const int steps = std::max(1, static_cast<int>(std::ceil(len)));
            int runStart = -1;
            for (int s = 0; s <= steps; ++s) {
                const float t = (static_cast<float>(s) + 0.5f) / static_cast<float>(steps);
                const bool open = s < steps && !wet(a + (b - a) * t + out2 * 0.5f);
                if (open && runStart < 0) runStart = s;
                if (!open && runStart >= 0) {
                    const float t0 = static_cast<float>(runStart) / static_cast<float>(steps);
                    const float t1 = static_cast<float>(s) / static_cast<float>(steps);
                    out.push_back({a + (b - a) * t0, a + (b - a) * t1});
                    runStart = -1;
                }
            }
        }
    }
    return out;
}

} // namespace

Terrain::Terrain(const World& w) : Terrain(w, Occupancy(w)) {}

Terrain::Terrain(const World& w, const Occupancy& taken)
    : water_(waterOf(w)), shores_(shoresOf(water_, w.half() + kBeyond)),
      waterNear_(kExact, kIndexCell, w.half() + kBeyond),
      shoresNear_(kExactInside, kIndexCell, w.half() + kBeyond) {
    for (std::size_t k = 0; k < water_.size(); ++k)
        waterNear_.add(static_cast<int>(k), water_[k]);
    for (std::size_t k = 0; k < shores_.size(); ++k)
        shoresNear_.add(static_cast<int>(k), glm::min(shores_[k].a, shores_[k].b),
                        glm::max(shores_[k].a, shores_[k].b));
    const float extent = w.half() + kBeyond;
    const int n = static_cast<int>(std::ceil(2.0f * extent / kCell)) + 1;
    corner_ = glm::vec2(-extent);
    // How far each sample is from what must stay flat: exact near it, spread on beyond.
    Field flat(n, corner_, kKeepFlat + kCell);
    // Where a road spans water on a bridge (between the span's ends, with no round caps): the
    // road does not hold the ground up there.
    const float road = w.roadWidth * 0.5f;
    std::vector<bool> spanned(static_cast<std::size_t>(n) * n, false);
    for (const Bridge& b : w.bridges) {
        const glm::vec2 d = b.to - b.from;
        const float len = glm::length(d);
        if (len < 1e-3f) continue;
        const glm::vec2 u = d / len;
        const float across = road + kKeepFlat;
        flat.visit(glm::min(b.from, b.to) - across, glm::max(b.from, b.to) + across,
                   [&](glm::vec2 p, std::size_t k) {
                       const float s = glm::dot(p - b.from, u);
                       const float side = std::abs(glm::dot(p - b.from, geo::rightOf(u)));
                       if (s >= 0.0f && s <= len && side <= across) spanned[k] = true;
                   });
    }
    taken.forEach(Ground::Road, [&](const Footprint& f) {
        flat.add(glm::min(f.a, f.b), glm::max(f.a, f.b), [&](glm::vec2 p, std::size_t i) {
            if (spanned[i]) return 1e9f;
            return std::max(geo::distanceToSegment(p, f.a, f.b) - f.radius, 0.0f);
        });
    });
    taken.forEach(Ground::Junction, [&](const Footprint& f) {
        flat.add(f.a, f.a, [&](glm::vec2 p, std::size_t) {
            return std::max(glm::length(p - f.a) - f.radius, 0.0f);
        });
    });
    for (Ground kind : {Ground::Yard, Ground::Pad})
        taken.forEach(kind, [&](const Footprint& f) { flat.addRect(f.area); });
    taken.forEach(Ground::Building, [&](const Footprint& f) { flat.addRect(f.area, 2.0f); });
    for (const GroundZone& z : w.zones)
        if (z.kind != "forest") flat.addRect(z.area);
    // what is drawn standing on level ground: the signs, the fences round the works and the
    // props, each with the room it keeps
    for (const auto& [kind, room] : {std::pair(Ground::Sign, 2.0f), std::pair(Ground::Fence, 1.0f),
                                     std::pair(Ground::Prop, 0.0f)}) {
        const float kept = room; // a structured binding the browser build's compiler cannot capture
        taken.forEach(kind, [&](const Footprint& f) {
            const glm::vec2 to = f.shape == Footprint::Shape::Line ? f.b : f.a;
            flat.addSegment(f.a, to, f.radius + kept);
        });
    }
    // the fence round the county
    const float h = w.half();
    for (glm::vec2 a : {glm::vec2(-h, -h), glm::vec2(h, h)})
        for (glm::vec2 b : {glm::vec2(-h, h), glm::vec2(h, -h)})
            flat.addSegment(a, b, 1.0f);
    flat.spread();

    auto grid = std::make_shared<TerrainGrid>();
    grid->columns = n;
    grid->rows = n;
    grid->cell = kCell;
    grid->heights.resize(static_cast<std::size_t>(n) * n);
    for (int j = 0; j < n; ++j)
        for (int i = 0; i < n; ++i) {
            const glm::vec2 p = flat.at(i, j);
            const float d = waterDistance(p);
            const bool span = spanned[static_cast<std::size_t>(j) * n + i];
            float height;
            if (!span && flat(i, j) <= kKeepFlat && d >= 0.0f) {
                height = 0.0f;
            } else {
                const float t = span ? 0.0f : smooth(kKeepFlat, kKeepFlat + kRamp, flat(i, j));
                height = shore(d, (rolling(p) + hills(w, p)) * t);
            }
            grid->heights[static_cast<std::size_t>(j) * n + i] = height;
        }
    grid_ = std::move(grid);
}

float Terrain::sample(int i, int j) const {
    const int n = grid_->columns;
    return grid_->at(std::clamp(i, 0, n - 1), std::clamp(j, 0, grid_->rows - 1));
}

float Terrain::height(glm::vec2 xz) const {
    const glm::vec2 g = (xz - corner_) / kCell;
    const int last = grid_->columns - 2;
    const int i = std::clamp(static_cast<int>(std::floor(g.x)), 0, last);
    const int j = std::clamp(static_cast<int>(std::floor(g.y)), 0, grid_->rows - 2);
    const float u = std::clamp(g.x - static_cast<float>(i), 0.0f, 1.0f);
    const float v = std::clamp(g.y - static_cast<float>(j), 0.0f, 1.0f);
    const float h00 = sample(i, j), h10 = sample(i + 1, j), h01 = sample(i, j + 1),
                h11 = sample(i + 1, j + 1);
    // split along the diagonal from (i + 1, j) to (i, j + 1), as the collider is
    if (u + v <= 1.0f) return h00 + u * (h10 - h00) + v * (h01 - h00);
    return h11 + (1.0f - u) * (h01 - h11) + (1.0f - v) * (h10 - h11);
}

glm::vec3 Terrain::normal(glm::vec2 xz) const {
    const float e = kCell;
    const float dx = height(xz + glm::vec2(e, 0)) - height(xz - glm::vec2(e, 0));
    const float dz = height(xz + glm::vec2(0, e)) - height(xz - glm::vec2(0, e));
    return glm::normalize(glm::vec3(-dx, 2.0f * e, -dz));
}

float Terrain::waterDistance(glm::vec2 xz) const {
    // Water not filed near the point is further than kExact from it.
    float outside = kExact;
    for (int k : waterNear_.near(xz)) {
        const geo::Rect& r = water_[static_cast<std::size_t>(k)];
        // far from an area its bounding circle tells enough, and is cheaper than the exact
        const float bound = glm::length(xz - r.center) - 0.5f * glm::length(r.size);
        outside = std::min(outside, bound > kExact ? bound : r.distanceTo(xz));
    }
    if (outside > 0.0f) return outside;
    float inside = kExactInside;
    for (int k : shoresNear_.near(xz)) {
        const Shore& s = shores_[static_cast<std::size_t>(k)];
        inside = std::min(inside, geo::distanceToSegment(xz, s.a, s.b));
    }
    return -inside;
}

} // namespace hr
