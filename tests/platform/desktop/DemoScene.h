// A showcase scene made in code (tests, the benchmark, a look at the renderer): ground, terrain, a
// road crossing, water, site buildings and a sign, a truck ("Player") with wheels, a tanker
// trailer, the finish marker and a HUD with a label, a button, a loading bar and a toggle.
#pragma once

#include "platform/core/Scene.h"
#include "platform/core/Widgets.h"

#include <string>

namespace hr {

struct DemoOptions {
    bool withTruck = true;
    bool withHud = true;
};

// Registers the game's own meshes it shows (the cab, the tank, the ship, the finish marker) in
// the engine's catalog.
void buildDemoScene(Scene& scene, const DemoOptions& options = {});

// A button on the HUD and how often it was clicked.
inline constexpr const char* kDemoButton = "HUD/Pause";

} // namespace hr
