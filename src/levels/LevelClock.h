// What the level set-up needs of the countdown on GameManager's clock object: to be loaded with
// the level's time budget before the clock starts. The countdown itself (Timer) lives with the
// other objectives, which build on the level flow, not the other way round.
#pragma once

#include "platform/core/Component.h"

namespace hr {

class LevelClock : public Component {
  public:
    // Minutes first, then seconds, as a budget entry is read (x = minutes, y = seconds).
    virtual void loadBudget(float minutes, float seconds) = 0;
};

} // namespace hr
