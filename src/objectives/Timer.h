// The level's countdown clock: loaded with the level's time budget during the level set-up,
// shown as "MM:SS", and when the time is over it ends the level as lost, once.
#pragma once

#include "levels/LevelClock.h"
#include "platform/core/Ref.h"
#include "platform/core/Widgets.h"

#include <string>

namespace hr {

class Timer final : public LevelClock {
  public:
    // The label on this object, found at start.
    Ref<Text> label;
    // Seconds part of the remaining time; counts down continuously.
    float seconds = 0.0f;
    // Whole minutes beyond `seconds`; changes in steps of 1 only.
    float minutes = 0.0f;
    // Set once the time has run out; never cleared.
    bool timeOver = false;
    // True from start until the level has been ended.
    bool running = false;

    void loadBudget(float budgetMinutes, float budgetSeconds) override;
    void onStart() override;
    void onUpdate() override;

  private:
    void endLevel();
    void show();

    // What the label was last given and from which whole minutes and seconds: the text
    // changes about once a second, and making it anew every frame costs two conversions.
    std::string shown;
    double shownMinutes = 0.0, shownSeconds = 0.0;
};

} // namespace hr
