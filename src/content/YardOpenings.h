// Room for a rig to turn into and out of a works' yard. Every yard has the same shape, so the
// drives a player may take between the road's lanes and the yard's lane are laid out once in
// the yard's own frame; the ground the rigs cover on them, at any lock from the yard's corners
// to a little beyond full lock, is what the fences round the works stay out of.
#pragma once

#include "content/SweptPath.h"
#include "content/World.h"

#include <cstdint>
#include <vector>

namespace hr {

// The yard's frame: x along the road from the middle of the yard (the entry at -width / 2, the
// exit at +width / 2), y out from the road's center line towards the yard.
glm::vec2 toYardFrame(const Site& site, glm::vec2 p);
glm::vec2 fromYardFrame(const Site& site, glm::vec2 local);

// The line a rig's rear axle drives, in the yard's frame, in at the entry or out at the exit.
struct YardDrive {
    geo::Polyline path;
    bool in = true;       // from the road to the pad, else from the pad to the road
    float lane = 0.0f;    // the road lane's offset from the center line (y)
    float heading = 1.0f; // +1: along the road towards +x, -1 towards -x
    float radius = 0.0f;  // of its turns
};

// The drives into the yard from either lane of the road, coming either way, and out of it into
// either lane either way, turning at `radius`, each slid by `shift`: along the road (x, as a
// driver who starts the turn late or early) and across it (y, a turn begun off the lane).
std::vector<YardDrive> yardDrives(const World& world, float radius, glm::vec2 shift = {});

// The ground covered by every rig on every drive, the turns taken from a little inside full
// lock out to the yard's corners and begun anywhere in a band round the lanes' turn-in points,
// widened by `margin`; mirrored end for end, so that a yard may also be driven in at its exit
// and left at its entry.
class YardSweep {
  public:
    YardSweep(const World& world, const std::vector<RigOutline>& rigs, float margin);
    // Whether a point of the yard's frame lies within the margin of the swept ground.
    bool covers(glm::vec2 local) const;
    // How far from the yard's frame's origin the swept ground reaches at most.
    float reach() const { return reach_; }

    static constexpr float kCell = 1.0f; // metres
    // A driver who turns in a few metres late or early along the road, or a metre and a half
    // off the lane's middle, still finds the opening clear.
    static constexpr float kLate = 5.0f;
    static constexpr float kWide = 1.5f;
    static constexpr float kTighter = 0.85f; // the tightest turn, as a share of full lock's radius
    // The wheel held short of full lock, as a share of it, down to the least a turn in asks.
    static constexpr float kLockShares[] = {1.0f, 0.85f, 0.7f};

  private:
    void mark(const geo::Rect& outline);
    void spread(int columns, int rows);
    bool cell(glm::vec2 local) const;

    float margin_;
    glm::vec2 lo_{0.0f};
    int columns_ = 0;
    int rows_ = 0;
    std::vector<std::uint8_t> cells_;
    float reach_ = 0.0f;
};

// Takes out of the world's fences every stretch in the swept ground of any site's yard.
void openYards(World& world, const std::vector<RigOutline>& rigs);

} // namespace hr
