// The script language: what each command does to a small scene, how expectations fail (exit 1,
// naming the line, what was expected and what was found) and how a malformed line stops the
// script before anything runs (exit 2).
#include "tools/ScriptRunner.h"
#include "platform/core/Engine.h"
#include "platform/core/HeadlessHost.h"
#include "platform/core/Scene.h"
#include "platform/core/Widgets.h"
#include "platform/services/StandardEngine.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <ostream>
#include <sstream>
#include <sys/stat.h>
#include <unistd.h>

namespace hr {
namespace {

namespace fs = std::filesystem;

// A fixture that stands a two-scene game on a real engine and a headless host, then plays script
// texts against it. Buttons and toggles write into the counters below, so a test can check both
// what the runner reported in `out_` and what really reached the scene.
class Script : public ::testing::Test {
  protected:
    // Both scenes are registered before the first load, which looks "Menu" up by name. One frame
    // is then run, so a script meets a scene that has already been stepped. The frame time of 0.1
    // s is what turns the waits in the scripts into frame counts.
    Script() : host_(engine_, 0.1f) {
        engine_.scenes().registerScene("Menu", [this](Scene& s) { build(s); });
        engine_.scenes().registerScene("Other", [](Scene& s) { s.createObject("OtherRoot"); });
        engine_.scenes().loadNow("Menu");
        host_.step(1);
    }
    // Two buttons are called Ok, one under Panel and one under the inactive Hidden, so that a bare
    // `press Ok` has to pick by activity and not by name alone.
    void build(Scene& s) {
        SceneObject& panel = s.createObject("Panel");
        SceneObject& ok = panel.createChild("Ok");
        ok.addComponent<Button>().onClick.push_back([this] {
            ++presses_;
            engine_.log().info("pressed");
        });
        // Off stays active and merely refuses input, which sets "found it disabled" apart from
        // "found none" in the messages for `press`.
        SceneObject& off = panel.createChild("Off");
        off.addComponent<Button>().interactable = false;
        SceneObject& label = panel.createChild("Label");
        // Holds both characters that need escaping in a script, a quote and a backslash, so
        // reading a quoted argument and quoting a found text are both put to work.
        label.addComponent<Text>().text = "Say \"hi\" \\ bye";
        SceneObject& hidden = s.createObject("Hidden");
        hidden.createChild("Ok").addComponent<Button>();
        hidden.setActive(false);
        SceneObject& sw = s.createObject("Switch");
        sw.addComponent<Toggle>().onValueChanged.push_back(
            [this](bool on) { lastToggle_ = on ? 1 : 0; });
    }
    // Runs a script to its end; returns the exit status.
    int run(const std::string& text) {
        // Each call makes its own runner on the shared engine, so scene, store and log carry over
        // from one call to the next within a test. A script refused by `load` returns its status
        // before any frame is stepped.
        ScriptRunner runner(engine_, out_);
        if (!runner.load(text)) return runner.exitCode();
        int frames = 0;
        // The runner acts before each frame, and the host then steps it, so a command's effects
        // are in place when the frame runs. The cap of 10000 frames, 1000 s of game time at 0.1 s
        // each, ends the loop for a script that would not finish.
        while (runner.beforeFrame(host_.frameTime()) && frames++ < 10000)
            host_.step(1);
        framesRun_ = frames;
        return runner.exitCode();
    }

    // Must stay above `host_`: members are built in the order they are declared, and the host is
    // constructed from this engine.
    StandardEngine engine_;
    HeadlessHost host_;
    std::ostringstream out_;
    int presses_ = 0;
    // -1 means no toggle has reported yet, 0 is off and 1 is on. The start value lets a test tell
    // "switched off" from "never called".
    int lastToggle_ = -1;
    int framesRun_ = 0;
};

TEST_F(Script, CommandsActOnTheSceneAndExpectationsHold) {
    const int status = run(R"(# a comment line
expect-no-log "pressed"       # not yet: nothing was pressed
press Ok                      # the active one, not Hidden/Ok
press Panel/Ok
expect-log "pressed"
expect-no-log "pressed"       # the mark moved past both presses
expect-text Panel/Label "Say \"hi\" \\ bye"
toggle Switch off
set-store Coins int 42
set-store Name string "two words"
expect-store Coins 42
expect-store Name "two words"
expect-store Missing absent
expect-active Panel/Ok
expect-inactive Hidden/Ok
expect-enabled Ok
expect-disabled Panel/Off
expect-scene Menu
expect-volume 1
expect-timescale 1
dump-store
)");
    EXPECT_EQ(status, 0) << out_.str();
    // Both spellings, `Ok` and `Panel/Ok`, lead to the same button. Had the bare name gone to
    // Hidden/Ok, which has no listener, the count would be 1.
    EXPECT_EQ(presses_, 2);
    EXPECT_EQ(lastToggle_, 0);
    EXPECT_NE(out_.str().find("Coins = 42"), std::string::npos);
    EXPECT_NE(out_.str().find("Name = \"two words\""), std::string::npos);
}

// Lines the log dropped since the mark might have held the line: absence cannot be shown, and
// the check fails rather than pass on what it could not see.
TEST_F(Script, NoLogLineFailsWhenTheLogDroppedLinesSinceTheMark) {
    // The filler is logged before the runner exists, yet it counts as after its mark: a new
    // runner's mark does not skip what the log already holds. Twice the kept number guarantees
    // that lines were dropped.
    for (std::size_t i = 0; i < 2 * Log::kKeptLines; ++i)
        engine_.log().info("filler");
    EXPECT_EQ(run("expect-no-log \"pressed\"\n"), 1);
    EXPECT_NE(out_.str().find("lines since the mark no longer kept"), std::string::npos)
        << out_.str();
    out_.str("");
    // The passing `expect-log` moves the mark past the filler it found, so no dropped line lies
    // after the mark and absence can be shown again.
    EXPECT_EQ(run("expect-log \"filler\"\nexpect-no-log \"pressed\"\n"), 0) << out_.str();
}

TEST_F(Script, WaitsCountFramesAndSeconds) {
    const std::int64_t before = engine_.time().frameCount();
    EXPECT_EQ(run("frames 3\nwait 0.5\n"), 0) << out_.str();
    // `frames 3` takes 3 frames and `wait 0.5` takes 5 at 0.1 s each, 8 in all. The difference is
    // used because the fixture has already run a frame.
    EXPECT_EQ(engine_.time().frameCount() - before, 3 + 5);
}

TEST_F(Script, LoadWaitsForTheNewScene) {
    EXPECT_EQ(run("load Other\nexpect-scene Other\nexpect-active OtherRoot\n"), 0) << out_.str();
}

// A script and a piece of the output it must cause. The message is searched for as a substring, so
// a case may give just the start or the telling part.
struct Failing {
    const char* script;
    const char* message;
};

// Test names show the script rather than the bytes of two pointers.
void PrintTo(const Failing& f, std::ostream* out) {
    std::string script = f.script;
    std::replace(script.begin(), script.end(), '\n', ';');
    *out << script;
}

// Takes the parameter from `WithParamInterface` because `Script` already derives from
// `::testing::Test`; `TestWithParam` would bring in a second `Test` base.
class ScriptFailure : public Script, public ::testing::WithParamInterface<Failing> {};

TEST_P(ScriptFailure, StopsAtTheFirstFailedLineWithStatusOne) {
    const Failing f = GetParam();
    EXPECT_EQ(run(f.script), 1);
    EXPECT_NE(out_.str().find(f.message), std::string::npos) << out_.str();
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ScriptFailure,
    ::testing::Values(
        Failing{"expect-store Coins 5\n", "line 1: expect-store: expected Coins = 5, found absent"},
        Failing{"set-store Coins int 3\n\nexpect-store Coins 5\n",
                "line 3: expect-store: expected Coins = 5, found 3"},
        Failing{"press Panel/Off\n",
                "line 1: press: expected Panel/Off to be enabled, found it disabled"},
        Failing{"press Hidden/Ok\n",
                "line 1: press: expected an active button at Hidden/Ok, found none"},
        Failing{"expect-text Panel/Label \"nope\"\n", "found \"Say \\\"hi\\\" \\\\ bye\""},
        Failing{"expect-active Hidden\n", "expected Hidden active, found inactive"},
        Failing{"expect-scene Game\n", "expected scene Game, found scene Menu"},
        Failing{"press Ok\nexpect-log \"pressed\"\nexpect-log \"pressed\"\n", "line 3: expect-log"},
        Failing{"press Ok\nexpect-no-log \"pressed\"\n",
                "line 2: expect-no-log: expected no log line \"pressed\" since the mark, found it "
                "as line 1 after the mark"},
        Failing{"press Ok\nexpect-log \"pressed\"\npress Ok\nexpect-no-log \"pressed\"\n",
                "line 4: expect-no-log"},
        Failing{"load Nowhere\n", "line 1: load: expected a scene named Nowhere"},
        Failing{"autopilot\n", "line 1: autopilot: expected a level to drive"}));

class ScriptMalformed : public Script, public ::testing::WithParamInterface<Failing> {};

TEST_P(ScriptMalformed, IsRefusedBeforeAnythingRunsWithStatusTwo) {
    const Failing f = GetParam();
    EXPECT_EQ(run(std::string("press Ok\n") + f.script), 2);
    EXPECT_EQ(presses_, 0); // the good first line did not run either
    EXPECT_NE(out_.str().find(f.message), std::string::npos) << out_.str();
}

// The limits are tried just beyond their edge, such as 3600.5 seconds, 1000001 frames and 601
// seconds. 9223372036854775807 is the largest signed 64-bit number: it must be refused as well,
// not wrap round into the range.
INSTANTIATE_TEST_SUITE_P(
    Cases, ScriptMalformed,
    ::testing::Values(
        Failing{"jump Ok\n", "line 2: malformed: unknown command \"jump\""},
        Failing{"press\n", "line 2: malformed: press takes 1 argument"},
        Failing{"expect-text Label \"open\n", "line 2: malformed: a quoted text is not closed"},
        Failing{"expect-text Label \"a\\n\"\n", "line 2: malformed: only"},
        Failing{"wait soon\n", "line 2: malformed: wait takes a number"},
        Failing{"frames -2\n", "line 2: malformed: frames takes a whole number"},
        Failing{"toggle Switch maybe\n", "line 2: malformed: toggle takes on or off"},
        Failing{"set-store K int 1.5\n", "line 2: malformed: set-store int"},
        Failing{"set-store K float 1\n", "line 2: malformed: set-store takes int or string"},
        Failing{"drive throttle=1 brake=0 steer=0 for 2\n", "line 2: malformed: drive takes"},
        Failing{"drive throttle=x brake=0 steer=0 handbrake=0 for 2\n",
                "line 2: malformed: drive expects throttle="},
        Failing{"ads interstitial=maybe\n", "line 2: malformed: ads does not know"},
        Failing{"autopilot soon\n", "line 2: malformed: autopilot takes"},
        // Beyond the limits said in --help: a slip that would keep a run going for days.
        Failing{"wait 3600.5\n", "line 2: malformed: wait takes from 0 to 3600 seconds"},
        Failing{"wait 600000\n", "line 2: malformed: wait takes from 0 to 3600 seconds"},
        Failing{"wait -1\n", "line 2: malformed: wait takes from 0 to 3600 seconds"},
        Failing{"frames 1000001\n", "line 2: malformed: frames takes a whole number from 0 to "
                                    "1000000"},
        Failing{"frames 9223372036854775807\n", "line 2: malformed: frames takes"},
        Failing{"drive throttle=1 brake=0 steer=0 handbrake=0 for 3601\n",
                "line 2: malformed: drive takes"},
        Failing{"autopilot 601\n", "line 2: malformed: autopilot takes at most a number of "
                                   "seconds, up to 600"}));

// The longest wait allowed ends on time: counted in float, a frame's length stops changing the
// time left long before the limit.
TEST_F(Script, TheLongestWaitEndsOnTime) {
    ScriptRunner runner(engine_, out_);
    ASSERT_TRUE(runner.load("wait 3600\n"));
    const float frame = 1.0f / 60.0f;
    long long frames = 0;
    // Only the runner's own clock is tested, so the host is not stepped. The cap lies above the
    // 216000 frames expected, which lets a wait that runs late show up as a wrong count.
    while (runner.beforeFrame(frame) && frames < 300000)
        ++frames;
    EXPECT_EQ(runner.exitCode(), 0);
    // Floats near 3600 are 1/4096 s apart, so taking 1/60 s from one would really take 68/4096 s,
    // about 0.4 % too little. Over a wait this long such errors exceed the two frames allowed
    // here.
    EXPECT_NEAR(static_cast<double>(frames), 3600.0 * 60.0, 2.0);
}

// Only a readable regular text file is a script: anything else is refused with status 2 and a
// line naming it, before it is opened (a FIFO would wait for a writer, /dev/zero never ends).
TEST_F(Script, FilesThatAreNotScriptsAreRefused) {
    const fs::path dir = fs::temp_directory_path() / ("hr-script-" + std::to_string(::getpid()));
    fs::create_directories(dir);
    ASSERT_EQ(::mkfifo((dir / "fifo").c_str(), 0600), 0);
    {
        std::ofstream big(dir / "big.txt");
        const std::string line = "frames 1\n";
        // The `<=` writes one line more than fits. With a limit of 1 MiB and 9 bytes a line, that
        // is 116509 lines or 1048581 bytes, 5 over. The enclosing block closes the stream, so the
        // whole size is on disk before the file is checked.
        for (std::size_t n = 0; n <= kScriptMaxBytes / line.size(); ++n)
            big << line;
    }
    struct Case {
        fs::path file;
        const char* says;
    };
    for (const Case& c :
         {Case{dir, "it is a folder, not a file"}, Case{dir / "fifo", "it is a FIFO, not a file"},
          Case{"/dev/zero", "it is a device, not a file"},
          Case{dir / "big.txt", "larger than 1 MiB"}, Case{dir / "missing.txt", "no such file"}}) {
        SCOPED_TRACE(c.file.string());
        out_.str("");
        ScriptRunner runner(engine_, out_);
        EXPECT_FALSE(runner.loadFile(c.file.string()));
        EXPECT_EQ(runner.exitCode(), 2);
        // The whole output is compared, so a refusal has to be exactly this one line.
        EXPECT_EQ(out_.str(), c.file.string() + ": cannot be read (" + c.says + ")\n");
    }
    fs::remove_all(dir);
}

TEST_F(Script, HostsAddTheirOwnCommands) {
    ScriptRunner runner(engine_, out_);
    std::vector<std::string> shots;
    // The number after the usage text is how many arguments the command takes. Host commands are
    // added before `load`, which refuses a script with words it does not know.
    runner.addCommand(ScriptRunner::hostCommand("screenshot", "screenshot FILE", 1,
                                                [&](const ScriptRunner::Args& a, std::string&) {
                                                    shots.push_back(a[0]);
                                                    return true;
                                                }));
    runner.addCommand(ScriptRunner::hostCommand(
        "refuse", "refuse", 0, [](const ScriptRunner::Args&, std::string& problem) {
            // Returning false fails the script at this line, and the text left in `problem` goes
            // into the report. As this happens at run time, the status is 1, not the 2 of a
            // malformed script.
            problem = "not today";
            return false;
        }));
    ASSERT_TRUE(runner.load("screenshot out.png\nrefuse\n"));
    while (runner.beforeFrame(0.1f))
        host_.step(1);
    EXPECT_EQ(shots, std::vector<std::string>{"out.png"});
    EXPECT_EQ(runner.exitCode(), 1);
    EXPECT_NE(out_.str().find("line 2: refuse"), std::string::npos);
    EXPECT_NE(out_.str().find("not today"), std::string::npos);
}

TEST_F(Script, AdsSettingsReachTheSimulatedNetworks) {
    EXPECT_EQ(run("ads second=ready\n"), 0);
    EXPECT_TRUE(AdNetworks::of(engine_).second().isReady());
    // The second script runs on the same engine, so it has to undo the `ready` left by the first.
    EXPECT_EQ(run("ads second=none interstitial=fail rewarded=fill\n"), 0);
    EXPECT_FALSE(AdNetworks::of(engine_).second().isReady());
}

// The script fuzzer's dictionary starts with the words of the command table; a command added
// to the table without its words in the dictionary would be found by the fuzzer only by luck.
TEST(ScriptDictionary, StartsWithTheWordsOfTheCommandTable) {
    const fs::path file = fs::path(HAULROAD_TEST_DIR) / "fuzz" / "dict" / "fuzz_script.dict";
    std::ifstream in(file);
    ASSERT_TRUE(in) << file;
    const std::string begin = "# The command table's words (written by the test that checks them):";
    const std::string end = "# The game's object paths and the reader's edge cases:";
    std::string line;
    std::string block;
    bool inside = false;
    while (std::getline(in, line)) {
        // The end marker is tested before a line is added and the begin marker after, so neither
        // ends up in `block`. Without the begin marker the block stays empty and the comparison
        // fails.
        if (line == end) break;
        if (inside) block += line + "\n";
        if (line == begin) inside = true;
    }
    EXPECT_EQ(block, scriptDictionaryWords(builtinScriptCommands()))
        << "write the words printed above between the two marked lines of " << file;
}

} // namespace
} // namespace hr
