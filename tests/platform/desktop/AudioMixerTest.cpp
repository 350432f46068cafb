// The mixer sounds what the scene plays, with SDL's dummy audio driver (no sound card needed).
#include "platform/desktop/AudioMixer.h"
#include "platform/core/Engine.h"
#include "platform/core/Media.h"

#include <chrono>
#include <cstdlib>
#include <gtest/gtest.h>
#include <thread>

namespace hr {
namespace {

TEST(AudioMixer, SoundsThePlayingSourcesAndTheEngine) {
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    Engine engine;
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

    // A knock against a wall is one short sound on top; a knock at no speed is none.
    mixer.knock(0.0f);
    mixer.update(engine.scenes(), 1.0f, note);
    EXPECT_EQ(mixer.activeVoices(), 1);
    for (int i = 0; i < 400 && mixer.activeVoices() < 2; ++i) { // once its clip is made
        mixer.knock(8.0f);
        mixer.update(engine.scenes(), 1.0f, note);
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    EXPECT_EQ(mixer.activeVoices(), 2);
}

} // namespace
} // namespace hr
