// Carries the won panel's "go on" from the level scene to the menu scene: the menu starts with
// none of the level's objects left, so the request rides on a small object that survives the
// scene load, one per engine, and the menu takes it when it starts.
#pragma once

#include "platform/core/Component.h"

#include <string_view>

namespace hr {

class Engine;

class NextLevelRequest final : public Component {
  public:
    // The menu operation that opens the level selection, and how long after the menu's start.
    static constexpr std::string_view kOperation = "NextLevel";
    static constexpr float kDelaySeconds = 0.5f;
    // Name of the surviving object that holds a request.
    static constexpr std::string_view kObjectName = "NextLevelRequest";

    // Level side: the next menu start opens on its level selection. Posting again before the
    // menu has taken it still asks once.
    static void post(Engine& engine);
    static bool pending(Engine& engine);
    // Menu side: true once per posted request, which is used up (its object goes at the end of
    // the frame).
    static bool take(Engine& engine);
    // Menu side, from the menu controller's start step: takes a pending request and schedules
    // the menu's "NextLevel" 0.5 s of scaled time later. False (nothing scheduled) without one.
    static bool scheduleOn(Component& menu);

    bool used() const { return used_; }

  private:
    bool used_ = false;
};

} // namespace hr
