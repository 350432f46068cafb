#include "platform/audio/AudioLimiter.h"

#include <algorithm>
#include <cmath>

namespace hr {

namespace {
constexpr float kReleaseSeconds = 0.08f; // the mix is back at full gain within about this
}

AudioLimiter::AudioLimiter(int sampleRate, float ceiling)
    : ceiling_(ceiling),
      release_(1.0f - std::exp(-1.0f / (kReleaseSeconds * static_cast<float>(sampleRate)))) {}

void AudioLimiter::process(float* frames, int count) {
    for (int i = 0; i < count; ++i) {
        float& left = frames[2 * i];
        float& right = frames[2 * i + 1];
        if (!std::isfinite(left)) left = 0.0f;
        if (!std::isfinite(right)) right = 0.0f;
        // both sides by the same gain, so the sound does not wander across
        const float peak = std::max(std::abs(left), std::abs(right));
        gain_ += (1.0f - gain_) * release_;
        if (peak * gain_ > ceiling_) gain_ = ceiling_ / peak; // down at once, never over
        left *= gain_;
        right *= gain_;
    }
}

} // namespace hr
