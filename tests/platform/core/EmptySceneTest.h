// A fixture with one empty scene loaded and a headless host to step it.
#pragma once

#include "platform/core/Engine.h"
#include "platform/core/HeadlessHost.h"

#include <gtest/gtest.h>

namespace hr {

class EmptySceneTest : public ::testing::Test {
  protected:
    EmptySceneTest() : host(engine) {
        engine.scenes().registerScene("S", [](Scene&) {});
        engine.scenes().loadNow("S");
        scene = engine.scenes().active();
    }
    Engine engine;
    HeadlessHost host;
    Scene* scene = nullptr;
};

} // namespace hr
