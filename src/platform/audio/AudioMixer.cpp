/*
 * Turns the state of the scene into a list of voices and mixes that list on SDL's audio thread.
 * Once per frame update() matches playing sources, the engine note and queued knocks to voices,
 * then swaps the new list into voices_ under the device lock; mix() reads nothing but that list.
 * Sample data is shared and constant, while each voice carries its own read position from one
 * block to the next. Clips come from clipFor(), which gives null until a worker has made them, so
 * callers ask again later. open() has to succeed first: without a device, update() and knock() do
 * nothing.
 */
#include "platform/audio/AudioMixer.h"

#include "platform/audio/AudioSynth.h"
#include "platform/core/Media.h"
#include "platform/core/Scene.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <set>

namespace hr {

AudioMixer::~AudioMixer() {
    // Closing the device ends the callback, which uses this object, so it comes before any member
    // is destroyed. The futures in making_ come from std::async and wait for their workers when
    // destroyed, so clips still being made delay the destructor.
    if (device_) SDL_CloseAudioDevice(device_);
    if (SDL_WasInit(SDL_INIT_AUDIO)) SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

bool AudioMixer::open() {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        log_.warning(std::string("No sound: ") + SDL_GetError());
        return false;
    }
    SDL_AudioSpec want{};
    want.freq = kAudioRate;
    want.format = AUDIO_F32SYS;
    want.channels = 2;
    want.samples = 1024;
    want.callback = &AudioMixer::callback;
    want.userdata = this;
    SDL_AudioSpec have{};
    // The last 0 allows no changes to the requested format: SDL converts for the hardware if it
    // must, so mix() can rely on float stereo at kAudioRate.
    device_ = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
    if (!device_) {
        log_.warning(std::string("No sound: ") + SDL_GetError());
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return false;
    }
    // the clips every game scene uses, made beside the first frames
    for (const char* r : {"engine", "horn", "success", "failure", "click", "impact", "crash"})
        clipFor(r, 1.0f);
    // SDL opens a device paused; the callback starts running from here.
    SDL_PauseAudioDevice(device_, 0);
    return true;
}

// Looks among the ready clips, then among those being made. The first request for a key starts a
// worker and returns null however short the clip is. The workers touch neither map, so both need
// no lock as long as one thread calls this.
AudioMixer::Samples AudioMixer::clipFor(const std::string& recipe, float lengthSeconds) {
    // lengths are rounded to 50 ms so that near-equal clips share their samples
    const int ms =
        static_cast<int>(std::lround(std::clamp(lengthSeconds, 0.05f, 60.0f) * 20.0f)) * 50;
    const bool fixedLength = recipe == "engine" || recipe == "success" || recipe == "failure" ||
                             recipe == "click" || recipe == "impact" || recipe == "crash";
    // A horn of 1.23 s gives lround(24.6) = 25, so 1250 ms and the key "horn@1250". The recipes
    // listed above ignore the length in synthesise() and share one key each; one that began to use
    // it would have to leave the list, or its first length would serve for all.
    const std::string key = fixedLength ? recipe : recipe + "@" + std::to_string(ms);
    if (auto it = clips_.find(key); it != clips_.end()) return it->second;
#ifdef __EMSCRIPTEN__
    // a page has no worker threads here: the clip is made at once, on first use
    Samples made = std::make_shared<const std::vector<float>>(
        synthesise(recipe, static_cast<float>(ms) / 1000.0f));
    clips_.emplace(key, made);
    return made;
#endif
    auto it = making_.find(key);
    if (it == making_.end()) {
        const float seconds = static_cast<float>(ms) / 1000.0f;
        making_.emplace(key, std::async(std::launch::async, [recipe, seconds] {
                                 return std::make_shared<const std::vector<float>>(
                                     synthesise(recipe, seconds));
                             }).share());
        return nullptr;
    }
    // A wait of zero only polls, so the frame never blocks on a worker.
    if (it->second.wait_for(std::chrono::seconds(0)) != std::future_status::ready) return nullptr;
    Samples samples = it->second.get();
    making_.erase(it);
    clips_.emplace(key, samples);
    return samples;
}

void AudioMixer::update(SceneManager& scenes, float masterVolume, const EngineNote& engine) {
    if (!device_) return;
    // the audio thread reads the voices' settings: change them under its lock
    SDL_LockAudioDevice(device_);
    std::set<const void*> seen;
    auto visit = [&](Scene& scene) {
        scene.forEachObject(
            [&](SceneObject& o) {
                auto* src = o.getComponent<AudioSource>();
                if (!src || !src->live() || !src->isPlaying() || !src->clip) return;
                seen.insert(src);
                Tracked& t = tracked_[src];
                // A new object may reuse a freed address, which the weak handle reveals; a changed
                // play count means the same source was started again. Either way it gets a fresh
                // voice at position 0. If the clip is not ready, the handle and count stay as they
                // were, so the next frame tries again.
                if (t.source.lock().get() != src || t.playCount != src->playCount() || !t.voice) {
                    Samples samples = clipFor(src->clip->recipe, src->clip->lengthSeconds);
                    if (!samples) return; // not made yet: it starts a frame or two late
                    t.source = src->weakSelf();
                    t.playCount = src->playCount();
                    t.voice = std::make_shared<Voice>();
                    t.voice->samples = std::move(samples);
                }
                // Settings are copied each frame into the existing voice, leaving its position
                // alone, so volume and pitch can change while it sounds.
                t.voice->loop = src->loop;
                t.voice->volume = std::max(0.0f, src->volume);
                // The floor keeps the read position moving forward; a zero or negative pitch would
                // stall it or run it below the first sample.
                float rate = std::max(0.05f, src->pitch);
                if (src->clip->recipe == "engine" && engine.running)
                    rate *= std::clamp(engine.rpm / kEngineClipRpm, 0.5f, 4.0f);
                t.voice->rate = rate;
            },
            false);
    };
    if (Scene* s = scenes.active()) visit(*s);
    visit(scenes.persistentScene());
    // A source not seen this frame loses its voice, so one that stops and plays again starts from
    // the beginning. A one-shot that has run out keeps its finished voice while its source still
    // counts as playing, which stops it from sounding twice.
    for (auto it = tracked_.begin(); it != tracked_.end();)
        it = seen.contains(it->first) ? std::next(it) : tracked_.erase(it);

    if (engine.running) {
        if (!engineVoice_)
            if (Samples samples = clipFor("engine", 1.0f)) {
                engineVoice_ = std::make_shared<Voice>();
                engineVoice_->samples = std::move(samples);
                engineVoice_->loop = true;
            }
    }
    if (engine.running && engineVoice_) {
        engineVoice_->rate = std::clamp(engine.rpm / kEngineClipRpm, 0.5f, 4.0f);
        // From 0.18 with the throttle closed to 0.48 fully open.
        engineVoice_->volume = 0.18f + 0.3f * std::clamp(engine.throttle, 0.0f, 1.0f);
    } else {
        engineVoice_.reset();
    }

    std::vector<std::shared_ptr<Voice>> next;
    for (auto& [key, t] : tracked_)
        if (t.voice) next.push_back(t.voice);
    if (engineVoice_) next.push_back(engineVoice_);
    std::erase_if(knocks_, [](const auto& v) { return v->finished; });
    next.insert(next.end(), knocks_.begin(), knocks_.end());
    // The swap only exchanges pointers, so the audio thread is held up briefly, and voices in both
    // lists go on from their positions.
    voices_.swap(next);
    master_ = masterVolume;
    SDL_UnlockAudioDevice(device_);
    // `next` now holds the old list; voices dropped from it are freed here, not on the audio thread
}

bool AudioMixer::knock(float impactSpeed) {
    // Written as a negated comparison so that NaN is refused along with zero and negative speeds.
    if (!device_ || !(impactSpeed > 0.0f)) return false;
    // From a bump at walking pace to a crash at 45 km/h and more, which sounds at full scale;
    // a harder knock sounds a little deeper too.
    constexpr float kFullAt = 12.5f; // m/s
    constexpr float kCrashFrom = 5.0f;
    const float strength = std::clamp(impactSpeed / kFullAt, 0.0f, 1.0f);
    const bool crash = impactSpeed >= kCrashFrom;
    Samples knock = clipFor("impact", 1.0f);
    Samples crunch = crash ? clipFor("crash", 1.0f) : nullptr;
    // Both clips have been requested by now, so both are being made; a hard hit sounds with both
    // layers or not at all.
    if (!knock || (crash && !crunch)) return false;
    std::vector<std::shared_ptr<Voice>> add;
    auto v = std::make_shared<Voice>();
    v->samples = std::move(knock);
    v->volume = 0.25f + 0.75f * strength;
    v->rate = 1.15f - 0.35f * strength;
    add.push_back(std::move(v));
    if (crash) {
        auto c = std::make_shared<Voice>();
        c->samples = std::move(crunch);
        // At 5 m/s this gives 0, raised to 0.2 below; at 8.75 m/s 0.4; from 12.5 m/s the cap of
        // 0.8 holds.
        c->volume = 0.8f * (impactSpeed - kCrashFrom) / (kFullAt - kCrashFrom);
        c->volume = std::clamp(c->volume, 0.2f, 0.8f);
        c->rate = 1.1f - 0.2f * strength;
        add.push_back(std::move(c));
    }
    SDL_LockAudioDevice(device_);
    knocks_.insert(knocks_.end(), add.begin(), add.end());
    SDL_UnlockAudioDevice(device_);
    return true;
}

void AudioMixer::pause(bool paused) {
    if (device_) SDL_PauseAudioDevice(device_, paused ? 1 : 0);
}

int AudioMixer::activeVoices() const {
    if (!device_) return 0;
    // The audio thread sets finished while mixing, so it is read under the lock.
    SDL_LockAudioDevice(device_);
    const auto n =
        std::count_if(voices_.begin(), voices_.end(), [](const auto& v) { return !v->finished; });
    SDL_UnlockAudioDevice(device_);
    return static_cast<int>(n);
}

// SDL calls this on its audio thread with the device lock held. A stereo float frame is 8 bytes,
// so 8192 bytes are 1024 frames.
void AudioMixer::callback(void* self, Uint8* stream, int bytes) {
    static_cast<AudioMixer*>(self)->mix(reinterpret_cast<float*>(stream),
                                        bytes / static_cast<int>(2 * sizeof(float)));
}

void AudioMixer::mix(float* out, int frames) {
    std::fill(out, out + 2 * frames, 0.0f);
    for (const auto& v : voices_) {
        if (v->finished || !v->samples || v->samples->empty()) continue;
        const auto& s = *v->samples;
        const double length = static_cast<double>(s.size());
        const float gain = v->volume * master_;
        for (int i = 0; i < frames; ++i) {
            if (v->position >= length) {
                if (!v->loop) {
                    v->finished = true;
                    break;
                }
                // Keeps the overshoot: in a clip of 100 samples, position 100.7 becomes 0.7, so
                // the loop holds its pitch across the join.
                v->position = std::fmod(v->position, length);
            }
            const auto i0 = static_cast<std::size_t>(v->position);
            // The last sample blends into the first when looping, and into itself otherwise, so
            // the index stays within the clip.
            const std::size_t i1 = i0 + 1 < s.size() ? i0 + 1 : (v->loop ? 0 : i0);
            const float f = static_cast<float>(v->position - static_cast<double>(i0));
            const float sample = (s[i0] + (s[i1] - s[i0]) * f) * gain;
            out[2 * i] += sample;
            out[2 * i + 1] += sample;
            v->position += v->rate;
        }
    }
    // Runs once on the whole sum, after all voices, since its gain has to answer to their combined
    // peak and carries over to the next block.
    limiter_.process(out, frames);
}

void AudioMixer::mixNow(float* out, int frames) {
    if (!device_) return;
    SDL_LockAudioDevice(device_);
    mix(out, frames);
    SDL_UnlockAudioDevice(device_);
}

} // namespace hr
