// Widgets, media state and application services.
#include "platform/core/EmptySceneTest.h"
#include "platform/core/Media.h"
#include "platform/core/Widgets.h"

#include <gtest/gtest.h>

namespace hr {
namespace {

using WidgetTest = EmptySceneTest;

TEST_F(WidgetTest, ToggleNotifiesOnEveryChangeIncludingFromCode) {
    Toggle& t = scene->createObject("sound_Toggle").addComponent<Toggle>();
    std::vector<bool> seen;
    t.onValueChanged.push_back([&](bool on) { seen.push_back(on); });
    // A new toggle starts on, so this call notifies nobody; of the four calls only the second and
    // the last change the value, giving false, then true.
    t.setIsOn(true); // no change
    t.setIsOn(false);
    t.setIsOn(false);
    t.setIsOn(true);
    EXPECT_EQ(seen, (std::vector<bool>{false, true}));
}

TEST_F(WidgetTest, ButtonsPressOnlyWhenPressable) {
    SceneObject& panel = scene->createObject("panel");
    Button& b = panel.createChild("okay").addComponent<Button>();
    int presses = 0;
    b.onClick.push_back([&] { ++presses; });
    EXPECT_TRUE(host.press("panel/okay"));
    b.interactable = false;
    EXPECT_FALSE(host.press("okay"));
    b.interactable = true;
    // The button itself is still interactable and its own flag is on; the inactive panel above it
    // is enough to refuse the press.
    panel.setActive(false);
    EXPECT_FALSE(host.press("okay"));
    EXPECT_FALSE(host.press("missing"));
    // Of the four attempts only the first, made by full path, reached the callback; the refused
    // ones return false without running it.
    EXPECT_EQ(presses, 1);
}

TEST_F(WidgetTest, RenderersOwnTheirMaterials) {
    auto red = makeTexture("red", {1, 0, 0, 1});
    auto blue = makeTexture("blue", {0, 0, 1, 1});
    Renderer& a = scene->createObject("a").addComponent<Renderer>();
    // A new renderer already has a material in slot 0, so nothing has to be added first.
    a.materials[0].setTexture(kMainTexture, red);
    Renderer& b = scene->createObject("b").addComponent<Renderer>();
    // Assigning the vector copies the materials by value, so the write through b.material(0) below
    // leaves a's texture red.
    b.materials = a.materials; // shared look, private copies
    b.material(0)->setTexture(kMainTexture, blue);
    EXPECT_EQ(a.materials[0].mainTexture(), red);
    EXPECT_EQ(b.materials[0].mainTexture(), blue);
    EXPECT_EQ(a.material(3), nullptr);
}

TEST_F(WidgetTest, AudioAndAnimationKeepTheirState) {
    SceneObject& o = scene->createObject("HornSource");
    AudioSource& horn = o.addComponent<AudioSource>();
    horn.clip = makeAudioClip("horn", "horn", 0.5f);
    horn.play();
    EXPECT_TRUE(horn.isPlaying());
    // The 0.6 s run passes the end of the 0.5 s clip; with loop set, the 2 s run further down
    // covers four clip lengths and the source still plays.
    host.runFor(0.6f);
    EXPECT_FALSE(horn.isPlaying()) << "a one-shot ends with its clip";
    horn.loop = true;
    horn.play();
    host.runFor(2.0f);
    EXPECT_TRUE(horn.isPlaying());
    horn.stop();
    EXPECT_FALSE(horn.isPlaying());

    AudioSource& music = scene->createObject("music").addComponent<AudioSource>();
    EXPECT_FALSE(music.isPlaying());
    SceneObject& later = scene->createObject("later");
    later.setActive(false);
    AudioSource& autoplay = later.addComponent<AudioSource>();
    // The flag must be set before the creation step reads it; the object is inactive here, so that
    // step waits for setActive(true).
    autoplay.playOnCreate = true;
    later.setActive(true);
    EXPECT_TRUE(autoplay.isPlaying());

    AnimationPlayer& anim = scene->createObject("cam").addComponent<AnimationPlayer>();
    anim.play("cam1");
    anim.play("cam1");
    EXPECT_EQ(anim.lastPlayed(), "cam1");
    // Playing the same clip again counts as a new play, so the count is 2 although the name has
    // not changed.
    EXPECT_EQ(anim.playCount(), 2);
}

TEST(AppServices, LinksArePassedOnOnlyForKnownSchemes) {
    Engine engine;
    struct Case {
        const char* url;
        bool opened;
    };
    // The last case has an accepted scheme but a line break inside, so the scheme alone does not
    // decide; an empty link is refused too.
    const Case cases[] = {{"market://details?id=com.haulroad.game", true},
                          {"https://example.org/app", true},
                          {"http://example.org", true},
                          {"file:///etc/passwd", false},
                          {"javascript:alert(1)", false},
                          {"", false},
                          {"https://example.org/\nX", false}};
    for (const auto& c : cases)
        EXPECT_EQ(engine.app().openLink(c.url), c.opened) << c.url;
    // Only the three accepted links are recorded; refused ones leave no entry.
    EXPECT_EQ(engine.app().openedLinks().size(), 3u);
    EXPECT_EQ(engine.app().packageId(), "com.haulroad.game");
    // Quitting only raises a request that can be read back; the call returns and the program goes
    // on.
    engine.app().quit();
    EXPECT_TRUE(engine.app().quitRequested());
}

TEST(AppServices, QualityAndVolume) {
    Engine engine;
    // Out-of-range settings are clamped, not refused: level 7 becomes 2, and a volume of 3.0 below
    // becomes 1.0.
    engine.graphics().setQualityLevel(7, false);
    EXPECT_EQ(engine.graphics().qualityLevel(), 2);
    engine.graphics().setQualityLevel(0, false);
    EXPECT_EQ(engine.graphics().qualityLevel(), 0);
    engine.audio().setMasterVolume(3.0f);
    EXPECT_FLOAT_EQ(engine.audio().masterVolume(), 1.0f);
}

} // namespace
} // namespace hr
