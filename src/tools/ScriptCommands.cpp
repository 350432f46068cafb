/*
 * Builds the table of commands that scripts are made of, and from it the usage text and the fuzz
 * dictionary. An entry may pair a check, run while the script is read, with an action, run when
 * its line comes up; the action parses the same text again and ignores the parse result, because
 * the check has already accepted it. Actions that need frames to pass leave a function in
 * `pending`, and those that put an object into the scene also leave a `cleanup` that destroys it.
 * The expectations compare engine state with the arguments and report a mismatch through
 * ScriptStep::fail.
 */
#include "tools/ScriptCommands.h"

#include "content/Quote.h"
#include "platform/core/Engine.h"
#include "platform/core/EngineNames.h"
#include "platform/core/ObjectPath.h"
#include "platform/core/Scene.h"
#include "platform/core/Widgets.h"
#include "platform/vehicle/VehicleController.h"
#include "tools/Autopilot.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <ostream>
#include <sstream>

namespace hr {

namespace {

// Holds a driver input on the Player truck for every physics step while it lives.
class DriveHold final : public Component {
  public:
    explicit DriveHold(DriverInput in) : input_(in) {}
    // The truck is looked up afresh at each physics step instead of being kept as a pointer, so a
    // truck that goes away or is replaced leaves nothing dangling; with no tagged truck the step
    // does nothing.
    void onFixedUpdate() override {
        if (SceneObject* p = engine().scenes().findWithTag(kPlayerTag))
            if (auto* truck = p->getComponent<VehicleController>()) truck->setInput(input_);
    }
    // Hands the truck a default input, otherwise the last pedals and steering set would outlive
    // the hold. The drive command gets here by destroying the object that carries this component.
    void onRemove() override {
        if (SceneObject* p = engine().scenes().findWithTag(kPlayerTag))
            if (auto* truck = p->getComponent<VehicleController>()) truck->setInput({});
    }

  private:
    DriverInput input_;
};

// Accepts finite numbers that fill the whole text: "1.5x" fails because strtof stops at the x, and
// "inf" or "1e99" fail the finite test. `out` may be overwritten even when the result is false.
bool number(std::string_view text, float& out) {
    if (text.empty()) return false;
    // strtof needs a terminating null, which a string_view does not promise, hence the copy.
    const std::string s(text);
    char* end = nullptr;
    out = std::strtof(s.c_str(), &end);
    return end == s.c_str() + s.size() && std::isfinite(out);
}

// Stricter than number(): from_chars takes no leading blanks and no plus sign, so "+5" is refused.
// "-5" passes and is left to the caller's range test; a value too big for long long comes back as
// an error.
bool wholeNumber(std::string_view text, long long& out) {
    if (text.empty()) return false;
    auto [ptr, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
    return ec == std::errc() && ptr == text.data() + text.size();
}

std::string shortFloat(double v) {
    std::ostringstream s;
    s << static_cast<float>(v);
    return s.str();
}

// Returns false in every case, so a check can be written as `condition || refuse(...)`, which sets
// the problem just when the condition fails.
bool refuse(std::string& problem, std::string why) {
    problem = std::move(why);
    return false;
}

// A number of seconds counted down frame by frame, in double: a float stops changing by a
// frame's length above 2^19 s.
std::function<bool(float)> countdown(double seconds) {
    // The call that finds the time used up returns false and subtracts nothing, so zero seconds
    // lets no frame pass, and 1 s at 0.25 s a frame lets four pass and ends on the fifth call.
    return [left = seconds](float dt) mutable {
        // The tolerance swallows rounding: a hundred frames of 0.01f add up to just under 1 s and
        // leave about 2e-8, which would otherwise cost one more frame.
        if (left <= 1e-5f) return false;
        left -= dt;
        return true;
    };
}

std::vector<SceneObject*> objectsAt(Engine& engine, std::string_view path) {
    return objectsAtPath(engine.scenes(), path);
}

// The first object at PATH that `pick` accepts.
template <typename Pick> SceneObject* first(Engine& engine, std::string_view path, Pick pick) {
    // Several objects may share a path; the order objectsAtPath gives decides which of the
    // accepted ones wins, and null means none was accepted.
    for (SceneObject* o : objectsAt(engine, path))
        if (pick(*o)) return o;
    return nullptr;
}

template <typename Widget> bool activeWith(SceneObject& x) {
    return x.activeInHierarchy() && x.getComponent<Widget>();
}
// The looser filter, for commands that also work on a widget in a hidden panel. They try
// activeWith first, so a visible widget wins over a hidden one at the same path.
template <typename Widget> bool with(SceneObject& x) {
    return x.getComponent<Widget>() != nullptr;
}

// Reads a[0] without looking at the size, so the command using it must declare one argument;
// ScriptRunner::validate tests the count before it calls a check.
bool checkNumber(const ScriptArgs& a, std::string& problem, const std::string& command) {
    float f = 0.0f;
    return number(a[0], f) || refuse(problem, command + " takes a number");
}

// The order matters twice: it is the order in which drive demands its arguments and the order of
// the values its action reads. The equals sign belongs to the key, so cutting off the key leaves
// just the number.
constexpr std::string_view kDriveKeys[] = {"throttle=", "brake=", "steer=", "handbrake="};

// Serves both as the words listed for the command and as the settings its check accepts. A string
// added here also needs a branch in the ads action, or it would pass the check and change nothing.
const char* const kAdsSettings[] = {"interstitial=fill", "interstitial=fail", "rewarded=fill",
                                    "rewarded=fail",     "second=ready",      "second=none"};

// The entries are filled by position: name, usage, argument count, fixed words, check, action. The
// order of the push_back calls is the order in which the usage text lists the commands.
std::vector<ScriptCommand> makeBuiltins() {
    // The limits become text once, so the usage lines and the refusals quote the same constants.
    // The checks capture these strings by value because they outlive this function.
    const std::string maxSeconds = shortFloat(kScriptMaxSeconds);
    const std::string maxAutopilot = shortFloat(kScriptMaxAutopilotSeconds);
    std::vector<ScriptCommand> table;

    table.push_back({"press", "press PATH", 1, {}, {}, [](ScriptStep& s) {
                         const std::string& path = s.args[0];
                         // A button in a hidden panel is not pressed: unlike toggle, this has no
                         // fallback to inactive objects.
                         SceneObject* o = first(s.engine, path, activeWith<Button>);
                         if (!o) return s.fail("an active button at " + path, "none");
                         Button* b = o->getComponent<Button>();
                         // A button that is there but cannot be pressed gets its own failure, so
                         // the message tells it apart from a wrong path.
                         if (!b->pressable()) return s.fail(path + " to be enabled", "it disabled");
                         b->press();
                         return true;
                     }});

    table.push_back({"toggle",
                     "toggle PATH on|off",
                     2,
                     {"on", "off"},
                     [](const ScriptArgs& a, std::string& problem) {
                         return a[1] == "on" || a[1] == "off" ||
                                refuse(problem, "toggle takes on or off");
                     },
                     [](ScriptStep& s) {
                         SceneObject* o = first(s.engine, s.args[0], activeWith<Toggle>);
                         // With no active toggle at the path, a hidden one is set instead, so a
                         // setting can be changed without opening its panel first.
                         if (!o) o = first(s.engine, s.args[0], with<Toggle>);
                         if (!o) return s.fail("a toggle at " + s.args[0], "none");
                         // Sets the state rather than flipping it, so repeating `toggle PATH on`
                         // asks for the same state again.
                         o->getComponent<Toggle>()->setIsOn(s.args[1] == "on");
                         return true;
                     }});

    table.push_back({"load", "load SCENE", 1, {}, {}, [](ScriptStep& s) {
                         // The pending function below outlives the step, so it captures the engine
                         // itself and a copy of the name, and nothing of `s`.
                         Engine& engine = s.engine;
                         if (!engine.scenes().loadScene(s.args[0]))
                             return s.fail("a scene named " + s.args[0], "none");
                         // The load happens at the end of the next frame.
                         s.pending = [&engine, name = s.args[0], requested = true](float) mutable {
                             // The first call lets one frame pass whatever the active scene is.
                             // Without it, reloading the scene that is already active would match
                             // by name at once, and the next line would run in the scene about to
                             // be replaced.
                             if (requested) {
                                 requested = false;
                                 return true;
                             }
                             // From the second call on, the script is held until the requested
                             // scene is the active one.
                             return engine.scenes().activeName() != name;
                         };
                         return true;
                     }});

    table.push_back({"wait",
                     "wait SECONDS (at most " + maxSeconds + ")",
                     1,
                     {},
                     [maxSeconds](const ScriptArgs& a, std::string& problem) {
                         float f = 0.0f;
                         if (!number(a[0], f)) return refuse(problem, "wait takes a number");
                         // Both ends are allowed; `wait 0` is valid and goes on without a frame
                         // passing.
                         return (f >= 0 && f <= kScriptMaxSeconds) ||
                                refuse(problem, "wait takes from 0 to " + maxSeconds + " seconds");
                     },
                     [](ScriptStep& s) {
                         float seconds = 0.0f;
                         number(s.args[0], seconds);
                         s.pending = countdown(seconds);
                         return true;
                     }});

    table.push_back({"frames",
                     "frames N (at most " + std::to_string(kScriptMaxFrames) + ")",
                     1,
                     {},
                     [](const ScriptArgs& a, std::string& problem) {
                         long long n = 0;
                         return (wholeNumber(a[0], n) && n >= 0 && n <= kScriptMaxFrames) ||
                                refuse(problem, "frames takes a whole number from 0 to " +
                                                    std::to_string(kScriptMaxFrames));
                     },
                     [](ScriptStep& s) {
                         long long left = 0;
                         wholeNumber(s.args[0], left);
                         // The test comes before the decrement, so exactly N calls return true:
                         // for 2 the calls give true, true, false, and for 0 the first call gives
                         // false.
                         s.pending = [left](float) mutable { return left-- > 0; };
                         return true;
                     }});

    table.push_back(
        {"drive",
         "drive throttle=T brake=B steer=S handbrake=H for SECONDS (at most " + maxSeconds + ")",
         -1,
         {"throttle=", "brake=", "steer=", "handbrake=", "for"},
         [maxSeconds](const ScriptArgs& a, std::string& problem) {
             float f = 0.0f;
             // The size is tested first, so a[4] and a[5] exist when they are read. A valid line
             // has six arguments: the four settings, the word "for" and the seconds.
             if (a.size() != 6 || a[4] != "for" || !number(a[5], f) || f < 0 ||
                 f > kScriptMaxSeconds)
                 return refuse(problem,
                               "drive takes throttle=T brake=B steer=S handbrake=H for SECONDS "
                               "(up to " +
                                   maxSeconds + ")");
             // Each setting must stand at its own place; `brake=0 throttle=1` is refused at the
             // first key. Here `f` merely receives the parsed value, and its range is not looked
             // at.
             for (std::size_t k = 0; k < 4; ++k)
                 if (!a[k].starts_with(kDriveKeys[k]) ||
                     !number(std::string_view(a[k]).substr(kDriveKeys[k].size()), f))
                     return refuse(problem,
                                   "drive expects " + std::string(kDriveKeys[k]) + "<number>");
             return true;
         },
         [](ScriptStep& s) {
             const ScriptArgs& a = s.args;
             float value[4] = {};
             for (std::size_t k = 0; k < 4; ++k)
                 number(std::string_view(a[k]).substr(kDriveKeys[k].size()), value[k]);
             DriverInput in;
             in.throttle = value[0];
             in.brake = value[1];
             in.steer = value[2];
             // The handbrake is a switch made from a number: above 0.5 is on, and 0.5 itself is
             // off.
             in.handbrake = value[3] > 0.5f;
             float seconds = 0.0f;
             number(a[5], seconds);
             // Tested before anything is created, so a failed line leaves no holder behind.
             // Without a tagged truck the hold would run its whole time with no effect.
             Scene* scene = s.engine.scenes().active();
             if (!scene || !s.engine.scenes().findWithTag(kPlayerTag))
                 return s.fail("a truck to drive", "none");
             // Held through a Ref because the object may be gone, for instance after a scene
             // change, before the cleanup runs; get() then gives null and there is nothing to
             // destroy.
             Ref<SceneObject> holder = scene->createObject("ScriptDriver").ref();
             // The check accepts any finite number for the settings, so the input goes through
             // sanitized() before it is held.
             holder->addComponent<DriveHold>(sanitized(in));
             s.cleanup = [holder] {
                 if (SceneObject* h = holder.get()) h->destroy();
             };
             // When this countdown ends, the runner calls the cleanup before it starts the next
             // line, so the hold does not overlap a following drive.
             s.pending = countdown(seconds);
             return true;
         }});

    table.push_back({"autopilot",
                     "autopilot [SECONDS] (at most " + maxAutopilot + ", the default)",
                     -1,
                     {},
                     [maxAutopilot](const ScriptArgs& a, std::string& problem) {
                         float f = 0.0f;
                         // An empty list is fine and means the default limit. Unlike wait, zero
                         // seconds is refused here.
                         return a.empty() ||
                                (a.size() == 1 && number(a[0], f) && f > 0 &&
                                 f <= kScriptMaxAutopilotSeconds) ||
                                refuse(problem,
                                       "autopilot takes at most a number of seconds, up to " +
                                           maxAutopilot);
                     },
                     [](ScriptStep& s) {
                         // Starts at the longest time allowed, which stands unless the line gives
                         // its own.
                         float limit = static_cast<float>(kScriptMaxAutopilotSeconds);
                         if (!s.args.empty()) number(s.args[0], limit);
                         Scene* scene = s.engine.scenes().active();
                         std::string why;
                         // With no active scene, engage is not called and `why` stays empty, which
                         // is how the failure below comes to say "no scene".
                         Autopilot* pilot = scene ? Autopilot::engage(*scene, &why) : nullptr;
                         if (!pilot)
                             return s.fail("a level to drive", why.empty() ? "no scene" : why);
                         // The cleanup destroys the pilot's object, so the autopilot does not go
                         // on driving once the line is over, whichever way it ended.
                         Ref<SceneObject> holder = pilot->object().ref();
                         s.cleanup = [holder] {
                             if (SceneObject* h = holder.get()) h->destroy();
                         };
                         // The panels are looked up once, at the start, and watched through Refs.
                         // A panel created later is not watched, and one that is destroyed counts
                         // as not showing.
                         std::vector<Ref<SceneObject>> panels;
                         for (const char* panel : {"levelCompletePanel", "gameOverPanel"})
                             for (SceneObject* o : objectsAt(s.engine, panel))
                                 panels.push_back(o->ref());
                         auto ended = [panels] {
                             for (const auto& p : panels)
                                 if (p.get() && p->activeInHierarchy()) return true;
                             return false;
                         };
                         // Three things end the wait: the pilot's object is gone, one of the
                         // panels shows, or the time is used up. None of them counts as a failure,
                         // so a script that needs a certain outcome must follow with an
                         // expectation such as expect-active.
                         s.pending = [ended, limit, holder](float dt) mutable {
                             if (!holder.get() || ended() || limit <= 0.0f) return false;
                             limit -= dt;
                             return true;
                         };
                         return true;
                     }});

    table.push_back({"set-store",
                     "set-store KEY int|string VALUE",
                     3,
                     {"int", "string"},
                     [](const ScriptArgs& a, std::string& problem) {
                         long long n = 0;
                         // Parsed as long long and then compared with the 32-bit range, so
                         // 2147483648 is refused instead of wrapping in the cast the action makes.
                         if (a[1] == "int")
                             return (wholeNumber(a[2], n) && n >= INT32_MIN && n <= INT32_MAX) ||
                                    refuse(problem, "set-store int takes a 32-bit whole number");
                         return a[1] == "string" ||
                                refuse(problem, "set-store takes int or string");
                     },
                     [](ScriptStep& s) {
                         const ScriptArgs& a = s.args;
                         if (a[1] == "int") {
                             long long n = 0;
                             wholeNumber(a[2], n);
                             s.engine.store().setInt(a[0], static_cast<std::int32_t>(n));
                         } else {
                             // The text is stored as a string even when it looks like a number;
                             // `string 12` and `int 12` make values of different types.
                             s.engine.store().setString(a[0], a[2]);
                         }
                         return true;
                     }});

    table.push_back(
        {"ads", "ads interstitial=fill|fail rewarded=fill|fail second=ready|none", -1,
         std::vector<std::string>(std::begin(kAdsSettings), std::end(kAdsSettings)),
         [](const ScriptArgs& a, std::string& problem) {
             if (a.empty())
                 return refuse(problem, "ads takes interstitial=, rewarded= or second= settings");
             // One unknown word refuses the whole line while the script is read, so no part of it
             // is applied.
             for (const auto& setting : a)
                 if (std::find(std::begin(kAdsSettings), std::end(kAdsSettings), setting) ==
                     std::end(kAdsSettings))
                     return refuse(problem, "ads does not know \"" + setting + "\"");
             return true;
         },
         [](ScriptStep& s) {
             AdNetworks& ads = s.engine.ads();
             // Settings are applied in the order written, and a kind that is not mentioned is left
             // alone.
             for (const auto& a : s.args) {
                 if (a == "interstitial=fill")
                     ads.setFill(AdFormat::Interstitial, FillRule::always());
                 if (a == "interstitial=fail")
                     ads.setFill(AdFormat::Interstitial, FillRule::never());
                 if (a == "rewarded=fill") ads.setFill(AdFormat::RewardedVideo, FillRule::always());
                 if (a == "rewarded=fail") ads.setFill(AdFormat::RewardedVideo, FillRule::never());
                 if (a == "second=ready") ads.second().setReady(true);
                 if (a == "second=none") ads.second().setReady(false);
             }
             return true;
         }});

    table.push_back(
        {"expect-store", "expect-store KEY VALUE|absent", 2, {"absent"}, {}, [](ScriptStep& s) {
             const ScriptArgs& a = s.args;
             const auto value = s.engine.store().get(a[0]);
             // An integer is shown bare and a string in quotes, so a failure message tells a
             // stored 5 from a stored "5".
             std::string found = "absent";
             if (value) {
                 if (const auto* i = std::get_if<std::int32_t>(&*value))
                     found = std::to_string(*i);
                 else
                     found = inQuotes(std::get<std::string>(*value));
             }
             std::string expected = a[1];
             bool held = false;
             // The word absent is tested before any value is compared, so it passes just when the
             // key has no value. Otherwise the type does not matter: 5 matches both the integer 5
             // and the string "5". Integers are compared as text, so 05 does not match 5.
             if (a[1] == "absent")
                 held = !value;
             else if (value && std::holds_alternative<std::int32_t>(*value))
                 held = found == a[1];
             else if (value)
                 held = std::get<std::string>(*value) == a[1];
             // Quotes the expected text when the stored value is a string, so both halves of the
             // message read alike.
             if (value && std::holds_alternative<std::string>(*value)) expected = inQuotes(a[1]);
             return held || s.fail(a[0] + " = " + expected, found);
         }});

    table.push_back(
        {"expect-text", "expect-text PATH \"TEXT\"", 2, {}, {}, [](ScriptStep& s) {
             const ScriptArgs& a = s.args;
             const auto all = objectsAt(s.engine, a[0]);
             auto active = std::find_if(all.begin(), all.end(),
                                        [](SceneObject* o) { return o->activeInHierarchy(); });
             // Prefers the first active object, then falls back to the first one of all, so the
             // text of a hidden panel can be tested too.
             SceneObject* o = active != all.end() ? *active : all.empty() ? nullptr : all.front();
             if (!o) return s.fail("an object at " + a[0], "none");
             Text* t = o->getComponent<Text>();
             // The path may name a container such as a button whose text sits on a child.
             if (!t) t = o->getComponentInChildren<Text>(true);
             if (!t) return s.fail("a text at " + a[0], "none");
             return t->text == a[1] || s.fail(inQuotes(a[1]), inQuotes(t->text));
         }});

    // One body makes two commands. With several objects at the path, expect-active needs at least
    // one active, while expect-inactive needs all of them inactive.
    for (const bool wantActive : {true, false}) {
        const std::string name = wantActive ? "expect-active" : "expect-inactive";
        table.push_back({name, name + " PATH", 1, {}, {}, [wantActive](ScriptStep& s) {
                             const auto all = objectsAt(s.engine, s.args[0]);
                             // A path that matches nothing fails both commands, so a misspelt path
                             // cannot pass as inactive.
                             if (all.empty()) return s.fail("an object at " + s.args[0], "none");
                             const bool anyActive =
                                 std::any_of(all.begin(), all.end(),
                                             [](SceneObject* o) { return o->activeInHierarchy(); });
                             return anyActive == wantActive ||
                                    s.fail(s.args[0] + (wantActive ? " active" : " inactive"),
                                           wantActive ? "inactive" : "active");
                         }});
    }

    for (const bool wantOn : {true, false}) {
        const std::string name = wantOn ? "expect-enabled" : "expect-disabled";
        table.push_back({name, name + " PATH", 1, {}, {}, [wantOn](ScriptStep& s) {
                             SceneObject* o = first(s.engine, s.args[0], activeWith<Button>);
                             if (!o) o = first(s.engine, s.args[0], with<Button>);
                             if (!o) return s.fail("a button at " + s.args[0], "none");
                             const Button* b = o->getComponent<Button>();
                             // Visibility plays no part: a button found through the fallback, in a
                             // hidden panel, can still count as enabled.
                             const bool on = b->interactable && b->enabled();
                             return on == wantOn ||
                                    s.fail(s.args[0] + (wantOn ? " enabled" : " disabled"),
                                           on ? "enabled" : "disabled");
                         }});
    }

    table.push_back({"expect-scene", "expect-scene NAME", 1, {}, {}, [](ScriptStep& s) {
                         const std::string& active = s.engine.scenes().activeName();
                         return active == s.args[0] ||
                                s.fail("scene " + s.args[0], "scene " + active);
                     }});

    table.push_back({"expect-volume",
                     "expect-volume V",
                     1,
                     {},
                     [](const ScriptArgs& a, std::string& problem) {
                         return checkNumber(a, problem, "expect-volume");
                     },
                     [](ScriptStep& s) {
                         float v = 0.0f;
                         number(s.args[0], v);
                         const float found = s.engine.audio().masterVolume();
                         // The tolerance allows for float rounding: 0.50005 passes for 0.5, while
                         // 0.501 does not.
                         return std::abs(found - v) <= 1e-4f ||
                                s.fail("volume " + shortFloat(v), shortFloat(found));
                     }});

    table.push_back(
        {"expect-log", "expect-log \"TEXT\"", 1, {}, {}, [](ScriptStep& s) {
             // The mark counts lines written, which stays right when the log drops
             // its oldest lines.
             const Log& log = s.engine.log();
             const auto& lines = log.lines();
             // Turns the mark, a count of lines written, into an index into the lines still kept.
             // With the first kept line at 100, a mark of 120 gives index 20. A mark of 80 gives
             // 0, where the max keeps the unsigned subtraction from wrapping.
             const std::size_t from = std::max(s.logMark, log.firstKept()) - log.firstKept();
             for (std::size_t i = from; i < lines.size(); ++i)
                 if (lines[i] == s.args[0]) {
                     // The mark moves to the end of the log, not just past the match, so lines
                     // already written by now cannot satisfy a later expect-log. Two lines logged
                     // in the same frame cannot both be expected one after the other.
                     s.logMark = log.written();
                     return true;
                 }
             return s.fail("the log line " + inQuotes(s.args[0]),
                           from < lines.size() ? "last " + inQuotes(lines.back()) : "no new line");
         }});

    table.push_back({"expect-timescale",
                     "expect-timescale V",
                     1,
                     {},
                     [](const ScriptArgs& a, std::string& problem) {
                         return checkNumber(a, problem, "expect-timescale");
                     },
                     [](ScriptStep& s) {
                         float v = 0.0f;
                         number(s.args[0], v);
                         const float found = s.engine.time().timeScale();
                         return std::abs(found - v) <= 1e-4f ||
                                s.fail("time scale " + shortFloat(v), shortFloat(found));
                     }});

    table.push_back({"dump-store", "dump-store", 0, {}, {}, [](ScriptStep& s) {
                         SettingsStore& store = s.engine.store();
                         std::vector<std::string> keys;
                         for (const auto& [key, value] : store.all())
                             keys.push_back(key);
                         // Sorted so that the same store prints the same text whatever order all()
                         // gives.
                         std::sort(keys.begin(), keys.end());
                         for (const auto& key : keys) {
                             const auto value = store.get(key);
                             if (const auto* i = std::get_if<std::int32_t>(&*value))
                                 s.out << key << " = " << *i << "\n";
                             else
                                 s.out << key << " = " << inQuotes(std::get<std::string>(*value))
                                       << "\n";
                         }
                         return true;
                     }});
    return table;
}

} // namespace

const std::vector<ScriptCommand>& builtinScriptCommands() {
    // Built at the first call and kept until the program ends. The runner's parsed lines point at
    // entries of this table, so it must not be rebuilt or returned by value.
    static const std::vector<ScriptCommand> table = makeBuiltins();
    return table;
}

std::string scriptUsage(const std::vector<ScriptCommand>& commands, std::string_view indent) {
    std::string out;
    for (const ScriptCommand& c : commands)
        out.append(indent).append(c.usage).append("\n");
    return out;
}

// Lists the command names first, then the fixed words, each word once at its first appearance, so
// a word shared by several commands is not repeated.
std::string scriptDictionaryWords(const std::vector<ScriptCommand>& commands) {
    std::vector<std::string> seen;
    std::string out;
    auto add = [&](const std::string& word) {
        if (std::find(seen.begin(), seen.end(), word) != seen.end()) return;
        seen.push_back(word);
        // Words go out without escaping, so a command's name and fixed words must not contain
        // quotes or backslashes.
        out += "\"" + word + "\"\n";
    };
    for (const ScriptCommand& c : commands)
        add(c.name);
    for (const ScriptCommand& c : commands)
        for (const std::string& word : c.words)
            add(word);
    return out;
}

} // namespace hr
