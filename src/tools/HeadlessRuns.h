// The headless ways of running the game: one level or the whole campaign with the autopilot,
// and scripted runs. Each returns the process's exit status.
#pragma once

#include "content/Content.h"
#include "tools/MenuPilot.h"

#include <functional>
#include <iosfwd>
#include <string>

namespace hr {

class Engine;

// Headless frames are long, and the physics keeps its fixed steps inside them: the same
// trajectories as at 60 frames a second, for far fewer frames.
inline constexpr float kHeadlessFrameTime = 0.125f;
inline constexpr int kHeadlessStepsPerFrame = 8;
// Scripts run at a display's pace, so `frames N` means what it says.
inline constexpr float kScriptFrameTime = 1.0f / 60.0f;

// "3:7" -> mode 3, level 7; nothing for anything else.
bool parseLevelChoice(const std::string& text, int& mode, int& level);

// `likeAPlayer`: the player-like driver at the wheel instead of the autopilot.
int runAutopilotLevel(Engine& engine, const Content& content, const std::string& choice,
                      std::ostream& out, bool likeAPlayer = false);
// Every level in order, each win opening the next; a line per level, then a summary.
// `onLevel` (optional) sees each result as it comes.
int runAutopilotCampaign(Engine& engine, const Content& content, std::ostream& out,
                         const std::function<void(const LevelResult&)>& onLevel = {},
                         bool likeAPlayer = false);
int runHeadlessScript(Engine& engine, const std::string& file, std::ostream& out,
                      float frameTime = kScriptFrameTime);

} // namespace hr
