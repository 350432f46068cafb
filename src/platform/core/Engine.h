// The engine: one object holding every service (store, clock, scenes, input, sound, ads, ...);
// the layers above keep their own in its directory (the vehicle package its driving controls).
// No global singletons: tests build several side by side. Engine::frame runs one frame in the
// order the game's timing rules rest on.
#pragma once

#include "platform/adnet/AdNetworks.h"
#include "platform/core/Directory.h"
#include "platform/core/Input.h"
#include "platform/core/SceneManager.h"
#include "platform/core/Sequencer.h"
#include "platform/core/Services.h"
#include "platform/core/Time.h"
#include "platform/log/Log.h"
#include "platform/store/SettingsStore.h"

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace hr {

struct EngineConfig {
    // Folder of settings.db; none keeps the store in memory only.
    std::optional<std::filesystem::path> dataDir;
    // Where log lines go besides the record; connected before the store opens, so that what
    // the store meets at opening is seen.
    Log::Sink logSink;
    float fixedDeltaTime = 0.02f;
    // At most this many physics steps a frame: a slow machine slows the game down instead.
    int maxFixedStepsPerFrame = 4;
    std::string packageId = "com.haulroad.game";
    // Makes the physics world of each new scene; none gives scenes without physics.
    std::function<std::unique_ptr<PhysicsWorld>(Scene&)> physicsFactory;
};

class Engine {
  public:
    explicit Engine(EngineConfig config = {});
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    Log& log() { return log_; }
    SettingsStore& store() { return *store_; }
    Time& time() { return time_; }
    SceneManager& scenes() { return *scenes_; }
    Sequencer& sequencer() { return sequencer_; }
    Input& input() { return input_; }
    Audio& audio() { return audio_; }
    Graphics& graphics() { return graphics_; }
    App& app() { return app_; }
    AdNetworks& ads() { return *ads_; }
    Directory& directory() { return directory_; }
    const EngineConfig& config() const { return config_; }

    // One whole frame of `realDeltaTime` seconds with the given input.
    void frame(float realDeltaTime, InputState input = {});
    // Called at frame step 7 (the desktop host draws there).
    void setRenderHook(std::function<void()> hook) { renderHook_ = std::move(hook); }
    // Physics steps that ran in the last frame.
    int lastFixedSteps() const { return lastFixedSteps_; }
    // Quitting, or going to the background: what was written is made durable now.
    void suspend();

    std::unique_ptr<PhysicsWorld> makePhysicsWorld(Scene& scene);

    // Counts what can make a component take part or stop: an object activated or deactivated,
    // a component created, enabled or disabled. Whoever keeps its own list of the live ones
    // (the physics world) looks again only after this moved.
    std::uint64_t activityChanges() const { return activityChanges_; }
    void noteActivityChange() { ++activityChanges_; }
    // Counts the settings of the poses of followed objects (SceneObject::markFollowed), so
    // that whoever follows them can tell that none was set since it last looked.
    std::uint64_t poseWrites() const { return poseWrites_; }
    void notePoseWrite() { ++poseWrites_; }

  private:
    void runStartSteps();
    void runPhysics();

    EngineConfig config_;
    Log log_;
    std::unique_ptr<SettingsStore> store_;
    Time time_;
    Sequencer sequencer_{time_};
    Input input_;
    Audio audio_;
    Graphics graphics_;
    App app_;
    std::unique_ptr<AdNetworks> ads_;
    // Before the scenes, so that it outlives every component that looks something up in it.
    Directory directory_;
    std::unique_ptr<SceneManager> scenes_;
    std::function<void()> renderHook_;
    double accumulator_ = 0.0;
    int lastFixedSteps_ = 0;
    bool inFrame_ = false;
    std::uint64_t activityChanges_ = 0;
    std::uint64_t poseWrites_ = 0;
};

} // namespace hr
