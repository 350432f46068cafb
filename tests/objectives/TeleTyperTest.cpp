// The briefing typewriter: one 16-bit text unit every 0.125 s of scaled time, appended to
// whatever the label holds.
#include "objectives/TeleTyper.h"
#include "objectives/TeleTyperUnits.h"
#include "platform/core/Engine.h"
#include "platform/core/HeadlessHost.h"
#include "platform/core/SceneObject.h"
#include "platform/services/StandardEngine.h"

#include <gtest/gtest.h>

#include <string>

namespace hr {
namespace {

// A label with a typewriter, created at scene load with the given text. Frames of 1/8 s hit
// every wait exactly.
class Typing : public ::testing::Test {
  protected:
    // 0.125 is a power of two, so adding it up frame after frame brings no rounding error.
    Typing() : host(engine, TeleTyper::kSecondsPerUnit) {}
    void load(std::string text) {
        // The text is captured by value because the builder stays registered after this call's
        // parameter is gone.
        engine.scenes().registerScene("Brief", [this, text](Scene& s) {
            SceneObject& o = s.createObject("Story");
            label = o.addComponent<Text>().ref<Text>();
            // The typer takes its story from the label and then types into that same label, so the
            // text is set before the typer is added.
            label->text = text;
            typer = o.addComponent<TeleTyper>().ref<TeleTyper>();
        });
        engine.scenes().loadNow("Brief");
    }
    // Typing runs as a sequence on the engine; a count of zero means it has ended, its last wait
    // included.
    std::size_t sequences() { return engine.sequencer().count(); }

    StandardEngine engine;
    HeadlessHost host;
    Ref<Text> label;
    Ref<TeleTyper> typer;
};

TEST_F(Typing, TypesOneCharacterPerEighthOfASecond) {
    load("Drive!");
    EXPECT_EQ(typer->story, "Drive!");
    EXPECT_EQ(label->text, "D") << "the first character shows in the creation frame";
    const char* expected[] = {"Dr", "Dri", "Driv", "Drive", "Drive!"};
    for (const char* text : expected) {
        host.step();
        EXPECT_EQ(label->text, text);
    }
    EXPECT_EQ(sequences(), 1u) << "the wait after the last character is still running";
    host.step();
    EXPECT_EQ(sequences(), 0u);
    EXPECT_EQ(label->text, "Drive!");
}

TEST_F(Typing, AStoryOfEightySixCharactersTakesTenAndThreeQuarterSeconds) {
    const std::string story(86, 'x');
    load(story);
    // The first character costs no time, so the 86th appears after 85 waits: 85 * 0.125 = 10.625
    // s. One more wait brings the end to 10.75 s.
    host.runFor(10.625f);
    EXPECT_EQ(label->text, story);
    EXPECT_EQ(sequences(), 1u);
    host.step();
    EXPECT_EQ(sequences(), 0u);
}

// Eight characters a second whatever the frame rate: the time past each wait counts towards
// the next.
TEST_F(Typing, EightCharactersASecondAtAnyFrameRate) {
    for (float frame : {1.0f / 60.0f, 1.0f / 30.0f, 1.0f / 144.0f, 0.1f}) {
        SCOPED_TRACE(frame);
        host.setFrameTime(frame);
        const std::string story(86, 'x');
        load(story);
        // Engine time runs on from one frame rate to the next, so each round measures from its own
        // load.
        const double start = engine.time().time();
        auto runTo = [&](double seconds) {
            // The small margin absorbs rounding in the summed frame times, which could otherwise
            // cost one frame too many.
            while (engine.time().time() + 1e-6 < start + seconds)
                host.step();
        };
        runTo(5.0);
        EXPECT_EQ(label->text.size(), 41u) << "40 waits over after 5 s";
        // Stops after the last character at 10.625 s but before the final wait is over. With 0.1 s
        // frames this halts at 10.7 s, and the next call takes one frame to 10.8 s.
        runTo(10.75 - frame);
        EXPECT_EQ(label->text, story);
        EXPECT_EQ(sequences(), 1u);
        runTo(10.75);
        EXPECT_EQ(sequences(), 0u) << "86 characters take 10.75 s";
    }
}

TEST_F(Typing, AnEmptyLabelEndsAtOnce) {
    load("");
    EXPECT_EQ(label->text, "");
    // With no unit to type there is no wait either, so nothing is left running even before the
    // first step.
    EXPECT_EQ(sequences(), 0u);
}

TEST_F(Typing, AOneCharacterStoryEndsOneWaitLater) {
    load("A");
    EXPECT_EQ(label->text, "A");
    EXPECT_EQ(sequences(), 1u);
    host.step();
    EXPECT_EQ(sequences(), 0u);
}

TEST_F(Typing, AppendsToWhatOthersWroteMeanwhile) {
    load("abc");
    // Replaces the "a" already typed. The next two steps add only their own units, as the typer
    // never rewrites the label from the story.
    label->text = "Note: ";
    host.step(2);
    EXPECT_EQ(label->text, "Note: bc");
}

TEST_F(Typing, ChangingTheStoryLaterChangesNothing) {
    load("abc");
    // The units to type are settled when typing starts, so a later story has no effect on the run
    // in progress.
    typer->story = "xyz";
    host.step(2);
    EXPECT_EQ(label->text, "abc");
}

TEST_F(Typing, FrozenTimeHoldsTheTypingAfterTheFirstCharacter) {
    // Frozen before the load, to show that the first character does not depend on time passing.
    // Every later one needs scaled time, which 20 frozen frames do not supply.
    engine.time().setTimeScale(0.0f);
    load("Hello");
    host.step(20);
    EXPECT_EQ(label->text, "H");
    engine.time().setTimeScale(1.0f);
    host.step(2);
    EXPECT_EQ(label->text, "Hel");
}

TEST_F(Typing, DeactivatingStopsItForGood) {
    load("Hello");
    host.step();
    // Switching the object off ends the sequence, and switching it on does not start another. Five
    // more steps would have been enough for the remaining "llo".
    label->object().setActive(false);
    host.step(3);
    label->object().setActive(true);
    host.step(5);
    EXPECT_EQ(label->text, "He");
    EXPECT_EQ(sequences(), 0u);
}

TEST_F(Typing, ACharacterOutsideTheBasicPlaneTakesTwoSteps) {
    // "a", the two halves of U+1F69A (a truck), "b": four units, four steps.
    load("a\xF0\x9F\x9A\x9A"
         "b");
    EXPECT_EQ(label->text, "a");
    // This step takes the first half of the pair and holds it back; the next one joins both halves
    // into four bytes of UTF-8.
    host.step();
    EXPECT_EQ(label->text, "a") << "half a character cannot be shown";
    host.step();
    EXPECT_EQ(label->text, "a\xF0\x9F\x9A\x9A");
    host.step();
    // The literal is split because "b" is a hex digit and would be read as part of the escape
    // before it.
    EXPECT_EQ(label->text, "a\xF0\x9F\x9A\x9A"
                           "b");
    host.step();
    EXPECT_EQ(sequences(), 0u) << "four waits in all";
}

TEST_F(Typing, ABrokenStoryIsTypedWithReplacementCharacters) {
    load("a\xFF"
         "b");
    // The bad byte becomes one unit, U+FFFD, so there are three units: one typed at load, two by
    // the first two steps. The third step only ends the last wait.
    host.step(3);
    EXPECT_EQ(label->text, "a\xEF\xBF\xBD"
                           "b");
}

TEST(TeleTyperWithoutLabel, SaysSoAndTypesNothing) {
    StandardEngine engine;
    engine.scenes().registerScene(
        "Brief", [](Scene& s) { s.createObject("Story").addComponent<TeleTyper>(); });
    engine.scenes().loadNow("Brief");
    EXPECT_TRUE(engine.log().contains("TeleTyper: no text label on 'Story'"));
    EXPECT_EQ(engine.sequencer().count(), 0u);
}

TEST(TextUnits, Utf8ToSixteenBitUnitsAndBack) {
    struct Case {
        const char* name;
        std::string utf8;
        std::u16string units;
        std::string back; // UTF-8 of the units
    };
    // A cut-off start of a valid character becomes a single U+FFFD, so E2 82 gives one. Bytes that
    // can never form a character are replaced one by one: C0 80 gives two, and ED A0 80 gives
    // three because A0 may not follow ED.
    const Case cases[] = {
        {"ascii", "Go!", u"Go!", "Go!"},
        {"two bytes", "\xC3\xA9", u"\u00E9", "\xC3\xA9"},
        {"three bytes", "\xE2\x82\xAC", u"\u20AC", "\xE2\x82\xAC"},
        {"four bytes", "\xF0\x9F\x9A\x9A", u"\U0001F69A", "\xF0\x9F\x9A\x9A"},
        {"stray byte",
         "a\x80"
         "b",
         u"a\uFFFD"
         "b",
         "a\xEF\xBF\xBD"
         "b"},
        {"cut off", "\xE2\x82", u"\uFFFD", "\xEF\xBF\xBD"},
        {"cut off before ascii",
         "\xF0\x9F"
         "a",
         u"\uFFFD"
         "a",
         "\xEF\xBF\xBD"
         "a"},
        {"overlong", "\xC0\x80", u"\uFFFD\uFFFD", "\xEF\xBF\xBD\xEF\xBF\xBD"},
        {"encoded surrogate", "\xED\xA0\x80", u"\uFFFD\uFFFD\uFFFD",
         "\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD"},
        {"above the last plane", "\xF4\x90\x80\x80", u"\uFFFD\uFFFD\uFFFD\uFFFD",
         "\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(toUtf16Units(c.utf8), c.units);
        EXPECT_EQ(toUtf8(toUtf16Units(c.utf8)), c.back);
    }
    // Lone halves have no UTF-8 form.
    EXPECT_EQ(toUtf8(std::u16string(1, char16_t(0xD83D))), "\xEF\xBF\xBD");
    // The string above ends after a leading half; this one opens with a trailing half, and the x
    // behind it must survive.
    EXPECT_EQ(toUtf8(std::u16string{char16_t(0xDE9A), u'x'}), "\xEF\xBF\xBDx");
}

} // namespace
} // namespace hr
