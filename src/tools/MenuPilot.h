// Plays levels the way a player does, headless: through the menu's buttons (level selection,
// mode, level, the loading screen), the briefing's "okay", the autopilot (or the player-like
// driver) at the wheel, and the won panel's "Next". Used by `haulroad --autopilot`, the campaign
// test and the benchmark.
#pragma once

#include "content/Content.h"
#include "platform/core/HeadlessHost.h"

#include <iosfwd>
#include <string>

namespace hr {

struct LevelResult {
    int mode = 0;
    int level = 0;
    std::string title;
    bool won = false;
    bool locked = false;
    std::string problem;      // why it was not played or not won
    float secondsUsed = 0.0f; // of the countdown
    int budgetSeconds = 0;
    int coins = 0;                 // the balance afterwards
    double simulatedSeconds = 0.0; // scaled time the level took, menu included
    int contacts = -1;             // times the truck ran into something; -1: not counted

    std::string line() const; // the one-line report
};

class MenuPilot {
  public:
    MenuPilot(HeadlessHost& host, const Content& content) : host_(host), content_(content) {}

    // Plays one level from wherever the game stands (menu, or a finished level). The store
    // decides what is open.
    LevelResult play(int mode, int level);

    // Longest a level may take before the pilot gives up on it (scaled seconds).
    float maxLevelSeconds = 900.0f;
    // At the wheel: the autopilot, which knows the roads, or the player-like driver, which
    // sees only the screen (its results count the truck's contacts).
    bool likeAPlayer = false;

  private:
    bool toMenu(LevelResult& r);
    bool pressOrFail(std::string_view path, LevelResult& r);
    bool active(std::string_view path) const;

    HeadlessHost& host_;
    const Content& content_;
};

// Button names of the level grids.
std::string levelButtonName(int mode, int level);

} // namespace hr
