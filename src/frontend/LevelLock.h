// A level button locked against "ERoboLevelCompleted", which nothing writes: on a store of
// this game it compares against the default 21.
#pragma once

#include "platform/core/Component.h"

namespace hr {

class LevelLock final : public Component {
  public:
    static constexpr int kDefaultProgress = 21;
    int level = 0;    // the button's level number
    int progress = 0; // progress, read on start
    void onStart() override;
    void onUpdate() override;
};

} // namespace hr
