#include "platform/core/Engine.h"

#include "platform/core/Assert.h"

#include <cmath>

namespace hr {

namespace {
void runAll(const std::vector<std::function<void()>>& hooks) {
    for (const auto& hook : hooks)
        hook();
}
} // namespace

Engine::Engine(EngineConfig config)
    : config_(std::move(config)), app_(log_, config_.packageId),
      scenes_(std::make_unique<SceneManager>(*this)) {
    if (config_.logSink) log_.setSink(config_.logSink);
    time_.setFixedDeltaTime(config_.fixedDeltaTime);
}

Engine::~Engine() {
    scenes_->shutdown(); // removal hooks may still write to the store
    runAll(suspendHooks_);
}

std::unique_ptr<PhysicsWorld> Engine::makePhysicsWorld(Scene& scene) {
    if (config_.physicsFactory)
        if (auto world = config_.physicsFactory(scene)) return world;
    return std::make_unique<NullPhysicsWorld>();
}

void Engine::suspend() {
    runAll(suspendHooks_);
}

void Engine::runStartSteps() {
    scenes_->forEachAwaitingStart([](Component& c) {
        if (c.started()) return true;
        if (!c.live()) return false;
        c.runStart();
        return true;
    });
}

void Engine::runPhysics() {
    lastFixedSteps_ = 0;
    const double fixed = time_.fixedDeltaTime();
    accumulator_ += time_.deltaTime();
    // A hair of slack so that 0.02 s of scaled time made of float frame times counts whole.
    while (accumulator_ + 1e-7 >= fixed) {
        if (lastFixedSteps_ == config_.maxFixedStepsPerFrame) {
            accumulator_ = 0.0; // a slow machine slows the game instead of piling up steps
            break;
        }
        accumulator_ -= fixed;
        ++lastFixedSteps_;
        scenes_->forEachFixedUpdating([](Component& c) {
            if (!c.steps_.fixedUpdate || !c.live()) return;
            if (!c.started()) c.runStart();
            c.onFixedUpdate();
        });
        if (Scene* scene = scenes_->active()) {
            scene->physics().step(static_cast<float>(fixed));
            scene->physics().deliverContacts();
        }
    }
}

void Engine::frame(float realDeltaTime, InputState input) {
    // The frame's order holds only if no step runs a frame of its own.
    HR_ASSERT(!inFrame_, "a frame was started from inside a frame step");
    struct InFrame {
        bool& flag;
        explicit InFrame(bool& f) : flag(f) { flag = true; }
        ~InFrame() { flag = false; }
    } inFrame(inFrame_);
    // 1. Input for this frame; the services' start hooks (the advert networks raise their
    // events on this thread).
    time_.beginFrame(realDeltaTime);
    input_.setFrameState(std::move(input));
    runAll(frameStartHooks_);
    // 2. Start steps.
    runStartSteps();
    // 3. Physics in fixed steps of scaled time.
    runPhysics();
    // 4. Per-frame steps in creation order (start first for anything that became active).
    scenes_->forEachUpdating([](Component& c) {
        if (!c.live()) return;
        if (!c.started()) c.runStart();
        if (c.steps_.update) c.onUpdate();
    });
    // 5. Timed sequences and delayed calls.
    sequencer_.resumeTimed();
    // 6. Late per-frame steps.
    scenes_->forEachLateUpdating([](Component& c) {
        if (c.steps_.lateUpdate && c.started() && c.live()) c.onLateUpdate();
    });
    // 7. Render.
    if (renderHook_) renderHook_();
    // 8. End-of-frame waits.
    sequencer_.resumeEndOfFrame();
    // 9. Destroyed objects go, a due scene load happens, then the services' end hooks (the
    // frame's store writes are committed).
    scenes_->endOfFrame();
    runAll(frameEndHooks_);
}

} // namespace hr
