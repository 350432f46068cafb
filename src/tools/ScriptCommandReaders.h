// The readers of the built-in script commands, by group; tools/ScriptCommands.cpp puts them in
// the table under their names. Each reads its line's arguments (their number already checked)
// once, when the script is read, and gives the action the line runs.
#pragma once

#include "tools/ScriptCommands.h"

#include <string>
#include <vector>

namespace hr {

// What the player would do, and time passing (ScriptPlayCommands.cpp).
ScriptAction readPress(const ScriptArgs& a, std::string& problem);
ScriptAction readToggle(const ScriptArgs& a, std::string& problem);
ScriptAction readLoad(const ScriptArgs& a, std::string& problem);
ScriptAction readWait(const ScriptArgs& a, std::string& problem);
ScriptAction readFrames(const ScriptArgs& a, std::string& problem);
ScriptAction readDrive(const ScriptArgs& a, std::string& problem);
ScriptAction readAutopilot(const ScriptArgs& a, std::string& problem);

// The world set up as a test needs it, and the store shown (ScriptSetupCommands.cpp).
ScriptAction readSetStore(const ScriptArgs& a, std::string& problem);
ScriptAction readAds(const ScriptArgs& a, std::string& problem);
ScriptAction readDumpStore(const ScriptArgs& a, std::string& problem);

// Expectations on the state of the game (ScriptExpectCommands.cpp).
ScriptAction readExpectStore(const ScriptArgs& a, std::string& problem);
ScriptAction readExpectText(const ScriptArgs& a, std::string& problem);
ScriptAction readExpectActive(const ScriptArgs& a, std::string& problem);
ScriptAction readExpectInactive(const ScriptArgs& a, std::string& problem);
ScriptAction readExpectEnabled(const ScriptArgs& a, std::string& problem);
ScriptAction readExpectDisabled(const ScriptArgs& a, std::string& problem);
ScriptAction readExpectScene(const ScriptArgs& a, std::string& problem);
ScriptAction readExpectVolume(const ScriptArgs& a, std::string& problem);
ScriptAction readExpectTimescale(const ScriptArgs& a, std::string& problem);

// Expectations on the debug log since its mark (ScriptLogCommands.cpp).
ScriptAction readExpectLog(const ScriptArgs& a, std::string& problem);
ScriptAction readExpectNoLog(const ScriptArgs& a, std::string& problem);

// The settings `ads` knows, for its check and the fuzz dictionary.
const std::vector<std::string>& adsSettings();

} // namespace hr
