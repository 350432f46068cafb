/*
 * Builds the built-in command table once and turns any such table into two texts, usage lines and
 * a fuzz dictionary. The script runner searches the table for a line's first word, checks the
 * argument count against the entry and calls its reader. The readers live in other files; here
 * they are only tied to their names. Both text functions take the table as a parameter, so a host
 * can pass its own entries through them as well.
 */
#include "tools/ScriptCommands.h"

#include "tools/ScriptCommandKit.h"
#include "tools/ScriptCommandReaders.h"

#include <algorithm>

namespace hr {

namespace {

// An entry is name, usage, argument count, fixed words, reader. A reader behind a fixed count may
// index its arguments without checking; one listed with -1 must check the number itself, as drive
// and autopilot do.
std::vector<ScriptCommand> makeTable() {
    // The limits in the usage lines come from the constants the readers test, so help and checks
    // change together.
    const std::string maxSeconds = shortFloat(kScriptMaxSeconds);
    const std::string maxAutopilot = shortFloat(kScriptMaxAutopilotSeconds);
    const std::string maxFrames = std::to_string(kScriptMaxFrames);
    return {
        {"press", "press PATH", 1, {}, readPress},
        {"toggle", "toggle PATH on|off", 2, {"on", "off"}, readToggle},
        {"load", "load SCENE", 1, {}, readLoad},
        {"wait", "wait SECONDS (at most " + maxSeconds + ")", 1, {}, readWait},
        {"frames", "frames N (at most " + maxFrames + ")", 1, {}, readFrames},
        {"drive",
         "drive throttle=T brake=B steer=S handbrake=H for SECONDS (at most " + maxSeconds + ")",
         -1,
         {"throttle=", "brake=", "steer=", "handbrake=", "for"},
         readDrive},
        {"autopilot",
         "autopilot [SECONDS] (at most " + maxAutopilot + ", the default)",
         -1,
         {},
         readAutopilot},
        {"set-store", "set-store KEY int|string VALUE", 3, {"int", "string"}, readSetStore},
        {"ads", "ads interstitial=fill|fail rewarded=fill|fail second=ready|none", -1,
         adsSettings(), readAds},
        {"expect-store", "expect-store KEY VALUE|absent", 2, {"absent"}, readExpectStore},
        {"expect-text", "expect-text PATH \"TEXT\"", 2, {}, readExpectText},
        {"expect-active", "expect-active PATH", 1, {}, readExpectActive},
        {"expect-inactive", "expect-inactive PATH", 1, {}, readExpectInactive},
        {"expect-enabled", "expect-enabled PATH", 1, {}, readExpectEnabled},
        {"expect-disabled", "expect-disabled PATH", 1, {}, readExpectDisabled},
        {"expect-scene", "expect-scene NAME", 1, {}, readExpectScene},
        {"expect-volume", "expect-volume V", 1, {}, readExpectVolume},
        {"expect-log", "expect-log \"TEXT\"", 1, {}, readExpectLog},
        {"expect-no-log",
         "expect-no-log \"TEXT\" (none since the last expect-log)",
         1,
         {},
         readExpectNoLog},
        {"expect-timescale", "expect-timescale V", 1, {}, readExpectTimescale},
        {"dump-store", "dump-store", 0, {}, readDumpStore},
    };
}

} // namespace

const std::vector<ScriptCommand>& builtinScriptCommands() {
    // Built on the first call and never changed after, so pointers to its entries, which parsed
    // script lines keep, stay valid.
    static const std::vector<ScriptCommand> table = makeTable();
    return table;
}

std::string scriptUsage(const std::vector<ScriptCommand>& commands, std::string_view indent) {
    std::string out;
    for (const ScriptCommand& c : commands)
        out.append(indent).append(c.usage).append("\n");
    return out;
}

// Names go in before fixed words, and a word shared by several commands is written once, at its
// first place.
std::string scriptDictionaryWords(const std::vector<ScriptCommand>& commands) {
    std::vector<std::string> seen;
    std::string out;
    auto add = [&](const std::string& word) {
        if (std::find(seen.begin(), seen.end(), word) != seen.end()) return;
        seen.push_back(word);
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
