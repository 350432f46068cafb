// Sounds made in code: audible, never clipping, and the looping ones join without a click.
#include "platform/audio/AudioSynth.h"

#include <cmath>
#include <gtest/gtest.h>

namespace hr {
namespace {

TEST(AudioSynth, EveryRecipeIsAudibleAndInRange) {
    for (const char* recipe :
         {"engine", "horn", "success", "failure", "music", "click", "impact", "crash", "mystery"}) {
        SCOPED_TRACE(recipe);
        const auto s = synthesise(recipe, 1.0f);
        ASSERT_FALSE(s.empty());
        double energy = 0.0;
        float peak = 0.0f;
        for (float v : s) {
            ASSERT_TRUE(std::isfinite(v));
            peak = std::max(peak, std::abs(v));
            energy += v * v;
        }
        EXPECT_LE(peak, 1.0f);
        EXPECT_GT(std::sqrt(energy / static_cast<double>(s.size())), 0.02);
    }
}

TEST(AudioSynth, LoopsJoinSmoothly) {
    for (const char* recipe : {"engine", "horn", "music"}) {
        const auto s = synthesise(recipe, 16.0f);
        // the step from the last sample to the first is no bigger than steps inside the clip
        float largest = 0.0f;
        for (std::size_t i = 1; i < s.size(); ++i)
            largest = std::max(largest, std::abs(s[i] - s[i - 1]));
        EXPECT_LE(std::abs(s.front() - s.back()), largest * 1.01f) << recipe;
    }
}

TEST(AudioSynth, LengthsFollowTheClip) {
    EXPECT_EQ(synthesise("horn", 0.5f).size(), static_cast<std::size_t>(kAudioRate / 2));
    EXPECT_EQ(synthesise("engine", 3.0f).size(),
              static_cast<std::size_t>(kAudioRate)); // a one-second loop
    // music is whole bars long (96 beats a minute, four beats a bar)
    const double bars = static_cast<double>(synthesise("music", 16.0f).size()) / kAudioRate / 2.5;
    EXPECT_NEAR(bars, std::round(bars), 1e-3);
    // silly lengths are held to something playable
    EXPECT_EQ(synthesise("horn", -3.0f).size(), static_cast<std::size_t>(kAudioRate * 0.05f));
}

} // namespace
} // namespace hr
