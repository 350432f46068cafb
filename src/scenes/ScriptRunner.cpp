/*
 * Runs a text script, one command per line, against the engine and turns the outcome into an exit
 * code. load parses and validates the whole text first, so a mistake on the last line is reported
 * before the first command runs. beforeFrame then runs lines until one of them leaves a function
 * in pending_, which is asked on each frame whether the next line must still wait; cleanup_
 * removes what a timed command put into the scene. run reads its arguments without checking them
 * again, so validate has to cover whatever run relies on. Host commands must be added before load,
 * because validation looks them up.
 */
#include "scenes/ScriptRunner.h"
#include "scenes/Quote.h"

#include "levels/SceneNames.h"
#include "platform/core/Engine.h"
#include "platform/core/ObjectPath.h"
#include "platform/core/Scene.h"
#include "platform/core/Widgets.h"
#include "platform/vehicle/VehicleController.h"
#include "scenes/Autopilot.h"
#include "scenes/DataReader.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <ostream>
#include <sstream>

namespace hr {

namespace {

// Holds a driver input on the Player truck for every physics step while it lives.
class DriveHold final : public Component {
  public:
    explicit DriveHold(DriverInput in) : input_(in) {}
    // The truck is looked up again on every step, so no pointer to it is kept that a scene change
    // could leave dangling.
    void onFixedUpdate() override {
        if (SceneObject* p = engine().scenes().findWithTag("Player"))
            if (auto* truck = p->getComponent<VehicleController>()) truck->setInput(input_);
    }
    // Hands the truck a default DriverInput when the hold goes, so that the held throttle or
    // steering is not the last input it was given.
    void onRemove() override {
        if (SceneObject* p = engine().scenes().findWithTag("Player"))
            if (auto* truck = p->getComponent<VehicleController>()) truck->setInput({});
    }

  private:
    DriverInput input_;
};

// Accepts the text only if strtof consumes all of it and the result is finite: "1.5" passes, while
// "1.5x", "inf" and "1e999" do not. The copy is needed because strtof wants a terminated string,
// which a string_view does not promise. out may be overwritten even when the answer is false.
bool number(std::string_view text, float& out) {
    if (text.empty()) return false;
    const std::string s(text);
    char* end = nullptr;
    out = std::strtof(s.c_str(), &end);
    return end == s.c_str() + s.size() && std::isfinite(out);
}

// from_chars takes a leading minus but no plus sign and no spaces, and reports a value too big for
// long long through ec. "12.5" fails because reading stops at the point, before the end of the
// text.
bool wholeNumber(std::string_view text, long long& out) {
    if (text.empty()) return false;
    auto [ptr, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
    return ec == std::errc() && ptr == text.data() + text.size();
}

// A stream prints up to six significant digits and no trailing zeros, so 0.5 stays "0.5" in a
// message where std::to_string would give "0.500000".
std::string shortFloat(float v) {
    std::ostringstream s;
    s << v;
    return s.str();
}

// What each built-in command takes: a fixed count, or -1 for the ones checked by hand.
const std::map<std::string, int, std::less<>>& builtins() {
    // A name added here also needs a branch in run; without one it passes validation and then
    // fails when its line is reached.
    static const std::map<std::string, int, std::less<>> table{{"press", 1},
                                                               {"toggle", 2},
                                                               {"load", 1},
                                                               {"wait", 1},
                                                               {"frames", 1},
                                                               {"drive", -1},
                                                               {"autopilot", -1},
                                                               {"set-store", 3},
                                                               {"ads", -1},
                                                               {"expect-store", 2},
                                                               {"expect-text", 2},
                                                               {"expect-active", 1},
                                                               {"expect-inactive", 1},
                                                               {"expect-enabled", 1},
                                                               {"expect-disabled", 1},
                                                               {"expect-scene", 1},
                                                               {"expect-volume", 1},
                                                               {"expect-log", 1},
                                                               {"expect-timescale", 1},
                                                               {"dump-store", 0}};
    return table;
}

} // namespace

ScriptRunner::ScriptRunner(Engine& engine, std::ostream& out) : engine_(engine), out_(out) {}

// A runner destroyed in the middle of a drive or an autopilot run still removes the object that
// was doing the driving.
ScriptRunner::~ScriptRunner() {
    if (cleanup_) cleanup_();
}

// Adding a name again replaces the earlier command, and a host command hides a built-in of the
// same name, since validate and run both search the host commands first. A negative argument count
// accepts any number of arguments.
void ScriptRunner::addCommand(std::string name, int arguments, HostCommand run) {
    hostCommands_[std::move(name)] = Host{arguments, std::move(run)};
}

// A script that has not reached its end counts as a failure: Running drops out of the switch and
// gives 1, so stopping early does not look like success.
int ScriptRunner::exitCode() const {
    switch (status_) {
    case Status::Passed:
        return 0;
    case Status::Failed:
        return 1;
    case Status::Malformed:
        return 2;
    case Status::Running:
        break;
    }
    return 1;
}

// A file that cannot be read ends as Malformed, with exit code 2, just like a syntax error.
bool ScriptRunner::loadFile(const std::string& path) {
    std::string error;
    auto text = readTextFile(path, error, kScriptMaxBytes);
    if (!text) {
        status_ = Status::Malformed;
        message_ = error;
        out_ << message_ << "\n";
        return false;
    }
    return load(*text, path);
}

// Splits one line into words and has them validated. For example, press "Main Menu/Play" # go
// gives the command press with the single argument Main Menu/Play. A blank or comment line
// succeeds with an empty command, which load then leaves out.
bool ScriptRunner::parseLine(std::string_view text, int number, Line& out, std::string& problem) {
    out.number = number;
    std::vector<std::string> words;
    std::size_t i = 0;
    while (i < text.size()) {
        const char c = text[i];
        if (c == ' ' || c == '\t' || c == '\r') {
            ++i;
            continue;
        }
        // A # opens a comment only where a new word could start, so a#b is one word and a # within
        // quotes is plain text.
        if (c == '#') break;
        std::string word;
        // Quotes allow spaces and also an empty argument: "" still adds a word, because the push
        // below does not depend on its length.
        if (c == '"') {
            ++i;
            bool closed = false;
            while (i < text.size()) {
                const char d = text[i++];
                if (d == '\\') {
                    // Inside quotes a backslash must be followed by a quote or another backslash,
                    // and only that second character is kept. Outside quotes it is an ordinary
                    // character.
                    if (i >= text.size() || (text[i] != '"' && text[i] != '\\')) {
                        problem = "only \\\" and \\\\ may follow a backslash";
                        return false;
                    }
                    word += text[i++];
                } else if (d == '"') {
                    closed = true;
                    break;
                } else {
                    word += d;
                }
            }
            if (!closed) {
                problem = "a quoted text is not closed";
                return false;
            }
            // Text such as "a"b is refused, as it could be meant as one word or as two.
            if (i < text.size() && text[i] != ' ' && text[i] != '\t' && text[i] != '\r') {
                problem = "a quoted text must stand on its own";
                return false;
            }
        } else {
            while (i < text.size() && text[i] != ' ' && text[i] != '\t' && text[i] != '\r') {
                if (text[i] == '"') {
                    problem = "a quote inside a word";
                    return false;
                }
                word += text[i++];
            }
        }
        words.push_back(std::move(word));
    }
    if (words.empty()) return true;
    out.command = words.front();
    out.args.assign(words.begin() + 1, words.end());
    return validate(out, problem);
}

// Checks argument counts and values against the command's name. It searches host commands before
// built-ins, in the same order as run, so that both settle on the same command. For a host command
// only the count is checked; the values are left to the command itself.
bool ScriptRunner::validate(const Line& l, std::string& problem) const {
    const auto& a = l.args;
    if (auto host = hostCommands_.find(l.command); host != hostCommands_.end()) {
        if (host->second.arguments >= 0 && static_cast<int>(a.size()) != host->second.arguments) {
            problem =
                l.command + " takes " + std::to_string(host->second.arguments) + " argument(s)";
            return false;
        }
        return true;
    }
    auto it = builtins().find(l.command);
    if (it == builtins().end()) {
        problem = "unknown command \"" + l.command + "\"";
        return false;
    }
    if (it->second >= 0 && static_cast<int>(a.size()) != it->second) {
        problem = l.command + " takes " + std::to_string(it->second) + " argument(s)";
        return false;
    }
    // From here on a command with a fixed count has exactly that many arguments, so indexing a[0]
    // to a[2] stays in bounds; those marked -1 test the size themselves before they index.
    float f = 0.0f;
    long long n = 0;
    const std::string& c = l.command;
    if (c == "toggle" && a[1] != "on" && a[1] != "off")
        return (problem = "toggle takes on or off"), false;
    if ((c == "wait" || c == "expect-volume" || c == "expect-timescale") && !number(a[0], f))
        return (problem = c + " takes a number"), false;
    // The test above has already made f a finite number, so comparing it with the limits is
    // enough. Zero is allowed and costs no frame.
    if (c == "wait" && (f < 0 || f > kScriptMaxSeconds))
        return (problem = "wait takes from 0 to " +
                          shortFloat(static_cast<float>(kScriptMaxSeconds)) + " seconds"),
               false;
    if (c == "frames" && (!wholeNumber(a[0], n) || n < 0 || n > kScriptMaxFrames))
        return (problem =
                    "frames takes a whole number from 0 to " + std::to_string(kScriptMaxFrames)),
               false;
    if (c == "set-store") {
        // run narrows the value to 32 bits with a cast, so 2147483648 has to be turned away here.
        if (a[1] == "int") {
            if (!wholeNumber(a[2], n) || n < INT32_MIN || n > INT32_MAX)
                return (problem = "set-store int takes a 32-bit whole number"), false;
        } else if (a[1] != "string") {
            return (problem = "set-store takes int or string"), false;
        }
    }
    if (c == "autopilot") {
        // Zero seconds is refused here, unlike for wait. With no argument at all, run uses the
        // maximum as its limit.
        if (a.size() > 1 ||
            (a.size() == 1 && (!number(a[0], f) || f <= 0 || f > kScriptMaxAutopilotSeconds)))
            return (problem = "autopilot takes at most a number of seconds, up to " +
                              shortFloat(static_cast<float>(kScriptMaxAutopilotSeconds))),
                   false;
    }
    if (c == "drive") {
        // drive throttle=T brake=B steer=S handbrake=H for SECONDS
        if (a.size() != 6 || a[4] != "for" || !number(a[5], f) || f < 0 || f > kScriptMaxSeconds)
            return (problem = "drive takes throttle=T brake=B steer=S handbrake=H for SECONDS (up "
                              "to " +
                              shortFloat(static_cast<float>(kScriptMaxSeconds)) + ")"),
                   false;
        // The settings must come in this order, because run cuts each one at a fixed offset. rfind
        // with position 0 tests for a prefix: "steer=-0.5" starts with "steer=", and the remaining
        // "-0.5" must be a number. Its range is not checked here; run passes the finished input
        // through sanitized.
        const char* keys[] = {"throttle=", "brake=", "steer=", "handbrake="};
        for (int k = 0; k < 4; ++k)
            if (a[static_cast<std::size_t>(k)].rfind(keys[k], 0) != 0 ||
                !number(std::string_view(a[static_cast<std::size_t>(k)])
                            .substr(std::string_view(keys[k]).size()),
                        f))
                return (problem = std::string("drive expects ") + keys[k] + "<number>"), false;
    }
    if (c == "ads") {
        if (a.empty())
            return (problem = "ads takes interstitial=, rewarded= or second= settings"), false;
        // One or more settings may follow in any order; the strings must match those in run
        // exactly, which ignores what it does not recognize.
        for (const auto& s : a)
            if (s != "interstitial=fill" && s != "interstitial=fail" && s != "rewarded=fill" &&
                s != "rewarded=fail" && s != "second=ready" && s != "second=none")
                return (problem = "ads does not know \"" + s + "\""), false;
    }
    return true;
}

// Replaces the lines of an earlier script and starts again at the first. On a bad line the ones
// before it stay in lines_, but the Malformed status keeps beforeFrame from running them.
bool ScriptRunner::load(std::string_view text, std::string name) {
    (void)name;
    lines_.clear();
    next_ = 0;
    int number = 0;
    std::size_t start = 0;
    // The comparison includes the end so that an empty text still counts as one blank line. Such a
    // script loads and passes on the first beforeFrame. Blank lines raise the number too, which
    // keeps messages in step with a text editor.
    while (start <= text.size()) {
        std::size_t end = text.find('\n', start);
        if (end == std::string_view::npos) end = text.size();
        ++number;
        Line line;
        std::string problem;
        if (!parseLine(text.substr(start, end - start), number, line, problem)) {
            status_ = Status::Malformed;
            message_ = "line " + std::to_string(number) + ": malformed: " + problem;
            out_ << message_ << "\n";
            return false;
        }
        if (!line.command.empty()) lines_.push_back(std::move(line));
        if (end == text.size()) break;
        start = end + 1;
    }
    status_ = Status::Running;
    logMark_ = 0; // the first expect-log looks back to the start of the program
    return true;
}

std::vector<SceneObject*> ScriptRunner::findAll(Engine& engine, std::string_view path) {
    return objectsAtPath(engine.scenes(), path);
}

bool ScriptRunner::fail(const Line& line, const std::string& expected, const std::string& found) {
    status_ = Status::Failed;
    message_ = "line " + std::to_string(line.number) + ": " + line.command + ": expected " +
               expected + ", found " + found;
    out_ << message_ << "\n";
    return false;
}

// Returns true while the script needs the coming frame and false once it has ended. Commands that
// do not wait run one after another within a single call.
bool ScriptRunner::beforeFrame(float frameSeconds) {
    while (status_ == Status::Running) {
        // A wait set by the line just run is asked in this same call, with the same frame length.
        // With frames of 0.2 s, "wait 0.5" holds for three of them (0.5, 0.3 and 0.1 left) and
        // lets go on the fourth call. The cleanup comes before the next line, so that line no
        // longer sees the finished command's helper object.
        if (pending_) {
            if (pending_(frameSeconds)) return true;
            pending_ = nullptr;
            if (cleanup_) {
                cleanup_();
                cleanup_ = nullptr;
            }
        }
        if (status_ != Status::Running) break;
        if (next_ >= lines_.size()) {
            status_ = Status::Passed;
            break;
        }
        if (!run(lines_[next_++])) break;
    }
    return false;
}

// Carries out one validated line. True lets the loop go on, even for a command that takes time,
// since that one only leaves its wait in pending_; false means fail has set the status.
bool ScriptRunner::run(const Line& l) {
    const Args& a = l.args;
    const std::string& c = l.command;
    SettingsStore& store = engine_.store();

    if (auto host = hostCommands_.find(c); host != hostCommands_.end()) {
        std::string problem;
        if (!host->second.run(a, problem))
            return fail(l, "it to work", problem.empty() ? "a failure" : problem);
        return true;
    }
    // Several objects can share a path, so this returns the first one that also passes the test,
    // or null.
    auto first = [&](auto pick) -> SceneObject* {
        for (SceneObject* o : findAll(engine_, a[0]))
            if (pick(*o)) return o;
        return nullptr;
    };
    // Prefers an active object but falls back to the first inactive one, so a text can be checked
    // while its panel is hidden.
    auto firstObject = [&]() -> SceneObject* {
        auto all = findAll(engine_, a[0]);
        for (SceneObject* o : all)
            if (o->activeInHierarchy()) return o;
        return all.empty() ? nullptr : all.front();
    };

    if (c == "press") {
        SceneObject* o =
            first([](SceneObject& x) { return x.activeInHierarchy() && x.getComponent<Button>(); });
        if (!o) return fail(l, "an active button at " + a[0], "none");
        Button* b = o->getComponent<Button>();
        // A disabled button is reported instead of pressed, so the script does not go on as if the
        // press had worked.
        if (!b->pressable()) return fail(l, a[0] + " to be enabled", "it disabled");
        b->press();
        return true;
    }
    if (c == "toggle") {
        SceneObject* o =
            first([](SceneObject& x) { return x.activeInHierarchy() && x.getComponent<Toggle>(); });
        // An active toggle is preferred, but one that is inactive can still be set, unlike a
        // button, which must be active to be pressed.
        if (!o) o = first([](SceneObject& x) { return x.getComponent<Toggle>() != nullptr; });
        if (!o) return fail(l, "a toggle at " + a[0], "none");
        o->getComponent<Toggle>()->setIsOn(a[1] == "on");
        return true;
    }
    if (c == "load") {
        if (!engine_.scenes().loadScene(a[0])) return fail(l, "a scene named " + a[0], "none");
        const std::string name = a[0];
        // The first call has to wait regardless of the active name: when "load Game" reloads the
        // running Game scene, the names already match and the wait would end before the load.
        bool requested = true;
        pending_ = [this, name, requested](float) mutable {
            // The load happens at the end of the next frame.
            if (requested) {
                requested = false;
                return true;
            }
            return engine_.scenes().activeName() != name;
        };
        return true;
    }
    if (c == "wait") {
        float seconds = 0.0f;
        number(a[0], seconds);
        // Counted down in double: a float stops changing by a frame's length above 2^19 s.
        double left = seconds;
        pending_ = [left](float dt) mutable {
            // The small threshold absorbs rounding. Fifty frames of 0.02f leave about 2e-8 of one
            // second, which would otherwise cost an extra frame.
            if (left <= 1e-5f) return false;
            left -= dt;
            return true;
        };
        return true;
    }
    if (c == "frames") {
        long long left = 0;
        wholeNumber(a[0], left);
        // Tests before it counts down: "frames 2" answers true at 2 and at 1, then false at 0.
        pending_ = [left](float) mutable { return left-- > 0; };
        return true;
    }
    if (c == "drive") {
        DriverInput in;
        float v = 0.0f;
        // The offsets 9, 6, 6 and 10 are the lengths of "throttle=", "brake=", "steer=" and
        // "handbrake=", which validate has found in these places.
        number(std::string_view(a[0]).substr(9), in.throttle);
        number(std::string_view(a[1]).substr(6), in.brake);
        number(std::string_view(a[2]).substr(6), in.steer);
        number(std::string_view(a[3]).substr(10), v);
        // The handbrake is on or off, so its number is cut at one half: 1 sets it, 0.5 does not.
        in.handbrake = v > 0.5f;
        float seconds = 0.0f;
        number(a[5], seconds);
        double left = seconds;
        Scene* scene = engine_.scenes().active();
        // Checked before the holder is created, so a failure leaves nothing behind in the scene.
        if (!scene || !engine_.scenes().findWithTag("Player"))
            return fail(l, "a truck to drive", "none");
        // The DriveHold lives on an object of its own, so destroying that object ends the drive.
        // The Ref is tested before use because the object may already be gone, for instance with
        // its scene.
        Ref<SceneObject> holder = scene->createObject("ScriptDriver").ref();
        holder->addComponent<DriveHold>(sanitized(in));
        cleanup_ = [holder] {
            if (SceneObject* h = holder.get()) h->destroy();
        };
        pending_ = [left](float dt) mutable {
            if (left <= 1e-5f) return false;
            left -= dt;
            return true;
        };
        return true;
    }
    if (c == "autopilot") {
        float limit = static_cast<float>(kScriptMaxAutopilotSeconds);
        if (!a.empty()) number(a[0], limit);
        Scene* scene = engine_.scenes().active();
        std::string why;
        Autopilot* pilot = scene ? Autopilot::engage(*scene, &why) : nullptr;
        if (!pilot) return fail(l, "a level to drive", why.empty() ? "no scene" : why);
        Ref<SceneObject> holder = pilot->object().ref();
        cleanup_ = [holder] {
            if (SceneObject* h = holder.get()) h->destroy();
        };
        // The panels are looked up once, at the start of the drive. A panel that does not exist
        // adds nothing to the list, and then only the time limit or the loss of the pilot's object
        // ends the wait.
        std::vector<Ref<SceneObject>> panels;
        for (const char* panel : {"levelCompletePanel", "gameOverPanel"})
            for (SceneObject* o : findAll(engine_, panel))
                panels.push_back(o->ref());
        auto ended = [panels] {
            for (const auto& p : panels)
                if (p.get() && p->activeInHierarchy()) return true;
            return false;
        };
        // Running out of time ends the wait just as a finished level does, and neither is a
        // failure. A script that cares about the outcome has to check it with an expect line
        // afterwards.
        pending_ = [ended, limit, holder](float dt) mutable {
            if (!holder.get() || ended() || limit <= 0.0f) return false;
            limit -= dt;
            return true;
        };
        return true;
    }
    if (c == "set-store") {
        if (a[1] == "int") {
            long long n = 0;
            wholeNumber(a[2], n);
            store.setInt(a[0], static_cast<std::int32_t>(n));
        } else {
            store.setString(a[0], a[2]);
        }
        return true;
    }
    if (c == "ads") {
        AdNetworks& ads = engine_.ads();
        // Settings are applied from left to right, so of two for the same format the later one is
        // the last to be set.
        for (const auto& s : a) {
            if (s == "interstitial=fill") ads.setFill(AdFormat::Interstitial, FillRule::always());
            if (s == "interstitial=fail") ads.setFill(AdFormat::Interstitial, FillRule::never());
            if (s == "rewarded=fill") ads.setFill(AdFormat::RewardedVideo, FillRule::always());
            if (s == "rewarded=fail") ads.setFill(AdFormat::RewardedVideo, FillRule::never());
            if (s == "second=ready") ads.second().setReady(true);
            if (s == "second=none") ads.second().setReady(false);
        }
        return true;
    }
    // The comparison follows the stored type. An integer is compared as text, so a stored 5
    // matches 5 but not 05; a string must match exactly. The word absent always means that the key
    // is missing, so a stored string with that very text cannot be expected.
    if (c == "expect-store") {
        const auto value = store.get(a[0]);
        std::string found = "absent";
        if (value) {
            if (const auto* i = std::get_if<std::int32_t>(&*value))
                found = std::to_string(*i);
            else
                found = inQuotes(std::get<std::string>(*value));
        }
        std::string expected = a[1] == "absent" ? "absent" : a[1];
        bool held = false;
        if (a[1] == "absent")
            held = !value;
        else if (value && std::holds_alternative<std::int32_t>(*value))
            held = found == a[1];
        else if (value)
            held = std::get<std::string>(*value) == a[1];
        // Quotes in the message tell the string "5" from the integer 5.
        if (value && std::holds_alternative<std::string>(*value)) expected = inQuotes(a[1]);
        if (!held) return fail(l, a[0] + " = " + expected, found);
        return true;
    }
    if (c == "expect-text") {
        SceneObject* o = firstObject();
        if (!o) return fail(l, "an object at " + a[0], "none");
        Text* t = o->getComponent<Text>();
        // The object's own text comes first; only without one are its children searched, so the
        // path may name a button that holds its label below it.
        if (!t) t = o->getComponentInChildren<Text>(true);
        if (!t) return fail(l, "a text at " + a[0], "none");
        if (t->text != a[1]) return fail(l, inQuotes(a[1]), inQuotes(t->text));
        return true;
    }
    if (c == "expect-active" || c == "expect-inactive") {
        const auto all = findAll(engine_, a[0]);
        // A path that matches nothing fails both commands, so a misspelled path cannot satisfy
        // expect-inactive. With several matches, one active object makes expect-active hold, and
        // expect-inactive needs them all inactive.
        if (all.empty()) return fail(l, "an object at " + a[0], "none");
        const bool anyActive = std::any_of(all.begin(), all.end(),
                                           [](SceneObject* o) { return o->activeInHierarchy(); });
        const bool wantActive = c == "expect-active";
        if (anyActive != wantActive)
            return fail(l, a[0] + (wantActive ? " active" : " inactive"),
                        wantActive ? "inactive" : "active");
        return true;
    }
    if (c == "expect-enabled" || c == "expect-disabled") {
        SceneObject* o =
            first([](SceneObject& x) { return x.activeInHierarchy() && x.getComponent<Button>(); });
        // The active button decides if there is one; otherwise the first inactive one is judged.
        if (!o) o = first([](SceneObject& x) { return x.getComponent<Button>() != nullptr; });
        if (!o) return fail(l, "a button at " + a[0], "none");
        const Button* b = o->getComponent<Button>();
        const bool on = b->interactable && b->enabled();
        const bool wantOn = c == "expect-enabled";
        if (on != wantOn)
            return fail(l, a[0] + (wantOn ? " enabled" : " disabled"), on ? "enabled" : "disabled");
        return true;
    }
    if (c == "expect-scene") {
        if (engine_.scenes().activeName() != a[0])
            return fail(l, "scene " + a[0], "scene " + engine_.scenes().activeName());
        return true;
    }
    if (c == "expect-volume") {
        float v = 0.0f;
        number(a[0], v);
        const float found = engine_.audio().masterVolume();
        // Leaves room for float rounding: an expected 0.7 accepts 0.70005 but not 0.7002. The time
        // scale below has the same margin.
        if (std::abs(found - v) > 1e-4f)
            return fail(l, "volume " + shortFloat(v), shortFloat(found));
        return true;
    }
    if (c == "expect-timescale") {
        float v = 0.0f;
        number(a[0], v);
        const float found = engine_.time().timeScale();
        if (std::abs(found - v) > 1e-4f)
            return fail(l, "time scale " + shortFloat(v), shortFloat(found));
        return true;
    }
    if (c == "expect-log") {
        // logMark_ counts lines written, which stays right when the log drops its oldest lines.
        const Log& log = engine_.log();
        const auto& lines = log.lines();
        // Turns the running count into an index into the kept lines. With a mark of 160 and 150 as
        // the first kept line the search starts at index 10; with a mark of 120 the max raises it
        // to 150 and the search starts at 0, where a plain subtraction would wrap around.
        const std::size_t from = std::max(logMark_, log.firstKept()) - log.firstKept();
        for (std::size_t i = from; i < lines.size(); ++i)
            if (lines[i] == a[0]) {
                // The mark moves to the end of the log, not just past the match, so the next
                // expect-log sees only lines written after this check. Two lines logged together
                // cannot be expected one after the other.
                logMark_ = log.written();
                return true;
            }
        return fail(l, "the log line " + inQuotes(a[0]),
                    from < lines.size() ? "last " + inQuotes(lines.back()) : "no new line");
    }
    if (c == "dump-store") {
        std::vector<std::string> keys;
        for (const auto& [key, value] : store.all())
            keys.push_back(key);
        // Sorted so that the printed order does not depend on how the store keeps its keys.
        std::sort(keys.begin(), keys.end());
        for (const auto& key : keys) {
            const auto value = store.get(key);
            if (const auto* i = std::get_if<std::int32_t>(&*value))
                out_ << key << " = " << *i << "\n";
            else
                out_ << key << " = " << inQuotes(std::get<std::string>(*value)) << "\n";
        }
        return true;
    }
    // Reached only by a name that is in the table of built-ins but has no branch above.
    return fail(l, "a known command", c);
}

} // namespace hr
