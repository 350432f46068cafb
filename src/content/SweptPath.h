// The ground a truck and its semi-trailer cover as they drive a line: the outline of each at
// every step, the trailer's axles dragged towards the fifth wheel as a trailer's are. What
// keeps fences out of the way of a rig turning at full lock, and what checks that they are.
#pragma once

#include "content/Geometry.h"
#include "content/VehicleCatalogue.h"

#include <vector>

namespace hr {

// A tractor and semi-trailer seen from above. Lengths along the tractor are measured from its
// rear axle (the middle of its driven axles), those along the trailer from its axles.
struct RigOutline {
    float width = 2.5f;     // the tractor's
    float front = 5.0f;     // rear axle to the front bumper
    float back = 1.5f;      // rear axle to the back of the frame
    float wheelbase = 4.0f; // rear axle to the steering axle
    float hitch = 0.0f;     // rear axle to the fifth wheel, forward positive
    float trailerWidth = 2.5f;
    float trailerFront = 9.5f; // trailer axles to its front
    float trailerBack = 2.0f;  // trailer axles to its back
    float kingpin = 8.75f;     // trailer axles to the kingpin
    float lockDegrees = 35.0f; // the steering's full lock

    // The radius the rear axle drives at a lock (full lock when none is given).
    float turnRadius(float lock = 0.0f) const;
    // Front bumper to the trailer's back, all in line.
    float length() const { return front - hitch + kingpin + trailerBack; }
    // Whether this rig, driven along any line, covers all the ground the other does.
    bool covers(const RigOutline& other) const;
};

RigOutline rigOutlineOf(const TruckData& truck, const TrailerData& trailer);

// The rigs the catalogue can make of a truck and a trailer, leaving out those that another
// covers.
std::vector<RigOutline> rigOutlinesOf(const VehicleCatalogue& vehicles);

struct RigPose {
    geo::Rect tractor;
    geo::Rect trailer;
};

// The rig driven with its rear axle along `path`, starting in line with the path's first
// piece: a pose every `step` metres, the last at the path's end.
std::vector<RigPose> sweep(const RigOutline& rig, const geo::Polyline& path, float step);

} // namespace hr
