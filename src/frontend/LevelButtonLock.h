// The lock display of a level button: locked while its level number lies above the stored
// progress of its mode. The two button classes (ModeLevelLock, LevelLock) differ only in key and
// default.
#pragma once

#include "platform/core/Component.h"

#include <string_view>

namespace hr {

namespace lock {
// Reads the progress key (once, on start).
int readProgress(Component& button, std::string_view key, int fallback);
// Every frame: a locked button ignores presses and keeps its looks; an open one takes presses,
// hides its lock badge (child 1, when there is one) and shows its open look (child 0).
void show(Component& button, int threshold, int progress);
} // namespace lock

} // namespace hr
