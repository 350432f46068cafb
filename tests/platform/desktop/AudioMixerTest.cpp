// The mixer sounds what the scene plays, with SDL's dummy audio driver (no sound card needed).
#include "platform/audio/AudioMixer.h"
#include "platform/audio/AudioSynth.h"
#include "platform/core/Engine.h"
#include "platform/core/Media.h"
#include "platform/services/StandardEngine.h"

#include <chrono>
#include <cstdlib>
#include <gtest/gtest.h>
#include <thread>
#include <vector>

namespace hr {
namespace {

TEST(AudioMixer, SoundsThePlayingSourcesAndTheEngine) {
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    StandardEngine engine;
    engine.scenes().registerScene("S", [](Scene& s) {
        auto& music = s.createObject("Music").addComponent<AudioSource>();
        music.clip = makeAudioClip("music", "music", 16.0f);
        music.loop = true;
        music.playOnCreate = true;
        auto& horn = s.createObject("HornSource").addComponent<AudioSource>();
        horn.clip = makeAudioClip("horn", "horn", 1.0f);
    });
    engine.scenes().loadNow("S");
    AudioMixer mixer(engine.log());
    ASSERT_TRUE(mixer.open());
    AudioMixer::EngineNote note{true, 1500.0f, 0.5f};
    // the clips are being made beside the first frames: they join as soon as they are ready
    for (int i = 0; i < 400 && mixer.activeVoices() < 2; ++i) {
        mixer.update(engine.scenes(), 1.0f, note);
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    EXPECT_EQ(mixer.activeVoices(), 2); // the music and the engine
    engine.scenes().find("HornSource")->getComponent<AudioSource>()->play();
    mixer.update(engine.scenes(), 1.0f, note);
    EXPECT_EQ(mixer.activeVoices(), 3);
    engine.scenes().find("Music")->getComponent<AudioSource>()->stop();
    note.running = false;
    mixer.update(engine.scenes(), 0.0f, note);
    EXPECT_EQ(mixer.activeVoices(), 1);

    // A bump against a wall is one short sound on top; a knock at no speed is none.
    mixer.knock(0.0f);
    mixer.update(engine.scenes(), 1.0f, note);
    EXPECT_EQ(mixer.activeVoices(), 1);
    for (int i = 0; i < 400 && mixer.activeVoices() < 2; ++i) { // once its clip is made
        mixer.knock(3.0f);
        mixer.update(engine.scenes(), 1.0f, note);
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    EXPECT_EQ(mixer.activeVoices(), 2);
}

// The mixer with its device paused, so that the test alone takes its frames.
struct QuietMixer {
    QuietMixer() {
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        engine.scenes().registerScene("S", [](Scene& s) {
            for (const char* recipe : {"music", "horn"}) {
                auto& src = s.createObject(recipe).addComponent<AudioSource>();
                src.clip = makeAudioClip(recipe, recipe, 16.0f);
                src.loop = true;
            }
        });
        engine.scenes().loadNow("S");
        EXPECT_TRUE(mixer.open());
        mixer.pause(true);
    }
    // Knocks once its clips are made.
    void knock(float speed) {
        for (int i = 0; i < 400 && !mixer.knock(speed); ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    struct Level {
        float peak = 0.0f;
        double rms = 0.0;
        int atFullScale = 0; // samples cut at 1.0
    };
    Level listen(float seconds) {
        std::vector<float> block(2 * 1024);
        Level l;
        double energy = 0.0;
        int samples = 0;
        for (float t = 0.0f; t < seconds; t += 1024.0f / kAudioRate) {
            mixer.mixNow(block.data(), 1024);
            for (float v : block) {
                l.peak = std::max(l.peak, std::abs(v));
                l.atFullScale += std::abs(v) >= 0.9999f ? 1 : 0;
                energy += static_cast<double>(v) * v;
                ++samples;
            }
        }
        l.rms = std::sqrt(energy / samples);
        return l;
    }
    StandardEngine engine;
    AudioMixer mixer{engine.log()};
};

TEST(AudioMixer, ALoudMixIsTurnedDownInsteadOfClipped) {
    // music, the horn and the engine flat out, and three crashes at once on top: their sum is
    // well over full scale
    QuietMixer q;
    for (const char* name : {"music", "horn"})
        q.engine.scenes().find(name)->getComponent<AudioSource>()->play();
    const AudioMixer::EngineNote flatOut{true, 2100.0f, 1.0f};
    for (int i = 0; i < 400 && q.mixer.activeVoices() < 3; ++i) {
        q.mixer.update(q.engine.scenes(), 1.0f, flatOut);
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    ASSERT_EQ(q.mixer.activeVoices(), 3);
    for (int i = 0; i < 3; ++i)
        q.knock(20.0f);
    q.mixer.update(q.engine.scenes(), 1.0f, flatOut);
    const QuietMixer::Level l = q.listen(1.0f);
    EXPECT_LE(l.peak, 1.0f);
    EXPECT_EQ(l.atFullScale, 0);
    EXPECT_GT(l.peak, 0.9f) << "loud, all the same";
}

TEST(AudioMixer, AHarderHitSoundsLouder) {
    std::vector<QuietMixer::Level> heard;
    for (float kmh : {8.0f, 25.0f, 45.0f, 90.0f}) {
        SCOPED_TRACE(kmh);
        QuietMixer q;
        q.knock(kmh / 3.6f);
        q.mixer.update(q.engine.scenes(), 1.0f, {});
        heard.push_back(q.listen(1.0f));
        EXPECT_EQ(heard.back().atFullScale, 0);
        EXPECT_LE(heard.back().peak, 1.0f);
    }
    for (std::size_t i = 1; i + 1 < heard.size(); ++i)
        EXPECT_GT(heard[i].rms, heard[i - 1].rms * 1.3) << i;
    EXPECT_GE(heard[3].rms, heard[2].rms) << "past full scale it is no softer";
    EXPECT_GT(heard[2].peak, 0.7f) << "a crash at 45 km/h is loud";
}

} // namespace
} // namespace hr
