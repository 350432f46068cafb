// What the mode tiles and level tiles show of the player's progress, read from the store when
// the tile first shows: "12 of 46 done" on a mode, a mark on each delivered level.
#pragma once

#include "platform/core/Component.h"

namespace hr {

// On a label: "D of N done" for its mode, where D counts the levels below the highest open one.
class ModeProgress final : public Component {
  public:
    int mode = 1;
    int levels = 0;
    void onStart() override;
};

// On a level tile's delivered mark: it stays only once the level lies below the highest open one.
class DeliveredMark final : public Component {
  public:
    int mode = 1;
    int level = 1;
    void onStart() override;
};

} // namespace hr
