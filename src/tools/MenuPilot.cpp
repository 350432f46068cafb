/*
 * Plays a level through the same menus and buttons as a player, then hands the truck to a driver
 * and reports how it went. play() first gets back to the level selection with toMenu, from
 * whichever panel the previous level ended on, then opens the mode's grid, presses the level's
 * button and waits for the game scene. After that it engages the autopilot or the player-like
 * driver and runs frames until the won or lost panel shows or time runs out. A LevelResult gathers
 * the outcome on the way.
 */
#include "tools/MenuPilot.h"

#include "levels/LevelTexts.h"
#include "levels/SceneNames.h"
#include "objectives/Timer.h"
#include "platform/core/Widgets.h"
#include "platform/store/SettingsStore.h"
#include "state/Keys.h"
#include "tools/Autopilot.h"
#include "tools/PlayerLikeDriver.h"

#include <cmath>
#include <cstdio>

namespace hr {

// Mode 1 has no mode number in its button names: level 3 is "PlayLevel3" there but "PlayM2Level3"
// in mode 2.
std::string levelButtonName(int mode, int level) {
    return mode == 1 ? "PlayLevel" + std::to_string(level)
                     : "PlayM" + std::to_string(mode) + "Level" + std::to_string(level);
}

// A win is told with its time, such as 90.0 s of 120 s (75%). A loss that has a problem noted, or
// a locked level, gives that reason instead. A negative contact count means none was taken and is
// left out.
std::string LevelResult::line() const {
    char buf[512];
    const char* verdict = locked ? "LOCKED" : won ? "won" : "LOST";
    const std::string touched = contacts >= 0 ? ", contacts " + std::to_string(contacts) : "";
    if (won || (!locked && budgetSeconds > 0 && problem.empty()))
        std::snprintf(
            buf, sizeof buf, "mode %d level %d \"%s\": %s, %.1f s of %d s (%d%%)%s, coins %d", mode,
            level, title.c_str(), verdict, secondsUsed, budgetSeconds,
            budgetSeconds > 0 ? static_cast<int>(std::lround(100.0 * secondsUsed / budgetSeconds))
                              : 0,
            touched.c_str(), coins);
    else
        std::snprintf(buf, sizeof buf, "mode %d level %d \"%s\": %s (%s)%s, coins %d", mode, level,
                      title.c_str(), verdict, problem.c_str(), touched.c_str(), coins);
    return buf;
}

// A path that is not found counts as inactive, as does an object under an inactive parent.
bool MenuPilot::active(std::string_view path) const {
    SceneObject* o = host_.engine().scenes().findPath(path);
    return o && o->activeInHierarchy();
}

bool MenuPilot::pressOrFail(std::string_view path, LevelResult& r) {
    if (host_.press(path)) return true;
    r.problem = "could not press " + std::string(path);
    return false;
}

bool MenuPilot::toMenu(LevelResult& r) {
    Engine& engine = host_.engine();
    SceneManager& scenes = engine.scenes();
    // Only one way out fits each state: a finished level is left by the button on its own panel,
    // and a level still running has to be paused before its MainMenu button can be pressed.
    if (scenes.activeName() == kGameSceneName) {
        // Leave a finished level the way a player would.
        if (active("levelCompletePanel")) {
            if (!pressOrFail("levelCompletePanel/Next", r)) return false;
        } else if (active("gameOverPanel")) {
            if (!pressOrFail("gameOverPanel/MainMenu", r)) return false;
        } else if (active("pausePanel")) {
            if (!pressOrFail("pausePanel/MainMenu", r)) return false;
        } else {
            if (!host_.press("Pause") || !pressOrFail("pausePanel/MainMenu", r)) return false;
        }
        if (!host_.runUntil([&] { return scenes.activeName() == kMenuSceneName; }, 5.0f)) {
            r.problem = "the menu did not come back";
            return false;
        }
    }
    if (scenes.activeName() != kMenuSceneName) {
        r.problem = "the menu is not showing";
        return false;
    }
    // A menu reached through "Next" opens its level selection by itself after half a second.
    host_.runUntil([&] { return active("levelSelectionPanel"); }, 1.0f);
    // The wait above may end without the panel, as when the menu was not reached through "Next";
    // then the button opens it.
    if (!active("levelSelectionPanel") && !pressOrFail("mainMenu/NextLevel", r)) return false;
    return true;
}

LevelResult MenuPilot::play(int mode, int level) {
    LevelResult r;
    r.mode = mode;
    r.level = level;
    if (const LevelText* t = levelText(mode, level)) r.title = std::string(t->title);
    const LevelPlan* plan = content_.campaign.level(mode, level);
    Engine& engine = host_.engine();
    SceneManager& scenes = engine.scenes();
    const double started = engine.time().time();
    // Every way out of play goes through here, so that a failed level also reports its coins and
    // the time simulated. That time counts from before the menus, not just the drive.
    auto finish = [&]() {
        r.coins = SettingsStore::of(engine).getInt(keys::kCoins, 0);
        r.simulatedSeconds = engine.time().time() - started;
        return r;
    };
    if (!plan) {
        r.problem = "no such level";
        return finish();
    }
    r.budgetSeconds = plan->budgetSeconds();
    if (!toMenu(r)) return finish();

    // The mode's grid: choosing the mode opens it (mode 6's button does the same).
    const std::string grid = "gameModes" + std::to_string(mode);
    if (!active(grid)) {
        // If neither this mode's grid nor the mode choice is showing, going back one step should
        // bring up the choice.
        if (!active("modepanel") && !host_.press("BackModes")) {
            r.problem = "the mode choice is not showing";
            return finish();
        }
        if (!pressOrFail("Modes" + std::to_string(mode), r)) return finish();
    }
    host_.step(1); // the buttons read their lock state on their first frame
    const std::string button = grid + "/" + levelButtonName(mode, level);
    Button* b = host_.findButton(button);
    if (!b) {
        r.problem = "no button " + button;
        return finish();
    }
    // A locked level is marked apart from a lost one, so the report says LOCKED and not LOST.
    if (!b->pressable()) {
        r.locked = true;
        r.problem = "the level is not open yet";
        return finish();
    }
    b->press();
    // The loading screen fills and loads the game scene by itself.
    if (!host_.runUntil([&] { return scenes.activeName() == kGameSceneName; }, 20.0f)) {
        r.problem = "the level did not load";
        return finish();
    }
    host_.step(1);
    if (!pressOrFail("okay", r)) return finish();
    std::string why;
    // Stays empty with the autopilot, which is how the code after the run knows there are no
    // contacts to read.
    Ref<PlayerLikeDriver> player;
    if (likeAPlayer) {
        PlayerLikeDriver* driver = PlayerLikeDriver::engage(*scenes.active(), &why);
        if (!driver) {
            r.problem = "player-like driver: " + why;
            return finish();
        }
        player = driver->ref<PlayerLikeDriver>();
    } else if (!Autopilot::engage(*scenes.active(), &why)) {
        r.problem = "autopilot: " + why;
        return finish();
    }
    // Looked up once: searching the scene every frame would cost more than the frame.
    SceneObject* wonPanel = scenes.findPath("levelCompletePanel");
    SceneObject* lostPanel = scenes.findPath("gameOverPanel");
    if (!wonPanel || !lostPanel) {
        r.problem = "the level has no won or lost panel";
        return finish();
    }
    Ref<SceneObject> won = wonPanel->ref();
    Ref<SceneObject> lost = lostPanel->ref();
    // The panel is looked up through its Ref on every frame, and one that no longer exists counts
    // as not showing.
    auto shows = [](const Ref<SceneObject>& panel) {
        return panel.get() && panel->activeInHierarchy();
    };
    // The limit keeps a truck that is stuck from running for ever; if neither panel has shown by
    // then, the level counts as not won.
    const bool ended = host_.runUntil([&] { return shows(won) || shows(lost); }, maxLevelSeconds);
    r.won = ended && shows(won);
    if (!ended)
        r.problem = "the level did not end";
    else if (!r.won)
        r.problem = "the truck did not deliver in time";
    if (const PlayerLikeDriver* driver = player.get()) {
        r.contacts = driver->contacts();
        if (!r.won)
            r.problem += ", " + std::to_string(driver->look().goalMetres) + " m from the finish";
    }
    // The countdown's minutes are worth 59 s each, as in the budget. With a budget of 150 s and
    // 1:10 on the clock, 69 s are left and 81 were used. Without a clock the time used keeps its
    // initial value.
    if (SceneObject* clock = scenes.findPath("timerObj"))
        if (auto* timer = clock->getComponent<Timer>())
            r.secondsUsed =
                static_cast<float>(r.budgetSeconds) - (timer->seconds + 59.0f * timer->minutes);
    return finish();
}

} // namespace hr
