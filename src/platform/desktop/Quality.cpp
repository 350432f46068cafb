/*
 * Maps a quality level to fixed rendering settings; levels below 0 or above 2 take the nearest
 * one.
 */
#include "platform/desktop/Quality.h"

#include <algorithm>

namespace hr {

QualityProfile qualityProfile(int level) {
    switch (std::clamp(level, 0, 2)) {
    case 0:
        return {512, 180.0f, 0, 1, 0.6f};
    case 1:
        return {1024, 320.0f, 0, 1, 0.8f};
    default:
        return {2048, 600.0f, 2, 4, 1.0f};
    }
}

} // namespace hr
