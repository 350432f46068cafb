// The engine: one object holding the services of its own (clock, scenes, input, sound, ...); the
// layers above keep theirs in its directory (the settings store, the advert networks, the
// vehicle package's driving controls) and hook their per-frame work into its frame.
// No global singletons: tests build several side by side. Engine::frame runs one frame in the
// order the game's timing rules rest on.
#pragma once

#include "platform/core/Directory.h"
#include "platform/core/Input.h"
#include "platform/core/SceneManager.h"
#include "platform/core/Sequencer.h"
#include "platform/core/Services.h"
#include "platform/core/Time.h"
#include "platform/log/Log.h"

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace hr {

struct EngineConfig {
    // Folder of the game's saved data (the settings store keeps settings.db there); none keeps
    // it in memory only.
    std::optional<std::filesystem::path> dataDir;
    // Where log lines go besides the record; connected before any service is made, so that what
    // the settings store meets at opening is seen.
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
    // Virtual: the engine a game runs on is the core with its services (StandardEngine).
    virtual ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    Log& log() { return log_; }
    Time& time() { return time_; }
    SceneManager& scenes() { return *scenes_; }
    Sequencer& sequencer() { return sequencer_; }
    Input& input() { return input_; }
    Audio& audio() { return audio_; }
    Graphics& graphics() { return graphics_; }
    App& app() { return app_; }
    Directory& directory() { return directory_; }
    const EngineConfig& config() const { return config_; }

    // One whole frame of `realDeltaTime` seconds with the given input.
    void frame(float realDeltaTime, InputState input = {});
    // Called at frame step 7 (the desktop host draws there).
    void setRenderHook(std::function<void()> hook) { renderHook_ = std::move(hook); }
    // Physics steps that ran in the last frame.
    int lastFixedSteps() const { return lastFixedSteps_; }
    // Quitting, or going to the background: what was written is made durable now (by the
    // suspend hooks; they run again once the last scene has gone, when the engine goes).
    void suspend();

    // The per-frame work of the services in the directory, in the order added: frame-start hooks
    // run at step 1, once the clock and the input have moved (the advert networks raise their
    // events there); frame-end hooks at the very end of step 9, after the removals and a due
    // scene load (the settings store commits the frame's writes there).
    void addFrameStartHook(std::function<void()> hook) {
        frameStartHooks_.push_back(std::move(hook));
    }
    void addFrameEndHook(std::function<void()> hook) { frameEndHooks_.push_back(std::move(hook)); }
    void addSuspendHook(std::function<void()> hook) { suspendHooks_.push_back(std::move(hook)); }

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
    Time time_;
    Sequencer sequencer_{time_};
    Input input_;
    Audio audio_;
    Graphics graphics_;
    App app_;
    // Before the scenes, so that it outlives every component that looks something up in it.
    Directory directory_;
    std::unique_ptr<SceneManager> scenes_;
    std::function<void()> renderHook_;
    std::vector<std::function<void()>> frameStartHooks_;
    std::vector<std::function<void()>> frameEndHooks_;
    std::vector<std::function<void()>> suspendHooks_;
    double accumulator_ = 0.0;
    int lastFixedSteps_ = 0;
    bool inFrame_ = false;
    std::uint64_t activityChanges_ = 0;
    std::uint64_t poseWrites_ = 0;
};

} // namespace hr
