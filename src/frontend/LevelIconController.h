// The lock display of the level buttons of modes 1 to 6, one class per mode's grid.
#pragma once

#include "platform/core/Component.h"

namespace hr {

// A button of mode 1's grid.
class LevelIconController final : public Component {
  public:
    int level = 0;    // the button's level number
    int progress = 0; // the stored progress of the mode, read on start
    void onStart() override;
    void onUpdate() override;
};

// A button of mode 2's grid.
class LevelIconControllerM2 final : public Component {
  public:
    int level = 0;    // the button's level number
    int progress = 0; // the stored progress of the mode, read on start
    void onStart() override;
    void onUpdate() override;
};

// A button of mode 3's grid.
class LevelIconControllerM3 final : public Component {
  public:
    int level = 0;    // the button's level number
    int progress = 0; // the stored progress of the mode, read on start
    void onStart() override;
    void onUpdate() override;
};

// A button of mode 4's grid.
class LevelIconControllerM4 final : public Component {
  public:
    int level = 0;    // the button's level number
    int progress = 0; // the stored progress of the mode, read on start
    void onStart() override;
    void onUpdate() override;
};

// A button of mode 5's grid.
class LevelIconControllerM5 final : public Component {
  public:
    int level = 0;    // the button's level number
    int progress = 0; // the stored progress of the mode, read on start
    void onStart() override;
    void onUpdate() override;
};

// A button of mode 6's grid.
class LevelIconControllerM6 final : public Component {
  public:
    int level = 0;    // the button's level number
    int progress = 0; // the stored progress of the mode, read on start
    void onStart() override;
    void onUpdate() override;
};

} // namespace hr
