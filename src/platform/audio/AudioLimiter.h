// The last stage of the mix: a peak limiter on the stereo sum. Sounds add up (a crash over the
// engine, the horn and music) and a sum over full scale would be cut flat on the device, a
// harsh crackle; the limiter turns the whole mix down at once instead, and lets it come back
// over a few tens of milliseconds, so no sample ever leaves it above its ceiling.
#pragma once

namespace hr {

class AudioLimiter {
  public:
    explicit AudioLimiter(int sampleRate, float ceiling = 0.98f);
    // Interleaved stereo frames, in place.
    void process(float* frames, int count);
    float gain() const { return gain_; }

  private:
    float ceiling_;
    float release_; // share of the way back to full gain per frame
    float gain_ = 1.0f;
};

} // namespace hr
