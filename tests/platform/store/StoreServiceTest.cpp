// The store as a service of the engine: a frame's writes reach the file at the frame's very end,
// going to the background and the engine going make them durable, and an engine built without a
// store says so.
#include "platform/core/Engine.h"
#include "platform/store/StoreTestSupport.h"

#include <gtest/gtest.h>

#include <optional>
#include <stdexcept>
#include <string>

namespace hr {
namespace {

using storetest::RawDb;
using storetest::TempDir;

const std::string kQuery = "SELECT ival FROM kv WHERE key = ?1";

// Writes "Coins" in its per-frame step, looks at the file from its late step, and writes "Left"
// when it is removed.
struct Writer final : Component {
    const TempDir* dir = nullptr;
    std::optional<std::string> seenInLateStep;
    void onUpdate() override { SettingsStore::of(engine()).setInt("Coins", 300); }
    void onLateUpdate() override { seenInLateStep = RawDb(dir->db()).text(kQuery, "Coins"); }
    void onRemove() override { SettingsStore::of(engine()).setInt("Left", 1); }
};

class StoreServiceTest : public ::testing::Test {
  protected:
    StoreServiceTest() {
        config.dataDir = dir.path();
        engine.emplace(config);
        SettingsStore::install(*engine);
        engine->scenes().registerScene("S", [this](Scene& s) {
            writer = &s.createObject("w").addComponent<Writer>();
            writer->dir = &dir;
        });
        engine->scenes().loadNow("S");
    }
    TempDir dir;
    EngineConfig config;
    std::optional<Engine> engine;
    Writer* writer = nullptr;
};

TEST_F(StoreServiceTest, AFramesWritesReachTheFileAtTheFramesEnd) {
    engine->frame(1.0f / 60.0f);
    EXPECT_FALSE(writer->seenInLateStep.has_value()) << "nothing is committed inside the frame";
    EXPECT_EQ(RawDb(dir.db()).text(kQuery, "Coins"), "300");
    EXPECT_EQ(SettingsStore::of(*engine).pendingWrites(), 0u);
}

TEST_F(StoreServiceTest, SuspendAndTheEngineGoingMakeWritesDurable) {
    SettingsStore::of(*engine).setInt("Coins", 5); // outside any frame
    engine->suspend();
    EXPECT_EQ(RawDb(dir.db()).text(kQuery, "Coins"), "5");
    engine.reset(); // the writer's removal step writes once more
    EXPECT_EQ(RawDb(dir.db()).text(kQuery, "Left"), "1");
}

TEST(StoreService, AnEngineWithoutAStoreSaysSoWhenAskedForOne) {
    Engine bare;
    EXPECT_THROW(SettingsStore::of(bare), std::logic_error);
    bare.frame(1.0f / 60.0f); // and runs its frames without one
}

} // namespace
} // namespace hr
