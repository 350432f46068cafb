// The small visual behaviours: scrolling, mode looks, the delayed close button, turning
// objects, the horn and the camera animation.
#include "PresentationTestSupport.h"

#include "platform/core/SceneObject.h"
#include "platform/core/Widgets.h"
#include "platform/services/StandardEngine.h"
#include "presentation/CameraAnimation.h"
#include "presentation/DelayedCloseButton.h"
#include "presentation/ImageHolder.h"
#include "presentation/ModeTexture.h"
#include "presentation/Parallax.h"
#include "presentation/RotateAround.h"
#include "presentation/RotateInPlace.h"
#include "presentation/TerrainScatter.h"
#include "presentation/VehicleHorn.h"
#include "state/Keys.h"

namespace hr::test {
namespace {

// Each test builds a small scene in the callback given to load, keeps raw pointers to the objects
// and components made there, then steps the host frame by frame and checks what the components
// did. The pointers are only good while that scene and its engine live, so a test that swaps the
// engine must load its scene again.
class BehavioursTest : public SceneTest {};

TEST_F(BehavioursTest, ParallaxScrollsWithPlayTimeOnly) {
    Image* image = nullptr;
    load("Menu", [&](Scene& s) {
        SceneObject& bg = s.createObject("Background");
        image = &bg.addComponent<Image>();
        bg.addComponent<Parallax>().start = 0.25f;
    });
    // An eighth of a second is exact in binary, so eight frames add up to exactly 1 s and the
    // offsets below can be compared with EXPECT_EQ. The scroll runs at 0.5 a second from start:
    // 0.25 + 0.5 = 0.75.
    host().setFrameTime(0.125f);
    host().step(8); // 1 s
    EXPECT_EQ(image->material.textureOffset, glm::vec2(0.25f + 0.5f, 0.0f));
    // At time scale 0 the frames still run but no play time passes, so the offset must stay at
    // 0.75.
    engine().time().setTimeScale(0.0f);
    host().step(8);
    EXPECT_EQ(image->material.textureOffset, glm::vec2(0.75f, 0.0f));
}

TEST_F(BehavioursTest, ModeTextureFollowsTheModeFlags) {
    const Texture own = makeTexture("own", glm::vec4(1.0f));
    const Texture mode2 = makeTexture("mode2", glm::vec4(0.5f));
    const Texture mode1 = makeTexture("mode1", glm::vec4(0.2f));
    // One row holds the two stored flags, the texture shown after the first frame, and whether the
    // mode-1 look is still pending by then.
    struct Case {
        int m1, m2;
        Texture expected;
        bool chkAfter;
    };
    // With both flags set the mode-2 look wins, yet the mode-1 look still stops being pending. A
    // flag of 2 counts as unset: the Mode1=2 row keeps its own texture and stays pending.
    for (const Case& c : {Case{0, 0, own, true}, Case{1, 0, mode1, false}, Case{0, 1, mode2, true},
                          Case{1, 1, mode2, false}, Case{2, 0, own, true}}) {
        SCOPED_TRACE(testing::Message() << "Mode1=" << c.m1 << " Mode2=" << c.m2);
        // A fresh engine keeps one case's flags and scene out of the next. The host is built on
        // *engine_, so it has to be replaced as well, after the engine.
        engine_ = std::make_unique<StandardEngine>();
        host_ = std::make_unique<HeadlessHost>(*engine_, 0.1f);
        SettingsStore::of(engine()).setInt(keys::kMode1, c.m1);
        SettingsStore::of(engine()).setInt(keys::kMode2, c.m2);
        Renderer* renderer = nullptr;
        ModeTexture* albedo = nullptr;
        load("Game", [&](Scene& s) {
            SceneObject& trailer = s.createObject("Trailer");
            renderer = &trailer.addComponent<Renderer>();
            renderer->materials[0].setTexture(kMainTexture, own);
            albedo = &trailer.addComponent<ModeTexture>();
            albedo->modeTwoLook = mode2;
            albedo->modeOneLook = mode1;
        });
        host().step();
        EXPECT_EQ(renderer->materials[0].mainTexture(), c.expected);
        EXPECT_EQ(albedo->modeOneLookPending, c.chkAfter);
        // Changed elsewhere: the mode-1 look is not applied again, the mode-2 look is.
        renderer->materials[0].setTexture(kMainTexture, own);
        host().step();
        EXPECT_EQ(renderer->materials[0].mainTexture(), c.m2 == 1 ? mode2 : own);
    }
}

// The flag asks for the mode-1 look, but there is no material to put it on. The look must stay
// pending over several frames rather than be used up by the first one.
TEST_F(BehavioursTest, ModeTextureWithoutARendererWaitsForOne) {
    SettingsStore::of(engine()).setInt(keys::kMode1, 1);
    ModeTexture* albedo = nullptr;
    load("Game", [&](Scene& s) {
        albedo = &s.createObject("Bare").addComponent<ModeTexture>();
        albedo->modeOneLook = makeTexture("mode1", glm::vec4(0.2f));
    });
    host().step(3);
    EXPECT_TRUE(albedo->modeOneLookPending);
    EXPECT_FALSE(albedo->renderer);
}

TEST_F(BehavioursTest, DelayedCloseButtonShowsAfterThreeSecondsOfPlay) {
    SceneObject* cross = nullptr;
    load("Game", [&](Scene& s) {
        cross = &s.createObject("Cross");
        // The cross starts hidden, so finding it active later can only be the work of the
        // component on the separate Panel object.
        cross->setActive(false);
        s.createObject("Panel").addComponent<DelayedCloseButton>().closeButton = cross->ref();
    });
    engine().time().setTimeScale(0.0f);
    // Ten seconds of frames at time scale 0 add nothing to the delay. The count starts from zero
    // once the scale is 1, so 2.9 s is still too early and one more frame completes it.
    host().runFor(10.0f);
    EXPECT_FALSE(cross->activeSelf());
    engine().time().setTimeScale(1.0f);
    host().runFor(2.9f);
    EXPECT_FALSE(cross->activeSelf());
    host().step();
    EXPECT_TRUE(cross->activeSelf());
}

TEST_F(BehavioursTest, RotateAroundTurnsClockwiseAboutTheOriginAtNinetyPerSecond) {
    SceneObject* ship = nullptr;
    load("Menu", [&](Scene& s) {
        ship = &s.createObject("Ship");
        ship->setPosition({0.0f, 2.0f, 5.0f});
        ship->addComponent<RotateAround>();
    });
    host().setFrameTime(0.125f);
    // One second at 90 degrees a second is a quarter turn: (0, 2, 5) goes to (5, 2, 0) with the
    // height kept.
    host().step(8);
    // Ahead of the origin to its right: clockwise seen from above; facing turns with it.
    EXPECT_NEAR(ship->position().x, 5.0f, 1e-4f);
    EXPECT_NEAR(ship->position().y, 2.0f, 1e-4f);
    EXPECT_NEAR(ship->position().z, 0.0f, 1e-4f);
    EXPECT_NEAR(ship->eulerAngles().y, 90.0f, 1e-3f);
    engine().time().setTimeScale(0.0f);
    host().step(8);
    EXPECT_NEAR(ship->position().x, 5.0f, 1e-4f);
}

TEST_F(BehavioursTest, VRotateObjectSpinsAboutItsOwnAxes) {
    SceneObject* wheel = nullptr;
    load("Menu", [&](Scene& s) {
        SceneObject& base = s.createObject("Base");
        base.setEulerAngles({0.0f, 90.0f, 0.0f});
        wheel = &base.createChild("Wheel");
        wheel->addComponent<RotateInPlace>().rotationSpeed = {45.0f, 0.0f, 0.0f};
    });
    host().setFrameTime(0.125f);
    host().step(16); // 2 s: 90 degrees about its own x axis
    // Its own x axis is the world's -z after the parent's yaw: forward now points down.
    EXPECT_NEAR(wheel->forward().y, -1.0f, 1e-4f);
    // The spin leaves its own axis where it was, so right still points along the world's -z.
    EXPECT_NEAR(wheel->right().z, -1.0f, 1e-4f);
}

TEST_F(BehavioursTest, HornPlaysOnceWhileHeldAndStopsOnRelease) {
    VehicleHorn* horn = nullptr;
    AudioSource* source = nullptr;
    load("Game", [&](Scene& s) {
        SceneObject& truck = s.createObject("Truck");
        source = &truck.createChild("HornSource").addComponent<AudioSource>();
        source->clip = makeAudioClip("horn", "horn");
        source->loop = true;
        horn = &s.createObject("HornButton").addComponent<VehicleHorn>();
    });
    host().step();
    // The test never sets hornSource; the component has found the source on the truck's child by
    // the end of the first frame.
    ASSERT_EQ(horn->hornSource.get(), source);
    horn->hornOff(); // silent: nothing
    EXPECT_FALSE(source->isPlaying());
    // Pressed once by method name and once directly, with no release between: the second press
    // must not restart the clip, so the play count stays at 1.
    EXPECT_TRUE(horn->call("HornOn"));
    horn->hornOn();
    EXPECT_TRUE(source->isPlaying());
    EXPECT_EQ(source->playCount(), 1);
    horn->hornOff();
    EXPECT_FALSE(source->isPlaying());
}

TEST_F(BehavioursTest, HornWithoutASourceDoesNothing) {
    VehicleHorn* horn = nullptr;
    load("Game",
         [&](Scene& s) { horn = &s.createObject("HornButton").addComponent<VehicleHorn>(); });
    host().step();
    // With no source in the scene hornSource stays empty, and both calls must cope with that.
    horn->hornOn();
    horn->hornOff();
    EXPECT_FALSE(horn->hornSource);
}

TEST_F(BehavioursTest, CameraAnimationPlaysCam1AndImageHolderFindsItsImage) {
    AnimationPlayer* player = nullptr;
    CameraAnimation* anim = nullptr;
    ImageHolder* change = nullptr;
    Image* image = nullptr;
    load("Menu", [&](Scene& s) {
        SceneObject& cam = s.createObject("Main Camera");
        player = &cam.addComponent<AnimationPlayer>();
        anim = &cam.addComponent<CameraAnimation>();
        SceneObject& picture = s.createObject("Picture");
        image = &picture.addComponent<Image>();
        change = &picture.addComponent<ImageHolder>();
    });
    // The first frame lets ImageHolder pick up the Image on its own object, which the test never
    // assigns.
    host().step();
    EXPECT_TRUE(anim->call("AnimationCam"));
    EXPECT_EQ(player->lastPlayed(), "cam1");
    EXPECT_EQ(player->playCount(), 1);
    EXPECT_EQ(change->image.get(), image);
    // Checks a default value only, so the component needs no scene or engine here.
    EXPECT_EQ(TerrainScatter{}.count, 1000);
}

} // namespace
} // namespace hr::test
