// The game in a web page: the desktop host's window, pictures, input and sounds, with each frame
// handed to the browser's own frame loop instead of a loop of ours. The page's script (web/)
// mounts the saved progress, copies it back when told of a commit (Module.storeCommitted) and
// hears of every frame through Module.afterGameFrame.
#pragma once

#include "platform/host/desktop/DesktopHost.h"

#include <optional>

namespace hr {

// Starts the game in the page's canvas and returns to the browser at once; the run goes on in
// the browser's frame callbacks. 1 when no canvas or WebGL 2 context could be had.
int runInPage(Engine& engine, const DesktopOptions& options, DesktopHooks hooks);

// The device's left-right tilt in degrees as the page last heard it (right side down is
// positive), or nothing when the device reports no orientation or the player refused it.
std::optional<float> pageTiltDegrees();

} // namespace hr
