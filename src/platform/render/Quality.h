// What each graphics quality level (0 Low, 1 Good, 2 High) changes in the desktop renderer.
#pragma once

namespace hr {

struct QualityProfile {
    int shadowMapSize = 1024;    // pixels a side; 0 turns shadows off
    float drawDistance = 300.0f; // metres; also where the fog closes
    int msaaSamples = 0;         // anti-aliasing samples of the 3D picture
    int shadowTaps = 1;          // look-ups per shadow test (4 soften the edges)
};

// Out-of-range levels are clamped.
QualityProfile qualityProfile(int level);

} // namespace hr
