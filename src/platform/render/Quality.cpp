#include "platform/render/Quality.h"

#include <algorithm>

namespace hr {

QualityProfile qualityProfile(int level) {
    switch (std::clamp(level, 0, 2)) {
    // Low draws no shadows: on a software renderer the sun's depth picture costs more than the
    // rest of the frame together (the main picture must wait until it is finished). On the
    // desktop the 3D picture has the window's resolution, as a scaled copy costs more than it
    // saves; where WebGL is drawn in software the page has a smaller canvas, which the browser
    // stretches.
    // Anti-aliasing is left out where the pictures are drawn in software (see DesktopApp).
    case 0:
        return {0, 180.0f, 0, 0};
    case 1:
        return {1024, 320.0f, 0, 1};
    default:
        return {2048, 600.0f, 2, 4};
    }
}

} // namespace hr
