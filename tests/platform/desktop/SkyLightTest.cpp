/*
 * Turns sun directions into sky light and compares the colours that come back, mostly by order
 * rather than exact value, so the palette can be retuned while these relations hold.
 */
#include "platform/render/SkyLight.h"

#include <glm/geometric.hpp>
#include <gtest/gtest.h>

namespace hr {
namespace {

// Plain sum of the channels, unweighted for the eye; it serves only to compare two lights.
float brightness(glm::vec3 c) {
    return c.r + c.g + c.b;
}

TEST(SkyLight, AHighSunGivesABlueBrightDayAndALowOneAWarmDimEvening) {
    const SkyLight noon = skyLightFor(glm::normalize(glm::vec3(0.2f, 1.0f, 0.1f)));
    // About 5 degrees above the horizon (atan 0.08), against some 77 for noon.
    const SkyLight dusk = skyLightFor(glm::normalize(glm::vec3(1.0f, 0.08f, 0.0f)));
    EXPECT_GT(noon.zenith.b, noon.zenith.r);
    EXPECT_GT(brightness(noon.sun), brightness(dusk.sun));
    EXPECT_GT(brightness(noon.skyAmbient), brightness(dusk.skyAmbient));
    EXPECT_GT(dusk.horizon.r, dusk.horizon.b); // the evening horizon glows
    EXPECT_GT(dusk.sun.r, dusk.sun.b);
    // light from the sky above always outweighs what the ground sends back
    for (const SkyLight& s : {noon, dusk})
        EXPECT_GT(brightness(s.skyAmbient), brightness(s.groundAmbient));
}

TEST(SkyLight, ASunBelowTheHorizonIsNoBrighterThanOneOnIt) {
    const SkyLight on = skyLightFor({1.0f, 0.0f, 0.0f});
    const SkyLight below = skyLightFor(glm::normalize(glm::vec3(1.0f, -0.3f, 0.0f)));
    // Equality, not just "no brighter": sunlight must stop changing once the height drops below
    // zero, here to about -17 degrees.
    EXPECT_FLOAT_EQ(brightness(on.sun), brightness(below.sun));
}

} // namespace
} // namespace hr
