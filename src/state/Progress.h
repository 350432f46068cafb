// The progress rule of a won level: which levels of each mode are open afterwards.
#pragma once

namespace hr {

class SettingsStore;

// For every mode 1..6 in order, whichever mode was played: when the mode's open-level counter
// (default 0) is not above its last started level (default 1), the counter becomes that level
// (default 0) + 1. Finishing the highest open level opens the next; the counter never falls.
void storeLevelProgress(SettingsStore& store);

} // namespace hr
