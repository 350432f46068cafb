// Plays the scene's sounds through SDL audio: every playing AudioSource (its clip made in code
// once per recipe and length), the truck's engine note following the revs, all under the
// master volume. The main thread tells it once per frame what should sound.
#pragma once

#include "platform/audio/AudioLimiter.h"
#include "platform/audio/AudioSynth.h"
#include "platform/core/SceneManager.h"
#include "platform/log/Log.h"

#include <SDL.h>
#include <future>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace hr {

class AudioMixer {
  public:
    explicit AudioMixer(Log& log) : log_(log) {}
    ~AudioMixer();
    AudioMixer(const AudioMixer&) = delete;
    AudioMixer& operator=(const AudioMixer&) = delete;

    // Opens the device and starts making the common clips; false (and a log line) without sound.
    bool open();
    bool isOpen() const { return device_ != 0; }

    struct EngineNote {
        bool running = false;
        float rpm = 0.0f;
        float throttle = 0.0f; // 0..1
    };
    // Once per frame, from the main thread.
    void update(SceneManager& scenes, float masterVolume, const EngineNote& engine);
    void pause(bool paused);
    // A knock of the truck against something solid, louder the faster it hit (m/s); a hard
    // hit adds the crunch of a crash. Sounds from the next update; false while its clip is
    // still being made (or without a device).
    bool knock(float impactSpeed);

    // For tests: voices sounding now.
    int activeVoices() const;
    // For tests: mixes the next `frames` stereo frames into `out` as the device would be given
    // them (pause the device first, or the two share the voices).
    void mixNow(float* out, int frames);

  private:
    using Samples = std::shared_ptr<const std::vector<float>>;
    struct Voice {
        Samples samples;
        double position = 0.0;
        float rate = 1.0f;
        float volume = 1.0f;
        bool loop = false;
        bool finished = false;
    };
    // Clips are made on worker threads (a long piece of music takes a while); nothing until
    // the clip is ready, so its sound starts a frame or two late instead of stalling a frame.
    Samples clipFor(const std::string& recipe, float lengthSeconds);
    static void callback(void* self, Uint8* stream, int bytes);
    void mix(float* out, int frames);

    Log& log_;
    SDL_AudioDeviceID device_ = 0;
    std::map<std::string, Samples> clips_;
    std::map<std::string, std::shared_future<Samples>> making_;
    // keyed by the source's address, checked against its weak handle and play count
    struct Tracked {
        std::weak_ptr<Component> source;
        int playCount = 0;
        std::shared_ptr<Voice> voice;
    };
    std::map<const void*, Tracked> tracked_;
    std::shared_ptr<Voice> engineVoice_;
    std::vector<std::shared_ptr<Voice>> knocks_;
    // read by the audio thread under the device lock
    std::vector<std::shared_ptr<Voice>> voices_;
    float master_ = 1.0f;
    AudioLimiter limiter_{kAudioRate};
};

} // namespace hr
