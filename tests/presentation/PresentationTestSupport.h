// A headless engine with one scene built in code, for the presentation behaviours' tests.
#pragma once

#include "platform/core/Engine.h"
#include "platform/core/HeadlessHost.h"
#include "platform/services/StandardEngine.h"

#include <cmath>
#include <functional>
#include <gtest/gtest.h>
#include <memory>
#include <string>

namespace hr::test {

class SceneTest : public ::testing::Test {
  protected:
    explicit SceneTest(EngineConfig config = {})
        : engine_(std::make_unique<StandardEngine>(std::move(config))),
          host_(std::make_unique<HeadlessHost>(*engine_, 0.1f)) {}

    // Builds and loads a scene named `name` now; its objects start on the next frame.
    void load(const std::string& name, std::function<void(Scene&)> build) {
        engine_->scenes().registerScene(name, std::move(build));
        ASSERT_TRUE(engine_->scenes().loadNow(name));
    }

    Engine& engine() { return *engine_; }
    HeadlessHost& host() { return *host_; }

    std::unique_ptr<Engine> engine_;
    std::unique_ptr<HeadlessHost> host_;
};

// Yaw change from `before` to `after`, degrees in (-180, 180].
inline float yawStep(float before, float after) {
    float d = std::fmod(after - before, 360.0f);
    if (d <= -180.0f) d += 360.0f;
    if (d > 180.0f) d -= 360.0f;
    return d;
}

} // namespace hr::test
