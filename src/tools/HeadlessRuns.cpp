/*
 * Runs the game without a display, as one autopilot level, the whole campaign or a script, and
 * turns the outcome into an exit status. Each run creates a HeadlessHost with its frame time,
 * brings up the menu scene, and then lets a MenuPilot or a ScriptRunner act from there. The
 * autopilot runs end by saving the settings store and noting in the closing line if the progress
 * was not kept on disk.
 */
#include "tools/HeadlessRuns.h"

#include "levels/LevelTexts.h"
#include "levels/SceneNames.h"
#include "platform/core/Engine.h"
#include "platform/core/HeadlessHost.h"
#include "platform/store/SettingsStore.h"
#include "tools/ScriptRunner.h"

#include <charconv>
#include <ostream>

namespace hr {

// Judges the form only; the range is the caller's business. "3:" and "3:7x" are refused because a
// number must follow the colon and reach the end of the text. `mode` may already be set when the
// result is false.
bool parseLevelChoice(const std::string& text, int& mode, int& level) {
    // from_chars refuses a number too large for an int (4294967297 is not 1), a space or a +.
    const char* end = text.data() + text.size();
    const auto [afterMode, modeError] = std::from_chars(text.data(), end, mode);
    // The test for the end comes before the character is read, as "3" alone leaves nothing there
    // to look at.
    if (modeError != std::errc() || afterMode == end || *afterMode != ':') return false;
    const auto [afterLevel, levelError] = std::from_chars(afterMode + 1, end, level);
    return levelError == std::errc() && afterLevel == end;
}

namespace {
// How the run's progress was kept, for its closing line: nothing to add when it was saved.
std::string keptNote(Engine& engine) {
    SettingsStore& store = SettingsStore::of(engine);
    // Saving comes first, so that the questions below are answered for the state after the write.
    store.save();
    if (store.filePath().empty()) return " (progress kept in memory only)";
    if (!store.persistent() || store.pendingWrites() > 0)
        return "; progress could not be saved in \"" + store.filePath().parent_path().string() +
               "\"";
    return "";
}

bool startMenu(Engine& engine, HeadlessHost& host, std::ostream& out) {
    if (!engine.scenes().loadNow(kMenuSceneName)) {
        out << "haulroad: the menu scene is missing\n";
        return false;
    }
    host.step(1);
    return true;
}
} // namespace

// Returns 2 for a choice that names no level, 1 when the menu is missing or the level is not won,
// and 0 for a win.
int runAutopilotLevel(Engine& engine, const Content& content, const std::string& choice,
                      std::ostream& out, bool likeAPlayer) {
    int mode = 0;
    int level = 0;
    if (!parseLevelChoice(choice, mode, level) || level < 1 || level > levelCount(mode)) {
        out << "haulroad: --autopilot takes MODE:LEVEL (mode 1-6 and one of its levels) or all\n";
        return 2;
    }
    HeadlessHost host(engine, kHeadlessFrameTime);
    if (!startMenu(engine, host, out)) return 1;
    MenuPilot pilot(host, content);
    pilot.likeAPlayer = likeAPlayer;
    const LevelResult r = pilot.play(mode, level);
    out << r.line() << keptNote(engine) << std::endl;
    return r.won ? 0 : 1;
}

int runAutopilotCampaign(Engine& engine, const Content& content, std::ostream& out,
                         const std::function<void(const LevelResult&)>& onLevel, bool likeAPlayer) {
    HeadlessHost host(engine, kHeadlessFrameTime);
    if (!startMenu(engine, host, out)) return 1;
    MenuPilot pilot(host, content);
    pilot.likeAPlayer = likeAPlayer;
    int won = 0;
    int total = 0;
    double simulated = 0.0;
    for (int mode = 1; mode <= kModeCount; ++mode) {
        // A lost level ends its own mode only; the next mode starts afresh. The levels after the
        // loss are still counted in the total, so the campaign returns 0 only when every level was
        // won.
        bool stopped = false;
        for (int level = 1; level <= levelCount(mode); ++level) {
            ++total;
            if (stopped) {
                out << "mode " << mode << " level " << level
                    << ": not played (an earlier level was lost)\n";
                continue;
            }
            const LevelResult r = pilot.play(mode, level);
            simulated += r.simulatedSeconds;
            // Flushed level by level, so a long run can be followed while it goes on.
            out << r.line() << std::endl;
            if (onLevel) onLevel(r);
            if (r.won)
                ++won;
            else
                stopped = true;
        }
    }
    out << "campaign: " << won << " of " << total << " levels won, "
        << static_cast<long long>(simulated) << " s of play, coins "
        << SettingsStore::of(engine).getInt("Coins", 0) << keptNote(engine) << std::endl;
    return won == total ? 0 : 1;
}

// The script is loaded before the menu, so one that cannot be loaded ends the run at once with the
// runner's own exit code.
int runHeadlessScript(Engine& engine, const std::string& file, std::ostream& out, float frameTime) {
    ScriptRunner runner(engine, out);
    if (!runner.loadFile(file)) return runner.exitCode();
    HeadlessHost host(engine, frameTime);
    if (!startMenu(engine, host, out)) return 1;
    // The runner acts before each frame, and the loop ends without a further frame once it returns
    // false.
    while (runner.beforeFrame(host.frameTime()))
        host.step(1);
    return runner.exitCode();
}

} // namespace hr
