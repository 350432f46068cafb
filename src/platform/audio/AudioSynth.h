// The game's sounds, made in code from a clip's recipe: engine, horn, success, failure, music,
// click, impact, crash, and a plain beep for anything else. Mono samples in [-1, 1].
#pragma once

#include <string_view>
#include <vector>

namespace hr {

inline constexpr int kAudioRate = 44100;

// Looping recipes ("engine", "horn", "music") join seamlessly end to start.
std::vector<float> synthesise(std::string_view recipe, float lengthSeconds,
                              int sampleRate = kAudioRate);

// The revs the "engine" clip sounds like when played at its own pitch.
inline constexpr float kEngineClipRpm = 900.0f;

} // namespace hr
