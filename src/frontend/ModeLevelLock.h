// The lock display of a level button in the grid of one mode: locked while the button's level
// number lies above the stored progress of its mode ("RoboLevelCompleted", "…M2" to "…M6").
#pragma once

#include "platform/core/Component.h"

namespace hr {

class ModeLevelLock final : public Component {
  public:
    int mode = 1;     // the grid's mode, 1 to 6
    int level = 0;    // the button's level number
    int progress = 0; // the stored progress of the mode, read on start
    void onStart() override;
    void onUpdate() override;
};

} // namespace hr
