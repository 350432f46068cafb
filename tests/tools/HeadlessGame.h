// The real game, headless, as `haulroad --headless --autopilot` runs it: the shipped content,
// Bullet physics, long frames and adverts that close by themselves; on the menu, ready to play.
#pragma once

#include "content/SharedContent.h"
#include "platform/core/Engine.h"
#include "platform/physics/BulletWorld.h"
#include "platform/services/StandardEngine.h"
#include "scenes/Scenes.h"
#include "tools/HeadlessRuns.h"

namespace hr::testgame {

inline EngineConfig headlessConfig() {
    EngineConfig config;
    useBulletPhysics(config);
    config.maxFixedStepsPerFrame = kHeadlessStepsPerFrame;
    return config;
}

struct HeadlessGame {
    std::shared_ptr<const Content> content = testcontent::sharedContent();
    StandardEngine engine{headlessConfig()};
    HeadlessHost host{engine, kHeadlessFrameTime};

    // Loads the menu; false without content or menu.
    bool start() {
        if (!content) return false;
        AdNetworks::of(engine).setAutoClose(2.0f);
        registerScenes(engine, content);
        if (!engine.scenes().loadNow("Menu")) return false;
        host.step(1);
        return true;
    }
};

} // namespace hr::testgame
