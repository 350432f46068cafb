// The hazard zone, the pickup remover and the checkpoint, driven by their trigger contacts.
#include "levels/TestGameScene.h"

#include "objectives/CheckPoint.h"
#include "objectives/HazardZone.h"
#include "objectives/PickupRemover.h"
#include "platform/services/StandardEngine.h"

#include <gtest/gtest.h>

namespace hr {
namespace {

using testscene::GameSceneTest;

// Feeds objects to a hazard zone, a pickup remover and a checkpoint by calling onTriggerEnter
// directly, so no physics world is needed. The hazard tests look for a lost level through the
// GameManager, or for a log line when there is none. The remover works by tag and destroys at the
// end of the frame, which is why its test steps the host and then looks at handles. The checkpoint
// publishes itself when it starts, so a frame has to run before current() finds it.
TEST(HazardZoneTest, TheTruckEnteringLosesTheLevel) {
    testscene::GameSceneOptions options;
    options.extra = [](Scene& s, GameManager&) {
        s.createObject("Hazard").addComponent<HazardZone>();
        s.createObject("Rock").setTag("Untagged");
    };
    GameSceneTest t(options);
    t.loadGame();
    t.host.step();
    t.manager().okay();
    auto* hazard = t.engine.scenes().find("Hazard")->getComponent<HazardZone>();

    // The rock goes first because a lost level stays lost: after the truck's contact this check
    // could no longer tell which object ended it.
    hazard->onTriggerEnter(*t.engine.scenes().find("Rock"));
    EXPECT_FALSE(t.game.gameOverPanel->activeSelf());
    EXPECT_EQ(t.engine.time().timeScale(), 1.0f);

    SceneObject& truck = *t.game.sceneTruck;
    // The scene builder gives this truck no tag, and the hazard goes by the tag.
    truck.setTag("Player");
    hazard->onTriggerEnter(truck);
    EXPECT_TRUE(t.game.gameOverPanel->activeSelf());
    EXPECT_FALSE(t.game.gamePlayPanel->activeSelf());
    EXPECT_EQ(t.engine.time().timeScale(), 0.0f);
    EXPECT_EQ(t.engine.log().count(HazardZone::kLogLine), 1u);
    // The test stores no choices before loading, so an empty store also shows that neither the
    // load nor the loss wrote a key.
    EXPECT_TRUE(t.store().all().empty()) << "a lost level writes nothing";
}

TEST(HazardZoneTest, WithoutALevelControllerNothingIsLost) {
    StandardEngine engine;
    engine.scenes().registerScene("Yard", [](Scene& s) {
        s.createObject("Hazard").addComponent<HazardZone>();
        s.createObject("Truck").setTag("Player");
    });
    engine.scenes().loadNow("Yard");
    ASSERT_FALSE(GameManager::current(engine));
    engine.scenes().find("Hazard")->getComponent<HazardZone>()->onTriggerEnter(
        *engine.scenes().find("Truck"));
    // The usual line stands for a level that was really lost, so it must be absent here; a
    // different message tells that the contact was seen.
    EXPECT_FALSE(engine.log().contains(HazardZone::kLogLine));
    EXPECT_TRUE(engine.log().contains("PlaneGameOver: the truck entered a hazard, but there is "
                                      "no GameManager to end the level"));
}

TEST(PickupRemoverTest, RemovesPickupsAtTheEndOfTheFrame) {
    StandardEngine engine;
    HeadlessHost host(engine);
    engine.scenes().registerScene("Yard", [](Scene& s) {
        s.createObject("Zone").addComponent<PickupRemover>();
        SceneObject& pickup = s.createObject("Crate");
        pickup.setTag("pickup");
        pickup.createChild("Lid");
        s.createObject("Truck").setTag("Player");
        s.createObject("Box").setTag("Pickup"); // another tag: case matters
    });
    engine.scenes().loadNow("Yard");
    host.step();
    auto* zone = engine.scenes().find("Zone")->getComponent<PickupRemover>();
    // Handles rather than plain pointers: they turn false once their object is destroyed, so they
    // can still be asked after the step.
    Ref<SceneObject> crate = engine.scenes().find("Crate")->ref();
    Ref<SceneObject> lid = engine.scenes().find("Lid")->ref();
    for (const char* name : {"Crate", "Truck", "Box"})
        zone->onTriggerEnter(*engine.scenes().find(name));
    EXPECT_TRUE(crate) << "still there until the end of the frame";
    host.step();
    EXPECT_FALSE(crate);
    // The lid has no tag of its own and goes because its parent does.
    EXPECT_FALSE(lid);
    EXPECT_NE(engine.scenes().find("Truck"), nullptr);
    EXPECT_NE(engine.scenes().find("Box"), nullptr);
    EXPECT_TRUE(SettingsStore::of(engine).all().empty());
}

TEST(CheckPointMarker, RecordsItsOwnPoseOnAnyContact) {
    StandardEngine engine;
    HeadlessHost host(engine);
    engine.scenes().registerScene("Road", [](Scene& s) {
        SceneObject& first = s.createObject("CP1");
        first.addComponent<CheckPoint>();
        SceneObject& second = s.createObject("CP2");
        second.setPosition({12.0f, 0.0f, 40.0f});
        second.setEulerAngles({0.0f, 90.0f, 0.0f});
        second.addComponent<CheckPoint>();
        s.createObject("Stray"); // no tag at all
    });
    engine.scenes().loadNow("Road");
    auto* second = engine.scenes().find("CP2")->getComponent<CheckPoint>();
    // loadNow only creates the objects; their start step waits for the first frame. CP2 is created
    // after CP1, starts after it and so replaces it as the current one.
    EXPECT_FALSE(CheckPoint::current(engine)) << "published by the start step";
    host.step();
    EXPECT_EQ(CheckPoint::current(engine), second) << "the one that started last";

    EXPECT_EQ(second->recordedPosition, glm::vec3(0.0f));
    // All four parts are zero, which is not the identity rotation (w = 1), so an unused record
    // differs from one taken at an unrotated checkpoint.
    EXPECT_EQ(second->recordedRotation, glm::quat(0.0f, 0.0f, 0.0f, 0.0f));
    EXPECT_FALSE(second->recordedObject);

    SceneObject& stray = *engine.scenes().find("Stray");
    stray.setPosition({1.0f, 2.0f, 3.0f});
    second->onTriggerEnter(stray);
    EXPECT_EQ(second->recordedPosition, glm::vec3(12.0f, 0.0f, 40.0f))
        << "the checkpoint's pose, not the visitor's";
    EXPECT_EQ(second->recordedRotation, engine.scenes().find("CP2")->rotation());
    EXPECT_EQ(second->recordedObject.get(), engine.scenes().find("CP2"));
    EXPECT_EQ(engine.log().count("CheckPoint: CP2"), 1u);

    // A checkpoint is not used up: a repeated contact logs again.
    second->onTriggerEnter(stray);
    EXPECT_EQ(engine.log().count("CheckPoint: CP2"), 2u);

    engine.scenes().registerScene("Empty", [](Scene&) {});
    // Loading another scene ends the road scene and its checkpoints, and current() must then give
    // null rather than a pointer to a destroyed component.
    engine.scenes().loadNow("Empty");
    EXPECT_FALSE(CheckPoint::current(engine)) << "no checkpoint after the scene has ended";
}

} // namespace
} // namespace hr
