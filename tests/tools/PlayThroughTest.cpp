// A scripted play-through of the real scenes, as `haulroad --headless --script` runs it: a new
// player buys and selects a truck, wins the first cargo job and finds the next one open.
#include "platform/core/Engine.h"
#include "platform/physics/BulletWorld.h"
#include "platform/services/StandardEngine.h"
#include "scenes/Scenes.h"
#include "tools/HeadlessRuns.h"

#include <gtest/gtest.h>
#include <sstream>

namespace hr {
namespace {

TEST(PlayThrough, NewPlayerBuysATruckWinsAJobAndTheNextOneOpens) {
    auto content = loadContent(HAULROAD_DATA_DIR);
    ASSERT_TRUE(content) << content.error;
    EngineConfig config;
    useBulletPhysics(config);
    StandardEngine engine(config);
    AdNetworks::of(engine).setAutoClose(2.0f);
    registerScenes(engine, *content.value);
    std::ostringstream out;
    const int status =
        runHeadlessScript(engine, std::string(HAULROAD_TEST_DIR) + "/tools/scripts/playthrough.txt",
                          out, 1.0f / 20.0f);
    EXPECT_EQ(status, 0) << out.str();
}

} // namespace
} // namespace hr
