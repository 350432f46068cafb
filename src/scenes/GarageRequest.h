// Carries "open the garage" from the level scene to the menu scene (the parking finish menu's
// Exit): a small object that survives the scene load, taken by the menu when it starts.
#pragma once

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace hr {

class Engine;
class MenuManager;

class GarageRequest final : public Component {
  public:
    static constexpr const char* kObjectName = "GarageRequest";
    // Level side; posting twice before the menu takes it still asks once.
    static void post(Engine& engine);
    // Menu side: true once per posted request, which is used up.
    static bool take(Engine& engine);
    bool used() const { return used_; }

  private:
    bool used_ = false;
};

// In the menu scene: opens the garage panel at start when a request waits.
class GarageOnRequest final : public Component {
  public:
    Ref<MenuManager> menu;
    void onStart() override;
};

} // namespace hr
