// haulroad: the game. Opens the desktop window, or plays headless: the autopilot through the
// real menu (`--autopilot MODE:LEVEL` or `--autopilot all`), a scripted run (`--script FILE`),
// and the content's budget tool (`--write-budgets`).
#include "content/Content.h"
#include "levels/SceneNames.h"
#include "platform/adnet/AdConfig.h"
#include "platform/core/Engine.h"
#include "platform/core/HeadlessHost.h"
#include "platform/data/DataFolder.h"
#include "platform/data/DataReader.h"
#include "platform/physics/BulletWorld.h"
#include "platform/services/StandardEngine.h"
#include "scenes/Scenes.h"
#include "state/Keys.h"
#include "tools/BudgetTool.h"
#include "tools/FigureTool.h"
#include "tools/HeadlessRuns.h"
#include "tools/ScriptRunner.h"

#ifdef HAULROAD_HAS_DESKTOP
#include "platform/host/desktop/DesktopHost.h"
#include "scenes/GameMapFeed.h"
#endif

#include <cctype>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <future>
#include <iostream>
#include <optional>
#include <string>
#include <string_view>
#include <system_error>
#include <vector>

namespace {

// The window's own script command: `save` writes the picture of the last frame to a file.
hr::ScriptCommand screenshotCommand(std::function<bool(const std::string& file)> save) {
    return hr::ScriptRunner::hostCommand(
        "screenshot", "screenshot FILE (in a window)", 1,
        [save = std::move(save)](const hr::ScriptArgs& a, std::string& problem) {
            if (save && save(a[0])) return true;
            problem = "no screenshot written to " + a[0];
            return false;
        });
}

// `expect-layout` holds where a player sees no broken layout on screen (a widget off the window
// or under the banner, text that does not fit or lies under another widget; on a phone also a
// control under a finger's size or text too small to read).
hr::ScriptCommand layoutCommand(std::function<std::vector<std::string>()> problems) {
    return hr::ScriptRunner::hostCommand(
        "expect-layout", "expect-layout (in a window)", 0,
        [problems = std::move(problems)](const hr::ScriptArgs&, std::string& problem) {
            if (!problems) {
                problem = "no window to look at";
                return false;
            }
            const std::vector<std::string> found = problems();
            if (found.empty()) return true;
            problem = found.front();
            if (found.size() > 1) problem += " (and " + std::to_string(found.size() - 1) + " more)";
            return false;
        });
}

std::string helpText() {
    std::vector<hr::ScriptCommand> commands = hr::builtinScriptCommands();
    commands.push_back(screenshotCommand({}));
    commands.push_back(layoutCommand({}));
    const std::string scriptMiB = std::to_string(hr::kScriptMaxBytes >> 20);
    return R"(haulroad: deliver fuel and cargo across the county in 126 jobs.

Usage: haulroad [options]

  --help                   this text
  --headless               no window: play with the autopilot or a script
  --autopilot MODE:LEVEL   play one level through the menu with the autopilot (from the
                           saved progress; the level must be open), e.g. --autopilot 3:1
  --autopilot all          play the whole campaign in order: from a fresh store kept in
                           memory (nothing is saved), or, with --data-dir DIR, on from the
                           progress saved in DIR (and saving there)
  --like-a-player          with --autopilot: drive by what a player sees (the arrow, the speed
                           readout, the finish on the small map) with keys on or off and a
                           reaction time, instead of by the roads; each line counts contacts
  --script FILE            run a script of commands, one a line (# starts a comment); exit 0
                           when every line held, 1 at the first failed expectation, 2 for a
                           malformed line or a file that is not a readable text file of at most
                           )" +
           scriptMiB +
           R"( MiB. Not together with --autopilot. The commands:
)" + hr::scriptUsage(commands, "                             ") +
           R"(  --data-dir DIR           keep the saved progress in DIR (default: $XDG_DATA_HOME/haulroad
                           or ~/.local/share/haulroad). One game at a time per folder: a
                           second one started on a folder in use starts nothing (exit 3)
  --content-dir DIR        read the world, levels, garage and vehicles from DIR
  --windowed WxH           open a window of that size (desktop); without it the window opens
                           where it was left, or as large as the screen takes at 16:9
  --write-budgets          route every level and write its time budget into levels.json
  --write-truck-figures    drive each truck with a full tanker and write the garage's figures
                           into truckFigures.json
  --verbose                print every debug line of the game

With no display (and no window support) haulroad plays the autopilot campaign headless,
printing a line per level. SIGTERM or SIGINT ends a headless run after the frame it came in,
saving first, with status 128 + the signal's number.
)";
}

// The exit status of a game that found its data folder held by another running game.
constexpr int kFolderInUseStatus = 3;

struct Options {
    bool headless = false;
    bool help = false;
    bool writeBudgets = false;
    bool writeTruckFigures = false;
    bool verbose = false;
    bool likeAPlayer = false;
    std::optional<std::string> autopilot;
    std::optional<std::string> script;
    std::optional<std::filesystem::path> dataDir;
    std::filesystem::path contentDir =
        hr::dataFolder(hr::runningExecutable(), HAULROAD_INSTALLED_DATA_DIR, HAULROAD_DATA_DIR);
    std::optional<std::string> windowed;
};

std::optional<Options> parse(int argc, char** argv) {
    Options o;
    for (int i = 1; i < argc; ++i) {
        const std::string_view a = argv[i];
        auto value = [&](const char* what) -> std::optional<std::string> {
            if (i + 1 >= argc) {
                std::cerr << "haulroad: " << a << " needs " << what << "\n";
                return std::nullopt;
            }
            return std::string(argv[++i]);
        };
        if (a == "--help" || a == "-h")
            o.help = true;
        else if (a == "--headless")
            o.headless = true;
        else if (a == "--write-budgets")
            o.writeBudgets = true;
        else if (a == "--write-truck-figures")
            o.writeTruckFigures = true;
        else if (a == "--verbose")
            o.verbose = true;
        else if (a == "--like-a-player")
            o.likeAPlayer = true;
        else if (a == "--autopilot") {
            if (!(o.autopilot = value("MODE:LEVEL or all"))) return std::nullopt;
        } else if (a == "--script") {
            if (!(o.script = value("a file"))) return std::nullopt;
        } else if (a == "--data-dir") {
            auto v = value("a folder");
            if (!v) return std::nullopt;
            o.dataDir = *v;
        } else if (a == "--content-dir") {
            auto v = value("a folder");
            if (!v) return std::nullopt;
            o.contentDir = *v;
        } else if (a == "--windowed") {
            if (!(o.windowed = value("a size like 1280x720"))) return std::nullopt;
        } else {
            std::cerr << "haulroad: unknown option " << a << " (see --help)\n";
            return std::nullopt;
        }
    }
    if (o.script && o.autopilot) {
        std::cerr << "haulroad: --script and --autopilot cannot be used together; pick one\n";
        return std::nullopt;
    }
    if (o.likeAPlayer && !o.autopilot) {
        std::cerr << "haulroad: --like-a-player goes with --autopilot MODE:LEVEL or all\n";
        return std::nullopt;
    }
    return o;
}

// Nothing when there is no folder to name: no HOME, no XDG_DATA_HOME and no working folder.
std::optional<std::filesystem::path> defaultDataDir() {
    // A relative XDG_DATA_HOME is invalid and ignored (the XDG rules), as is an empty one.
    if (const char* xdg = std::getenv("XDG_DATA_HOME");
        xdg && *xdg && std::filesystem::path(xdg).is_absolute())
        return std::filesystem::path(xdg) / "haulroad";
    if (const char* home = std::getenv("HOME"); home && *home)
        return std::filesystem::path(home) / ".local" / "share" / "haulroad";
    std::error_code ec; // a working folder that was deleted has no path
    const std::filesystem::path here = std::filesystem::current_path(ec);
    if (ec) return std::nullopt;
    return here / "haulroad-data";
}

// A headless run stops at the end of the frame in which SIGTERM or SIGINT came, as the window
// does: the frame's writes are committed, the store closed, a closing line printed.
volatile std::sig_atomic_t stopSignal = 0;
struct Stopped {
    int signal;
};

void catchStopSignals() {
    struct sigaction action {};
    action.sa_handler = [](int signal) { stopSignal = signal; };
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    for (int signal : {SIGTERM, SIGINT})
        sigaction(signal, &action, nullptr);
}

// The status of a run stopped by a signal: 128 + its number, as the shell reports a process it
// ended.
constexpr int kStoppedStatusBase = 128;

[[maybe_unused]] bool haveDisplay() {
#ifdef __EMSCRIPTEN__
    return true; // a web page always has its canvas
#endif
    for (const char* v : {"DISPLAY", "WAYLAND_DISPLAY"})
        if (const char* s = std::getenv(v); s && *s) return true;
    if (const char* d = std::getenv("SDL_VIDEODRIVER"); d && *d) return true;
    return false;
}

} // namespace

namespace hr {
#ifdef HAULROAD_HAS_DESKTOP
#ifdef __EMSCRIPTEN__
// Software WebGL takes tens of milliseconds a frame: a scripted run in a page takes frames of
// three physics steps, so that a job driven to its end takes a minute rather than several.
constexpr float kWindowScriptFrameTime = 0.06f;
#else
constexpr float kWindowScriptFrameTime = kScriptFrameTime;
#endif
// The window: the stored graphics quality, the small map's roads and the navigation arrow's
// route, and a script advanced before every frame when one is given (the content's meshes are
// in the engine's catalog once registerScenes has run, when the window opens).
int runDesktopGame(Engine& engine, std::future<Loaded<std::shared_ptr<const Content>>>& reading,
                   const std::optional<std::string>& script,
                   const std::optional<std::string>& windowed) {
    DesktopOptions desktop;
    for (const std::string& notice : SettingsStore::of(engine).notices())
        desktop.notice += (desktop.notice.empty() ? "" : "\n") + notice;
    if (windowed) {
        auto size = parseWindowSize(*windowed);
        if (!size) {
            std::cerr << "haulroad: --windowed takes a size like 1280x720\n";
            return 2;
        }
        desktop.width = size->x;
        desktop.height = size->y;
    } else {
#ifndef __EMSCRIPTEN__
        // A desktop window fits its screen; in a browser the page sizes the canvas, and going
        // full screen is the player's choice (a page may not ask for it unprompted).
        desktop.fitToScreen = true;
#endif
    }
    desktop.startScene = std::string(kMenuSceneName);
    // The stored quality level applies; a first run starts on "Good", or on "Low" where the
    // pictures are drawn in software (there only "Low" keeps a frame well under 8 ms).
    DesktopHooks hooks;
    hooks.windowOpen = [&engine, &reading](DesktopHooks& ready, std::string& error) {
        const Loaded<std::shared_ptr<const Content>> content = reading.get();
        if (!content) {
            error = content.error;
            return false;
        }
        registerScenes(engine, *content.value);
        ready.map = gameMapFeed(*content.value);
        return true;
    };
    hooks.rendererReady = [&engine](bool software) {
        engine.graphics().setQualityLevel(
            SettingsStore::of(engine).getInt(keys::kQuality, software ? 0 : 1), true);
    };
    std::unique_ptr<ScriptRunner> runner;
    if (script) {
        desktop.fixedFrameTime = kWindowScriptFrameTime;
        desktop.screenshots = true;
        runner = std::make_unique<ScriptRunner>(engine, std::cout);
        DesktopContext* current = nullptr;
        runner->addCommand(screenshotCommand([&current](const std::string& file) {
            return current && current->saveScreenshot(file);
        }));
        runner->addCommand(layoutCommand([&current] {
            return current ? current->layoutProblems()
                           : std::vector<std::string>{"no frame drawn yet"};
        }));
        if (!runner->loadFile(*script)) return runner->exitCode();
        bool firstFrame = true;
        hooks.beforeFrame = [&runner, &current, firstFrame](DesktopContext& ctx) mutable {
            current = &ctx;
            // The script starts after the first frame of the menu.
            if (firstFrame) {
                firstFrame = false;
                return true;
            }
            const bool more = runner->beforeFrame(kWindowScriptFrameTime);
#ifdef __EMSCRIPTEN__
            // a page's run never returns to main: the status goes to the page's log instead
            if (!more)
                std::cout << "haulroad: script ended with status " << runner->exitCode()
                          << std::endl;
#endif
            return more;
        };
        const int status = runDesktop(engine, desktop, std::move(hooks));
        return status != 0 ? status : runner->exitCode();
    }
    return runDesktop(engine, desktop, std::move(hooks));
}
#endif
} // namespace hr

int main(int argc, char** argv) {
    const auto options = parse(argc, argv);
    if (!options) return 2;
    if (options->help) {
        std::cout << helpText();
        return 0;
    }
    if (options->writeBudgets)
        return hr::writeBudgets(options->contentDir / "world.json",
                                options->contentDir / "levels.json", std::cout)
                   ? 0
                   : 1;
    if (options->writeTruckFigures)
        return hr::writeTruckFigures(options->contentDir / "vehicles.json",
                                     options->contentDir / "truckFigures.json", std::cout)
                   ? 0
                   : 1;

    bool desktop = !options->headless && !options->autopilot;
#ifndef HAULROAD_HAS_DESKTOP
    if (desktop && !options->script)
        std::cout << "haulroad: this build has no window; playing the campaign headless\n";
    desktop = false;
#else
    if (desktop && !haveDisplay()) {
        std::cout << "haulroad: no display; playing the campaign headless\n";
        desktop = false;
    }
#endif

    // In a window the content is read while the window opens, and waited for before the menu
    // (runDesktopGame); without one it is needed at once.
#ifdef __EMSCRIPTEN__
    constexpr auto kReading = std::launch::deferred; // the page has no threads
#else
    constexpr auto kReading = std::launch::async;
#endif
    auto reading = std::async(kReading, hr::loadContent, options->contentDir);
    hr::Loaded<std::shared_ptr<const hr::Content>> content;
    if (!desktop) {
        content = reading.get();
        if (!content) {
            std::cerr << "haulroad: " << content.error << "\n";
            return 1;
        }
    }
    // The advert settings may be missing (built-in defaults serve), but whatever stands in
    // their place must be a file that can be read.
    const std::filesystem::path adConfigFile = options->contentDir / "config.json";
    if (std::error_code ec; std::filesystem::symlink_status(adConfigFile, ec).type() !=
                            std::filesystem::file_type::not_found) {
        std::string error;
        if (!hr::readTextFile(adConfigFile, error)) {
            std::cerr << "haulroad: " << error << "\n";
            return 1;
        }
    }

    // A whole campaign starts from a fresh store unless told where to keep one.
    const bool campaign =
        !options->script && (!options->autopilot || *options->autopilot == "all") && !desktop;
    hr::EngineConfig config;
    if (options->dataDir) {
        config.dataDir = *options->dataDir;
    } else if (!campaign) {
        config.dataDir = defaultDataDir();
        if (!config.dataDir) {
            std::cerr << "haulroad: no folder for the saved progress (HOME is not set and the "
                         "working folder is gone); choose one with --data-dir\n";
            return 2;
        }
    }
    hr::useBulletPhysics(config);
    if (!desktop) config.maxFixedStepsPerFrame = hr::kHeadlessStepsPerFrame;
    // Connected before the store opens: what it meets there is said at once.
    config.logSink = [verbose = options->verbose](hr::LogLevel level, std::string_view line) {
        if (verbose || level != hr::LogLevel::Info) std::cerr << line << "\n";
    };
    hr::StandardEngine engine(config);
    if (hr::SettingsStore::of(engine).folderInUse()) {
        std::cerr << "haulroad: nothing started; close the other game first, or choose another "
                     "folder with --data-dir\n";
#ifdef HAULROAD_HAS_DESKTOP
        if (desktop && !options->script) {
            std::string text = hr::SettingsStore::of(engine).notices().front();
            text.front() =
                static_cast<char>(std::toupper(static_cast<unsigned char>(text.front())));
            hr::showMessageWindow("Haulroad", text + ".\n\nClose the other game first, or "
                                                     "choose another folder with --data-dir.");
        }
#endif
        return kFolderInUseStatus;
    }
    hr::AdNetworks::of(engine).configure(hr::loadAdConfig(adConfigFile, engine.log()));
#ifdef HAULROAD_HAS_DESKTOP
    if (desktop) return hr::runDesktopGame(engine, reading, options->script, options->windowed);
#endif
    hr::registerScenes(engine, *content.value);
    hr::AdNetworks::of(engine).setAutoClose(2.0f);
    catchStopSignals();
    // Checked once a frame, where nothing of the game is running (the host's drawing step).
    engine.setRenderHook([] {
        if (stopSignal != 0) throw Stopped{stopSignal};
    });
    try {
        if (options->script) return hr::runHeadlessScript(engine, *options->script, std::cout);
        if (options->autopilot && *options->autopilot != "all")
            return hr::runAutopilotLevel(engine, **content.value, *options->autopilot, std::cout,
                                         options->likeAPlayer);
        return hr::runAutopilotCampaign(engine, **content.value, std::cout, {},
                                        options->likeAPlayer);
    } catch (const Stopped& stopped) {
        hr::SettingsStore& store = hr::SettingsStore::of(engine);
        store.save();
        const std::string name = stopped.signal == SIGINT ? "SIGINT" : "SIGTERM";
        std::cout << "haulroad: stopped by " << name << "; coins "
                  << store.getInt(hr::keys::kCoins, 0)
                  << (store.filePath().empty()     ? " (progress kept in memory only)"
                      : store.pendingWrites() == 0 ? ", progress saved"
                                                   : ", progress could not be saved")
                  << std::endl;
        return kStoppedStatusBase + stopped.signal;
    }
}
