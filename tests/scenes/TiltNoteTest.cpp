// Tilt chosen on a device without a tilt sensor: the settings say that the buttons steer; with
// a sensor, or another choice, they say nothing.
#include "content/SharedContent.h"
#include "platform/core/Engine.h"
#include "platform/core/HeadlessHost.h"
#include "platform/core/Widgets.h"
#include "platform/services/StandardEngine.h"
#include "platform/vehicle/DrivingControls.h"
#include "scenes/Scenes.h"
#include "state/Keys.h"

#include <gtest/gtest.h>

namespace hr {
namespace {

TEST(TiltNote, SaysSoOnlyWhereTiltIsChosenWithoutASensor) {
    struct Case {
        bool sensor;
        bool tilt;
        bool shown;
    };
    // The first case is the one that shows the note; the second differs from it only in the sensor
    // and the third only in the choice, so each condition is tested alone.
    for (const Case& c :
         {Case{false, true, true}, Case{true, true, false}, Case{false, false, false}}) {
        SCOPED_TRACE(testing::Message() << "sensor " << c.sensor << ", tilt " << c.tilt);
        StandardEngine engine;
        HeadlessHost host(engine, 1.0f / 30.0f);
        registerScenes(engine, testcontent::sharedContent());
        // Set before the menu loads, so code that reads the flag during loading sees this case's
        // value too.
        DrivingControls::of(engine).tiltSensor = c.sensor;
        ASSERT_TRUE(engine.scenes().loadNow("Menu"));
        ASSERT_TRUE(host.press("mainMenu/Settings"));
        ASSERT_TRUE(host.press(c.tilt ? "settingsPanel/TiltA" : "settingsPanel/Arrows"));
        host.step(1);
        // The note's object has to exist in all three cases: hidden means that its Text is
        // disabled, not that the object is missing.
        SceneObject* note = engine.scenes().findPath("settingsPanel/NoTiltSensor");
        ASSERT_TRUE(note);
        EXPECT_EQ(note->getComponent<Text>()->enabled(), c.shown);
        // A hidden note could also come from a press that changed nothing, so the stored choice is
        // checked too.
        EXPECT_EQ(SettingsStore::of(engine).getString(keys::kControls, ""),
                  c.tilt ? keys::kTilt : keys::kArrows);
    }
}

} // namespace
} // namespace hr
