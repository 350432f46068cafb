// The script language as one table: each command's name, the usage line --help shows, how many
// arguments it takes, the fixed words among them and the function that reads its arguments once,
// when the script is read, into the action its line runs when it comes up. Hosts add entries of
// their own (the desktop adds `screenshot FILE`); --help and the script fuzzer's dictionary are
// made from the same table.
#pragma once

#include <functional>
#include <iosfwd>
#include <string>
#include <string_view>
#include <vector>

namespace hr {

class Engine;

// What a script may ask for (said in --help): a larger number is a slip, not a plan, and would
// keep a run going for days.
inline constexpr double kScriptMaxSeconds = 3600.0;         // wait, drive ... for
inline constexpr long long kScriptMaxFrames = 1000000;      // frames
inline constexpr double kScriptMaxAutopilotSeconds = 600.0; // autopilot
inline constexpr std::size_t kScriptMaxBytes = 1 << 20;     // the script file

using ScriptArgs = std::vector<std::string>;

// What a running line may touch. An action that needs frames to pass sets `pending` (called
// before each frame until it returns false) and, if something must be undone after, `cleanup`.
// A failed expectation sets `expected` and `found` and returns false.
struct ScriptStep {
    Engine& engine;
    std::ostream& out;
    std::function<bool(float frameSeconds)>& pending;
    std::function<void()>& cleanup;
    std::size_t& logMark; // log lines written when expect-log last matched (0: none has)
    std::string expected;
    std::string found;

    bool fail(std::string what, std::string instead) {
        expected = std::move(what);
        found = std::move(instead);
        return false;
    }
};

// What a line does when its turn comes, its arguments already read.
using ScriptAction = std::function<bool(ScriptStep& step)>;
// Reads a line's arguments when the script is read: the line's action, or an empty one with
// `problem` set when the line is malformed.
using ScriptReader = std::function<ScriptAction(const ScriptArgs& args, std::string& problem)>;

struct ScriptCommand {
    std::string name;
    std::string usage;              // e.g. "wait SECONDS (at most 3600)"
    int arguments = 0;              // -1: any number, and `read` decides
    std::vector<std::string> words; // the fixed words its arguments are made of
    ScriptReader read;
};

// The commands every host knows, in the order --help lists them.
const std::vector<ScriptCommand>& builtinScriptCommands();

// The usage lines of `commands`, one a line, each starting with `indent`.
std::string scriptUsage(const std::vector<ScriptCommand>& commands, std::string_view indent);

// The words of `commands` (names and fixed words), one quoted word a line, as a fuzz dictionary.
std::string scriptDictionaryWords(const std::vector<ScriptCommand>& commands);

} // namespace hr
